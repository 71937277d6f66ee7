/*
 * Edits the company's row through controls bound to FTabelas->EmpresaSrc, so typed values travel
 * to the table without code here copying them. The buttons work on FTabelas->EmpresaTbl: one
 * cancels and goes back to editing, one saves, and the third closes the window. FTabelas must
 * exist before the window is constructed, because the builders read both the source and the table
 * from it. FormActivate and FormClose are a pair that disables the main window and enables it
 * again.
 */
#include "company/company_window.h"

#include "data/tabelas.h"
#include "platform/forms/accessible_names.h"
#include "platform/forms/db_combo_box.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/office_caption.h"
#include "platform/forms/screen.h"
#include "platform/forms/speed_button.h"
#include "platform/forms/title_panel.h"
#include "platform/forms/window_settings.h"
#include "window_behaviours/action_keys.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/close_keys.h"
#include "window_behaviours/help_key.h"
#include "window_behaviours/main_window_ref.h"
#include "window_behaviours/nav_key.h"
#include "window_behaviours/show_unsaved.h"
#include "window_behaviours/sub_window.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

TFEmpresa* FEmpresa = nullptr;

namespace {

// The state codes, in the order the list offers them.
const QStringList kStates = {
    QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
    QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
    QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
    QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
    QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
    QStringLiteral("SP"), QStringLiteral("TO"),
};

} // namespace

// GroupBox2 has to be made before buildFields and Panel3 before buildButtons, as each builder uses
// its container as the parent of what it creates.
TFEmpresa::TFEmpresa()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    SetFixedSingleBorder(this, 521, 335);
    CentreOnScreen(this);
    // With key preview on, the form gets keys ahead of the focused box, which is what FormKeyDown
    // needs for its navigation keys.
    SetKeyPreview(true);

    Panel1 = new TTitlePanel(this);
    Panel1->setGeometry(24, 8, 473, 33);
    Panel1->SetCaption(QStringLiteral("Manutenção de Empresas"));

    Panel2 = NewPanel(this, QRect(8, 48, 505, 241));
    GroupBox2 = new QGroupBox(QStringLiteral("Cadastro"), Panel2);
    GroupBox2->setGeometry(16, 16, 481, 217);
    buildFields();

    Panel3 = NewPanel(this, QRect(8, 296, 505, 33));
    buildButtons();

    MSOfficeCaption1 = new TMSOfficeCaption(this);
    SetHelpChapter(this, QStringLiteral("empresa.html"));
}

// The boxes are made in their tab order, which is the focus chain's.
void TFEmpresa::buildFields()
{
    TDataSource* const source = FTabelas->EmpresaSrc;
    Label1 = NewLabel(GroupBox2, QStringLiteral("Nome :"), 32, 27, 72);
    DBEdit1 = NewDBEdit(GroupBox2, QRect(72, 27, 289, 21), source, QStringLiteral("Nome"));
    Label2 = NewLabel(GroupBox2, QStringLiteral("Endereço :"), 8, 67, 72);
    DBEdit2 = NewDBEdit(GroupBox2, QRect(72, 67, 281, 21), source, QStringLiteral("Endereco"));
    Label3 = NewLabel(GroupBox2, QStringLiteral("Bairro :"), 32, 107, 72);
    DBEdit3 = NewDBEdit(GroupBox2, QRect(72, 107, 121, 21), source, QStringLiteral("Bairro"));
    Label4 = NewLabel(GroupBox2, QStringLiteral("Cidade :"), 304, 107, 352);
    DBEdit4 = NewDBEdit(GroupBox2, QRect(352, 107, 121, 21), source, QStringLiteral("Cidade"));

    Label5 = NewLabel(GroupBox2, QStringLiteral("UF :"), 46, 147, 72);
    // The focus goes from this list to DBEdit8, then DBEdit6, then DBEdit7: the order of creation
    // counts, not the numbers in the names. Moving one of these blocks changes the tab order.
    DBComboBox1 = new TDBComboBox(GroupBox2);
    DBComboBox1->setGeometry(72, 147, 57, 21);
    DBComboBox1->SetItems(kStates);
    DBComboBox1->SetDataSource(source);
    DBComboBox1->SetDataField(QStringLiteral("UF"));

    Label6 = NewLabel(GroupBox2, QStringLiteral("Registro Junta Comercial :"), 224, 147, 352);
    DBEdit8 = NewDBEdit(GroupBox2, QRect(352, 147, 121, 21), source, QStringLiteral("Registrojc"));
    Label7 = NewLabel(GroupBox2, QStringLiteral("CGC :"), 38, 179, 72);
    DBEdit6 = NewDBEdit(GroupBox2, QRect(72, 179, 121, 21), source, QStringLiteral("CGC"));
    Label8 = NewLabel(GroupBox2, QStringLiteral("Inscr. Estadual :"), 264, 187, 352);
    DBEdit7 = NewDBEdit(GroupBox2, QRect(352, 187, 121, 21), source, QStringLiteral("IEst"));
    // From Label6 on, the numbers of label and box no longer match, so the pairs are written out:
    // Label6 goes with DBEdit8 and Label7 with DBEdit6. The array copies the pointers, so it must
    // come after every box and label has been made. A new box needs its own pair here.
    const std::pair<QLabel*, QWidget*> named[] = {{Label1, DBEdit1}, {Label2, DBEdit2},     {Label3, DBEdit3},
                                                  {Label4, DBEdit4}, {Label5, DBComboBox1}, {Label6, DBEdit8},
                                                  {Label7, DBEdit6}, {Label8, DBEdit7}};
    for (const auto& [label, box] : named)
        NameByLabel(label, box);
}

