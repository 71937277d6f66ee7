/*
 * Builds the main window's menu, toolbar and workspace in code and joins each control to a handler
 * that mostly hands over to another module. The constructor makes the parts in the order they
 * depend on one another, and the list of recent companies is made afresh whenever its menu opens.
 * The close box, the door button and the exit item lead to one function, which keeps a single exit
 * dialog. Showing the window starts the check of the company's records if none is held, and a
 * change of company starts a new one through the same method.
 */
#include "app/main_window.h"

#include "app/about_window.h"
#include "app/exit_dialog.h"
#include "app/company_in_use.h"
#include "app/export_entries.h"
#include "app/open_company.h"
#include "app/recent_companies.h"
#include "app/saved_connections.h"
#include "app/ledger_check_at_start.h"
#include "closing_windows/change_history_window.h"
#include "closing_windows/close_period_window.h"
#include "closing_windows/closing_offer.h"
#include "charts/charts_window.h"
#include "company/company_window.h"
#include "data/company_place.h"
#include "data/entries_for_routine.h"
#include "data/reindex_tables.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "entries/entries_window.h"
#include "platform/forms/application.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/office_caption.h"
#include "platform/forms/screen.h"
#include "platform/forms/speed_button.h"
#include "platform/forms/window_settings.h"
#include "platform/os/calculator.h"
#include "platform/report/printer_setup_dialog.h"
#include "platform/table/session.h"
#include "reports/cash_book_report.h"
#include "reports/cash_book_window.h"
#include "reports/closing_term_window.h"
#include "reports/opening_term_window.h"
#include "statement_window/import_statement_file.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/help_key.h"
#include "window_behaviours/main_window_ref.h"
#include "window_behaviours/open_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QInputDialog>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

TFPrin* FPrin = nullptr;

