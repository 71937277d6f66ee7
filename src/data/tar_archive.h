#pragma once
// The archive format of backups: a POSIX tar (ustar) of plain files in one
// folder, so that `tar tf` lists it and `tar xf` takes it apart anywhere.
// Only what the backups need: regular files with short plain names.

#include "platform/errors/errors.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TarWriter {
public:
    // Writes into `out`, open for writing; its failures name the file `shown`.
    TarWriter(QIODevice& out, const QString& shown);
    // Appends the file at `path` as the member `name` (no '/'). Raises Exception.
    void AddFile(const QString& name, const QString& path);
    // Appends `bytes` as the member `name`. Raises Exception.
    void AddBytes(const QString& name, const QByteArray& bytes);
    // Appends the member `name` of `size` bytes, which `produce` hands, all
    // of them, to the writer it is given, a piece at a time. Raises Exception.
    using Pieces = std::function<void(const char* data, qint64 size)>;
    void AddStream(const QString& name, qint64 size, const std::function<void(const Pieces& write)>& produce);
    // The two empty blocks that end an archive. Raises Exception.
    void Finish();

private:
    void header(const QString& name, qint64 size);
    void write(const char* data, qint64 size);
    void pad(qint64 size);

    QIODevice& m_out;
    QString m_shown;
};

// An archive read with nothing written until asked: opening it reads every
// header (and seeks past the members' data), so that each member's name
// and size are known, and can be checked, before a byte of it is read.
struct TarMember {
    QString name;  // a plain file name, no folder in it
    qint64 size;   // bytes, as its header declares
    qint64 offset; // where its data begins in the archive
};

class TarReader {
public:
    // Reads the headers. Refuses (Exception, saying what is wrong) a header
    // whose checksum fails, a member that is not a plain file, a name with a
    // folder in it or met twice, and an archive cut short, a member's data
    // included.
    explicit TarReader(const QString& archive);

    const QList<TarMember>& Members() const { return m_members; }
    // The member named, or nullptr.
    const TarMember* Find(const QString& name) const;

    // The member's data, for a small one. Raises Exception.
    QByteArray Read(const TarMember& member);
    // The SHA-256 of the member's data, in hexadecimal. Raises Exception.
    QString Sha256(const TarMember& member);
    // Writes the member's data into the new file `path` (only its owner may
    // read it) and gives the SHA-256 of what was written. Raises Exception.
    QString CopyTo(const TarMember& member, const QString& path);

private:
    // Reads the member's data a piece at a time into `sink`.
    void stream(const TarMember& member, const std::function<void(const QByteArray&)>& sink);
    Exception damaged(const QString& why) const;

    QFile m_in;
    QList<TarMember> m_members;
    QHash<QString, qsizetype> m_byName; // index in m_members
};
