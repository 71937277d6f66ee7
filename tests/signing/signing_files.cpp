/*
 * Builds the small inputs of the signature tests and takes signed files apart again. Files are
 * read whole into memory, and the last signature is found by a text search for its hex string, not
 * by parsing the PDF. The DER found that way is what the attribute listing hands to OpenSSL. The
 * policy document is put together from the inside out with the DER helpers.
 */
#include "signing_files.h"

#include "signing/der.h"

#include <openssl/cms.h>
#include <openssl/objects.h>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

void WriteSmallPdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setTitle("Termo de Abertura — Teste");
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    painter.setFont(QFont("Liberation Serif", 12));
    painter.drawText(QPointF(writer.width() / 10.0, writer.height() / 10.0), "Contém este livro 100 folhas");
}

QString Pdfsig(const QString& file)
{
    QProcess pdfsig;
    pdfsig.start("pdfsig", {file});
    pdfsig.waitForFinished();
    return QString::fromUtf8(pdfsig.readAllStandardOutput() + pdfsig.readAllStandardError());
}

QByteArray LastCms(const QString& file)
{
    const QString text = QString::fromLatin1(FileBytes(file));
    // Only lower-case hex digits after a single space match; a signature written in another form
    // is passed over.
    const auto matches = QRegularExpression("/Contents <([0-9a-f]+)>").globalMatch(text);
    QByteArray der;
    // A later match overwrites `der`, so the last one in file order is left; with no match it
    // stays empty.
    for (auto it = matches; it.hasNext();)
        der = QByteArray::fromHex(it.next().captured(1).toLatin1());
    return der;
}

void WritePolicyDocument(const QString& path, const QByteArray& oid, const QByteArray& hash)
{
    const QByteArray algorithm = DerElement(0x30, DerObjectIdentifier("2.16.840.1.101.3.4.2.1"));
    const QByteArray info = DerElement(0x30, DerObjectIdentifier(oid) + DerElement(0x18, "20260101000000Z")
                                                 + DerElement(0x30, DerElement(0x0c, "Política de teste")));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(DerElement(0x30, algorithm + info + (hash.isEmpty() ? QByteArray() : DerElement(0x04, hash))));
}

QStringList LastSignedAttributes(const QString& file)
{
    const QByteArray der = LastCms(file);
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    // d2i moves `bytes` on and reads one element by its own length, so padding after the CMS is
    // left unread. Input it cannot parse gives null, and the list comes back empty.
    CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &bytes, der.size());
    QStringList oids;
    if (!cms)
        return oids;
    CMS_SignerInfo* signer = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0);
    for (int i = 0; i < CMS_signed_get_attr_count(signer); ++i) {
        char dotted[80];
        OBJ_obj2txt(dotted, sizeof dotted, X509_ATTRIBUTE_get0_object(CMS_signed_get_attr(signer, i)), 1);
        oids << QString::fromLatin1(dotted);
    }
    CMS_ContentInfo_free(cms);
    return oids;
}

QByteArray FileBytes(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool ChangeBytes(const QString& file, const QByteArray& from, const QByteArray& to)
{
    QByteArray bytes = FileBytes(file);
    const qsizetype at = bytes.indexOf(from);
    // Equal lengths keep the later bytes at their offsets, which a PDF's cross-reference table and
    // a signature's ByteRange count on.
    if (at < 0 || from.size() != to.size())
        return false;
    bytes.replace(at, to.size(), to);
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}
