#include "entries/entries_window.h"

#include "data/tabelas.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/fonts.h"
#include "platform/forms/handlers.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/office_caption.h"
#include "platform/forms/page_control.h"
#include "platform/forms/readable_colour.h"
#include "platform/forms/screen.h"
#include "platform/forms/title_panel.h"
#include "platform/forms/window_settings.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/help_key.h"
#include "window_behaviours/nav_key.h"
#include "window_behaviours/nav_state.h"
#include "window_behaviours/show_status.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

TFLancamento* FLancamento = nullptr;

TFLancamento::TFLancamento()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    OpenMaximized(this);
    SetKeyPreview(true);

    Panel1 = new TTitlePanel(this);
    Panel1->setGeometry(48, 0, 705, 33);
    Panel1->SetCaption(QStringLiteral("Manutenção de Lançamento"));
    Bevel1 = new QFrame(Panel1);
    Bevel1->setGeometry(447, 8, 249, 17);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The label fills the frame: the desktop's font is wider than the
    // design's, and the longest message must show whole.
    Label7 = NewLabel(Panel1, QStringLiteral("Alvorenta - Controle de Lançamento"), QRect(450, 10, 243, 13));
    Label7->setFont(ScreenFont(QStringLiteral("Times New Roman"), 8, true));
    // Navy as designed, or as near it as reads on the theme's window colour.
    QPalette navy = Label7->palette();
    navy.setColor(QPalette::WindowText, ReadableOn(QColor(0, 0, 128), navy.color(QPalette::Window)));
    Label7->setPalette(navy);

    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    Connect(Timer1, &QTimer::timeout, this, &TFLancamento::Timer1Timer);

    PageControl1 = new TPageControl(this);
    PageControl1->setGeometry(9, 40, 785, 530);
    TabSheet1 = PageControl1->AddSheet(QStringLiteral("&Pesquisa/Movimentação"));
    TabSheet2 = PageControl1->AddSheet(QStringLiteral("&Saldos"));
    TabSheet3 = PageControl1->AddSheet(QStringLiteral("&Relátorio Livro Caixa"));
    TabSheet4 = PageControl1->AddSheet(QStringLiteral("&Totais p/ dia"));
    Connect(TabSheet1, &TTabSheet::shown, this, &TFLancamento::TabSheet1Show);
    Connect(TabSheet2, &TTabSheet::shown, this, &TFLancamento::TabSheet2Show);
    Connect(TabSheet3, &TTabSheet::shown, this, &TFLancamento::TabSheet3Show);
    Connect(TabSheet4, &TTabSheet::shown, this, &TFLancamento::TabSheet4Show);

    buildSearchTab();
    buildBalancesTab();
    buildReportTab();
    buildTotalsTab();
    chainTabOrder();
    SetHelpChapter(this, [this] {
        const QWidget* page = PageControl1->ActivePage();
        return page == TabSheet2   ? QStringLiteral("saldos.html")
               : page == TabSheet3 ? QStringLiteral("livro.html")
               : page == TabSheet4 ? QStringLiteral("totais.html")
                                   : QStringLiteral("lancamentos.html");
    });

    MSOfficeCaption1 = new TMSOfficeCaption(this);
}

// Tab 1's groups in the order GroupBox1 (the list before the box), GroupBox2,
// then tab 3's boxes and button. Controls on hidden tabs are skipped by the
// focus moves.
void TFLancamento::chainTabOrder()
{
    QWidget* const chain[] = {ComboBox1, Edit1,     DBEdit2,   DBEdit3,   DBEdit5, DBEdit4,
                              DBEdit6,   MaskEdit1, MaskEdit2, SpinEdit1, BitBtn1};
    for (size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TFLancamento::Timer1Timer()
{
    Label7->clear(); // the timer keeps running
}

void TFLancamento::status(const QString& text)
{
    ShowStatus(Timer1, Label7, text);
}

void TFLancamento::FormShow()
{
    Screen->SetCursor(crDefault);
    PageControl1->SetActivePage(TabSheet1);
    Edit1->setFocus();
    ComboBox1->setCurrentIndex(0);
    status(QStringLiteral("Alvorenta - Controle de Lançamento"));
}

// Every activation, whatever tab shows: an empty search box, history order
// from the first entry. The list keeps the order the user picked. While an
// entry is being typed, coming back to the window changes nothing: the entry
// is neither stored nor left, and the box that had the focus gets it back,
// so the user goes on typing where they stopped. An entry the find window
// asked for is shown instead.
void TFLancamento::FormActivate()
{
    if (m_entryToShow) {
        showAskedEntry();
        return;
    }
    const TDataSetState state = FTabelas->LancamentoTbl->State();
    if (state == TDataSetState::dsEdit || state == TDataSetState::dsInsert)
        return;
    Edit1->clear();
    FTabelas->LancamentoTbl->SetIndexName(QStringLiteral("Hstorico"));
    FTabelas->LancamentoTbl->First();
    ApplyNavState(AtFirst, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
}

void TFLancamento::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    HandleNavKey(key, this);
}
