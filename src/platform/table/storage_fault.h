#pragma once
// Why a table file could not be read or written, told apart so that each
// cause gets its own Portuguese message naming the file and saying what to
// do. The engine never shows the database library's own (English) texts:
// every failure of a statement, of an open or of a commit is classified here.

#include "platform/table/errors.h"

#include <QString>

struct sqlite3;

enum class StorageFault {
    Other,          // none of the causes below; the message carries the library's code
    Missing,        // no file at the path
    IsFolder,       // a folder where the file should be
    WrongKey,       // the table password does not open it, or it is not a database at all
    Truncated,      // shorter than its own structure says: part of the file is gone
    Damaged,        // the pages do not hold together
    ReadOnlyFile,   // the file may not be written
    ReadOnlyFolder, // the folder may not be written (the journal files live there)
    DiskFull,       // no room left on the disk (or the file-size limit reached)
    Locked,         // another program holds the file
};

// An EDatabaseError whose cause is known.
class EStorageError : public EDatabaseError {
public:
    EStorageError(StorageFault fault, const QString& message);
    StorageFault Fault() const { return m_fault; }

private:
    StorageFault m_fault; // what went wrong with the file
};

// The cause of a failed call on the connection, from its extended result
// code and the operating system's error number. A file-level look (size,
// rights) is added by FileFaultOf.
StorageFault FaultOfConnection(sqlite3* db, int code);
// The cause a failure to open the file at path most likely has, from what the
// file and its folder look like; Other when nothing is visibly wrong.
StorageFault FileFaultOf(const QString& path);

// The cause in a few words, lower case: "disco cheio".
QString FaultWords(StorageFault fault, int code = 0);
// What the user can do about it: "libere espaço e tente de novo", with
// `again` in place of "tente de novo" where trying again is the advice.
QString FaultAdvice(StorageFault fault, const QString& again = QStringLiteral("tente de novo"));
// A change that did not reach the disk, `what` naming what was not stored
// and `again` how to try once more:
// "disco cheio: o lançamento não foi gravado; libere espaço e salve de novo".
QString UnsavedText(StorageFault fault, const QString& what, const QString& again);
// "A tabela /dados/Movtos.DB não pôde ser aberta: disco cheio; libere espaço e tente de novo."
QString OpenFailureText(const QString& path, StorageFault fault, int code = 0);
