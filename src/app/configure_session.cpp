#include "app/configure_session.h"
#include "app/command_line.h"
#include "data/data_folder.h"
#include "data/table_layouts.h"

#include "platform/forms/application.h"
#include "platform/table/session.h"
#include "platform/table/table_password.h"

void ConfigureSession()
{
    // 1. The executable's folder: its full name cut after the last separator,
    //    the separator kept; the tables' folder is chosen from it and the
    //    command line (data_folder.h).
    const QString exeName = Application->ExeName();
    const QString folder = ChooseDataFolder(CommandLineFolder(), exeName.left(exeName.lastIndexOf(u'/') + 1));
    // 2-7. The alias, rebuilt and saved.
    Session.Close();
    Session.Open();
    Session.DeleteAlias(kTablesAlias);
    Session.AddStandardAlias(kTablesAlias, folder, QStringLiteral("Paradox"));
    Session.SaveConfigFile();
    Session.Close();
    // 8-9. The table password, registered before the first table opens; the
    //      earlier ones after it, for installations not rekeyed since.
    for (const QString& password : TablePasswordsKnown())
        Session.AddPassword(password);
    Session.Open();
}
