// What a library links is in its sight: the balances see the table engine
// and the error base below it.
#include "balances/balances_up_to_date.h"
#include "platform/errors/errors.h"
#include "platform/table/table.h"