TFPrin::TFPrin()
{
    SetMainWindowForm(this); // the windows opened from here reach it through this
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    OpenMaximized(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // MainMenu1 is created inside buildMenu, so that call must come before the layout takes the
    // menu bar. In the same way CoolBar2 must exist before buildToolbar, which places the buttons
    // on it.
    buildMenu();
    layout->setMenuBar(MainMenu1);

    CoolBar1 = NewPanel(this);
    CoolBar1->setFixedHeight(4);
    layout->addWidget(CoolBar1);
    CoolBar2 = NewPanel(this);
    CoolBar2->setFixedHeight(75);
    layout->addWidget(CoolBar2);
    buildToolbar();

    // The two strips above have fixed heights, so the stretch of 1 gives the workspace all the
    // height they leave. With NoFocus, neither a click nor the Tab key moves the keyboard focus
    // onto the empty area.
    Workspace = new QMdiArea(this);
    Workspace->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(Workspace, 1);

    // One dialog object is made here and run again by SpeedButton1Click at each request, from the
    // toolbar or the menu, so the handler set on it below holds for both ways in.
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    PrinterSetupDialog1->OnShow = [](QWidget* dialog) {
        SetHelpChapter(dialog, QStringLiteral("livro.html#impressao"));
    };
    MSOfficeCaption1 = new TMSOfficeCaption(this);

    // The main window outlives the message loop: the check's worker is
    // waited for as the loop ends.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_ledgerCheck.reset(); });
    // A book of a period printed whole: the offer to close it.
    if (FRelLancamento)
        QObject::connect(FRelLancamento, &TFRelLancamento::BookPrinted, this,
                         [](const QDate& periodEnd) { RunHandler([&] { OfferToCloseAfterPrint(periodEnd); }); });
}

// Defined here rather than in the header because the header only forward-declares
// StartUpLedgerCheck: destroying the unique_ptr that holds it needs the complete type, which this
// file includes.
TFPrin::~TFPrin() = default;

void TFPrin::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    // Adds one item, connects it and returns the action for its member. The letter after "&" in a
    // caption is the access key, and no two fixed items of the same menu share one; a new item
    // needs a letter still free in its menu.
    const auto item = [this](QMenu* menu, const QString& caption, void (TFPrin::*handler)()) {
        QAction* action = menu->addAction(caption);
        Connect(action, &QAction::triggered, this, handler);
        return action;
    };

    Cadastro1 = MainMenu1->addMenu(QStringLiteral("&Empresa"));
    Empresa1 = item(Cadastro1, QStringLiteral("&Cadastro"), &TFPrin::Empresa1Click);
    AbrirEmpresa1 = item(Cadastro1, QStringLiteral("Abrir &outra empresa..."), &TFPrin::AbrirEmpresa1Click);
    AbrirEmpresa1->setShortcut(QKeySequence::Open);
    AbrirServidor1 = item(Cadastro1, QStringLiteral("Abrir empresa no ser&vidor..."), &TFPrin::AbrirServidor1Click);
    N2 = Cadastro1->addSeparator(); // the last companies follow, listed as the menu opens
    // The list is built at each opening, not once here, because the company in use and the recent
    // ones change while the program runs.
    Connect(Cadastro1, &QMenu::aboutToShow, this, &TFPrin::listRecentCompanies);
    // listRecentCompanies inserts its items before N1, so N1 must stay right after N2 for them to
    // land between the two separators.
    N1 = Cadastro1->addSeparator();
    Sair1 = item(Cadastro1, QStringLiteral("&Sair"), &TFPrin::Sair1Click);

    Lanamentos1 = MainMenu1->addMenu(QStringLiteral("&Lançamentos"));
    LanamentosConsultas1 =
        item(Lanamentos1, QStringLiteral("&Lançamentos/Consultas"), &TFPrin::LanamentosConsultas1Click);

    Relatrios1 = MainMenu1->addMenu(QStringLiteral("&Relatórios"));
    TermodeAbertura1 = item(Relatrios1, QStringLiteral("Termo de &Abertura"), &TFPrin::TermodeAbertura1Click);
    Termodeencerramento1 =
        item(Relatrios1, QStringLiteral("Termo de &Encerramento"), &TFPrin::Termodeencerramento1Click);
    Livrocaixa1 = item(Relatrios1, QStringLiteral("&Livro Caixa"), &TFPrin::Livrocaixa1Click);
    Graficos1 = item(Relatrios1, QStringLiteral("&Gráficos..."), &TFPrin::Graficos1Click);
    Relatrios1->addSeparator();
    // The toolbar's printer button, also from the menu and the keyboard.
    Impressora1 = item(Relatrios1, QStringLiteral("Configurar &impressora..."), &TFPrin::SpeedButton1Click);
    Impressora1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));

    Utilit1 = MainMenu1->addMenu(QStringLiteral("&Utilitários"));
    Reindexa1 = item(Utilit1, QStringLiteral("&Reindexa"), &TFPrin::Reindexa1Click);
    Exportar1 = item(Utilit1, QStringLiteral("&Exportar lançamentos..."), &TFPrin::Exportar1Click);
    ImportarExtrato1 = item(Utilit1, QStringLiteral("&Importar extrato bancário..."), &TFPrin::ImportarExtrato1Click);
    FecharPeriodo1 = item(Utilit1, QStringLiteral("&Fechar período..."), &TFPrin::FecharPeriodo1Click);
    Historico1 = item(Utilit1, QStringLiteral("&Histórico de alterações..."), &TFPrin::Historico1Click);
    Sobre1 = item(Utilit1, QStringLiteral("&Sobre..."), &TFPrin::Sobre1Click);

    Ajuda1 = MainMenu1->addMenu(QStringLiteral("A&juda"));
    Manual1 = item(Ajuda1, QStringLiteral("&Manual do Livro Caixa"), &TFPrin::Manual1Click);
    Manual1->setShortcut(QKeySequence(Qt::Key_F1));
}

void TFPrin::buildToolbar()
{
    // The buttons are placed by hand, without a layout. Each is 33 wide and starts 40 after the
    // one before, which leaves gaps of 7 (8 + 33 = 41, the next at 48); they end at 1 + 69 = 70,
    // inside the strip's height of 75.
    SpeedButton1 = NewSpeedButton(CoolBar2, QRect(8, 1, 33, 69), Icons::Printer());
    SpeedButton2 = NewSpeedButton(CoolBar2, QRect(48, 1, 33, 69), Icons::Calculator());
    SpeedButton3 = NewSpeedButton(CoolBar2, QRect(88, 1, 33, 69), Icons::OpenDoor());
    for (TSpeedButton* button : {SpeedButton1, SpeedButton2, SpeedButton3})
        button->setAutoRaise(false); // not transparent
    // Pictures only, no hints: the names say what each does to a screen reader.
    SpeedButton1->setAccessibleName(QStringLiteral("Configurar impressora"));
    SpeedButton2->setAccessibleName(QStringLiteral("Calculadora"));
    SpeedButton3->setAccessibleName(QStringLiteral("Sair"));
    Connect(SpeedButton1, &TSpeedButton::clicked, this, &TFPrin::SpeedButton1Click);
    Connect(SpeedButton2, &TSpeedButton::clicked, this, &TFPrin::SpeedButton2Click);
    Connect(SpeedButton3, &TSpeedButton::clicked, this, &TFPrin::SpeedButton3Click);
}

