// The manual pages say what --help says: livrocaixa-admin(1) lists the same
// commands as "livrocaixa-admin --help", each with the summary of its help
// and the same options with their values and descriptions, and the same
// options of the tool itself; livrocaixa(1) lists the options of
// "livrocaixa --help". The pages are read from the source tree, as they are
// installed.

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// An option or a command as a page or a help lists it: its name with its
// value ("--de DD/MM/AAAA") and what it does.
using Entries = QMap<QString, QString>;

struct Command {
    QString summary;
    Entries options;
};

QString run(const char* program, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(program), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << program << " " << args.join(' ').toStdString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The "  NAME   description" rows of a help's section ("Opções:"), up to the
// empty line that ends it.
Entries helpSection(const QString& help, const QString& title)
{
    Entries rows;
    const QStringList lines = help.split('\n');
    qsizetype at = lines.indexOf(title);
    if (at < 0)
        return rows;
    static const QRegularExpression row("^  (\\S.*?)  +(\\S.*)$");
    for (++at; at < lines.size() && !lines[at].isEmpty(); ++at)
        if (const QRegularExpressionMatch m = row.match(lines[at]); m.hasMatch())
            rows.insert(m.captured(1), m.captured(2));
    return rows;
}

// A roff line as text: the arguments of a font macro joined (side by side
// for the alternating ones, .BR and the like; with a blank for .B and .I),
// the quotes and escapes taken away.
QString text(const QString& line)
{
    QString body = line;
    bool alternating = false;
    if (line.startsWith('.')) {
        const qsizetype blank = line.indexOf(' ');
        const QString macro = line.mid(1, blank < 0 ? -1 : blank - 1);
        alternating = macro.size() == 2;
        body = blank < 0 ? QString() : line.mid(blank + 1);
    }
    QStringList words;
    static const QRegularExpression argument("\"([^\"]*)\"|(\\S+)");
    for (auto it = argument.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words << (m.capturedLength(1) || m.captured(0) == "\"\"" ? m.captured(1) : m.captured(2));
    }
    QString joined = words.join(alternating ? QString() : QStringLiteral(" "));
    joined.replace("\\-", "-");
    joined.remove(QRegularExpression("\\\\f[BIRP]"));
    return joined;
}

struct Page {
    Entries options;                 // the OPÇÕES section
    QMap<QString, Command> commands; // the COMANDOS section
};

// The .TP entries of a page: in COMANDOS, a command at the outer level (its
// name the first word of its head line) and its options inside .RS/.RE;
// in OPÇÕES, the options. An entry's description is its text up to the
// next entry, blanks made single.
Page readPage(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    Page page;
    QString section;
    QString command;
    bool inner = false;
    QString* description = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(".SH ")) {
            section = line.mid(4);
            description = nullptr;
        } else if (line == ".RS" || line == ".RE") {
            inner = line == ".RS";
            description = nullptr;
        } else if (line == ".TP" && i + 1 < lines.size()) {
            const QString head = text(lines[++i]);
            if (section == "OPÇÕES") {
                description = &page.options[head];
            } else if (section == "COMANDOS" && !inner) {
                command = head.section(' ', 0, 0);
                description = &page.commands[command].summary;
            } else if (section == "COMANDOS") {
                description = &page.commands[command].options[head];
            } else {
                description = nullptr;
            }
        } else if (line.startsWith(".PP") || line.startsWith(".IP")) {
            description = nullptr;
        } else if (description && !line.startsWith(".\\\"")) {
            *description = (*description + ' ' + text(line)).simplified();
        }
    }
    return page;
}

TEST(ManualPages, AdminPageListsTheCommandsAndOptionsOfTheHelp)
{
    const Page page = readPage(QStringLiteral(LC_MAN_DIR "/livrocaixa-admin.1"));
    const QString help = run(LC_ADMIN, {"--help"});
    const Entries commands = helpSection(help, "Comandos:");
    ASSERT_GT(commands.size(), 10) << help.toStdString();
    EXPECT_EQ(page.commands.keys(), commands.keys());
    EXPECT_EQ(page.options.keys(), helpSection(help, "Opções:").keys());

    for (auto c = commands.begin(); c != commands.end(); ++c) {
        SCOPED_TRACE(c.key().toStdString());
        const Command documented = page.commands.value(c.key());
        EXPECT_TRUE(documented.summary.startsWith(c.value()))
            << "page: " << documented.summary.toStdString() << "\nhelp: " << c.value().toStdString();
        Entries options = helpSection(run(LC_ADMIN, {c.key(), "--help"}), "Opções:");
        options.remove("-h, --help"); // every command's, listed once for the tool
        options.remove("--version");
        EXPECT_EQ(documented.options.keys(), options.keys());
        for (auto o = options.begin(); o != options.end(); ++o)
            EXPECT_EQ(documented.options.value(o.key()), o.value()) << o.key().toStdString();
    }
}

TEST(ManualPages, ProgramPageListsTheOptionsOfTheHelp)
{
    const Page page = readPage(QStringLiteral(LC_MAN_DIR "/livrocaixa.1"));
    const Entries options = helpSection(run(LC_PROGRAM, {"--help"}), "Opções:");
    ASSERT_TRUE(options.contains("--version"));
    EXPECT_EQ(page.options, options);
}

} // namespace
