#pragma once
// The printer reports print on: the one printer object of the program. The
// main window's printer set-up shows QPrintDialog on Printer() and, when the
// user confirms, calls SetChosen(true) and Save(); a choice of "print to
// file" makes every later print a PDF file. The choice is kept in the
// program's configuration and brought back at start-up (Restore). With no
// choice made, the system's default printer serves; with neither, a print
// does nothing.
//
// Apart from the printer, the choice says whether PDF files are written as
// PDF/A-1b, the archival form registries of commercial books ask for
// (PdfA); it is the printer object's PDF version, kept and brought back
// with the printer. Off unless the user turned it on: plain PDF.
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

    // PDF files as PDF/A-1b.
    static void SetPdfA(bool on);
    static bool PdfA();

    // Writes the choice (the printer's name, or the PDF file's name, and
    // whether files are PDF/A) to the configuration file.
    static void Save();
    // Takes back the choice saved before; a printer that is no longer
    // installed counts as no choice.
    static void Restore();
    // ConfigFilePath("livrocaixa.conf") (platform/config) unless a test set
    // another.
    static QString SettingsFile();
    static void SetSettingsFile(const QString& path);
};
