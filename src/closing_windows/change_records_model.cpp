/*
 * Feeds a table view from change records that are fetched in pages when a cell is asked for.
 * SetSource takes the record count once and stores the page reader; after that data() gets its row
 * through record(), which looks in m_pages and calls the reader on a miss. m_used holds the same
 * page numbers as m_pages, ordered by last use, and decides which page is dropped. The cache is
 * mutable because views reach it through const methods. The row count stays as read until
 * SetSource is called again.
 */
#include "closing_windows/change_records_model.h"

#include <algorithm>
#include <limits>

namespace {

enum Column { kMoment, kUser, kAction, kEntry, kBefore, kAfter, kDetail, kColumns };

// "2025-04-02T10:15:03-03:00" as a person reads it: "02/04/2025 10:15:03 -03:00".
QString momentText(const QString& moment)
{
    // Nineteen characters cover the date, the T and the time; anything shorter, or without the T,
    // is shown unchanged.
    if (moment.size() < 19 || moment[10] != u'T')
        return moment;
    return moment.mid(8, 2) + u'/' + moment.mid(5, 2) + u'/' + moment.left(4) + u' ' + moment.mid(11, 8)
           + (moment.size() > 19 ? u' ' + moment.mid(19) : QString());
}

} // namespace

ChangeRecordsModel::ChangeRecordsModel(QObject* parent) : QAbstractTableModel(parent) {}

void ChangeRecordsModel::SetSource(CountReader count, PageReader page)
{
    beginResetModel();
    m_page = std::move(page);
    m_pages.clear();
    m_used.clear();
    // A grid holds no more rows than an int counts.
    m_rows = static_cast<int>(std::min<qint64>(count(), std::numeric_limits<int>::max()));
    endResetModel();
}

int ChangeRecordsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ChangeRecordsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

const ChangeRecord* ChangeRecordsModel::record(int row) const
{
    // Row 600 is in page 2, which is read from offset 512, and is item 88 of it.
    const qint64 number = row / kPageRows;
    auto found = m_pages.find(number);
    if (found == m_pages.end()) {
        found = m_pages.emplace(number, m_page(number * kPageRows, kPageRows)).first;
        // The page just read is not in m_used yet, so the first number there is the page unused
        // for longest, never the new one. Erasing another map node leaves `found` valid.
        if (m_pages.size() > kKeptPages) {
            m_pages.erase(m_used.takeFirst());
        }
    } else {
        m_used.removeOne(number);
    }
    m_used.append(number);
    const qsizetype at = row % kPageRows;
    // A page may come back shorter than asked, and then the row has no record and its cells stay
    // empty. The pointer lasts only until its page is dropped, so callers use it at once.
    return at < found->second.size() ? &found->second[at] : nullptr;
}

QVariant ChangeRecordsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::TextAlignmentRole))
        return {};
    // Answered before record() is called, so asking for the alignment reads no page.
    if (role == Qt::TextAlignmentRole)
        return index.column() == kEntry ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    const ChangeRecord* shown = record(index.row());
    if (!shown)
        return {};
    switch (index.column()) {
    case kMoment:
        return momentText(shown->moment);
    case kUser:
        return shown->user + u'@' + shown->host;
    case kAction:
        return shown->action;
    case kEntry:
        return shown->entry == 0 ? QString() : QString::number(shown->entry);
    case kBefore:
        return shown->before;
    case kAfter:
        return shown->after;
    case kDetail:
        return shown->detail;
    default:
        return {};
    }
}

QVariant ChangeRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    static const QStringList titles{QStringLiteral("Momento"),    QStringLiteral("Usuário"), QStringLiteral("Ação"),
                                    QStringLiteral("Lançamento"), QStringLiteral("Antes"),   QStringLiteral("Depois"),
                                    QStringLiteral("Detalhe")};
    return titles.value(section);
}
