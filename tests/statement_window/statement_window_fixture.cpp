/*
 * Runs the import window inside the real main window, with the open dialog answered by the fixture
 * instead of a person. SetUp installs a handler that returns `picked` and keeps the request in
 * `asked`; openStatement fills `picked`, triggers the menu item and waits for the reading to end.
 * From then on the helpers reach the window through the global FExtrato, so openStatement has to
 * come before them. The key and click helpers end in settle(), which lets the reading helpers see
 * the list and totals after the input has been handled.
 */
#include "statement_window_fixture.h"

#include "window_wait.h"

#include "app/main_window.h"
#include "entries/entries_window.h"
#include "ledger/ledger_tables.h"
#include "statement_window/statement_grid.h"
#include "statement_window/statement_lines_model.h"
#include "statements/statement_origins.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

// The semicolon parts the fields because the comma is the decimal mark. Credits are positive and
// debits negative: 1500,00 in, and 800,00 + 12,50 = 812,50 out.
const QByteArray kMayStatement = "Data;Descrição;Valor;Identificador\n"
                                 "02/05/2001;TRANSF RECEBIDA JOSÉ;1500,00;A1\n"
                                 "03/05/2001;PAGTO ALUGUEL;-800,00;A2\n"
                                 "04/05/2001;TARIFA PACOTE;-12,50;A3\n";

void StatementWindowFixture::SetUp()
{
    // The extra tables the program declares at start.
    RegisterLedger();
    DeclareStatementTables();
    EntriesFixture::SetUp();
    openTables();
    FPrin = MakeForm<TFPrin>();
    FPrin->Show();
    ASSERT_TRUE(WaitForActiveWindow(FPrin));
    // The handler captures `this`, so it must not outlive the fixture; the one it replaces is kept
    // for TearDown to put back.
    previous = SetOpenFileHandler([this](const OpenFileRequest& request) {
        asked = request;
        return picked;
    });
}

void StatementWindowFixture::TearDown()
{
    SetOpenFileHandler(previous);
    // May already be null, since the window closes itself when a reading fails; deleting null does
    // nothing.
    delete FExtrato.data();
    delete FLancamento;
    FLancamento = nullptr;
    delete FPrin;
    FPrin = nullptr;
    EntriesFixture::TearDown();
}

QString StatementWindowFixture::writeStatement(const QString& name, const QByteArray& content) const
{
    const QString path = dir.filePath(name);
    // Closed by its destructor on return, so the content is on disk before anyone opens the path.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

void StatementWindowFixture::openStatement(const QString& path)
{
    picked = path;
    FPrin->ImportarExtrato1->trigger();
    ASSERT_FALSE(FExtrato.isNull());
    ASSERT_TRUE(WaitForActiveWindow(FExtrato));
    waitForReading();
}

// Waits at most 3000 turns of 10 ms, about 30 seconds. FExtrato is tested again on each turn
// because the window can go away while events run.
void StatementWindowFixture::waitForReading()
{
    // The bar shows while the worker reads; the window closes on a failure.
    for (int i = 0; i < 3000 && FExtrato && FExtrato->ProgressBar1->isVisible(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(!FExtrato || !FExtrato->ProgressBar1->isVisible()) << "the reading did not end";
    settle();
}

void StatementWindowFixture::settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

void StatementWindowFixture::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    settle();
}

void StatementWindowFixture::pressAccessKey(Qt::Key letter)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, letter, Qt::AltModifier);
    QTest::qWait(300); // the button shows itself pressed for 100 ms
    settle();
}

void StatementWindowFixture::click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

void StatementWindowFixture::goToRow(int row)
{
    // A click on the row's date, as a person would: the click's own
    // modifiers (none) pick the row alone.
    StatementGrid* grid = FExtrato->Grid1;
    grid->setFocus();
    // The date cell is clicked, not the tick cell, so that the click cannot toggle the box.
    const QRect date = grid->visualRect(FExtrato->Lines1->index(row, StatementLinesModel::DateColumn));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, date.center());
    grid->setCurrentIndex(FExtrato->Lines1->index(row, StatementLinesModel::TickColumn));
    settle();
}

QString StatementWindowFixture::cell(int row, int column)
{
    return FExtrato->Lines1->index(row, column).data().toString();
}

QStringList StatementWindowFixture::ticksAndStates()
{
    QStringList lines;
    const StatementLinesModel* model = FExtrato->Lines1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QVariant tick = model->index(row, StatementLinesModel::TickColumn).data(Qt::CheckStateRole);
        // Validity comes first: an invalid variant converts to 0, which is also Qt::Unchecked, and
        // a line without a box would pass for an unticked one.
        const QString box = !tick.isValid()               ? QStringLiteral("-")
                            : tick.toInt() == Qt::Checked ? QStringLiteral("x")
                                                          : QStringLiteral(" ");
        lines << box + u'|' + cell(row, StatementLinesModel::StateColumn);
    }
    return lines;
}

QString StatementWindowFixture::totals()
{
    return FExtrato->Label4->text() + u'|' + FExtrato->Label5->text() + u'|' + FExtrato->Label6->text();
}
