#pragma once
// What a statement line writes into its entry's texts.

#include <QString>

// The history: the name, the memo, or both ("name - memo") when they
// differ and neither holds the other; control characters and line breaks
// become blanks (as in a typed entry), the padding of fixed-width bank texts
// runs together into one blank, and a text longer than the entry's history
// is cut at the last word that fits (in the middle of a word only when that
// would drop more than half of the field: a long reference after a short
// word).
QString StatementHistory(const QString& name, const QString& memo);

// The document: the check number, or else the reference number, when it
// fits the entry's document field; empty otherwise.
QString StatementDocument(const QString& checkNumber, const QString& reference);

// A text cut to `size` characters at the last blank that keeps it within
// them, or at `size` when that blank lies in the first half; blanks trimmed.
QString CutOnWord(const QString& text, int size);
