#pragma once
// "Histórico de alterações..." of the main window's "&Utilitários" menu: the
// record of every change made to the entries (who, when, on which machine,
// what it was before and after), read-only, filtered by a period of the
// changes' dates and by entry number, and exported as a CSV file.
//
// The list reads its records a page at a time as it scrolls
// (ChangeRecordsModel). Enter in a filter box applies the filter; Esc closes
// the window. Made once and shown again; it reads the records anew at each
// showing. While active it keeps the main window disabled.

#include "ledger/change_records.h"
#include "platform/forms/form.h"

#include <optional>

class ChangeRecordsModel;
class QLabel;
class QLineEdit;
class QTableView;
class TBitBtn;
class TMaskEdit;
class TMSOfficeCaption;
class TTitlePanel;

class TFHistorico final : public TForm {
    Q_OBJECT

public:
    TFHistorico();

    TTitlePanel* Panel1;  // "Histórico de alterações"
    QLabel* Label1;       // "&De :"
    TMaskEdit* MaskEdit1; // the first day of the changes shown
    QLabel* Label2;       // "A&té :"
    TMaskEdit* MaskEdit2; // the last day
    QLabel* Label3;       // "&Lançamento :"
    QLineEdit* Edit1;     // an entry number; empty: every entry
    TBitBtn* BitBtn1;     // "&Filtrar"
    QTableView* Grid1;    // the records
    QLabel* Label4;       // how many records the filter holds
    TBitBtn* BitBtn2;     // "E&xportar CSV..."
    TBitBtn* BitBtn3;     // "&Fechar"
    TMSOfficeCaption* MSOfficeCaption1;

    // The filter the boxes hold now, as the list shows it.
    const ChangeFilter& Filter() const { return m_filter; }

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;
    // The list takes the room the window gives it; the buttons keep to the
    // bottom right corner.
    void resizeEvent(QResizeEvent* event) override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls.
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    // The filter the boxes hold; none, after a message box and with the focus
    // in the box at fault, when one holds something else than a date or a
    // number.
    std::optional<ChangeFilter> typedFilter();
    // Lists the records of m_filter from the first.
    void list();

    ChangeRecordsModel* m_model;
    ChangeFilter m_filter;
};

extern TFHistorico* FHistorico;
