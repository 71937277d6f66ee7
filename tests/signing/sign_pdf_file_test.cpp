// Signing PDF files with certificates of the tests' own authority, checked
// by poppler's pdfsig as a reader checks them: the signature valid and its
// signer named, a second signature keeping the first valid, a changed byte
// breaking it, the visible stamps in their places, the files refused, and
// every certificate that cannot sign refused with its reason.

#include "signing_files.h"
#include "small_disk.h"
#include "test_authority.h"

#include "signing/policy_document.h"
#include "signing/sign_pdf_file.h"
#include "signing/signing_certificate.h"

#include "platform/errors/errors.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two places below a signature line each, in mm from the page's top-left.
const QList<QRectF> kPlaces = {QRectF(49.74, 159.5, 116.68, 13), QRectF(49.74, 191, 116.68, 13)};

// Each test signs a small PDF in a folder of its own with certificates made on the spot, then
// looks at the result from outside: through pdfsig and qpdf, or in the bytes of the file. For
// refusals, the text of the exception is compared, and where a file could have been touched, its
// bytes before and after.
class SignPdf : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        WriteSmallPdf(pdf);
    }

    // Loads the certificate anew for each signature and signs the test's PDF in place. Returns
    // what SignPdfFile returns, the signature's name, such as "Assinatura 1"; a refusal by either
    // step comes out as an Exception.
    QString sign(const QString& p12, const QString& password, const SignatureRequest& request = {})
    {
        return SignPdfFile(pdf, SigningCertificate::Load(p12, password), request);
    }

    // Turns a refusal into its text. An action that succeeds gives an empty string, which fails
    // the checks for a reason, so a missing refusal is noticed. Exceptions of other types pass
    // through to the test framework.
    QString message(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    static int exitOf(const char* program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished();
        return p.exitCode();
    }

    // Declared first because the PDF's path and the authority are initialised from it.
    QTemporaryDir dir;
    QString pdf = dir.filePath("termo.pdf");
    TestAuthority authority{dir.path()};
};

TEST_F(SignPdf, SignatureIsValidNamesItsSignerAndCarriesThePadesAttributes)
{
    const QString p12 = authority.Signer("Maria da Silva Teste", "segredo");
    EXPECT_EQ(sign(p12, "segredo"), "Assinatura 1");

    const QString report = Pdfsig(pdf);
    EXPECT_TRUE(report.contains("Signature is Valid")) << report.toStdString();
    EXPECT_TRUE(report.contains("Signer Certificate Common Name: Maria da Silva Teste")) << report.toStdString();
    EXPECT_TRUE(report.contains("ETSI.CAdES.detached")) << report.toStdString();
    // pdfsig says this when the signed ranges reach to the end of the file, so nothing was added
    // after the signature.
    EXPECT_TRUE(report.contains("Total document signed")) << report.toStdString();
    // qpdf ends with 0 only if it has neither errors nor warnings about the file's structure.
    EXPECT_EQ(exitOf("qpdf", {"--check", pdf}), 0);

    // content-type, message-digest, signing-certificate-v2; no signing-time
    // (the moment is the dictionary's /M).
    const QStringList attributes = LastSignedAttributes(pdf);
    EXPECT_TRUE(attributes.contains("1.2.840.113549.1.9.3"));
    EXPECT_TRUE(attributes.contains("1.2.840.113549.1.9.4"));
    EXPECT_TRUE(attributes.contains("1.2.840.113549.1.9.16.2.47"));
    EXPECT_FALSE(attributes.contains("1.2.840.113549.1.9.5"));
    EXPECT_TRUE(FileBytes(pdf).contains("/M (D:"));
}

TEST_F(SignPdf, ASecondSignatureKeepsTheFirstValid)
{
    sign(authority.Signer("Representante Teste", "um"), "um");
    const QByteArray once = FileBytes(pdf);
    EXPECT_EQ(sign(authority.Signer("Contador Teste", "dois"), "dois"), "Assinatura 2");

    // The first signature covers the bytes of the file as it was then. Rewriting any of them, even
    // with the same meaning, would break it, so the second may only add to the end.
    EXPECT_TRUE(FileBytes(pdf).startsWith(once)); // appended, not rewritten
    const QString report = Pdfsig(pdf);
    EXPECT_EQ(report.count("Signature is Valid"), 2) << report.toStdString();
    EXPECT_TRUE(report.contains("Common Name: Representante Teste"));
    EXPECT_TRUE(report.contains("Common Name: Contador Teste"));
    EXPECT_EQ(exitOf("qpdf", {"--check", pdf}), 0);
}

