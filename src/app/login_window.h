#pragma once
// The login window: asks for a password before any data can be reached.
// It reads the password table through a table component of its own, opened
// when the window is made, since the data module does not exist yet. A
// correct password makes the data module and the main window and releases
// the login window; the first three wrong passwords after an activation
// each show a message, the fourth ends the program.

#include "platform/forms/form.h"

class QLabel;
class QLineEdit;
class TBitBtn;
class TField;
class TMSOfficeCaption;
class TTable;

class TFSenha final : public TForm {
    Q_OBJECT

public:
    TFSenha();

    QLabel* Label1;   // "Digite a Senha :"
    QLineEdit* Edit1; // the password box
    TBitBtn* BitBtn1; // "&Confirma"
    TBitBtn* BitBtn2; // "Cance&la"
    TMSOfficeCaption* MSOfficeCaption1;
    TTable* SenhaTbl;         // the password table, "TabSenha.DB"
    TField* SenhaTblPassword; // its "Password" field: one stored hash per row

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

extern TFSenha* FSenha;

// Looks the typed password up in the table. Found: the data module and the
// main window are made and shown and the login window is released. Not
// found: the failure counter goes up; the fourth failure ends the program,
// the others show "Senha incorreta...Tente novamente." and empty the box.
void CheckPassword(TTable* table, QLineEdit* edit);
