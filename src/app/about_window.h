#pragma once
// The about window: the program's distribution notice in a read-only text
// box. Made once, hidden when closed, shown again with the same instance.

#include "platform/forms/form.h"

class QFrame;
class QPlainTextEdit;
class TBitBtn;
class TMSOfficeCaption;

class TFSobre final : public TForm {
    Q_OBJECT

public:
    TFSobre();

    QPlainTextEdit* Memo1; // the distribution notice
    QFrame* Panel1;        // holds BitBtn1
    TBitBtn* BitBtn1;      // leave the window
    TMSOfficeCaption* MSOfficeCaption1;

protected:
    void FormShow() override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void BitBtn1Click();
};

extern TFSobre* FSobre;
