#include "closing_windows_fixture.h"

#include "window_wait.h"

#include "app/main_window.h"
#include "closing_windows/change_history_window.h"
#include "closing_windows/close_period_window.h"
#include "ledger/ledger_tables.h"
#include "passwords/password_hash.h"
#include "platform/forms/application.h"
#include "platform/table/field.h"
#include "reports/cash_book_report.h"
#include "reports/cash_book_window.h"
#include "reports/preview_window.h"

#include <QApplication>
#include <QTest>

void ClosingWindowsFixture::SetUp()
{
    RegisterLedger(); // as the program does at start: every change recorded, the closed period kept
    EntriesFixture::SetUp();
    openTables();
    TTable* passwords = FTabelas->SenhaTbl;
    passwords->Append();
    passwords->FieldByName(QStringLiteral("Password"))->SetAsString(HashPassword(kPassword));
    passwords->Post();
    addEntry(QDate(2001, 3, 5), QStringLiteral("Venda balcão"), 100); // 1
    addEntry(QDate(2001, 3, 20), QStringLiteral("Aluguel"), 0, 40);   // 2
    addEntry(QDate(2001, 3, 31), QStringLiteral("Venda"), 25.5);      // 3
    addEntry(QDate(2001, 4, 2), QStringLiteral("Venda abril"), 70);   // 4
    FTabelas->LancamentoTbl->Commit();
    Application->CreateForm(FRelLancamento);
    FPrin = MakeForm<TFPrin>();
    FPrin->Show();
    ASSERT_TRUE(WaitForActiveWindow(FPrin));
}

void ClosingWindowsFixture::TearDown()
{
    delete FFechaPeriodo;
    FFechaPeriodo = nullptr;
    delete FHistorico;
    FHistorico = nullptr;
    delete FLivroCaixa;
    FLivroCaixa = nullptr;
    delete FPrin;
    FPrin = nullptr;
    FVisualiza = nullptr;
    FRelLancamento = nullptr;
    EntriesFixture::TearDown();
}

void ClosingWindowsFixture::settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

void ClosingWindowsFixture::type(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
    settle();
}

void ClosingWindowsFixture::press(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key(key), modifiers);
    settle();
}
