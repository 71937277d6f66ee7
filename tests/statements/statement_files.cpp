/*
 * Builds fixture paths and writes small files for tests; a file that cannot be written ends the
 * whole test program through qFatal.
 */
#include "statement_files.h"

#include <QDir>
#include <QFile>

QString StatementFixture(const QString& name)
{
    return QDir(QStringLiteral(LC_STATEMENT_FIXTURES)).filePath(name);
}

QString WriteStatementFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("the test file %s could not be written", qPrintable(path));
    return path;
}