TEST_F(SignPdf, AByteChangedAfterSigningMakesTheSignatureInvalid)
{
    sign(authority.Signer("Maria Teste", "x"), "x");
    // Makes sure that the signature was valid before the change, so that the change is what breaks
    // it.
    ASSERT_TRUE(Pdfsig(pdf).contains("Signature is Valid"));
    // A comment the reader skips: the file reads as before, but its bytes
    // are not those signed.
    ASSERT_TRUE(ChangeBytes(pdf, "%%EOF", "%%EOX"));
    const QString report = Pdfsig(pdf);
    EXPECT_FALSE(report.contains("Signature is Valid")) << report.toStdString();
    EXPECT_TRUE(report.contains("Digest Mismatch") || report.contains("Invalid")) << report.toStdString();
}

TEST_F(SignPdf, VisibleStampsTakeTheFreePlacesInTurnWithTheirFontsEmbedded)
{
    // No policy, and two places for stamps: enough for two signers, so the third has to be
    // refused.
    const SignatureRequest stamped{std::nullopt, kPlaces};
    sign(authority.Signer("Representante Teste", "a"), "a", stamped);
    sign(authority.Signer("Contador Teste", "b"), "b", stamped);
    const QByteArray before = FileBytes(pdf);
    EXPECT_TRUE(message([&] {
                    sign(authority.Signer("Terceiro Teste", "c"), "c", stamped);
                }).contains("não há mais lugar livre para um carimbo visível"));
    // The refusal comes without a byte of the file changed, and the two earlier signatures are
    // counted again below.
    EXPECT_EQ(FileBytes(pdf), before);

    const QString report = Pdfsig(pdf);
    EXPECT_EQ(report.count("Signature is Valid"), 2) << report.toStdString();
    // The widgets' rectangles, in points: the first place, then the second.
    const QString text = QString::fromLatin1(FileBytes(pdf));
    // Takes the four numbers of /Rect from each signature field. No "]" may come between /FT and
    // /Rect, which keeps a match from running on past another array.
    const auto rects = QRegularExpression(R"(/FT /Sig\n[^\]]*/Rect \[([\d. ]+)\])").globalMatch(text);
    QStringList found;
    for (auto it = rects; it.hasNext();)
        found << it.next().captured(1);
    // PDF measures in points from the bottom of the page, which is 792 points (279.4 mm) high. The
    // first place starts 159.5 mm from the top: 792 - 159.5 × 72 / 25.4 = 339.87 is its upper
    // edge, and 13 mm further down 303.02 its lower one. Left and right are 49.74 and 166.42 mm,
    // or 141.00 and 471.74 points.
    EXPECT_EQ(found, QStringList({"141.00 303.02 471.74 339.87", "141.00 213.73 471.74 250.58"}));

    QProcess fonts;
    fonts.start("pdffonts", {pdf});
    fonts.waitForFinished();
    // The first two lines of pdffonts are the column titles and the rule under them.
    const QStringList lines = QString::fromUtf8(fonts.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_GE(lines.size(), 2); // the page's font and the stamps'
    // Counted from the end of a line, the object number and its generation come last, and before
    // them three yes/no columns. The first of these says whether the font is embedded and has to
    // be "yes".
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(QRegularExpression(R"(\s+yes\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$)")))
            << line.toStdString();
}

