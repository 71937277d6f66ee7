#pragma once
// Asking the user for a file to read: the system's open dialog, which offers
// only files that exist. Behind one seam that tests replace, so that no test
// blocks on a modal dialog (the same way as the save dialog).

#include <QString>

#include <functional>

struct OpenFileRequest {
    QString title;  // the dialog's caption
    QString folder; // where it opens
    QString filter; // "Extratos bancários (*.ofx *.csv);;Todos os arquivos (*)"
};

// Returns the path chosen, or "" when the user cancels.
using OpenFileHandler = std::function<QString(const OpenFileRequest& request)>;

QString AskOpenFileName(const OpenFileRequest& request);

// Puts `handler` in place of the real dialog (or back, given an empty one);
// returns the handler it replaces.
OpenFileHandler SetOpenFileHandler(OpenFileHandler handler);
