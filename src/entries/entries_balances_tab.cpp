// Tab 2 of the entries window, "&Saldos": every entry with its running
// balance, recomputed each time the tab is shown, and the current entry's
// balance in large type.

#include "entries/entries_window.h"

#include "data/tabelas.h"
#include "entries/draw_balance_cell.h"
#include "entries/nav_from_cursor.h"
#include "entries/recalc_balances.h"
#include "entries/grid_parts.h"
#include "platform/forms/db_grid.h"
#include "platform/forms/db_text.h"
#include "platform/forms/fonts.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/page_control.h"
#include "platform/forms/speed_button.h"
#include "window_behaviours/action_keys.h"

#include <QLabel>
#include <QProgressBar>

// Only builds and wires the controls: the grid gets its columns here but no data source, which
// TabSheet2Show attaches. The large balance text is bound at once, so it follows the current entry
// from the start.
void TFLancamento::buildBalancesTab()
{
    Label8 = NewLabel(TabSheet2, QStringLiteral("Saldo :"), 16, 8, 56);
    DBText2 = new TDBText(TabSheet2);
    DBText2->setGeometry(56, 8, 201, 17);
    DBText2->setFont(MsSansSerif(16, true));
    // A label leaves its background unpainted by default; without this the grey set below would
    // not show.
    DBText2->setAutoFillBackground(true);
    // The palette is edited as a copy, so the two colours take effect only when setPalette hands
    // it back.
    QPalette colours = DBText2->palette();
    colours.setColor(QPalette::Window, QColor(192, 192, 192));
    colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    DBText2->setPalette(colours);
    DBText2->SetDataSource(FTabelas->LancamentoSrc);
    DBText2->SetDataField(QStringLiteral("VrSaldo"));

    DBGrid2 = new TDBGrid(TabSheet2);
    DBGrid2->setAccessibleName(QStringLiteral("Saldos dos lançamentos"));
    DBGrid2->setGeometry(8, 32, 753, 416);
    DBGrid2->SetTitleFont(MsSansSerif(13));
    DBGrid2->SetTitleColor(QColor(0, 0, 128));
    DBGrid2->AddColumn(QStringLiteral("Nlancto"), QStringLiteral("N.lançamento"));
    DBGrid2->AddColumn(QStringLiteral("Data"), QStringLiteral("Data"), DateColumnWidth(DBGrid2, 70));
    DBGrid2->AddColumn(QStringLiteral("Historico"), QStringLiteral("Histórico"), 252);
    DBGrid2->AddColumn(QStringLiteral("Docto"), QStringLiteral("Documento"));
    DBGrid2->AddColumn(QStringLiteral("VrEntrada"), QStringLiteral("Entrada"), AmountColumnWidth(DBGrid2));
    DBGrid2->AddColumn(QStringLiteral("VrSaida"), QStringLiteral("Saida"), AmountColumnWidth(DBGrid2));
    DBGrid2->AddColumn(QStringLiteral("VrSaldo"), QStringLiteral("Saldo"), AmountColumnWidth(DBGrid2));
    // Columns count from 0 in the order added: Nlancto 0, Data 1, Historico 2. A column inserted
    // before the history must move this number too.
    DBGrid2->SetFlexColumn(2); // the history gives up room, so the amounts show whole
    DBGrid2->SetOnDrawColumnCell(
        [this](const QRect& rect, int, TColumn& column, TGridDrawState) { DBGrid2DrawColumnCell(rect, column); });
    // With no rows no cell is drawn, so DBGrid2DrawColumnCell never runs; this sets the four
    // buttons for an empty table instead.
    WhenPaintedEmpty(DBGrid2, [this] {
        RunHandler([this] {
            UpdateNavFromCursor(FTabelas->LancamentoTbl, SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13);
        });
    });

    // The bar lies over the strip of Label8 and DBText2 (all start at y 8) and, created after
    // them, is stacked above them. It starts hidden so that the balance can be read.
    ProgressBar2 = new QProgressBar(TabSheet2);
    ProgressBar2->setGeometry(8, 8, 753, 16);
    ProgressBar2->setRange(0, 100);
    ProgressBar2->setVisible(false);

    // The button positions below are relative to this panel, not to the tab.
    Panel3 = NewPanel(TabSheet2, QRect(8, 468, 753, 33));
    SpeedButton10 = NewSpeedButton(Panel3, QRect(8, 5, 25, 25), Icons::First());
    SpeedButton11 = NewSpeedButton(Panel3, QRect(37, 5, 25, 25), Icons::Prior());
    SpeedButton12 = NewSpeedButton(Panel3, QRect(67, 5, 25, 25), Icons::Next());
    SpeedButton13 = NewSpeedButton(Panel3, QRect(96, 5, 25, 25), Icons::Last());
    SpeedButton16 = NewSpeedButton(Panel3, QRect(640, 4, 97, 25), Icons::OpenDoor());
    // Pictures only, no hints: named for a screen reader.
    SpeedButton10->setAccessibleName(QStringLiteral("Primeiro lançamento"));
    SpeedButton11->setAccessibleName(QStringLiteral("Lançamento anterior"));
    SpeedButton12->setAccessibleName(QStringLiteral("Próximo lançamento"));
    SpeedButton13->setAccessibleName(QStringLiteral("Último lançamento"));
    SpeedButton16->setAccessibleName(QStringLiteral("Sair"));
    Connect(SpeedButton10, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton10Click);
    Connect(SpeedButton11, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton11Click);
    Connect(SpeedButton12, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton12Click);
    Connect(SpeedButton13, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton13Click);
    Connect(SpeedButton16, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton16Click);
    // Every call taking these four buttons expects the order first, prior, next, last; a swap
    // would compile and enable the wrong ones.
    SetNavShortcuts(SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13);
}

void TFLancamento::TabSheet2Show()
{
    // The grid takes its rows when its tab first shows: the row headers of
    // a large book cost time the window's opening need not spend.
    if (!DBGrid2->DataSource())
        DBGrid2->SetDataSource(FTabelas->LancamentoSrc);
    // Runs on each show, not just the first, because amounts may have been changed on the search
    // tab meanwhile. Label7 is the status line that tab also writes to.
    RecalcBalances(FTabelas->LancamentoTbl, FTabelas->LancamentoTblVrEntrada, FTabelas->LancamentoTblVrSaida,
                   FTabelas->LancamentoTblVrSaldo, Timer1, Label7, ProgressBar2);
}

// Runs for every cell, not only the dates: a full row of seven columns refreshes the navigation
// buttons seven times, so the work here must stay cheap.
void TFLancamento::DBGrid2DrawColumnCell(const QRect& rect, TColumn& column)
{
    DrawBalanceCell(column, DBGrid2, FTabelas->LancamentoTbl, FTabelas->LancamentoTblVrSaldo, rect, SpeedButton10,
                    SpeedButton11, SpeedButton12, SpeedButton13);
}

// The move is shared with the search tab and acts on the same table, so it first cancels an edit
// left pending there. Passing this tab's buttons keeps the other tab's set untouched.
void TFLancamento::SpeedButton10Click()
{
    goFirst(SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13);
}

// Going from the second entry to the first is still a successful move: no message appears, and the
// next cell drawn sets the buttons from the cursor.
void TFLancamento::SpeedButton11Click()
{
    goPrior(SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13);
}

// The last-entry message appears only when Next runs past the end.
void TFLancamento::SpeedButton12Click()
{
    goNext(SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13);
}

void TFLancamento::SpeedButton13Click()
{
    goLast(SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13);
}

// Closes the whole entries window, not just this tab.
void TFLancamento::SpeedButton16Click()
{
    Close();
}
