#pragma once
// "Exportar lançamentos..." of the main window's "&Utilitários" menu: every
// entry, with its running balance brought up to date, into a CSV file the
// user names (entries_csv.h gives the format).

// Asks for the file (the save dialog asks before replacing one); nothing
// happens when the user cancels. Writes it behind the hourglass and says in
// an information box how many entries went where. A failure reaches the
// application's error display, and no half-written file is left.
void ExportEntriesToChosenFile();
