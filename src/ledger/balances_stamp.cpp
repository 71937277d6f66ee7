#include "ledger/balances_stamp.h"

#include "platform/table/extra_tables.h"
#include "platform/table/row_write_watch.h"

#include <QDateTime>

#include <optional>

const char* const kBalancesStampTable = "lc_balances_current";
const char* const kBalancesStampSql =
    "CREATE TABLE lc_balances_current(id INTEGER PRIMARY KEY CHECK (id = 1), moment TEXT NOT NULL);";

namespace {

class BalancesStampWatcher : public RowWriteWatcher {
public:
    void Written(ExtraTables& file, const RowWrite&) override
    {
        // Prepared once: a bulk write tells of every row it writes.
        if (!m_clear) {
            if (!file.Has(QString::fromLatin1(kBalancesStampTable)))
                return;
            m_clear.emplace(file.Query("DELETE FROM lc_balances_current"));
        }
        m_clear->Run();
    }

private:
    std::optional<ExtraQuery> m_clear;
};

} // namespace

bool BalancesStamped(const TTable& entries)
{
    ExtraTables file(entries);
    if (!file.Has(QString::fromLatin1(kBalancesStampTable)))
        return false;
    ExtraQuery stamp = file.Query("SELECT 1 FROM lc_balances_current");
    return stamp.Next();
}

void StampBalances(const TTable& entries)
{
    ExtraTables file(entries);
    if (!file.Has(QString::fromLatin1(kBalancesStampTable)))
        return;
    // The one row replaced, in words both storages take.
    file.Query("DELETE FROM lc_balances_current").Run();
    ExtraQuery stamp = file.Query("INSERT INTO lc_balances_current(id, moment) VALUES(1, ?)");
    const QDateTime now = QDateTime::currentDateTime();
    stamp.BindText(1, now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate));
    stamp.Run();
}

void ClearBalancesStamp(ExtraTables& file)
{
    if (file.Has(QString::fromLatin1(kBalancesStampTable)))
        file.Query("DELETE FROM lc_balances_current").Run();
}

std::unique_ptr<RowWriteWatcher> NewBalancesStampWatcher()
{
    return std::make_unique<BalancesStampWatcher>();
}
