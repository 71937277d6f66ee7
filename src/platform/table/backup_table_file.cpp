#include "platform/table/backup_table_file.h"

#include "platform/errors/errors.h"
#include "platform/table/sql_statement.h"
#include "platform/table/storage_fault.h"
#include "platform/table/stored_schema.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDeadlineTimer>
#include <QDir>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

// A writer that commits without pause keeps the log from being merged at
// the moment the read begins; the copy tries again for this long.
constexpr int kMergePatienceMs = 30'000;
constexpr qint64 kPiece = 1 << 20;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

EStorageError copyFailure(const QString& path, StorageFault fault)
{
    return EStorageError(fault,
                         FailureText(QStringLiteral("A tabela %1 não pôde ser copiada").arg(native(path)), fault));
}

// The connection's own handle on the file. Every look at the file and at
// the log's shared index goes through it: a second descriptor of this
// process on either file, once closed, would take with it every lock the
// process holds there (such locks belong to the process, not to the
// descriptor), the read's own among them, and let other programs merge
// later frames into the file or start the log over while it is copied.
sqlite3_file* storedFile(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    return file;
}

// Whether every frame of the log is merged into the file, by the log's
// index in the memory the connections share (its header, kept twice, then
// the merge's progress): the frames written, at byte 16 of each copy of the
// header, and those merged, at byte 96. Both in the machine's byte order.
bool logMerged(sqlite3_file* file)
{
    constexpr int kHeader = 48;
    constexpr int kMaxFrame = 16;
    constexpr int kBackfill = 2 * kHeader;
    constexpr int kIndexPage = 32 * 1024;
    volatile void* mapped = nullptr;
    if (file->pMethods->iVersion < 2 || file->pMethods->xShmMap(file, 0, kIndexPage, 0, &mapped) != SQLITE_OK
        || !mapped)
        return false;
    const auto* shared = static_cast<const volatile char*>(mapped);
    // The first copy of the header, then the second: a writer writes them
    // the other way round, so two equal copies are one state of it.
    std::array<char, kBackfill + sizeof(quint32)> index{};
    for (int i = 0; i < kHeader; ++i)
        index[size_t(i)] = shared[i];
    file->pMethods->xShmBarrier(file);
    for (size_t i = kHeader; i < index.size(); ++i)
        index[i] = shared[i];
    if (std::memcmp(index.data(), index.data() + kHeader, kHeader) != 0)
        return false; // a writer is changing the header: look again
    quint32 written = 0;
    quint32 merged = 0;
    std::memcpy(&written, index.data() + kMaxFrame, sizeof written);
    std::memcpy(&merged, index.data() + kBackfill, sizeof merged);
    return written == merged;
}

bool inLogMode(sqlite3* db)
{
    SqlStatement mode(db, "PRAGMA journal_mode");
    return mode.step() && mode.columnText(0) == "wal";
}

} // namespace

StoredTableImage::StoredTableImage(const QString& path, const QStringList& passwords,
                                   const std::atomic<bool>* cancelled)
    : m_path(path), m_db(path, passwords, KeyedConnection::Mode::ReadExisting), m_cancelled(cancelled)
{
    sqlite3* db = m_db.handle();
    if (cancelled)
        sqlite3_progress_handler(
            db, 1000, [](void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; },
            const_cast<std::atomic<bool>*>(cancelled));
    const bool logged = inLogMode(db);
    // A reader that began when every frame was merged keeps the file as it
    // is: a merge waits for it (it reads the file alone), or stops at the
    // frames it sees (it reads some of them); without a log, its shared lock
    // keeps every writer out.
    const QDeadlineTimer patience(kMergePatienceMs);
    for (;;) {
        if (logged)
            sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        ExecSql(db, "BEGIN; SELECT count(*) FROM sqlite_master;");
        if (!logged || logMerged(storedFile(db)))
            break;
        ExecSql(db, "ROLLBACK;");
        if (patience.hasExpired())
            throw copyFailure(path, StorageFault::Locked);
        sqlite3_sleep(5);
    }
    SqlStatement pages(db, "PRAGMA page_count");
    SqlStatement size(db, "PRAGMA page_size");
    m_bytes = (pages.step() ? pages.columnInt(0) : 0) * (size.step() ? size.columnInt(0) : 0);
}

StoredTableImage::~StoredTableImage()
{
    sqlite3_exec(m_db.handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
}

TableSchema StoredTableImage::Schema() const
{
    return ReadStoredSchema(m_db.handle());
}

QStringList StoredTableImage::Damage() const
{
    QStringList problems;
    try {
        SqlStatement check(m_db.handle(), "PRAGMA quick_check");
        while (check.step())
            if (const QString line = QString::fromUtf8(check.columnText(0)); line != QLatin1String("ok"))
                problems << line;
    } catch (const EStorageError&) {
        // A page that cannot be decrypted ends the check after its findings.
        if (problems.isEmpty())
            throw;
    }
    return problems;
}

qint64 StoredTableImage::Rows() const
{
    SqlStatement count(m_db.handle(), "SELECT count(*) FROM data");
    return count.step() ? count.columnInt(0) : 0;
}

void StoredTableImage::Read(const std::function<void(const char*, qint64)>& sink) const
{
    sqlite3_file* file = storedFile(m_db.handle());
    QByteArray piece(int(kPiece), Qt::Uninitialized);
    for (qint64 done = 0; done < m_bytes;) {
        if (m_cancelled && m_cancelled->load())
            throw EAbort();
        const qint64 size = qMin(kPiece, m_bytes - done);
        if (const int rc = file->pMethods->xRead(file, piece.data(), int(size), done); rc != SQLITE_OK)
            // the file is shorter than its pages: only damage does that
            throw copyFailure(m_path, rc == SQLITE_IOERR_SHORT_READ ? StorageFault::Truncated : FaultOfErrno(errno));
        sink(piece.constData(), size);
        done += size;
    }
}
