#include "platform/report/pdf_metadata.h"

#include <QRegularExpression>

namespace {

// A PDF text string in UTF-16BE with its byte-order mark, as hex.
QByteArray pdfText(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex() + '>';
}

QString printable(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

// A key of the info dictionary that is also a PDF name and an XML name, and
// not one whose meaning the standard fixes. Only asserted: the keys are
// the program's own words, never a user's.
[[maybe_unused]] bool ownKey(const QString& key)
{
    static const QStringList standard{"Title",    "Author",       "Subject", "Keywords", "Creator",
                                      "Producer", "CreationDate", "ModDate", "Trapped"};
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    return name.match(key).hasMatch() && !standard.contains(key);
}

} // namespace

PdfMetadata MetadataOf(const ReportDocument& document, const QDateTime& moment)
{
    PdfMetadata metadata{printable(document.title),
                         printable(document.author),
                         printable(document.creator),
                         QStringLiteral("Qt " QT_VERSION_STR),
                         QDateTime::fromSecsSinceEpoch(moment.toSecsSinceEpoch(), Qt::UTC),
                         {}};
    for (const MetadataEntry& entry : document.metadata) {
        Q_ASSERT_X(ownKey(entry.key), "MetadataOf", "a metadata key of the report's own");
        metadata.entries.append({entry.key, printable(entry.value), printable(entry.description)});
    }
    return metadata;
}

QByteArray InfoDictionary(const PdfMetadata& metadata)
{
    QByteArray info = "<<\n";
    info += "/Title " + pdfText(metadata.title) + "\n";
    info += "/Author " + pdfText(metadata.author) + "\n";
    info += "/Creator " + pdfText(metadata.creator) + "\n";
    info += "/Producer " + pdfText(metadata.producer) + "\n";
    info += "/CreationDate (D:" + metadata.created.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)\n";
    for (const MetadataEntry& entry : metadata.entries)
        info += '/' + entry.key.toLatin1() + ' ' + pdfText(entry.value) + "\n";
    info += ">>";
    return info;
}
