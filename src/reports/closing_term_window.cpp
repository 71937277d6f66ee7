#include "reports/closing_term_window.h"

#include "data/entries_for_routine.h"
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
#include "platform/table/date_text.h"
#include "platform/table/table.h"
#include "reports/closing_term_report.h"
#include "reports/propose_date.h"
#include "window_behaviours/help_key.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

TFTermoFecha* FTermoFecha = nullptr;

TFTermoFecha::TFTermoFecha()
{
    // Its own caption: no blank between "Ver" and "1.0".
    SetCaption(QStringLiteral("Alvorenta - Livro Caixa     Ver1.0"));
    SetSystemMenuAndCloseOnly(this);
    SetFixedSingleBorder(this, 537, 281);
    CentreOnScreen(this);
    SetKeyPreview(true);
    SetHelpChapter(this, QStringLiteral("termos.html#encerramento"));

    Panel1 = new TTitlePanel(this);
    Panel1->setGeometry(28, 0, 481, 33);
    Panel1->SetCaption(QStringLiteral("Termo de Encerramento"));

    // The tab order is the order of creation: the five boxes, then the buttons.
    Panel2 = NewPanel(this, QRect(8, 40, 521, 193));
    Label1 = NewLabel(Panel2, QStringLiteral("Número de Ordem :"), 56, 32, 184);
    Edit3 = NewEdit(Panel2, QRect(RightOf(Label1, 184), 32, 97, 21));
    Label2 = NewLabel(Panel2, QStringLiteral("Página Inicial :"), 56, 64, 184);
    Edit2 = NewEdit(Panel2, QRect(RightOf(Label2, 184), 64, 97, 21));
    Label3 = NewLabel(Panel2, QStringLiteral("Página Final :"), 56, 96, 184);
    Edit1 = NewEdit(Panel2, QRect(RightOf(Label3, 184), 96, 97, 21));
    Label4 = NewLabel(Panel2, QStringLiteral("Data Encerramento :"), 56, 128, 184);
    MaskEdit2 = NewDateEdit(Panel2, QRect(RightOf(Label4, 184), 128, 97, 21));
    Label5 = NewLabel(Panel2, QStringLiteral("Data último Lançamento :"), 56, 160, 184);
    MaskEdit1 = NewDateEdit(Panel2, QRect(RightOf(Label5, 184), 160, 97, 21));
    const std::pair<QLabel*, QWidget*> named[] = {
        {Label1, Edit3}, {Label2, Edit2}, {Label3, Edit1}, {Label4, MaskEdit2}, {Label5, MaskEdit1}};
    for (const auto& [label, box] : named)
        NameByLabel(label, box);

    buildButtonBar(QRect(8, 240, 521, 33), QStringLiteral("&Visualiza"), QRect(12, 5, 75, 25),
                   QStringLiteral("Cance&la"), QRect(440, 4, 75, 25));
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFTermoFecha::BitBtn1Click);
}

void TFTermoFecha::FormShow()
{
    Screen->SetCursor(crDefault);
    Edit3->setFocus();
    // Runs on each show, so with entries in the table a last-entry date typed earlier is replaced,
    // unlike the closing date.
    ProposeLastEntryDate();
}

void TFTermoFecha::ProposeLastEntryDate()
{
    // The latest date among the stored entries the table's current filter
    // lets through (a cash-book run leaves its period's): the last entry in
    // date order. Without entries nothing is proposed. An entry being typed
    // in the entries window is no stored entry, and waits there.
    const EntriesForRoutine entries;
    entries.Table()->SetIndexName(QStringLiteral("MovData"));
    entries.Table()->Last();
    MaskEdit1->SetText(DateToStr(entries.Table()->FieldByName(QStringLiteral("Data"))->AsDateTime()));
}

void TFTermoFecha::FormActivate()
{
    // The inherited step disables the main window, so it must stay in this override.
    TParameterWindow::FormActivate();
    ProposeDateWhenBlank(MaskEdit2, Clock::Today());
}

void TFTermoFecha::BitBtn1Click()
{
    FRelTermoFecha->QuickRep1->Preview();
}
