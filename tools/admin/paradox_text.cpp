/*
 * Turns the raw bytes of a table's texts into QString through an iconv converter opened once in
 * the constructor and closed in the destructor. decode() converts as long a run as it can, steps
 * over each byte iconv refuses, and goes on after it. It resets and advances the shared converter
 * although it is const, so one codec must not decode on two threads at once.
 */
#include "admin/paradox_text.h"

#include <cerrno>
#include <iconv.h>

namespace {

constexpr int kWindowsLatin1 = 1252;
// iconv_open reports failure with this value, not with a null pointer, so a test against nullptr
// would miss it.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

iconv_t openConverter(int codePage)
{
    return iconv_open("UTF-8", QByteArray("CP" + QByteArray::number(codePage)).constData());
}

} // namespace

ParadoxTextCodec::ParadoxTextCodec(int codePage) : m_codePage(codePage == 0 ? kWindowsLatin1 : codePage)
{
    iconv_t cd = openConverter(m_codePage);
    if (cd == kNoConverter) {
        // Changed together with the converter, so that codePage() names the table really in use.
        m_codePage = kWindowsLatin1;
        cd = openConverter(m_codePage);
    }
    m_converter = cd;
}

ParadoxTextCodec::~ParadoxTextCodec()
{
    if (static_cast<iconv_t>(m_converter) != kNoConverter)
        iconv_close(static_cast<iconv_t>(m_converter));
}

QString ParadoxTextCodec::decode(const QByteArray& bytes) const
{
    const iconv_t cd = static_cast<iconv_t>(m_converter);
    if (cd == kNoConverter)
        return QString::fromLatin1(bytes);

    iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    // One byte of an 8-bit code page never needs more than 3 bytes of UTF-8.
    QByteArray out(bytes.size() * 3 + 1, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* to = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    QString result;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<size_t>(-1))
            break;
        // On these errors iconv leaves `in` at the refused byte. With 1252, the bytes 41 81 42
        // first give "A", then U+0081 is added by hand, and the next round converts "B".
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // An undefined byte: flush what was converted, keep the byte's own number.
        result += QString::fromUtf8(out.constData(), to - out.constData());
        result += QChar(static_cast<unsigned char>(*in));
        ++in;
        --inLeft;
        // The converted part is already in `result`; without this rewind the next flush would add
        // it a second time.
        to = out.data();
        outLeft = static_cast<size_t>(out.size());
    }
    result += QString::fromUtf8(out.constData(), to - out.constData());
    return result;
}
