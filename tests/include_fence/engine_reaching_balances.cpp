// The table engine links no folder of the program: the balances, which
// link the engine, are out of its sight.
#include "platform/table/table.h"
#include "balances/balances_up_to_date.h"
