/*
 * Marks the lines of a statement by comparing them with what the entries file holds. Two things
 * are read over the statement's span of dates: the identities of lines imported earlier, and the
 * entries no import made, grouped by amount. A line is tried against the identities first and only
 * then against the typed entries, which are used up as lines claim them, so the result depends on
 * the order of the lines.
 */
#include "statements/classify_lines.h"

#include "statements/statement_identity.h"
#include "statements/statement_origins.h"

#include "platform/errors/errors.h"
#include "platform/table/extra_tables.h"

#include <algorithm>
#include <map>

namespace {

const QString kComparing = QStringLiteral("Comparando com os lançamentos");

// The entries typed by hand of one amount, in date order, each answering
// for one line at most.
struct Candidates {
    std::vector<QDate> dates;
    std::vector<bool> taken;
};

// Takes the entry nearest the date, at most kDuplicateDays away; false
// when there is none.
bool takeNearest(Candidates& candidates, const QDate& date)
{
    // The binary search needs the dates ascending, so entries must be pushed in date order. With 3
    // days, a line of the 10th looks at the 7th to the 13th.
    const auto first =
        std::lower_bound(candidates.dates.begin(), candidates.dates.end(), date.addDays(-kDuplicateDays));
    qint64 best = -1;
    qint64 bestDistance = kDuplicateDays + 1;
    for (auto it = first; it != candidates.dates.end() && *it <= date.addDays(kDuplicateDays); ++it) {
        const auto at = it - candidates.dates.begin();
        const qint64 distance = std::abs(it->daysTo(date));
        // The strict comparison leaves a tie to the earlier date: for the 10th, free entries of
        // the 8th and the 12th give the 8th.
        if (!candidates.taken[size_t(at)] && distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    if (best < 0)
        return false;
    candidates.taken[size_t(best)] = true;
    return true;
}

} // namespace

void ClassifyLines(const QString& entriesPath, const QStringList& passwords, Statement& statement,
                   const StatementProgress& progress, const std::atomic<bool>* cancelled)
{
    if (statement.lines.empty())
        return;
    const auto [earliest, latest] =
        std::minmax_element(statement.lines.begin(), statement.lines.end(),
                            [](const StatementLine& a, const StatementLine& b) { return a.date < b.date; });
    const QDate from = earliest->date;
    const QDate to = latest->date;
    const auto total = qint64(statement.lines.size());
    if (progress)
        progress(kComparing, 0, total);

    ExtraTables tables = ExtraTables::ReadOnly(entriesPath, passwords);
    const QSet<QString> imported = ImportedIdentities(tables, statement.account, from, to);
    std::map<qint64, Candidates> typed; // by amount, in cents
    // Reads kDuplicateDays beyond both ends, or a line on the first or last date would miss an
    // entry just outside the span.
    for (const TypedEntry& entry :
         EntriesNotImported(tables, from.addDays(-kDuplicateDays), to.addDays(kDuplicateDays))) {
        Candidates& candidates = typed[entry.amount.Cents()];
        candidates.dates.push_back(entry.date);
        candidates.taken.push_back(false);
    }
    // Looked at after the reads and before the first line is changed, so an abort leaves the
    // statement as it came.
    if (cancelled && cancelled->load())
        throw EAbort();

    for (StatementLine& line : statement.lines) {
        if (imported.contains(IdentityKey(line))) {
            line.state = LineState::AlreadyImported;
        } else {
            const auto candidates = typed.find(line.amount.Cents());
            line.state = candidates != typed.end() && takeNearest(candidates->second, line.date)
                             ? LineState::PossibleDuplicate
                             : LineState::New;
        }
        line.ticked = line.state == LineState::New;
    }
    if (progress)
        progress(kComparing, total, total);
}
