#pragma once
// The statements' SQL is written as for the table files, with SQLite's
// placeholders: '?' (the next number after the highest so far) and '?N'.
// The server's are $N. The text is turned outside its string literals
// ('...', E'...', $tag$...$tag$), quoted identifiers ("...") and comments,
// where a '?' is only a character.

#include <QByteArray>

struct ServerSql {
    QByteArray text;        // with $N placeholders
    int parameterCount = 0; // the highest N
    bool query = false;     // begins with SELECT, VALUES, TABLE or WITH: rows, and a cursor may read them
};

ServerSql TranslatePlaceholders(const QByteArray& sql);
