/*
 * Routes a request for a file name to the installed handler, or to Qt's modal dialog while none is
 * installed.
 */
#include "platform/forms/save_file_dialog.h"

#include <QApplication>
#include <QFileDialog>

#include <utility>

namespace {

QString realDialog(const SaveFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.suggested, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// A function-local static is built on first use, so a handler can be set even during static
// initialisation.
SaveFileHandler& handler()
{
    static SaveFileHandler current;
    return current;
}

} // namespace

QString AskSaveFileName(const SaveFileRequest& request)
{
    return handler() ? handler()(request) : realDialog(request);
}

SaveFileHandler SetSaveFileHandler(SaveFileHandler replacement)
{
    return std::exchange(handler(), std::move(replacement));
}
