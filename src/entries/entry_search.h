#pragma once
// The search of the entries tab: the search box moves the cursor as the user
// types, under the order the drop-down list chose. It never filters rows.

class QComboBox;
class QLineEdit;
class QString;
class TTable;

// Moves the table to the first entry whose key under the current index is
// not less than the box's whole text ("Hstorico": the history, ignoring case
// and accents; "Nancto": the entry number; the empty text: the first entry).
// Any error (a text that is not a number under "Nancto", or a pending change
// that cannot be posted, which the move posts first) shows "Coloque apenas
// números!" and empties the box, which searches once more with the empty text.
void SearchEntries(TTable* table, QLineEdit* searchBox);

// After a search for `text`: the text again when no entry begins with it,
// the empty text when one does, or when nothing was typed. Under "Hstorico"
// the entry reached tells (ignoring case and accents); under "Nancto" a
// later number may begin with the digits though the one reached does not
// ("12" reaching 13 while 120 is there): those are looked up, and the cursor
// comes back to the entry reached.
QString SearchMissed(TTable* table, const QString& text);

// Item 0 ("Histórico") selects the index "Hstorico", item 1 ("N.Lançamento")
// "Nancto"; no item selected: nothing. The box is neither emptied nor
// searched again, and the current entry stays current.
void SelectSearchOrder(TTable* table, QComboBox* order);
