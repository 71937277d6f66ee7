#include "app/configure_session.h"
#include "app/command_line.h"
#include "data/table_layouts.h"
#include "ledger/ledger_tables.h"

#include "platform/table/session.h"
#include "platform/table/table_password.h"

void ConfigureSession()
{
    // 1. The tables' folder, chosen from the command line and the
    //    executable's folder.
    PointSessionAt(ProgramDataFolder());
}

void PointSessionAt(const QString& folder)
{
    // 2-7. The alias, rebuilt and saved.
    Session.Close();
    Session.Open();
    Session.DeleteAlias(kTablesAlias);
    Session.AddStandardAlias(kTablesAlias, folder, QStringLiteral("Paradox"));
    Session.SaveConfigFile();
    Session.Close();
    // 8-9. The table password, registered before the first table opens; the
    //      earlier ones after it, for installations not rekeyed since.
    RegisterTablePasswords();
    // Every write to the entries keeps the closed period's rule and is
    // recorded, from the first table opened on.
    RegisterLedger();
    Session.Open();
}
