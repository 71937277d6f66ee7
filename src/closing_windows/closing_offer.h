#pragma once
// After a book of a period went to the printer whole, the program offers to
// close the period through the book's last day, so that the entries stay as
// the paper shows them. Nothing is offered when the books are closed that
// far already, nor again in this session for a day the user declined (a
// second copy of the same book asks nothing).

#include <QDate>

// Asks; a yes opens "Fechar período..." with that date, which still asks for
// the password before it closes anything.
void OfferToCloseAfterPrint(const QDate& periodEnd);
