/*
 * Checks the rewriting of '?' placeholders into PostgreSQL's numbered $1, $2 form, which must
 * leave question marks in quoted text, quoted names, dollar quotes and comments alone. Each case
 * also expects a parameter count and whether the statement is taken for a query.
 */
#include "platform/server/server_placeholders.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* sql;
    const char* server;
    // The highest number used, not the count of marks: ?2, ?1, ?1 make 2, and ?3, ?, ?1 make 4
    // because the bare mark follows 3.
    int parameters;
    // Follows the leading keyword, past spaces and parentheses: SELECT, VALUES and WITH give true,
    // INSERT gives false even with RETURNING, and selection() shows that the whole word counts.
    bool query;
};

TEST(ServerPlaceholdersTest, TurnsPlaceholdersOutsideLiteralsIdentifiersAndComments)
{
    const Case cases[] = {
        {"SELECT a FROM t WHERE b = ? AND c > ?", "SELECT a FROM t WHERE b = $1 AND c > $2", 2, true},
        {"UPDATE t SET a = ?2 WHERE b = ?1 OR c = ?1", "UPDATE t SET a = $2 WHERE b = $1 OR c = $1", 2, false},
        // A bare '?' takes the next number after the highest so far.
        {"VALUES (?3, ?, ?1)", "VALUES ($3, $4, $1)", 4, true},
        {"SELECT '?', 'it''s ?', ? FROM t", "SELECT '?', 'it''s ?', $1 FROM t", 1, true},
        {"SELECT E'\\'?', ?", "SELECT E'\\'?', $1", 1, true},
        {"SELECT \"a?\", \"b\"\"?\" FROM t WHERE x = ?", "SELECT \"a?\", \"b\"\"?\" FROM t WHERE x = $1", 1, true},
        {"SELECT ? -- why?\n, ?", "SELECT $1 -- why?\n, $2", 2, true},
        {"SELECT /* ? /* ? */ ? */ ?", "SELECT /* ? /* ? */ ? */ $1", 1, true},
        {"SELECT $$?$$, $f$ ' ? $f$, ?", "SELECT $$?$$, $f$ ' ? $f$, $1", 1, true},
        {"  (select ?) union all (select 2)", "  (select $1) union all (select 2)", 1, true},
        {"WITH x AS (SELECT ?) TABLE x", "WITH x AS (SELECT $1) TABLE x", 1, true},
        {"INSERT INTO t VALUES (?, ?) RETURNING rowid", "INSERT INTO t VALUES ($1, $2) RETURNING rowid", 2, false},
        {"/* lead */ DELETE FROM t", "/* lead */ DELETE FROM t", 0, false},
        {"selection()", "selection()", 0, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.sql);
        const ServerSql translated = TranslatePlaceholders(each.sql);
        EXPECT_EQ(translated.text, QByteArray(each.server));
        EXPECT_EQ(translated.parameterCount, each.parameters);
        EXPECT_EQ(translated.query, each.query);
    }
}

} // namespace
