// Opening a table: the declared fields checked against the file, the table
// password, aliases, and files that nothing can read without the password.

#include "platform/errors/errors.h"
#include "platform/table/keyed_open.h"
#include "platform/table/session.h"
#include "platform/table/sql_statement.h"
#include "platform/table/table_files.h"
#include "table_fixture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Opens tables that differ from their declarations, their password or their place, and checks that
// the open either works or raises an EDatabaseError that tells the reason. Each test builds its
// own TTable on the folder of the fixture, so a failed open leaves nothing behind for the next
// one. Passwords and aliases are set on Session and not on the table, which finds them there when
// it opens. The last test leaves the engine aside and looks at the raw files.
class OpenTest : public TableFixture {};

TEST_F(OpenTest, DeclaredFieldsAreCheckedAgainstTheFile)
{
    struct Case {
        std::function<void(TTable*)> declare;
        const char* message;
    } cases[] = {
        {[](TTable* t) { new TStringField(t, "Histórico", 80); }, "Field 'Histórico' not found"},
        {[](TTable* t) { new TFloatField(t, "Data"); },
         "Type mismatch for field 'Data', expecting: Float actual: Date"},
        {[](TTable* t) { new TStringField(t, "VrSaldo", 10); },
         "Type mismatch for field 'VrSaldo', expecting: String actual: Float"},
        {[](TTable* t) { new TFloatField(t, "Nlancto"); },
         "Type mismatch for field 'Nlancto', expecting: Float actual: AutoInc"},
        {[](TTable* t) { new TStringField(t, "Docto", 11); },
         "Size mismatch for field 'Docto', expecting: 11 actual: 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TTable t;
        t.SetDatabaseName(dir.path());
        t.SetTableName("Movtos.DB");
        new TDateField(&t, "Data");
        c.declare(&t);
        try {
            t.Open();
            ADD_FAILURE() << "opened";
        } catch (const EFieldMismatch& e) {
            // The engine's own text; the user is told in Portuguese, with the file and what to do.
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
            EXPECT_TRUE(e.UserText().startsWith(QStringLiteral("A tabela %1 não tem os campos que o programa espera: ")
                                                    .arg(QDir::toNativeSeparators(dir.filePath("Movtos.DB")))))
                << e.UserText().toStdString();
            EXPECT_TRUE(e.UserText().endsWith(QStringLiteral("livrocaixa-admin check e restaure uma cópia de "
                                                             "segurança que os tenha.")));
        }
        EXPECT_FALSE(t.Active());
    }
    TTable good;
    good.SetDatabaseName(dir.path());
    good.SetTableName("Movtos.DB");
    new TStringField(&good, "HISTORICO", 80); // names ignore case
    EXPECT_NO_THROW(good.Open());
}

TEST_F(OpenTest, FailuresToOpenSayWhy)
{
    struct Case {
        const char* what;
        // Takes a folder path or the name of an alias; a text that is neither must be named in the
        // message.
        QString database;
        QString table;
        const char* says;
    } cases[] = {
        {"missing file", dir.path(), "empresa.db", "não existe"},
        {"unknown alias", "SemAlias", "Movtos.DB", "SemAlias"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTable t;
        t.SetDatabaseName(c.database);
        t.SetTableName(c.table);
        try {
            t.Open();
            ADD_FAILURE() << "opened";
        } catch (const EDatabaseError& e) {
            // Only the telling part is compared here, not the whole sentence.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.says))) << e.what();
        }
    }
}

TEST_F(OpenTest, WrongTablePasswordIsADatabaseErrorThatSaysSo)
{
    const QString other = dir.filePath("TabSenha.DB");
    TableSchema schema;
    schema.fields = {{"Password", TFieldType::ftString, 128}};
    TableFile::create(other, schema, "outra senha");
    TTable t;
    t.SetDatabaseName(dir.path());
    t.SetTableName("TabSenha.DB");
    try {
        t.Open();
        ADD_FAILURE() << "opened with the wrong password";
    } catch (const EDatabaseError& e) {
        // Beside tables the session's password opens, the file may as well be damaged.
        EXPECT_TRUE(e.Message().contains("danificado ou cifrado com outra senha")) << e.what();
    }
    Session.AddPassword("outra senha");
    EXPECT_NO_THROW(t.Open());
}

TEST_F(OpenTest, AliasLeadsToItsFolder)
{
    // The folder ends in a slash here, which must not spoil the path built from it.
    Session.AddStandardAlias("TesteAlias", dir.path() + "/", "Paradox");
    TTable t;
    t.SetDatabaseName("TesteAlias");
    t.SetTableName("Movtos.DB");
    EXPECT_NO_THROW(t.Open());
    // Session is shared by the whole program, so the alias is taken out again.
    Session.DeleteAlias("TesteAlias");
}

TEST_F(OpenTest, UnknownIndexRaisesAndKeepsTheOrder)
{
    auto t = openEntries("MovData");
    EXPECT_THROW(t->SetIndexName("Nada"), EDatabaseError);
    // The name is checked before the order changes, so the former index stays in use.
    EXPECT_EQ(t->IndexName(), "MovData");
}

// Nothing but the engine with the password reads the files: the command
// line tools see no database, and no stored text shows in the bytes.
TEST_F(OpenTest, FilesAreUnreadableWithoutThePassword)
{
    {
        // The inner block ends the table before the bytes are read.
        auto t = openEntries();
        addEntry(*t, "01/03/2001", "Venda de mercadorias", 10);
        t->Close();
    }
    // Recent rows may still be in the write-ahead log, so that file is searched too. It may be
    // gone after the close, and is then passed over.
    for (const QString& file : {path, path + "-wal"}) {
        QFile raw(file);
        if (raw.open(QIODevice::ReadOnly)) {
            // The word has only ASCII letters, so it would show in the bytes if the text were
            // stored plainly.
            EXPECT_FALSE(raw.readAll().contains("mercadorias")) << file.toStdString();
        }
    }
    for (const char* tool : {"sqlcipher", "sqlite3"}) {
        const QString exe = QStandardPaths::findExecutable(tool);
        // A tool that is not installed is skipped, so on such a machine only the search in the
        // bytes counts.
        if (exe.isEmpty())
            continue;
        SCOPED_TRACE(tool);
        QProcess p;
        p.start(exe, {path, "SELECT * FROM data;"});
        ASSERT_TRUE(p.waitForFinished(10000));
        // Both outputs are joined, as it does not matter on which one the tool reports the error.
        const QString said = QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
        // The wording depends on the version of the tool, so either text will do.
        EXPECT_TRUE(said.contains("file is not a database") || said.contains("file is encrypted"))
            << said.toStdString();
        EXPECT_FALSE(said.contains("mercadorias"));
    }
}

} // namespace

namespace {

// Whether the file holds the SQLite index of that name.
bool hasSqliteIndex(const QString& path, const char* name)
{
    const KeyedOpening opening = OpenKeyed(path, {kTestPassword}, KeyedUse::ReadOnly);
    SqlStatement find(opening.db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
    find.bindText(1, name);
    return find.step();
}

// The entry-number order is the table's own (the number is the row
// number): a file holds no SQLite index for it, and the order is read by
// its name as before. A file made with that index (an earlier version's)
// is read with it left alone, and loses it when opened to write.
TEST_F(OpenTest, TheNumberOrderIsTheTablesOwn)
{
    const auto inNumberOrder = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto table = openEntries(QStringLiteral("Nancto"));
        QList<qint64> numbers;
        for (table->First(); !table->Eof(); table->Next())
            numbers << number(*table);
        EXPECT_EQ(numbers, (QList<qint64>{1, 2, 3}));
        EXPECT_TRUE(table->FindKey(QStringLiteral("2")));
        EXPECT_EQ(number(*table), 2);
    };
    {
        const auto table = openEntries(QStringLiteral("MovData"));
        addEntry(*table, QStringLiteral("03/05/2001"), QStringLiteral("c"));
        addEntry(*table, QStringLiteral("01/05/2001"), QStringLiteral("a"));
        addEntry(*table, QStringLiteral("02/05/2001"), QStringLiteral("b"));
    }
    Session.Close();
    EXPECT_FALSE(hasSqliteIndex(path, "Nancto"));
    EXPECT_TRUE(hasSqliteIndex(path, "MovData"));
    inNumberOrder("a new file");
    Session.Close();

    {
        const KeyedOpening opening = OpenKeyed(path, {kTestPassword}, KeyedUse::ReadWrite);
        ExecSql(opening.db.get(), "CREATE INDEX \"Nancto\" ON data(\"Nlancto\");");
    }
    CountTableRows(path, {kTestPassword}); // read only
    EXPECT_TRUE(hasSqliteIndex(path, "Nancto"));
    inNumberOrder("an earlier file, opened to write");
    Session.Close();
    EXPECT_FALSE(hasSqliteIndex(path, "Nancto"));
}

} // namespace
