/*
 * Supplies the button bar and the shared events of the parameter windows. A derived constructor
 * calls buildButtonBar after making its boxes and connects BitBtn1 itself, while the cancel button
 * is connected here. Activation and closing form a pair: the first disables the main window, the
 * second enables it again.
 */
#include "reports/parameter_window.h"

#include "platform/forms/bit_btn.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/office_caption.h"
#include "window_behaviours/close_keys.h"
#include "window_behaviours/main_window_ref.h"
#include "window_behaviours/nav_key.h"
#include "window_behaviours/sub_window.h"

#include <QFrame>

void TParameterWindow::buildButtonBar(const QRect& geometry, const QString& reportCaption, const QRect& reportButton,
                                      const QString& cancelCaption, const QRect& cancelButton)
{
    Panel3 = NewPanel(this, geometry);
    BitBtn1 = NewBitBtn(Panel3, reportButton, reportCaption, Icons::WrittenPage());
    BitBtn2 = NewBitBtn(Panel3, cancelButton, cancelCaption, Icons::Cross());
    BitBtn2->SetCancel(true);
    Connect(BitBtn2, &TBitBtn::clicked, this, &TParameterWindow::BitBtn2Click);
    SetCloseKey(this);

    MSOfficeCaption1 = new TMSOfficeCaption(this);
}

void TParameterWindow::FormActivate()
{
    DisableMainWindow(MainWindowForm());
}

void TParameterWindow::FormClose(TCloseAction&)
{
    // An override of this event has to call it, or the main window stays disabled after the window
    // has gone.
    EnableMainWindow(MainWindowForm());
}

void TParameterWindow::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    HandleNavKey(key, this);
}

void TParameterWindow::BitBtn2Click()
{
    Close();
}
