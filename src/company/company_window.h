#pragma once
// The company window: where the user keeps the identification of the
// company whose cash book this is (name, address, district, city, state,
// commercial registry number, CGC, state registration). Every box is bound
// to the company table's current row, its one row; on an empty table the
// first keystroke, or either of the first two buttons, starts that row.
//
// Made once by the main window, with no owner, and kept: closing hides it.
// It follows both halves of the sub-window protocol: on every activation it
// takes the main window's caption and icon, then disables the main window;
// closing enables the main window again. Closing neither posts nor cancels.

#include "platform/forms/form.h"

class QFrame;
class QGroupBox;
class QLabel;
class TDBComboBox;
class TDBEdit;
class TMSOfficeCaption;
class TSpeedButton;
class TTitlePanel;

class TFEmpresa final : public TForm {
    Q_OBJECT

public:
    TFEmpresa();

    TTitlePanel* Panel1; // "Manutenção de Empresas"
    QFrame* Panel2;
    QGroupBox* GroupBox2;     // "Cadastro"
    QLabel* Label1;           // "Nome :"
    TDBEdit* DBEdit1;         // Nome
    QLabel* Label2;           // "Endereço :"
    TDBEdit* DBEdit2;         // Endereco
    QLabel* Label3;           // "Bairro :"
    TDBEdit* DBEdit3;         // Bairro
    QLabel* Label4;           // "Cidade :"
    TDBEdit* DBEdit4;         // Cidade
    QLabel* Label5;           // "UF :"
    TDBComboBox* DBComboBox1; // UF, one of the 27 state codes
    QLabel* Label6;           // "Registro Junta Comercial :"
    TDBEdit* DBEdit8;         // Registrojc
    QLabel* Label7;           // "CGC :"
    TDBEdit* DBEdit6;         // CGC
    QLabel* Label8;           // "Inscr. Estadual :"
    TDBEdit* DBEdit7;         // IEst
    QFrame* Panel3;
    TSpeedButton* SpeedButton5; // cancel the changes and edit again
    TSpeedButton* SpeedButton6; // save the changes
    TSpeedButton* SpeedButton9; // "Sair."
    TMSOfficeCaption* MSOfficeCaption1;

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton9Click();

    void buildFields();
    void buildButtons();
};

extern TFEmpresa* FEmpresa;
