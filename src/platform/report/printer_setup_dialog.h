#pragma once
// The printer set-up: the system's printer dialog on the program's one
// printer object. The printer chosen there (a PDF file included) is where the
// reports print from then on, in this session and the next ones. A tab of
// its own, "PDF", says whether the PDF files are PDF/A-1b.

#include <QObject>

#include <functional>

class QWidget;

class TPrinterSetupDialog : public QObject {
    Q_OBJECT

public:
    explicit TPrinterSetupDialog(QWidget* owner);

    // Shows the modal dialog; true when the user confirmed a printer.
    bool Execute();

    // Run with the dialog just before it shows (the program gives it its F1
    // there); none by default.
    std::function<void(QWidget* dialog)> OnShow;
};