TEST_F(SignPdf, FilesThatCannotBeSafelyUpdatedAreRefusedAndLeftAsTheyWere)
{
    const QString p12 = authority.Signer("Maria Teste", "x");
    const QString text = dir.filePath("texto.pdf");
    QFile plain(text);
    plain.open(QIODevice::WriteOnly);
    plain.write("isto não é um PDF\n");
    plain.close();
    const QString encrypted = dir.filePath("cifrado.pdf");
    // A PDF that is sound in itself but encrypted, with "u" and "o" as its user and owner
    // passwords and a 256-bit key.
    ASSERT_EQ(exitOf("qpdf", {"--encrypt", "u", "o", "256", "--", pdf, encrypted}), 0);
    const QString compact = dir.filePath("compacto.pdf");
    // qpdf packs the objects into compressed object streams here, which makes a valid file in the
    // form that signing refuses.
    ASSERT_EQ(exitOf("qpdf", {"--object-streams=generate", pdf, compact}), 0);

    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {text, "não é um PDF íntegro"},
        {encrypted, "cifrado"},
        {compact, "formato compactado"},
        {dir.filePath("nenhum.pdf"), "não existe"},
    };
    // Loaded once and before the loop, so each message caught below comes from the PDF and not
    // from the certificate.
    const SigningCertificate signer = SigningCertificate::Load(p12, "x");
    for (const auto& c : cases) {
        const QByteArray before = FileBytes(c.file);
        const QString said = message([&] { SignPdfFile(c.file, signer, {}); });
        EXPECT_TRUE(said.startsWith("Não é possível assinar")) << said.toStdString();
        EXPECT_TRUE(said.contains(c.reason)) << said.toStdString();
        EXPECT_EQ(FileBytes(c.file), before) << c.file.toStdString();
    }
    // Hidden files are listed too, and only names that begin with "termo" or a dot are counted.
    // The one left is termo.pdf itself, so no working copy stayed behind under such a name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^termo|^\\.")).size(),
              1);
}

TEST_F(SignPdf, CertificatesThatCannotSignAreRefusedWithTheirReason)
{
    // A PDF under the name of a certificate: the content decides, not the extension.
    const QString notPkcs12 = dir.filePath("certificado.p12");
    QFile::copy(pdf, notPkcs12);
    const struct {
        QString file;
        QString password;
        const char* reason;
    } cases[] = {
        {authority.Signer("Maria Teste", "certa-7"), "errada-7", "A senha do certificado"},
        {authority.Signer("Maria Teste", "senha-7", TestAuthority::Validity::Expired), "senha-7", "venceu em"},
        {authority.Signer("Maria Teste", "senha-7", TestAuthority::Validity::NotYet), "senha-7", "só vale a partir de"},
        {authority.Signer("Maria Teste", "senha-7", TestAuthority::Validity::Current,
                          TestAuthority::Contents::WithoutKey),
         "senha-7", "o certificado de Maria Teste, mas não a sua chave privada"},
        {notPkcs12, "senha-7", "não é um certificado digital PKCS#12"},
        {dir.filePath("nenhum.p12"), "senha-7", "não existe"},
    };
    for (const auto& c : cases) {
        // Loading alone has to refuse these; no PDF takes part.
        const QString said = message([&] { SigningCertificate::Load(c.file, c.password); });
        EXPECT_TRUE(said.contains(c.reason)) << c.reason << ": " << said.toStdString();
        // The message must not give away the password that was typed. The passwords end in "-7" so
        // that ordinary words of the message, such as "senha", cannot match by chance.
        EXPECT_FALSE(said.contains(c.password)) << said.toStdString();
    }
}

TEST_F(SignPdf, OlderExportsAndAnEmptyPasswordOpen)
{
    // The same certificate contents in a file protected with the older ciphers have to open as
    // well, with the signer's and the issuer's names readable.
    const SigningCertificate legacy =
        SigningCertificate::Load(authority.Signer("Exportado Antigo", "velha", TestAuthority::Validity::Current,
                                                  TestAuthority::Contents::WithKey, TestAuthority::Cipher::Legacy),
                                 "velha");
    EXPECT_EQ(legacy.SignerName(), "Exportado Antigo");
    EXPECT_EQ(legacy.IssuerName(), authority.Name());
    // An empty password is a password like another and must not be taken for a missing one.
    EXPECT_EQ(SigningCertificate::Load(authority.Signer("Sem Senha", ""), "").SignerName(), "Sem Senha");
}

