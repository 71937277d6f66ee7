#pragma once
// The cash book for a period, asked for by the period window and by the
// entries window's report tab: reads the two date boxes, prepares the
// entries table and works out the balance brought forward from the dates
// (PrepareCashBook), writes the period and that balance into the report's
// title block and asks for the report's preview.

class TMaskEdit;
class TQRLabel;
class TQuickRep;
class TTable;

// In this order:
//   1. The hourglass; the two boxes read once, each as a date or blank
//      (PeriodDate).
//   2. to 11. PrepareCashBook with the two dates: the running balances
//      brought up to date, the table unfiltered and reloaded, index
//      "MovData", the balance brought forward (the running balance of the
//      last entry before the period, 0 when none is), the filter
//      Data >= '<start>'and Data <= '<end>' on. An error there is no date
//      error: it passes on as it is.
//   balanceLabel := that balance in the general number form, kept to the
//   cent; startLabel and endLabel := the two date texts as typed; the
//   report form keeps them for the document's title.
//   12. The report's preview: its window restores the arrow when it shows.
//   a. Both boxes blank (day, month and year places all blank): the whole
//      book, unfiltered, in date order, balance brought forward "Não Tem",
//      the two blank date texts as the period, and the preview.
//   b. A box that is not a date, or one blank and the other not: the table
//      unfiltered, reloaded, in "MovData" order; the arrow, the box "O Valor
//      do(s) campo(s) não é uma data válida" titled "Alvorenta - erro", and
//      the focus to the start box; no preview.
// The labels are those of FRelLancamento, the report its QuickRep1.
void RunCashBookReport(TTable* table, TMaskEdit* startEdit, TMaskEdit* endEdit, TQRLabel* balanceLabel,
                       TQRLabel* startLabel, TQRLabel* endLabel, TQuickRep* report);
