#pragma once
// What a write to the entries is recorded as. An entry written without a
// context is an insertion, an edit or a deletion; a routine that writes
// entries for a reason of its own (an estorno, an import) names it for as
// long as a context lives, and every entry written meanwhile is recorded
// as that kind, with its detail. Contexts nest; the innermost counts. Used
// on the thread that writes the entries.
//
// RecordChange adds one record that is no entry's write (an import's
// summary, a restore, a change of key) in the transaction of the writes
// around it.

#include "ledger/change_kind.h"

#include <QString>
#include <QStringList>

#include <optional>

class TTable;

class ChangeContext {
public:
    ChangeContext(ChangeKind kind, const QString& detail);
    ~ChangeContext();
    ChangeContext(const ChangeContext&) = delete;
    ChangeContext& operator=(const ChangeContext&) = delete;

    // The innermost context alive, if any.
    struct Current {
        ChangeKind kind;
        QString detail;
    };
    static std::optional<Current> Innermost();

private:
    Current m_current;
    ChangeContext* m_outer;
};

// Appends the record to the entries file of the open table.
void RecordChange(const TTable& entries, ChangeKind kind, const QString& detail);
// The same in the entries file at path, opened with the first of the
// passwords that opens it and closed again (an admin command's record of a
// restore or a change of key, in the copy it is about to switch in).
void RecordChangeIn(const QString& entriesPath, const QStringList& passwords, ChangeKind kind, const QString& detail);
