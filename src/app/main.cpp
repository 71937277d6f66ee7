// The program body: the application object, the splash (which configures the
// database session while it is made), the hidden preview window and the
// report forms, then the message loop until the program is ended.

#include "app/report_forms.h"
#include "app/splash.h"
#include "platform/forms/application.h"
#include "platform/forms/icons.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    Application->Initialize();
    Application->setWindowIcon(Icons::goldCoins());
    try {
        Application->CreateForm(FSplash);
        createReportForms();
    } catch (...) {
        Application->ShowException(std::current_exception());
        return 1;
    }
    Application->Run();
    return 0;
}
