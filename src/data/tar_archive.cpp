/*
 * Writes and reads tar archives as a run of 512-byte blocks. Each member is a header block, then
 * its bytes, then zeros up to the next block boundary; two zero blocks close the archive. A
 * TarWriter caller adds the members one by one and calls Finish() last. ExtractTar walks the same
 * sequence and checks each header before creating its file. Failures are raised as Exception from
 * both sides.
 */
#include "data/tar_archive.h"

#include "platform/table/errors.h"

#include <QDateTime>
#include <QDir>

#include <array>
#include <cstring>

namespace {

constexpr qint64 kBlock = 512;
// Contents are copied in pieces of at most 1 MiB, so memory use does not grow with the size of a
// table.
constexpr qint64 kChunk = 1 << 20;

using Block = std::array<char, kBlock>;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// For example, 1000 in a field of width 12 becomes "00000001750" and a NUL.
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
    // The checksum's own eight bytes, 148 to 155, count as blanks, since the sum cannot include
    // itself. Bytes are taken as unsigned so that accented UTF-8 names add up alike whether char
    // is signed or not.
    for (int i = 0; i < kBlock; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(block[size_t(i)]);
    return sum;
}

bool plainName(const QString& name)
{
    // Under 100 bytes in UTF-8, not characters, so the name fits the header's 100-byte field with
    // a NUL after it. Refusing separators and ".." keeps an extracted file inside the target
    // folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/')
           && !name.contains(u'\\') && name.toUtf8().size() < 100;
}

// A number field: octal digits, blank- or NUL-ended; -1 when it is not one.
qint64 readOctal(const char* field, int width)
{
    // The widest field read here has 12 digits, 36 bits, so the value cannot overflow.
    qint64 value = 0;
    int i = 0;
    while (i < width && field[i] == ' ')
        ++i;
    const int first = i;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i)
        value = value * 8 + (field[i] - '0');
    // A field without digits is an error, not a zero.
    if (i == first)
        return -1;
    for (; i < width; ++i)
        if (field[i] != ' ' && field[i] != '\0')
            return -1;
    return value;
}

} // namespace

TarWriter::TarWriter(QIODevice& out) : m_out(out) {}

void TarWriter::write(const char* data, qint64 size)
{
    if (m_out.write(data, size) != size)
        throw Exception(QStringLiteral("não foi possível gravar o arquivo de cópia: %1").arg(m_out.errorString()));
}

void TarWriter::pad(qint64 size)
{
    // A size of 1000 leaves 488 bytes in its last block, so 24 zeros follow; a multiple of 512, or
    // an empty member, gets none.
    static const Block zeros{};
    if (size % kBlock)
        write(zeros.data(), kBlock - size % kBlock);
}

void TarWriter::header(const QString& name, qint64 size)
{
    Q_ASSERT(plainName(name));
    Block block{};
    const QByteArray encoded = name.toUtf8();
    std::memcpy(block.data(), encoded.constData(), size_t(encoded.size()));
    putOctal(block.data() + 100, 8, 0600);
    putOctal(block.data() + 108, 8, 0);
    putOctal(block.data() + 116, 8, 0);
    putOctal(block.data() + 124, 12, size);
    putOctal(block.data() + 136, 12, QDateTime::currentSecsSinceEpoch());
    block[156] = '0';
    // Six bytes take in the terminating NUL; the version "00" after it has none.
    std::memcpy(block.data() + 257, "ustar", 6);
    std::memcpy(block.data() + 263, "00", 2);
    // Must come after every other field, because the sum covers them all. It is laid out as six
    // digits, a NUL and a blank.
    putOctal(block.data() + 148, 7, checksumOf(block));
    block[155] = ' ';
    write(block.data(), kBlock);
}

void TarWriter::AddFile(const QString& name, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("não foi possível ler %1: %2").arg(native(path), file.errorString()));
    // The size goes out ahead of the contents, so the source file must keep its length while it is
    // copied.
    header(name, file.size());
    qint64 copied = 0;
    while (copied < file.size()) {
        const QByteArray chunk = file.read(kChunk);
        // Nothing read before the announced size is reached is a failure; going on would leave the
        // member shorter than its header says.
        if (chunk.isEmpty())
            throw Exception(QStringLiteral("não foi possível ler %1: %2").arg(native(path), file.errorString()));
        write(chunk.constData(), chunk.size());
        copied += chunk.size();
    }
    pad(copied);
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

QStringList ExtractTar(const QString& archive, const QString& folder)
{
    QFile in(archive);
    if (!in.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("não foi possível ler %1: %2").arg(native(archive), in.errorString()));
    const auto damaged = [&](const QString& why) {
        return Exception(QStringLiteral("o arquivo de cópia %1 está danificado: %2").arg(native(archive), why));
    };
    // Serves both as the result and as the record against which repeated names are checked.
    QStringList names;
    for (;;) {
        Block block{};
        if (in.read(block.data(), kBlock) != kBlock)
            throw damaged(QStringLiteral("termina antes do fim"));
        // Tested before the checksum: a zero block has no digits there and would be taken for
        // damage. The first such block ends the reading.
        if (block == Block{})
            return names; // the end of the archive
        // An unreadable field gives -1, which never matches, since a sum is at least 256 from the
        // eight blanks alone.
        const qint64 stored = readOctal(block.data() + 148, 8);
        if (stored != checksumOf(block))
            throw damaged(QStringLiteral("um cabeçalho não confere"));
        const QString name = QString::fromUtf8(block.data(), int(qstrnlen(block.data(), 100)));
        const qint64 size = readOctal(block.data() + 124, 12);
        // Type '0' is a regular file, and NUL is the older spelling of the same. Links, folders
        // and unreadable sizes stop here, before anything is created.
        if ((block[156] != '0' && block[156] != '\0') || !plainName(name) || size < 0)
            throw damaged(QStringLiteral("contém \"%1\", que não é um arquivo de tabela").arg(name));
        if (names.contains(name))
            throw damaged(QStringLiteral("contém \"%1\" duas vezes").arg(name));
        QFile out(QDir(folder).filePath(name));
        // The members are a company's books: only their owner reads them.
        if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw Exception(
                QStringLiteral("não foi possível gravar %1: %2").arg(native(out.fileName()), out.errorString()));
        // Reads no further than the member's end, since the next header follows its padding. A
        // size of zero skips the loop and leaves an empty file.
        for (qint64 left = size; left > 0;) {
            const QByteArray chunk = in.read(qMin(left, kChunk));
            if (chunk.isEmpty())
                throw damaged(QStringLiteral("termina antes do fim"));
            if (out.write(chunk) != chunk.size())
                throw Exception(
                    QStringLiteral("não foi possível gravar %1: %2").arg(native(out.fileName()), out.errorString()));
            left -= chunk.size();
        }
        if (size % kBlock && !in.skip(kBlock - size % kBlock))
            throw damaged(QStringLiteral("termina antes do fim"));
        names << name;
    }
}
