/*
 * Writes and reads ustar archives in blocks of 512 bytes. The writer sends each member straight to
 * the device as a header, the data and zero padding, so nothing can be amended afterwards and
 * Finish must come last. The reader walks the headers in its constructor and records where each
 * member's data lies; Read, Sha256 and CopyTo then pull that data through stream(), sharing one
 * open file and its position. A file that cannot be read or written raises EStorageError with its
 * cause, and bad archive content raises the Exception made by damaged().
 */
#include "data/tar_archive.h"

#include "data/sha256_digest.h"
#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

constexpr qint64 kBlock = 512;
// Data moves in pieces of at most 1 MiB, so copying or hashing a large table does not load it
// whole.
constexpr qint64 kChunk = 1 << 20;

using Block = std::array<char, kBlock>;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The value must fit in width - 1 octal digits: 0600 in a field of 8 becomes "0000600" and a NUL,
// and a size has 11 digits, which means less than 8 GiB.
void putOctal(char* field, int width, qint64 value)
{
    // width - 1 digits and a NUL, as ustar spells numbers.
    const QByteArray digits = QByteArray::number(value, 8).rightJustified(width - 1, '0');
    std::memcpy(field, digits.constData(), size_t(width - 1));
    field[width - 1] = '\0';
}

qint64 checksumOf(const Block& block)
{
    qint64 sum = 0;
    // The checksum's own eight bytes count as blanks, so the sum is the same before the field is
    // filled and when it is verified. Bytes are added unsigned, or the accented letters of a name
    // would subtract.
    for (int i = 0; i < kBlock; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(block[size_t(i)]);
    return sum;
}

// The limit counts UTF-8 bytes, not characters, and leaves room for a NUL in the 100-byte name
// field: 60 letters "é" take 120 bytes and are refused.
bool plainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/')
           && !name.contains(u'\\') && name.toUtf8().size() < 100;
}

// A number field: octal digits, blank- or NUL-ended; -1 when it is not one.
qint64 readOctal(const char* field, int width)
{
    qint64 value = 0;
    int i = 0;
    while (i < width && field[i] == ' ')
        ++i;
    const int first = i;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i)
        value = value * 8 + (field[i] - '0');
    // A field without a single digit is refused rather than read as 0.
    if (i == first)
        return -1;
    for (; i < width; ++i)
        if (field[i] != ' ' && field[i] != '\0')
            return -1;
    return value;
}

// A file that could not be read or written, as the table of causes tells
// it: what the system said right after the failed call, or else what the
// file, or the folder it is written in, looks like. The sentence names the
// file: "não foi possível gravar /dados/copia.tar: disco cheio; libere
// espaço e tente de novo."
enum class Access { Read, Write };

[[noreturn]] void failFile(const QString& path, Access access)
{
    // Saved first, because the calls below may change errno.
    const int error = errno;
    StorageFault fault = FaultOfErrno(error);
    if (fault == StorageFault::Other)
        fault = access == Access::Read ? FileKindFaultOf(path) : FolderWriteFault(QFileInfo(path).absolutePath());
    const QString what = (access == Access::Read ? QStringLiteral("não foi possível ler %1")
                                                 : QStringLiteral("não foi possível gravar %1"))
                             .arg(native(path));
    if (fault == StorageFault::Other)
        throw EStorageError(fault, QStringLiteral("%1 (erro %2 do sistema).").arg(what).arg(error));
    throw EStorageError(fault, FailureText(what, fault));
}

} // namespace

// The device is kept by reference and must outlive the writer.
TarWriter::TarWriter(QIODevice& out, const QString& shown) : m_out(out), m_shown(shown) {}

void TarWriter::write(const char* data, qint64 size)
{
    if (m_out.write(data, size) != size)
        failFile(m_shown, Access::Write);
}

void TarWriter::pad(qint64 size)
{
    static const Block zeros{};
    // For 1000 bytes the last block holds 488, so 24 zeros follow; 1024 bytes need none.
    if (size % kBlock)
        write(zeros.data(), kBlock - size % kBlock);
}

void TarWriter::header(const QString& name, qint64 size)
{
    Q_ASSERT(plainName(name));
    // Zero-filled, so the name ends in a NUL and the fields not set below stay empty.
    Block block{};
    const QByteArray encoded = name.toUtf8();
    std::memcpy(block.data(), encoded.constData(), size_t(encoded.size()));
    putOctal(block.data() + 100, 8, 0600);
    putOctal(block.data() + 108, 8, 0);
    putOctal(block.data() + 116, 8, 0);
    putOctal(block.data() + 124, 12, size);
    putOctal(block.data() + 136, 12, QDateTime::currentSecsSinceEpoch());
    block[156] = '0';
    std::memcpy(block.data() + 257, "ustar", 6);
    std::memcpy(block.data() + 263, "00", 2);
    // The checksum comes last because it covers all the other fields. Six digits are enough, since
    // 512 bytes of 255 add up to 130560, or 377000 in octal; a NUL and a blank fill the rest of
    // the field.
    putOctal(block.data() + 148, 7, checksumOf(block));
    block[155] = ' ';
    write(block.data(), kBlock);
}

