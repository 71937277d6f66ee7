/*
 * Builds the one window that shows the manual and the function that opens it. ShowManual looks for
 * the installed pages, makes the window when there is none, settles its modality, loads the
 * chapter and only then shows it. The buttons and the links inside a page act on the same Browser,
 * so its history covers both and decides whether "Voltar" can be pressed.
 */
#include "help/help_window.h"

#include "help/manual_folder.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/screen.h"
#include "platform/forms/window_settings.h"
#include "window_behaviours/close_keys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TFAjuda* FAjuda = nullptr;

namespace {

const QString kContents = QStringLiteral("index.html");

// Opened from a modal dialog, the manual's window is modal too: the dialog
// would otherwise keep it from the keys and the mouse while it waits. Closed,
// it hands them back to the dialog. Beside a plain window it blocks nothing.
void matchModality(TFAjuda* manual)
{
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal && modal != manual ? Qt::ApplicationModal : Qt::NonModal;
    // An unchanged modality returns before the hide, so a window already open stays on the screen
    // while its chapter changes.
    if (manual->windowModality() == wanted)
        return;
    manual->hide(); // Qt takes a change of modality on the next showing
    manual->setWindowModality(wanted);
}

} // namespace

TFAjuda::TFAjuda()
{
    SetCaption(QStringLiteral("Manual do Livro Caixa"));
    SetSystemMenuAndCloseOnly(this);
    resize(760, 560);
    CentreOnScreen(this);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetCaption(QStringLiteral("Su&mário"));
    BitBtn2 = new TBitBtn(this);
    BitBtn2->SetCaption(QStringLiteral("&Voltar"));
    BitBtn3 = new TBitBtn(this);
    BitBtn3->SetGlyph(Icons::OpenDoor());
    BitBtn3->setToolTip(QStringLiteral("Sair. (Esc)"));
    BitBtn3->SetCancel(true);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn3);
    layout->addLayout(buttons);

    Browser = new QTextBrowser(this);
    Browser->setOpenLinks(true);
    // Links that lead out of the manual go to the desktop's own handler; without this they would
    // not open.
    Browser->setOpenExternalLinks(true);
    layout->addWidget(Browser, 1);

    Connect(BitBtn1, &TBitBtn::clicked, this, &TFAjuda::BitBtn1Click);
    Connect(BitBtn2, &TBitBtn::clicked, this, &TFAjuda::BitBtn2Click);
    Connect(BitBtn3, &TBitBtn::clicked, this, &TFAjuda::BitBtn3Click);
    connect(Browser, &QTextBrowser::backwardAvailable, BitBtn2, &QWidget::setEnabled);
    // The signal above tells only of later changes, so the button starts disabled by hand while
    // the history is empty.
    BitBtn2->setEnabled(false);
    SetCloseKey(this);
}

void TFAjuda::ShowChapter(const QString& chapter)
{
    // For "livro.html#visualizacao" the file is "livro.html" and the fragment "visualizacao". The
    // two are split because fromLocalFile takes a '#' as part of the file's name.
    const QString file = chapter.section(u'#', 0, 0);
    QUrl page = QUrl::fromLocalFile(ManualFolder() + file);
    if (chapter.contains(u'#'))
        page.setFragment(chapter.section(u'#', 1));
    Browser->setSource(page);
}

void TFAjuda::FormShow()
{
    Screen->SetCursor(crDefault);
}

void TFAjuda::BitBtn1Click()
{
    ShowChapter(kContents);
}

void TFAjuda::BitBtn2Click()
{
    Browser->backward();
}

void TFAjuda::BitBtn3Click()
{
    Close();
}

void ShowManual(const QString& chapter)
{
    // Tested before the window is made: with an empty folder, ShowChapter would build a page
    // address from the bare file name.
    if (ManualFolder().isEmpty()) {
        Application->MessageBox(QStringLiteral("O manual não está instalado: falta a pasta share/doc/livrocaixa/manual "
                                               "ao lado da pasta do programa."),
                                QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        return;
    }
    if (!FAjuda)
        FAjuda = MakeForm<TFAjuda>();
    // Must come before Show, since a change of modality leaves the window hidden.
    matchModality(FAjuda);
    FAjuda->ShowChapter(chapter);
    FAjuda->Show();
}