// One exit dialog at a time: a request while one is open brings it to the
// front instead of opening a second.
void OpenExitDialog()
{
    // A QPointer turns null by itself when the dialog is destroyed, so the next request makes a
    // new one. FSaida is a plain pointer and cannot tell whether its dialog still exists.
    static QPointer<TFSaida> open;
    const BusyCursor busy;
    if (open) {
        open->Show();
        return;
    }
    FSaida = MakeForm<TFSaida>();
    open = FSaida;
    // The application owns the dialog; the main window is only set as its owner window.
    Application->Own(FSaida);
    FSaida->SetOwnerWindow(FPrin);
    FSaida->Show();
}

void TFPrin::SpeedButton1Click()
{
    PrinterSetupDialog1->Execute(); // cancelled: nothing changes
}

void TFPrin::SpeedButton2Click()
{
    StartCalculator(); // nothing is reported when there is none
}

void TFPrin::SpeedButton3Click()
{
    OpenExitDialog();
}

void TFPrin::Empresa1Click()
{
    CreateOnceAndShow(FEmpresa, this);
}

void TFPrin::LanamentosConsultas1Click()
{
    CreateOnceAndShow(FLancamento, this);
}

void TFPrin::TermodeAbertura1Click()
{
    CreateOnceAndShow(FTermoAber, this);
}

void TFPrin::Termodeencerramento1Click()
{
    CreateOnceAndShow(FTermoFecha, this);
}

void TFPrin::Livrocaixa1Click()
{
    CreateOnceAndShow(FLivroCaixa, this);
}

void TFPrin::AbrirEmpresa1Click()
{
    // The chooser starts in the folder that contains the current company's, where its neighbours
    // are likely to be; with no company, or one on a server, it starts in the home folder.
    // cleanPath matters for a trailing slash: "/dados/loja/" becomes "/dados/loja", whose
    // absolutePath is "/dados", while the uncleaned form would give "/dados/loja" itself.
    const QString current = CompanyPlace();
    const QString start = current.isEmpty() || IsServerPlace(current)
                              ? QDir::homePath()
                              : QFileInfo(QDir::cleanPath(current)).absolutePath();
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Abrir outra empresa"), start);
    // A cancelled chooser returns an empty path, and nothing happens. Whether the folder holds a
    // company is checked by OpenOtherCompany, which also tells the user.
    if (!folder.isEmpty())
        OpenOtherCompany(folder);
}

// The address of a company on a server, typed or picked among the saved
// connections (saved_connections.h) and the server companies opened last.
void TFPrin::AbrirServidor1Click()
{
    // Saved connections come first, so the first of them is the one proposed. A recent company is
    // added only if its address is not listed already; the comparison is of the exact text, so two
    // spellings of one address both appear.
    QStringList known;
    for (const SavedConnection& saved : SavedConnections())
        known << saved.address;
    for (const RecentCompany& company : RecentCompanies())
        if (IsServerPlace(company.folder) && !known.contains(company.folder))
            known << company.folder;
    bool given = false;
    const QString address =
        QInputDialog::getItem(this, QStringLiteral("Abrir empresa no servidor"),
                              QStringLiteral("Endereço da empresa (postgresql://usuário@servidor/banco?empresa=NOME):"),
                              known, 0, true, &given);
    // Cancelling leaves given false, and an address of spaces alone counts as none. The trimmed
    // text goes on, so blanks pasted around an address do no harm.
    if (given && !address.trimmed().isEmpty())
        OpenOtherCompany(address.trimmed());
}

