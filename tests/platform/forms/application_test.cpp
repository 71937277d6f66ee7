// The form factory, the main form and the default error display.

#include "message_box_script.h"

#include "platform/forms/application.h"
#include "platform/forms/data_module.h"
#include "platform/forms/form.h"
#include "platform/forms/handlers.h"
#include "platform/forms/screen.h"
#include "platform/errors/errors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks how Application creates forms and data modules, which of them is the main form, how
// closing ends the program, and what is displayed when a handler raises. The probe classes report
// through globals, because the factory takes a reference to a global pointer and the constructor
// has to look at that same pointer. FormFactory resets the probe globals before each test.
// ErrorDisplay runs one body over a table of raised errors, with MessageBoxScript told beforehand
// which box to expect.
class TFProbe;
TFProbe* FProbe = nullptr;
TFProbe* FOther = nullptr;
bool referenceSetInConstructor = false;
bool constructorFails = false;
int createEvents = 0;

// A form that records what the factory does to it: its constructor looks at the global pointer and
// can be told to fail, and its create event is counted.
class TFProbe : public TForm {
public:
    TFProbe()
    {
        // True only if the factory stored the address in FProbe while the object was still under
        // construction.
        referenceSetInConstructor = FProbe == this;
        if (constructorFails)
            throw EDatabaseError(QStringLiteral("Table does not exist."));
    }

protected:
    void FormCreate() override { ++createEvents; }
};

// Fails in the create event, when the constructor has already finished; the form therefore
// survives, unlike a probe whose constructor throws.
class TFCreateFails : public TForm {
protected:
    void FormCreate() override { throw EDatabaseError(QStringLiteral("Cannot write the configuration file.")); }
};
TFCreateFails* FCreateFails = nullptr;

class TProbeModule : public TDataModule {};
TProbeModule* FModule = nullptr;

// The title expected on error boxes: the program's file name without folder and last suffix.
QString exeTitle()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

class FormFactory : public testing::Test {
protected:
    // The globals outlive a test, so a count or a failure switch left by one would change the
    // result of the next.
    void SetUp() override
    {
        FProbe = FOther = nullptr;
        FModule = nullptr;
        referenceSetInConstructor = false;
        constructorFails = false;
        createEvents = 0;
    }
};

TEST_F(FormFactory, StoresTheReferenceBeforeConstructingAndRunsTheCreateEvent)
{
    Application->CreateForm(FProbe);
    ASSERT_NE(FProbe, nullptr);
    EXPECT_TRUE(referenceSetInConstructor);
    EXPECT_EQ(createEvents, 1);
}

