/*
 * Sets up the surroundings of a window benchmark in two steps, one before the application object
 * and one after it. The second gives the session the password and alias, makes the entries if
 * absent, and only then creates the data module that opens them.
 */
#include "support/million_entries_program.h"

#include "support/million_entries.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/table/session.h"

#include <QDir>
#include <QStandardPaths>

namespace {

const QString kPassword = QStringLiteral("bench");

} // namespace

void PrepareWindowBench()
{
    // Qt reads this when the application object is made; later would have no effect.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
}

void OpenMillionEntriesProgram(const char* benchFolder)
{
    Application->Initialize();
    const QString folder = QDir(QString::fromLocal8Bit(benchFolder)).filePath(QStringLiteral("entries"));
    QDir().mkpath(folder);
    Session.AddPassword(kPassword);
    Session.AddStandardAlias(kTablesAlias, folder + u'/', QStringLiteral("Paradox"));
    MakeMillionEntries(folder, kPassword);
    Application->CreateForm(FTabelas);
}
