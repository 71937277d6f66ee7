#include "statement_window/statement_window.h"

#include "data/company_place.h"
#include "data/entries_for_routine.h"
#include "data/tabelas.h"
#include "ledger/closed_period_error.h"
#include "platform/errors/errors.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/office_caption.h"
#include "platform/forms/screen.h"
#include "platform/forms/title_panel.h"
#include "platform/forms/virtual_keys.h"
#include "platform/forms/window_settings.h"
#include "platform/table/number_locale.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "statement_window/csv_column_choice.h"
#include "statement_window/statement_grid.h"
#include "statement_window/statement_lines_model.h"
#include "statement_window/statement_reader.h"
#include "statements/import_statement.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/help_key.h"
#include "window_behaviours/close_keys.h"
#include "window_behaviours/main_window_ref.h"
#include "window_behaviours/open_window.h"
#include "window_behaviours/sub_window.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

QPointer<TFExtrato> FExtrato;

namespace {

const QString kErrorTitle = QStringLiteral("Alvorenta - Erro");

// The bar's steps: fine enough for a smooth bar, far from an int's limit
// whatever the file's size.
constexpr int kBarSteps = 1000;

} // namespace

TFExtrato::TFExtrato()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    // Room for a whole history beside the other columns where the screen
    // has it; sizeable, the list takes what the window gains.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(std::min(1200, screen.width() - 40), std::min(640, screen.height() - 40));
    CentreOnScreen(this);
    SetKeyPreview(true);

    auto* layout = new QVBoxLayout(this);
    Panel1 = new TTitlePanel(this);
    Panel1->setFixedHeight(33);
    Panel1->SetCaption(QStringLiteral("Importar extrato bancário"));
    SetHelpChapter(this, QStringLiteral("extrato.html#janela"));
    layout->addWidget(Panel1);

    Label1 = new QLabel(this);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(Label1);
    Label2 = new QLabel(this);
    Label2->setVisible(false); // until the statement is read
    layout->addWidget(Label2);

    auto* work = new QHBoxLayout;
    Label3 = new QLabel(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, kBarSteps);
    ProgressBar1->setAccessibleName(QStringLiteral("Leitura do extrato"));
    work->addWidget(Label3);
    work->addWidget(ProgressBar1, 1);
    layout->addLayout(work);

    // The tab order is the order of creation: the columns' question, the
    // list, then the buttons.
    GroupBox1 = new CsvColumnChoice(this);
    GroupBox1->setVisible(false);
    layout->addWidget(GroupBox1);
    Connect(GroupBox1->BitBtn1, &TBitBtn::clicked, this, &TFExtrato::ColumnsChosen);

    Lines1 = new StatementLinesModel(this);
    Grid1 = new StatementGrid(this);
    Grid1->setAccessibleName(QStringLiteral("Linhas do extrato"));
    Grid1->SetLines(Lines1);
    layout->addWidget(Grid1, 1);
    Connect(Lines1, &StatementLinesModel::TicksChanged, this, &TFExtrato::showTotals);

    auto* totals = new QHBoxLayout;
    totals->setSpacing(3 * fontMetrics().averageCharWidth());
    Label4 = new QLabel(this);
    Label5 = new QLabel(this);
    Label6 = new QLabel(this);
    for (QLabel* label : {Label4, Label5, Label6})
        totals->addWidget(label);
    totals->addStretch(1);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetCaption(QStringLiteral("&Importa"));
    BitBtn1->SetGlyph(Icons::CheckMark());
    BitBtn2 = new TBitBtn(this);
    BitBtn2->SetCaption(QStringLiteral("&Cancela"));
    BitBtn2->SetGlyph(Icons::Cross());
    BitBtn2->SetCancel(true); // Esc
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFExtrato::BitBtn1Click);
    Connect(BitBtn2, &TBitBtn::clicked, this, &TFExtrato::BitBtn2Click);

    // What the reader tells comes from the event loop, like a click.
    m_reader = new StatementReader(this);
    connect(m_reader, &StatementReader::Progress, this, [this](const QString& what, qint64 done, qint64 total) {
        RunHandler([&] { readProgress(what, done, total); });
    });
    Connect(m_reader, &StatementReader::Read, this, &TFExtrato::statementRead);
    connect(m_reader, &StatementReader::ColumnsUnknown, this,
            [this](const QStringList& header, const QStringList& firstRow, const QString& message) {
                RunHandler([&] { columnsUnknown(header, firstRow, message); });
            });
    connect(m_reader, &StatementReader::Failed, this,
            [this](const QString& message) { RunHandler([&] { readFailed(message); }); });

    SetCloseKey(this); // Ctrl+W, as "Cancela"
    MSOfficeCaption1 = new TMSOfficeCaption(this);
    showTotals();
}

void TFExtrato::Open(const QString& path)
{
    m_path = path;
    Label1->setText(QStringLiteral("Arquivo: %1").arg(QDir::toNativeSeparators(path)));
    startReading(std::nullopt);
}

void TFExtrato::startReading(const std::optional<CsvColumns>& columns)
{
    m_columns = columns;
    GroupBox1->setVisible(false);
    Lines1->SetStatement({});
    Label2->setVisible(false);
    showWork(QStringLiteral("Lendo o extrato..."));
    const TTable* entries = FTabelas->LancamentoTbl;
    m_reader->Start(
        {m_path, PlaceTablePath(Session.AliasPath(entries->DatabaseName()), entries->TableName()), Session.Passwords()},
        columns);
}

