// livrocaixa-admin export run as a user runs it, and its file read back by
// Python's csv module as a spreadsheet reads it: every entry with its amounts
// to the cent and its running balance brought up to date, histories holding
// the separator, quotes and a line break included.

#include "data/table_layouts.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct AdminRun {
    int code;
    QString out;
};

// A history for each case the file format must carry.
const QString kSeparator = QStringLiteral("Depósito; inicial");
const QString kQuotes = QStringLiteral("Recibo \"12\" do cliente");
const QString kLineBreak = QStringLiteral("Linha um\r\nlinha dois");

class ExportCommand : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_EQ(admin({"init", folder()}, "senha\n").code, 0);
        QFile secret(home.filePath("config/livrocaixa/table-password"));
        ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
        const QString password = QString::fromUtf8(secret.readLine()).trimmed();
        Session.AddPassword(password);
        TTable entries;
        entries.SetDatabaseName(folder());
        entries.SetTableName(kMovtosFile);
        entries.Open();
        // Not in date order, and with balances never worked out.
        add(entries, QDate(2001, 1, 3), kQuotes, "NF 7", {}, 250.3);
        add(entries, QDate(2001, 1, 2), kSeparator, "", 1000, {});
        addWithLineBreak(password);
        add(entries, QDate(2001, 1, 4), "Venda grande", "", 100165411.23, {});
        add(entries, QDate(), "Sem data", "", 5, {});
        entries.Close();
        ReleaseIdleTableFiles();
    }

    // The program keeps a typed history on one line; a line break comes
    // only from files written before it did, so it goes straight into the
    // file here.
    void addWithLineBreak(const QString& password)
    {
        CommitPendingWrites();
        const auto file = TableFile::open(folder() + QStringLiteral("/") + kMovtosFile, {password});
        Record row{QVariant(), QDate(2001, 1, 5), kLineBreak, QString(), 0.1, 0.2, QVariant()};
        file->insertRow(row);
        file->commit();
    }

    static void add(TTable& table, const QDate& date, const QString& history, const QString& document,
                    const QVariant& in, const QVariant& out)
    {
        table.Append();
        if (date.isValid())
            table.FieldByName("Data")->SetAsDateTime(date);
        table.FieldByName("Historico")->SetAsString(history);
        table.FieldByName("Docto")->SetAsString(document);
        if (!in.isNull())
            table.FieldByName("VrEntrada")->SetAsFloat(in.toDouble());
        if (!out.isNull())
            table.FieldByName("VrSaida")->SetAsFloat(out.toDouble());
        table.Post();
    }

    AdminRun admin(const QStringList& args, const QByteArray& input = QByteArray())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())};
    }

    // The file's rows as Python's csv module reads them, each amount turned
    // into a whole number of cents by Python itself.
    static QJsonArray readByPython(const QString& file)
    {
        const char* script = R"(
import csv, json, sys
from decimal import Decimal
def cents(text):
    return None if text == "" else int(Decimal(text.replace(",", ".")) * 100)
with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    rows = list(csv.reader(f, delimiter=";"))
out = [rows[0]] + [r[:4] + [cents(a) for a in r[4:]] for r in rows[1:]]
print(json.dumps(out))
)";
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), file});
        EXPECT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    }

    QString folder() const { return home.filePath("inst"); }
    QString csv() const { return home.filePath("lancamentos.csv"); }

    QTemporaryDir home;
};

QJsonArray row(int number, const char* date, const QString& history, const char* document, QJsonValue in,
               QJsonValue out, qint64 balance)
{
    return {QString::number(number), date, history, document, in, out, balance};
}

