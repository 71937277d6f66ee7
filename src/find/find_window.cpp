/*
 * Lets the user describe entries, searches for them on a worker thread and lists what was found.
 * BitBtn1Click turns the boxes into conditions and starts the search; the worker posts its rows or
 * its error text back to the window's thread, where found fills the model behind the grid. The
 * counter m_search ties each result to the click that asked for it, so a late result cannot
 * replace a newer one. BitBtn2Click then hands the chosen entry's number to the callback set from
 * outside.
 */
#include "find/find_window.h"

#include "data/tabelas.h"
#include "find/find_request.h"
#include "find/found_entries_model.h"
#include "platform/errors/errors.h"
#include "platform/forms/accessible_names.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/fonts.h"
#include "platform/forms/handlers.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/screen.h"
#include "platform/forms/virtual_keys.h"
#include "platform/forms/window_settings.h"
#include "platform/table/number_text.h"
#include "platform/table/row_search.h"
#include "platform/table/table.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/help_key.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

TFLocaliza* FLocaliza = nullptr;

namespace {

const QString kError = QStringLiteral("Alvorenta - Erro");

QString foundText(int count)
{
    if (count == 0)
        return QStringLiteral("Nenhum lançamento encontrado.");
    if (count == 1)
        return QStringLiteral("1 lançamento encontrado.");
    return QStringLiteral("%1 lançamentos encontrados.").arg(FormatFloat(QStringLiteral("#,##0"), count));
}

} // namespace

TFLocaliza::TFLocaliza()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    resize(660, 460);
    SetHelpChapter(this, QStringLiteral("lancamentos.html#localizar"));
    SetKeyPreview(true);
    // With one thread, a search started while another runs waits for it to end; the earlier one is
    // not interrupted, only its result is dropped.
    m_worker.setMaxThreadCount(1);

    GroupBox1 = new QGroupBox(QStringLiteral("Procurar lançamentos"), this);
    GroupBox1->setGeometry(8, 4, 644, 108);
    Label1 = NewLabel(GroupBox1, QStringLiteral("Histórico contém :"), 8, 22, 120);
    Edit1 = NewEdit(GroupBox1, QRect(RightOf(Label1, 120), 20, 300, 21));
    Label2 = NewLabel(GroupBox1, QStringLiteral("Documento :"), 436, 22, 508);
    Edit2 = NewEdit(GroupBox1, QRect(RightOf(Label2, 508), 20, 97, 21));
    Edit2->setMaxLength(8);
    Label3 = NewLabel(GroupBox1, QStringLiteral("Valor :"), 8, 50, 120);
    Edit3 = NewEdit(GroupBox1, QRect(RightOf(Label3, 120), 48, 121, 21));
    Label4 = NewLabel(GroupBox1, QStringLiteral("até :"), 252, 50, 284);
    Edit4 = NewEdit(GroupBox1, QRect(RightOf(Label4, 284), 48, 121, 21));
    Label5 = NewLabel(GroupBox1, QStringLiteral("Data de :"), 8, 78, 120);
    MaskEdit1 = NewDateEdit(GroupBox1, QRect(RightOf(Label5, 120), 76, 81, 21));
    Label6 = NewLabel(GroupBox1, QStringLiteral("até :"), 252, 78, 284);
    MaskEdit2 = NewDateEdit(GroupBox1, QRect(RightOf(Label6, 284), 76, 81, 21));
    BitBtn1 = NewBitBtn(GroupBox1, QRect(520, 74, 113, 25), QStringLiteral("&Localiza"), TBitBtnKind::bkOK);
    BitBtn1->SetDefault(true);
    const std::pair<QLabel*, QWidget*> named[] = {{Label1, Edit1}, {Label2, Edit2},     {Label3, Edit3},
                                                  {Label4, Edit4}, {Label5, MaskEdit1}, {Label6, MaskEdit2}};
    for (const auto& [label, box] : named)
        NameByLabel(label, box);

    Label7 = NewLabel(this, QString(), QRect(8, 118, 644, 17));
    m_model = new FoundEntriesModel(this);
    Grid1 = new QTableView(this);
    Grid1->setModel(m_model);
    Grid1->setFont(MsSansSerif());
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setTabKeyNavigation(false);
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 6);
    Grid1->verticalHeader()->hide();
    Grid1->setAccessibleName(QStringLiteral("Lançamentos encontrados"));
    const int amountWidth = Grid1->fontMetrics().horizontalAdvance(QStringLiteral("-99.999.999.999,99")) + 12;
    // In the order of the model's columns. All but the history are measured in the grid's own
    // font, with 12 pixels to spare, so a larger desktop font does not cut them.
    const int widths[] = {Grid1->fontMetrics().horizontalAdvance(QStringLiteral("N. lançamento")) + 12,
                          Grid1->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12,
                          240,
                          Grid1->fontMetrics().horizontalAdvance(QStringLiteral("Documento")) + 12,
                          amountWidth,
                          amountWidth};
    for (int column = 0; column < int(std::size(widths)); ++column)
        Grid1->setColumnWidth(column, widths[column]);
    // Column 2, the history, takes whatever width is left. Its 240 above therefore counts only in
    // the sum below, which sets the window's width.
    Grid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    Label7->setBuddy(Grid1);
    // Wide enough for the history its width, beside amounts shown whole.
    int columns = 2 * Grid1->frameWidth() + Grid1->verticalScrollBar()->sizeHint().width();
    for (const int w : widths)
        columns += w;
    // The 16 is the gap of 8 pixels at each side of the grid. The window may grow here but does
    // not get narrower than it was.
    resize(std::max(width(), columns + 16), height());
    CentreOnScreen(this);

    BitBtn2 = NewBitBtn(this, QRect(8, 428, 161, 25), QStringLiteral("&Mostrar lançamento"), TBitBtnKind::bkCustom);
    BitBtn3 = NewBitBtn(this, QRect(539, 428, 113, 25), QStringLiteral("&Sair"), TBitBtnKind::bkClose);
    BitBtn3->SetCancel(true);
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFLocaliza::BitBtn1Click);
    Connect(BitBtn2, &TBitBtn::clicked, this, &TFLocaliza::BitBtn2Click);
    Connect(BitBtn3, &TBitBtn::clicked, this, &TFLocaliza::BitBtn3Click);
    Connect(Grid1, &QTableView::doubleClicked, this, &TFLocaliza::BitBtn2Click);
}

