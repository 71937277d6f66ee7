#pragma once
// The statement files written for these tests (fixtures/), and small ones
// a test writes for itself.

#include <QByteArray>
#include <QString>

// The path of a file in tests/statements/fixtures.
QString StatementFixture(const QString& name);

// Writes `bytes` as a file named `name` in the folder, returns its path.
QString WriteStatementFile(const QString& folder, const QString& name, const QByteArray& bytes);
