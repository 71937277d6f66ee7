/*
 * Builds the controls that windows place at fixed pixel positions, setting them up in one call.
 * Each New function creates its control under the given parent, which deletes it as Qt children
 * are deleted, and returns it for further set-up by the caller. Two helpers deal with texts whose
 * width depends on the font: one NewLabel shifts a label left to clear its box, and RightOf moves
 * what follows a label.
 */
#include "platform/forms/layout_parts.h"

#include "platform/forms/bit_btn.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/speed_button.h"
#include "platform/table/data_source.h"
#include "platform/table/field.h"
#include "platform/table/table.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace {

// The stored size of the text field `name` the table of `source` declares;
// 0 for a field of another type or none. Declared fields exist before the
// table opens, so a window may be built while it is closed.
int textSize(const TDataSource* source, const QString& name)
{
    // A missing source, a source without a table and an unknown name all end as a null field,
    // hence 0.
    const TField* field = source && source->DataSet() ? source->DataSet()->FindField(name) : nullptr;
    return field && field->DataType() == TFieldType::ftString ? field->Size() : 0;
}

} // namespace

QFrame* NewPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

QFrame* NewPanel(QWidget* parent, const QRect& geometry)
{
    QFrame* panel = NewPanel(parent);
    panel->setGeometry(geometry);
    return panel;
}

QLabel* NewLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

QLabel* NewLabel(QWidget* parent, const QString& text, int x, int y, int boxX)
{
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    // Needs the width that adjustSize has just set. The label moves left until three pixels stay
    // free before the box: with x = 50, boxX = 120 and a width of 80 it goes to 37, with a width
    // of 60 it stays at 50. It never starts left of 2, even if it then reaches the box.
    label->move(std::max(2, std::min(x, boxX - 3 - label->width())), y);
    return label;
}

int RightOf(const QLabel* label, int designX)
{
    // QRect::right() is the last pixel inside, so adding 4 leaves three free: a label at 10, 50
    // wide, gives 63 unless designX is larger.
    return std::max(designX, label->geometry().right() + 4);
}

QLineEdit* NewEdit(QWidget* parent, const QRect& geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(geometry);
    return edit;
}

TMaskEdit* NewDateEdit(QWidget* parent, const QRect& geometry)
{
    auto* edit = new TMaskEdit(parent);
    edit->setGeometry(geometry);
    edit->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    // Ten is the length of a full date with its separators, 2 + 1 + 2 + 1 + 4.
    edit->SetMaxLength(10);
    return edit;
}

QSpinBox* NewSheetEdit(QWidget* parent, const QRect& geometry)
{
    auto* edit = new QSpinBox(parent);
    edit->setGeometry(geometry);
    // A spin box otherwise stops at 99. The lower bound also lifts its initial value from 0 to 1.
    edit->setRange(1, std::numeric_limits<int>::max());
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return edit;
}

TDBEdit* NewDBEdit(QWidget* parent, const QRect& geometry, TDataSource* source, const QString& field, int maxLength)
{
    auto* box = new TDBEdit(parent);
    box->setGeometry(geometry);
    // Zero means the field's declared size; a negative value skips the lookup and sets no limit.
    // The size is read once, so the source needs its table before this call.
    if (maxLength == 0)
        maxLength = textSize(source, field);
    if (maxLength > 0)
        box->SetMaxLength(maxLength);
    box->SetDataSource(source);
    box->SetDataField(field);
    return box;
}

TSpeedButton* NewSpeedButton(QWidget* parent, const QRect& geometry, const QIcon& picture, const QString& hint)
{
    auto* button = new TSpeedButton(parent);
    button->setGeometry(geometry);
    button->SetGlyph(picture);
    if (!hint.isEmpty())
        button->SetHint(hint);
    return button;
}

// The form looks for buttons of this type when Enter or Esc is pressed.
TBitBtn* NewBitBtn(QWidget* parent, const QRect& geometry, const QString& caption, const QIcon& picture)
{
    auto* button = new TBitBtn(parent);
    button->setGeometry(geometry);
    button->SetCaption(caption);
    button->SetGlyph(picture);
    return button;
}

TBitBtn* NewBitBtn(QWidget* parent, const QRect& geometry, const QString& caption, TBitBtnKind kind)
{
    auto* button = new TBitBtn(parent);
    button->setGeometry(geometry);
    button->SetCaption(caption);
    button->SetKind(kind);
    return button;
}
