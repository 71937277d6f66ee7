// The rules every livrocaixa-admin command follows alike, run as a user
// runs them on an installation made by init and filled by demo: one rule for
// dates, one for whole numbers, one for the files a command writes (a folder
// refused, an existing file replaced only with --substituir, "-" the
// standard output only where a stream is written), the Portuguese option
// names with the earlier English ones still taken, and summaries that count
// and write amounts as the book does.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct AdminRun {
    int code;
    QByteArray out; // standard output, as bytes: export writes a file there
    QString err;    // standard error
};

struct Call {
    QStringList args;
    int code;
    QString says; // on the standard error
};

class CommandRules : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_EQ(admin({"init", "inst"}, "senha\n").code, 0);
        const AdminRun demo = admin({"demo", "inst"});
        ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
        demoSaid = QString::fromUtf8(demo.out);
    }

    AdminRun admin(const QStringList& args, const QByteArray& input = QByteArray())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.remove("QT_QPA_PLATFORM"); // the commands choose their platform themselves
        env.remove("DISPLAY");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), p.readAllStandardOutput(), QString::fromLocal8Bit(p.readAllStandardError())};
    }

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(home.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The files in the working folder but the installation.
    QStringList written() const
    {
        QStringList names = QDir(home.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll("inst");
        return names;
    }
    bool sheetUsed() const { return QFile::exists(home.filePath("inst/livrocaixa.ini")); }

    void expectCall(const Call& c)
    {
        const AdminRun r = admin(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.args.join(' ').toStdString() << "\nsaid: " << r.err.toStdString();
    }

    QTemporaryDir home;
    QString demoSaid; // what demo printed
};

// An amount as the book prints its totals: "47.627,80" as "47627,8".
QString generalForm(QString amount)
{
    amount.remove('.');
    while (amount.endsWith('0'))
        amount.chop(1);
    if (amount.endsWith(','))
        amount.chop(1);
    return amount;
}

const QStringList kTerm{"term", "abertura", "inst", "--pdf", "t.pdf", "--data", "02/01/2025"};

// Wrong dates and numbers are refused by every command with the same
// sentence and exit 2, before a table is opened: nothing is written and no
// sheet of the book is used up.
TEST_F(CommandRules, DatesAndNumbersFollowOneRule)
{
    const Call cases[] = {
        {{"book", "inst", "--de", "01/02/2025", "--ate", "31/01/2025", "--pdf", "a.pdf"},
         2,
         "a data de --de (01/02/2025) vem depois da de --ate (31/01/2025)."},
        {{"export", "inst", "a.csv", "--de", "01/02/2025", "--ate", "31/01/2025"},
         2,
         "a data de --de (01/02/2025) vem depois da de --ate (31/01/2025)."},
        {{"book", "inst", "--de", "1/13/2025", "--ate", "31/01/2025", "--pdf", "a.pdf"},
         2,
         "--de pede uma data DD/MM/AAAA, não \"1/13/2025\"."},
        {{"export", "inst", "a.csv", "--ate", "2025-01-31"}, 2, "--ate pede uma data DD/MM/AAAA, não \"2025-01-31\"."},
        {{"export", "inst", "a.csv", "--de", "29/02/2025"}, 2, "--de pede uma data DD/MM/AAAA, não \"29/02/2025\"."},
        {kTerm + QStringList{"--ordem", "1", "--folhas", "1-9", "--data", "1/1/25"}, 2,
         "--data pede uma data DD/MM/AAAA, não \"1/1/25\"."},
        {kTerm + QStringList{"--ordem", "abc", "--folhas", "1-9"}, 2,
         "--ordem pede um número inteiro de 1 em diante, não \"abc\"."},
        {kTerm + QStringList{"--ordem", "-3", "--folhas", "1-9"}, 2,
         "--ordem pede um número inteiro de 1 em diante, não \"-3\"."},
        {kTerm + QStringList{"--ordem", "0", "--folhas", "1-9"}, 2,
         "--ordem pede um número inteiro de 1 em diante, não \"0\"."},
        {kTerm + QStringList{"--ordem", " 3", "--folhas", "1-9"}, 2, "--ordem pede um número inteiro de 1 em diante"},
        {kTerm + QStringList{"--ordem", "3\n", "--folhas", "1-9"}, 2, "--ordem pede um número inteiro de 1 em diante"},
        {kTerm + QStringList{"--ordem", "+3", "--folhas", "1-9"}, 2, "--ordem pede um número inteiro de 1 em diante"},
        {kTerm + QStringList{"--ordem", "1", "--folhas", "9-1"}, 2,
         "--folhas 9-1: a última folha vem antes da primeira."},
        {kTerm + QStringList{"--ordem", "1", "--folhas", "0-9"}, 2,
         "--folhas pede a primeira e a última folha, de 1 em diante"},
        {kTerm + QStringList{"--ordem", "1", "--folhas", "1"}, 2, "--folhas pede a primeira e a última folha"},
        {kTerm + QStringList{"--ordem", "1", "--folhas", "1", "100", "200"}, 2, "argumento a mais: 200."},
        {kTerm + QStringList{"--ordem", "1"}, 2, "falta a opção --folhas."},
        {{"book", "inst", "--de", "01/01/2025", "--ate", "31/01/2025", "--pdf", "a.pdf", "--folha", "1.5"},
         2,
         "--folha pede um número inteiro de 1 em diante, não \"1.5\"."},
        {{"import-paradox", "velha", "nova", "--deslocamento", "\u0663"}, // an Arabic-Indic three
         2,
         "--deslocamento pede um número inteiro de 0 a 255"},
        {{"import-paradox", "velha", "nova", "--deslocamento", "256"},
         2,
         "--deslocamento pede um número inteiro de 0 a 255, não \"256\"."},
    };
    for (const Call& c : cases) {
        expectCall(c);
        EXPECT_EQ(written(), QStringList()) << c.args.join(' ').toStdString();
    }
    EXPECT_FALSE(sheetUsed());
    EXPECT_FALSE(QDir(home.filePath("nova")).exists());
}

// The same dates are taken alike by every command that reads one, with one
// or two digits for the day and the month.
TEST_F(CommandRules, EveryCommandTakesTheSameDates)
{
    const Call cases[] = {
        {{"book", "inst", "--de", "1/1/2025", "--ate", "31/1/2025", "--pdf", "a.pdf"}, 0, ""},
        {{"export", "inst", "a.csv", "--de", "1/1/2025", "--ate", "31/01/2025"}, 0, ""},
        {kTerm + QStringList{"--ordem", "007", "--folhas", "1-100", "--data", "2/1/2025"}, 0, ""},
    };
    for (const Call& c : cases)
        expectCall(c);
    // The term's values as it understood them.
    const AdminRun term =
        admin(kTerm + QStringList{"--ordem", "007", "--folhas", "1", "100", "--data", "2/1/2025", "--substituir"});
    ASSERT_EQ(term.code, 0) << term.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(term.out).endsWith(
        "t.pdf: termo de abertura, 1 página, livro de ordem 7 com as folhas 1 a 100, data "
        "02/01/2025\n"))
        << term.out.toStdString();
}

// Every command that writes a file refuses one that is there unless told
// --substituir (the English --replace is still taken), refuses a folder,
// and writes to the standard output for "-" only where it writes a stream.
TEST_F(CommandRules, FilesAreWrittenByOneRule)
{
    const QStringList book{"book", "inst", "--de", "01/01/2025", "--ate", "31/01/2025", "--pdf"};
    const QStringList term{"term", "encerramento", "inst",  "--data", "31/12/2025", "--ordem",
                           "1",    "--folhas",     "1-100", "--pdf"};
    // Each call, the name of the file it writes to be added at its end.
    const QStringList commands[] = {{"backup", "inst"}, {"export", "inst"}, book, term};
    for (const QStringList& before : commands) {
        const QString what = before.first();
        SCOPED_TRACE(what.toStdString());
        write("antes", "arquivo anterior");
        const Call refused[] = {
            {before + QStringList{"antes"}, 1,
             "o arquivo " + home.filePath("antes") + " já existe; --substituir o substitui."},
            {before + QStringList{"inst"}, 1, home.filePath("inst") + " é uma pasta; dê o nome do arquivo a gravar."},
            {before + QStringList{""}, 2, "falta o nome do arquivo a gravar."},
        };
        for (const Call& c : refused) {
            expectCall(c);
            EXPECT_EQ(read("antes"), "arquivo anterior");
        }
        for (const char* replace : {"--substituir", "--replace"}) {
            write("antes", "arquivo anterior");
            const AdminRun run = admin(before + QStringList{"antes", replace});
            EXPECT_EQ(run.code, 0) << replace << ": " << run.err.toStdString();
            EXPECT_NE(read("antes"), "arquivo anterior") << replace;
        }
        const AdminRun stream = admin(before + QStringList{"-"});
        if (what == "export") {
            EXPECT_EQ(stream.code, 0) << stream.err.toStdString();
            EXPECT_TRUE(stream.out.startsWith("\xEF\xBB\xBFNúmero;Data;Histórico;Documento;Entrada;Saída;Saldo\r\n"));
            EXPECT_EQ(stream.out, read("antes")) << "the same bytes as the file";
            EXPECT_TRUE(stream.err.contains(
                QRegularExpression("^\\d\\.\\d{3} lançamentos exportados para a saída padrão\\.\n$")))
                << stream.err.toStdString();
        } else {
            EXPECT_EQ(stream.code, 2);
            EXPECT_TRUE(stream.err.contains("este comando não grava na saída padrão (-)")) << stream.err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(home.filePath("-")));
        QFile::remove(home.filePath("antes"));
    }
}

// The option names are Portuguese in every help; the English names of
// earlier versions are taken but never shown.
TEST_F(CommandRules, HelpShowsThePortugueseNamesOnly)
{
    const AdminRun list = admin({"--help"});
    QStringList commands;
    for (const QString& line : QString::fromUtf8(list.out).split('\n'))
        if (const auto m = QRegularExpression("^  ([a-z-]+)  ").match(line); m.hasMatch())
            commands << m.captured(1);
    ASSERT_TRUE(commands.contains("help") && commands.contains("export")) << list.out.toStdString();
    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        const AdminRun help = admin({"help", command});
        EXPECT_EQ(help.code, 0);
        EXPECT_EQ(help.out, admin({command, "--help"}).out);
        for (const char* english : {"--replace", "--remove ", "--password-shift", "--remove\n"})
            EXPECT_FALSE(help.out.contains(english)) << english;
    }
    EXPECT_TRUE(admin({"passwd", "--help"}).out.contains("--remover"));
    EXPECT_TRUE(admin({"import-paradox", "--help"}).out.contains("--deslocamento N"));
    EXPECT_TRUE(admin({"import-paradox", "--help"}).out.contains("--substituir"));
}

