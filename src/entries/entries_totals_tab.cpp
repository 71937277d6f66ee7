// Tab 4 of the entries window, "&Totais p/ dia": today's and the previous
// day's entries with their totals, rebuilt each time the tab is shown.

#include "entries/entries_window.h"

#include "data/tabelas.h"
#include "entries/daily_totals.h"
#include "entries/grid_parts.h"
#include "platform/forms/db_grid.h"
#include "platform/forms/fonts.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/page_control.h"
#include "platform/forms/speed_button.h"

#include <QProgressBar>

// Lays out the daily totals page and refills it on demand. The constructor runs the build once,
// after it has made TabSheet4, Timer1 and Label7; from then on the sheet's shown signal leads to
// TabSheet4Show, which hands the entries table and the totals table to BuildDailyTotals. The grid
// is tied to the totals only through TotaisSrc, so the two methods share no rows directly, just
// the progress bar.
void TFLancamento::buildTotalsTab()
{
    ProgressBar1 = new QProgressBar(TabSheet4);
    ProgressBar1->setGeometry(6, 8, 761, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    DBGrid3 = new TDBGrid(TabSheet4);
    DBGrid3->setAccessibleName(QStringLiteral("Totais por dia"));
    DBGrid3->setGeometry(0, 40, 775, 377);
    DBGrid3->SetTitleFont(MsSansSerif(13));
    DBGrid3->SetTitleColor(QColor(0, 0, 128));
    DBGrid3->SetDataSource(FTabelas->TotaisSrc);
    DBGrid3->AddColumn(QStringLiteral("NLanc"), QStringLiteral("N.Lançam."), 75);
    DBGrid3->AddColumn(QStringLiteral("Data"), QStringLiteral("Data"));
    // The first text is the field's name and the second the heading. The accent belongs to the
    // name here, while the entries table spells its own field "Historico".
    DBGrid3->AddColumn(QStringLiteral("Histórico"), QStringLiteral("Histórico"), 268);
    DBGrid3->AddColumn(QStringLiteral("Documento"), QStringLiteral("Documento"), 79);
    DBGrid3->AddColumn(QStringLiteral("VrEntrada"), QStringLiteral("Entrada"), AmountColumnWidth(DBGrid3, 87));
    DBGrid3->AddColumn(QStringLiteral("VrSaida"), QStringLiteral("Saida"), AmountColumnWidth(DBGrid3, 83));
    DBGrid3->AddColumn(QStringLiteral("VrSaldo"), QStringLiteral("Saldo"), AmountColumnWidth(DBGrid3, 74));
    // Columns count from 0: NLanc is 0, Data 1, Histórico 2. A column added or moved ahead of the
    // history must change this number too.
    DBGrid3->SetFlexColumn(2); // the history gives up room, so the amounts show whole

    Panel4 = NewPanel(TabSheet4, QRect(8, 468, 753, 33));
    SpeedButton14 = NewSpeedButton(Panel4, QRect(640, 4, 97, 25), Icons::OpenDoor());
    SpeedButton14->setAccessibleName(QStringLiteral("Sair"));
    Connect(SpeedButton14, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton14Click);
}

void TFLancamento::TabSheet4Show()
{
    TFTabelas* t = FTabelas;
    // Arguments go by position: the entries table with its fields, then the totals table with its
    // own. Both groups start with date, entrada and saida, but only the totals have a VrSaldo,
    // which comes before the number, history and document. Timer1 and Label7 are the pair that
    // status() uses, so Timer1Timer empties whatever is written there.
    BuildDailyTotals(ProgressBar1, t->LancamentoTbl, t->LancamentoTblData, t->LancamentoTblVrEntrada,
                     t->LancamentoTblVrSaida, t->LancamentoTblNlancto, t->LancamentoTblHistorico, t->LancamentoTblDocto,
                     t->TotaisTbl, t->TotaisTblData, t->TotaisTblVrEntrada, t->TotaisTblVrSaida, t->TotaisTblVrSaldo,
                     t->TotaisTblNLanc, t->TotaisTblHistrico, t->TotaisTblDocumento, Timer1, Label7);
}

void TFLancamento::SpeedButton14Click()
{
    // The window is hidden, not destroyed, so the widgets built above stay valid for the next
    // showing.
    Close();
}