TEST_F(FormFactory, FailedConstructionClearsTheReferenceAndPassesTheErrorOn)
{
    // The switch makes the constructor throw after the pointer was stored, so the null checked
    // below shows that the factory cleared it again.
    constructorFails = true;
    EXPECT_THROW(Application->CreateForm(FProbe), EDatabaseError);
    EXPECT_EQ(FProbe, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(FormFactory, CreateEventErrorIsShownAndTheFormStillExists)
{
    MessageBoxScript boxes;
    // The box has to be scripted before CreateForm, which shows the error during the call instead
    // of passing it on.
    boxes.Expect(QStringLiteral("Cannot write the configuration file."), exeTitle(), MB_OK | MB_ICONERROR);
    Application->CreateForm(FCreateFails);
    EXPECT_NE(FCreateFails, nullptr);
    EXPECT_EQ(Application->MainForm(), FCreateFails);
}

TEST_F(FormFactory, FirstFormWithoutMainFormBecomesTheMainForm)
{
    Application->CreateForm(FProbe);
    Application->CreateForm(FOther);
    EXPECT_EQ(Application->MainForm(), FProbe);

    delete FProbe; // destroying the main form leaves none
    EXPECT_EQ(Application->MainForm(), nullptr);

    Application->CreateForm(FModule); // a data module can be the main form
    EXPECT_EQ(Application->MainForm(), FModule);
}

TEST_F(FormFactory, ReleasedMainFormIsGoneAfterTheCurrentMessage)
{
    Application->CreateForm(FProbe);
    // A QPointer turns null when its object is destroyed, so it can be asked after the release,
    // when a plain pointer could not.
    QPointer<TFProbe> probe = FProbe;
    FProbe->Release();
    EXPECT_FALSE(probe.isNull());
    // Delivers just the pending deferred deletes, which lets the test reach the end of the current
    // message without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(probe.isNull());
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(FormFactory, ClosingTheMainFormEndsTheProgramOtherFormsHide)
{
    Application->CreateForm(FProbe);
    Application->CreateForm(FOther);
    FOther->Show();
    // Closing a form that is not the main one hides it and leaves the program running.
    FOther->Close();
    EXPECT_FALSE(FOther->isVisible());
    EXPECT_FALSE(Application->Terminated());

    FProbe->Show();
    FProbe->Close();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormFactory, ApplicationCloseRequestClosesTheMainFormOnly)
{
    Application->RequestClose(); // no main form: nothing happens
    EXPECT_FALSE(Application->Terminated());

    // With a module as main form there is no window to close, yet the request still ends the
    // program.
    Application->CreateForm(FModule);
    Application->RequestClose();
    EXPECT_TRUE(Application->Terminated());
}

// Handlers that raise, and what the default error display shows for each.
struct RaisedError {
    const char* name;
    std::function<void()> raise;
    const char* shown; // nullptr: nothing is shown
};

class ErrorDisplay : public testing::TestWithParam<RaisedError> {};

// An error shown ends the busy cursor: whatever was under way has stopped.
TEST_P(ErrorDisplay, ShowsTheErrorsOwnTextOrNothingForAnAbort)
{
    MessageBoxScript boxes;
    if (GetParam().shown)
        boxes.Expect(QString::fromUtf8(GetParam().shown), exeTitle(), MB_OK | MB_ICONERROR);

    // Through a connected handler...
    QPushButton button;
    // RunHandler wraps the raising function, so the exception is dealt with before it could leave
    // the slot.
    QObject::connect(&button, &QPushButton::clicked, &button, [] { RunHandler(GetParam().raise); });
    // Set before the click so that the reset is visible: a shown error brings back crDefault,
    // while an abort leaves the hourglass.
    Screen->SetCursor(crHourGlass);
    button.click();
    boxes.Verify();
    EXPECT_EQ(Screen->Cursor(), GetParam().shown ? crDefault : crHourGlass);
    // The abort case leaves the busy cursor on, so it is put back by hand for what follows.
    Screen->SetCursor(crDefault);

    // ...and through a bare event handler, caught at the event loop boundary.
    if (GetParam().shown)
        boxes.Expect(QString::fromUtf8(GetParam().shown), exeTitle(), MB_OK | MB_ICONERROR);
    // No RunHandler here: the exception leaves mousePressEvent itself.
    struct Raising : QWidget {
        void mousePressEvent(QMouseEvent*) override { GetParam().raise(); }
    } widget;
    widget.resize(20, 20);
    widget.show();
    QTest::mouseClick(&widget, Qt::LeftButton);
}

// The runtime_error case covers exceptions from the standard library, whose text is shown as it
// is.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorDisplay,
    testing::Values(
        RaisedError{"database", [] { throw EDatabaseError(QStringLiteral("Table is busy.")); }, "Table is busy."},
        RaisedError{"conversion", [] { throw EConvertError(QStringLiteral("'31/02/2001' não é uma data válida")); },
                    "'31/02/2001' não é uma data válida"},
        RaisedError{"standard", [] { throw std::runtime_error("disk full"); }, "disk full"},
        RaisedError{"abort", [] { throw EAbort(); }, nullptr}),
    [](const testing::TestParamInfo<RaisedError>& info) { return std::string(info.param.name); });

} // namespace
