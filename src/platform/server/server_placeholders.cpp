/*
 * Rewrites SQLite-style placeholders as PostgreSQL's $N in one pass over the bytes.
 * TranslatePlaceholders first asks beginsAQuery how the statement starts, then copies literals,
 * quoted identifiers, comments and dollar quotes over whole, so that a '?' inside them stays as it
 * is. What is left open runs to the end of the text and raises no error here; complaining about it
 * is left to the server.
 */
#include "platform/server/server_placeholders.h"

#include <algorithm>

namespace {

// UTF-8 bytes above ASCII count as letters, as PostgreSQL allows them in names; the cast is needed
// where char is signed.
bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
           || (unsigned char)c >= 0x80;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The end of the dollar-quote tag starting at AT ("$" or "$tag$"), or -1
// when what starts there is no tag ($1 is a parameter).
qsizetype dollarTagEnd(const QByteArray& sql, qsizetype at)
{
    qsizetype end = at + 1;
    if (end < sql.size() && isDigit(sql[end]))
        return -1;
    while (end < sql.size() && isWordChar(sql[end]))
        ++end;
    // "$$" gives AT + 2 and "$fn$" AT + 4, while "$fn " has no closing '$' and gives -1.
    return end < sql.size() && sql[end] == '$' ? end + 1 : -1;
}

// Skips blanks, opening brackets and comments before it compares the first word, so a comment line
// followed by "(select 1)" counts as a query; an empty text or an unclosed comment does not.
bool beginsAQuery(const QByteArray& sql)
{
    qsizetype at = 0;
    for (;;) {
        while (at < sql.size()
               && (sql[at] == ' ' || sql[at] == '\t' || sql[at] == '\n' || sql[at] == '\r' || sql[at] == '('))
            ++at;
        if (sql.mid(at, 2) == "--") {
            at = sql.indexOf('\n', at);
            if (at < 0)
                return false;
        } else if (sql.mid(at, 2) == "/*") {
            // The search starts past the opening mark, whose star could otherwise serve the
            // closing one too.
            at = sql.indexOf("*/", at + 2);
            if (at < 0)
                return false;
            at += 2;
        } else {
            break;
        }
    }
    qsizetype end = at;
    while (end < sql.size() && isWordChar(sql[end]))
        ++end;
    const QByteArray word = sql.mid(at, end - at).toUpper();
    return word == "SELECT" || word == "VALUES" || word == "TABLE" || word == "WITH";
}

} // namespace

ServerSql TranslatePlaceholders(const QByteArray& sql)
{
    ServerSql out;
    out.text.reserve(sql.size() + 16);
    out.query = beginsAQuery(sql);
    const qsizetype size = sql.size();
    qsizetype at = 0;
    while (at < size) {
        const char c = sql[at];
        if (c == '\'') {
            // A literal; E'...' also takes backslash escapes.
            const bool escapes =
                at > 0 && (sql[at - 1] == 'E' || sql[at - 1] == 'e') && (at < 2 || !isWordChar(sql[at - 2]));
            qsizetype end = at + 1;
            while (end < size) {
                if (escapes && sql[end] == '\\') {
                    end += 2;
                } else if (sql[end] == '\'') {
                    if (end + 1 < size && sql[end + 1] == '\'')
                        end += 2;
                    else
                        break;
                } else {
                    ++end;
                }
            }
            // Steps over the closing quote; the limit also covers an unclosed literal and a
            // backslash as the last byte, where END has gone past the text.
            end = std::min(end + 1, size);
            out.text += sql.mid(at, end - at);
            at = end;
        } else if (c == '"') {
            qsizetype end = at + 1;
            while (end < size && !(sql[end] == '"' && !(end + 1 < size && sql[end + 1] == '"')))
                end += sql[end] == '"' ? 2 : 1;
            end = std::min(end + 1, size);
            out.text += sql.mid(at, end - at);
            at = end;
        } else if (c == '-' && at + 1 < size && sql[at + 1] == '-') {
            qsizetype end = sql.indexOf('\n', at);
            end = end < 0 ? size : end;
            out.text += sql.mid(at, end - at);
            at = end;
        } else if (c == '/' && at + 1 < size && sql[at + 1] == '*') {
            // Block comments nest.
            int depth = 1;
            qsizetype end = at + 2;
            while (end < size && depth > 0) {
                if (sql[end] == '/' && end + 1 < size && sql[end + 1] == '*') {
                    ++depth;
                    end += 2;
                } else if (sql[end] == '*' && end + 1 < size && sql[end + 1] == '/') {
                    --depth;
                    end += 2;
                } else {
                    ++end;
                }
            }
            out.text += sql.mid(at, end - at);
            at = end;
        } else if (c == '$' && (at == 0 || !isWordChar(sql[at - 1])) && dollarTagEnd(sql, at) > 0) {
            const qsizetype tagEnd = dollarTagEnd(sql, at);
            const QByteArray tag = sql.mid(at, tagEnd - at);
            // Searching from tagEnd keeps the opening tag from matching itself; only the same tag
            // closes it, so $a$ may hold $$.
            const qsizetype close = sql.indexOf(tag, tagEnd);
            const qsizetype end = close < 0 ? size : close + tag.size();
            out.text += sql.mid(at, end - at);
            at = end;
        } else if (c == '?') {
            qsizetype end = at + 1;
            while (end < size && isDigit(sql[end]))
                ++end;
            // A bare '?' takes the highest number so far plus one: "? ?5 ?" becomes "$1 $5 $6"
            // with a count of 6, and "?2 ?1 ?" becomes "$2 $1 $3".
            const int number = end > at + 1 ? sql.mid(at + 1, end - at - 1).toInt() : out.parameterCount + 1;
            out.parameterCount = std::max(out.parameterCount, number);
            out.text += '$' + QByteArray::number(number);
            at = end;
        } else {
            out.text += c;
            ++at;
        }
    }
    return out;
}
