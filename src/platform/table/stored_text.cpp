#include "platform/table/stored_text.h"

namespace {

bool breaksTheLine(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString StoredText(const QString& text, int size)
{
    QString stored;
    stored.reserve(text.size());
    qsizetype at = 0;
    int characters = 0;
    while (at < text.size() && characters < size) {
        // A character beyond 16 bits is a pair of halves: they stay together.
        const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        if (!pair && text[at].isSurrogate()) {
            // Half a character (a box that cut a pasted text at its limit):
            // nothing a file could store, so nothing is kept of it.
            ++at;
            continue;
        }
        const qsizetype width = pair ? 2 : 1;
        const char32_t c = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
        if (breaksTheLine(c))
            stored += u' ';
        else
            stored += QStringView(text).mid(at, width);
        at += width;
        ++characters;
    }
    return stored;
}
