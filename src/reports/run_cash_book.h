#pragma once
// The cash book for a period, asked for by the period window and by the
// entries window's report tab: prepares the entries table, works out the
// balance brought forward, writes the period and that balance into the
// report's title block and asks for the report's preview.

class TMaskEdit;
class TQRLabel;
class TQuickRep;
class TTable;

// In this order:
//   1. The hourglass; the running balances brought up to date
//      (BringBalancesUpToDate), an error there passing on as it is.
//   2. The table's filter off, then 3. Close and Open (the table reloads),
//      4. index "MovData" (date order).
//   5. FindNearest with the start date text as typed: the first entry on or
//      after it, or the last entry when all are before it; 6. Prior when
//      that entry is dated on or after the start: the last entry before the
//      period.
//   7. balanceLabel := the running balance of the last entry before the
//      period in the general number form, kept to the cent; 0 when no entry
//      is dated before the start (an empty table, or a period starting on or
//      before the first entry).
//   8. startLabel and endLabel := the two date texts as typed.
//   9. First; 10. the filter Data >= '<start>'and Data <= '<end>' (exactly
//      so: no blank before "and"), which the table's own parser reads;
//      11. filtered on.
//   12. The report's preview: its window restores the arrow when it shows.
// When a step from 2 to 12 fails (a start date that is not a date makes
// FindNearest fail), the rest is skipped and:
//   a. both boxes blank (day, month and year places all blank): the whole
//      book, unfiltered, in date order, balance brought forward "Não Tem",
//      the two blank date texts as the period, and the preview;
//   b. otherwise: the arrow, the box "O Valor do(s) campo(s) não é uma data
//      válida" titled "Alvorenta - erro", and the focus to the start box.
void RunCashBookReport(TTable* table, TMaskEdit* startEdit, TMaskEdit* endEdit, TQRLabel* balanceLabel,
                       TQRLabel* startLabel, TQRLabel* endLabel, TQuickRep* report);
