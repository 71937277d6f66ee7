/*
 * Runs qpdf and the poppler tools as child processes and turns their output into values a test can
 * compare. PdfObjects loads qpdf's JSON once, in its constructor, and its methods resolve
 * references within that copy, whereas the functions that take a file start a tool on each call.
 * Failures are recorded through gtest without stopping the test, so callers still get a value,
 * possibly an empty one.
 */
#include "pdf_reading.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int code;
    QByteArray out;
    QByteArray err;
};

ToolRun run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits up to two minutes. False also comes back when the program could not start; whatever
    // output there is gets returned all the same.
    if (!p.waitForFinished(120000))
        ADD_FAILURE() << program.toStdString() << " did not end";
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// pdffonts' table, one line a font, without its two heading lines.
QStringList fontLines(const QString& file)
{
    return QString::fromUtf8(run("pdffonts", {file}).out).split('\n', Qt::SkipEmptyParts).mid(2);
}

} // namespace

PdfObjects::PdfObjects(const QString& file)
{
    const ToolRun json = run("qpdf", {"--json=2", "--json-key=qpdf", file});
    // The "qpdf" array holds a header and then the map of objects. If the tool gave no JSON, at(1)
    // is undefined and m_objects stays empty.
    const QJsonArray qpdf = QJsonDocument::fromJson(json.out).object().value("qpdf").toArray();
    EXPECT_EQ(qpdf.size(), 2) << "qpdf --json on " << file.toStdString() << ": " << json.err.toStdString();
    m_objects = qpdf.at(1).toObject();
}

QJsonObject PdfObjects::Trailer() const
{
    return m_objects.value("trailer").toObject().value("value").toObject();
}

QJsonObject PdfObjects::Dictionary(const QJsonValue& value) const
{
    if (value.isObject())
        return value.toObject();
    // The map's keys read "obj:8 0 R". A stream keeps its dictionary under "stream" and "dict",
    // other objects under "value"; an unknown key ends as an empty object.
    const QJsonObject object = m_objects.value("obj:" + value.toString()).toObject();
    if (object.contains("stream"))
        return object.value("stream").toObject().value("dict").toObject();
    return object.value("value").toObject();
}

QJsonValue PdfObjects::Catalog(const QString& key) const
{
    const QJsonValue value = Dictionary(Trailer().value("/Root")).value(key);
    // A reference is a string such as "8 0 R"; a name begins with a slash and is returned
    // unchanged.
    if (value.isString() && value.toString().endsWith(" R"))
        return Dictionary(value);
    return value;
}

QStringList PdfObjects::PdfA1Breaches() const
{
    QStringList found;
    const auto breach = [&found](const QString& object, const QString& what) { found.append(object + ": " + what); };
    if (Trailer().contains("/Encrypt"))
        breach("trailer", "/Encrypt");
    for (auto it = m_objects.constBegin(); it != m_objects.constEnd(); ++it) {
        const QJsonObject object = it.value().toObject();
        const bool stream = object.contains("stream");
        const QJsonObject dict =
            stream ? object.value("stream").toObject().value("dict").toObject() : object.value("value").toObject();
        const QString name = it.key();
        const bool image = dict.value("/Subtype").toString() == "/Image";
        // A graphics state need not say its type: its keys tell it.
        for (const char* alpha : {"/CA", "/ca"})
            if (dict.contains(alpha) && dict.value(alpha).toDouble() != 1.0)
                breach(name, QString("%1 %2").arg(alpha).arg(dict.value(alpha).toDouble()));
        // On an image any /SMask counts. In a graphics state /None means no mask and is allowed,
        // while a dictionary or a reference does not read as "/None" and is reported.
        if (dict.contains("/SMask") && (image || dict.value("/SMask").toString() != "/None"))
            breach(name, image ? "an image's /SMask" : "/SMask");
        // An array of modes reads as an empty string here, so it is reported too.
        if (dict.contains("/BM") && dict.value("/BM").toString() != "/Normal"
            && dict.value("/BM").toString() != "/Compatible")
            breach(name, "/BM " + dict.value("/BM").toString());
        if (dict.contains("/TR"))
            breach(name, "/TR");
        if (Dictionary(dict.value("/Group")).value("/S").toString() == "/Transparency")
            breach(name, "a transparency group");
        if (stream) {
            // /Filter is one name or an array of names, so both forms are searched.
            const QJsonValue filter = dict.value("/Filter");
            if (filter.toString() == "/LZWDecode" || filter.toArray().contains(QJsonValue("/LZWDecode")))
                breach(name, "/LZWDecode");
            // Looked at on streams only: elsewhere /F has other meanings, such as an annotation's
            // flags.
            if (dict.contains("/F"))
                breach(name, "a stream in an external file");
            if (dict.value("/Type").toString() == "/Metadata" && dict.contains("/Filter"))
                breach(name, "a compressed XMP packet");
        }
        for (const char* key : {"/JavaScript", "/JS", "/EmbeddedFiles"})
            if (dict.contains(key))
                breach(name, key);
    }
    return found;
}