void TarWriter::AddFile(const QString& name, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failFile(path, Access::Read);
    // The size goes out ahead of the data, so the file must not change while it is copied.
    header(name, file.size());
    qint64 copied = 0;
    while (copied < file.size()) {
        const QByteArray chunk = file.read(kChunk);
        // No data before the declared size is reached is a failure; going on would loop forever.
        if (chunk.isEmpty())
            failFile(path, Access::Read);
        write(chunk.constData(), chunk.size());
        copied += chunk.size();
    }
    pad(copied);
}

void TarWriter::AddStream(const QString& name, qint64 size, const std::function<void(const Pieces&)>& produce)
{
    header(name, size);
    qint64 written = 0;
    // The pieces are counted as they pass and not kept, so the producer never needs the whole
    // member in memory.
    produce([&](const char* data, qint64 piece) {
        write(data, piece);
        written += piece;
    });
    Q_ASSERT(written == size);
    pad(written);
}

void TarWriter::AddBytes(const QString& name, const QByteArray& bytes)
{
    header(name, bytes.size());
    write(bytes.constData(), bytes.size());
    pad(bytes.size());
}

void TarWriter::Finish()
{
    static const Block zeros{};
    write(zeros.data(), kBlock);
    write(zeros.data(), kBlock);
}

TarReader::TarReader(const QString& archive) : m_in(archive)
{
    if (!m_in.open(QIODevice::ReadOnly))
        failFile(archive, Access::Read);
    const qint64 end = m_in.size();
    for (qint64 at = 0;;) {
        Block block{};
        // The walk must meet an empty block to succeed, so an archive cut right after a member's
        // padding fails here too.
        if (!m_in.seek(at) || m_in.read(block.data(), kBlock) != kBlock)
            throw damaged(QStringLiteral("termina antes do fim"));
        if (block == Block{})
            return; // the end of the archive
        const qint64 stored = readOctal(block.data() + 148, 8);
        // An unreadable checksum field gives -1, which no sum can equal, so it is refused as well.
        if (stored != checksumOf(block))
            throw damaged(QStringLiteral("um cabeçalho não confere"));
        // A name that fills all 100 bytes has no NUL; the length stops at 100, and plainName then
        // refuses it.
        const QString name = QString::fromUtf8(block.data(), int(qstrnlen(block.data(), 100)));
        const qint64 size = readOctal(block.data() + 124, 12);
        // Both '0' and NUL mark a regular file in tar.
        if ((block[156] != '0' && block[156] != '\0') || !plainName(name) || size < 0)
            throw damaged(QStringLiteral("contém \"%1\", que não é um arquivo de tabela").arg(name));
        if (m_byName.contains(name))
            throw damaged(QStringLiteral("contém \"%1\" duas vezes").arg(name));
        const qint64 data = at + kBlock;
        if (size > end - data)
            throw damaged(QStringLiteral("termina antes do fim"));
        // The count before the append is the index the new member will get.
        m_byName.insert(name, m_members.size());
        m_members.append({name, size, data});
        // Rounds the data up to whole blocks: 1000 bytes advance by 1024, and an empty member by
        // nothing, its successor's header following at once.
        at = data + (size + kBlock - 1) / kBlock * kBlock;
    }
}

Exception TarReader::damaged(const QString& why) const
{
    return Exception(QStringLiteral("o arquivo de cópia %1 está danificado: %2").arg(native(m_in.fileName()), why));
}

const TarMember* TarReader::Find(const QString& name) const
{
    const auto at = m_byName.constFind(name);
    // The pointer stays valid as long as the reader, since the list changes only in the
    // constructor.
    return at == m_byName.constEnd() ? nullptr : &m_members[*at];
}

void TarReader::stream(const TarMember& member, const std::function<void(const QByteArray&)>& sink)
{
    if (!m_in.seek(member.offset))
        throw damaged(QStringLiteral("termina antes do fim"));
    for (qint64 left = member.size; left > 0;) {
        // Never reads past the member's size, so the padding does not reach the sink. An empty
        // member does not call the sink at all.
        const QByteArray chunk = m_in.read(qMin(left, kChunk));
        if (chunk.isEmpty())
            throw damaged(QStringLiteral("termina antes do fim"));
        sink(chunk);
        left -= chunk.size();
    }
}

QByteArray TarReader::Read(const TarMember& member)
{
    QByteArray bytes;
    bytes.reserve(member.size);
    stream(member, [&](const QByteArray& chunk) { bytes += chunk; });
    return bytes;
}

QString TarReader::Sha256(const TarMember& member)
{
    Sha256Digest digest;
    stream(member, [&](const QByteArray& chunk) { digest.Add(chunk.constData(), chunk.size()); });
    return digest.Hex();
}

QString TarReader::CopyTo(const TarMember& member, const QString& path)
{
    QFile out(path);
    // The members are a company's books: only their owner reads them.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        failFile(path, Access::Write);
    Sha256Digest digest;
    stream(member, [&](const QByteArray& chunk) {
        if (out.write(chunk) != chunk.size())
            failFile(path, Access::Write);
        digest.Add(chunk.constData(), chunk.size());
    });
    // QFile buffers its writes, so a full disk may show only here; the digest is given after this
    // succeeds.
    if (!out.flush())
        failFile(path, Access::Write);
    return digest.Hex();
}
