#pragma once
// The report forms exist before the data module: their reports name one of
// its tables, and the binding is resolved at each run.

#include "data/tabelas.h"
#include "platform/report/quick_rep.h"

// The table `member` of FTabelas, once the data module exists; no rows
// before.
TQRDataSetProvider DataModuleTable(TTable* TFTabelas::*member);

// The entries table the routine that asks for the report works on
// (TFTabelas::ReportedEntries), once the data module exists; no rows before.
TQRDataSetProvider DataModuleEntries();
