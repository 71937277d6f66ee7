#include "statement_window/csv_column_choice.h"

#include "platform/forms/accessible_names.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/icons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The lists' first item: the file has no such column.
const QString kNoColumn = QStringLiteral("(nenhuma)");
// Enough of an example value to tell a date from an amount or a text.
constexpr int kExampleLength = 24;

void choose(QComboBox* list, int column)
{
    list->setCurrentIndex(column + 1);
}

int chosen(const QComboBox* list)
{
    return list->currentIndex() - 1;
}

} // namespace

CsvColumnChoice::CsvColumnChoice(QWidget* parent) : QGroupBox(QStringLiteral("Colunas do extrato"), parent)
{
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    m_lists = new QGridLayout;
    layout->addLayout(m_lists);

    // The tab order is the order of creation: down the first pair of
    // columns, then the second.
    Date = addList(QStringLiteral("&Data :"), 0, 0);
    Amount = addList(QStringLiteral("&Valor :"), 1, 0);
    Credit = addList(QStringLiteral("Crédi&to :"), 2, 0);
    Debit = addList(QStringLiteral("Dé&bito :"), 3, 0);
    Text = addList(QStringLiteral("&Histórico :"), 0, 2);
    Id = addList(QStringLiteral("Identi&ficador :"), 1, 2);
    Document = addList(QStringLiteral("Doc&umento :"), 2, 2);
    m_lists->setColumnStretch(1, 1);
    m_lists->setColumnStretch(3, 1);

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetCaption(QStringLiteral("&Lê o extrato"));
    BitBtn1->SetGlyph(Icons::CheckMark());
    m_lists->addWidget(BitBtn1, 3, 3, Qt::AlignRight);
}

QComboBox* CsvColumnChoice::addList(const QString& caption, int row, int column)
{
    auto* label = new QLabel(caption, this);
    auto* list = new QComboBox(this);
    NameByLabel(label, list);
    m_lists->addWidget(label, row, column);
    m_lists->addWidget(list, row, column + 1);
    return list;
}

// An item reads "Coluna 2: Valor (R$) - ex.: -45,90": the place, the
// header's name and the first row's value, so that a header of codes or of
// nothing still shows what the column holds.
void CsvColumnChoice::Ask(const QStringList& header, const QStringList& firstRow, const QString& message)
{
    Label1->setText(message);
    QStringList items{kNoColumn};
    for (qsizetype i = 0; i < header.size(); ++i) {
        QString item = QStringLiteral("Coluna %1").arg(i + 1);
        if (const QString name = header[i].simplified(); !name.isEmpty())
            item += QStringLiteral(": ") + name;
        if (const QString example = firstRow.value(i).simplified(); !example.isEmpty())
            item += QStringLiteral(" - ex.: ") + example.left(kExampleLength);
        items << item;
    }
    for (QComboBox* list : {Date, Amount, Credit, Debit, Text, Id, Document}) {
        list->clear();
        list->addItems(items);
    }
    const CsvColumns recognised = RecogniseCsvColumns(header);
    choose(Date, recognised.date);
    choose(Amount, recognised.amount);
    choose(Credit, recognised.credit);
    choose(Debit, recognised.debit);
    choose(Text, recognised.description);
    choose(Id, recognised.id);
    choose(Document, recognised.document);
}

CsvColumns CsvColumnChoice::Chosen() const
{
    CsvColumns columns;
    columns.date = chosen(Date);
    columns.amount = chosen(Amount);
    columns.credit = chosen(Credit);
    columns.debit = chosen(Debit);
    columns.description = chosen(Text);
    columns.id = chosen(Id);
    columns.document = chosen(Document);
    return columns;
}
