#pragma once
// Why a file could not be read or written, told apart so that each cause
// gets its own Portuguese words and advice, the same in every command and
// in the program. The causes come from three places: the operating system's
// error number (FaultOfErrno), the database library's result code
// (FaultOfConnection) and what the file looks like on disk (FileFaultOf,
// FolderWriteFault). No English text of the library or of the operating
// system reaches the user: every failure is put in one of these causes.

#include "platform/errors/errors.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

struct sqlite3;

enum class StorageFault {
    Other,             // none of the causes below; the message carries the library's code
    Missing,           // no file at the path
    MissingFolder,     // no folder where the file is to be written
    BrokenLink,        // a symbolic link to a file that does not exist
    LinkLoop,          // symbolic links that lead back to themselves
    IsFolder,          // a folder where the file should be
    NotAFile,          // a pipe, a device or a socket where the file should be
    SideFileBlocked,   // a folder (or other non-file) in place of the file's -wal, -shm or -journal
    Unreadable,        // the file may not be read
    WrongKey,          // the table password does not open it, or it is not a database at all
    DamagedOrOtherKey, // no password opens it, though one opens the other tables beside it
    Truncated,         // shorter than its own structure says: part of the file is gone
    Damaged,           // the pages do not hold together
    ReadOnlyFile,      // the file may not be written
    ReadOnlyFolder,    // the folder may not be written (the journal files live there)
    ReadOnlyMedium,    // the whole disk is mounted read-only
    DiskFull,          // no room left on the disk (or the file-size limit reached)
    Locked,            // another program holds the file
    ServerLost,        // the office server does not answer, or the connection to it was lost
};

// An EDatabaseError whose cause is known.
class EStorageError : public EDatabaseError {
public:
    EStorageError(StorageFault fault, const QString& message);
    StorageFault Fault() const { return m_fault; }

private:
    StorageFault m_fault; // what went wrong with the file
};

// The cause an operating-system error number stands for; Other when it is
// none of the causes.
StorageFault FaultOfErrno(int error);
// The cause of a failed call on the connection, from its extended result
// code and the operating system's error number.
StorageFault FaultOfConnection(sqlite3* db, int code);

// What a file to be opened looks like, as a cause: missing, a link that
// leads nowhere or in a circle, a folder, a pipe or a device, a side file
// that is not a file, or one the user may not read. Other when none.
StorageFault FileKindFaultOf(const QString& path);
// The same, and also whether the file and its folder may be written.
StorageFault FileFaultOf(const QString& path);
// Why nothing can be written in the folder, found by trying to write a
// byte in it: disk full, read-only disk, no right to write, or Other when
// the write goes through.
StorageFault FolderWriteFault(const QString& folder);

// The cause in a few words, lower case: "disco cheio".
QString FaultWords(StorageFault fault, int code = 0);
// The same for the file at path, naming the side file that is not a file.
QString FileFaultWords(const QString& path, StorageFault fault, int code = 0);
// What the user can do about it: "libere espaço e tente de novo", with
// `again` in place of "tente de novo" where trying again is the advice.
QString FaultAdvice(StorageFault fault, const QString& again = QStringLiteral("tente de novo"));
// `what` failed, with its cause and advice, as one sentence:
// "Não foi possível reservar a pasta /dados: disco cheio; libere espaço e tente de novo."
QString FailureText(const QString& what, StorageFault fault, int code = 0);
// Why a read or a write of a file failed, from the operating system's error
// number taken right after it and from Qt's own account of the device (a
// full disk is a resource error), as words and advice with no period:
// "disco cheio; libere espaço e tente de novo".
QString DeviceFailureWords(const QIODevice& device, int error);
// Nothing could be made in the folder: "não foi possível escrever na pasta
// /dados: disco cheio; libere espaço e tente de novo." with its cause.
QString FolderFailureText(const QString& folder);
// A change that did not reach the disk, `what` naming what was not stored
// and `again` how to try once more:
// "disco cheio: o lançamento não foi gravado; libere espaço e salve de novo".
QString UnsavedText(StorageFault fault, const QString& what, const QString& again);
// "A tabela /dados/Movtos.DB não pôde ser aberta: disco cheio; libere espaço e tente de novo."
// A side file that is not a file is named.
QString OpenFailureText(const QString& path, StorageFault fault, int code = 0);
