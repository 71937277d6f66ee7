#pragma once
// The question before an estorno: which entry it reverses, and the reason,
// which the new entry's history and the change record keep. A modal box,
// as the other confirmations are: the entries window stays where it was,
// its row and its search untouched.

#include <QString>

#include <optional>

class QWidget;

// Shows `question` with a reason box; "&Estornar" (Enter) takes only a
// reason that is not blank, "Cance&la" (Esc) gives none.
std::optional<QString> AskReversalReason(QWidget* parent, const QString& question);