// The last companies but the one in use, numbered, between the two lines
// of the menu: "&1 Alvorenta Ltda (/home/ana/empresas/alvorenta)".
void TFPrin::listRecentCompanies()
{
    // Deleting a QAction also takes it out of the menu. The list must be cleared along with it, or
    // the next opening would delete the same actions again.
    for (QAction* action : m_recent)
        delete action;
    m_recent.clear();
    const QString current = CompanyPlace();
    for (const RecentCompany& company : RecentCompanies()) {
        // The company in use is skipped before numbering, and the number comes from the items
        // already added, so no gap appears: with the second of three companies in use, the other
        // two are 1 and 2.
        if (SamePlace(company.folder, current))
            continue;
        const QString name = company.name.isEmpty() ? QStringLiteral("(sem nome)") : company.name;
        // The number is filled in first, then name and place in one call, so a "%3" within a name
        // stays plain text. Each "&" in them is doubled, since a single one would be taken as an
        // access key: "Pai & Filho" is passed as "Pai && Filho" and shown with one.
        auto* action = new QAction(QStringLiteral("&%1 %2 (%3)")
                                       .arg(m_recent.size() + 1)
                                       .arg(QString(name).replace(u'&', QStringLiteral("&&")),
                                            ShownPlace(company.folder).replace(u'&', QStringLiteral("&&"))),
                                   Cadastro1);
        // Copied for the lambda, which runs long after the loop's company has gone.
        const QString folder = company.folder;
        connect(action, &QAction::triggered, this, [folder] { RunHandler([&] { OpenOtherCompany(folder); }); });
        Cadastro1->insertAction(N1, action);
        m_recent.append(action);
    }
    // Without recent companies N2 is hidden, as it would otherwise stand directly against N1.
    N2->setVisible(!m_recent.isEmpty());
}

void TFPrin::Graficos1Click()
{
    CreateOnceAndShow(FGraficos, this);
}

void TFPrin::Reindexa1Click()
{
    // An entry being typed in the entries window waits there: the indexes are
    // rebuilt through the stored rows.
    const EntriesForRoutine entries;
    // The entries object lives until this handler returns, so it covers the whole of the
    // reindexing, the question included.
    ReindexTables(entries.Table(), FTabelas->SenhaTbl); // no hourglass: it asks first
}

void TFPrin::Exportar1Click()
{
    ExportEntriesToChosenFile();
}

void TFPrin::ImportarExtrato1Click()
{
    ImportStatementFromChosenFile(this);
}

void TFPrin::FecharPeriodo1Click()
{
    CreateOnceAndShow(FFechaPeriodo, this);
}

void TFPrin::Historico1Click()
{
    CreateOnceAndShow(FHistorico, this);
}

void TFPrin::Sobre1Click()
{
    CreateOnceAndShow(FSobre, this);
}

void TFPrin::Manual1Click()
{
    OpenManual(QStringLiteral("index.html"));
}

// Nothing ends here: the request only brings up the exit dialog, like the door button.
void TFPrin::Sair1Click()
{
    OpenExitDialog();
}

void TFPrin::FormShow()
{
    Screen->SetCursor(crDefault);
    // The window is shown many times, for instance after it was hidden behind the exit dialog, and
    // a check already held is not started again. That is why OpenOtherCompany calls CheckLedger
    // itself after showing the window.
    if (!m_ledgerCheck)
        CheckLedger();
}

void TFPrin::CheckLedger()
{
    // The former check is destroyed before the new one is made; assignment alone would construct
    // the new one first, and both would exist for a while. Without a data module the pointer stays
    // null, and the next FormShow tries again.
    m_ledgerCheck.reset();
    // The alias is read at this moment, so after a change of company the path is that of the new
    // one; the session must already point there.
    if (FTabelas)
        m_ledgerCheck =
            std::make_unique<StartUpLedgerCheck>(PlaceTablePath(Session.AliasPath(kTablesAlias), kMovtosFile));
}

// While a window that disables the main window is open, its close box does
// nothing, like the rest of it; otherwise the main window hides, as the
// platform proposes, behind the exit dialog.
void TFPrin::FormClose(TCloseAction& action)
{
    // OpenOtherCompany enables this window again after a change of company; left disabled, it
    // would go on ignoring its close box.
    if (!Enabled()) {
        action = TCloseAction::caNone;
        return;
    }
    OpenExitDialog();
}
