#pragma once
// The printer reports print on: the one printer object of the program. The
// main window's printer set-up shows QPrintDialog on printer() and, when the
// user confirms, calls SetChosen(true); a choice of "print to file" makes
// every later print a PDF file. With no choice made, the system's default
// printer serves; with neither, a print does nothing.
//
// User-interface thread only.

class QPrinter;

class PrinterChoice {
public:
    // The printer object the set-up dialog edits; made on first use, gone
    // with the application object.
    static QPrinter& Printer();
    static void SetChosen(bool chosen);
    static bool Chosen();
    // Where a print goes now: the chosen printer, else the system's default
    // printer, else nullptr.
    static QPrinter* Target();
};
