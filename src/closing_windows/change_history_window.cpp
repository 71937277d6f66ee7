/*
 * Shows the records of changes in a read-only list, filtered by dates and entry number, and
 * exports them as CSV. What the boxes hold takes effect only through BitBtn1: typedFilter checks
 * it, the result goes into m_filter, and list() gives the model new sources made from it. The
 * export and each new showing work from m_filter too, so text typed but not applied changes
 * nothing. The window disables the main window when activated and enables it again on closing, and
 * those two calls must stay paired.
 */
#include "closing_windows/change_history_window.h"

#include "closing_windows/change_records_model.h"
#include "closing_windows/csv_file.h"
#include "data/tabelas.h"
#include "platform/errors/errors.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/office_caption.h"
#include "platform/forms/save_file_dialog.h"
#include "platform/forms/screen.h"
#include "platform/forms/title_panel.h"
#include "platform/forms/window_settings.h"
#include "platform/table/date_text.h"
#include "platform/table/number_text.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/help_key.h"
#include "window_behaviours/main_window_ref.h"
#include "window_behaviours/open_window.h"
#include "window_behaviours/sub_window.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>

TFHistorico* FHistorico = nullptr;

namespace {

const QString kError = QStringLiteral("Alvorenta - Erro");

// The buddy lets the letter after the ampersand in the label move the focus to the box. The box
// must therefore exist first, which is why the constructor makes each box before its label.
QLabel* labelFor(QWidget* parent, const QString& text, int x, int y, int boxX, QWidget* box)
{
    QLabel* label = NewLabel(parent, text, x, y, boxX);
    label->setBuddy(box);
    return label;
}

} // namespace

TFHistorico::TFHistorico()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    resize(784, 480); // sizeable: the list takes the room
    CentreOnScreen(this);
    SetHelpChapter(this, QStringLiteral("fechamento.html#historico"));

    Panel1 = new TTitlePanel(this);
    Panel1->setGeometry(8, 0, 425, 33);
    Panel1->SetCaption(QStringLiteral("Histórico de alterações"));

    MaskEdit1 = NewDateEdit(this, QRect(48, 44, 81, 21));
    Label1 = labelFor(this, QStringLiteral("&De :"), 16, 47, 48, MaskEdit1);
    MaskEdit2 = NewDateEdit(this, QRect(176, 44, 81, 21));
    Label2 = labelFor(this, QStringLiteral("A&té :"), 144, 47, 176, MaskEdit2);
    Edit1 = NewEdit(this, QRect(360, 44, 81, 21));
    // At most nine digits or nothing at all, so typedFilter can convert the text without checking
    // for signs, letters or overflow.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), Edit1));
    Label3 = labelFor(this, QStringLiteral("&Lançamento :"), 272, 47, 360, Edit1);
    BitBtn1 = NewBitBtn(this, QRect(456, 42, 91, 25), QStringLiteral("&Filtrar"), Icons::WrittenPage());
    BitBtn1->SetDefault(true);
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFHistorico::BitBtn1Click);

    m_model = new ChangeRecordsModel(this);
    Grid1 = new QTableView(this);
    Grid1->setModel(m_model);
    Grid1->setAccessibleName(QStringLiteral("Registros de alterações"));
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setTabKeyNavigation(false);
    Grid1->setWordWrap(false);
    // Rows of one height, never measured: a million of them scroll at once.
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 6);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [column, width] : {std::pair{0, 170}, {1, 120}, {2, 110}, {3, 75}, {4, 220}, {5, 220}})
        Grid1->setColumnWidth(column, width);

    // The zero coordinates here and for the two buttons below are placeholders; resizeEvent sets
    // the real positions.
    Label4 = NewLabel(this, QString(), QRect(16, 0, 400, 17));
    BitBtn2 = NewBitBtn(this, QRect(0, 0, 131, 25), QStringLiteral("E&xportar CSV..."), Icons::Save());
    Connect(BitBtn2, &TBitBtn::clicked, this, &TFHistorico::BitBtn2Click);
    BitBtn3 = NewBitBtn(this, QRect(0, 0, 91, 25), QStringLiteral("&Fechar"), Icons::OpenDoor());
    BitBtn3->SetCancel(true);
    Connect(BitBtn3, &TBitBtn::clicked, this, &TFHistorico::BitBtn3Click);

    MSOfficeCaption1 = new TMSOfficeCaption(this);
}

