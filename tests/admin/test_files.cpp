/*
 * Locates the admin tests' sample files, makes their scratch folders and reads or writes whole
 * files. A folder or file that fails is thrown as a runtime_error naming the path, so a test stops
 * there and does not go on with empty data.
 */
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

QString fixturePath(const QString& relative)
{
    return QStringLiteral(LC_ADMIN_FIXTURES) + QLatin1Char('/') + relative;
}

std::unique_ptr<QTemporaryDir> newTestDir()
{
    const QString base = qEnvironmentVariable("LC_TEST_TMP", QDir::tempPath());
    // QTemporaryDir does not create missing parent folders, so the base must exist first.
    QDir().mkpath(base);
    auto dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/admin-XXXXXX"));
    if (!dir->isValid())
        throw std::runtime_error("cannot create a test folder under " + base.toStdString());
    return dir;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}
