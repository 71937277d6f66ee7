#include "admin/paradox_header.h"

#include "admin/paradox_error.h"

#include <optional>

namespace {

constexpr int kCommonHeaderSize = 0x58;
constexpr int kDataHeaderEnd = 0x78;
constexpr int kBlockHeaderSize = 6; // next block, previous block, last record offset
constexpr int kMaxNameLength = 299; // longer field names would be cut by the library

// Offsets in the common header.
constexpr int kRecordSize = 0x00;
constexpr int kHeaderSize = 0x02;
constexpr int kFileType = 0x04;
constexpr int kMaxTableSize = 0x05;
constexpr int kNumRecords = 0x06;
constexpr int kFileBlocks = 0x0C;
constexpr int kFirstBlock = 0x0E;
constexpr int kLastBlock = 0x10;
constexpr int kNumFields = 0x21;
constexpr int kEncryption1 = 0x25;
constexpr int kFileVersion = 0x39;
// Offsets in the data header.
constexpr int kEncryption2 = 0x5C;
constexpr int kCodePage = 0x6A;

constexpr int kIndexedTable = 0;
constexpr int kPlainTable = 2;
constexpr int kLastIndexType = 8;

int u8(const QByteArray& b, int at)
{
    return static_cast<unsigned char>(b[at]);
}
int u16(const QByteArray& b, int at)
{
    return u8(b, at) | (u8(b, at + 1) << 8);
}
quint32 u32(const QByteArray& b, int at)
{
    return static_cast<quint32>(u16(b, at)) | (static_cast<quint32>(u16(b, at + 2)) << 16);
}

std::optional<ParadoxType> typeOf(int code)
{
    switch (code) {
    case 0x01:
        return ParadoxType::Alpha;
    case 0x02:
        return ParadoxType::Date;
    case 0x03:
        return ParadoxType::Short;
    case 0x04:
        return ParadoxType::Long;
    case 0x05:
        return ParadoxType::Currency;
    case 0x06:
        return ParadoxType::Number;
    case 0x09:
        return ParadoxType::Logical;
    case 0x0C:
        return ParadoxType::Memo;
    case 0x0D:
        return ParadoxType::Blob;
    case 0x0E:
        return ParadoxType::FormattedMemo;
    case 0x0F:
        return ParadoxType::Ole;
    case 0x10:
        return ParadoxType::Graphic;
    case 0x14:
        return ParadoxType::Time;
    case 0x15:
        return ParadoxType::Timestamp;
    case 0x16:
        return ParadoxType::AutoInc;
    case 0x17:
        return ParadoxType::Bcd;
    case 0x18:
        return ParadoxType::Bytes;
    default:
        return std::nullopt;
    }
}

// The size a field of this type takes in a record, given the size byte of
// its descriptor; 0 when the pair is impossible.
int recordBytes(ParadoxType type, int declared)
{
    switch (type) {
    case ParadoxType::Alpha:
    case ParadoxType::Bytes:
        return declared >= 1 ? declared : 0;
    case ParadoxType::Logical:
        return declared == 1 ? 1 : 0;
    case ParadoxType::Short:
        return declared == 2 ? 2 : 0;
    case ParadoxType::Date:
    case ParadoxType::Long:
    case ParadoxType::Time:
    case ParadoxType::AutoInc:
        return declared == 4 ? 4 : 0;
    case ParadoxType::Currency:
    case ParadoxType::Number:
    case ParadoxType::Timestamp:
        return declared == 8 ? 8 : 0;
    case ParadoxType::Bcd: // the size byte holds the decimals; the value always takes 17 bytes
        return declared <= 32 ? 17 : 0;
    case ParadoxType::Memo:
    case ParadoxType::Blob:
    case ParadoxType::FormattedMemo:
    case ParadoxType::Ole:
    case ParadoxType::Graphic: // a leader in the record plus 10 bytes that point into the .MB file
        return declared >= 10 ? declared : 0;
    }
    return 0;
}

[[noreturn]] void notParadox(const QString& fileName)
{
    throw ParadoxError(QStringLiteral("%1: não é um arquivo de tabela Paradox.").arg(fileName));
}

[[noreturn]] void corrupt(const QString& fileName, const QString& what)
{
    throw ParadoxError(QStringLiteral("%1: arquivo Paradox corrompido (%2).").arg(fileName, what));
}

[[noreturn]] void truncated(const QString& fileName, qint64 size, qint64 needed)
{
    throw ParadoxError(
        QStringLiteral("%1: arquivo Paradox truncado (%2 de %3 bytes).").arg(fileName).arg(size).arg(needed));
}

} // namespace

