#pragma once
// Appending to the record of changes (lc_audit, ledger_tables.h). Every
// record keeps the moment (local time with its offset from UTC), the
// operating-system user and computer, the kind of change, the entry's
// number, its values before and after, a detail, and its hash: the SHA-256,
// in hexadecimal, of the hash of the record before it (64 zeros for the
// first) followed by a newline and the record's canonical form, its fields
// id, moment, user, computer, kind code, entry, before, after and detail
// written as the entries' canonical form writes fields (entry_values.h).
// Removing, changing or inserting a record breaks the chain from there on.
//
// A record is written on the entries file's own connection, in the
// transaction of the write it describes.

#include "ledger/change_kind.h"

#include <QByteArray>
#include <QString>

#include <memory>

class ExtraQuery;
class ExtraTables;

struct NewChange {
    ChangeKind kind = ChangeKind::Insert;
    qint64 entry = 0; // 0: no entry
    QString before, after, detail;
};

// Appends records to one file, its statements prepared once: a watcher of
// the entries keeps one for the file's whole session.
class ChangeLog {
public:
    explicit ChangeLog(ExtraTables& file);
    ~ChangeLog();
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;
    // Appends the record and returns its id.
    qint64 Append(const NewChange& change);

private:
    std::unique_ptr<ExtraQuery> m_last;
    std::unique_ptr<ExtraQuery> m_insert;
};

// One record, on statements of its own.
qint64 AppendChange(ExtraTables& file, const NewChange& change);

// The fields of a stored record, as the chain covers them.
struct StoredChange {
    qint64 id = 0;
    QString moment, user, host, kindCode;
    qint64 entry = 0;
    QString before, after, detail;
};
// The hash a record has when `previous` is the hash of the one before it.
QByteArray ChainHash(const QByteArray& previous, const StoredChange& change);
// The hash before the first record.
extern const QByteArray kChainStart;
