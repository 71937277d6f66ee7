#pragma once
// Where the admin tests find their sample files and write their own.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A sample file under tests/admin/fixtures ("paradoxdriver/date7.db").
QString fixturePath(const QString& relative);

// A fresh folder under the build tree's test folder, removed with the object.
std::unique_ptr<QTemporaryDir> newTestDir();

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
