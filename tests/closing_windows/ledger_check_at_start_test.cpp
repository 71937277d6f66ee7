// When the program opens, the check of the change records and seals runs on
// a worker; a closed entry changed with other tools is said in a box, with
// the lines livrocaixa-admin check prints, and the program goes on working.

#include "closing_windows_fixture.h"

#include "build_wait.h"
#include "window_wait.h"

#include "app/ledger_check_at_start.h"
#include "app/main_window.h"
#include "ledger/ledger_check.h"
#include "message_box_script.h"
#include "periods/closing.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/session.h"

#include <QDir>

namespace {

class LedgerCheckAtStart : public ClosingWindowsFixture {
protected:
    // The main window made and shown anew, as after a login.
    static void showMainWindowAgain()
    {
        delete FPrin;
        FPrin = MakeForm<TFPrin>();
        FPrin->Show();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
    }
};

TEST_F(LedgerCheckAtStart, AClosedEntryChangedOutsideTheProgramIsSaidInABox)
{
    ClosePeriod(FTabelas->LancamentoTbl, FTabelas->SenhaTbl, QDate(2001, 3, 31), kPassword);
    {
        MessageBoxScript boxes; // untouched: no box
        showMainWindowAgain();
        delete FPrin; // waits for the check
        FPrin = nullptr;
        settle();
    }
    addTrigger(QStringLiteral("Movtos.DB"), "UPDATE data SET \"Historico\" = 'Venda alterada' WHERE \"Nlancto\" = 2;");
    const QStringList problems = LedgerProblems(dir.filePath(QStringLiteral("Movtos.DB")), Session.Passwords());
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems.join(u'\n').contains(QStringLiteral("lançamento 2"))) << problems.join(u'\n').toStdString();

    MessageBoxScript boxes;
    boxes.Expect(LedgerProblemsText(problems), "Alvorenta - Erro", MB_OK | MB_ICONERROR);
    showMainWindowAgain();
    EXPECT_TRUE(WaitUntil([&] { return !boxes.Shown().isEmpty(); }));
    boxes.Verify();
    EXPECT_TRUE(FPrin->isVisible() && FPrin->isEnabled()) << "the program goes on";
    EXPECT_TRUE(LedgerProblemsText(problems).contains(problems.join(u'\n')));
}

} // namespace