QString QpdfProblems(const QString& file)
{
    const ToolRun check = run("qpdf", {"--check", file});
    const QString said = QString::fromUtf8(check.out + check.err);
    // Exit code, message and a silent error stream must all agree, so a file that draws a mere
    // warning is reported.
    if (check.code == 0 && said.contains("No syntax or stream encoding errors found") && check.err.isEmpty())
        return {};
    // A failure without a word still gives text, since empty means no problem.
    return said.isEmpty() ? QStringLiteral("qpdf --check ended with %1").arg(check.code) : said;
}

QString PdfXmp(const QString& file)
{
    return QString::fromUtf8(run("pdfinfo", {"-meta", file}).out);
}

QString XmpProperty(const QString& xmp, const QString& name)
{
    if (xmp.isEmpty())
        return {}; // a file without a packet
    QXmlStreamReader reader(xmp);
    QString found;
    while (!reader.atEnd()) {
        reader.readNext();
        // The first match wins, but reading goes on to the end so that broken XML further down
        // still sets the reader's error.
        if (!reader.isStartElement() || !found.isNull())
            continue;
        // XMP may write a simple property as an attribute instead of an element. Child elements
        // are included below because a list keeps its text in a nested rdf:li.
        if (reader.attributes().hasAttribute(name))
            found = reader.attributes().value(name).toString();
        else if (reader.qualifiedName() == name)
            found = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    EXPECT_FALSE(reader.hasError()) << "XMP not well formed: " << reader.errorString().toStdString();
    return found;
}

QString PdfInfoEntry(const QString& file, const QString& key)
{
    const QString info = QString::fromUtf8(run("pdfinfo", {"-custom", "-isodates", file}).out);
    // Skips spaces and tabs rather than \s, which would cross the line end on an empty value and
    // capture the next entry.
    const auto match = QRegularExpression("^" + QRegularExpression::escape(key) + R"(:[ \t]*(.*)$)",
                                          QRegularExpression::MultilineOption)
                           .match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

QStringList FontsNotEmbedded(const QString& file)
{
    QStringList missing;
    // Anchored at the line's end because the font type can hold spaces: in "yes yes no 8 0" the
    // first yes is the embedded column, and the object number closes the line.
    static const QRegularExpression embedded(R"(\s+yes\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)");
    for (const QString& font : fontLines(file))
        if (!embedded.match(font).hasMatch())
            missing.append(font.section(' ', 0, 0));
    return missing;
}

int PdfFontCount(const QString& file)
{
    return int(fontLines(file).size());
}

QStringList PageRenders(const QString& file)
{
    // The directory is removed on return, so only the hashes outlive the call.
    QTemporaryDir pages;
    EXPECT_TRUE(pages.isValid());
    const ToolRun render = run("pdftoppm", {"-r", "72", "-png", file, pages.filePath("page")});
    EXPECT_EQ(render.code, 0) << render.err.toStdString();
    QStringList hashes;
    // pdftoppm pads the page numbers alike, so the names sort in page order.
    for (const QString& name : QDir(pages.path()).entryList({"page-*.png"}, QDir::Files, QDir::Name)) {
        QFile page(pages.filePath(name));
        EXPECT_TRUE(page.open(QIODevice::ReadOnly));
        hashes.append(QCryptographicHash::hash(page.readAll(), QCryptographicHash::Sha256).toHex());
    }
    return hashes;
}