// Qt holds back the resize event of a hidden widget until it is about to be shown, so the
// constructor's resize() does not get here before the controls exist. At 784 by 480 the list is
// 768 by 363 and ends at 439, BitBtn2 stands at 546 and BitBtn3 at 685, both at 447, leaving 8
// pixels below them. The widths 131 and 91 repeat those given in the constructor and must change
// with them.
void TFHistorico::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    const int w = width(), h = height();
    Grid1->setGeometry(8, 76, w - 16, h - 76 - 41);
    Label4->move(16, h - 29);
    BitBtn2->move(w - 8 - 91 - 8 - 131, h - 33);
    BitBtn3->move(w - 8 - 91, h - 33);
}

void TFHistorico::FormShow()
{
    Screen->SetCursor(crDefault);
    // Uses m_filter and not the boxes: records added since the last showing appear, but a filter
    // typed and not applied does not count.
    list(); // anew, with the filter last applied

    Grid1->setFocus();
}

void TFHistorico::FormActivate()
{
    // Activation can happen more than once during a showing, so this may run again before
    // FormClose undoes it.
    DisableMainWindow(MainWindowForm());
}

void TFHistorico::FormClose(TCloseAction&)
{
    EnableMainWindow(MainWindowForm());
}

std::optional<ChangeFilter> TFHistorico::typedFilter()
{
    ChangeFilter filter;
    // Each box is paired with a pointer to the field it fills, so both dates go through the same
    // conversion. The first bad one ends the loop with its message and the focus in that box, and
    // the half-filled filter is dropped.
    for (const auto& [box, day] : {std::pair{MaskEdit1, &filter.from}, {MaskEdit2, &filter.to}}) {
        try {
            *day = IsBlankDateText(box->Text()) ? QDate() : StrToDate(box->Text()); // blank: that end open
        } catch (const EConvertError&) {
            Application->MessageBox(QStringLiteral("Digite uma data válida (dd/mm/aaaa) ou deixe a data em branco."),
                                    kError, MB_OK | MB_ICONERROR);
            box->setFocus();
            return std::nullopt;
        }
    }
    filter.entry = Edit1->text().toLongLong(); // digits only; empty: 0, every entry
    return filter;
}

void TFHistorico::list()
{
    const BusyCursor busy;
    // The two functions given to the model hold their own copies of the filter, because the model
    // calls them later, as pages are needed. Count and pages must use the same filter, or the rows
    // would not match the number of rows announced. The table is reached through FTabelas at each
    // call, so it has to be there as long as the list is in use.
    const ChangeFilter filter = m_filter;
    m_model->SetSource([filter] { return CountChangeRecords(*FTabelas->LancamentoTbl, filter); },
                       [filter](qint64 offset, int limit) {
                           return ReadChangeRecords(*FTabelas->LancamentoTbl, filter, offset, limit);
                       });
    // Read after SetSource, so the label counts the records of the new filter, including those on
    // pages not read yet.
    Label4->setText(CountText(m_model->rowCount(), QStringLiteral("registro"), QStringLiteral("registros")));
    // An empty list has no first row to select.
    if (m_model->rowCount() > 0)
        Grid1->setCurrentIndex(m_model->index(0, 0));
}

void TFHistorico::BitBtn1Click()
{
    // A rejected filter leaves both m_filter and the list as they were, so the two keep matching.
    const std::optional<ChangeFilter> filter = typedFilter();
    if (!filter)
        return;
    m_filter = *filter;
    list();
}

// The records the list shows, with the filter it was made with, to a file.
void TFHistorico::BitBtn2Click()
{
    const QString fileName = AskSaveFileName({QStringLiteral("Exportar histórico de alterações"),
                                              QDir::home().filePath(QStringLiteral("historico.csv")),
                                              QStringLiteral("Planilhas CSV (*.csv)"), QStringLiteral("csv")});
    if (fileName.isEmpty())
        return;
    // Declared outside the block because the message needs it after the block has ended. The block
    // restores the cursor before the message box opens, so the user does not face a busy pointer
    // there.
    qsizetype count = 0;
    {
        const BusyCursor busy;
        // Reads every record of the filter in one call, without the offset and limit the list
        // uses, so the file is not confined to the pages scrolled to. The records are read anew,
        // and count comes from this reading, not from the label.
        const QList<ChangeRecord> records = ReadChangeRecords(*FTabelas->LancamentoTbl, m_filter);
        count = records.size();
        WriteCsvFile(fileName, ChangeRecordsCsv(records));
    }
    // Reached only when reading and writing have both returned; an exception from either leaves
    // the handler before this message.
    Application->MessageBox(
        QStringLiteral("%1 para %2.")
            .arg(CountText(count, QStringLiteral("registro exportado"), QStringLiteral("registros exportados")),
                 QDir::toNativeSeparators(fileName)),
        QStringLiteral("Alvorenta - Informação"), MB_OK | MB_ICONINFORMATION);
}

void TFHistorico::BitBtn3Click()
{
    Close();
}
