/*
 * Sets up what the reports need to run without a window, and gathers the message boxes they raise.
 * The constructor takes and checks the installation before the forms are created; the command
 * later calls ThrowShownMessages to turn the gathered texts into a failure.
 */
#include "report_session.h"

#include "installation.h"

#include "data/company_place.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/errors/errors.h"
#include "platform/table/session.h"
#include "reports/cash_book_report.h"
#include "reports/closing_term_report.h"
#include "reports/opening_term_report.h"

ReportSession::ReportSession(const QString& folder)
{
    const QString dir = RequirePlace(folder);
    HoldInstallation(dir);
    RequireInstallation(dir);
    UseTablePassword();
    // In memory only: the program's own configuration is not touched.
    Session.AddStandardAlias(kTablesAlias, IsServerPlace(dir) ? dir : dir + QLatin1Char('/'),
                             QStringLiteral("Paradox"));
    // Installed before the forms are created, so that a box raised during their creation is kept
    // too.
    Application->SetMessageBoxHandler([this](const QString& text, const QString&, int flags) {
        m_shown << text;
        return (flags & MB_YESNO) == MB_YESNO ? IDNO : IDOK; // a question is refused: nothing is changed
    });
    Application->CreateForm(FTabelas);
    Application->CreateForm(FRelLancamento);
    Application->CreateForm(FRelTermoAber);
    Application->CreateForm(FRelTermoFecha);
}

void ReportSession::ThrowShownMessages() const
{
    // The list is not cleared: a second call raises the same texts again.
    if (!m_shown.isEmpty())
        throw Exception(m_shown.join(QLatin1Char('\n')));
}
