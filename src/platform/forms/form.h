#pragma once
// The base of every window: a top-level QWidget with the events the program's
// handlers are written for.
//
// Events, and when they run:
// - create: FormCreate, once, right after construction (by CreateForm or
//   MakeForm); an error in it goes to the default error display.
// - show: FormShow, each time the window goes from hidden to visible.
// - activate: FormActivate, each time the window becomes the program's active
//   form (see TApplication::FormActivated).
// - close: FormClose, on Close(), the close box or the system menu. It gets
//   the proposed action (hide) and may change it. Closing the application's
//   main form ends the program instead.
// - key down: FormKeyDown, with the key as a virtual key code (virtual_keys.h)
//   and the modifiers. With KeyPreview on it sees every key press before the
//   control that has the focus; setting the key to 0 consumes it, any other
//   value lets it go on to the control.
//
// Enter and Esc press the form's default and cancel buttons (TBitBtn).

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    // Makes the window visible (running the show event) and brings it to the
    // front as the active window; a visible window just comes to the front.
    void Show();
    // Runs the close event and carries out its action.
    void Close();
    // Destroys the window once the message being handled is done.
    void Release();

    // Keeps this window above `owner` on the desktop: the window manager
    // never raises the owner over it, and it goes with the owner. Unlike a
    // parent, the owner lends it neither its enabled state nor its place:
    // it stays a window of its own that works while the owner is disabled.
    // Set before the window is first shown.
    void SetOwnerWindow(QWidget* owner);

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    QIcon Icon() const { return windowIcon(); }
    void SetIcon(const QIcon& icon) { setWindowIcon(icon); }
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on) { m_keyPreview = on; }

    // Moves the focus to the next control of the tab order, or the previous
    // one, skipping controls without tab stop and wrapping at both ends.
    enum class FocusDirection { Forward, Backward };
    void SelectNextControl(FocusDirection move);

    // Runs the create event; called by the form factory.
    void DoCreate();
    // Key-down handling before the focused control; called by the
    // application's notify. Returns true when the key was consumed.
    bool DoPreviewKey(QKeyEvent* event);

protected:
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormClose(TCloseAction& /*action*/) {}
    virtual void FormKeyDown(int& /*key*/, Qt::KeyboardModifiers /*shift*/) {}

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool pressDialogButton(QKeyEvent* event, QWidget* focus);

    bool m_keyPreview = false; // the form sees key presses before its controls
    QPointer<QWidget> m_owner; // the window this one stays above, if any
};

// Creates a form with no owner and runs its create event: the way a window
// opens another window that it keeps in a module-level reference.
template <class T>
T* MakeForm()
{
    T* form = new T();
    form->DoCreate();
    return form;
}