// A search still reading ends before the window goes: its result has
// nowhere to go, and the file it reads must not outlive the session.
TFLocaliza::~TFLocaliza()
{
    // The wait must come while the members still exist, since the worker posts to this object. A
    // result already posted but not yet delivered is discarded by Qt with the object.
    m_worker.waitForDone();
}

void TFLocaliza::FormShow()
{
    // The boxes keep their texts between two showings; with the history selected, typing replaces
    // the old one.
    Screen->SetCursor(crDefault);
    Edit1->setFocus();
    Edit1->selectAll();
}

// Enter on a found entry goes to it; anywhere else it finds (the default
// button).
void TFLocaliza::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key == VK_RETURN && QApplication::focusWidget() == Grid1) {
        // Clears the key so that Enter does not also press the default button, which would start a
        // new search and empty the grid.
        key = 0;
        BitBtn2Click();
    }
}

// The grid takes what the window's size gives; the buttons stay at the bottom.
void TFLocaliza::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    // At the height of 460, bottom is 427: the grid runs from 140 to 419 and the buttons sit at
    // 428, their place in the constructor. The floor of 60 keeps the grid's height from going
    // negative in a very low window.
    const int bottom = height() - 33;
    GroupBox1->resize(width() - 16, GroupBox1->height());
    Grid1->setGeometry(8, 140, width() - 16, std::max(60, bottom - 148));
    BitBtn2->move(8, bottom + 1);
    BitBtn3->move(width() - 8 - BitBtn3->width(), bottom + 1);
}

void TFLocaliza::BitBtn1Click()
{
    const FindTexts texts{Edit1->text(), Edit2->text(),     Edit3->text(),
                          Edit4->text(), MaskEdit1->Text(), MaskEdit2->Text()};
    std::vector<RowCondition> conditions;
    // A refused request returns before anything changes: the list stays, and a search under way
    // keeps its number and will still be shown.
    try {
        conditions = FindConditions(texts);
    } catch (const EConvertError& e) {
        Application->MessageBox(e.Message(), kError, MB_OK | MB_ICONERROR);
        return;
    }
    TTable* table = FTabelas->LancamentoTbl;
    QList<TField*> fields;
    // The fields are asked for in the order of the model's columns, because the model reads a
    // row's values by column number.
    for (const QString& name : FoundEntriesModel::FieldNames())
        fields << table->FieldByName(name);
    // Built on the window's thread; the worker only calls Run. Shared ownership keeps the search
    // alive after this handler has returned.
    auto search =
        std::make_shared<RowSearch>(*table, std::move(conditions), table->FieldByName(QStringLiteral("Data")), fields);
    const quint64 number = ++m_search;
    m_searching = true;
    // Emptying the list also takes away the current row, so BitBtn2Click has nothing to go to
    // until the new rows arrive.
    m_model->Clear();
    Label7->setText(QStringLiteral("Procurando..."));
    m_worker.start([this, search, number] {
        std::shared_ptr<const RowsReader> rows;
        QString failure;
        // An exception that left a pool thread would end the program, so it travels back as text.
        // An empty text tells found that the search succeeded.
        try {
            rows = search->Run();
        } catch (const Exception& e) {
            failure = e.Message();
        } catch (const std::exception&) {
            failure = QStringLiteral("A busca falhou.");
        }
        // Back on the window's thread; dropped when the window has gone.
        QMetaObject::invokeMethod(
            this, [this, number, rows, failure] { found(number, rows, failure); }, Qt::QueuedConnection);
    });
}

void TFLocaliza::found(quint64 search, std::shared_ptr<const RowsReader> rows, const QString& failure)
{
    // If search 1 ends after a second click, m_search is 2 and the rows are dropped. m_searching
    // stays true, for search 2 to clear.
    if (search != m_search)
        return; // a later search is under way
    m_searching = false;
    if (!failure.isEmpty()) {
        Label7->setText(QString());
        Application->MessageBox(QStringLiteral("Não foi possível procurar: %1").arg(failure), kError,
                                MB_OK | MB_ICONERROR);
        return;
    }
    m_model->SetRows(std::move(rows));
    // The rows were moved into the model, so the count has to come from there.
    Label7->setText(foundText(m_model->rowCount()));
    if (m_model->rowCount() > 0) {
        // This also makes row 0 the current one, so with the focus on the grid Enter goes straight
        // to the first entry found.
        Grid1->selectRow(0);
        Grid1->setFocus();
    }
}

// Reached from the button, a double click, and Enter in the grid. It does nothing without a
// current row or a callback, and it leaves this window open.
void TFLocaliza::BitBtn2Click()
{
    const QModelIndex current = Grid1->currentIndex();
    if (!current.isValid() || !m_goTo)
        return;
    m_goTo(m_model->EntryNumber(current.row()));
}

// A search under way is not cancelled: its number still matches, so found accepts its result.
void TFLocaliza::BitBtn3Click()
{
    Close();
}
