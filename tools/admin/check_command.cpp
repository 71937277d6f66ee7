// livrocaixa-admin check PASTA: opens each table of the installation
// read-only and says, in Portuguese, what is wrong with its fields, indexes
// or file, and for the entries whether the record of changes and the seals
// of the closed periods prove them as the program left them; exit 1 when
// anything is wrong, with what to do about damaged files.

#include "admin_command.h"
#include "installation.h"

#include "data/company_place.h"
#include "data/damage_check.h"
#include "data/layout_problems.h"
#include "data/table_layouts.h"
#include "ledger/ledger_check.h"
#include "platform/errors/errors.h"
#include "platform/table/number_text.h"
#include "platform/table/session.h"
#include "platform/table/side_files.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_files.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// Whether a file that cannot be opened is damaged, not merely unreadable here.
bool isDamage(StorageFault fault)
{
    return fault == StorageFault::Damaged || fault == StorageFault::Truncated;
}

// A file that cannot be opened, in the words of the check.
QString openProblem(const QString& path, const EStorageError& e)
{
    if (isDamage(e.Fault()))
        return QStringLiteral("danificado: %1").arg(FaultWords(e.Fault()));
    return FileFaultWords(path, e.Fault());
}

// What is wrong with one table file; empty when nothing is. Nothing is
// written, beside the file either, so an installation on a read-only disk is
// checked as well; whatever fails is reported here, so that the other files
// are still checked.
QStringList problemsOf(const QString& path, const TableLayout& layout, bool* damaged)
{
    // Named, not moved: the program and the commands that write set them aside.
    QStringList foreign;
    for (const ForeignSideFile& file : ForeignSideFiles(path, Session.Passwords(), SideFileReads::HeadersOnly))
        foreign << QStringLiteral("o arquivo %1 ao lado dela não pertence a ela: %2; ele será posto de lado, "
                                  "sem ser aplicado, quando o programa ou um comando que grava abrir a pasta")
                       .arg(file.name, file.why);
    if (!foreign.isEmpty() && QFileInfo(path + QStringLiteral("-journal")).size() > 0)
        return foreign; // the read-only open would only say that the journal cannot be played
    try {
        const TableFileCheck check =
            CheckTableFile(path, Session.Passwords(), TableFileReading::Untouched, TableFileDepth::Full);
        QStringList problems = LayoutProblems(layout.schema, check.schema);
        if (!check.damage.isEmpty()) {
            *damaged = true;
            problems << QStringLiteral("danificado: %1").arg(DamageSummary(check.damage));
        }
        if (layout.fileName == kSenhaFile && problems.isEmpty() && check.rows == 0)
            problems << QStringLiteral("nenhuma senha cadastrada: ninguém conseguirá entrar no programa");
        return foreign + problems;
    } catch (const EStorageError& e) {
        *damaged = *damaged || isDamage(e.Fault()) || e.Fault() == StorageFault::DamagedOrOtherKey;
        return foreign + QStringList{openProblem(path, e)};
    } catch (const Exception& e) {
        return foreign + QStringList{e.Message()};
    }
}

QStringList ledgerProblemsOf(const QString& path)
{
    try {
        return LedgerProblems(path, Session.Passwords());
    } catch (const Exception& e) {
        return {e.Message()};
    }
}

int runCheck(const AdminArguments& args)
{
    const QString dir = RequirePlace(args.At(0));
    SettleBeforeReading(dir); // a switch a killed command left half done is finished first
    if (IsServerPlace(dir))
        RequireInstallation(dir); // a company the server does not have is one sentence, not four
    UseTablePassword();
    int bad = 0;
    bool damaged = false;
    for (const TableLayout& layout : InstallationLayouts()) {
        const QString path = PlaceTablePath(dir, layout.fileName);
        QStringList problems = problemsOf(path, layout, &damaged);
        // The closed periods and the record of changes, in a sound entries file.
        if (layout.fileName == kMovtosFile && problems.isEmpty())
            problems = ledgerProblemsOf(path);
        if (problems.isEmpty()) {
            std::printf("%s: em ordem\n", layout.fileName.toLocal8Bit().constData());
            continue;
        }
        ++bad;
        for (const QString& problem : problems)
            std::printf("%s: %s\n", layout.fileName.toLocal8Bit().constData(), problem.toLocal8Bit().constData());
    }
    if (bad == 0) {
        std::printf("Todas as tabelas estão em ordem.\n");
        return 0;
    }
    std::printf("Problemas em %s.\n",
                CountText(bad, QStringLiteral("tabela"), QStringLiteral("tabelas")).toLocal8Bit().constData());
    if (damaged)
        std::printf("Restaure as tabelas danificadas de uma cópia de segurança; o programa não as corrige.\n");
    return 1;
}

const AdminCommandRegistration kCheck{{"check",
                                       "confere os campos, os índices e os arquivos das tabelas, o registro de "
                                       "alterações e os selos dos períodos fechados",
                                       {{"PASTA", "a pasta da instalação ou o endereço da empresa no servidor"}},
                                       {},
                                       runCheck}};

} // namespace