ParadoxHeader ReadParadoxHeader(std::FILE* stream, const QString& fileName)
{
    if (std::fseek(stream, 0, SEEK_END) != 0)
        throw ParadoxError(QStringLiteral("%1: não foi possível ler o arquivo.").arg(fileName));
    const long fileSize = std::ftell(stream);
    if (fileSize < kCommonHeaderSize)
        notParadox(fileName);

    QByteArray head(kCommonHeaderSize, '\0');
    std::rewind(stream);
    if (std::fread(head.data(), 1, kCommonHeaderSize, stream) != kCommonHeaderSize)
        throw ParadoxError(QStringLiteral("%1: não foi possível ler o arquivo.").arg(fileName));

    const int fileType = u8(head, kFileType);
    const int version = u8(head, kFileVersion);
    const int maxTableSize = u8(head, kMaxTableSize);
    if (fileType > kLastIndexType || version < 3 || version > 12 || maxTableSize < 1 || maxTableSize > 32)
        notParadox(fileName);
    if (fileType != kIndexedTable && fileType != kPlainTable)
        throw ParadoxError(QStringLiteral("%1: é um arquivo de índice Paradox, não uma tabela.").arg(fileName));

    ParadoxHeader h;
    h.recordSize = u16(head, kRecordSize);
    h.headerSize = u16(head, kHeaderSize);
    h.blockSize = maxTableSize * 1024;
    h.fileBlocks = u16(head, kFileBlocks);
    h.fileVersionId = version;
    const int numFields = u16(head, kNumFields);
    const quint32 numRecords = u32(head, kNumRecords);
    h.firstBlock = u16(head, kFirstBlock);
    const int lastBlock = u16(head, kLastBlock);
    const bool hasDataHeader = version >= 5;
    const int fieldInfoAt = hasDataHeader ? kDataHeaderEnd : kCommonHeaderSize;

    // The library reads these counts as signed 16-bit values.
    if (h.recordSize < 1 || h.recordSize >= 0x8000 || h.headerSize >= 0x8000 || h.fileBlocks >= 0x8000
        || h.firstBlock > h.fileBlocks || lastBlock > h.fileBlocks)
        corrupt(fileName, QStringLiteral("cabeçalho com valores impossíveis"));
    if (numFields < 1 || numFields > 255)
        corrupt(fileName, QStringLiteral("número de campos %1").arg(numFields));
    if (h.headerSize < fieldInfoAt)
        corrupt(fileName, QStringLiteral("tamanho do cabeçalho %1").arg(h.headerSize));
    if (h.headerSize > fileSize)
        truncated(fileName, fileSize, h.headerSize);

    QByteArray header(h.headerSize, '\0');
    std::rewind(stream);
    if (std::fread(header.data(), 1, static_cast<size_t>(h.headerSize), stream) != static_cast<size_t>(h.headerSize))
        throw ParadoxError(QStringLiteral("%1: não foi possível ler o arquivo.").arg(fileName));

    if (hasDataHeader) {
        h.codePage = u16(header, kCodePage);
        const quint32 key =
            u32(header, kEncryption1) == 0xFF00FF00u ? u32(header, kEncryption2) : u32(header, kEncryption1);
        h.encrypted = key != 0;
    } else {
        h.encrypted = u32(header, kEncryption1) != 0;
    }

    // Field descriptors, pointers and the table name must lie inside the header.
    const int tableNameLength = version == 12 ? 261 : 79;
    const int tableNameAt = fieldInfoAt + numFields * 2 + 4 + numFields * 4;
    const int namesAt = tableNameAt + tableNameLength;
    if (namesAt > h.headerSize)
        corrupt(fileName, QStringLiteral("cabeçalho curto demais para %1 campos").arg(numFields));
    if (header.indexOf('\0', tableNameAt) < 0 || header.indexOf('\0', tableNameAt) >= namesAt)
        corrupt(fileName, QStringLiteral("nome da tabela sem terminação"));

    int sum = 0;
    for (int i = 0; i < numFields; ++i) {
        const std::optional<ParadoxType> type = typeOf(u8(header, fieldInfoAt + 2 * i));
        const int bytes = type ? recordBytes(*type, u8(header, fieldInfoAt + 2 * i + 1)) : 0;
        if (bytes == 0)
            corrupt(fileName, QStringLiteral("descrição inválida do campo %1").arg(i + 1));
        h.fieldTypes.append(*type);
        h.fieldSizes.append(u8(header, fieldInfoAt + 2 * i + 1));
        h.fieldBytes.append(bytes);
        sum += bytes;
    }
    if (sum != h.recordSize)
        corrupt(fileName, QStringLiteral("os campos somam %1 bytes, o registro tem %2").arg(sum).arg(h.recordSize));

    int at = namesAt;
    for (int i = 0; i < numFields; ++i) {
        const int end = header.indexOf('\0', at);
        if (end < 0 || end - at > kMaxNameLength)
            corrupt(fileName, QStringLiteral("nome do campo %1 ilegível").arg(i + 1));
        h.fieldNames.append(header.mid(at, end - at));
        at = end + 1;
    }

    // Every data block the header declares must be in the file, and the
    // declared records must fit in them.
    const int perBlock = (h.blockSize - kBlockHeaderSize) / h.recordSize;
    if (perBlock < 1)
        corrupt(fileName, QStringLiteral("registro maior que o bloco"));
    const qint64 needed = qint64(h.headerSize) + qint64(h.fileBlocks) * h.blockSize;
    if (needed > fileSize)
        truncated(fileName, fileSize, needed);
    if (numRecords > quint32(h.fileBlocks) * quint32(perBlock))
        corrupt(fileName, QStringLiteral("%1 registros declarados em %2 blocos").arg(numRecords).arg(h.fileBlocks));
    h.numRecords = static_cast<int>(numRecords);
    return h;
}
