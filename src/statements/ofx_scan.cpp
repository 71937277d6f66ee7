#include "statements/ofx_scan.h"

#include <QRegularExpression>

namespace {

// How far into a file its <OFX> element may start and still be told an OFX
// file: past a header and a long XML prologue.
constexpr qsizetype kOfxStartWindow = 4096;

qsizetype find(const QString& text, QStringView what, qsizetype from)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

// The text of a leaf element inside [from, to): what follows <TAG> up to the
// next tag or the end of the line (SGML leaves have no end tag).
QString leafValue(const QString& text, QStringView tag, qsizetype from, qsizetype to)
{
    const qsizetype found = QStringView(text).mid(from, to - from).indexOf(tag, 0, Qt::CaseInsensitive);
    if (found < 0)
        return {};
    const qsizetype start = from + found + tag.size();
    qsizetype stop = start;
    while (stop < to && text[stop] != u'<' && text[stop] != u'\n' && text[stop] != u'\r')
        ++stop;
    return text.mid(start, stop - start).trimmed();
}

// The SGML header's lines, with ENCODING and CHARSET saying UTF-8; the lines
// in between as they were.
QString utf8SgmlHead(const QString& head)
{
    QString out = head;
    static const QRegularExpression encoding(QStringLiteral("^ENCODING:[^\\r\\n]*"),
                                             QRegularExpression::MultilineOption
                                                 | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression charset(QStringLiteral("^CHARSET:[^\\r\\n]*"),
                                            QRegularExpression::MultilineOption
                                                | QRegularExpression::CaseInsensitiveOption);
    out.replace(encoding, QStringLiteral("ENCODING:UTF-8"));
    out.replace(charset, QStringLiteral("CHARSET:NONE"));
    return out;
}

QString utf8XmlHead(const QString& head)
{
    QString out = head;
    static const QRegularExpression encoding(QStringLiteral("(<\\?xml[^>]*encoding\\s*=\\s*)([\"'])[^\"']*\\2"),
                                             QRegularExpression::CaseInsensitiveOption);
    out.replace(encoding, QStringLiteral("\\1\\2UTF-8\\2"));
    return out;
}

} // namespace

bool LooksLikeOfx(QStringView text)
{
    const QStringView start = text.left(kOfxStartWindow).trimmed();
    return start.startsWith(u"OFXHEADER:", Qt::CaseInsensitive) || start.contains(u"<?OFX", Qt::CaseInsensitive)
           || start.contains(u"<OFX>", Qt::CaseInsensitive);
}

OfxScan ScanOfx(const QString& text)
{
    OfxScan scan;
    scan.xml = text.left(kOfxStartWindow).contains(u"<?xml", Qt::CaseInsensitive);

    int line = 1;
    qsizetype counted = 0; // the text before it has had its line breaks counted
    const auto lineAt = [&](qsizetype at) {
        line += int(QStringView(text).mid(counted, at - counted).count(u'\n'));
        counted = at;
        return line;
    };

    qsizetype at = find(text, u"<STMTTRN>", 0);
    const qsizetype first = at;
    qsizetype previousEnd = -1;
    while (at >= 0) {
        OfxScannedLine scanned;
        scanned.begin = at;
        scanned.line = lineAt(at);
        const qsizetype next = find(text, u"<STMTTRN>", at + 1);
        qsizetype close = find(text, u"</STMTTRN>", at);
        if (close < 0 || (next >= 0 && close > next)) {
            // A transaction that never ends: a truncated file (or one the
            // library would refuse).
            scan.truncatedAt = scanned.line;
            return scan;
        }
        scanned.end = close + qsizetype(std::size(u"</STMTTRN>") - 1);
        scanned.posted = leafValue(text, u"<DTPOSTED>", at, close);
        scanned.amount = leafValue(text, u"<TRNAMT>", at, close);
        if (previousEnd >= 0 && !QStringView(text).mid(previousEnd, at - previousEnd).trimmed().isEmpty())
            scan.oneList = false;
        previousEnd = scanned.end;
        scan.lines.push_back(std::move(scanned));
        at = next;
    }
    const qsizetype headEnd = first >= 0 ? first : text.size();
    const qsizetype tailStart = previousEnd >= 0 ? previousEnd : text.size();
    scan.head = scan.xml ? utf8XmlHead(text.left(headEnd)) : utf8SgmlHead(text.left(headEnd));
    scan.tail = text.mid(tailStart);
    if (find(text, u"</OFX>", previousEnd >= 0 ? previousEnd : 0) < 0)
        scan.truncatedAt = lineAt(text.size());
    return scan;
}
