#pragma once
// The opening-term window: the order number, the first and last sheet
// numbers and the opening date of the book, then "&Visualiza" for the
// opening term's preview. The texts are taken as typed, never checked.
//
// Made once and shown again with the texts typed before; an activation
// proposes today as the opening date when that box is blank, and keeps a
// date typed there. While active it keeps the main window disabled.

#include "reports/parameter_window.h"

class QFrame;
class QLabel;
class QLineEdit;
class TMaskEdit;
class TTitlePanel;

class TFTermoAber final : public TParameterWindow {
    Q_OBJECT

public:
    TFTermoAber();

    TTitlePanel* Panel1;  // "Termo de Abertura"
    QFrame* Panel2;       // holds the parameters
    QLabel* Label1;       // "Número de Ordem :"
    QLineEdit* Edit1;     // order number
    QLabel* Label2;       // "Página Inicial :"
    QLineEdit* Edit2;     // first sheet number
    QLabel* Label3;       // "Página Final :"
    QLineEdit* Edit3;     // last sheet number
    QLabel* Label4;       // "Data de Abertura :"
    TMaskEdit* MaskEdit1; // opening date

protected:
    void FormShow() override;
    void FormActivate() override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void BitBtn1Click();
};

extern TFTermoAber* FTermoAber;
