// Tab 3 of the entries window, "&Relátorio Livro Caixa": the period of the
// cash book, its first sheet and its "Visualiza". Showing the tab, and a
// print of the book, propose the sheet after the last one printed.

#include "entries/entries_window.h"

#include "data/entries_for_routine.h"
#include "platform/forms/accessible_names.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/page_control.h"
#include "platform/forms/speed_button.h"
#include "reports/cash_book_report.h"
#include "reports/run_cash_book.h"
#include "window_behaviours/action_keys.h"

#include <QLabel>
#include <QSpinBox>

void TFLancamento::buildReportTab()
{
    Label9 = NewLabel(TabSheet3, QStringLiteral("Data Inicial :"), 56, 64, 128);
    MaskEdit1 = NewDateEdit(TabSheet3, QRect(RightOf(Label9, 128), 64, 81, 21));
    Label10 = NewLabel(TabSheet3, QStringLiteral("Data Final :"), 288, 64, 352);
    MaskEdit2 = NewDateEdit(TabSheet3, QRect(RightOf(Label10, 352), 64, 81, 21));
    Label12 = NewLabel(TabSheet3, QStringLiteral("Folha inicial :"), 56, 100, 128);
    SpinEdit1 = NewSheetEdit(TabSheet3, QRect(RightOf(Label12, 128), 96, 81, 21));
    NameByLabel(Label9, MaskEdit1);
    NameByLabel(Label10, MaskEdit2);
    NameByLabel(Label12, SpinEdit1);
    if (FRelLancamento)
        Connect(FRelLancamento, &TFRelLancamento::SheetsPrinted, this, &TFLancamento::TabSheet3Show);
    BitBtn1 = NewBitBtn(TabSheet3, QRect(40, 136, 99, 25), QStringLiteral("Visualiza"), Icons::WrittenPage());
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFLancamento::BitBtn1Click);
    SetVisualizaKeys(BitBtn1);

    Panel5 = NewPanel(TabSheet3, QRect(8, 468, 753, 33));
    SpeedButton15 = NewSpeedButton(Panel5, QRect(640, 4, 97, 25), Icons::OpenDoor());
    SpeedButton15->setAccessibleName(QStringLiteral("Sair"));
    Connect(SpeedButton15, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton15Click);
}

void TFLancamento::TabSheet3Show()
{
    ProposeNextSheet(SpinEdit1);
}

// The window stays open whatever the run did. An entry being typed on the
// search tab waits there: the book is made of the stored entries.
void TFLancamento::BitBtn1Click()
{
    FRelLancamento->SetFirstSheet(SpinEdit1->value());
    const EntriesForRoutine entries;
    RunCashBookReport(entries.Table(), MaskEdit1, MaskEdit2, FRelLancamento->QRLabel11, FRelLancamento->QRLabel9,
                      FRelLancamento->QRLabel10, FRelLancamento->QuickRep1);
}

void TFLancamento::SpeedButton15Click()
{
    Close();
}
