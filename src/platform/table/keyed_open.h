#pragma once
// The one door to a table file: every connection to a table file, the
// session's shared files, a copy's, a change of key's, a new file's, a
// check of a side file's, is opened and keyed here, so that all of them
// agree on
// - the passwords: those given (the session's, Session.Passwords(), as
//   RegisterTablePasswords put them there), tried in their order, the
//   current one first;
// - the cipher page size every table file is made with;
// - how long a statement waits for a file another connection holds;
// - the thread rule: a connection is used by the thread that opened it
//   (a reader of a file, table_file.h, by the one thread it is handed to).
//
// One lock wait for every connection, the session's short one: a user who
// saves while another program holds the file hears so within about a
// second, and a command waits no longer for a file the program holds. The
// whole-file operations need no longer wait: a copy retries its own steps
// while the file is busy (backup_table_file.cpp), and a change of key works
// on copies no one else has open (folder_switch.h).

#include "platform/table/storage_fault.h"

#include <QString>
#include <QStringList>

#include <memory>

struct sqlite3;

// Every table file's pages are 4 KiB: its size is a whole number of them.
inline constexpr int kCipherPageSize = 4096;
// How long a statement waits for a file another connection holds before
// it fails as locked.
inline constexpr int kLockWaitMs = 1000;

enum class KeyedUse {
    ReadWrite, // to read and write
    ReadOnly,  // to read, through the program's log (open_connection.h)
    Inspect,   // to read, writing nothing at all, beside the file either
    ReadWhole, // to read whole for a copy: as ReadWrite where the folder may be written (the last
               // connection to close takes the log files away), as Inspect where it may not
    AsStored,  // to read as it stands on disk, no log played, nothing made beside it
    Create,    // a new file (made empty or by the call), keyed with the first password
};

struct CloseConnection {
    void operator()(sqlite3* db) const;
};
using KeyedDb = std::unique_ptr<sqlite3, CloseConnection>;

struct KeyedOpening {
    KeyedDb db;                               // the keyed connection; empty when it could not be opened
    QString password;                         // the password that opened it
    StorageFault fault = StorageFault::Other; // why it could not be opened
    int code = 0;                             // the library's extended result code of that failure; 0 when none
};

// Opens the table file at `path` for `use`, trying each password in turn,
// and proves the key by reading the file's structure (a new file: by
// setting its page size). A password that does not open the file makes
// way for the next; any other failure ends the opening. The cause of a
// failure puts the file's own look first (missing, a folder, not writable
// where it is to be written; for a new file, its folder), then what the
// library says; when no password opens an existing file, it is WrongKey or,
// when one of them opens another table beside it, DamagedOrOtherKey.
KeyedOpening OpenKeyed(const QString& path, const QStringList& passwords, KeyedUse use);

// The cause when none of the passwords opens the file at path: when one
// of them opens another table file in the same folder, the file is more
// likely damaged where its key is proved (its first page) than keyed with
// another password (DamagedOrOtherKey); WrongKey otherwise.
StorageFault KeyFaultOf(const QString& path, const QStringList& passwords);

// The thread rule: whether the calling thread is the one that opened (or
// was handed) a connection, by the id OpeningThread gave then.
using ConnectionThread = void*;
ConnectionThread OpeningThread();
bool OnOpeningThread(ConnectionThread opener);
