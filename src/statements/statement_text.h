#pragma once
// The text of a statement file. Banks write Windows-1252 (or say
// ISO-8859-1 and mean it) or UTF-8, and their headers are not to be
// trusted: an OFX that says CHARSET:1252 may hold UTF-8. So the bytes
// decide: bytes that are valid UTF-8 are UTF-8 (a Windows-1252 text with an
// accented letter almost never is); any others are Windows-1252, of which
// ISO-8859-1's letters are a part. A UTF-8 byte-order mark is dropped.

#include <QByteArray>
#include <QString>

enum class StatementEncoding { Utf8, Windows1252 };

StatementEncoding EncodingOf(const QByteArray& bytes);

QString DecodeStatementText(const QByteArray& bytes, StatementEncoding encoding);
