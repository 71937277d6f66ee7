// The program body: its command line, the application object, the
// installation's folder taken for this run, the splash (which configures the
// database session while it is made), the hidden preview window and the
// report forms, the check of the tables for damage beside the message loop
// until the program is ended, and the day's automatic backup after a normal
// end.

#include "app/backup_at_exit.h"
#include "app/command_line.h"
#include "app/hold_data_folder.h"
#include "app/splash.h"
#include "data/damage_check.h"
#include "platform/forms/application.h"
#include "platform/forms/icons.h"
#include "platform/report/printer_choice.h"
#include "platform/table/session.h"
#include "reports/cash_book_report.h"
#include "reports/closing_term_report.h"
#include "reports/opening_term_report.h"
#include "reports/preview_window.h"

#include <QGuiApplication>

namespace {

// The hidden preview window and the three report forms, which are never
// shown. No table opens while they are made; their reports bind to the data
// module's tables once it exists.
void createReportForms()
{
    Application->CreateForm(FVisualiza);
    Application->CreateForm(FRelLancamento);
    Application->CreateForm(FRelTermoAber);
    Application->CreateForm(FRelTermoFecha);
}

int run(int argc, char** argv)
{
    if (const std::optional<int> end = ParseCommandLine(argc, argv))
        return *end;
    TApplication app(argc, argv);
    Application->Initialize();
    Application->setWindowIcon(Icons::GoldCoins());
    // Desktops match the windows to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.livrocaixa.LivroCaixa"));
    const std::unique_ptr<InstallationLock> lock = HoldDataFolder();
    if (!lock)
        return 1;
    PrinterChoice::Restore(); // the printer chosen in an earlier session
    try {
        Application->CreateForm(FSplash);
        createReportForms();
    } catch (...) {
        Application->ShowException(std::current_exception());
        return 1;
    }
    // A damaged table is named now, not first when a read reaches its page.
    const StartUpDamageCheck damageCheck(lock->Folder(), Session.Passwords(), [](const QString& message) {
        Application->MessageBox(message, QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
    });
    const int status = Application->Run(); // the application object destroys the forms it owns
    if (status == 0)
        BackUpAtExit(lock->Folder());
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const int result = run(argc, argv);
    // The table files the forms used are committed and closed now, while the
    // libraries they need are still loaded.
    Session.Close();
    return result;
}
