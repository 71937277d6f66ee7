#include "statements/statement_history.h"

#include "data/table_layouts.h"
#include "platform/table/stored_text.h"

namespace {

int fieldSize(const QString& name)
{
    for (const FieldLayout& field : MovtosTable().fields) {
        if (field.stored.name == name)
            return field.stored.size;
    }
    Q_ASSERT_X(false, "fieldSize", "the entries table has no such field");
    return 0;
}

// One line, control characters as blanks, blanks run together.
QString oneLine(const QString& text)
{
    return StoredText(text, int(text.size())).simplified();
}

} // namespace

QString CutOnWord(const QString& text, int size)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= size)
        return trimmed;
    // A cut on a word that would drop more than half of what fits cuts in
    // the word instead: a long reference keeps its start.
    const qsizetype blank = trimmed.lastIndexOf(u' ', size);
    if (blank < size / 2)
        return trimmed.left(size).trimmed();
    return trimmed.left(blank).trimmed();
}

QString StatementHistory(const QString& name, const QString& memo)
{
    const QString n = oneLine(name);
    const QString m = oneLine(memo);
    QString history;
    if (n.isEmpty() || m.contains(n, Qt::CaseInsensitive))
        history = m;
    else if (m.isEmpty() || n.contains(m, Qt::CaseInsensitive))
        history = n;
    else
        history = n + QStringLiteral(" - ") + m;
    static const int size = fieldSize(QStringLiteral("Historico"));
    return CutOnWord(history, size);
}

QString StatementDocument(const QString& checkNumber, const QString& reference)
{
    static const int size = fieldSize(QStringLiteral("Docto"));
    for (const QString& candidate : {oneLine(checkNumber), oneLine(reference)}) {
        if (!candidate.isEmpty() && candidate.size() <= size)
            return candidate;
    }
    return {};
}
