#include "platform/forms/application.h"

#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/table/commit_scheduler.h"
#include "platform/errors/errors.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv), m_messageBox(ShowModalMessageBox)
{
    Application = this;
}

TApplication::~TApplication()
{
    ResetForTest();
    Screen->SetCursor(crDefault);
    Application = nullptr;
}

void TApplication::Initialize()
{
    setQuitOnLastWindowClosed(false);
    m_designFont = MsSansSerif();
    setFont(m_designFont);
    // Qt's own dialogs (printer set-up, file choice) speak Portuguese too.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    // A batch of posted rows that could not be committed is lost: the user
    // must hear of it. The commit runs as the event loop is about to wait, so
    // the box is shown from the next turn of the loop, not from inside it.
    SetCommitFailureHandler([this](const QString& message) {
        QMetaObject::invokeMethod(
            this,
            [this, message] { MessageBox(message, QFileInfo(ExeName()).completeBaseName(), MB_OK | MB_ICONERROR); },
            Qt::QueuedConnection);
    });
}

void TApplication::adopt(QObject* form)
{
    Own(form);
    if (!m_mainForm)
        m_mainForm = form;
}

void TApplication::Own(QObject* form)
{
    m_ownedForms.append(form);
}

int TApplication::Run()
{
    if (auto* form = qobject_cast<TForm*>(m_mainForm.data()))
        form->Show();
    if (!m_terminated)
        exec();
    return m_exitStatus;
}

void TApplication::Terminate(int status)
{
    m_terminated = true;
    m_exitStatus = status;
    exit(status);
}

QString TApplication::ExeName() const
{
    return applicationFilePath();
}

int TApplication::MessageBox(const QString& text, const QString& title, int flags)
{
    return m_messageBox(text, title, flags);
}

MessageBoxHandler TApplication::SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::swap(m_messageBox, handler);
    return handler;
}

void TApplication::ShowException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (...) {
    }
    Screen->SetCursor(crDefault);
    MessageBox(ErrorText(error), QFileInfo(ExeName()).completeBaseName(), MB_OK | MB_ICONERROR);
}

QString TApplication::ErrorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EFieldMismatch& e) {
        return e.UserText();
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

void TApplication::RequestClose()
{
    if (auto* form = qobject_cast<TForm*>(m_mainForm.data()))
        form->Close();
    else if (m_mainForm)
        Terminate();
}

bool TApplication::FormActivated(TForm* form)
{
    if (m_activeForm == form)
        return false;
    m_activeForm = form;
    return true;
}

void TApplication::FormHidden(TForm* form)
{
    if (m_activeForm == form)
        m_activeForm = nullptr;
}

void TApplication::ResetForTest()
{
    // The last made first, as their owner would destroy them.
    while (!m_ownedForms.isEmpty()) {
        QPointer<QObject> form = m_ownedForms.takeLast();
        delete form.data();
    }
    m_mainForm = nullptr;
    m_activeForm = nullptr;
    m_terminated = false;
    m_exitStatus = 0;
}

// A key press goes to its form's key preview and dialog buttons before the
// control that has the focus.
bool TApplication::previewKey(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
        return false;
    auto* form = qobject_cast<TForm*>(static_cast<QWidget*>(receiver)->window());
    return form && form->DoPreviewKey(static_cast<QKeyEvent*>(event));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        if (previewKey(receiver, event))
            return true;
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return true;
    }
}

bool TApplication::event(QEvent* event)
{
    // The desktop's quit request for the whole program.
    if (event->type() == QEvent::Quit) {
        RequestClose();
        return true;
    }
    // A desktop theme (qt6ct) sets its own font once the program runs, and
    // again when its settings change: every window keeps the font it was
    // laid out with, and larger text comes through the desktop's scale
    // (QT_SCALE_FACTOR), which enlarges the layout with it.
    if (event->type() == QEvent::ApplicationFontChange && m_designFont != QFont() && font() != m_designFont)
        setFont(m_designFont);
    return QApplication::event(event);
}
