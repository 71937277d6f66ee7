// livrocaixa-admin signing the files it writes, as the company's
// representative and the accountant would, with certificates of the tests'
// own authority: the book and both terms signed and checked by pdfsig, two
// signers on one book, a signature added later by sign (with its stamp on a
// term), a signed PDF/A-1b term still one, a changed byte caught, and every
// certificate that cannot sign refused with exit 1 and no file written or changed.

#include "pdf_reading.h"
#include "signing_files.h"
#include "test_authority.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Standard output and error are kept apart so a test can say which of the two a message or a
// password came out on.
struct AdminRun {
    int code;
    QString out;
    QString err;
};

// Each test gets its own temporary home, installation and certificates, so a signed file or a
// printed book in one test cannot change the sheet numbers or files another sees.
class SigningCommands : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. The order matters: demo works on the
    // folder that init has just prepared, and init reads the new password from its input.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_EQ(admin({"init", folder()}, "senha\n").code, 0);
        ASSERT_EQ(admin({"demo", folder()}).code, 0);
    }

    // Passwords go in as lines of standard input, one for each --assinar and in the same order.
    // The command runs inside the test's home, so a bare name such as "livro.pdf" in its arguments
    // is the file that path("livro.pdf") finds.
    AdminRun admin(const QStringList& args, const QByteArray& input = QByteArray())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        // With neither variable set, the command has to do its work, PDFs included, without being
        // given a display or a Qt platform.
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        // The end of input makes a command that asks for one password too many see the end of the
        // file, rather than wait until the time runs out.
        p.closeWriteChannel();
        // Five minutes at most. This is an EXPECT because ASSERT returns without a value, which a
        // function returning AdminRun cannot do.
        EXPECT_TRUE(p.waitForFinished(300000));
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

    // Both strings are copied into the list, so a caller may pass the data of a temporary. Tests
    // append the signing options to the returned list with <<.
    QStringList term(const char* which, const char* pdf) const
    {
        return {"term", which, folder(), "--pdf", pdf, "--ordem", "1", "--folhas", "1-100", "--data", "02/01/2026"};
    }

    // The book of last month, full of demo's entries.
    QStringList book(const char* pdf) const
    {
        // Stepping back a month first and then taking day 1 also works at the ends of months and
        // years: on 31/03/2026 it gives 28/02/2026, so the book runs from 01/02/2026 to
        // 28/02/2026; in January it falls in December of the year before.
        const QDate today = QDate::currentDate();
        const QDate first(today.addMonths(-1).year(), today.addMonths(-1).month(), 1);
        return {"book",  folder(),
                "--de",  first.toString("dd/MM/yyyy"),
                "--ate", first.addMonths(1).addDays(-1).toString("dd/MM/yyyy"),
                "--pdf", pdf};
    }

    QString folder() const { return home.filePath("inst"); }
    QString path(const char* name) const { return home.filePath(name); }

    // Members are built in the order declared: the authority needs the folder's path, and both
    // certificates need the authority. Moving one above what it uses would read an object not yet
    // built.
    QTemporaryDir home;
    TestAuthority authority{home.path()};
    QString representative = authority.Signer("Representante da Empresa Teste", "senha-rep");
    QString accountant = authority.Signer("Contador Teste", "senha-cont");
};

TEST_F(SigningCommands, TheBookSignedByTwoSignersIsValidForBoth)
{
    // The two password lines follow the order of the two --assinar options; swapped, each
    // certificate would be tried with the other's password.
    const AdminRun run = admin(book("livro.pdf") << "--assinar" << representative << "--assinar" << accountant,
                               "senha-rep\nsenha-cont\n");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("livro.pdf: assinado por Representante da Empresa Teste (Assinatura 1)"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("livro.pdf: assinado por Contador Teste (Assinatura 2)"));
    // Both passwords begin with "senha-", so this one search covers them.
    EXPECT_FALSE(run.err.contains("senha-")) << run.err.toStdString();

    const QString report = Pdfsig(path("livro.pdf"));
    EXPECT_EQ(report.count("Signature is Valid"), 2) << report.toStdString();
    EXPECT_TRUE(report.contains("Common Name: Representante da Empresa Teste"));
    EXPECT_TRUE(report.contains("Common Name: Contador Teste"));

    // A byte of the first revision changed: both signatures break.
    ASSERT_TRUE(ChangeBytes(path("livro.pdf"), "%%EOF", "%%EOX"));
    // The changed text is as long as the old one, so no offset in the file moves: it is the
    // content alone that no longer matches.
    EXPECT_EQ(Pdfsig(path("livro.pdf")).count("Signature is Valid"), 0);
}

