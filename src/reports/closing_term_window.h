#pragma once
// The closing-term window: the order number, the first and last sheet
// numbers, the closing date and the date of the last entry, then
// "&Visualiza" for the closing term's preview. Texts are taken as typed.
//
// Made once and shown again later. Every show proposes the latest date among
// the entries the entries table's current filter lets through (left blank
// without entries), leaving the table on the "MovData" index; an activation
// proposes today as the closing date when that box is blank, and keeps a
// date typed there. While active it keeps the main window disabled.

#include "reports/parameter_window.h"

class QFrame;
class QLabel;
class QLineEdit;
class TMaskEdit;
class TTitlePanel;

class TFTermoFecha final : public TParameterWindow {
    Q_OBJECT

public:
    TFTermoFecha();

    TTitlePanel* Panel1;  // "Termo de Encerramento"
    QFrame* Panel2;       // holds the parameters
    QLabel* Label1;       // "Número de Ordem :"
    QLineEdit* Edit3;     // order number
    QLabel* Label2;       // "Página Inicial :"
    QLineEdit* Edit2;     // first sheet number
    QLabel* Label3;       // "Página Final :"
    QLineEdit* Edit1;     // last sheet number
    QLabel* Label4;       // "Data Encerramento :"
    TMaskEdit* MaskEdit2; // closing date
    QLabel* Label5;       // "Data último Lançamento :"
    TMaskEdit* MaskEdit1; // date of the last entry

    // The date of the last entry proposed on every show: the latest among
    // the entries the table's current filter lets through.
    void ProposeLastEntryDate();

protected:
    void FormShow() override;
    void FormActivate() override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void BitBtn1Click();
};

extern TFTermoFecha* FTermoFecha;
