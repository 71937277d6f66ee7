#pragma once
// What the windows that take a report's parameters share: below their boxes,
// a button bar with the button that shows the report (a written page) and
// "Cancela" (a red cross), which closes the window, as Esc and Ctrl+W do.
// While active the window keeps the main window disabled, and gives it back
// when it closes; Enter and the arrow keys move between its boxes, and Enter
// on a button presses it. Each window makes its boxes
// first and its button bar last, so the tab order runs from the boxes to the
// buttons; it connects its report button itself.

#include "platform/forms/form.h"

class QFrame;
class QRect;
class QString;
class TBitBtn;
class TMSOfficeCaption;

class TParameterWindow : public TForm {
public:
    QFrame* Panel3;   // button bar
    TBitBtn* BitBtn1; // shows the report
    TBitBtn* BitBtn2; // "Cancela"
    TMSOfficeCaption* MSOfficeCaption1;

protected:
    // The button bar at `geometry` with its two buttons, then the window's
    // office caption.
    void buildButtonBar(const QRect& geometry, const QString& reportCaption, const QRect& reportButton,
                        const QString& cancelCaption, const QRect& cancelButton);

    void FormActivate() override;
    void FormClose(TCloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    // Handler: connected by buildButtonBar.
    void BitBtn2Click();
};
