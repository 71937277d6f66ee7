#pragma once
// The cash-book report: the entries of the entries table (the one the
// routine that asks for it works on, TFTabelas::ReportedEntries), one boxed
// row per entry in the table's current order and through its filter, under
// a page header with the page number, a title block with the period and the
// balance brought forward (page 1 only) and column headings (every page),
// closed by a totals row. RunCashBookReport (or the admin tool) writes the
// period and the balance into QRLabel9, QRLabel10 and QRLabel11, hands the
// period to the form for the document's title (SetPeriod) and asks QuickRep1
// for a preview (or for the pages alone, BuildPages).
//
// The pages are numbered from the run's first sheet on (SetFirstSheet, 1 by
// default), so that one period's book continues the sheets of the one
// printed before it; a print that went through remembers its last sheet for
// the installation (sheet_record.h).
//
// The form is made at start-up and never shown; it only carries the report
// and its handlers.

#include "platform/forms/form.h"
#include "platform/report/report_document.h"
#include "reports/book_seal.h"
#include "reports/cash_book_period.h"

#include <cstdint>

class QSpinBox;
class TQRBand;
class TQRDBText;
class TQRExpr;
class TQRLabel;
class TQRPrinter;
class TQRShape;
class TQuickRep;

class TFRelLancamento final : public TForm {
    Q_OBJECT

public:
    TFRelLancamento();

    TQuickRep* QuickRep1;
    TQRBand* PageHeaderBand1;
    TQRLabel* Pagina; // "Página " and the page number
    TQRBand* TitleBand1;
    TQRLabel* QRLabel1;  // " Livro Caixa"
    TQRLabel* QRLabel8;  // the period sentence, its blanks covered by the dates
    TQRLabel* QRLabel9;  // start date of the period
    TQRLabel* QRLabel10; // end date of the period
    TQRLabel* QRLabel2;  // "Saldo Anterior :"
    TQRLabel* QRLabel11; // balance brought forward
    TQRBand* ColumnHeaderBand1;
    TQRLabel* QRLabel3; // "Data"
    TQRLabel* QRLabel4; // "Histórico"
    TQRLabel* QRLabel5; // "Val. Entrada"
    TQRLabel* QRLabel6; // "Val. Saida"
    TQRLabel* QRLabel7; // "Val. Saldo"
    TQRBand* DetailBand1;
    TQRShape* QRShape1;   // the entry's box
    TQRDBText* QRDBText2; // Data
    TQRDBText* QRDBText3; // Historico
    TQRDBText* QRDBText4; // VrEntrada
    TQRDBText* QRDBText5; // VrSaida
    TQRDBText* QRDBText6; // VrSaldo
    TQRBand* SummaryBand1;
    TQRExpr* QRExpr1;    // sum of the amounts in
    TQRExpr* QRExpr2;    // sum of the amounts out
    TQRExpr* QRExpr3;    // net movement of the period
    TQRLabel* QRLabel12; // "Totais :"
    TQRLabel* QRLabel13; // the seal of a closed period, in small type below the totals

    // The sheet the next run's first page carries.
    void SetFirstSheet(int sheet) { m_firstSheet = sheet; }
    // The period of the next runs, for the document's title ("Livro Caixa
    // 01/03/2025 a 31/03/2025"; none for the whole book).
    void SetPeriod(const CashBookInputs& period) { m_period = period; }
    const CashBookInputs& Period() const { return m_period; }
    // The seal of the closed period the next runs lie in (none: an open
    // period, and the book prints as it always did).
    void SetSeal(const BookSeal& seal) { m_seal = seal; }
    // The number the next page of the run would carry; read once the run
    // has ended (its build writes it).
    std::int32_t PageCounter() const { return m_pageCounter; }
    // The sheet after the last one printed in this installation: what the
    // windows propose as the next book's first sheet.
    int NextSheet() const;

signals:
    // A print recorded its last sheet: the proposals change.
    void SheetsPrinted();
    // A book of a period went to the printer whole (not a preview, not a
    // cancelled or failed print): the period up to `periodEnd` is on paper.
    void BookPrinted(const QDate& periodEnd);

private:
    // Handlers: connected in the constructor, called only by the report's own
    // events.
    // Run on the thread that builds the pages.
    void QuickRep1BeforePrint(TQuickRep* sender, bool& printReport);
    void QuickRep1StartPage(TQuickRep* sender);
    // Run on the user-interface thread before a preview build.
    void QuickRep1Preview(TQRPrinter* sender);
    // Run on the user-interface thread once a store's pages are all printed.
    void QuickRep1AfterPrint(TQRPrinter* sender);

    // The document of a run: title from the period, author the company, the
    // first sheet as set now (the build's handlers read it from here).
    ReportDocument runDocument();

    CashBookInputs m_period;        // of the runs to come; blank: the whole book
    BookSeal m_seal;                // of the runs to come
    int m_firstSheet = 1;           // for the runs to come
    int m_runFirstSheet = 1;        // of the run building or built last
    std::int32_t m_pageCounter = 0; // numbers the pages of one run; its build's handlers only
};

extern TFRelLancamento* FRelLancamento;

// Puts NextSheet() into a window's first-sheet box, once the report forms
// are made (at start-up).
void ProposeNextSheet(QSpinBox* firstSheet);