void TFExtrato::showWork(const QString& what)
{
    Label3->setText(what);
    ProgressBar1->setValue(0);
    for (QWidget* part : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(ProgressBar1)})
        part->setVisible(!what.isEmpty());
    BitBtn1->setEnabled(false);
}

void TFExtrato::FormShow()
{
    Screen->SetCursor(crDefault);
    Grid1->setFocus();
}

void TFExtrato::FormActivate()
{
    DisableMainWindow(MainWindowForm());
}

// Closing stops a reading under way; the window goes with its lines.
void TFExtrato::FormClose(TCloseAction& action)
{
    m_reader->Stop();
    EnableMainWindow(MainWindowForm());
    action = TCloseAction::caFree;
}

// Esc while a history is being changed gives the history back and leaves
// the window open; otherwise it is "Cancela".
void TFExtrato::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key == VK_ESCAPE && Grid1->Editing()) {
        Grid1->CancelEdit();
        key = 0;
    }
}

void TFExtrato::readProgress(const QString& what, qint64 done, qint64 total)
{
    if (!what.isEmpty())
        Label3->setText(what);
    ProgressBar1->setValue(total > 0 ? int(std::min(done, total) * kBarSteps / total) : 0);
}

void TFExtrato::statementRead()
{
    showWork({});
    Statement statement = m_reader->TakeStatement();
    Label2->setText(statement.account.isEmpty() ? QStringLiteral("Conta: (o extrato não diz)")
                                                : QStringLiteral("Conta: %1").arg(statement.account));
    Label2->setVisible(true);
    Lines1->SetStatement(std::move(statement));
    if (Lines1->rowCount() > 0)
        Grid1->setCurrentIndex(Lines1->index(0, StatementLinesModel::TickColumn));
    Grid1->setFocus();
}

void TFExtrato::columnsUnknown(const QStringList& header, const QStringList& firstRow, const QString& message)
{
    showWork({});
    GroupBox1->Ask(header, firstRow, message);
    GroupBox1->setVisible(true);
    GroupBox1->Date->setFocus();
}

// A file read with the columns the user chose may fail on a wrong choice
// (a text taken for the date): the question comes back with the choice as
// it was. Any other failure ends the import.
void TFExtrato::readFailed(const QString& message)
{
    showWork({});
    Application->MessageBox(message, kErrorTitle, MB_OK | MB_ICONERROR);
    if (!m_columns) {
        Close();
        return;
    }
    GroupBox1->setVisible(true);
    GroupBox1->Date->setFocus();
}

void TFExtrato::ColumnsChosen()
{
    const CsvColumns columns = GroupBox1->Chosen();
    if (!columns.Usable()) {
        Application->MessageBox(QStringLiteral("Escolha a coluna da data e a do valor (ou as de crédito e débito)."),
                                kErrorTitle, MB_OK | MB_ICONERROR);
        return;
    }
    startReading(columns);
}

void TFExtrato::showTotals()
{
    const ImportResult planned = PlannedImport(Lines1->GetStatement());
    Label4->setText(QStringLiteral("Entradas: %1").arg(AmountText(planned.in)));
    Label5->setText(QStringLiteral("Saídas: %1").arg(AmountText(planned.out)));
    Label6->setText(QStringLiteral("Lançamentos: %1").arg(NumberLocale().toString(planned.imported)));
    BitBtn1->setEnabled(planned.imported > 0 && !m_reader->Busy());
}

bool TFExtrato::accountConfirmed(const QString& lastAccount) const
{
    const QString account = Lines1->GetStatement().account;
    if (account.isEmpty() || lastAccount.isEmpty() || account == lastAccount)
        return true;
    return Application->MessageBox(QStringLiteral("A conta deste extrato (%1) não é a da última importação (%2). "
                                                  "Importa assim mesmo?")
                                       .arg(account, lastAccount),
                                   QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION)
           == IDYES;
}

// All or nothing: the lines go in with one write, or the window stays as it
// was, with the cause told, for another try.
void TFExtrato::BitBtn1Click()
{
    Grid1->CommitEdit(); // Alt+I while a history is being changed keeps it
    ImportResult result;
    try {
        const EntriesForRoutine entries;
        if (!accountConfirmed(LastImportedAccount(entries.Table())))
            return;
        showWork(QStringLiteral("Importando..."));
        const BusyCursor busy;
        result = ImportStatementLines(entries.Table(), Lines1->GetStatement(),
                                      [this](const QString& what, qint64 done, qint64 total) {
                                          // The write runs on this thread, in one transaction that
                                          // the event loop would commit half-way: a repaint only.
                                          readProgress(what, done, total);
                                          ProgressBar1->repaint();
                                      });
    } catch (const EClosedPeriod& e) {
        refused(e.Message()); // names the line and says that nothing went in
        return;
    } catch (const Exception& e) {
        refused(e.Message() + QStringLiteral("\nNada foi importado."));
        return;
    }
    showWork({});
    Application->MessageBox(ImportSummaryText(result), QStringLiteral("Alvorenta - Informação"),
                            MB_OK | MB_ICONINFORMATION);
    Close();
}

void TFExtrato::refused(const QString& why)
{
    showWork({});
    showTotals();
    Application->MessageBox(why, kErrorTitle, MB_OK | MB_ICONERROR);
}

void TFExtrato::BitBtn2Click()
{
    Close();
}
