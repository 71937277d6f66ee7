// The balances link the table engine only: the reports above them are out
// of their sight.
#include "balances/balances_up_to_date.h"
#include "reports/cash_book_report.h"