TEST_F(ExportCommand, EveryEntryComesBackThroughPython)
{
    const AdminRun run = admin({"export", folder(), csv()});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("5 lançamentos exportados")) << run.out.toStdString();
    const QJsonArray expected{
        QJsonArray{"Número", "Data", "Histórico", "Documento", "Entrada", "Saída", "Saldo"},
        // Undated first, as the date order lists it; then by date.
        row(5, "", "Sem data", "", 500, QJsonValue::Null, 500),
        row(2, "02/01/2001", kSeparator, "", 100000, QJsonValue::Null, 100500),
        row(1, "03/01/2001", kQuotes, "NF 7", QJsonValue::Null, 25030, 75470),
        row(4, "04/01/2001", "Venda grande", "", 10016541123LL, QJsonValue::Null, 10016616593LL),
        row(3, "05/01/2001", kLineBreak, "", 10, 20, 10016616583LL),
    };
    EXPECT_EQ(readByPython(csv()), expected) << QJsonDocument(readByPython(csv())).toJson().toStdString();
}

// Histories and documents that a spreadsheet would run as formulas come
// out as text ("'" in front); with --bruto every byte comes back as stored.
TEST_F(ExportCommand, FormulaTextsAreGuardedAndBrutoKeepsThemAsStored)
{
    const QString starts[] = {QStringLiteral("=1+1"),     QStringLiteral("+5511"), QStringLiteral("-2+3"),
                              QStringLiteral("@SUM(A1)"), QStringLiteral("\tcmd"), QStringLiteral("\rcmd")};
    {
        // Straight into the file: a typed history never holds a tab or a CR,
        // one from a file written before may.
        const auto file = TableFile::open(folder() + QStringLiteral("/") + kMovtosFile, Session.Passwords());
        for (const QString& text : starts) {
            Record row{QVariant(), QDate(2002, 1, 1), text, text.left(8), 1.0, QVariant(), QVariant()};
            file->insertRow(row);
        }
        file->commit();
    }
    const QString raw = home.filePath("bruto.csv");
    const struct {
        QStringList args;
        QString file;
        bool guarded;
    } cases[] = {
        {{"export", folder(), csv()}, csv(), true},
        {{"export", "--bruto", folder(), raw}, raw, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const AdminRun run = admin(c.args);
        ASSERT_EQ(run.code, 0) << run.out.toStdString();
        const QJsonArray rows = readByPython(c.file);
        ASSERT_EQ(rows.size(), 6 + 6);
        for (int i = 0; i < 6; ++i) {
            const QJsonArray line = rows[6 + i].toArray();
            const QString prefix = c.guarded ? QStringLiteral("'") : QString();
            EXPECT_EQ(line[2].toString(), prefix + starts[i]);
            EXPECT_EQ(line[3].toString(), prefix + starts[i].left(8));
        }
        // The texts that start with nothing a spreadsheet runs are as stored either way.
        EXPECT_EQ(rows[2].toArray()[2].toString(), kSeparator);
    }
}

TEST_F(ExportCommand, APeriodKeepsTheBalancesOfTheWholeBook)
{
    const AdminRun run = admin({"export", folder(), csv(), "--de", "03/01/2001", "--ate", "04/01/2001"});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("2 lançamentos exportados")) << run.out.toStdString();
    const QJsonArray rows = readByPython(csv());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1], row(1, "03/01/2001", kQuotes, "NF 7", QJsonValue::Null, 25030, 75470));
    EXPECT_EQ(rows[2], row(4, "04/01/2001", "Venda grande", "", 10016541123LL, QJsonValue::Null, 10016616593LL));
}

// Refused calls write nothing: a file already there stays as it was.
TEST_F(ExportCommand, RefusedCallsLeaveTheFileAlone)
{
    QFile earlier(csv());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("planilha anterior");
    earlier.close();
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{"export", folder(), csv()}, 1, "já existe; --substituir o substitui"},
        {{"export", folder(), csv(), "--replace", "--de", "31/02/2001"}, 2, "--de pede uma data DD/MM/AAAA"},
        {{"export", folder(), csv(), "--replace", "--de", "05/01/2001", "--ate", "01/01/2001"}, 2, "vem depois"},
        {{"export", home.filePath("nada"), csv(), "--replace"}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const AdminRun run = admin(c.args);
        EXPECT_EQ(run.code, c.code) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.says))) << run.out.toStdString();
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), "planilha anterior");
        earlier.close();
    }
    ASSERT_EQ(admin({"export", folder(), csv(), "--replace"}).code, 0);
    EXPECT_EQ(readByPython(csv()).size(), 6);
}

} // namespace
