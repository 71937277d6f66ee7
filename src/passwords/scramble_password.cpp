#include "passwords/scramble_password.h"

QByteArray ScramblePassword(const QByteArray& text, int shift)
{
    // Reduce the shift once so that any int (negative ones too) is safe.
    const int step = ((shift % 256) + 256) % 256;
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = static_cast<char>((static_cast<unsigned char>(text[i]) + step) % 256);
    return result;
}
