#pragma once
// A read-only view of an open Paradox data file in which the header declares
// no records and no first data block (the bytes at offsets 0x06-0x09 and
// 0x0E-0x0F read as zero).
//
// When pxlib opens a table it follows the chain of data blocks to list them,
// and then any blocks the chain points to beyond the count, without a bound:
// a chain that loops, as a damaged file's may, makes it spin for ever or
// write past the end of its list. Seeing an empty chain, it skips the walk;
// the reader follows the chain itself, with every block number checked
// (paradox_table.cpp). Everything else reads through unchanged, so pxlib
// still parses the header and undoes the scrambling of protected tables.

#include <cstdio>

// The view reads `file` from its own position; the caller keeps `file` open
// until the view is closed with std::fclose. Null when the view cannot be made.
std::FILE* OpenMaskedStream(std::FILE* file);
