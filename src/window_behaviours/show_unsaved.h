#pragma once
// The box that says a save or deletion the user asked for did not reach the
// disk, what was not stored and what to do ("disco cheio: o lançamento não
// foi gravado; libere espaço e salve de novo"). The window shows no success
// after it; the table keeps what was typed.

class EStorageError;
class QString;

void ShowUnsaved(const EStorageError& error, const QString& what, const QString& again);
