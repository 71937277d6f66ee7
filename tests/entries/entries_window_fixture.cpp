/*
 * Drives the entries window through Qt's own mouse and key events. SetUp readies the base fixture
 * and opens the tables; openWindow then builds the main window and triggers its menu action, which
 * sets the global FLancamento. showTab and the two tab helpers read that global, so openWindow has
 * to run first. The click, typing and tab helpers end in settle, so a test can check the result on
 * its next line.
 */
#include "window_wait.h"
#include "entries_window_fixture.h"

#include "app/main_window.h"
#include "platform/forms/db_grid.h"
#include "platform/forms/page_control.h"
#include "platform/forms/speed_button.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTest>

void EntriesWindowFixture::SetUp()
{
    EntriesFixture::SetUp();
    openTables();
}

void EntriesWindowFixture::TearDown()
{
    // The windows go before the base fixture is torn down. Resetting FPrin matters, since
    // openWindow builds a main window only when it is null.
    delete FLancamento;
    FLancamento = nullptr;
    delete FPrin;
    FPrin = nullptr;
    EntriesFixture::TearDown();
}

void EntriesWindowFixture::openWindow()
{
    if (!FPrin) {
        FPrin = MakeForm<TFPrin>();
        FPrin->Show();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
    }
    FPrin->LanamentosConsultas1->trigger();
    ASSERT_NE(FLancamento, nullptr);
    ASSERT_TRUE(WaitForActiveWindow(FLancamento));
    settle();
}

void EntriesWindowFixture::settle()
{
    // Handling one event can post further ones, so a single pass may leave work behind; three
    // rounds keep the wait bounded.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

void EntriesWindowFixture::click(TSpeedButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

void EntriesWindowFixture::type(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
    settle();
}

void EntriesWindowFixture::showTab(int index)
{
    QTabBar* tabs = FLancamento->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    settle();
}

void EntriesWindowFixture::clickRow(TDBGrid* grid, int row)
{
    // visualRect answers in viewport coordinates, so the click goes to the viewport, not the grid.
    const QRect rect = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    settle();
}

QString EntriesWindowFixture::cell(TDBGrid* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

QString EntriesWindowFixture::navState(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last)
{
    QString state;
    for (const TSpeedButton* b : {first, prior, next, last})
        state += b->isEnabled() ? u'1' : u'0';
    return state;
}

QString EntriesWindowFixture::tab1Nav()
{
    return navState(FLancamento->SpeedButton1, FLancamento->SpeedButton2, FLancamento->SpeedButton3,
                    FLancamento->SpeedButton4);
}

QString EntriesWindowFixture::tab2Nav()
{
    return navState(FLancamento->SpeedButton10, FLancamento->SpeedButton11, FLancamento->SpeedButton12,
                    FLancamento->SpeedButton13);
}
