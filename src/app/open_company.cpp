#include "app/open_company.h"

#include "app/backup_at_exit.h"
#include "app/company_in_use.h"
#include "app/company_password.h"
#include "app/configure_session.h"
#include "app/hold_data_folder.h"
#include "app/login_record.h"
#include "app/main_window.h"
#include "app/recent_companies.h"
#include "app/start_up_failure.h"
#include "data/company_place.h"
#include "data/data_folder.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/forms/db_edit.h"
#include "platform/report/print_store.h"
#include "platform/report/quick_rep.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/data_source.h"
#include "platform/table/field.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "reports/cash_book_report.h"
#include "reports/closing_term_report.h"
#include "reports/opening_term_report.h"
#include "reports/preview_window.h"
#include "window_behaviours/company_windows.h"
#include "window_behaviours/open_window.h"
#include "window_behaviours/show_unsaved.h"

#include <QApplication>
#include <QFileInfo>

namespace {

const QString kErrorTitle = QStringLiteral("Alvorenta - Erro");

void say(const QString& text, int icon = MB_ICONERROR)
{
    Application->MessageBox(text, icon == MB_ICONERROR ? kErrorTitle : QStringLiteral("Alvorenta - Informação"),
                            MB_OK | icon);
}

QString shown(const QString& place)
{
    return ShownPlace(place);
}

// The name in the company table of `folder`; "" when it has none yet.
QString companyNameIn(const QString& folder)
{
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(kEmpresaFile);
    table.Open();
    return table.Eof() ? QString() : table.FieldByName(QStringLiteral("Nome"))->AsString().trimmed();
}

QString companyInUseName()
{
    TTable* table = FTabelas ? FTabelas->EmpresaTbl : nullptr;
    if (!table || !table->Active() || table->Eof())
        return {};
    return table->FieldByName(QStringLiteral("Nome"))->AsString().trimmed();
}

// A table of the data module holds typing: a field written since its edit
// began, or a box bound to it with text not yet in its field. A row added
// with nothing typed into it holds nothing to lose.
bool holdsTyping(TTable* table)
{
    if (table->Modified())
        return true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (const TDBEdit* box : window->findChildren<TDBEdit*>()) {
            if (box->Modified() && box->DataSource() && box->DataSource()->DataSet() == table)
                return true;
        }
    }
    return false;
}

// What is typed and not saved is saved first, when the user agrees; false
// when it stays (refused, or the save failed).
bool typingSaved()
{
    struct Pending {
        TTable* table;
        QString question;
        QString what;
    };
    const Pending pending[] = {
        {FTabelas->LancamentoTbl,
         QStringLiteral("O lançamento em digitação não foi salvo. Salvá-lo e abrir a outra empresa?"),
         QStringLiteral("o lançamento não foi gravado")},
        {FTabelas->EmpresaTbl,
         QStringLiteral("Os dados da empresa em digitação não foram salvos. Salvá-los e abrir a outra empresa?"),
         QStringLiteral("os dados da empresa não foram gravados")},
    };
    for (const Pending& p : pending) {
        if (!holdsTyping(p.table))
            continue;
        if (Application->MessageBox(p.question, QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION)
            != IDYES)
            return false;
        if (!SaveWithRetry(p.table, p.what))
            return false;
    }
    return true;
}

// A report whose pages are being built or printed reads the company's
// tables: the change waits for it.
bool reportsAtRest()
{
    for (const TQuickRep* report :
         {FRelLancamento ? FRelLancamento->QuickRep1 : nullptr, FRelTermoAber ? FRelTermoAber->QuickRep1 : nullptr,
          FRelTermoFecha ? FRelTermoFecha->QuickRep1 : nullptr}) {
        if (report && report->Building())
            return false;
    }
    return !Printing();
}

// Every window of the company in use goes: those opened from the menu, and
// the previews of its reports.
void closeCompanyWindows()
{
    CloseCompanyWindows();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<TFVisualiza*>(window); preview && preview->isVisible())
            delete preview;
    }
}

// Closes the data module (and with it the company's tables), commits what
// is pending and makes the day's backup of a folder (a server's companies
// are copied with "livrocaixa-admin backup").
void closeCompany(const QString& place)
{
    CommitPendingWrites();
    delete FTabelas;
    FTabelas = nullptr;
    Session.Close();
    if (!IsServerPlace(place))
        BackUpCompany(place);
}

// Opens the data module on the folder the alias leads to. False, after the
// error was shown, when a table cannot be opened.
bool openCompany()
{
    try {
        Application->CreateForm(FTabelas);
        return true;
    } catch (...) {
        Application->ShowException(std::current_exception());
        return false;
    }
}

} // namespace

bool OpenOtherCompany(const QString& given)
{
    QString folder;
    try {
        folder = PlaceOf(given);
    } catch (const Exception& e) { // a server address that names no company, or holds a password
        say(e.Message());
        return false;
    }
    if (folder.isEmpty()) {
        say(QFileInfo::exists(given)
                ? QStringLiteral("%1 não é a pasta de uma empresa nem um arquivo dela: a pasta não "
                                 "tem as tabelas do Livro Caixa.")
                      .arg(shown(given))
                : QStringLiteral("A pasta %1 não existe.").arg(shown(given)));
        return false;
    }
    const QString former = CompanyPlace();
    if (SamePlace(folder, former)) {
        say(IsServerPlace(folder) ? QStringLiteral("A empresa %1 já está aberta.").arg(shown(folder))
                                  : QStringLiteral("A empresa da pasta %1 já está aberta.").arg(shown(folder)),
            MB_ICONINFORMATION);
        return false;
    }
    // The company's tables and its hold first: a refusal there asks nothing.
    std::unique_ptr<PlaceHold> lock = HoldDataFolder(folder);
    if (!lock)
        return false;
    if (!reportsAtRest()) {
        say(QStringLiteral("Um relatório está sendo montado ou impresso. Espere que termine e abra a outra empresa."));
        return false;
    }
    if (!typingSaved())
        return false;
    QString name;
    try {
        name = companyNameIn(folder);
        if (!LoginOpensFolder(folder) && !AskCompanyPassword(folder, name))
            return false;
    } catch (...) {
        Application->ShowException(std::current_exception());
        return false;
    }

    const BusyCursor busy;
    RememberCompany(former, companyInUseName());
    closeCompanyWindows();
    closeCompany(former);
    PointSessionAt(lock->Place());
    if (!openCompany()) {
        // The former company comes back, its lock still held.
        PointSessionAt(former);
        if (!openCompany()) {
            EndStartUp(QStringLiteral("As tabelas de %1 não puderam ser abertas de novo.").arg(shown(former)));
            return false;
        }
        if (FPrin)
            FPrin->Show();
        return false;
    }
    HoldCompany(std::move(lock));
    RememberCompany(CompanyPlace(), companyInUseName());
    if (FPrin) {
        FPrin->SetEnabled(true);
        FPrin->Show();
        FPrin->CheckLedger(); // its records and seals, as at the program's start
    }
    return true;
}
