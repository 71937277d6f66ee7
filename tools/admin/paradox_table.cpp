/*
 * Reads a Paradox table through pxlib, but settles the structure of the file itself. Opening
 * checks the header, gives pxlib a masked view of the stream, compares both readings of the header
 * and then walks the block chain into blockNumbers and rowsBefore. Later, row and rawText find the
 * block of a record by binary search, read the record through pxlib into one shared buffer and
 * take the fields from it. The const methods share that buffer and the stream position, so one
 * table must not be read from two threads at once.
 */
#include "admin/paradox_table.h"

#include "admin/paradox_error.h"
#include "admin/paradox_header.h"
#include "admin/paradox_masked_stream.h"
#include "admin/paradox_text.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

extern "C" {
#include <paradox.h>
}

namespace {

// Added to a stored day to get the Julian day QDate takes: day 1 gives 1721426, which is
// 0001-01-01.
constexpr qint64 kJulianDayOfDayZero = 1721425; // day 1 of a Paradox date is 0001-01-01
constexpr long kLastDay = 3652059;              // 9999-12-31
constexpr long kMsPerDay = 86400000;
constexpr int kBlockHeaderSize = 6;

bool allZero(const char* data, int size)
{
    return std::all_of(data, data + size, [](char c) { return c == 0; });
}

} // namespace

// Everything pxlib allocates for one table goes through this arena, and
// whatever the library forgets to free (it leaks on some error paths) is
// freed when the table goes.
struct ParadoxTable::Impl {
    // Stays null when the caller supplies the stream, so the destructor closes just what this
    // object opened.
    std::FILE* ownedStream = nullptr; // opened by the path constructor
    std::FILE* stream = nullptr;
    std::FILE* masked = nullptr; // the view pxlib reads (paradox_masked_stream.h)
    QString fileName;
    ParadoxHeader header;
    std::unique_ptr<ParadoxTextCodec> codec;
    QList<ParadoxField> fields;
    QList<int> offsets; // of each field in a record
    // Holds a plain pointer to this Impl for its callbacks, so the Impl must keep its address.
    // Moving a ParadoxTable moves the unique_ptr and leaves the Impl in place.
    pxdoc_t* doc = nullptr;
    std::unordered_set<void*> allocations;
    QList<int> blockNumbers; // data blocks in table order
    // One entry longer than blockNumbers: blocks with 3, 0 and 5 rows give 0, 3, 3, 8.
    QList<int> rowsBefore;   // rows in the blocks before each one, plus the total at the end
    // Overwritten by each readRecord, so a pointer into it is good until the next read.
    mutable QByteArray record;

    ~Impl();
    void open();
    void collectBlocks();
    long blockPosition(int number) const;
    void readRecord(int index) const; // into `record`
    QVariant decode(int field, const char* data, bool& unreadable) const;

    // The allocation callbacks receive just the pxdoc_t, so the Impl travels in its error
    // handler's user data. Without an Impl, memory is still served but not tracked.
    static Impl* of(pxdoc_t* p) { return p ? static_cast<Impl*>(p->errorhandler_user_data) : nullptr; }
    static void* allocate(pxdoc_t* p, size_t size, const char*);
    static void* reallocate(pxdoc_t* p, void* mem, size_t size, const char*);
    static void release(pxdoc_t* p, void* mem);
    static void ignoreError(pxdoc_t*, int, const char*, void*) {}
    [[noreturn]] void corrupt(const QString& what) const;
};

void* ParadoxTable::Impl::allocate(pxdoc_t* p, size_t size, const char*)
{
    // A request for 0 bytes becomes 1, because calloc may answer 0 with null, which would look
    // like a lack of memory.
    void* mem = std::calloc(size == 0 ? 1 : size, 1);
    if (Impl* impl = of(p); impl && mem)
        impl->allocations.insert(mem);
    return mem;
}

void* ParadoxTable::Impl::reallocate(pxdoc_t* p, void* mem, size_t size, const char*)
{
    Impl* impl = of(p);
    void* moved = std::realloc(mem, size == 0 ? 1 : size);
    // A failed realloc leaves the old block allocated, so the set changes only on success and the
    // old pointer stays tracked for the destructor.
    if (impl && moved) {
        impl->allocations.erase(mem);
        impl->allocations.insert(moved);
    }
    return moved;
}

void ParadoxTable::Impl::release(pxdoc_t* p, void* mem)
{
    // Untracked before it is freed, or the destructor would free it a second time.
    if (Impl* impl = of(p))
        impl->allocations.erase(mem);
    std::free(mem);
}

