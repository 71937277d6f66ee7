#pragma once
// The entries window as the user reaches it: after login (the data module
// and the main window), "&Lançamentos/Consultas" opens it. Helpers drive it
// as a person would: clicks, keys, the grid's rows, the buttons' states.

#include "entries_fixture.h"

#include "entries/entries_window.h"

#include <QString>

class QWidget;
class TDBGrid;
class TSpeedButton;

class EntriesWindowFixture : public EntriesFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window from the main window's menu; waits until it is active
    // and its grids have painted.
    void openWindow();
    // Lets the window handle what is pending: the grids sync and paint.
    static void settle();

    static void click(TSpeedButton* button);
    static void type(QWidget* box, const QString& text);
    // Selects the tab by a click on its tab, as a person would.
    static void showTab(int index);
    // Clicks a row of a grid (in its first column).
    static void clickRow(TDBGrid* grid, int row);
    // The text a grid shows in a cell.
    static QString cell(TDBGrid* grid, int row, int column);
    // Which of the four buttons of a navigation set are enabled, as "1100"
    // (First, Prior, Next, Last).
    static QString navState(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last);
    static QString tab1Nav();
    static QString tab2Nav();
};
