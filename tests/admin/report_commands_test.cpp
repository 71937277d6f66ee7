// livrocaixa-admin book and term run as a user runs them, on an installation
// made by init and filled by demo: the PDF written, its document info, the
// summary line, the sheets running on from one book to the next, the
// PDF/A-1b files of --pdfa with the pages of the plain ones, still PDF/A
// once signed, and the wrong calls refused before anything is opened.

#include "pdf_reading.h"
#include "signing_files.h"
#include "test_authority.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What one finished run left behind. The streams stay apart so that a summary is looked for in
// `out` and a refusal in `err`.
struct AdminRun {
    int code;
    QString out; // standard output
    QString err; // standard error
};

// Each test gets a fresh home holding one filled installation, inst. The program runs with home as
// its working directory, so relative names such as inst or livro.pdf on the command line resolve
// inside it.
class ReportCommands : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_EQ(admin({"init", folder()}, "senha\n").code, 0);
        ASSERT_EQ(admin({"demo", folder()}).code, 0);
    }

    AdminRun admin(const QStringList& args, const QByteArray& input = QByteArray())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.remove("QT_QPA_PLATFORM"); // the commands choose their platform themselves
        // Without a display, a command that needed an X server would fail here too, and not just
        // on machines that have none.
        env.remove("DISPLAY");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        p.closeWriteChannel();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void; a
        // timeout is recorded as a failure and the run is still returned.
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }
    // Gives the program's standard output. Its exit status is not looked at: a program that cannot
    // start yields an empty text, on which the callers' contains() checks fail.
    static QString tool(const char* program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString folder() const { return home.filePath("inst"); }

    QTemporaryDir home;
};

