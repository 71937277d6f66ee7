/*
 * Asks, once a book is printed, whether to close the period, and on a yes opens the closing window
 * with the date filled in.
 */
#include "closing_windows/closing_offer.h"

#include "closing_windows/close_period_window.h"
#include "data/tabelas.h"
#include "ledger/closed_period.h"
#include "platform/forms/application.h"
#include "platform/table/date_text.h"
#include "window_behaviours/main_window_ref.h"
#include "window_behaviours/open_window.h"

#include <QSet>

void OfferToCloseAfterPrint(const QDate& periodEnd)
{
    // Lasts as long as the program runs. Only a refusal is remembered, so a yes not followed by a
    // closing is asked again.
    static QSet<QDate> declined;
    if (!FTabelas || declined.contains(periodEnd))
        return;
    const QDate closed = ClosedThrough(*FTabelas->LancamentoTbl);
    if (closed.isValid() && closed >= periodEnd)
        return;
    const QString day = DateToStr(periodEnd);
    // The single arg() call fills both places marked %1.
    if (Application->MessageBox(QStringLiteral("O livro caixa até %1 foi impresso. Deseja fechar o período até %1, "
                                               "para que os lançamentos fiquem como impressos?")
                                    .arg(day),
                                QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION)
        != IDYES) {
        declined.insert(periodEnd);
        return;
    }
    CreateOnceAndShow(FFechaPeriodo, MainWindowForm());
    // Comes after CreateOnceAndShow, since the pointer is null until the window is made.
    FFechaPeriodo->ProposeClosingDate(periodEnd);
}