TEST_F(SignPdf, APolicyIsDeclaredWithTheIdentifierAndHashOfItsDocument)
{
    const QString document = dir.filePath("PA_teste.der");
    // 64 hex digits make 32 bytes, the length of a SHA-256 hash, which is the algorithm that the
    // identifier expected below stands for.
    const QByteArray hash = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    WritePolicyDocument(document, "2.16.76.1.7.1.11.1.3", hash);
    // The second argument names the family of policies accepted: a document numbered
    // 2.16.76.1.7.1.11.1.3 belongs to 2.16.76.1.7.1.11.1, while the one ending in 12.1.3 in the
    // next test does not.
    const SignaturePolicy policy = ReadPolicyDocument(document, "2.16.76.1.7.1.11.1");
    EXPECT_EQ(policy.oid, "2.16.76.1.7.1.11.1.3");
    EXPECT_EQ(policy.hashAlgorithm, "2.16.840.1.101.3.4.2.1");
    EXPECT_EQ(policy.hash, hash);

    sign(authority.Signer("Maria Teste", "x"), "x", {policy, {}});
    EXPECT_TRUE(Pdfsig(pdf).contains("Signature is Valid"));
    EXPECT_TRUE(LastSignedAttributes(pdf).contains("1.2.840.113549.1.9.16.2.15")); // signature-policy-identifier
    // The hash has to stand in the signature byte for byte as the document gave it.
    EXPECT_TRUE(LastCms(pdf).contains(hash));
}

TEST_F(SignPdf, PolicyDocumentsThatCannotBeDeclaredAreRefused)
{
    const QString other = dir.filePath("outra.der");
    // This document has a hash of the right length, so its identifier is the only ground for
    // refusing it; the next one has an accepted identifier and lacks only the hash.
    WritePolicyDocument(other, "2.16.76.1.7.1.12.1.3", QByteArray(32, 'a'));
    const QString hashless = dir.filePath("sem-resumo.der");
    WritePolicyDocument(hashless, "2.16.76.1.7.1.11.1.3", {});
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {other, "não é uma política AD-RB"},
        {hashless, "não traz o seu resumo"},
        {pdf, "não é o documento de uma política"},
        {dir.filePath("nenhum.der"), "não existe"},
    };
    for (const auto& c : cases) {
        const QString said = message([&] { ReadPolicyDocument(c.file, "2.16.76.1.7.1.11.1"); });
        EXPECT_TRUE(said.contains(c.reason)) << c.reason << ": " << said.toStdString();
    }
}

// The copy with its signature cannot be written whole: the file stays as it
// was, signed once, and nothing is left beside it.
TEST_F(SignPdf, AFullDiskLeavesTheFileAsItWas)
{
    const QString folder = dir.filePath("disco");
    ASSERT_TRUE(QDir().mkdir(folder));
    SmallDisk disk(folder);
    const QString file = folder + "/termo.pdf";
    ASSERT_TRUE(QFile::copy(pdf, file));
    // Both certificates are made and loaded while there is still room, so that the only thing left
    // to fail on the full disk is writing the signed file.
    const SigningCertificate first = SigningCertificate::Load(authority.Signer("Primeiro Teste", "a"), "a");
    const SigningCertificate second = SigningCertificate::Load(authority.Signer("Segundo Teste", "b"), "b");
    // The first signature gives the file something to lose: the failed second one must leave it
    // valid.
    SignPdfFile(file, first, {});
    const QByteArray signedOnce = FileBytes(file);

    disk.Fill();
    const QString said = message([&] { SignPdfFile(file, second, {}); });
    // Reached even though the signing throws, because message() has caught the exception. The room
    // is given back before the checks run.
    disk.Free();
    EXPECT_TRUE(said.startsWith("Não foi possível gravar a assinatura em " + QDir::toNativeSeparators(file)))
        << said.toStdString();
    EXPECT_EQ(FileBytes(file), signedOnce);
    // Hidden files are listed as well, so a half-written copy would show up here under whatever
    // name it had.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"termo.pdf"}));
    EXPECT_TRUE(Pdfsig(file).contains("Signature is Valid"));
}

} // namespace
