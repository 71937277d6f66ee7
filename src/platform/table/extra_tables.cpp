/*
 * Holds what the program declares for table files of one name and gives SQL access to the extra
 * tables in them. Declarations gather in one map keyed by the case-folded file name, and
 * ExtensionsOf hands them out by copy. ExtraTables shares ownership of a TableFile and passes its
 * calls on to it; Query prepares a statement there and wraps it in an ExtraQuery, whose parameters
 * are bound before it is stepped with Next or run with Run.
 */
#include "platform/table/extra_tables.h"

#include "platform/table/file_extensions.h"
#include "platform/table/sql_statement.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"

// SQLCipher's header declares its key functions under this macro, so it has to be defined before
// the include.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFileInfo>

#include <algorithm>
#include <map>

namespace {

// By file name, folded: declared at start on the user-interface thread,
// read whenever a file opens.
std::map<QString, FileExtensions>& extensions()
{
    // Never deleted, so the map outlives static destructors that might still look up a file's
    // extensions.
    static auto* byName = new std::map<QString, FileExtensions>;
    return *byName;
}

QString keyOf(const QString& fileName)
{
    return fileName.toCaseFolded();
}

} // namespace

void DeclareExtraTables(const QString& fileName, const QList<ExtraTableDef>& tables)
{
    FileExtensions& ext = extensions()[keyOf(fileName)];
    for (const ExtraTableDef& table : tables) {
        Q_ASSERT(table.name.startsWith(QLatin1String("lc_")));
        // A name already declared keeps its first definition; a second createSql for it is
        // dropped.
        const bool known = std::any_of(ext.tables.begin(), ext.tables.end(),
                                       [&](const ExtraTableDef& t) { return t.name == table.name; });
        if (!known)
            ext.tables << table;
    }
}

void WatchRowWrites(const QString& fileName, std::function<std::unique_ptr<RowWriteWatcher>()> factory)
{
    // Factories are not compared, so passing the same one twice registers it twice.
    extensions()[keyOf(fileName)].watchers.push_back(std::move(factory));
}

FileExtensions ExtensionsOf(const QString& fileName)
{
    // find() rather than operator[], so asking about an undeclared name adds no entry to the map.
    const auto it = extensions().find(keyOf(fileName));
    return it == extensions().end() ? FileExtensions{} : it->second;
}

ExtraQuery::ExtraQuery(std::unique_ptr<SqlStatement> statement) : m_statement(std::move(statement)) {}
// The moves and the destructor are defined here because the header only forward-declares
// SqlStatement, and unique_ptr needs the complete type to delete it.
ExtraQuery::ExtraQuery(ExtraQuery&&) noexcept = default;
ExtraQuery& ExtraQuery::operator=(ExtraQuery&&) noexcept = default;
ExtraQuery::~ExtraQuery() = default;

void ExtraQuery::BindInt(int index, qint64 value)
{
    m_statement->bindInt(index, value);
}

void ExtraQuery::BindDouble(int index, double value)
{
    m_statement->bindDouble(index, value);
}

void ExtraQuery::BindText(int index, const QString& value)
{
    m_statement->bindText(index, value.toUtf8());
}

void ExtraQuery::BindNull(int index)
{
    m_statement->bindNull(index);
}

bool ExtraQuery::Next()
{
    return m_statement->step();
}

void ExtraQuery::BindDate(int index, const QDate& value)
{
    Q_ASSERT(value.isValid());
    m_statement->bindDate(index, value.toJulianDay());
}

void ExtraQuery::Run()
{
    m_statement->run();
}

void ExtraQuery::Reset()
{
    m_statement->reset();
}

bool ExtraQuery::IsNull(int column) const
{
    return m_statement->columnType(column) == SQLITE_NULL;
}

qint64 ExtraQuery::Int(int column) const
{
    return m_statement->columnInt(column);
}

double ExtraQuery::Double(int column) const
{
    return m_statement->columnDouble(column);
}

QString ExtraQuery::Text(int column) const
{
    return QString::fromUtf8(m_statement->columnTextView(column));
}

QByteArray ExtraQuery::Bytes(int column) const
{
    return m_statement->columnText(column);
}

QDate FirstStoredDay()
{
    return QDate(1, 1, 1);
}

QDate ExtraQuery::Date(int column) const
{
    // NULL is tested first: SQLite reads it as the integer 0, and Julian day 0 is a valid date
    // thousands of years before FirstStoredDay().
    return IsNull(column) ? QDate() : QDate::fromJulianDay(m_statement->columnInt(column));
}

ExtraTables::ExtraTables(std::shared_ptr<TableFile> file) : m_file(std::move(file)) {}

ExtraTables::ExtraTables(const TTable& table) : m_file(table.File())
{
    Q_ASSERT_X(m_file, "ExtraTables", "the table is not open");
}

ExtraTables ExtraTables::ReadOnly(const QString& path, const QStringList& passwords)
{
    return ExtraTables(TableFile::open(path, passwords, TableFile::Access::Inspect));
}

ExtraTables ExtraTables::Writable(const QString& path, const QStringList& passwords)
{
    return ExtraTables(TableFile::open(path, passwords, TableFile::Access::ReadWrite));
}

bool ExtraTables::Has(const QString& name) const
{
    return m_file->hasTable(name);
}

const TableSchema& ExtraTables::Schema() const
{
    return m_file->schema();
}

ExtraQuery ExtraTables::Query(const QByteArray& sql)
{
    return ExtraQuery(std::make_unique<SqlStatement>(m_file->prepareExtra(sql)));
}

void ExtraTables::ReleaseReadPages()
{
    m_file->releaseReadPages();
}

void ExtraTables::AllOrNothing(const std::function<void()>& work)
{
    m_file->allOrNothing(work);
}
