/*
 * Sets a button's icon from its kind and passes the default flag on to Qt.
 */
#include "platform/forms/bit_btn.h"

#include "platform/forms/icons.h"

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    // Inside a QDialog Qt makes buttons auto-default, and focus alone would then move the default
    // role here.
    setAutoDefault(false);
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    switch (kind) {
    case TBitBtnKind::bkOK:
    case TBitBtnKind::bkYes:
        setIcon(Icons::CheckMark());
        break;
    case TBitBtnKind::bkCancel:
    case TBitBtnKind::bkNo:
        setIcon(Icons::Cross());
        break;
    case TBitBtnKind::bkClose:
        setIcon(Icons::OpenDoor());
        break;
    // Leaves the current icon in place.
    case TBitBtnKind::bkCustom:
        break;
    }
}

void TBitBtn::SetDefault(bool isDefault)
{
    m_default = isDefault;
    setDefault(isDefault); // the default button's frame
}
