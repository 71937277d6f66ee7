#pragma once
// A table file looked at whole before it is trusted as one of an
// installation's tables: a backup's copy before it goes into the archive,
// a restored file before it replaces the installation's. The file is opened
// read-only, its pages are checked, and its declared fields and indexes are
// compared with the layout of the table it stands for.

#include "data/table_layouts.h"
#include "platform/table/table_files.h"

#include <QString>
#include <QStringList>

struct TableCopyCheck {
    // What is wrong, as the end of a sentence that begins with "a tabela
    // Movtos.DB": "está danificada: a verificação do arquivo achou 2
    // problemas, o primeiro na página 52", "tem os campos e índices de
    // Movtos.DB, não os seus"; empty when nothing is.
    QString problem;
    bool damaged = false;  // the problem is damage: only a sound copy mends it
    bool olderKey = false; // it opened with one of the earlier passwords, not the first
    qint64 rows = 0;       // when there is no problem
};

// Opens the file at `path` with `passwords` (the current one first) and
// checks it as the table `layout`, to `depth`. Raises nothing: a file that
// cannot be opened is a problem of the result.
TableCopyCheck CheckTableCopy(const QString& path, const TableLayout& layout, const QStringList& passwords,
                              TableFileDepth depth);

// The same judgement of a file read already: the damage its check found
// (SQLite's lines), else its fields and indexes against `layout`.
TableCopyCheck JudgeTableCopy(const TableLayout& layout, const TableFileCheck& check);
