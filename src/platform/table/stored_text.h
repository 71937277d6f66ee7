#pragma once
// The text a string field stores: one line of printable characters, at
// most the field's size in characters. A history or document pasted with
// line breaks, tabs or other control characters keeps its words, each such
// character becoming a blank, so that the grid and the printed book show
// all of it on its line. Every other character is kept as typed (the files
// are UTF-8), and the size counts characters, never cutting one in two; half
// of a character beyond 16 bits, alone, is dropped.

#include <QString>

QString StoredText(const QString& text, int size);
