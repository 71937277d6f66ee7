// The main() of every widget test: the application object on Qt's offscreen
// platform, a pinned clock, no real configuration folder, and message boxes
// that fail the test unless a test scripts them.

#include "message_box_script.h"

#include "platform/forms/application.h"
#include "platform/forms/clock.h"
#include "platform/forms/screen.h"
#include "platform/table/session.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// After each test: the forms the application made are destroyed and its
// state is clean for the next one.
class ApplicationReset : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (Application->Terminated()) {
            // Terminate told Qt that every event loop is to end, and that
            // stays so until the application's loop has run: the modal
            // dialogs of later tests would close the moment they open. One
            // turn of the loop clears it.
            QMetaObject::invokeMethod(
                Application, [] { Application->exit(0); }, Qt::QueuedConnection);
            Application->exec();
        }
        Application->ResetForTest();
        Session.Close(); // no table file stays open into the next test
        Application->SetMessageBoxHandler(FailOnMessageBox);
        Screen->SetCursor(crDefault);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    Application->Initialize();
    Application->SetMessageBoxHandler(FailOnMessageBox);
    Clock::Pin(QDateTime(QDate(2001, 5, 15), QTime(10, 30)));
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ApplicationReset);
    const int result = RUN_ALL_TESTS();
    // The table files are committed and closed while the libraries they
    // need are still loaded.
    Session.Close();
    return result;
}