ParadoxTable::Impl::~Impl()
{
    // The document goes first, while the set is intact, because deleting it can call back into
    // release. The loop then frees what the library left behind.
    if (doc)
        PX_delete(doc);
    for (void* mem : allocations)
        std::free(mem);
    // The view reads through the underlying stream, so it is closed before that one.
    if (masked)
        std::fclose(masked);
    if (ownedStream)
        std::fclose(ownedStream);
}

void ParadoxTable::Impl::corrupt(const QString& what) const
{
    throw ParadoxError(QStringLiteral("%1: arquivo Paradox corrompido (%2).").arg(fileName, what));
}

// May throw at any step: m_impl is already built when the constructors call this, so ~Impl
// releases whatever was obtained up to then.
void ParadoxTable::Impl::open()
{
    header = ReadParadoxHeader(stream, fileName);
    codec = std::make_unique<ParadoxTextCodec>(header.codePage);
    int offset = 0;
    for (qsizetype i = 0; i < header.fieldTypes.size(); ++i) {
        fields.append({codec->decode(header.fieldNames[i]), header.fieldTypes[i], header.fieldSizes[i]});
        offsets.append(offset);
        // Offsets add up the bytes stored, not the declared sizes, which for BCD count decimals.
        // Fields of 40, 8 and 4 bytes start at 0, 40 and 48.
        offset += header.fieldBytes[i];
    }
    record.resize(header.recordSize);

    masked = OpenMaskedStream(stream);
    doc = PX_new3(&Impl::ignoreError, &Impl::allocate, &Impl::reallocate, &Impl::release, this);
    if (!masked || !doc)
        throw ParadoxError(QStringLiteral("%1: memória insuficiente para ler a tabela.").arg(fileName));
    if (PX_open_fp(doc, masked) < 0)
        corrupt(QStringLiteral("cabeçalho ilegível"));
    // Records are located with our header but read and unscrambled with the library's, so the two
    // must agree. The library keeps the block size in KiB: 2 there equals 2048 here.
    const pxhead_t* head = doc->px_head;
    if (head->px_numfields != fields.size() || head->px_recordsize != header.recordSize
        || head->px_headersize != header.headerSize || head->px_maxtablesize * 1024 != header.blockSize)
        corrupt(QStringLiteral("cabeçalho ilegível"));
    collectBlocks();
}

// Follows the chain of data blocks from the first one. Each block starts
// with the number of the next block (0 ends the chain), the number of the
// previous one, and the offset of its last record (minus one record when the
// block is empty). The headers are read through pxlib, which unscrambles the
// blocks of protected tables. The running counts let `row` go straight to a
// record: reading every row stays linear in the size of the table.
void ParadoxTable::Impl::collectBlocks()
{
    // Blocks of 2048 bytes with records of 100 hold (2048 - 6) / 100 = 20 records, so the last
    // offset may run from -100 to 1900 in steps of 100.
    const int perBlock = (header.blockSize - kBlockHeaderSize) / header.recordSize;
    // Block numbers start at 1, hence the extra entry.
    QList<bool> seen(header.fileBlocks + 1, false);
    int total = 0;
    for (int number = header.firstBlock; number != 0;) {
        // The bound is tested before the number is used as an index. Refusing a block already seen
        // ends a looping chain after at most fileBlocks steps.
        if (number > header.fileBlocks || seen[number])
            corrupt(QStringLiteral("cadeia de blocos inválida"));
        seen[number] = true;
        unsigned char head[kBlockHeaderSize];
        if (doc->seek(doc, doc->px_stream, blockPosition(number), SEEK_SET) < 0
            || doc->read(doc, doc->px_stream, kBlockHeaderSize, head) != kBlockHeaderSize)
            corrupt(QStringLiteral("bloco %1 ilegível").arg(number));
        const int next = head[0] | (head[1] << 8);
        const int lastOffset = static_cast<qint16>(head[4] | (head[5] << 8));
        if (lastOffset % header.recordSize != 0 || lastOffset < -header.recordSize
            || lastOffset > (perBlock - 1) * header.recordSize)
            corrupt(QStringLiteral("bloco %1 inválido").arg(number));
        blockNumbers.append(number);
        rowsBefore.append(total);
        // With records of 100 bytes, an offset of 200 means 3 rows and -100 means none.
        total += lastOffset / header.recordSize + 1;
        number = next;
    }
    rowsBefore.append(total);
    // recordCount answers from the header while readRecord searches the chain, so equal totals
    // ensure that each index below recordCount falls in a block.
    if (total != header.numRecords)
        corrupt(QStringLiteral("o cabeçalho declara %1 registros, os blocos têm %2").arg(header.numRecords).arg(total));
}

