#pragma once
// The cash-book period window: a start and an end date and the first sheet,
// then "Visualiza" for the cash book of that period. Made once and shown
// again with the dates typed before; the first sheet proposed is the one
// after the last sheet printed. While active it keeps the main window
// disabled.

#include "reports/parameter_window.h"

class QFrame;
class QLabel;
class QSpinBox;
class TMaskEdit;
class TTitlePanel;

class TFLivroCaixa final : public TParameterWindow {
    Q_OBJECT

public:
    TFLivroCaixa();

    TTitlePanel* Panel2;  // "Relatório Livro Caixa"
    QFrame* Panel1;       // holds the period
    QLabel* Label9;       // "Data Inicial :"
    TMaskEdit* MaskEdit1; // start date
    QLabel* Label10;      // "Data Final :"
    TMaskEdit* MaskEdit2; // end date
    QLabel* Label11;      // "Folha inicial :"
    QSpinBox* SpinEdit1;  // first sheet of the book

protected:
    void FormShow() override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void BitBtn1Click();

    // The first sheet the window proposes: the one after the last printed.
    void proposeFirstSheet();
};

extern TFLivroCaixa* FLivroCaixa;
