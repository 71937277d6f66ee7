#include "data/table_copy_check.h"

#include "data/damage_check.h"
#include "data/layout_problems.h"
#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"

namespace {

// The file checked, opened with the current password or else with an earlier one.
TableFileCheck checkKeyed(const QString& path, const QStringList& passwords, TableFileDepth depth, bool* olderKey)
{
    try {
        return CheckTableFile(path, passwords.mid(0, 1), TableFileReading::Shared, depth);
    } catch (const EStorageError& e) {
        if (e.Fault() != StorageFault::WrongKey || passwords.size() < 2)
            throw;
    }
    *olderKey = true;
    return CheckTableFile(path, passwords.mid(1), TableFileReading::Shared, depth);
}

// The differences from the layout, said as one phrase; a file that has
// another table's layout (two tables swapped) is named as that one.
QString layoutProblem(const TableLayout& layout, const TableSchema& found)
{
    const QStringList problems = LayoutProblems(layout.schema, found);
    if (problems.isEmpty())
        return QString();
    for (const TableLayout& other : InstallationLayouts())
        if (other.fileName != layout.fileName && LayoutProblems(other.schema, found).isEmpty())
            return QStringLiteral("tem os campos e índices de %1, não os seus").arg(other.fileName);
    return QStringLiteral("não tem os campos e índices que devia: %1").arg(problems.join(QStringLiteral(", ")));
}

} // namespace

TableCopyCheck JudgeTableCopy(const TableLayout& layout, const TableFileCheck& check)
{
    TableCopyCheck result;
    if (!check.damage.isEmpty()) {
        result.damaged = true;
        result.problem = QStringLiteral("está danificada: %1").arg(DamageSummary(check.damage));
    } else {
        result.problem = layoutProblem(layout, check.schema);
        result.rows = check.rows;
    }
    return result;
}

TableCopyCheck CheckTableCopy(const QString& path, const TableLayout& layout, const QStringList& passwords,
                              TableFileDepth depth)
{
    TableCopyCheck result;
    try {
        bool olderKey = false;
        result = JudgeTableCopy(layout, checkKeyed(path, passwords, depth, &olderKey));
        result.olderKey = olderKey;
    } catch (const EStorageError& e) {
        result.damaged = e.Fault() == StorageFault::Damaged || e.Fault() == StorageFault::Truncated;
        result.problem =
            (result.damaged ? QStringLiteral("está danificada: %1") : QStringLiteral("não pôde ser aberta: %1"))
                .arg(FileFaultWords(path, e.Fault()));
    } catch (const Exception&) {
        // Opened, but without the structure tables every table file has.
        result.problem = QStringLiteral("não é uma tabela deste programa");
    }
    return result;
}
