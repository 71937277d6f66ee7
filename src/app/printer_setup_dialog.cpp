#include "app/printer_setup_dialog.h"

#include "platform/report/printer_choice.h"

#include <QPrintDialog>
#include <QWidget>

TPrinterSetupDialog::TPrinterSetupDialog(QWidget* owner) : QObject(owner) {}

bool TPrinterSetupDialog::Execute()
{
    QPrintDialog dialog(&PrinterChoice::Printer(), qobject_cast<QWidget*>(parent()));
    dialog.setWindowTitle(QStringLiteral("Configurar impressora"));
    // Only the choice of printer and its set-up: what to print is the
    // report's business.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PrinterChoice::SetChosen(true);
    return true;
}
