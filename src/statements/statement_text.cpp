/*
 * Tells UTF-8 from Windows-1252 by checking the bytes, and decodes them to a QString. EncodingOf
 * makes the choice and DecodeStatementText follows the encoding it is handed, without checking it
 * again; both skip a leading byte-order mark. An empty or pure ASCII text counts as UTF-8, and
 * either decoding gives it the same characters.
 */
#include "statements/statement_text.h"

#include <array>

namespace {

// Windows-1252's characters for the bytes 0x80 to 0x9F; the five it leaves
// unassigned keep their code, as ISO-8859-1 has them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The view points into `bytes`, which must outlive it.
QByteArrayView withoutMark(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    return view;
}

// Whether the bytes are UTF-8: each character its lead byte and the right
// number of continuation bytes, in its shortest form, no surrogate, nothing
// beyond U+10FFFF.
bool validUtf8(QByteArrayView bytes)
{
    // Plain char may be signed, and the comparisons with 0x80 and above need values from 0 to 255.
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size();
    while (at < end) {
        const unsigned char lead = *at++;
        if (lead < 0x80)
            continue;
        int more = 0;
        char32_t code = 0;
        // Leads 0xC0 and 0xC1 could only spell characters below 0x80 the long way, so the range
        // starts at 0xC2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (end - at < more)
            return false;
        for (int i = 0; i < more; ++i) {
            const unsigned char next = *at++;
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: 0xC3 0xA9 starts as 0x03 and becomes 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // Two-byte forms need no test here, their leads already ensuring 0x80 or more.
        if ((more == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
            || (more == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
    }
    return true;
}

} // namespace

StatementEncoding EncodingOf(const QByteArray& bytes)
{
    return validUtf8(withoutMark(bytes)) ? StatementEncoding::Utf8 : StatementEncoding::Windows1252;
}

QString DecodeStatementText(const QByteArray& bytes, StatementEncoding encoding)
{
    const QByteArrayView view = withoutMark(bytes);
    if (encoding == StatementEncoding::Utf8)
        return QString::fromUtf8(view);
    // Each byte gives exactly one UTF-16 unit, so the size is known beforehand and the loop fills
    // it all.
    QString text(view.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : view) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte >= 0x80 && byte < 0xA0 ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
    }
    return text;
}