TEST_F(SigningCommands, BothTermsSignedWithStampsAndALaterSignatureBySign)
{
    for (const char* which : {"abertura", "encerramento"}) {
        const QString pdf = QString("%1.pdf").arg(which);
        const AdminRun run =
            admin(term(which, pdf.toUtf8().constData()) << "--pdfa"
                                                        << "--assinar" << representative << "--carimbo",
                  "senha-rep\n");
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        // The second signature is added in place to a file that already carries one, so the first
        // must still be valid afterwards.
        const AdminRun later = admin({"sign", pdf, "--assinar", accountant, "--carimbo"}, "senha-cont\n");
        ASSERT_EQ(later.code, 0) << later.err.toStdString();
        // Number 2 shows that sign counted the signature already in the file.
        EXPECT_TRUE(later.out.endsWith(pdf + ": assinado por Contador Teste (Assinatura 2)\n"))
            << later.out.toStdString();

        const QString report = Pdfsig(home.filePath(pdf));
        EXPECT_EQ(report.count("Signature is Valid"), 2) << which << report.toStdString();
        EXPECT_TRUE(report.contains("Common Name: Representante da Empresa Teste"));
        EXPECT_TRUE(report.contains("Common Name: Contador Teste"));
        // The stamps stand below the two signature lines (158.75 and 190.24
        // mm from the top: 342.0 and 252.7 points from the bottom), clear of
        // the page's texts, which end above 140 mm.
        const auto rects = QRegularExpression(R"(/FT /Sig\n[^\]]*/Rect \[[\d.]+ [\d.]+ [\d.]+ ([\d.]+)\])")
                               .globalMatch(QString::fromLatin1(FileBytes(home.filePath(pdf))));
        // The captured number is the fourth of each signature field's Rect, its top edge in points
        // from the bottom of the page.
        QList<double> tops;
        for (auto it = rects; it.hasNext();)
            tops << it.next().captured(1).toDouble();
        ASSERT_EQ(tops.size(), 2);
        // Each stamp's top lies 1.5 mm below its line: 158.75 + 1.5 = 160.25 mm is 454.25 points
        // from the top, or 337.75 from the bottom of a page 792 points high. The second comes to
        // 248.49 in the same way.
        EXPECT_NEAR(tops[0], 792 - 160.25 * 72 / 25.4, 0.1);
        EXPECT_NEAR(tops[1], 792 - 191.74 * 72 / 25.4, 0.1);
    }
}

TEST_F(SigningCommands, AStampIsRefusedWhereThePageHasNoSignatureArea)
{
    ASSERT_EQ(admin(book("livro.pdf")).code, 0);
    const QByteArray before = FileBytes(path("livro.pdf"));
    const AdminRun run = admin({"sign", "livro.pdf", "--assinar", accountant, "--carimbo"}, "senha-cont\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("O carimbo visível só cabe na área das assinaturas")) << run.err.toStdString();
    // Comparing the bytes catches even a partial write, which the exit code would not show.
    EXPECT_EQ(FileBytes(path("livro.pdf")), before);
    // Without it the book takes the signature.
    EXPECT_EQ(admin({"sign", "livro.pdf", "--assinar", accountant}, "senha-cont\n").code, 0);
    EXPECT_TRUE(Pdfsig(path("livro.pdf")).contains("Signature is Valid"));
}

TEST_F(SigningCommands, CertificatesThatCannotSignStopTheCommandsWithNothingWritten)
{
    // A real, readable file of another kind, so the refusal must come from its content and not
    // from a missing file.
    QFile::copy(path("inst/Movtos.DB"), path("nao-e-certificado.p12"));
    const struct {
        QString certificate;
        QByteArray input;
        const char* reason;
    } cases[] = {
        {representative, "errada\n", "A senha do certificado"},
        {authority.Signer("Vencido Teste", "v", TestAuthority::Validity::Expired), "v\n", "venceu em"},
        {authority.Signer("Sem Chave Teste", "k", TestAuthority::Validity::Current,
                          TestAuthority::Contents::WithoutKey),
         "k\n", "não a sua chave privada"},
        {path("nao-e-certificado.p12"), "x\n", "não é um certificado digital PKCS#12"},
    };
    // Despite its name this file carries no signature; it is what sign is given in every case
    // below.
    ASSERT_EQ(admin(term("abertura", "assinado.pdf")).code, 0);
    const QByteArray unsigned_ = FileBytes(path("assinado.pdf"));
    for (const auto& c : cases) {
        // Each certificate goes through all three commands: term and book must leave no new file,
        // and sign must leave the existing one as it was.
        const AdminRun termRun = admin(term("abertura", "novo.pdf") << "--assinar" << c.certificate, c.input);
        EXPECT_EQ(termRun.code, 1) << c.reason;
        EXPECT_TRUE(termRun.err.contains(c.reason)) << termRun.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("novo.pdf"))) << c.reason;

        const AdminRun bookRun = admin(book("livro.pdf") << "--assinar" << c.certificate, c.input);
        EXPECT_EQ(bookRun.code, 1) << c.reason;
        EXPECT_FALSE(QFile::exists(path("livro.pdf"))) << c.reason;

        const AdminRun signRun = admin({"sign", "assinado.pdf", "--assinar", c.certificate}, c.input);
        EXPECT_EQ(signRun.code, 1) << c.reason;
        EXPECT_TRUE(signRun.err.contains(c.reason)) << signRun.err.toStdString();
        EXPECT_EQ(FileBytes(path("assinado.pdf")), unsigned_) << c.reason;
    }
    // None of the refused books counted as printed: the next starts on sheet 1.
    const AdminRun next = admin(book("livro.pdf"));
    ASSERT_EQ(next.code, 0) << next.err.toStdString();
    // Had a refused book been counted, this one would start on a later sheet.
    EXPECT_TRUE(next.out.contains("(folhas 1 a ")) << next.out.toStdString();
    // The names begin with a dot, so without QDir::Hidden the list would be empty whatever was
    // left behind.
    EXPECT_TRUE(QDir(home.path()).entryList({".livro-livrocaixa-*"}, QDir::Hidden | QDir::AllEntries).isEmpty());
}

