#pragma once
// The question the import window asks for a CSV statement whose header does
// not say which column holds what: one list per part of a line (the date;
// the amount, or a credit and a debit column; the description; the bank's
// id; a document number), each offering the file's columns by their place
// and header name, or none. "Lê o extrato" reads the file again with the
// columns chosen.

#include "statements/csv_columns.h"

#include <QGroupBox>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QLabel;
class TBitBtn;

class CsvColumnChoice final : public QGroupBox {
    Q_OBJECT

public:
    explicit CsvColumnChoice(QWidget* parent = nullptr);

    // Offers the columns of `header`, each with its value in `firstRow` as an
    // example, with what could be recognised in it chosen, under `message`
    // (why the question is asked).
    void Ask(const QStringList& header, const QStringList& firstRow, const QString& message);
    // The columns chosen: -1 where the user chose none.
    CsvColumns Chosen() const;

    QLabel* Label1;      // why the question is asked
    QComboBox* Date;     // the posting date
    QComboBox* Amount;   // a signed amount
    QComboBox* Credit;   // or a credit column
    QComboBox* Debit;    // and a debit column
    QComboBox* Text;     // the description
    QComboBox* Id;       // the bank's id for the line
    QComboBox* Document; // a check or reference number
    TBitBtn* BitBtn1;    // "&Lê o extrato": read again with these columns

private:
    QComboBox* addList(const QString& caption, int row, int column);

    QGridLayout* m_lists; // the labels and lists, two pairs of columns
};
