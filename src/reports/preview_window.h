#pragma once
// The preview window: shows the pages of one report run, one at a time, with
// buttons to page through them, a zoom box, "Imprimir." and "Sair.".
//
// A new one is made for every preview (HandOffPreview) and destroyed when it
// closes; FVisualiza refers to the latest. Several can be open at once, each
// on its own page store. It does not disable the main window; on every
// activation it takes the main window's caption and icon.

#include "platform/forms/form.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class TMSOfficeCaption;
class TQRPreview;
class TSpeedButton;

class TFVisualiza final : public TForm {
    Q_OBJECT

public:
    TFVisualiza();

    TQRPreview* QRPreview1;
    QFrame* Panel1;             // holds the controls below
    QGroupBox* GroupBox1;       // "Páginas"
    TSpeedButton* SpeedButton1; // first page
    TSpeedButton* SpeedButton2; // previous page
    TSpeedButton* SpeedButton3; // next page
    TSpeedButton* SpeedButton4; // last page built so far
    QLabel* Label1;             // "Zoom :"
    QComboBox* ComboBox1;       // zoom in per cent, typed or picked
    TSpeedButton* SpeedButton5; // print
    TSpeedButton* SpeedButton6; // leave
    TMSOfficeCaption* MSOfficeCaption1;

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void ComboBox1Change();
};

extern TFVisualiza* FVisualiza;
