#pragma once
// The manual's window: the pages of the Portuguese manual in a browser of
// the program, which follows their links; "Sumário" goes to the contents,
// "Voltar" back to the page before, "Sair." (Esc, Ctrl+W) closes. Made once
// and kept: F1 in another window shows it again at that window's chapter.

#include "platform/forms/form.h"

class QTextBrowser;
class TBitBtn;

class TFAjuda final : public TForm {
    Q_OBJECT

public:
    TFAjuda();

    QTextBrowser* Browser; // the page shown
    TBitBtn* BitBtn1;      // "Su&mário"
    TBitBtn* BitBtn2;      // "&Voltar"
    TBitBtn* BitBtn3;      // "Sair."

    // Shows the chapter: its file in the manual's folder, with its anchor.
    void ShowChapter(const QString& chapter);

protected:
    void FormShow() override;

private:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern TFAjuda* FAjuda;

// Shows the manual's window at the chapter ("empresa.html",
// "livro.html#visualizacao"); a box says so when the manual is not
// installed.
void ShowManual(const QString& chapter);
