#include "platform/forms/db_edit.h"

#include "platform/forms/application.h"
#include "platform/forms/handlers.h"
#include "platform/table/field.h"
#include "platform/table/number_locale.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

TDBEdit::TDBEdit(QWidget* parent) : TMaskEdit(parent), m_link(new DBFieldLink(this, [this] { refresh(); }))
{
    m_link->SetWriteBack([this] { writeBack(); });
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::userEdited);
}

QString TDBEdit::Text() const
{
    m_link->Sync();
    return TMaskEdit::Text();
}

// Shows the field: the edit text with the focus, the display text without.
void TDBEdit::refresh()
{
    m_modified = false;
    TField* field = m_link->Field();
    const QString mask = field ? field->EditMask() : QString();
    if (mask != EditMask())
        SetEditMask(mask);
    setReadOnly(field && field->ReadOnly());
    const bool focused = hasFocus();
    const Qt::Alignment horizontal = field && !focused ? field->Alignment() & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
    if ((alignment() & Qt::AlignHorizontal_Mask) != horizontal)
        setAlignment(horizontal | Qt::AlignVCenter);
    const QString text = !field ? QString() : focused ? field->Text() : field->DisplayText();
    if (text != TMaskEdit::Text())
        SetText(text);
    m_shownText = TMaskEdit::Text();
}

// The user changed the text (typing, pasting, undoing): the table goes into
// edit state first; when it cannot, the change is undone.
void TDBEdit::userEdited()
{
    // A masked box reports a key it refused as an edit too; the text it
    // shows has not changed, so nothing was typed.
    if (TMaskEdit::Text() == m_shownText)
        return;
    bool editing = false;
    RunHandler([&] { editing = m_link->Edit(); });
    if (!editing) {
        m_link->Refresh();
        return;
    }
    // Starting the edit notified a change of the row; the text shown is the
    // row's value plus the user's change, which must stay.
    m_link->Accept();
    m_modified = true;
    m_shownText = TMaskEdit::Text();
}

void TDBEdit::writeBack()
{
    if (!m_modified || m_link->Stale())
        return; // nothing typed, or the row changed under the typing
    if (TField* field = m_link->Field()) {
        field->SetText(TMaskEdit::Text());
        m_modified = false;
    }
}

// Characters that can be part of a number, in a number field.
bool TDBEdit::acceptsKey(const QKeyEvent* event) const
{
    const TField* field = m_link->Field();
    const QString typed = event->text();
    if (!field || typed.size() != 1 || !typed[0].isPrint())
        return true;
    if (field->DataType() != TFieldType::ftFloat && field->DataType() != TFieldType::ftAutoInc)
        return true;
    const QChar c = typed[0];
    const QLocale& locale = NumberLocale();
    return c.isDigit() || c == u'+' || c == u'-' || locale.decimalPoint().contains(c)
           || locale.groupSeparator().contains(c);
}

void TDBEdit::keyPressEvent(QKeyEvent* event)
{
    m_link->Sync(); // the key acts on the text the row holds now
    if (event->key() == Qt::Key_Escape && m_modified) {
        m_link->Refresh();
        selectAll();
        event->accept();
        return;
    }
    if (!acceptsKey(event)) {
        event->accept();
        return;
    }
    TMaskEdit::keyPressEvent(event);
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    if (!m_modified)
        m_link->Refresh(); // the edit text, before the box selects it
    TMaskEdit::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    TMaskEdit::focusOutEvent(event);
    // The window losing the activation (another window, a message box, a
    // menu) is not a move to another control: the text stays as typed.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    try {
        writeBack();
    } catch (...) {
        // The focus stays here (Qt lets a focus-out handler take the focus
        // back: the control that was to get it sees no focus-in) and the
        // error shows once the focus change is over.
        const std::exception_ptr error = std::current_exception();
        if (window()->isVisible()) {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        }
        QTimer::singleShot(0, Application, [error] { Application->ShowException(error); });
        return;
    }
    m_link->Refresh(); // the display text
}

void TDBEdit::paintEvent(QPaintEvent* event)
{
    m_link->Sync();
    TMaskEdit::paintEvent(event);
}
