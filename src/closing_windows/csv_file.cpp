#include "closing_windows/csv_file.h"

#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>

namespace {

// The failure with its cause, from the operating system's error number (Qt
// tells a full disk as a resource error when the number is gone).
Exception writeError(const QSaveFile& file, int error)
{
    const StorageFault fault =
        file.error() == QFileDevice::ResourceError ? StorageFault::DiskFull : FaultOfErrno(error);
    const QString what =
        QStringLiteral("O arquivo %1 não pôde ser gravado").arg(QDir::toNativeSeparators(file.fileName()));
    if (fault == StorageFault::Other)
        return Exception(what + QStringLiteral(": erro %1 do sistema; verifique o disco e tente de novo.").arg(error));
    return Exception(FailureText(what, fault));
}

} // namespace

void WriteCsvFile(const QString& fileName, const QByteArray& csv)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw writeError(file, errno);
    if (file.write(csv) != csv.size() || !file.commit())
        throw writeError(file, errno);
}
