#include "entries/entry_search.h"

#include "platform/forms/application.h"
#include "platform/table/field.h"
#include "platform/table/table.h"
#include "platform/table/text_fold.h"

#include <QComboBox>
#include <QLineEdit>

#include <exception>
#include <limits>

namespace {

// Whether an entry's number begins with the digits typed although the
// nearest one reached does not ("12" reaching 13 while 120 is there): such
// a number lies in one of the ranges [n·10, (n+1)·10), [n·100, (n+1)·100)…
// above the one reached. Each range is one look-up in the number order;
// the cursor goes back to the entry reached.
bool laterNumberBeginsWith(TTable* table, qint64 typed, const QString& reached)
{
    bool found = false;
    for (qint64 low = typed * 10; low <= std::numeric_limits<qint32>::max(); low *= 10) {
        table->FindNearest(QString::number(low));
        const qint64 at = table->FieldByName(QStringLiteral("Nlancto"))->AsString().toLongLong();
        if (at < low)
            break; // no entry from here on: the last one was reached
        if (at < low + low / typed) {
            found = true;
            break;
        }
    }
    table->FindKey(reached);
    return found;
}

} // namespace

void SearchEntries(TTable* table, QLineEdit* searchBox)
{
    try {
        table->FindNearest(searchBox->text());
    } catch (const std::exception&) {
        Application->MessageBox(QStringLiteral("Coloque apenas números!"), QStringLiteral("Alvorenta - Erro"),
                                MB_OK | MB_ICONERROR);
        searchBox->clear(); // a change of text: searches again with the empty text
    }
}

QString SearchMissed(TTable* table, const QString& text)
{
    if (text.isEmpty())
        return {};
    if (table->RecordCount() == 0)
        return text;
    const bool byNumber = table->IndexName().compare(QLatin1String("Nancto"), Qt::CaseInsensitive) == 0;
    const QString reached =
        table->FieldByName(byNumber ? QStringLiteral("Nlancto") : QStringLiteral("Historico"))->AsString();
    if (!byNumber)
        return FoldText(reached).startsWith(FoldText(text)) ? QString() : text;
    const QString digits = text.trimmed();
    if (reached.startsWith(digits))
        return {};
    bool isNumber = false;
    const qint64 typed = digits.toLongLong(&isNumber);
    // A number written with a leading zero begins no entry's number.
    const bool plain = isNumber && typed > 0 && QString::number(typed) == digits;
    return plain && laterNumberBeginsWith(table, typed, reached) ? QString() : text;
}

void SelectSearchOrder(TTable* table, QComboBox* order)
{
    switch (order->currentIndex()) {
    case 0:
        table->SetIndexName(QStringLiteral("Hstorico"));
        break;
    case 1:
        table->SetIndexName(QStringLiteral("Nancto"));
        break;
    default:
        // With nothing selected currentIndex is -1, which lands here and leaves the index as it
        // was.
        break;
    }
}
