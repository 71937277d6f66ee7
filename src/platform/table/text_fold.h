#pragma once
// The folded form of a text, on which case- and accent-insensitive indexes
// sort and search: accents removed, case folded ("Água" -> "agua"), so
// "água" sorts with "agua" and before "Banco".

#include <QString>

QString FoldText(const QString& text);