// The summaries count with the thousands grouped and the noun in the
// number the count asks, and write amounts as the book prints its entries.
TEST_F(CommandRules, SummariesCountAndWriteAmountsAsTheBook)
{
    const QString amount = QStringLiteral("-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}");
    EXPECT_TRUE(demoSaid.contains(QRegularExpression("uma empresa e \\d\\.\\d{3} lançamentos\\.\n$")))
        << demoSaid.toStdString();

    // demo's entries end today and begin three years before.
    const QDate today = QDate::currentDate();
    const QString day = today.toString("dd/MM/yyyy");
    const QString longAgo = today.addYears(-10).toString("dd/MM/yyyy");
    struct Summary {
        QStringList args;
        QString pattern;
    } const cases[] = {
        {{"book", "inst", "--de", longAgo, "--ate", longAgo, "--pdf", "vazio.pdf", "--folha", "5"},
         "vazio\\.pdf: 1 página \\(folha 5\\), 0 lançamentos, saldo anterior 0,00, entradas 0,00, saídas 0,00, "
         "movimento 0,00\n$"},
        {{"book", "inst", "--de", longAgo, "--ate", day, "--pdf", "tudo.pdf", "--folha", "1"},
         "tudo\\.pdf: \\d+ páginas \\(folhas 1 a \\d+\\), \\d\\.\\d{3} lançamentos, saldo anterior 0,00, entradas ("
             + amount + "), saídas (" + amount + "), movimento (" + amount + ")\n$"},
        {kTerm + QStringList{"--ordem", "1", "--folhas", "1-100"},
         "t\\.pdf: termo de abertura, 1 página, livro de ordem 1 com as folhas 1 a 100, data 02/01/2025\n$"},
        {{"backup", "inst", "c.tar"},
         "\\(empresa\\.db 1 linha, Movtos\\.DB \\d\\.\\d{3} linhas, TabTotais\\.db \\d+ linhas, TabSenha\\.DB 1 "
         "linha\\)\\.\n$"},
        {{"export", "inst", "c.csv"}, "^\\d\\.\\d{3} lançamentos exportados para .*c\\.csv\\.\n$"},
        {{"export", "inst", "d.csv", "--de", longAgo, "--ate", longAgo}, "^0 lançamentos exportados para "},
    };
    for (const Summary& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const AdminRun run = admin(c.args);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QString said = QString::fromUtf8(run.out);
        const QRegularExpressionMatch m = QRegularExpression(c.pattern).match(said);
        ASSERT_TRUE(m.hasMatch()) << said.toStdString();
        if (c.args.contains("tudo.pdf")) {
            // The totals the book prints on its last page, the same numbers.
            QProcess text;
            text.start("pdftotext", {"-layout", home.filePath("tudo.pdf"), "-"});
            ASSERT_TRUE(text.waitForFinished(60000));
            const QString pages = QString::fromUtf8(text.readAllStandardOutput());
            for (int i = 1; i <= 3; ++i)
                EXPECT_TRUE(pages.contains(generalForm(m.captured(i))))
                    << m.captured(i).toStdString() << " not among the book's totals";
        }
    }
}

} // namespace
