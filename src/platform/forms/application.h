#pragma once
// The application object: the form factory, the message loop, message boxes
// and the default error display.
//
// There is one, `Application`, made by main() (or by the test runner) before
// anything else. Forms made by CreateForm belong to it and are destroyed with
// it, in the reverse order of their creation. The first form it makes while
// it has no main form becomes the main form; closing the main form ends the
// program, and destroying it leaves the application without one.
//
// Errors: an exception that leaves an event handler is caught at the event
// loop boundary (notify) or by the handler wrappers of handlers.h and shown
// in a message box with its own text; EAbort shows nothing. No exception ever
// crosses Qt's event loop.

#include "platform/forms/message_box.h"

#include <QApplication>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>

#include <exception>
#include <new>

class TForm;

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Prepares the application object: the program's default font and the
    // rule that the program ends by Terminate only, not with its last window.
    void Initialize();

    // Stores the new form in `ref` first, then constructs it (the form's
    // create event runs inside). If construction fails, `ref` is cleared and
    // the error passes on to the caller. The form belongs to the application.
    template <class T>
    void CreateForm(T*& ref);

    // The main form: a TForm or a data module, or nullptr when there is none.
    QObject* MainForm() const { return m_mainForm; }

    // Makes the main form visible, then handles messages until Terminate;
    // returns the program's exit status.
    int Run();
    // The message loop ends after the message being handled; the program
    // then ends with the status given (non-zero: it could not do its work).
    void Terminate(int status = 0);
    bool Terminated() const { return m_terminated; }
    int ExitStatus() const { return m_exitStatus; }

    // The executable's full file name.
    QString ExeName() const;

    // Shows a modal box through the installed handler; returns IDOK, IDYES...
    int MessageBox(const QString& text, const QString& title, int flags);
    // Replaces the handler (tests script their boxes); returns the old one.
    MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

    // The default error display: shows the exception's own text in a box
    // titled with the executable's name; EAbort shows nothing. The busy
    // cursor ends first: whatever was under way has stopped.
    void ShowException(std::exception_ptr error);
    // The text the error display shows for an error.
    static QString ErrorText(std::exception_ptr error);

    // The close command of the program as a whole (its task-bar button, the
    // desktop's quit): closes the main form, so it ends the program while a
    // main form exists and does nothing while there is none.
    void RequestClose();

    // Takes a form made outside CreateForm into the application's ownership.
    void Own(QObject* form);

    // Called by TForm: tracks the application's active form, so that a form's
    // activation event runs when it becomes the active form of the program,
    // not when the program itself regains the focus or a message box closes.
    // Returns true when `form` was not the active form before.
    bool FormActivated(TForm* form);
    void FormHidden(TForm* form);

    // Tests only: destroys the forms the application owns and forgets the
    // main form, the active form and a terminate request.
    void ResetForTest();

protected:
    bool notify(QObject* receiver, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void adopt(QObject* form);
    bool previewKey(QObject* receiver, QEvent* event);

    QPointer<QObject> m_mainForm;          // nullptr when there is no main form
    QList<QPointer<QObject>> m_ownedForms; // in creation order
    QPointer<TForm> m_activeForm;          // the form that last became active
    MessageBoxHandler m_messageBox;        // the real modal box unless a test replaced it
    QFont m_designFont;                    // the windows' font, held whatever a theme sets (Initialize)
    bool m_terminated = false;             // Terminate was called
    int m_exitStatus = 0;                  // given to the last Terminate
};

extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& ref)
{
    void* memory = ::operator new(sizeof(T));
    ref = static_cast<T*>(memory);
    try {
        new (memory) T();
    } catch (...) {
        ref = nullptr;
        ::operator delete(memory);
        throw;
    }
    ref->DoCreate();
    adopt(ref);
}
