#pragma once
// Checks the raw header of a Paradox data file before any library reads it.
//
// The Paradox reading library trusts the header: field sizes that do not add
// up to the record size, a table name or field name without its terminating
// NUL, or a block count beyond the end of the file make it read past its
// buffers. So the reader first reads the header bytes itself, checks every
// count, size and offset against the file, and only hands over a file whose
// structure is consistent.
//
// Layout (little-endian): a common header of 0x58 bytes; for data files of
// version 4.0 and later a data header up to 0x78 (which holds the code page);
// then one (type, size) pair per field, a table-name pointer, one field-name
// pointer per field, the table name (79 bytes, 261 from version 7) and the
// NUL-terminated field names. Data blocks of maxTableSize KiB follow at
// headerSize; block n starts at headerSize + (n - 1) * blockSize.

#include "admin/paradox_field.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>

struct ParadoxHeader {
    int recordSize = 0;     // bytes per record, the sum of the field sizes
    int headerSize = 0;     // offset of the first data block
    int blockSize = 0;      // bytes per data block
    int fileBlocks = 0;     // data blocks in the file
    int firstBlock = 0;     // first block of the chain that holds the records in table order; 0 when none
    int numRecords = 0;     // records the header declares
    int codePage = 0;       // as stored; 0 when the file does not say
    int fileVersionId = 0;  // 3 = Paradox 3.0 ... 12 = Paradox 7
    bool encrypted = false; // the table has a password
    QList<ParadoxType> fieldTypes;
    QList<int> fieldSizes;        // as declared: width for Alpha, decimals for BCD
    QList<int> fieldBytes;        // bytes the field takes in a record
    QList<QByteArray> fieldNames; // raw bytes, in the table's code page
};

// Reads and checks the header of the file open in `stream` (any position;
// left at an unspecified one). `fileName` only names the file in messages.
// Throws ParadoxError for a file that is not a Paradox table, is an index
// file, is truncated or has an inconsistent header.
ParadoxHeader ReadParadoxHeader(std::FILE* stream, const QString& fileName);
