#include "platform/forms/mask_edit.h"

namespace {

// The design's mask pattern in Qt's notation.
QString qtPattern(const QString& pattern)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        switch (c.unicode()) {
        case '9':
            out += u'0';
            break;
        case '0':
            out += u'9';
            break;
        case 'L':
            out += u'A';
            break;
        case 'l':
            out += u'a';
            break;
        case 'A':
            out += u'N';
            break;
        case 'a':
            out += u'n';
            break;
        case 'C':
            out += u'X';
            break;
        case 'c':
            out += u'x';
            break;
        case '#':
            out += u'#';
            break;
        case '!':
        case '<':
        case '>':
            break;
        case '\\':
            if (i + 1 < pattern.size()) {
                out += u'\\';
                out += pattern[++i];
            }
            break;
        default:
            // Characters that are mask characters to Qt stay literals here.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\").contains(c))
                out += u'\\';
            out += c;
            break;
        }
    }
    return out;
}

// True where the design's pattern has a literal character.
QList<bool> literalPlaces(const QString& pattern)
{
    QList<bool> places;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'!' || c == u'<' || c == u'>')
            continue;
        if (c == u'\\') {
            ++i;
            places.append(true);
            continue;
        }
        places.append(!QStringLiteral("90LlAaCc#").contains(c));
    }
    return places;
}

} // namespace

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TMaskEdit::SetEditMask(const QString& mask)
{
    m_editMask = mask;
    const QStringList parts = mask.split(u';');
    m_blank = parts.size() >= 3 && !parts[2].isEmpty() ? parts[2][0] : QChar(u'_');
    setInputMask(mask.isEmpty() ? QString() : qtPattern(parts[0]) + u';' + m_blank);
}

QString TMaskEdit::Text() const
{
    if (m_editMask.isEmpty())
        return text();
    QString shown = displayText();
    const QList<bool> literal = literalPlaces(m_editMask.section(u';', 0, 0));
    for (qsizetype i = 0; i < shown.size() && i < literal.size(); ++i) {
        if (!literal[i] && shown[i] == m_blank)
            shown[i] = u' ';
    }
    return shown;
}

void TMaskEdit::SetText(const QString& text)
{
    setText(text);
    // A new text puts the cursor at the first place, as the system's edit
    // boxes do. Qt puts it after the last place, where a masked box takes no
    // typing: the date box that gets the focus and then the new entry's
    // empty date would refuse the date typed next.
    if (!m_editMask.isEmpty())
        setCursorPosition(0);
}
