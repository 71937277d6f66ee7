/*
 * Explains a failed start and ends the program: StartUpHint examines the tables' folder to choose
 * the advice, and EndFailedStartUp shows it beneath the error's own text.
 */
#include "app/start_up_failure.h"

#include "data/table_layouts.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/table/session.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Whether a file can be made in the folder. The rights alone do not tell:
// a read-only mount or an immutable folder refuses even the superuser.
bool takesFiles(const QString& folder)
{
    // Opening really creates a file, under a unique name in place of the X's; it is removed again
    // when `probe` goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".livrocaixa-XXXXXX")));
    return probe.open();
}

} // namespace

QString StartUpHint(const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    // The order matters: one absent file is enough for the first advice, also when the folder
    // itself does not exist, and only a complete set of tables gets as far as the write test.
    for (const TableLayout& layout : InstallationLayouts()) {
        if (!QFileInfo::exists(QDir(folder).filePath(layout.fileName)))
            return QStringLiteral("Faltam as tabelas em %1. Crie-as com:\n    livrocaixa-admin init %1").arg(shown);
    }
    if (!takesFiles(folder))
        return QStringLiteral("A pasta %1 não permite gravação. Dê ao seu usuário permissão de gravação "
                              "nela e nos arquivos das tabelas (por exemplo: chmod u+w %1).")
            .arg(shown);
    return QStringLiteral("Verifique as tabelas e a senha das tabelas com:\n    livrocaixa-admin check %1").arg(shown);
}

void EndFailedStartUp(std::exception_ptr error)
{
    // The splash set the hourglass before trying the login window.
    Screen->SetCursor(crDefault);
    const QString text =
        TApplication::ErrorText(error) + QStringLiteral("\n\n") + StartUpHint(Session.AliasPath(kTablesAlias));
    Application->MessageBox(text, QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
    Application->Terminate(1);
}
