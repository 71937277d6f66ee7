/*
 * Composes the bytes to append to a PDF so that it gains a signature field, leaving the existing
 * bytes untouched. The file's end is examined first, then qpdf parses it, and files whose
 * structure the update cannot extend are refused. New objects are numbered from the trailer's
 * /Size, while the page and the catalog are written again under their own numbers. The writer
 * records each object's offset for the cross-reference section, and the placeholders for
 * /ByteRange and /Contents have fixed widths. /ByteRange is filled in last, when the total length
 * is known; the caller fills in /Contents.
 */
#include "signature_update.h"

#include "platform/errors/errors.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <set>

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
// The room of each /ByteRange number: ten digits cover any file size.
constexpr int kRangeDigits = 10;

QString refusal(const QString& file, const QString& reason)
{
    return QStringLiteral("Não é possível assinar %1: %2.").arg(QDir::toNativeSeparators(file), reason);
}

QByteArray bytesOf(const std::string& text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Generation 0 suits the objects created here; an existing object has to be given with its own
// generation.
QByteArray reference(int object, int generation = 0)
{
    return QByteArray::number(object) + ' ' + QByteArray::number(generation) + " R";
}

// A PDF text string: UTF-16BE with its byte-order mark, in hex.
QByteArray textString(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    // Each QChar is one UTF-16 unit, so surrogate pairs come out right without special care. "É"
    // gives <feff00c9>.
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex() + '>';
}

// A PDF date: D:YYYYMMDDHHmmSS+HH'mm', in the moment's own offset.
QByteArray pdfDate(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    const int offset = local.offsetFromUtc() / 60;
    const QString sign = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return (QStringLiteral("D:") + local.toString(QStringLiteral("yyyyMMddHHmmss")) + sign
            + QStringLiteral("%1'%2'")
                  .arg(std::abs(offset) / 60, 2, 10, QChar('0'))
                  .arg(std::abs(offset) % 60, 2, 10, QChar('0')))
        .toLatin1();
}

// The entries of a dictionary but `left` ones, as PDF text.
QByteArray entries(QPDFObjectHandle dictionary, const std::set<std::string>& left = {})
{
    QByteArray text;
    if (!dictionary.isDictionary())
        return text;
    for (const std::string& key : dictionary.getKeys()) {
        if (left.count(key))
            continue;
        // qpdf hands out keys decoded, so each goes through newName to be escaped again. An
        // indirect value is written as its reference, not as the object it points to.
        text +=
            bytesOf(QPDFObjectHandle::newName(key).unparse()) + ' ' + bytesOf(dictionary.getKey(key).unparse()) + '\n';
    }
    return text;
}

// What is not an array gives an empty list, so a missing /Annots, /Fields or /Kids needs no test
// by the caller.
QList<QPDFObjectHandle> items(QPDFObjectHandle array)
{
    QList<QPDFObjectHandle> list;
    if (array.isArray())
        for (int i = 0; i < array.getArrayNItems(); ++i)
            list.append(array.getArrayItem(i));
    return list;
}

// The offset the file's last startxref names, read from its end; -1 when
// it has none.
qint64 lastCrossReference(QFile& in)
{
    const qint64 size = in.size();
    const qint64 tail = std::min<qint64>(size, 2048);
    in.seek(size - tail);
    const QByteArray end = in.read(tail);
    // The pattern is tied to the end of the file, so the startxref of an earlier revision within
    // these bytes is not taken. A number too large for 64 bits converts to 0, which the caller
    // does not accept as an offset.
    const auto match =
        QRegularExpression(QStringLiteral(R"(startxref\s+(\d+)\s+%%EOF\s*$)")).match(QString::fromLatin1(end));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The first page, walking the page tree down its first kids.
QPDFObjectHandle firstPage(QPDF& pdf)
{
    QPDFObjectHandle node = pdf.getRoot().isDictionary() ? pdf.getRoot().getKey("/Pages") : QPDFObjectHandle();
    // The depth limit ends the walk in a damaged tree whose kids lead back to their parents.
    for (int depth = 0; depth < 64 && node.isDictionary(); ++depth) {
        if (node.getKey("/Type").isNameAndEquals("/Page"))
            return node;
        const QList<QPDFObjectHandle> kids = items(node.getKey("/Kids"));
        node = kids.isEmpty() ? QPDFObjectHandle() : kids.first();
    }
    return {};
}

// PDF's y axis points up, while QRectF names its edges for one pointing down. In these rectangles
// top() is therefore the lower edge on the page and bottom() the upper one. Anything but four
// numbers gives a null rectangle.
QRectF rectOf(QPDFObjectHandle array)
{
    QList<QPDFObjectHandle> numbers = items(array);
    if (numbers.size() != 4
        || !std::all_of(numbers.begin(), numbers.end(), [](QPDFObjectHandle n) { return n.isNumber(); }))
        return {};
    return QRectF(QPointF(numbers[0].getNumericValue(), numbers[1].getNumericValue()),
                  QPointF(numbers[2].getNumericValue(), numbers[3].getNumericValue()))
        .normalized();
}

// Writes the lower-left corner and then the upper-right, which is left, top, right, bottom in
// terms of rectOf. A null rectangle becomes four zeros, the form of an invisible signature.
QByteArray rectText(const QRectF& rect)
{
    return '[' + QByteArray::number(rect.left(), 'f', 2) + ' ' + QByteArray::number(rect.top(), 'f', 2) + ' '
           + QByteArray::number(rect.right(), 'f', 2) + ' ' + QByteArray::number(rect.bottom(), 'f', 2) + ']';
}

// The objects qpdf copied into `pdf` from the stamp, reached from `object`:
// every indirect one numbered from `first` on.
void collectCopied(QPDFObjectHandle object, int first, std::map<int, QPDFObjectHandle>& copied)
{
    // Numbers below `first` belong to the document itself and are not followed. The check for
    // objects already collected also ends cycles. Direct objects are searched but not recorded,
    // since they are written inside their parent.
    if (object.isIndirect()) {
        if (object.getObjectID() < first || copied.count(object.getObjectID()))
            return;
        copied[object.getObjectID()] = object;
    }
    if (object.isStream()) {
        collectCopied(object.getDict(), first, copied);
    } else if (object.isDictionary()) {
        for (const std::string& key : object.getKeys())
            collectCopied(object.getKey(key), first, copied);
    } else if (object.isArray()) {
        for (const QPDFObjectHandle& item : items(object))
            collectCopied(item, first, copied);
    }
}

// An object's body as written in the update.
QByteArray bodyOf(QPDFObjectHandle object)
{
    // unparseResolved gives the content of an indirect object, where unparse would give only its
    // reference.
    if (!object.isStream())
        return bytesOf(object.unparseResolved());
    // The data is copied still encoded and the dictionary keeps its /Filter. Only /Length is
    // replaced, by a direct number counted from these bytes.
    const std::shared_ptr<Buffer> data = object.getRawStreamData();
    const QByteArray raw(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
    return "<<\n" + entries(object.getDict(), {"/Length"}) + "/Length " + QByteArray::number(raw.size())
           + "\n>>\nstream\n" + raw + "\nendstream";
}

// Collects the update's objects together with their offsets in the final file, which are the old
// file's size plus the position in the buffer. Finish is to be called once, after the last Add,
// because it writes the table of the offsets gathered so far.
class UpdateWriter {
public:
    // `lead` goes before the first object and counts in every offset; it supplies the line break
    // when the old file does not end in one.
    UpdateWriter(qint64 fileSize, QByteArray lead) : m_fileSize(fileSize), m_bytes(std::move(lead)) {}

    qsizetype Add(int object, int generation, const QByteArray& body)
    {
        m_offsets.push_back({object, generation, m_fileSize + m_bytes.size()});
        m_bytes += QByteArray::number(object) + ' ' + QByteArray::number(generation) + " obj\n";
        const qsizetype bodyAt = m_bytes.size();
        m_bytes += body + "\nendobj\n";
        // This position is relative to the update, not to the file, so the caller can find a
        // placeholder in the body later.
        return bodyAt;
    }

    // The xref section of the objects added, in runs of consecutive numbers,
    // and the trailer.
    void Finish(const QByteArray& trailer)
    {
        // The page and the catalog are added last but usually have low numbers, and the runs need
        // ascending order. Objects 1, 4, 20, 21 and 22 give the headings "1 1", "4 1" and "20 3".
        std::sort(m_offsets.begin(), m_offsets.end(), [](const auto& a, const auto& b) { return a.object < b.object; });
        const qint64 xrefAt = m_fileSize + m_bytes.size();
        m_bytes += "xref\n";
        for (size_t start = 0; start < m_offsets.size();) {
            size_t end = start + 1;
            while (end < m_offsets.size() && m_offsets[end].object == m_offsets[end - 1].object + 1)
                ++end;
            m_bytes +=
                QByteArray::number(m_offsets[start].object) + ' ' + QByteArray::number(qint64(end - start)) + '\n';
            // The format requires entries of exactly 20 bytes: 10 digits, a space, 5 digits, and
            // the four characters of " n \n". The space before the line break is part of that
            // count.
            for (size_t i = start; i < end; ++i)
                m_bytes += QByteArray::number(m_offsets[i].offset).rightJustified(10, '0') + ' '
                           + QByteArray::number(m_offsets[i].generation).rightJustified(5, '0') + " n \n";
            start = end;
        }
        // `trailer` must end in a line break, since the closing brackets follow it directly.
        m_bytes += "trailer\n<<\n" + trailer + ">>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    }

    QByteArray& Bytes() { return m_bytes; }

private:
    struct Offset {
        int object;
        int generation;
        qint64 offset;
    };
    qint64 m_fileSize;
    QByteArray m_bytes;
    std::vector<Offset> m_offsets;
};

} // namespace

SignatureUpdate ComposeSignatureUpdate(const QString& file, const SignatureFields& fields)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw Exception(refusal(file, QStringLiteral("o arquivo não existe ou não pode ser lido")));
    const qint64 fileSize = in.size();
    const qint64 previous = lastCrossReference(in);
    in.seek(std::max<qint64>(previous, 0));
    // A classic table begins with the word "xref" at the offset named; a cross-reference stream
    // begins with an object number. The result is used only after qpdf has parsed the file, so
    // that a file that is no PDF gets the plainer message.
    const bool classic = previous > 0 && previous < fileSize && in.read(4) == "xref";
    const bool endsInLine = fileSize > 0 && in.seek(fileSize - 1) && in.read(1) == "\n";
    in.close();

    QPDF pdf;
    // Declared beside `pdf` because the streams copied from the stamp may still take their data
    // from it when bodyOf reads them.
    QPDF stamp;
    pdf.setSuppressWarnings(true);
    // With recovery on, qpdf could rebuild the references of a damaged file, and the update would
    // then point with /Prev to a table that does not match what was read.
    pdf.setAttemptRecovery(false);
    try {
        pdf.processFile(QFile::encodeName(file).constData());
    } catch (const std::exception&) {
        throw Exception(refusal(file, QStringLiteral("o arquivo não é um PDF íntegro")));
    }
    // In an encrypted file the strings and streams of the update would have to be encrypted as
    // well, and they are written plain.
    if (pdf.isEncrypted())
        throw Exception(refusal(file, QStringLiteral("o PDF é cifrado (protegido por senha)")));
    if (!classic)
        throw Exception(refusal(file, QStringLiteral("o PDF guarda as suas referências num formato compactado que "
                                                     "este programa não atualiza sem risco")));

    SignatureUpdate update;
    update.fileSize = fileSize;
    try {
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle root = pdf.getRoot();
        // The catalog is replaced by writing it again under its own number, so it must be an
        // indirect object; the same holds for the page below.
        if (trailer.hasKey("/XRefStm") || !trailer.getKey("/Size").isInteger() || !root.isIndirect())
            throw Exception(refusal(file, QStringLiteral("as referências do PDF não são as de um arquivo comum")));
        QPDFObjectHandle perms = root.getKey("/Perms");
        if (perms.isDictionary() && perms.hasKey("/DocMDP"))
            throw Exception(refusal(file, QStringLiteral("o PDF foi certificado e não aceita outras mudanças")));
        QPDFObjectHandle page = firstPage(pdf);
        if (!page.isIndirect())
            throw Exception(refusal(file, QStringLiteral("o PDF não tem páginas")));

        // /Size is one more than the highest object number in use, hence the first free number.
        const int size = int(trailer.getKey("/Size").getIntValue());

        // The field's name, after the earlier ones.
        QPDFObjectHandle form = root.getKey("/AcroForm");
        const QList<QPDFObjectHandle> fieldsBefore = items(form.isDictionary() ? form.getKey("/Fields") : form);
        QSet<QString> names;
        for (QPDFObjectHandle field : fieldsBefore)
            if (field.isDictionary() && field.getKey("/T").isString())
                names.insert(QString::fromStdString(field.getKey("/T").getUTF8Value()));
        // Starts at the count of fields plus one and goes on past names in use: with two fields,
        // one of them called "Assinatura 3", the new one is "Assinatura 4".
        int ordinal = int(fieldsBefore.size()) + 1;
        while (names.contains(QStringLiteral("Assinatura %1").arg(ordinal)))
            ++ordinal;
        update.fieldName = QStringLiteral("Assinatura %1").arg(ordinal);

        const QList<QPDFObjectHandle> annotations = items(page.getKey("/Annots"));
        QRectF place; // in points, the page's own coordinates
        QPDFObjectHandle appearance;
        std::map<int, QPDFObjectHandle> copied;
        if (!fields.stampPdf.isEmpty()) {
            const QRectF box = rectOf(page.getKey("/MediaBox"));
            for (const QRectF& mm : fields.stampPlaces) {
                // The places are measured down from the top edge, PDF coordinates up from the
                // bottom, so the lower edge is the box's upper edge minus the place's bottom. On a
                // page 841.89 points high, a place ending at 173.25 mm (491.10 points) has its
                // lower edge at 350.79.
                const QRectF candidate(box.left() + mm.left() * kPointsPerMm, box.bottom() - mm.bottom() * kPointsPerMm,
                                       mm.width() * kPointsPerMm, mm.height() * kPointsPerMm);
                // An annotation of whatever kind that overlaps the place makes it taken, not just
                // a signature; rectangles that merely touch do not overlap.
                const bool taken = std::any_of(annotations.begin(), annotations.end(), [&](QPDFObjectHandle a) {
                    return a.isDictionary() && rectOf(a.getKey("/Rect")).intersects(candidate);
                });
                if (!taken) {
                    place = candidate;
                    break;
                }
            }
            // Still null when every place was taken or none was given.
            if (place.isNull())
                throw Exception(refusal(file, QStringLiteral("não há mais lugar livre para um carimbo visível na área "
                                                             "das assinaturas; assine sem o carimbo")));
            // qpdf numbers the objects it copies after the highest it knows;
            // these never written ones make sure that is past /Size. Only
            // here: qpdf's first new object walks the whole file, a
            // quarter of a second on a book of 4,546 pages.
            while (pdf.makeIndirectObject(QPDFObjectHandle::newNull()).getObjectID() < size - 1) {
            }
            stamp.processMemoryFile("carimbo", fields.stampPdf.constData(), size_t(fields.stampPdf.size()));
            QPDFObjectHandle stampPage = stamp.getAllPages().at(0);
            // A form XObject can serve directly as a widget's appearance. Copying it brings along
            // what it refers to, such as fonts, under new numbers in `pdf`.
            appearance = pdf.copyForeignObject(QPDFPageObjectHelper(stampPage).getFormXObjectForPage(false));
            collectCopied(appearance, size, copied);
        }

        // Starts after the copied objects. If /Size is 20 and the stamp took 20 to 24, the
        // signature is 25, the widget 26 and the form 27. Without a stamp they are 20, 21 and 22,
        // and the empty appearance is 23.
        int next = std::max(size, copied.empty() ? size : copied.rbegin()->first + 1);
        const int signature = next++;
        const int widget = next++;
        const int acroForm = next++;
        // 0 can mark "none needed" because no object in use has the number 0.
        const int emptyAppearance = appearance.isInitialized() ? 0 : next++;
        const int appearanceObject = appearance.isInitialized() ? appearance.getObjectID() : emptyAppearance;

        UpdateWriter writer(fileSize, endsInLine ? QByteArray() : QByteArray("\n"));
        for (const auto& [number, object] : copied)
            writer.Add(number, 0, bodyOf(object));
        if (emptyAppearance)
            writer.Add(emptyAppearance, 0,
                       "<<\n/Type /XObject\n/Subtype /Form\n/BBox [0 0 0 0]\n/Length 0\n>>\nstream\n\nendstream");

        // Blanks hold the place of three numbers not yet known; its length of 36 bytes must stay
        // the same when they are filled in.
        const QByteArray rangePlaceholder = "[0 " + QByteArray(kRangeDigits, ' ') + ' ' + QByteArray(kRangeDigits, ' ')
                                            + ' ' + QByteArray(kRangeDigits, ' ') + ']';
        // Two hex digits for each reserved byte. Zeros are valid hex, so what the CMS does not use
        // can remain as it is.
        const QByteArray contents = '<' + QByteArray(2 * fields.contentsRoom, '0') + '>';
        const QByteArray signatureHead =
            "<<\n/Type /Sig\n/Filter /Adobe.PPKLite\n/SubFilter /ETSI.CAdES.detached\n/Name "
            + textString(fields.signerName) + "\n/M (" + pdfDate(fields.moment) + ")\n/ByteRange ";
        const qsizetype signatureAt =
            writer.Add(signature, 0, signatureHead + rangePlaceholder + "\n/Contents " + contents + "\n>>");
        const qsizetype rangeAt = signatureAt + signatureHead.size();
        // Points to the "<" of the blank, counted from the start of the update. It depends on the
        // exact text between the two placeholders in the body above, so both must change together.
        update.contentsAt = rangeAt + rangePlaceholder.size() + qsizetype(strlen("\n/Contents "));
        update.contentsSize = contents.size();

        // The field and its only widget are one object, so it carries the keys of both. The flags
        // 132 are Print (4) and Locked (128).
        writer.Add(widget, 0,
                   "<<\n/Type /Annot\n/Subtype /Widget\n/FT /Sig\n/T " + textString(update.fieldName) + "\n/V "
                       + reference(signature) + "\n/F 132\n/P " + reference(page.getObjectID(), page.getGeneration())
                       + "\n/Rect " + rectText(place) + "\n/AP << /N " + reference(appearanceObject) + " >>\n>>");

        QByteArray fieldList;
        for (QPDFObjectHandle field : fieldsBefore)
            fieldList += bytesOf(field.unparse()) + ' ';
        // The form's other entries, such as its default resources, are kept. /NeedAppearances is
        // dropped so that viewers are not asked to draw the appearances anew. The value 3 says
        // that signatures exist (1) and that the file may only be appended to (2).
        writer.Add(acroForm, 0,
                   "<<\n" + entries(form, {"/Fields", "/SigFlags", "/NeedAppearances"}) + "/Fields [" + fieldList
                       + reference(widget) + "]\n/SigFlags 3\n>>");

        QByteArray annotationList;
        for (QPDFObjectHandle annotation : annotations)
            annotationList += bytesOf(annotation.unparse()) + ' ';
        // Written under the same number and generation, so existing references to the page find
        // this newer version. The earlier annotations stay listed before the new widget.
        writer.Add(page.getObjectID(), page.getGeneration(),
                   "<<\n" + entries(page, {"/Annots"}) + "/Annots [" + annotationList + reference(widget) + "]\n>>");
        writer.Add(root.getObjectID(), root.getGeneration(),
                   "<<\n" + entries(root, {"/AcroForm"}) + "/AcroForm " + reference(acroForm) + "\n>>");

        // /Prev leads readers to the previous table for every object not rewritten here. The old
        // /Size and /Prev are left out so that each key appears once, and entries such as /Info
        // are carried over.
        writer.Finish("/Size " + QByteArray::number(next) + '\n' + entries(trailer, {"/Size", "/Prev", "/XRefStm"})
                      + "/Prev " + QByteArray::number(previous) + '\n');
        // Suppressed warnings are not printed but still recorded. qpdf resolves objects only when
        // they are needed, so the check waits until everything above has been read.
        if (pdf.anyWarnings())
            throw Exception(refusal(file, QStringLiteral("o PDF tem defeitos na sua estrutura")));

        update.bytes = writer.Bytes();
        // The byte range: all of the file but the /Contents string.
        const qint64 contentsStart = fileSize + update.contentsAt;
        const qint64 contentsEnd = contentsStart + update.contentsSize;
        const qint64 total = fileSize + update.bytes.size();
        QByteArray range = "[0 " + QByteArray::number(contentsStart) + ' ' + QByteArray::number(contentsEnd) + ' '
                           + QByteArray::number(total - contentsEnd) + ']';
        // Pads the text to the placeholder's 36 bytes and moves the bracket to the end, so no
        // later offset shifts. The example above has 22 characters and gets 14 spaces before the
        // bracket.
        range = range.leftJustified(rangePlaceholder.size(), ' ');
        range.replace(range.indexOf(']'), 1, " ");
        range[range.size() - 1] = ']';
        update.bytes.replace(rangeAt, range.size(), range);
        return update;
    } catch (const Exception&) {
        throw;
    } catch (const std::exception&) {
        throw Exception(refusal(file, QStringLiteral("o PDF tem defeitos na sua estrutura")));
    }
}
