#pragma once
// The files SQLite plays into a table file when it opens it: a rollback
// journal ("-journal", played back on the first read) and a write-ahead log
// ("-wal", whose pages are read in place of the file's and copied into it).
// One copied beside the file from another installation would be played
// into it and damage it for good, so each is proved to belong first:
// - a journal belongs when it holds a copy of the file's first page, which
//   begins with the file's own 16-byte salt; every transaction of a file
//   kept in rollback mode writes that page, and the tables, kept in
//   write-ahead mode, write one only while they change modes;
// - a log belongs when its pages are the file's size, every copy of the
//   first page in it carries the file's salt, and, read through it, the
//   file's pages open with the table password. A file that does not read
//   whole without the log either is damaged itself: its log is not blamed.

#include <QList>
#include <QString>
#include <QStringList>

struct ForeignSideFile {
    QString name; // "Movtos.DB-journal"
    QString why;  // "é de outro arquivo: ..."
};

// The side files beside the table file at `path` that do not belong to it.
// Reads only, except that proving a log opens the file read-only through it
// (SQLite makes its shared-memory index) and through a link to the file
// alone in a scratch folder of the same folder; HeadersOnly leaves those
// out, for a check that writes nothing (a log is then judged by its pages'
// size and salts only).
enum class SideFileReads { WithReads, HeadersOnly };
QList<ForeignSideFile> ForeignSideFiles(const QString& path, const QStringList& passwords,
                                        SideFileReads reads = SideFileReads::WithReads);
