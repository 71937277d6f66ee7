#pragma once
// What the engine's file keeps for the files of one name: the extra tables
// declared for them (extra_tables.h) and the makers of their write watchers
// (row_write_watch.h). Only the engine's own file reads it.

#include "platform/table/extra_tables.h"
#include "platform/table/row_write_watch.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct FileExtensions {
    QList<ExtraTableDef> tables;
    std::vector<std::function<std::unique_ptr<RowWriteWatcher>()>> watchers;
};

// The extensions of the files named fileName ("Movtos.DB").
FileExtensions ExtensionsOf(const QString& fileName);