TEST_F(ReportCommands, BookWritesThePeriodAndTheNextBookGoesOnFromItsLastSheet)
{
    // demo's entries end today: last month is full of them.
    const QDate today = QDate::currentDate();
    // Year and month both come from the shifted date, so January goes back to December of the year
    // before: 15/01/2025 gives 01/12/2024.
    const QDate first(today.addMonths(-1).year(), today.addMonths(-1).month(), 1);
    const QString from = first.toString("dd/MM/yyyy");
    // A month on and a day back finds the last day whatever the month's length: 01/02/2025 goes to
    // 01/03/2025 and then to 28/02/2025.
    const QString to = first.addMonths(1).addDays(-1).toString("dd/MM/yyyy");

    const AdminRun run = admin({"book", folder(), "--de", from, "--ate", to, "--pdf", "livro.pdf"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Captures the path, the page count, the last sheet and the number of entries. The first sheet
    // must be 1, as no book was written before in this installation. The amounts only have to be
    // free of blanks, since the period moves with today's date.
    const auto summary =
        QRegularExpression(
            R"(^(.*livro\.pdf): (\d+) páginas \(folhas 1 a (\d+)\), (\d+) lançamentos, saldo anterior \S+, )"
            R"(entradas \S+, saídas \S+, movimento \S+\n$)")
            .match(run.out);
    ASSERT_TRUE(summary.hasMatch()) << run.out.toStdString();
    // The file was named relative to the working directory, but the summary gives its full path.
    EXPECT_EQ(summary.captured(1), QDir::toNativeSeparators(home.filePath("livro.pdf")));
    const int pages = summary.captured(2).toInt();
    // One sheet per page counted from 1, so the last sheet equals the page count.
    EXPECT_EQ(summary.captured(3).toInt(), pages);
    EXPECT_GT(summary.captured(4).toInt(), 0);

    const QString pdf = home.filePath("livro.pdf");
    const QString info = tool("pdfinfo", {pdf});
    // The line end in the pattern keeps a count of 3 from matching 30.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +" + QString::number(pages) + "\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(
        QRegularExpression("Title: +Livro Caixa " + from + " a " + to + " — Alvorenta Comércio de Papelaria Ltda\n")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Author: +Alvorenta Comércio de Papelaria Ltda\n")));
    // Options -f and -l limit the text to the first page, and "-" sends it to standard output.
    EXPECT_TRUE(tool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"}).contains("Página 1"));

    // The next book, without --folha, starts on the sheet after.
    const AdminRun next = admin({"book", folder(), "--de", from, "--ate", to, "--pdf", "seguinte.pdf"});
    ASSERT_EQ(next.code, 0) << next.err.toStdString();
    // The same period gives the same number of pages: if the first book took sheets 1 to 5, this
    // one takes 6 to 10, that is pages + 1 to 2 * pages.
    EXPECT_TRUE(next.out.contains(QString("(folhas %1 a %2)").arg(pages + 1).arg(2 * pages))) << next.out.toStdString();
    EXPECT_TRUE(tool("pdftotext", {"-f", "1", "-l", "1", home.filePath("seguinte.pdf"), "-"})
                    .contains(QString("Página %1").arg(pages + 1)));

    // A typed --folha overrides the continuation, which would otherwise start at 2 * pages + 1.
    const AdminRun typed = admin({"book", folder(), "--de", from, "--ate", to, "--pdf", "x.pdf", "--folha", "500"});
    ASSERT_EQ(typed.code, 0) << typed.err.toStdString();
    EXPECT_TRUE(typed.out.contains("(folhas 500 a ")) << typed.out.toStdString();
}

TEST_F(ReportCommands, TermsWriteTheirPage)
{
    const AdminRun opening = admin({"term", "abertura", folder(), "--pdf", "abertura.pdf", "--ordem", "3", "--folhas",
                                    "1", "100", "--data", "02/01/2025"});
    ASSERT_EQ(opening.code, 0) << opening.err.toStdString();
    // endsWith leaves the folder printed before the file name out of the comparison.
    EXPECT_TRUE(opening.out.endsWith(
        "abertura.pdf: termo de abertura, 1 página, livro de ordem 3 com as folhas 1 a 100, data 02/01/2025\n"))
        << opening.out.toStdString();
    // simplified() turns line breaks and runs of blanks into single spaces, so a phrase that the
    // page layout splits is still found.
    const QString text = tool("pdftotext", {home.filePath("abertura.pdf"), "-"}).simplified();
    for (const char* expected :
         {"Termo de Abertura", "Contém este livro", "100", "Alvorenta Comércio de Papelaria Ltda", "02/01/2025"})
        EXPECT_TRUE(text.contains(expected)) << expected << " in " << text.toStdString();
    EXPECT_TRUE(
        tool("pdfinfo", {home.filePath("abertura.pdf")}).contains(QRegularExpression("Title: +Termo de Abertura — ")));

    const AdminRun closing = admin({"term", "encerramento", folder(), "--pdf", "encerramento.pdf", "--ordem", "3",
                                    "--folhas", "1", "100", "--data", "31/12/2025"});
    ASSERT_EQ(closing.code, 0) << closing.err.toStdString();
    const QString closingText = tool("pdftotext", {home.filePath("encerramento.pdf"), "-"}).simplified();
    EXPECT_TRUE(closingText.contains("Termo de Encerramento"));
    // demo's last entry is dated today at the latest: the window's proposal.
    EXPECT_TRUE(closingText.contains("Último Lançamento Efetuado em :")) << closingText.toStdString();
}

// --pdfa: the book and both terms as PDF/A-1b, checked for what a tool can
// see of the standard, with the pages of the plain files, rendered.
TEST_F(ReportCommands, PdfaWritesPdfAFilesWithThePlainPages)
{
    const QDate today = QDate::currentDate();
    const QString from = QDate(today.year(), today.month(), 1).addMonths(-2).toString("dd/MM/yyyy");
    const QString to = today.toString("dd/MM/yyyy");
    const QString company = "Alvorenta Comércio de Papelaria Ltda";
    const struct {
        const char* name;
        QStringList args; // but --pdf
        QString title;
    } cases[] = {
        {"book", {"book", folder(), "--de", from, "--ate", to, "--folha", "1"}, "Livro Caixa " + from + " a " + to},
        {"abertura",
         {"term", "abertura", folder(), "--ordem", "1", "--folhas", "1-100", "--data", "01/01/2025"},
         "Termo de Abertura"},
        {"encerramento",
         {"term", "encerramento", folder(), "--ordem", "1", "--folhas", "1-100", "--data", "31/12/2025"},
         "Termo de Encerramento"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString plain = home.filePath(QString(c.name) + ".pdf");
        const QString archived = home.filePath(QString(c.name) + "-pdfa.pdf");
        const AdminRun plainRun = admin(c.args + QStringList{"--pdf", plain});
        ASSERT_EQ(plainRun.code, 0) << plainRun.err.toStdString();
        const AdminRun run = admin(c.args + QStringList{"--pdf", archived, "--pdfa"});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.section(':', 1), plainRun.out.section(':', 1)) << "the same summary";

        EXPECT_EQ(QpdfProblems(archived), QString());
        const QString xmp = PdfXmp(archived);
        EXPECT_EQ(XmpProperty(xmp, "pdfaid:part"), "1");
        EXPECT_EQ(XmpProperty(xmp, "pdfaid:conformance"), "B");
        EXPECT_EQ(PdfInfoEntry(archived, "Title"), c.title + " — " + company);
        EXPECT_EQ(XmpProperty(xmp, "dc:title"), c.title + " — " + company);
        EXPECT_EQ(PdfInfoEntry(archived, "Author"), company);
        EXPECT_EQ(XmpProperty(xmp, "dc:creator"), company);
        const PdfObjects objects(archived);
        EXPECT_EQ(objects.Dictionary(objects.Catalog("/OutputIntents").toArray().at(0)).value("/S").toString(),
                  "/GTS_PDFA1");
        EXPECT_EQ(objects.PdfA1Breaches(), QStringList());
        EXPECT_GT(PdfFontCount(archived), 0);
        EXPECT_EQ(FontsNotEmbedded(archived), QStringList());

        EXPECT_EQ(PdfXmp(plain), QString()) << "plain stays the default";
        const QStringList pages = PageRenders(plain);
        EXPECT_FALSE(pages.isEmpty());
        EXPECT_EQ(PageRenders(archived), pages);
    }
}

// Each signature is an update appended to the file: the book signed by
// two, a term stamped by one and then by another through sign, are still
// PDF/A-1b (the XMP packet, the output intent, the identifier in the last
// trailer, every font embedded, the stamps' too, no transparency) with
// every signature valid.
TEST_F(ReportCommands, SignedPdfAFilesStayPdfA)
{
    const TestAuthority authority(home.path());
    const QString representative = authority.Signer("Representante da Empresa Teste", "senha-rep");
    const QString accountant = authority.Signer("Contador Teste", "senha-cont");
    const QString to = QDate::currentDate().toString("dd/MM/yyyy");
    const QString from = QDate::currentDate().addMonths(-1).toString("dd/MM/yyyy");

    AdminRun run = admin({"book", folder(), "--de", from, "--ate", to, "--pdf", "livro.pdf", "--pdfa", "--assinar",
                          representative, "--assinar", accountant},
                         "senha-rep\nsenha-cont\n");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    run = admin({"term", "abertura", folder(), "--pdf", "abertura.pdf", "--ordem", "1", "--folhas", "1-100", "--data",
                 "02/01/2026", "--pdfa", "--assinar", representative, "--carimbo"},
                "senha-rep\n");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    run = admin({"sign", "abertura.pdf", "--assinar", accountant, "--carimbo"}, "senha-cont\n");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();

    for (const char* name : {"livro.pdf", "abertura.pdf"}) {
        SCOPED_TRACE(name);
        const QString pdf = home.filePath(name);
        EXPECT_EQ(Pdfsig(pdf).count("Signature is Valid"), 2);
        EXPECT_EQ(QpdfProblems(pdf), QString());
        const QString xmp = PdfXmp(pdf);
        EXPECT_EQ(XmpProperty(xmp, "pdfaid:part"), "1");
        EXPECT_EQ(XmpProperty(xmp, "pdfaid:conformance"), "B");
        EXPECT_EQ(XmpProperty(xmp, "dc:creator"), PdfInfoEntry(pdf, "Author"));
        EXPECT_EQ(XmpProperty(xmp, "dc:title"), PdfInfoEntry(pdf, "Title"));
        const PdfObjects objects(pdf);
        EXPECT_EQ(objects.Catalog("/OutputIntents").toArray().size(), 1);
        EXPECT_TRUE(objects.Trailer().value("/ID").isArray());
        EXPECT_EQ(objects.PdfA1Breaches(), QStringList());
        EXPECT_EQ(FontsNotEmbedded(pdf), QStringList());
    }
}

TEST_F(ReportCommands, WrongCallsAreRefusedAndWriteNothing)
{
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{"book", "inst", "--de", "31/02/2025", "--ate", "31/03/2025", "--pdf", "a.pdf"}, 2, "pede uma data"},
        {{"book", "inst", "--de", "01/03/2025", "--pdf", "a.pdf"}, 2, "falta a opção --ate"},
        {{"book", "inst", "--de", "01/03/2025", "--ate", "31/03/2025", "--pdf", "a.pdf", "--folha", "0"},
         2,
         "--folha pede um número inteiro de 1 em diante"},
        {{"book", "nada", "--de", "01/03/2025", "--ate", "31/03/2025", "--pdf", "a.pdf"}, 1, "nada"},
        {{"term", "meio", "inst", "--pdf", "a.pdf", "--ordem", "1", "--folhas", "1", "9", "--data", "01/01/2025"},
         2,
         "abertura"},
        {{"term", "abertura", "inst", "--pdf", "a.pdf", "--ordem", "1", "--folhas", "1", "--data", "01/01/2025"},
         2,
         "--folhas pede a primeira e a última folha"},
        {{"term", "abertura", "inst", "--pdf", "a.pdf", "--ordem", "1", "--folhas", "9", "1", "--data", "01/01/2025"},
         2,
         "vem antes"},
        {{"book", "inst", "--de", "01/03/2025", "--ate", "31/03/2025", "--pdf", "sem/pasta/a.pdf"},
         1,
         "Não foi possível gravar o arquivo"},
    };
    for (const auto& c : cases) {
        const AdminRun run = admin(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << c.args.join(' ').toStdString() << ": " << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(home.filePath("a.pdf")));
    EXPECT_FALSE(QFile::exists(folder() + "/livrocaixa.ini")) << "no sheet recorded";
}

} // namespace