// With a header of 2048 bytes and blocks of 4096, block 3 starts at 2048 + 2 * 4096 = 10240.
long ParadoxTable::Impl::blockPosition(int number) const
{
    return header.headerSize + long(number - 1) * header.blockSize;
}

// Turns the stored bytes of one field into a value. A null result with `unreadable` untouched
// means an empty field, or a memo or binary one; the flag is set when the bytes make no value. It
// is not cleared here, so the caller passes it in as false.
QVariant ParadoxTable::Impl::decode(int field, const char* data, bool& unreadable) const
{
    char* raw = const_cast<char*>(data); // the library's getters take non-const pointers
    const int size = header.fieldBytes[field];
    switch (fields[field].type) {
    case ParadoxType::Alpha: {
        // Text that fills the field has no NUL after it, so the search stops at the field's width.
        const auto length = static_cast<qsizetype>(qstrnlen(data, static_cast<size_t>(size)));
        return length == 0 ? QVariant() : QVariant(codec->decode(QByteArray(data, length)));
    }
    case ParadoxType::Short: {
        // Zero bytes mean an empty field, not the number 0, which Paradox stores with the top bit
        // set.
        if (allZero(data, size))
            return {};
        short value = 0;
        PX_get_data_short(doc, raw, size, &value);
        return QVariant(qint64(value));
    }
    case ParadoxType::Long:
    case ParadoxType::AutoInc:
    case ParadoxType::Date:
    case ParadoxType::Time: {
        // The library's null test reads 8 bytes on 64-bit systems; decide
        // here, from the 4 bytes of the field.
        if (allZero(data, size))
            return {};
        long value = 0;
        PX_get_data_long(doc, raw, size, &value);
        if (fields[field].type == ParadoxType::Date) {
            if (value < 1 || value > kLastDay) {
                unreadable = true;
                return {};
            }
            return QVariant(QDate::fromJulianDay(value + kJulianDayOfDayZero));
        }
        if (fields[field].type == ParadoxType::Time) {
            // The largest time accepted is 86399999, or 23:59:59.999.
            if (value < 0 || value >= kMsPerDay) {
                unreadable = true;
                return {};
            }
            return QVariant(QTime::fromMSecsSinceStartOfDay(static_cast<int>(value)));
        }
        return QVariant(qint64(value));
    }
    case ParadoxType::Number:
    case ParadoxType::Currency:
    case ParadoxType::Timestamp: {
        double value = 0;
        // A result of 0 is taken as an empty field, which keeps it apart from a stored 0.0.
        if (PX_get_data_double(doc, raw, size, &value) == 0)
            return {};
        if (!std::isfinite(value)) {
            unreadable = true;
            return {};
        }
        if (fields[field].type != ParadoxType::Timestamp)
            return QVariant(value);
        // Splits milliseconds into whole days and the rest: 90000000 gives day 1 and 3600000, so
        // 0001-01-01 01:00. The day is checked before it is cast to an integer.
        const double days = std::floor(value / kMsPerDay);
        if (days < 1 || days > kLastDay) {
            unreadable = true;
            return {};
        }
        const QDate date = QDate::fromJulianDay(qint64(days) + kJulianDayOfDayZero);
        const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(value - days * kMsPerDay));
        return QVariant(QDateTime(date, time, Qt::UTC)); // a Paradox timestamp has no time zone
    }
    case ParadoxType::Logical: {
        char value = 0;
        if (PX_get_data_byte(doc, raw, size, &value) == 0)
            return {};
        return QVariant(value != 0);
    }
    case ParadoxType::Bcd: {
        if (data[0] == 0)
            return {};
        // A value whose digit count differs from the field's makes the
        // library fail without freeing its buffer; refuse it first.
        const int decimals = fields[field].size;
        // The low six bits hold the digit count: a first byte of 0xC2 gives 2 and passes for a
        // field with 2 decimals.
        if ((static_cast<unsigned char>(data[0]) & 0x3F) != decimals) {
            unreadable = true;
            return {};
        }
        char* text = nullptr;
        if (PX_get_data_bcd(doc, reinterpret_cast<unsigned char*>(raw), decimals, &text) <= 0 || !text) {
            unreadable = true;
            return {};
        }
        // The library writes the C locale's decimal point.
        QByteArray digits(text);
        // `digits` has its own copy by now. Freeing through the document reaches release, which
        // also drops the buffer from the set.
        doc->free(doc, text);
        digits.replace(',', '.');
        bool ok = false;
        const double value = digits.toDouble(&ok);
        if (!ok) {
            unreadable = true;
            return {};
        }
        return QVariant(value);
    }
    case ParadoxType::Bytes:
        return allZero(data, size) ? QVariant() : QVariant(QByteArray(data, size));
    case ParadoxType::Memo:
    case ParadoxType::Blob:
    case ParadoxType::FormattedMemo:
    case ParadoxType::Ole:
    case ParadoxType::Graphic:
        return {};
    }
    return {};
}

