#include "platform/table/side_files.h"

#include "platform/table/keyed_open.h"
#include "platform/table/storage_fault.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <unistd.h>

namespace {

constexpr qint64 kPageSize = kCipherPageSize;
constexpr qint64 kSaltSize = 16; // the start of the first page, kept in the clear
const QByteArray kJournalMagic = QByteArray::fromHex("d9d505f920a163d7");
constexpr quint32 kWalMagicLow = 0x377f0682; // the two byte orders of its checksums
constexpr quint32 kWalMagicHigh = 0x377f0683;
constexpr qint64 kWalHeader = 32;
constexpr qint64 kWalFrameHeader = 24;

quint32 be32(const QByteArray& bytes, qint64 at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray saltOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kSaltSize) : QByteArray();
}

// Whether the journal holds a copy of the first page beginning with `salt`.
// Its sections: a header (magic, record count, checksum seed, pages before,
// sector size, page size) filling a sector, then the records (page number,
// page, checksum).
bool journalHoldsFirstPage(const QByteArray& journal, const QByteArray& salt)
{
    qint64 at = 0;
    while (at + 28 <= journal.size() && journal.mid(at, 8) == kJournalMagic) {
        const qint64 records = be32(journal, at + 8);
        const qint64 sector = be32(journal, at + 20);
        const qint64 pageSize = be32(journal, at + 24);
        if (pageSize != kPageSize || sector < 28 || sector > 65536)
            return false;
        const qint64 recordSize = 4 + pageSize + 4;
        qint64 record = at + sector;
        for (qint64 i = 0; i < records && record + recordSize <= journal.size(); ++i, record += recordSize)
            if (be32(journal, record) == 1)
                return journal.mid(record + 4, kSaltSize) == salt;
        if (records == 0)
            return false;
        at = (record + sector - 1) / sector * sector; // the next section starts on a sector
    }
    return false;
}

// What is wrong with the log's pages (their size, the salt of its copies of
// the first page); "" when nothing is. Frames of another round of the log
// (salts other than its header's) are not read by SQLite and not here.
QString walHeaderProblem(const QByteArray& wal, const QByteArray& salt)
{
    const quint32 magic = be32(wal, 0);
    if (magic != kWalMagicLow && magic != kWalMagicHigh)
        return QString(); // not a log SQLite reads: it starts a new one over it
    if (be32(wal, 8) != kPageSize)
        return QStringLiteral("as páginas dele não têm o tamanho das da tabela");
    const QByteArray roundSalts = wal.mid(16, 8);
    for (qint64 frame = kWalHeader; frame + kWalFrameHeader + kPageSize <= wal.size();
         frame += kWalFrameHeader + kPageSize) {
        if (wal.mid(frame + 8, 8) != roundSalts)
            break;
        if (be32(wal, frame) == 1 && wal.mid(frame + kWalFrameHeader, kSaltSize) != salt)
            return QStringLiteral("a cópia da primeira página que ele traz é de outra tabela");
    }
    return QString();
}

// Whether the file at `path`, read-only with whatever log is beside it,
// opens with one of the passwords and reads whole. (Its folder's scratch
// folders share the folder's file layer, exclusive_folders.h.)
bool readsWhole(const QString& path, const QStringList& passwords)
{
    const KeyedOpening opening = OpenKeyed(path, passwords, KeyedUse::ReadOnly);
    if (!opening.db)
        return false;
    sqlite3_stmt* check = nullptr;
    bool whole = false;
    if (sqlite3_prepare_v2(opening.db.get(), "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK
        && sqlite3_step(check) == SQLITE_ROW)
        whole = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    return whole;
}

// Whether the file reads whole without the log beside it: a link to it
// alone in a scratch folder of its folder, which a killed run leaves for
// the installation's clean-up. Unknown (false) where links cannot be made.
bool readsWholeAlone(const QString& path, const QStringList& passwords)
{
    QTemporaryDir scratch(QFileInfo(path).absolutePath() + QStringLiteral("/.livrocaixa-conferencia-XXXXXX"));
    if (!scratch.isValid())
        return false;
    const QString alone = scratch.filePath(QFileInfo(path).fileName());
    if (link(QFile::encodeName(path).constData(), QFile::encodeName(alone).constData()) != 0)
        return false;
    return readsWhole(alone, passwords);
}

} // namespace

QList<ForeignSideFile> ForeignSideFiles(const QString& path, const QStringList& passwords, SideFileReads reads)
{
    QList<ForeignSideFile> foreign;
    // A pipe would hold the read up forever; a table or side file that is
    // no file is for the table's open to name.
    if (FileKindFaultOf(path) != StorageFault::Other)
        return foreign;
    const QByteArray salt = saltOf(path);
    if (salt.size() != kSaltSize)
        return foreign; // no file to play anything into, or one too short to be a table
    const QString name = QFileInfo(path).fileName();

    const QString journalPath = path + QStringLiteral("-journal");
    if (const QByteArray journal = readAll(journalPath); !journal.isEmpty() && !journalHoldsFirstPage(journal, salt))
        foreign.append({name + QStringLiteral("-journal"),
                        QStringLiteral("não traz a cópia da primeira página de %1, é de outra tabela").arg(name)});

    const QString walPath = path + QStringLiteral("-wal");
    const QByteArray wal = readAll(walPath);
    if (wal.size() < kWalHeader + kWalFrameHeader + kPageSize)
        return foreign; // no page in it to play
    QString problem = walHeaderProblem(wal, salt);
    // A journal beside would be played (or refuse the read-only open) first.
    const bool journalToo = QFileInfo(journalPath).size() > 0;
    if (problem.isEmpty() && reads == SideFileReads::WithReads && !journalToo && !readsWhole(path, passwords)
        && readsWholeAlone(path, passwords))
        problem = QStringLiteral("as páginas dele não abrem com a senha das tabelas, e %1 sem ele abre").arg(name);
    if (!problem.isEmpty())
        foreign.append({name + QStringLiteral("-wal"), problem});
    return foreign;
}
