#pragma once
// The box that says a save or deletion the user asked for did not reach the
// disk, what was not stored and what to do ("disco cheio: o lançamento não
// foi gravado; libere espaço e salve de novo"). The window shows no success
// after it; the table keeps what was typed. And the save of the windows
// that keep one row in edit, which shows that box when the row was not stored.

class EStorageError;
class QString;
class TTable;

void ShowUnsaved(const EStorageError& error, const QString& what, const QString& again);

// Saves the table's current row: store, commit, re-read and edit again; when
// any of that fails, edit, store, commit and re-read once more, and a second
// failure goes on to the caller. Data that did not reach the disk is never
// taken for saved: the box says that `what` was not stored, the row stays in
// its boxes as typed, and the result is false.
bool SaveWithRetry(TTable* table, const QString& what);
