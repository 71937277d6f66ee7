#pragma once
// The import window of a bank statement ("Importar extrato bancário..."):
// the file is read on a worker while a bar shows how far it has come; then
// every line is listed with its tick and its state against the entries
// ("novo", "já importado", "possível duplicata"), the history can be changed
// line by line, and the totals of what is ticked show below the list.
// "Importa" writes the ticked lines as entries, all of them or, when the
// write fails, none; "Cancela" (Esc) closes the window and writes nothing.
//
// A CSV whose header does not say which column holds what makes the window
// ask for the columns above the list, then read the file again. A statement
// of another account than the last one imported asks before it goes in.
//
// One window per import, made when a file is chosen and destroyed when it
// closes. While active it keeps the main window disabled, and gives it back
// when it closes.

#include "platform/forms/form.h"
#include "statements/csv_columns.h"

#include <QPointer>
#include <QStringList>

#include <optional>

class CsvColumnChoice;
class QLabel;
class QProgressBar;
class StatementGrid;
class StatementLinesModel;
class StatementReader;
class TBitBtn;
class TMSOfficeCaption;
class TTitlePanel;

class TFExtrato final : public TForm {
    Q_OBJECT

public:
    TFExtrato();

    // Starts reading the statement in `path`.
    void Open(const QString& path);

    TTitlePanel* Panel1;         // "Importar extrato bancário"
    QLabel* Label1;              // the file
    QLabel* Label2;              // the account, once read
    QLabel* Label3;              // what is being done while the bar shows
    QProgressBar* ProgressBar1;  // how far the reading has come
    CsvColumnChoice* GroupBox1;  // the columns of a CSV whose header says nothing
    StatementGrid* Grid1;        // the lines
    StatementLinesModel* Lines1; // what the list shows
    QLabel* Label4;              // "Entradas: ..." of the ticked lines
    QLabel* Label5;              // "Saídas: ..."
    QLabel* Label6;              // "Lançamentos: ...", how many are ticked
    TBitBtn* BitBtn1;            // "&Importa"
    TBitBtn* BitBtn2;            // "&Cancela"
    TMSOfficeCaption* MSOfficeCaption1;

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void BitBtn1Click();
    void BitBtn2Click();
    void ColumnsChosen();

    // What the reader tells.
    void readProgress(const QString& what, qint64 done, qint64 total);
    void statementRead();
    void columnsUnknown(const QStringList& header, const QStringList& firstRow, const QString& message);
    void readFailed(const QString& message);

    void startReading(const std::optional<CsvColumns>& columns);
    void showWork(const QString& what);
    void showTotals();
    bool accountConfirmed(const QString& lastAccount) const;
    // The import did not go in: `why` is told and the window stays for
    // another try.
    void refused(const QString& why);

    StatementReader* m_reader;           // owned as a child
    QString m_path;                      // the file being imported
    std::optional<CsvColumns> m_columns; // the columns the user chose for it, if asked
};

// The window while one is open; empty otherwise.
extern QPointer<TFExtrato> FExtrato;
