/*
 * Builds the dialog for leaving the program and ties the main window's state to it. Activation
 * disables the main window, and closing the dialog runs FormClose, which shows and enables it
 * again. Confirming hands the radio group to ExitAction and closes nothing by itself.
 */
#include "app/exit_dialog.h"

#include "app/exit_action.h"
#include "app/main_window.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/office_caption.h"
#include "platform/forms/radio_group.h"
#include "platform/forms/screen.h"
#include "platform/forms/window_settings.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/help_key.h"
#include "window_behaviours/sub_window.h"

#include <QLabel>

TFSaida* FSaida = nullptr;

TFSaida::TFSaida()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    // 544 x 277 with its frame, at 202, 135 on the screen.
    resize(536, 250);
    move(202, 135);

    Image1 = new QLabel(this);
    Image1->setGeometry(56, 32, 49, 49);
    Image1->setPixmap(Icons::Computer().pixmap(48, 46));

    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->setGeometry(160, 32, 249, 153);
    RadioGroup1->setTitle(QStringLiteral("Tem certeza que deseja : "));
    RadioGroup1->SetItems({QStringLiteral("Fechar o &programa?"),
                           QStringLiteral("Fechar o programa e &reiniciar o computador?"),
                           QStringLiteral("Fechar o programa e &desligar o computador?")});
    // Designed 249 wide; wider where the desktop's font needs it to show the
    // items whole, within the window.
    RadioGroup1->resize(qBound(249, RadioGroup1->sizeHint().width(), width() - 160 - 8), 153);

    BitBtn1 = NewBitBtn(this, QRect(88, 212, 75, 25), QStringLiteral("&Confirma"), TBitBtnKind::bkYes);
    BitBtn1->SetDefault(true);
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFSaida::BitBtn1Click);

    BitBtn2 = NewBitBtn(this, QRect(392, 212, 75, 25), QStringLiteral("Cance&la"), TBitBtnKind::bkCancel);
    BitBtn2->SetCancel(true);
    Connect(BitBtn2, &TBitBtn::clicked, this, &TFSaida::BitBtn2Click);

    MSOfficeCaption1 = new TMSOfficeCaption(this);
    SetHelpChapter(this, QStringLiteral("inicio.html#sair"));
}

void TFSaida::BitBtn1Click()
{
    // Reads the group through the global, not through this, so FSaida must point to the open
    // dialog when the button is clicked.
    ExitAction(FSaida->RadioGroup1);
}

void TFSaida::BitBtn2Click()
{
    Close();
}

void TFSaida::FormShow()
{
    Screen->SetCursor(crDefault);
    // Each showing starts at index 0, ending the program only; restart and shutdown have to be
    // picked.
    RadioGroup1->SetItemIndex(0);
}

void TFSaida::FormActivate()
{
    DisableMainWindow(FPrin);
}

void TFSaida::FormClose(TCloseAction&)
{
    // The main window may not exist yet, so it is made if needed, then shown and enabled before
    // this dialog is released.
    if (!FPrin)
        FPrin = MakeForm<TFPrin>();
    FPrin->Show();
    FPrin->SetEnabled(true);
    Release();
}
