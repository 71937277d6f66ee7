#pragma once
// The main window: the menu and toolbar from which every function of the
// program is reached. Made once at a correct password and kept until the
// program ends. It is never the application's main form: closing it hides it
// and opens the exit dialog instead of ending the program.

#include "platform/forms/form.h"

#include <QList>
#include <memory>

class QAction;
class QFrame;
class QMdiArea;
class QMenu;
class QMenuBar;
class TMSOfficeCaption;
class TPrinterSetupDialog;
class StartUpLedgerCheck;
class TSpeedButton;

class TFPrin final : public TForm {
    Q_OBJECT

public:
    TFPrin();
    ~TFPrin() override;

    // Starts the check of the change records and seals of the company in
    // use, the check of the one before waited for first.
    void CheckLedger();

    QFrame* CoolBar1;           // an empty strip at the top
    QFrame* CoolBar2;           // holds the toolbar buttons
    TSpeedButton* SpeedButton1; // printer set-up
    TSpeedButton* SpeedButton2; // calculator
    TSpeedButton* SpeedButton3; // exit dialog
    QMdiArea* Workspace;        // the empty workspace below the toolbar
    QMenuBar* MainMenu1;
    QMenu* Cadastro1;        // "&Empresa"
    QAction* Empresa1;       // "&Cadastro"
    QAction* AbrirEmpresa1;  // "Abrir &outra empresa...": another installation's folder
    QAction* AbrirServidor1; // "Abrir empresa no ser&vidor...": a company on a PostgreSQL server
    QAction* N2;             // separator before the last companies used
    QAction* N1;             // separator
    QAction* Sair1;          // "&Sair"
    QMenu* Lanamentos1;      // "&Lançamentos"
    QAction* LanamentosConsultas1;
    QMenu* Relatrios1; // "&Relatórios"
    QAction* TermodeAbertura1;
    QAction* Termodeencerramento1;
    QAction* Livrocaixa1;
    QAction* Graficos1;   // "&Gráficos...": the months' entries, outflows and balances
    QAction* Impressora1; // "Configurar &impressora...": the printer set-up
    QMenu* Utilit1;       // "&Utilitários"
    QAction* Reindexa1;
    QAction* Exportar1;        // "&Exportar lançamentos...": the entries as a CSV file
    QAction* ImportarExtrato1; // "&Importar extrato bancário...": a bank statement's lines as entries
    QAction* FecharPeriodo1;   // "&Fechar período...": close and reopen the entries up to a date
    QAction* Historico1;       // "&Histórico de alterações...": the record of every change
    QAction* Sobre1;
    QMenu* Ajuda1;    // "A&juda"
    QAction* Manual1; // "&Manual do Livro Caixa" (F1): the manual's contents
    TPrinterSetupDialog* PrinterSetupDialog1;
    TMSOfficeCaption* MSOfficeCaption1;

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Empresa1Click();
    void AbrirEmpresa1Click();
    void AbrirServidor1Click();
    void LanamentosConsultas1Click();
    void TermodeAbertura1Click();
    void Termodeencerramento1Click();
    void Livrocaixa1Click();
    void Graficos1Click();
    void Reindexa1Click();
    void Exportar1Click();
    void ImportarExtrato1Click();
    void FecharPeriodo1Click();
    void Historico1Click();
    void Sobre1Click();
    void Manual1Click();
    void Sair1Click();

    void buildMenu();
    void listRecentCompanies();
    void buildToolbar();

    QList<QAction*> m_recent; // the last companies listed in "&Empresa"
    // The check of the change records and seals, started at the first
    // showing and again for each company opened; waited for when the
    // message loop ends or the window goes.
    std::unique_ptr<StartUpLedgerCheck> m_ledgerCheck;
};

extern TFPrin* FPrin;

// Opens a new exit dialog, owned by the application, and stores it in FSaida.
void OpenExitDialog();
