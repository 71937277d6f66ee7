#pragma once
// Printing a page store from the program, as "Imprimir." does it:
//   1. Ignored while the store is still being built, while another print
//      runs (there is one printer object) and when there is no printer.
//   2. Printing to a PDF file that exists asks before replacing it; "Não"
//      prints nothing. Not when the user has just chosen that file in the
//      printer set-up: its own dialog asked then.
//   3. The pages are painted in slices (PrintJob) behind a progress window
//      with the page count and "Cancela", modal to the whole program, so
//      the windows keep repainting and nothing else touches the printer;
//      for a print server's queue the window then waits, alive, for the
//      server to print the job, and "Cancela" cancels it there.
//   4. A print that went through (for a queue: the server printed the job)
//      tells the store's report (AfterPrint); a failure or a refusal is
//      shown in an error box naming the printer and why; a cancelled print
//      says nothing. A queue that keeps the job waiting (a paused printer)
//      is told in a box; the window closes, and the report hears of the
//      print only once the server has printed it.
//
// User-interface thread only. Returns at once; the print goes on from the
// event loop.

#include <functional>
#include <memory>

class QString;

class QWidget;
class TQRPrinter;

enum class ReplaceQuestion { Ask, AlreadyAnswered };

void PrintStore(const std::shared_ptr<TQRPrinter>& store, QWidget* owner,
                ReplaceQuestion question = ReplaceQuestion::Ask);

// Called once a print to a PDF file went through, with the file, the
// printed report's document title and the print's owner: what the program
// offers then (signing the file). None by default.
using PrintedToFileHandler = std::function<void(const QString& file, const QString& title, QWidget* owner)>;
void SetPrintedToFileHandler(PrintedToFileHandler handler);

// A print started by PrintStore is still painting, or waits for the server
// in its progress window.
bool Printing();
