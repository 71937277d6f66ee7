// A company moved from a folder to a server and back through backup and
// restore: every row of the four tables and of their records (the changes,
// the closing and its seal, the balances' stamp) as it was, the record of
// the last sheet printed, the login passwords still letting their users in,
// the check clean at each stop; the cash book printed from the server the
// same, text by text and place by place, as the one printed from the
// folder; and a restore refused while a program holds the company.

#include "admin_home.h"
#include "server_test.h"
#include "test_files.h"

#include "data/sheet_record_file.h"
#include "data/table_layouts.h"
#include "platform/server/company_hold.h"
#include "platform/server/server_address.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

#include <QDate>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

namespace {

// The records kept beside the entries, compared row by row.
const QStringList kRecords{"lc_audit",     "lc_closing",          "lc_seal_entries",
                           "lc_reversals", "lc_balances_current", "lc_statement_lines"};

class CompanyMove : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(home.Run({"init", folder()}, "primeira\n"), 0) << home.Said().toStdString();
        ASSERT_EQ(home.Run({"demo", folder()}), 0) << home.Said().toStdString();
        const QDate closedThrough = QDate(lastMonth().year(), lastMonth().month(), 1).addDays(-1);
        ASSERT_EQ(home.Run({"close", folder(), "--ate", closedThrough.toString("dd/MM/yyyy")}, "primeira\n"), 0)
            << home.Said().toStdString();
    }
    void TearDown() override { ReleaseIdleTableFiles(); }

    static QDate lastMonth() { return QDate::currentDate().addMonths(-1); }
    QString folder() const { return home.Path("empresa"); }
    QString key() const { return home.Keys().value(0); }

    // Every row of the table at `path` in row-number order, then every row
    // of each record it holds, sorted: one line each, fields by '|'.
    QStringList contents(const QString& path)
    {
        QStringList lines;
        {
            const std::shared_ptr<TableFile> file = TableFile::open(path, {key()}, TableFile::Access::ReadOnly);
            std::vector<int> fields;
            for (int i = 0; i < file->schema().fields.size(); ++i)
                fields.push_back(i);
            SqlStatement rows = file->orderedRows(OrderSpec{}, fields);
            while (rows.step()) {
                QStringList values;
                for (const int i : fields) {
                    const QVariant value = file->valueColumn(rows, i, i);
                    values << (value.isValid() ? value.toString() : QStringLiteral("∅"));
                }
                lines << values.join(u'|');
            }
            // The records are the entries' (a server company's schema shows them to every table).
            for (const QString& record : kRecords) {
                if (file->fileName().compare(kMovtosFile, Qt::CaseInsensitive) != 0 || !file->hasTable(record))
                    continue;
                QStringList recorded;
                SqlStatement read = file->prepareExtra("SELECT * FROM " + record.toUtf8());
                while (read.step()) {
                    QStringList values;
                    for (int c = 0; c < read.columnCount(); ++c)
                        values << QString::fromUtf8(read.columnText(c));
                    recorded << record + u' ' + values.join(u'|');
                }
                recorded.sort();
                lines += recorded;
            }
        }
        ReleaseIdleTableFiles();
        return lines;
    }

    // Last month's book printed from `place` into `pdf`, from sheet 1.
    void printBook(const QString& place, const QString& pdf)
    {
        const QDate from(lastMonth().year(), lastMonth().month(), 1);
        ASSERT_EQ(home.Run({"book", place, "--de", from.toString("dd/MM/yyyy"), "--ate",
                            from.addMonths(1).addDays(-1).toString("dd/MM/yyyy"), "--pdf", pdf, "--folha", "1"}),
                  0)
            << home.Said().toStdString();
    }
    // Every word of the file with its box, page by page (pdftotext -bbox),
    // without the document's own information.
    static QStringList wordsAndPlaces(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        const qsizetype body = lines.indexOf(QStringLiteral("<doc>"));
        EXPECT_GE(body, 0);
        return lines.mid(body);
    }

    AdminHome home;
};

