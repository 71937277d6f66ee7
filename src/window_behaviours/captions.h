#pragma once
// The caption of the program's windows.

#include <QString>

// "Alvorenta - Livro Caixa     Ver 1.0", five blanks before "Ver".
inline const QString kProgramCaption = QStringLiteral("Alvorenta - Livro Caixa     Ver 1.0");
