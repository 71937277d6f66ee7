#pragma once
// The entries table and the totals table in a temporary folder, with the
// fields declared as the program declares them, for the tests of the entries
// routines.

#include "platform/table/field.h"
#include "platform/table/table.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class EntriesTables {
public:
    EntriesTables();

    // Appends and posts one entry; an invalid date leaves the date empty.
    void addEntry(const QDate& date, const QString& history, double in = 0, double out = 0,
                  const QString& document = QString());
    // Every totals row as "NLanc|Data|Histórico|Documento|VrEntrada|VrSaida|VrSaldo"
    // in display form, in order; the cursor ends on the last row.
    QStringList totalsRows();
    // Every entry as "Nlancto:VrSaldo" (display form) in the current order.
    QStringList balances();

    QTemporaryDir dir;
    TTable LancamentoTbl;
    TField* LancamentoTblNlancto;
    TField* LancamentoTblData;
    TField* LancamentoTblHistorico;
    TField* LancamentoTblDocto;
    TFloatField* LancamentoTblVrEntrada;
    TFloatField* LancamentoTblVrSaida;
    TFloatField* LancamentoTblVrSaldo;
    TTable TotaisTbl;
    TFloatField* TotaisTblNLanc;
    TField* TotaisTblData;
    TField* TotaisTblHistrico;
    TField* TotaisTblDocumento;
    TFloatField* TotaisTblVrEntrada;
    TFloatField* TotaisTblVrSaida;
    TFloatField* TotaisTblVrSaldo;
};
