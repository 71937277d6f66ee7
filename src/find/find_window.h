#pragma once
// "Localizar...": finds entries among all of them, however many, by a word
// of their history, by document, by amount (one, or a range) and by period,
// and lists them in date order. Enter (or a double click, or "Mostrar
// lançamento") on a found entry hands its number to the window that opened
// this one, which makes it current.
//
// The search reads the file on a worker thread: the window stays usable
// while a large file is read, and a new search makes the one before it
// moot. What was found is the file as it stood when the search began.
//
// Made once by the entries window and kept above it; closing it hides it
// with its boxes and results.

#include "platform/forms/form.h"

#include <QThreadPool>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class RowsReader;
class TBitBtn;
class TMaskEdit;
class FoundEntriesModel;

class TFLocaliza final : public TForm {
    Q_OBJECT

public:
    TFLocaliza();
    ~TFLocaliza() override;

    // Who is told the number of the entry the user goes to.
    void SetOnGoToEntry(std::function<void(int number)> goTo) { m_goTo = std::move(goTo); }
    // Whether a search is under way (its results not shown yet).
    bool Searching() const { return m_searching; }

    QGroupBox* GroupBox1; // "Procurar lançamentos"
    QLabel* Label1;       // "Histórico contém :"
    QLineEdit* Edit1;     // a word of the history
    QLabel* Label2;       // "Documento :"
    QLineEdit* Edit2;     // the document
    QLabel* Label3;       // "Valor :"
    QLineEdit* Edit3;     // an amount, or the start of a range
    QLabel* Label4;       // "até :"
    QLineEdit* Edit4;     // the end of the amounts' range
    QLabel* Label5;       // "Data de :"
    TMaskEdit* MaskEdit1; // the first date
    QLabel* Label6;       // "até :"
    TMaskEdit* MaskEdit2; // the last date
    TBitBtn* BitBtn1;     // "&Localiza"
    QLabel* Label7;       // what the last search found
    QTableView* Grid1;    // the entries found
    TBitBtn* BitBtn2;     // "&Mostrar lançamento"
    TBitBtn* BitBtn3;     // "&Sair"

protected:
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    void found(quint64 search, std::shared_ptr<const RowsReader> rows, const QString& failure);

    FoundEntriesModel* m_model;
    std::function<void(int)> m_goTo;
    quint64 m_search = 0; // the number of the latest search; earlier ones' results are dropped
    bool m_searching = false;
    QThreadPool m_worker; // one search at a time reads the file
};

extern TFLocaliza* FLocaliza;
