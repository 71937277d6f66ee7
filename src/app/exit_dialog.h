#pragma once
// The exit dialog: close the program, or close it and restart or shut down
// the computer. Made anew at every request of the main window, owned by the
// application, and released when it closes; while it is active the main
// window is disabled, and closing it without leaving shows and enables the
// main window again.

#include "platform/forms/form.h"

class QLabel;
class TBitBtn;
class TMSOfficeCaption;
class TRadioGroup;

class TFSaida final : public TForm {
    Q_OBJECT

public:
    TFSaida();

    QLabel* Image1;           // a computer
    TRadioGroup* RadioGroup1; // how to leave
    TBitBtn* BitBtn1;         // "&Confirma"
    TBitBtn* BitBtn2;         // "Cance&la"
    TMSOfficeCaption* MSOfficeCaption1;

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TFSaida* FSaida;
