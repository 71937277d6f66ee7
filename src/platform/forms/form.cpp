#include "platform/forms/form.h"

#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/handlers.h"
#include "platform/forms/virtual_keys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <QTextEdit>

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window)
{
    // Windows are kept and hidden on close; destruction is explicit (Release,
    // the application at the end, or the owner).
    setAttribute(Qt::WA_DeleteOnClose, false);
}

TForm::~TForm() = default;

void TForm::Show()
{
    if (m_owner && !isVisible()) {
        m_owner->winId();
        winId();
        windowHandle()->setTransientParent(m_owner->windowHandle());
    }
    if (isVisible())
        raise(); // a newly shown window is on top already
    show();
    activateWindow();
}

// Window managers keep a transient dialog above its owner; a plain window
// they raise and lower on its own. The change of type keeps the window's
// buttons, size and state.
void TForm::SetOwnerWindow(QWidget* owner)
{
    m_owner = owner ? owner->window() : nullptr;
    const Qt::WindowType type = m_owner ? Qt::Dialog : Qt::Window;
    if (windowType() == type)
        return;
    const Qt::WindowStates state = windowState();
    const QRect place = geometry();
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | type);
    setGeometry(place);
    setWindowState(state);
}

void TForm::Close()
{
    close();
}

void TForm::Release()
{
    deleteLater();
}

void TForm::SelectNextControl(FocusDirection move)
{
    focusNextPrevChild(move == FocusDirection::Forward);
}

void TForm::DoCreate()
{
    RunHandler([this] { FormCreate(); });
}

bool TForm::DoPreviewKey(QKeyEvent* event)
{
    // The key belongs to the control that had the focus when it came, even
    // when the key preview moves the focus on (Enter to the next box).
    const QPointer<QWidget> target = QApplication::focusWidget();
    if (m_keyPreview) {
        int key = VirtualKeyCode(event);
        if (key != 0) {
            RunHandler([&] { FormKeyDown(key, event->modifiers()); });
            if (key == 0)
                return true;
        }
    }
    return pressDialogButton(event, target);
}

// Enter presses the button that had the focus, or else the default button,
// unless the focus was in a control that takes Enter itself (a multi-line
// text box); Esc presses the cancel button.
bool TForm::pressDialogButton(QKeyEvent* event, QWidget* focus)
{
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    if (!enter && !escape)
        return false;
    if (enter && focus && focus->window() == this) {
        if (auto* button = qobject_cast<QPushButton*>(focus)) {
            button->click();
            return true;
        }
        auto* text = qobject_cast<QTextEdit*>(focus);
        auto* plain = qobject_cast<QPlainTextEdit*>(focus);
        if ((text && !text->isReadOnly()) || (plain && !plain->isReadOnly()))
            return false;
    }
    const auto buttons = findChildren<TBitBtn*>();
    for (TBitBtn* button : buttons) {
        if (button->window() != this || !button->isVisible() || !button->isEnabled())
            continue;
        if ((enter && button->Default()) || (escape && button->Cancel())) {
            button->click();
            return true;
        }
    }
    return false;
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && Application->FormActivated(this))
        RunHandler([this] { FormActivate(); });
    return QWidget::event(event);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
}

void TForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        Application->FormHidden(this);
}

void TForm::closeEvent(QCloseEvent* event)
{
    TCloseAction action = TCloseAction::caHide;
    RunHandler([&] { FormClose(action); });
    if (action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    if (Application->MainForm() == this) {
        event->accept();
        Application->Terminate();
        return;
    }
    switch (action) {
    case TCloseAction::caMinimize:
        event->ignore();
        showMinimized();
        break;
    case TCloseAction::caFree:
        event->accept();
        Release();
        break;
    default:
        event->accept(); // Qt hides the window
        break;
    }
}
