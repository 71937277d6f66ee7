/*
 * Holds the program's single QPrinter together with a flag telling whether it carries a real
 * choice, and moves both to and from an INI file. The printer object itself stores format, name,
 * file and PDF version; Save reads them from it and Restore sets them on it. Target consults the
 * flag first and the system's default printer second, but hands out the same object either way.
 */
#include "platform/report/printer_choice.h"

#include "platform/config/config_path.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

namespace {

QPrinter* g_printer = nullptr; // the one printer object, once made
bool g_chosen = false;         // the user confirmed the printer set-up
QString g_settingsFile;        // empty: the standard location

const QString kPrinterKey = QStringLiteral("Impressora/Nome");
const QString kFileKey = QStringLiteral("Impressora/Arquivo");
const QString kPdfAKey = QStringLiteral("Impressora/PDFA");

void deletePrinter()
{
    // Clearing the pointer and the flag lets a later Printer() start afresh and register this
    // routine again.
    delete g_printer;
    g_printer = nullptr;
    g_chosen = false;
}

} // namespace

QPrinter& PrinterChoice::Printer()
{
    if (!g_printer) {
        g_printer = new QPrinter(QPrinter::HighResolution);
        // The printer object depends on the print support of the application
        // object: it goes first.
        qAddPostRoutine(deletePrinter);
    }
    return *g_printer;
}

void PrinterChoice::SetChosen(bool chosen)
{
    g_chosen = chosen;
}

bool PrinterChoice::Chosen()
{
    return g_chosen;
}

QPrinter* PrinterChoice::Target()
{
    // A confirmed choice skips the system query, so printing to a PDF file works with no printer
    // installed.
    if (g_chosen)
        return &Printer();
    if (QPrinterInfo::defaultPrinter().isNull())
        return nullptr;
    return &Printer();
}

void PrinterChoice::SetPdfA(bool on)
{
    Printer().setPdfVersion(on ? QPagedPaintDevice::PdfVersion_A1b : QPagedPaintDevice::PdfVersion_1_4);
}

bool PrinterChoice::PdfA()
{
    return Printer().pdfVersion() == QPagedPaintDevice::PdfVersion_A1b;
}

void PrinterChoice::Save()
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    const QPrinter& printer = Printer();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        settings.remove(kPrinterKey);
        settings.setValue(kFileKey, printer.outputFileName());
    } else {
        // Each branch removes the other's key. A file name left behind would win in Restore, which
        // looks at it first, over the printer chosen since.
        settings.remove(kFileKey);
        settings.setValue(kPrinterKey, printer.printerName());
    }
    settings.setValue(kPdfAKey, PdfA());
}

void PrinterChoice::Restore()
{
    const QSettings settings(SettingsFile(), QSettings::IniFormat);
    const QString file = settings.value(kFileKey).toString();
    const QString name = settings.value(kPrinterKey).toString();
    // Applied before and apart from the printer, so the PDF/A setting returns even when no printer
    // does.
    SetPdfA(settings.value(kPdfAKey, false).toBool());
    if (!file.isEmpty()) {
        // Set explicitly, so a saved name without a .pdf ending still prints as PDF.
        Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer().setOutputFileName(file);
        g_chosen = true;
    } else if (!name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull()) {
        Printer().setOutputFormat(QPrinter::NativeFormat);
        Printer().setPrinterName(name);
        g_chosen = true;
    }
}

QString PrinterChoice::SettingsFile()
{
    if (!g_settingsFile.isEmpty())
        return g_settingsFile;
    return ConfigFilePath(QStringLiteral("livrocaixa.conf"));
}

void PrinterChoice::SetSettingsFile(const QString& path)
{
    // Affects later calls of Save and Restore; nothing is reloaded here.
    g_settingsFile = path;
}
