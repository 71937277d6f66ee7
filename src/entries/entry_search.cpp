#include "entries/entry_search.h"

#include "platform/forms/application.h"
#include "platform/table/field.h"
#include "platform/table/table.h"
#include "platform/table/text_fold.h"

#include <QComboBox>
#include <QLineEdit>

#include <exception>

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
    const bool begins = byNumber ? reached.startsWith(text.trimmed()) : FoldText(reached).startsWith(FoldText(text));
    return begins ? QString() : text;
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
        break;
    }
}
