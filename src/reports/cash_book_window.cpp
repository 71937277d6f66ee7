/*
 * Lays out the window that asks for a period and a first sheet, and starts the cash-book run from
 * them. The constructor makes the boxes first and the button bar last. The proposed sheet is
 * renewed on each show and whenever the report form signals that a print recorded its last sheet.
 * The report button passes the sheet to the report form, runs the report and then closes the
 * window.
 */
#include "reports/cash_book_window.h"

#include "data/entries_for_routine.h"
#include "data/tabelas.h"
#include "platform/forms/accessible_names.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/handlers.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/screen.h"
#include "platform/forms/title_panel.h"
#include "platform/forms/window_settings.h"
#include "reports/cash_book_report.h"
#include "reports/run_cash_book.h"
#include "window_behaviours/action_keys.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/help_key.h"

#include <QFrame>
#include <QLabel>
#include <QSpinBox>

TFLivroCaixa* FLivroCaixa = nullptr;

TFLivroCaixa::TFLivroCaixa()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    resize(506, 179); // sizeable
    CentreOnScreen(this);
    SetKeyPreview(true);
    SetHelpChapter(this, QStringLiteral("livro.html"));

    Panel2 = new TTitlePanel(this);
    Panel2->setGeometry(38, 0, 425, 33);
    Panel2->SetCaption(QStringLiteral("Relatório Livro Caixa"));

    // The tab order is the order of creation: the two dates, then the buttons.
    Panel1 = NewPanel(this, QRect(8, 40, 481, 65));
    // The 96 given to the label is given again to RightOf for its box, so change the two together.
    Label9 = NewLabel(Panel1, QStringLiteral("Data Inicial :"), 24, 16, 96);
    MaskEdit1 = NewDateEdit(Panel1, QRect(RightOf(Label9, 96), 16, 81, 21));
    Label10 = NewLabel(Panel1, QStringLiteral("Data Final :"), 256, 16, 320);
    MaskEdit2 = NewDateEdit(Panel1, QRect(RightOf(Label10, 320), 16, 81, 21));
    Label11 = NewLabel(Panel1, QStringLiteral("Folha inicial :"), 24, 42, 96);
    SpinEdit1 = NewSheetEdit(Panel1, QRect(RightOf(Label11, 96), 40, 81, 21));
    NameByLabel(Label9, MaskEdit1);
    NameByLabel(Label10, MaskEdit2);
    NameByLabel(Label11, SpinEdit1);

    buildButtonBar(QRect(8, 112, 481, 33), QStringLiteral("Visualiza"), QRect(7, 4, 99, 25), QStringLiteral("Cancela"),
                   QRect(376, 5, 99, 25));
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFLivroCaixa::BitBtn1Click);
    SetVisualizaKeys(BitBtn1);
    // Without the report form at this moment the signal stays unconnected, and the proposal is
    // then renewed only on a show.
    if (FRelLancamento)
        Connect(FRelLancamento, &TFRelLancamento::SheetsPrinted, this, &TFLivroCaixa::proposeFirstSheet);
}

void TFLivroCaixa::proposeFirstSheet()
{
    ProposeNextSheet(SpinEdit1);
}

void TFLivroCaixa::FormShow()
{
    Screen->SetCursor(crDefault);
    // Replaces a sheet number left from the previous show; the dates are not touched.
    proposeFirstSheet();
    MaskEdit1->setFocus();
}

void TFLivroCaixa::BitBtn1Click()
{
    // The window closes whatever happened in the run.
    try {
        // Must come before the run, whose document takes the first sheet as set at that time.
        FRelLancamento->SetFirstSheet(SpinEdit1->value());
        // Local to the try block, so it lasts for the whole run and is destroyed before Close() on
        // both paths.
        const EntriesForRoutine entries;
        RunCashBookReport(entries.Table(), MaskEdit1, MaskEdit2, FRelLancamento->QRLabel11, FRelLancamento->QRLabel9,
                          FRelLancamento->QRLabel10, FRelLancamento->QuickRep1);
    } catch (...) {
        Close();
        throw;
    }
    Close();
}
