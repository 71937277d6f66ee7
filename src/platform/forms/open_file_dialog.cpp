/*
 * Sends each request for a file to the installed handler, or to a modal Qt dialog while none is
 * installed.
 */
#include "platform/forms/open_file_dialog.h"

#include <QApplication>
#include <QFileDialog>

#include <utility>

namespace {

QString realDialog(const OpenFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

OpenFileHandler& handler()
{
    // Built on first use, so a handler can be set even during static initialisation; it starts
    // empty, which selects the real dialog.
    static OpenFileHandler current;
    return current;
}

} // namespace

QString AskOpenFileName(const OpenFileRequest& request)
{
    return handler() ? handler()(request) : realDialog(request);
}

OpenFileHandler SetOpenFileHandler(OpenFileHandler replacement)
{
    return std::exchange(handler(), std::move(replacement));
}
