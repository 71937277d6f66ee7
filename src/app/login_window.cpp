#include "app/login_window.h"

#include "app/configure_session.h"
#include "app/login_record.h"
#include "app/recent_companies.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "app/main_window.h"
#include "passwords/password_hash.h"
#include "platform/forms/accessible_names.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/fonts.h"
#include "platform/forms/handlers.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/office_caption.h"
#include "platform/forms/screen.h"
#include "platform/forms/window_settings.h"
#include "window_behaviours/help_key.h"
#include "platform/table/session.h"
#include "platform/table/table.h"

#include <QLabel>
#include <QLineEdit>

TFSenha* FSenha = nullptr;

namespace {

// Wrong passwords since the login window last became active.
int failures = 0;

// The stored hash the typed text is the password of, or "".
QString storedHashOf(TTable* table, const QString& typed)
{
    TField* password = table->FieldByName(QStringLiteral("Password"));
    for (table->First(); !table->Eof(); table->Next()) {
        if (VerifyPassword(typed, password->AsString()))
            return password->AsString();
    }
    return {};
}

} // namespace

TFSenha::TFSenha()
{
    SetCaption(QStringLiteral("Autenticação do usuário..."));
    SetSystemMenuAndCloseOnly(this);
    SetFixedSingleBorder(this, 536, 144);
    CentreOnScreen(this);

    Label1 = NewLabel(this, QStringLiteral("Digite a Senha :"), QRect(24, 32, 321, 54));
    Label1->setFont(ScreenFont(QStringLiteral("Times New Roman"), 36, true, true));

    Edit1 = NewEdit(this, QRect(368, 56, 121, 21));
    Edit1->setEchoMode(QLineEdit::Password);
    NameByLabel(Label1, Edit1);
    Edit1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // one '*' per character

    BitBtn1 = NewBitBtn(this, QRect(104, 104, 75, 25), QStringLiteral("&Confirma"), TBitBtnKind::bkOK);
    BitBtn1->SetDefault(true);
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFSenha::BitBtn1Click);

    BitBtn2 = NewBitBtn(this, QRect(360, 104, 75, 25), QStringLiteral("Cance&la"), TBitBtnKind::bkCancel);
    BitBtn2->SetCancel(true);
    Connect(BitBtn2, &TBitBtn::clicked, this, &TFSenha::BitBtn2Click);

    MSOfficeCaption1 = new TMSOfficeCaption(this);
    SetHelpChapter(this, QStringLiteral("inicio.html#senha"));

    // The password table opens with the window; when it cannot, the window
    // is not made and the error goes to the creator.
    SenhaTbl = new TTable(this);
    SenhaTbl->SetDatabaseName(kTablesAlias);
    SenhaTbl->SetTableName(QStringLiteral("TabSenha.DB"));
    SenhaTbl->SetIndexFieldNames(QStringLiteral("Password"));
    SenhaTbl->Open();
    SenhaTblPassword = SenhaTbl->FieldByName(QStringLiteral("Password"));
}

void TFSenha::BitBtn1Click()
{
    CheckPassword(FSenha->SenhaTbl, FSenha->Edit1);
}

void TFSenha::BitBtn2Click()
{
    Application->Terminate();
}

void TFSenha::FormShow()
{
    Screen->SetCursor(crDefault);
}

void TFSenha::FormActivate()
{
    failures = 0;
    Edit1->setFocus();
}

// Closing the window from its title bar leaves like "Cance&la": a hidden
// login window would leave the program running with no way on or out.
void TFSenha::FormClose(TCloseAction&)
{
    Application->Terminate();
}

void CheckPassword(TTable* table, QLineEdit* edit)
{
    if (const QString hash = storedHashOf(table, edit->text()); !hash.isEmpty()) {
        RememberLoginHash(hash);
        Screen->SetCursor(crHourGlass);
        try {
            // The data module opens the four tables and, the application
            // having no main form then, becomes its main form.
            Application->CreateForm(FTabelas);
        } catch (...) {
            Screen->SetCursor(crDefault); // the login window stays up for another try
            throw;
        }
        RememberCompany(Session.AliasPath(kTablesAlias), FTabelas->EmpresaTblNome->AsString().trimmed());
        if (!FPrin)
            FPrin = MakeForm<TFPrin>();
        FPrin->Show();
        FSenha->Release();
        return;
    }
    // The fourth wrong password ends the program as a failure: exit status
    // 1, and no day's backup, since nobody entered.
    if (++failures == 4) {
        Application->Terminate(1);
        return;
    }
    Application->MessageBox(QStringLiteral("Senha incorreta...Tente novamente."), QStringLiteral("Alvorenta - Erro"),
                            MB_OK | MB_ICONERROR);
    edit->clear();
    edit->setFocus();
}
