#include "platform/report/printer_setup_dialog.h"

#include "platform/report/printer_choice.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

TPrinterSetupDialog::TPrinterSetupDialog(QWidget* owner) : QObject(owner) {}

bool TPrinterSetupDialog::Execute()
{
    QPrintDialog dialog(&PrinterChoice::Printer(), qobject_cast<QWidget*>(parent()));
    dialog.setWindowTitle(QStringLiteral("Configurar impressora"));
    // Only the choice of printer and its set-up: what to print is the
    // report's business.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Confirming chooses a printer; it prints nothing yet.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QStringLiteral("Confirma"));
        if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setText(QStringLiteral("Cancela"));
    }
    // The form of the PDF files, beside the printer's own options.
    auto* pdfTab = new QWidget;
    pdfTab->setWindowTitle(QStringLiteral("PDF"));
    auto* pdfA = new QCheckBox(
        QStringLiteral("Gravar os arquivos PDF como PDF/A-1b (para arquivar e registrar os livros)"), pdfTab);
    pdfA->setChecked(PrinterChoice::PdfA());
    auto* layout = new QVBoxLayout(pdfTab);
    layout->addWidget(pdfA);
    layout->addStretch();
    dialog.setOptionTabs({pdfTab});
    if (OnShow)
        OnShow(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PrinterChoice::SetPdfA(pdfA->isChecked());
    PrinterChoice::SetChosen(true);
    PrinterChoice::Save();
    return true;
}
