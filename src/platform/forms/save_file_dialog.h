#pragma once
// Asking the user for the name of a file to write: the system's save dialog,
// which asks before replacing a file that exists. Behind one seam that tests
// replace, so that no test blocks on a modal dialog.

#include <QString>

#include <functional>

struct SaveFileRequest {
    QString title;     // the dialog's caption
    QString suggested; // the path proposed
    QString filter;    // "Planilhas CSV (*.csv)"
    QString suffix;    // added to a name typed without one: "csv"
};

// Returns the path chosen, or "" when the user cancels.
using SaveFileHandler = std::function<QString(const SaveFileRequest& request)>;

QString AskSaveFileName(const SaveFileRequest& request);

// Puts `handler` in place of the real dialog (or back, given an empty one);
// returns the handler it replaces.
SaveFileHandler SetSaveFileHandler(SaveFileHandler handler);
