/*
 * Hands the search box's text to the table as a key, so what the text means depends on the index
 * the order list last selected.
 */
#include "entries/entry_search.h"

#include "platform/forms/application.h"
#include "platform/table/table.h"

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
