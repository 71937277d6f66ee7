/*
 * Creates the boxes and buttons of report windows at given pixel positions and fills blank date
 * boxes. Each control is made as a child of the parent passed in, which destroys it, so callers do
 * not delete what they receive.
 */
#include "reports/parameter_controls.h"

#include "platform/forms/bit_btn.h"
#include "platform/forms/icons.h"
#include "platform/forms/mask_edit.h"
#include "platform/table/date_text.h"

#include <QLineEdit>
#include <QSpinBox>

#include <limits>

QLineEdit* AddEdit(QWidget* parent, int x, int y, int width, int height)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(x, y, width, height);
    return edit;
}

QSpinBox* AddSheetEdit(QWidget* parent, int x, int y, int width, int height)
{
    auto* edit = new QSpinBox(parent);
    edit->setGeometry(x, y, width, height);
    // Without an explicit range QSpinBox stops at 99, which would cut off higher sheet numbers.
    edit->setRange(1, std::numeric_limits<int>::max());
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return edit;
}

TMaskEdit* AddDateEdit(QWidget* parent, int x, int y, int width, int height)
{
    auto* edit = new TMaskEdit(parent);
    edit->setGeometry(x, y, width, height);
    // The 1 in the mask keeps the slashes in the text, so a full date has 8 digits and 2 slashes:
    // the 10 characters allowed below.
    edit->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    edit->SetMaxLength(10);
    return edit;
}

void ProposeDateWhenBlank(TMaskEdit* edit, const QDate& date)
{
    // An untouched box still returns its two slashes between blanks, so they are removed before
    // the test. A single typed digit is enough to keep the text.
    if (edit->Text().remove(u'/').trimmed().isEmpty())
        edit->SetText(DateToStr(date));
}

TBitBtn* AddVisualizaButton(QWidget* parent, const QString& caption, int x, int y, int width, int height)
{
    auto* button = new TBitBtn(parent);
    button->setGeometry(x, y, width, height);
    button->SetCaption(caption);
    button->SetGlyph(Icons::writtenPage());
    return button;
}

TBitBtn* AddCancelButton(QWidget* parent, const QString& caption, int x, int y, int width, int height)
{
    auto* button = new TBitBtn(parent);
    button->setGeometry(x, y, width, height);
    button->SetCaption(caption);
    button->SetGlyph(Icons::cross());
    return button;
}
