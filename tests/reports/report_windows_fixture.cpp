/*
 * Gives each test fresh report forms and an active main window, and resets the shared window
 * pointers afterwards.
 */
#include "report_windows_fixture.h"

#include "window_wait.h"

#include "app/main_window.h"
#include "platform/forms/application.h"
#include "reports/cash_book_report.h"
#include "reports/cash_book_window.h"
#include "reports/closing_term_report.h"
#include "reports/closing_term_window.h"
#include "reports/opening_term_report.h"
#include "reports/opening_term_window.h"
#include "reports/preview_window.h"

#include <initializer_list>

void ReportWindowsFixture::SetUp()
{
    // The tables member is constructed before SetUp runs, so the data module already exists here.
    Application->CreateForm(FRelLancamento);
    Application->CreateForm(FRelTermoAber);
    Application->CreateForm(FRelTermoFecha);
    FPrin = MakeForm<TFPrin>();
    FPrin->Show();
    ASSERT_TRUE(WaitForActiveWindow(FPrin));
}

void ReportWindowsFixture::TearDown()
{
    // Windows a test never opened are still null, which delete ignores.
    for (TForm* window : std::initializer_list<TForm*>{FLivroCaixa, FTermoAber, FTermoFecha, FPrin})
        delete window;
    FLivroCaixa = nullptr;
    FTermoAber = nullptr;
    FTermoFecha = nullptr;
    FPrin = nullptr;
    // From here on the references are only emptied, nothing is deleted.
    FVisualiza = nullptr;
    FRelLancamento = nullptr;
    FRelTermoAber = nullptr;
    FRelTermoFecha = nullptr;
}
