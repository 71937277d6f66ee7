/*
 * Builds the Portuguese texts that say why start-up stops, and ends the program with them. The
 * text builders return a string and show nothing; EndStartUp tells a message and then terminates
 * with status 1. EndFailedStartUp takes the same path with an exception's text and the hint for
 * the folder behind the tables' alias.
 */
#include "app/start_up_failure.h"

#include "data/company_place.h"
#include "data/table_layouts.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/table/session.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// Whether a file can be made in the folder. The rights alone do not tell:
// a read-only mount or an immutable folder refuses even the superuser.
bool takesFiles(const QString& folder)
{
    // QTemporaryFile puts unique characters in place of XXXXXX, so no existing file is touched,
    // and removes the probe when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".livrocaixa-XXXXXX")));
    return probe.open();
}

// For display and for the commands shown: "/dados/./livros/" becomes "/dados/livros".
QString shownFolder(const QString& folder)
{
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

// Where the program keeps its own copies, and the command that puts one back.
QString restoreAdvice(const QString& shown)
{
    // Both values go in by one arg call, so a "%2" inside the first path is not taken for a
    // marker.
    return QStringLiteral("restaure a última cópia de segurança boa (as cópias automáticas ficam em %1) com:\n"
                          "    livrocaixa-admin restore ARQUIVO %2")
        .arg(QDir::toNativeSeparators(QDir(shown).filePath(QStringLiteral("backups"))), shown);
}

} // namespace

QString MissingTablesMessage(const QString& folder)
{
    if (IsServerPlace(folder))
        return {}; // the company's hold found its tables there (hold_data_folder.h)
    QStringList missing;
    for (const TableLayout& layout : InstallationLayouts())
        if (!QFileInfo::exists(QDir(folder).filePath(layout.fileName)))
            missing << layout.fileName;
    if (missing.isEmpty())
        return {};
    const QString shown = shownFolder(folder);
    const QString what =
        missing.size() == 1
            ? QStringLiteral("Falta a tabela %1 em %2.").arg(missing[0], shown)
            : QStringLiteral("Faltam as tabelas %1 em %2.").arg(missing.join(QStringLiteral(", ")), shown);
    // The arg call applies to the last literal alone; the advice is already filled in and is not
    // scanned again.
    return what + QStringLiteral("\n\nO Livro Caixa não abre uma instalação incompleta: ") + restoreAdvice(shown)
           + QStringLiteral("\nou, numa pasta vazia, crie as tabelas de uma instalação nova com:\n"
                            "    livrocaixa-admin init %1")
                 .arg(shown);
}

QString DamagedTablesMessage(const QStringList& damaged, const QString& folder)
{
    const QString shown = shownFolder(folder);
    return damaged.join(u'\n')
           + QStringLiteral("\n\nO Livro Caixa não abre uma instalação com tabelas danificadas. Veja o estado de "
                            "cada tabela com:\n    livrocaixa-admin check %1\ne ")
                 .arg(shown)
           + restoreAdvice(shown);
}

void TellStartUpFailure(const QString& message)
{
    std::fprintf(stderr, "livrocaixa: %s\n", message.toLocal8Bit().constData());
    // The splash sets the hourglass before it tries to make the login window, so the arrow has to
    // come back before the user meets the box.
    Screen->SetCursor(crDefault);
    Application->MessageBox(message, QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
}

void EndStartUp(const QString& message)
{
    TellStartUpFailure(message);
    Application->Terminate(1);
}

QString StartUpHint(const QString& folder)
{
    if (IsServerPlace(folder))
        return QStringLiteral("Verifique a empresa no servidor com:\n    livrocaixa-admin check \"%1\"").arg(folder);
    const QString shown = shownFolder(folder);
    // From the most basic cause to the least: a missing table, then a folder that refuses new
    // files, then the general check. The first table found missing settles it, since the advice
    // names none.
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
    EndStartUp(TApplication::ErrorText(error) + QStringLiteral("\n\n") + StartUpHint(Session.AliasPath(kTablesAlias)));
}
