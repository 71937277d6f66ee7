#include "platform/report/printer_choice.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QPrinter* g_printer = nullptr; // the one printer object, once made
bool g_chosen = false;         // the user confirmed the printer set-up

void deletePrinter()
{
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
    if (g_chosen)
        return &Printer();
    if (QPrinterInfo::defaultPrinter().isNull())
        return nullptr;
    return &Printer();
}
