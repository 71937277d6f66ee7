#pragma once
// Regenerates the indexes of the entries table and of the password table,
// after asking the user. The tables stay open throughout; the company and
// totals tables are never reindexed.

class TTable;

// Asks "Confirma a Reindexação?"; on Yes regenerates every index of both
// tables, in that order, and says "Reindexação feita com sucesso."; on any
// other answer says "Reindexação não ocorrida." and touches nothing. An
// error while regenerating travels on to the caller (the default error
// display), and no success is claimed.
void ReindexTables(TTable* entries, TTable* passwords);
