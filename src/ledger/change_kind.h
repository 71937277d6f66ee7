#pragma once
// The kinds of change the record of an installation's entries keeps, with
// the word a user reads for each and the code stored for it.

#include <QString>

#include <optional>

enum class ChangeKind {
    Insert,
    Edit,
    Delete,
    Reversal,
    Close,
    Reopen,
    ImportParadox,
    ImportStatement,
    Restore,
    Rekey,
};

// "inclusão", "alteração", "exclusão", "estorno", "fechamento",
// "reabertura", "importação Paradox", "importação de extrato",
// "restauração", "troca da senha das tabelas".
QString ChangeKindName(ChangeKind kind);
// The code kept in the record ("insert", "edit" ...) and back; nothing for
// a code no version of the program writes.
QString ChangeKindCode(ChangeKind kind);
std::optional<ChangeKind> ChangeKindFromCode(const QString& code);
