#include "data/table_inspection.h"

#include "data/damage_check.h"
#include "data/layout_problems.h"
#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_file.h"

#include <memory>

namespace {

// The file opened with the current password, or else with an earlier one.
std::shared_ptr<TableFile> openKeyed(const QString& path, const QStringList& passwords, bool* olderKey)
{
    try {
        return TableFile::open(path, passwords.mid(0, 1), TableFile::Access::ReadOnly);
    } catch (const EStorageError& e) {
        if (e.Fault() != StorageFault::WrongKey || passwords.size() < 2)
            throw;
    }
    *olderKey = true;
    return TableFile::open(path, passwords.mid(1), TableFile::Access::ReadOnly);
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

TableInspection InspectTableFile(const QString& path, const TableLayout& layout, const QStringList& passwords)
{
    TableInspection result;
    try {
        const std::shared_ptr<TableFile> file = openKeyed(path, passwords, &result.olderKey);
        if (const QStringList findings = file->integrityProblems(); !findings.isEmpty()) {
            result.damaged = true;
            result.problem = QStringLiteral("está danificada: %1").arg(DamageSummary(findings));
        } else {
            result.problem = layoutProblem(layout, file->schema());
            result.rows = file->rowCount();
        }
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
