// The program body: its command line, the application object, the
// installation's folder taken for this run and its tables all there, the
// splash (which configures the database session while it is made), the
// hidden preview window and the report forms, the check of the tables for
// damage while the splash is up, the message loop until the program is
// ended, and the day's automatic backup after a normal end of a sound
// installation, made once the windows are gone.

#include "app/backup_at_exit.h"
#include "app/command_line.h"
#include "app/company_in_use.h"
#include "app/hold_data_folder.h"
#include "app/server_password_box.h"
#include "app/splash.h"
#include "app/start_up_failure.h"
#include "help/help_window.h"
#include "data/company_place.h"
#include "data/damage_check.h"
#include "platform/forms/application.h"
#include "platform/forms/icons.h"
#include "platform/report/print_store.h"
#include "platform/report/printer_choice.h"
#include "platform/table/session.h"
#include "reports/cash_book_report.h"
#include "reports/closing_term_report.h"
#include "reports/opening_term_report.h"
#include "reports/pdf_signature_offer.h"
#include "reports/preview_window.h"
#include "statements/statement_origins.h"
#include "window_behaviours/help_key.h"

#include <QGuiApplication>
#include <QPointer>

#include <optional>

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
    // The extra tables of the entries file, made in it when the login opens it.
    DeclareStatementTables();
    Application->setWindowIcon(Icons::GoldCoins());
    // Desktops match the windows to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.livrocaixa.LivroCaixa"));
    // Said in a box too: started from the desktop's menu or a file manager,
    // the program has no terminal to write to.
    if (const QString refusal = CommandLineRefusal(); !refusal.isEmpty()) {
        TellStartUpFailure(refusal);
        return 1;
    }
    AskServerPasswordInABox(); // a company on a server whose password is neither in ~/.pgpass nor in PGPASSWORD
    std::unique_ptr<PlaceHold> held = HoldDataFolder();
    if (!held)
        return 1;
    const QString folder = held->Place();
    HoldCompany(std::move(held));
    // Told now, not first when the login opens the tables.
    if (const QString missing = MissingTablesMessage(folder); !missing.isEmpty()) {
        TellStartUpFailure(missing);
        return 1;
    }
    PrinterChoice::Restore(); // the printer chosen in an earlier session
    SetManualOpener(ShowManual);
    SetPrintedToFileHandler(OfferPdfSignature); // a PDF file written may be signed
    try {
        Application->CreateForm(FSplash);
        createReportForms();
    } catch (...) {
        Application->ShowException(std::current_exception());
        return 1;
    }
    // A damaged table file is named now, not first when a read reaches its
    // page; the splash leads to the login only once every table has been
    // read. A server keeps its own pages sound.
    std::optional<StartUpDamageCheck> damageCheck;
    if (!IsServerPlace(folder)) {
        FSplash->HoldHandOff();
        damageCheck.emplace(folder, Session.Passwords(),
                            [splash = QPointer<TFSplash>(FSplash), folder](const QStringList& damaged) {
                                // Nothing to lead on to once the program is ending (closed
                                // during the splash).
                                if (!splash || Application->Terminated())
                                    return;
                                if (damaged.isEmpty())
                                    splash->AllowHandOff();
                                else
                                    EndStartUp(DamagedTablesMessage(damaged, folder));
                            });
    }
    const int status = Application->Run(); // the application object destroys the forms it owns
    // A copy of damaged tables would pass for a good one. The company in use
    // may be another one by now (open_company.h); the daily copies are of a
    // folder's files (a server's companies are copied with
    // "livrocaixa-admin backup").
    if (status == 0 && !(damageCheck && damageCheck->FoundDamage()) && !IsServerPlace(CompanyPlace()))
        BackUpAtExit(CompanyPlace());
    ReleaseCompany();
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
