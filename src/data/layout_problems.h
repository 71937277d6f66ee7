#pragma once
// How a table file's declared structure differs from the layout of the
// table it stands for (table_layouts.h): the fields the program declares
// and the indexes it orders by, each with its name, type and size. Fields
// and indexes the layout does not name are left alone.

#include "platform/table/table_schema.h"

#include <QStringList>

// One Portuguese phrase a difference, in the layout's order: "falta o campo
// 'Nlancto'", "o campo 'Historico' tem tamanho 40, devia ter 80", "falta o
// índice 'MovData'"; empty when the file has the layout.
QStringList LayoutProblems(const TableSchema& expected, const TableSchema& found);
