/*
 * Appends records to lc_audit, each chained by its hash to the one before. Append reads the last
 * record for its id and hash, fills a StoredChange, hashes it with ChainHash and inserts the same
 * values it hashed. The two statements live as long as the ChangeLog and are reset between uses.
 * Reading the last record and inserting the next must not be interleaved with another append, or
 * two records would claim the same id and predecessor.
 */
#include "ledger/change_log.h"

#include "ledger/entry_values.h"
#include "platform/table/extra_tables.h"

#include <QCryptographicHash>
#include <QSysInfo>

#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

namespace {

// Looked up once: the user of a process does not change.
const QString& osUser()
{
    static const QString user = [] {
        if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
            return QString::fromLocal8Bit(entry->pw_name);
        // A user id without an account name is recorded as its number, so the field is not left
        // empty.
        return QString::number(geteuid());
    }();
    return user;
}

const QString& hostName()
{
    static const QString host = QSysInfo::machineHostName();
    return host;
}

// Now, in local time with its offset ("2025-04-02T10:15:03-03:00"), read
// from the C library, which keeps the time zone it loaded.
QString nowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    const long offset = local.tm_gmtoff;
    // The sign is taken off before the split and written apart: an offset of -10800 seconds gives
    // 180 minutes and "-03:00", and 19800 gives 330 and "+05:30".
    const long minutes = std::labs(offset) / 60;
    return QString::fromLatin1(text, qsizetype(length))
           + QStringLiteral("%1%2:%3")
                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// As long as a SHA-256 in hexadecimal, so the first record is hashed in the same form as the
// others.
const QByteArray kChainStart(64, '0');

QByteArray ChainHash(const QByteArray& previous, const StoredChange& change)
{
    // The order and form of these fields are fixed by the records already stored: any change here
    // would make their hashes no longer match.
    QByteArray text = previous + '\n';
    AppendCanonicalField(text, QByteArray::number(change.id));
    AppendCanonicalField(text, change.moment.toUtf8());
    AppendCanonicalField(text, change.user.toUtf8());
    AppendCanonicalField(text, change.host.toUtf8());
    AppendCanonicalField(text, change.kindCode.toUtf8());
    // No entry is hashed as an empty field, not as "0", matching the null that Append stores.
    AppendCanonicalField(text, change.entry ? QByteArray::number(change.entry) : QByteArray());
    AppendCanonicalField(text, change.before.toUtf8());
    AppendCanonicalField(text, change.after.toUtf8());
    AppendCanonicalField(text, change.detail.toUtf8());
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

ChangeLog::ChangeLog(ExtraTables& file)
    : m_last(std::make_unique<ExtraQuery>(file.Query("SELECT id, hash FROM lc_audit ORDER BY id DESC LIMIT 1"))),
      m_insert(std::make_unique<ExtraQuery>(
          file.Query("INSERT INTO lc_audit(id, moment, os_user, host, kind, entry, before, after, detail, hash) "
                     "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
{}

// Defined here, where ExtraQuery is a complete type, as the unique_ptr members need to delete it.
ChangeLog::~ChangeLog() = default;

qint64 ChangeLog::Append(const NewChange& change)
{
    StoredChange stored;
    QByteArray previous = kChainStart;
    stored.id = 1;
    m_last->Reset();
    if (m_last->Next()) {
        // The id is chosen here and not left to the database, because the hash covers it: after
        // record 41 comes 42, hashed onto the hash of 41.
        stored.id = m_last->Int(0) + 1;
        previous = m_last->Bytes(1);
    }
    m_last->Reset();
    stored.moment = nowText();
    stored.user = osUser();
    stored.host = hostName();
    stored.kindCode = ChangeKindCode(change.kind);
    stored.entry = change.entry;
    stored.before = change.before;
    stored.after = change.after;
    stored.detail = change.detail;
    ExtraQuery& insert = *m_insert;
    insert.Reset();
    insert.BindInt(1, stored.id);
    insert.BindText(2, stored.moment);
    insert.BindText(3, stored.user);
    insert.BindText(4, stored.host);
    insert.BindText(5, stored.kindCode);
    if (stored.entry)
        insert.BindInt(6, stored.entry);
    else
        insert.BindNull(6);
    insert.BindText(7, stored.before);
    insert.BindText(8, stored.after);
    insert.BindText(9, stored.detail);
    insert.BindText(10, QString::fromLatin1(ChainHash(previous, stored)));
    insert.Run();
    return stored.id;
}

qint64 AppendChange(ExtraTables& file, const NewChange& change)
{
    return ChangeLog(file).Append(change);
}
