#pragma once
// The archive format of backups: a POSIX tar (ustar) of plain files in one
// folder, so that `tar tf` lists it and `tar xf` takes it apart anywhere.
// Only what the backups need: regular files with short plain names.

#include <QFile>
#include <QString>
#include <QStringList>

class TarWriter {
public:
    // Writes into `out`, open for writing.
    explicit TarWriter(QIODevice& out);
    // Appends the file at `path` as the member `name` (no '/'). Raises Exception.
    void AddFile(const QString& name, const QString& path);
    // Appends `bytes` as the member `name`. Raises Exception.
    void AddBytes(const QString& name, const QByteArray& bytes);
    // The two empty blocks that end an archive. Raises Exception.
    void Finish();

private:
    void header(const QString& name, qint64 size);
    void write(const char* data, qint64 size);
    void pad(qint64 size);

    QIODevice& m_out;
};

// Extracts every member of the archive into `folder` (files only their
// owner may read) and gives their names, in archive order. Refuses (Exception, saying what is wrong) a header whose
// checksum fails, a member that is not a plain file, a name with a folder in
// it or met twice, and an archive cut short; what was extracted stays for
// the caller to remove.
QStringList ExtractTar(const QString& archive, const QString& folder);