void TFEmpresa::buildButtons()
{
    SpeedButton5 = NewSpeedButton(Panel3, QRect(10, 5, 25, 25), Icons::CancelEdit(),
                                  QStringLiteral("Cancela e Edita a Empresa atual."));
    SpeedButton6 = NewSpeedButton(Panel3, QRect(39, 5, 25, 25), Icons::Save(), QStringLiteral("Salva as alterações."));
    SpeedButton9 = NewSpeedButton(Panel3, QRect(408, 5, 81, 25), Icons::OpenDoor(), QStringLiteral("Sair."));
    Connect(SpeedButton5, &TSpeedButton::clicked, this, &TFEmpresa::SpeedButton5Click);
    Connect(SpeedButton6, &TSpeedButton::clicked, this, &TFEmpresa::SpeedButton6Click);
    Connect(SpeedButton9, &TSpeedButton::clicked, this, &TFEmpresa::SpeedButton9Click);
    // The save keys are attached to the button itself, so key and click end in the same handler.
    SpeedButton6->SetShortcuts(SaveKeys());
    // Needs SpeedButton5 to exist already, since the cancel button is handed over together with
    // the table it acts on.
    SetEditWindowCloseKeys(this, SpeedButton5, FTabelas->EmpresaTbl);
}

// Cancel and edit: the stored values show again and the row is in edit
// state again (a new row on an empty table).
void TFEmpresa::SpeedButton5Click()
{
    // Cancel must come first, because it drops the typed values. In the opposite order the row
    // would be left out of edit state.
    FTabelas->EmpresaTbl->Cancel();
    FTabelas->EmpresaTbl->Edit();
}

// Save, with one retry; a second failure reaches the error display.
void TFEmpresa::SpeedButton6Click()
{
    SaveWithRetry(FTabelas->EmpresaTbl, QStringLiteral("os dados da empresa não foram gravados"));
}

void TFEmpresa::SpeedButton9Click()
{
    Close();
}

// The window is kept after closing, so the focus would otherwise return to wherever it was last;
// each showing starts at the name box instead.
void TFEmpresa::FormShow()
{
    Screen->SetCursor(crDefault);
    DBEdit1->setFocus();
}

// Runs on every activation, not only the first, so the caption set in the constructor is replaced
// by the one the main window has at that moment.
void TFEmpresa::FormActivate()
{
    TakeCaptionAndIcon(this, MainWindowForm());
    DisableMainWindow(MainWindowForm());
}

// Without this call the main window would stay disabled after this one is hidden.
void TFEmpresa::FormClose(TCloseAction&)
{
    EnableMainWindow(MainWindowForm());
}

// The key is passed on by reference, so HandleNavKey can change it for whoever handles it next.
// The modifiers are not looked at here.
void TFEmpresa::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    HandleNavKey(key, this);
}
