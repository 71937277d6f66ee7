#pragma once
// Which column of a CSV statement holds what, by position from 0; -1 for a
// column the file does not have. A file gives its amounts either in one
// column (signed) or in a credit and a debit column.

#include <QStringList>

struct CsvColumns {
    int date = -1;
    int amount = -1;
    int credit = -1;
    int debit = -1;
    int description = -1;
    int id = -1;       // the bank's id for the line
    int document = -1; // a document or check number

    // A date, and either an amount or a credit or debit column.
    bool Usable() const { return date >= 0 && (amount >= 0 || credit >= 0 || debit >= 0); }
};

// The columns recognised from the header's names (accents, case and blanks
// aside: "Data", "Data Lançamento", "Valor (R$)", "Crédito", "Débito",
// "Histórico", "Descrição", "Identificador", "Documento"...). A column no
// name matches stays -1.
CsvColumns RecogniseCsvColumns(const QStringList& header);
