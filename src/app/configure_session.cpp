#include "app/configure_session.h"
#include "data/table_layouts.h"

#include "platform/forms/application.h"
#include "platform/table/session.h"
#include "platform/table/table_password.h"

void ConfigureSession()
{
    // 1. The executable's folder: its full name cut after the last separator,
    //    the separator kept.
    const QString exeName = Application->ExeName();
    const QString folder = exeName.left(exeName.lastIndexOf(u'/') + 1);
    // 2-7. The alias, rebuilt and saved.
    Session.Close();
    Session.Open();
    Session.DeleteAlias(kTablesAlias);
    Session.AddStandardAlias(kTablesAlias, folder, QStringLiteral("Paradox"));
    Session.SaveConfigFile();
    Session.Close();
    // 8-9. The table password, registered before the first table opens.
    Session.AddPassword(TablePasswordSetting());
    Session.Open();
}
