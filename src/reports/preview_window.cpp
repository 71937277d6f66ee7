/*
 * Lays out the preview window at fixed pixel positions and turns its buttons and zoom box into
 * calls on the preview control. The paging buttons work out a page number from the page now shown
 * or from the page store behind the control, and printing goes to that same store. The store is
 * asked for at each click and may be null, so the handlers that use it test it first.
 */
#include "reports/preview_window.h"

#include "platform/forms/accessible_names.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/office_caption.h"
#include "platform/forms/screen.h"
#include "platform/forms/speed_button.h"
#include "platform/forms/window_settings.h"
#include "platform/report/qr_preview.h"
#include "platform/report/printer_choice.h"
#include "platform/report/printer_setup_dialog.h"
#include "platform/report/page_store.h"
#include "window_behaviours/action_keys.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/close_keys.h"
#include "window_behaviours/help_key.h"
#include "window_behaviours/main_window_ref.h"
#include "window_behaviours/sub_window.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

TFVisualiza* FVisualiza = nullptr;

namespace {

// The zoom when the zoom text is not a whole number: 2 per cent.
constexpr int kZoomOfNonNumbers = 2;

} // namespace

TFVisualiza::TFVisualiza()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    OpenMaximized(this);

    // Keeps its size when the window is maximized.
    QRPreview1 = new TQRPreview(this);
    QRPreview1->setGeometry(8, 72, 777, 481);

    Panel1 = NewPanel(this, QRect(7, 0, 777, 65));

    // Positions count from the parent's corner: GroupBox1 stands 8 px into Panel1, which itself
    // starts at 7, so it begins 15 px from the window's left edge.
    GroupBox1 = new QGroupBox(QStringLiteral("Páginas"), Panel1);
    GroupBox1->setGeometry(8, 2, 201, 55);

    // The four paging buttons are 33 px wide and start 48 px apart (8, 56, 104, 152); the last
    // ends at 185, inside the group's width of 201.
    SpeedButton1 =
        NewSpeedButton(GroupBox1, QRect(8, 16, 33, 30), Icons::First(), QStringLiteral("Vai para a primeira página."));
    SpeedButton2 =
        NewSpeedButton(GroupBox1, QRect(56, 16, 33, 30), Icons::Prior(), QStringLiteral("Vai para a página anterior."));
    SpeedButton3 =
        NewSpeedButton(GroupBox1, QRect(104, 16, 33, 30), Icons::Next(), QStringLiteral("Vai para a próxima pagina."));
    SpeedButton4 =
        NewSpeedButton(GroupBox1, QRect(152, 16, 33, 30), Icons::Last(), QStringLiteral("Vai para a última página."));
    Connect(SpeedButton1, &TSpeedButton::clicked, this, &TFVisualiza::SpeedButton1Click);
    Connect(SpeedButton2, &TSpeedButton::clicked, this, &TFVisualiza::SpeedButton2Click);
    Connect(SpeedButton3, &TSpeedButton::clicked, this, &TFVisualiza::SpeedButton3Click);
    Connect(SpeedButton4, &TSpeedButton::clicked, this, &TFVisualiza::SpeedButton4Click);

    Label1 = new QLabel(QStringLiteral("Zoom :"), Panel1);
    Label1->move(280, 24);
    Label1->adjustSize();

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setGeometry(328, 24, 145, 21);
    ComboBox1->setEditable(true);
    // Without this, Enter in the editable box would add the typed zoom to the list of choices.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({"400", "200", "100", "90", "50", "25"});
    // Filling an empty combo box selects its first item, here "400"; these two lines undo that, so
    // the box starts blank.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    // Connected after the box is filled and blanked: earlier, those steps would run
    // ComboBox1Change, and the blank text would set the zoom to 2 per cent.
    Connect(ComboBox1, &QComboBox::editTextChanged, this, &TFVisualiza::ComboBox1Change);
    NameByLabel(Label1, ComboBox1);

    SpeedButton5 = NewSpeedButton(Panel1, QRect(520, 19, 89, 25), Icons::Printer(), QStringLiteral("Imprimir."));
    SpeedButton6 = NewSpeedButton(Panel1, QRect(664, 19, 89, 25), Icons::OpenDoor(), QStringLiteral("Sair."));
    Connect(SpeedButton5, &TSpeedButton::clicked, this, &TFVisualiza::SpeedButton5Click);
    Connect(SpeedButton6, &TSpeedButton::clicked, this, &TFVisualiza::SpeedButton6Click);
    SetNavShortcuts(SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
    SpeedButton5->SetShortcuts({QKeySequence::Print});
    SpeedButton6->SetShortcuts({QKeySequence(Qt::Key_Escape)});
    SetCloseKey(this);
    SetHelpChapter(this, QStringLiteral("livro.html#visualizacao"));

    MSOfficeCaption1 = new TMSOfficeCaption(this);
    MSOfficeCaption1->SetEnabled(TGradientEnabled::geAlways);
}

void TFVisualiza::FormShow()
{
    // Ends the hourglass that a report run may have put up before it asked for the preview.
    Screen->SetCursor(crDefault);
}

void TFVisualiza::FormActivate()
{
    TakeCaptionAndIcon(this, MainWindowForm());
}

void TFVisualiza::FormClose(TCloseAction&)
{
    Release();
}

void TFVisualiza::SpeedButton1Click()
{
    QRPreview1->SetPageNumber(1);
}

void TFVisualiza::SpeedButton2Click()
{
    // Counts from the page shown, so page 3 leads to page 2. From page 1 it asks for page 0: no
    // limit is applied before the call.
    QRPreview1->SetPageNumber(QRPreview1->PageNumber() - 1);
}

void TFVisualiza::SpeedButton3Click()
{
    QRPreview1->SetPageNumber(QRPreview1->PageNumber() + 1);
}

void TFVisualiza::SpeedButton4Click()
{
    // The count is read at the click, so during a build this goes to the last page finished by
    // then, and a later click can go further.
    if (TQRPrinter* store = QRPreview1->QRPrinter())
        QRPreview1->SetPageNumber(store->PageCount());
}

void TFVisualiza::SpeedButton5Click()
{
    TQRPrinter* store = QRPreview1->QRPrinter();
    // A store still being built would print only the pages it has so far, so the click does
    // nothing until the build ends.
    if (!store || store->Building())
        return;
    // With no printer chosen yet, the user chooses one first (the toolbar's
    // printer set-up); cancelling it prints nothing. A file chosen there
    // that exists was agreed to be replaced in that dialog.
    if (PrinterChoice::Chosen()) {
        store->Print(this);
        return;
    }
    TPrinterSetupDialog setup(this);
    setup.OnShow = [](QWidget* dialog) { SetHelpChapter(dialog, QStringLiteral("livro.html#impressao")); };
    // The answer given in the set-up dialog is passed on, so that the user is not asked twice
    // about replacing the same file.
    if (setup.Execute())
        store->Print(this, ReplaceQuestion::AlreadyAnswered);
}

void TFVisualiza::SpeedButton6Click()
{
    Release();
}

// Runs at each change of the text, not only when a value is complete: typing 150 sets the zoom to
// 1, 15 and then 150. Blank text or "90%" does not convert and gives kZoomOfNonNumbers.
void TFVisualiza::ComboBox1Change()
{
    bool whole = false;
    const int percent = ComboBox1->currentText().toInt(&whole, 10);
    QRPreview1->SetZoom(whole ? percent : kZoomOfNonNumbers);
}