TEST_F(CompanyMove, AFolderGoesToTheServerAndBackWithEveryRowItsRecordsItsSheetsAndItsPasswords)
{
    const QString server = Server().Address(QStringLiteral("movida"));
    const QString back = home.Path("de-volta");
    printBook(folder(), home.Path("da-pasta.pdf"));
    const int lastSheet =
        QSettings(QDir(folder()).filePath(kSheetRecordFile), QSettings::IniFormat).value(kLastSheetKey).toInt();
    ASSERT_GT(lastSheet, 0);
    QHash<QString, QStringList> before;
    for (const TableLayout& layout : InstallationLayouts())
        before.insert(layout.fileName, contents(QDir(folder()).filePath(layout.fileName)));

    ASSERT_EQ(home.Run({"backup", folder(), home.Path("da-pasta.tar")}), 0) << home.Said().toStdString();
    ASSERT_EQ(home.Run({"restore", home.Path("da-pasta.tar"), server}), 0) << home.Said().toStdString();
    EXPECT_EQ(home.Run({"check", server}), 0) << home.Said().toStdString();
    // The login password of the folder lets its user in on the server: a new one is added with it.
    EXPECT_EQ(home.Run({"passwd", server}, "primeira\nsegunda\n"), 0) << home.Said().toStdString();
    printBook(server, home.Path("do-servidor.pdf"));
    const QStringList fromFolder = wordsAndPlaces(home.Path("da-pasta.pdf"));
    EXPECT_GT(fromFolder.filter(QStringLiteral("<word ")).size(), 100); // a month of the demo's entries
    EXPECT_EQ(wordsAndPlaces(home.Path("do-servidor.pdf")), fromFolder);

    ASSERT_EQ(home.Run({"backup", server, home.Path("do-servidor.tar")}), 0) << home.Said().toStdString();
    ASSERT_EQ(home.Run({"restore", home.Path("do-servidor.tar"), back}), 0) << home.Said().toStdString();
    EXPECT_EQ(home.Run({"check", back}), 0) << home.Said().toStdString();
    EXPECT_EQ(home.Run({"passwd", back}, "segunda\nterceira\n"), 0) << home.Said().toStdString();

    for (const TableLayout& layout : InstallationLayouts()) {
        SCOPED_TRACE(layout.fileName.toStdString());
        const QStringList after = contents(QDir(back).filePath(layout.fileName));
        const QStringList& was = before[layout.fileName];
        if (layout.fileName == kSenhaFile) {
            // The two logins added on the way, after the folder's own.
            EXPECT_EQ(after.mid(0, was.size()), was);
            EXPECT_EQ(after.size(), was.size() + 2);
        } else if (layout.fileName == kMovtosFile) {
            // The rows and records of the folder, and the two restores on record.
            QStringList restores;
            for (const QString& line : after)
                if (!was.contains(line))
                    restores << line;
            EXPECT_EQ(restores.size(), 2) << restores.join(u'\n').toStdString();
            for (const QString& line : restores)
                EXPECT_TRUE(line.startsWith("lc_audit ") && line.contains("|restore|")) << line.toStdString();
            for (const QString& line : was)
                EXPECT_TRUE(after.contains(line)) << line.toStdString();
        } else {
            EXPECT_EQ(after, was);
        }
    }
    EXPECT_EQ(QSettings(QDir(back).filePath(kSheetRecordFile), QSettings::IniFormat).value(kLastSheetKey).toInt(),
              lastSheet);
    // The archive says where it came from.
    QProcess tar;
    tar.start(QStringLiteral("tar"), {"-xOf", home.Path("do-servidor.tar"), "manifesto.json"});
    ASSERT_TRUE(tar.waitForFinished(60000));
    EXPECT_EQ(QJsonDocument::fromJson(tar.readAllStandardOutput()).object().value("servidor").toString(), server);
}

TEST_F(CompanyMove, ARestoreOntoACompanyKeepsItsTablesAsACompanyOfTheirOwnAndWaitsWhileItIsHeld)
{
    const QString server = Server().Address(QStringLiteral("ocupada"));
    const auto passwords = [&](const QString& address) {
        return contents(ServerTablePath(ParseServerAddress(address), kSenhaFile));
    };
    ASSERT_EQ(home.Run({"backup", folder(), home.Path("copia.tar")}), 0) << home.Said().toStdString();
    ASSERT_EQ(home.Run({"restore", home.Path("copia.tar"), server}), 0) << home.Said().toStdString();
    const QStringList restored = passwords(server);
    ASSERT_EQ(home.Run({"passwd", server}, "primeira\nsegunda\n"), 0) << home.Said().toStdString();
    const QStringList changed = passwords(server);
    ASSERT_EQ(changed.size(), restored.size() + 1);

    {
        const std::unique_ptr<CompanyHold> held = HoldServerCompany(ParseServerAddress(server));
        EXPECT_NE(home.Run({"restore", home.Path("copia.tar"), server}), 0);
        EXPECT_TRUE(home.Said().contains("em uso")) << home.Said().toStdString();
        EXPECT_EQ(passwords(server), changed);
    }

    ASSERT_EQ(home.Run({"restore", home.Path("copia.tar"), server}), 0) << home.Said().toStdString();
    EXPECT_EQ(passwords(server), restored);
    const QRegularExpressionMatch kept =
        QRegularExpression(QStringLiteral("ficaram na empresa (\\S+) do servidor")).match(home.Said());
    ASSERT_TRUE(kept.hasMatch()) << home.Said().toStdString();
    EXPECT_EQ(passwords(kept.captured(1)).join(u'\n').toStdString(), changed.join(u'\n').toStdString());
    EXPECT_EQ(home.Run({"check", kept.captured(1)}), 0) << home.Said().toStdString();
}

} // namespace