ParadoxTable::ParadoxTable(const QString& path) : m_impl(std::make_unique<Impl>())
{
    // Set before anything can fail, since the messages raised inside open name the file.
    m_impl->fileName = path;
    const QFileInfo info(path);
    if (!info.exists())
        throw ParadoxError(QStringLiteral("%1: arquivo não encontrado.").arg(path));
    // On Linux, fopen can open a directory for reading and fail only at the first read, so it is
    // refused here with its own message.
    if (!info.isFile())
        throw ParadoxError(QStringLiteral("%1: não é um arquivo.").arg(path));
    m_impl->ownedStream = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!m_impl->ownedStream)
        throw ParadoxError(QStringLiteral("%1: não foi possível abrir o arquivo (%2).")
                               .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    m_impl->stream = m_impl->ownedStream;
    m_impl->open();
}

ParadoxTable::ParadoxTable(std::FILE* stream, const QString& fileName) : m_impl(std::make_unique<Impl>())
{
    m_impl->fileName = fileName;
    m_impl->stream = stream;
    m_impl->open();
}

// Defaulted in this file because unique_ptr needs the complete Impl to delete it. A moved-from
// table holds no Impl, so it may only be destroyed or assigned to.
ParadoxTable::~ParadoxTable() = default;
ParadoxTable::ParadoxTable(ParadoxTable&&) noexcept = default;
ParadoxTable& ParadoxTable::operator=(ParadoxTable&&) noexcept = default;

const QString& ParadoxTable::fileName() const
{
    return m_impl->fileName;
}
const QList<ParadoxField>& ParadoxTable::fields() const
{
    return m_impl->fields;
}
int ParadoxTable::codePage() const
{
    return m_impl->codec->codePage();
}
bool ParadoxTable::isProtected() const
{
    return m_impl->header.encrypted;
}
int ParadoxTable::recordCount() const
{
    return m_impl->header.numRecords;
}

// When names repeat, the first field in file order wins.
int ParadoxTable::fieldIndex(const QString& name) const
{
    for (qsizetype i = 0; i < m_impl->fields.size(); ++i)
        if (m_impl->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QByteArray ParadoxTable::rawText(int index, int field) const
{
    Impl& d = *m_impl;
    // The caller must pass a valid index of an Alpha field; the assertion checks the type in debug
    // builds only.
    Q_ASSERT(d.fields[field].type == ParadoxType::Alpha);
    d.readRecord(index);
    const char* data = d.record.constData() + d.offsets[field];
    return QByteArray(data, static_cast<qsizetype>(qstrnlen(data, size_t(d.header.fieldBytes[field]))));
}

QString ParadoxTable::decodeText(const QByteArray& bytes) const
{
    return m_impl->codec->decode(bytes);
}

void ParadoxTable::Impl::readRecord(int index) const
{
    Q_ASSERT(index >= 0 && index < header.numRecords);
    // The block holding the row: the last one with fewer rows before it.
    const auto after = std::upper_bound(rowsBefore.cbegin(), rowsBefore.cend() - 1, index);
    const auto block = static_cast<qsizetype>(after - rowsBefore.cbegin()) - 1;
    const long position =
        blockPosition(blockNumbers[block]) + kBlockHeaderSize + long(index - rowsBefore[block]) * header.recordSize;
    // Through the library's own reader, which undoes the scrambling of
    // protected tables.
    if (doc->seek(doc, doc->px_stream, position, SEEK_SET) < 0
        || doc->read(doc, doc->px_stream, static_cast<size_t>(header.recordSize), record.data())
               != static_cast<size_t>(header.recordSize))
        corrupt(QStringLiteral("registro %1 ilegível").arg(index + 1));
}

ParadoxRow ParadoxTable::row(int index) const
{
    Impl& d = *m_impl;
    d.readRecord(index);

    ParadoxRow result;
    result.values.reserve(d.fields.size());
    for (qsizetype i = 0; i < d.fields.size(); ++i) {
        // Starts afresh for each field, because decode only ever sets it.
        bool unreadable = false;
        // An unreadable field still adds a null, so positions in `values` keep matching the field
        // indexes.
        result.values.append(d.decode(static_cast<int>(i), d.record.constData() + d.offsets[i], unreadable));
        if (unreadable)
            result.unreadable.append(static_cast<int>(i));
    }
    return result;
}
