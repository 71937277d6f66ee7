/*
 * Lays out the window that takes the opening term's order number, sheet numbers and date, and
 * starts its preview. The button handler reads none of the boxes: it only asks the report form for
 * a preview, and the report's own handler fetches the texts through FTermoAber. The boxes
 * therefore have to keep their texts until that handler has run.
 */
#include "reports/opening_term_window.h"

#include "platform/forms/accessible_names.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/clock.h"
#include "platform/forms/handlers.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/screen.h"
#include "platform/forms/title_panel.h"
#include "platform/forms/window_settings.h"
#include "platform/report/quick_rep.h"
#include "reports/opening_term_report.h"
#include "reports/propose_date.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/help_key.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

TFTermoAber* FTermoAber = nullptr;

TFTermoAber::TFTermoAber()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    SetFixedSingleBorder(this, 536, 282);
    CentreOnScreen(this);
    SetKeyPreview(true);
    SetHelpChapter(this, QStringLiteral("termos.html#abertura"));

    Panel1 = new TTitlePanel(this);
    Panel1->setGeometry(27, 0, 481, 33);
    Panel1->SetCaption(QStringLiteral("Termo de Abertura"));

    // The tab order is the order of creation: the four boxes, then the buttons.
    Panel2 = NewPanel(this, QRect(8, 40, 521, 193));
    Label1 = NewLabel(Panel2, QStringLiteral("Número de Ordem :"), 96, 24, 200);
    Edit1 = NewEdit(Panel2, QRect(RightOf(Label1, 200), 24, 97, 21));
    Label2 = NewLabel(Panel2, QStringLiteral("Página Inicial :"), 120, 72, 200);
    Edit2 = NewEdit(Panel2, QRect(RightOf(Label2, 200), 72, 97, 21));
    Label3 = NewLabel(Panel2, QStringLiteral("Página Final :"), 128, 112, 200);
    Edit3 = NewEdit(Panel2, QRect(RightOf(Label3, 200), 112, 97, 21));
    Label4 = NewLabel(Panel2, QStringLiteral("Data de Abertura :"), 104, 152, 200);
    MaskEdit1 = NewDateEdit(Panel2, QRect(RightOf(Label4, 200), 152, 97, 21));
    // Pairs each box with the label that names it; a box added above needs its own pair here.
    const std::pair<QLabel*, QWidget*> named[] = {
        {Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}, {Label4, MaskEdit1}};
    for (const auto& [label, box] : named)
        NameByLabel(label, box);

    buildButtonBar(QRect(8, 240, 521, 33), QStringLiteral("&Visualiza"), QRect(16, 4, 75, 25),
                   QStringLiteral("Cance&la"), QRect(432, 4, 75, 25));
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFTermoAber::BitBtn1Click);
}

void TFTermoAber::FormShow()
{
    Screen->SetCursor(crDefault);
    Edit1->setFocus();
}

void TFTermoAber::FormActivate()
{
    // The base step disables the main window, so an override that dropped this call would leave it
    // enabled.
    TParameterWindow::FormActivate();
    // Runs on every activation, not only on a show: a date box emptied by the user is filled with
    // today when the window becomes active again.
    ProposeDateWhenBlank(MaskEdit1, Clock::Today());
}

void TFTermoAber::BitBtn1Click()
{
    // There is no Close() here because the report's preview handler closes the window after
    // copying the texts.
    FRelTermoAber->QuickRep1->Preview();
}
