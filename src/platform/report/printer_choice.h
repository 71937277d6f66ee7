#pragma once
// The printer reports print on: the one printer object of the program. The
// main window's printer set-up shows QPrintDialog on Printer() and, when the
// user confirms, calls SetChosen(true) and Save(); a choice of "print to
// file" makes every later print a PDF file. The choice is kept in the
// program's configuration and brought back at start-up (Restore). With no
// choice made, the system's default printer serves; with neither, a print
// does nothing.
//
// User-interface thread only.

#include <QString>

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

    // Writes the choice (the printer's name, or the PDF file's name) to the
    // configuration file.
    static void Save();
    // Takes back the choice saved before; a printer that is no longer
    // installed counts as no choice.
    static void Restore();
    // ConfigFilePath("livrocaixa.conf") (platform/config) unless a test set
    // another.
    static QString SettingsFile();
    static void SetSettingsFile(const QString& path);
};
