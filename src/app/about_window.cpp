/*
 * Builds the about window in its constructor: the notice in a read-only box and, below it, a panel
 * with the leave button. The button's click closes the window, and each showing resets the screen
 * cursor.
 */
#include "app/about_window.h"

#include "app/distribution_notice.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/office_caption.h"
#include "platform/forms/screen.h"
#include "platform/forms/window_settings.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/close_keys.h"
#include "window_behaviours/help_key.h"

#include <QFrame>
#include <QPlainTextEdit>

TFSobre* FSobre = nullptr;

TFSobre::TFSobre()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    OpenMaximized(this);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(16, 16, 769, 513);
    Memo1->setReadOnly(true); // selectable and copyable, not changeable
    // Tab passes the text by; a click still gives it the focus for selecting and copying.
    Memo1->setFocusPolicy(Qt::ClickFocus);
    QPalette silver = Memo1->palette();
    silver.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    silver.setColor(QPalette::Text, Qt::black); // its own background, its own text colour
    Memo1->setPalette(silver);
    Memo1->setPlainText(DistributionNotice());

    Panel1 = NewPanel(this, QRect(16, 544, 769, 33));

    // Placed relative to the panel, its parent: x 667 here is 683 in the window.
    BitBtn1 = NewBitBtn(Panel1, QRect(667, 5, 89, 23), QString(), Icons::OpenDoor());
    // Default and cancel together: Enter and Esc both press this button.
    BitBtn1->SetDefault(true);
    BitBtn1->SetCancel(true);
    BitBtn1->SetHint(QStringLiteral("Sair."));
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFSobre::BitBtn1Click);
    SetCloseKey(this);
    SetHelpChapter(this, QStringLiteral("index.html"));

    MSOfficeCaption1 = new TMSOfficeCaption(this);
}

void TFSobre::BitBtn1Click()
{
    Close();
}

void TFSobre::FormShow()
{
    Screen->SetCursor(crDefault);
}