TEST_F(SigningCommands, ThePolicyIsDeclaredFromItsDocumentAndItsOptionsGoTogether)
{
    WritePolicyDocument(path("PA_PAdES_AD_RB_teste.der"), "2.16.76.1.7.1.11.1.3", QByteArray(32, '\x5a'));
    const AdminRun run = admin(term("abertura", "abertura.pdf") << "--assinar" << representative << "--politica"
                                                                << "AD-RB"
                                                                << "--politica-arquivo"
                                                                << "PA_PAdES_AD_RB_teste.der",
                               "senha-rep\n");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(Pdfsig(path("abertura.pdf")).contains("Signature is Valid"));
    // A valid signature alone does not show that a policy was declared, so the signed attributes
    // are searched too.
    EXPECT_TRUE(LastSignedAttributes(path("abertura.pdf")).contains("1.2.840.113549.1.9.16.2.15"));

    // In turn: a policy other than the accepted one, a policy without its document, and both
    // policy options with no signature asked for.
    const struct {
        QStringList options;
        const char* said;
    } wrong[] = {
        {{"--assinar", representative, "--politica", "AD-RT", "--politica-arquivo", "PA_PAdES_AD_RB_teste.der"},
         "a única política aceita é AD-RB"},
        {{"--assinar", representative, "--politica", "AD-RB"}, "precisa do documento da política"},
        {{"--politica", "AD-RB", "--politica-arquivo", "PA_PAdES_AD_RB_teste.der"}, "nenhuma foi pedida"},
    };
    for (const auto& w : wrong) {
        const AdminRun refused = admin(term("abertura", "outro.pdf") << w.options, "senha-rep\n");
        // Options that do not fit together end with 2, unlike the 1 of a certificate that cannot
        // sign.
        EXPECT_EQ(refused.code, 2) << w.said;
        EXPECT_TRUE(refused.err.contains(w.said)) << refused.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("outro.pdf")));
    }
}

TEST_F(SigningCommands, ASignedPdfATermStaysPdfA)
{
    const AdminRun run = admin(term("encerramento", "encerramento.pdf")
                                   << "--pdfa"
                                   << "--assinar" << representative << "--assinar" << accountant << "--carimbo",
                               "senha-rep\nsenha-cont\n");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QString pdf = path("encerramento.pdf");
    EXPECT_EQ(Pdfsig(pdf).count("Signature is Valid"), 2);
    EXPECT_EQ(QpdfProblems(pdf), QString());
    const PdfObjects objects(pdf);
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the breaches found.
    EXPECT_EQ(objects.PdfA1Breaches(), QStringList());
    EXPECT_FALSE(objects.Catalog("/OutputIntents").isNull());
    EXPECT_EQ(FontsNotEmbedded(pdf), QStringList()); // the stamps' font among them
    // The check before this one would also pass if no font were found at all; the count rules that
    // out.
    EXPECT_GE(PdfFontCount(pdf), 2);
    const QString xmp = PdfXmp(pdf);
    // The term must still declare itself PDF/A-1b after both signatures, besides keeping to its
    // rules.
    EXPECT_EQ(XmpProperty(xmp, "pdfaid:part"), "1");
    EXPECT_EQ(XmpProperty(xmp, "pdfaid:conformance"), "B");
}

} // namespace
