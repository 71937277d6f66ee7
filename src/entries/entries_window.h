#pragma once
// The entries window: the working window of the program. Four tabs on the
// entries table of the data module: search and maintenance of the entries,
// the running balances, the cash book for a period, and the daily totals.
// A status line at the top shows what the last command did for 3 seconds.
//
// Made once by the main window's "&Lançamentos/Consultas" and kept: closing
// it hides it, with its contents, until the next request shows it again. It
// leaves the main window's caption, icon and enabled state alone.
//
// At the first opening the events run in the order TabSheet1Show, FormShow,
// FormActivate: tab 1 with an empty, focused search box, "Histórico"
// selected, the entries in history order from the first, the navigation set
// at its first entry, and the welcome message in the status line.

#include "platform/forms/form.h"

#include <optional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRect;
class QSpinBox;
class QTimer;
class TBitBtn;
class TColumn;
class TDBEdit;
class TDBGrid;
class TDBText;
class TMaskEdit;
class TMSOfficeCaption;
class TPageControl;
class TSpeedButton;
class TTabSheet;
class TTitlePanel;

class TFLancamento final : public TForm {
    Q_OBJECT

public:
    TFLancamento();

    // Makes the entry with this number current on the search tab, as the
    // number search does (the find window's way to an entry it found), and
    // brings the window to the front.
    void ShowEntry(int number);

    // Frame
    TTitlePanel* Panel1; // "Manutenção de Lançamento", with the status line
    QFrame* Bevel1;      // sunken frame around the status line
    QLabel* Label7;      // the status line
    QTimer* Timer1;      // empties the status line every 3 s once started
    TPageControl* PageControl1;
    TTabSheet* TabSheet1; // "&Pesquisa/Movimentação"
    TTabSheet* TabSheet2; // "&Saldos"
    TTabSheet* TabSheet3; // "&Relátorio Livro Caixa"
    TTabSheet* TabSheet4; // "&Totais p/ dia"
    TMSOfficeCaption* MSOfficeCaption1;

    // Tab 1: search and maintenance
    QGroupBox* GroupBox1;       // "Lista/Pesquisa"
    QLabel* Label1;             // "Procurar por :"
    QLineEdit* Edit1;           // the search box
    QComboBox* ComboBox1;       // the search order: "Histórico", "N.Lançamento"
    TDBGrid* DBGrid1;           // the entries
    TBitBtn* BitBtn2;           // "&Localizar...": the find window (Ctrl+F)
    QGroupBox* GroupBox2;       // "Cadastro": the current entry
    QLabel* Label2;             // "Num. Lançamento :"
    TDBText* DBText1;           // Nlancto
    QLabel* Label3;             // "Data :"
    TDBEdit* DBEdit2;           // Data
    QLabel* Label4;             // "Histórico :"
    TDBEdit* DBEdit3;           // Historico
    QLabel* Label5;             // "Documento :"
    TDBEdit* DBEdit5;           // Docto
    QLabel* Label6;             // "Entrada :"
    TDBEdit* DBEdit4;           // VrEntrada
    QLabel* Label11;            // "Saida :"
    TDBEdit* DBEdit6;           // VrSaida
    QFrame* Panel2;             // the nine buttons
    TSpeedButton* SpeedButton1; // first entry
    TSpeedButton* SpeedButton2; // prior entry
    TSpeedButton* SpeedButton3; // next entry
    TSpeedButton* SpeedButton4; // last entry
    TSpeedButton* SpeedButton5; // cancel and edit the current entry
    TSpeedButton* SpeedButton6; // save the current entry
    TSpeedButton* SpeedButton7; // delete the current entry
    TSpeedButton* SpeedButton8; // add an entry
    TSpeedButton* SpeedButton9; // close the window
    TBitBtn* BitBtn3;           // "&Estornar...": reverses the current entry by a new one

    // Tab 2: running balances
    QLabel* Label8;             // "Saldo :"
    TDBText* DBText2;           // the current entry's balance, in large type
    TDBGrid* DBGrid2;           // the entries with their balances
    QProgressBar* ProgressBar2; // over the balance while the balances are computed
    QFrame* Panel3;
    TSpeedButton* SpeedButton10; // first entry
    TSpeedButton* SpeedButton11; // prior entry
    TSpeedButton* SpeedButton12; // next entry
    TSpeedButton* SpeedButton13; // last entry
    TSpeedButton* SpeedButton16; // close the window

    // Tab 3: the cash book for a period
    QLabel* Label9;       // "Data Inicial :"
    TMaskEdit* MaskEdit1; // start date
    QLabel* Label10;      // "Data Final :"
    TMaskEdit* MaskEdit2; // end date
    QLabel* Label12;      // "Folha inicial :"
    QSpinBox* SpinEdit1;  // first sheet of the book
    TBitBtn* BitBtn1;     // "Visualiza"
    QFrame* Panel5;
    TSpeedButton* SpeedButton15; // close the window

    // Tab 4: daily totals
    QProgressBar* ProgressBar1; // the rebuild's ten steps
    TDBGrid* DBGrid3;           // the totals table
    QFrame* Panel4;
    TSpeedButton* SpeedButton14; // close the window

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void Timer1Timer();
    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet3Show();
    void TabSheet4Show();
    void Edit1Change();
    void ComboBox1Change();
    void DBGrid1DrawColumnCell(const QRect& rect, TColumn& column);
    void DBGrid2DrawColumnCell(const QRect& rect, TColumn& column);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void BitBtn3Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void SpeedButton14Click();
    void SpeedButton15Click();
    void SpeedButton16Click();
    void BitBtn1Click();
    void BitBtn2Click();

    void buildSearchTab();
    void buildEntryBoxes();
    void buildSearchButtons();
    void buildBalancesTab();
    void buildReportTab();
    void buildTotalsTab();
    void chainTabOrder();

    // The navigation of both tabs: a pending change is discarded first, then
    // the move; the set's state and the status line follow what it found.
    void goFirst(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last);
    void goPrior(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last);
    void goNext(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last);
    void goLast(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last);
    void status(const QString& text);
    void showAskedEntry();

    std::optional<int> m_entryToShow; // asked for by ShowEntry, shown once the window is active
};

extern TFLancamento* FLancamento;
