#pragma once
// "Gráficos...": the entries of a year, or of any period, month by month:
// bars of the amounts in and out, a line of the balance at each month's
// end, every figure in a tooltip under the pointer, and a table of the same
// figures below; both saved as a PNG image or a PDF page.
//
// Picking a year shows it at once (January to December); the two dates
// take any other period, shown by "Mostrar". Made once by the main window
// and kept above it; closing it hides it with the last chart.

#include "charts/entries_by_month.h"
#include "platform/forms/form.h"

#include <vector>

class QChartView;
class QLabel;
class QSpinBox;
class QTableWidget;
class TBitBtn;
class TMaskEdit;

class TFGraficos final : public TForm {
    Q_OBJECT

public:
    TFGraficos();

    QLabel* Label1;       // "Ano :"
    QSpinBox* SpinEdit1;  // the year
    QLabel* Label2;       // "De :"
    TMaskEdit* MaskEdit1; // the period's first day
    QLabel* Label3;       // "até :"
    TMaskEdit* MaskEdit2; // its last day
    TBitBtn* BitBtn1;     // "&Mostrar"
    QChartView* Chart1;   // the chart
    QTableWidget* Grid1;  // its figures
    TBitBtn* BitBtn2;     // "S&alvar..."
    TBitBtn* BitBtn3;     // "&Sair"

    // The months shown last.
    const std::vector<EntriesMonth>& Months() const { return m_months; }

protected:
    void FormShow() override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void SpinEdit1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    void show(const QDate& from, const QDate& to);
    void fillGrid();

    std::vector<EntriesMonth> m_months;
};

extern TFGraficos* FGraficos;
