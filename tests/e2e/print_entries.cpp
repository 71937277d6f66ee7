// Prints the entries table of an installation folder, one entry a line in
// date order ("MovData"):
//
//   number|date|history|document|in|out|balance
//
// dates as dd/mm/yyyy, amounts in the shortest decimal form that reads back
// as the stored double (so a balance off by binary drift shows), empty
// fields empty. The end-to-end run checks what the program stored with it.
// The table password comes from the installation's setting, as for the
// program.

#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_password.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <cstdio>

namespace {

QString text(const TField* field)
{
    const QVariant value = field->Value();
    if (!value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

void printEntries(const QString& folder)
{
    Session.AddPassword(TablePasswordSetting());
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(kMovtosFile);
    table.SetIndexName(QStringLiteral("MovData"));
    table.Open();
    const char* const names[] = {"Nlancto", "Data", "Historico", "Docto", "VrEntrada", "VrSaida", "VrSaldo"};
    for (table.First(); !table.Eof(); table.Next()) {
        QStringList line;
        for (const char* name : names)
            line << text(table.FieldByName(QLatin1String(name)));
        std::printf("%s\n", line.join(QLatin1Char('|')).toUtf8().constData());
    }
    table.Close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: print_entries PASTA\n");
        return 2;
    }
    int result = 0;
    try {
        printEntries(QString::fromLocal8Bit(argv[1]));
    } catch (const Exception& e) {
        std::fprintf(stderr, "print_entries: %s\n", e.Message().toUtf8().constData());
        result = 1;
    }
    Session.Close(); // the table files close while the crypto library is loaded
    return result;
}
