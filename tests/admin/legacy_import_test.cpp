#include "admin/legacy_import.h"
#include "admin/paradox_schema.h"
#include "passwords/password_hash.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "old_installation.h"
#include "paradox_writer.h"
#include "platform/forms/application.h"
#include "platform/errors/errors.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_password.h"
#include "test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

// Every file under a folder with a digest of its bytes: what "nothing was
// written" compares.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    // Keys are relative paths, so snapshots of two different folders can be compared, as a backup
    // with the tables it came from. Folders get a marker in place of a digest, which makes even a
    // newly created empty folder show up.
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(dir).relativeFilePath(path)] =
            it.fileInfo().isDir() ? QByteArray("<pasta>")
                                  : QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256);
    }
    return files;
}

QStringList filesIn(const QString& dir)
{
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Sorts by code unit, capitals before small letters, where QDir's default ignores case;
    // kNewTables is written in this order, with empresa.db last.
    std::sort(names.begin(), names.end());
    return names;
}

const QStringList kNewTables{"Movtos.DB", "TabSenha.DB", "TabTotais.db", "empresa.db"};

QString importError(const LegacyImportOptions& options)
{
    try {
        ImportLegacyInstallation(options);
        return QString();
    } catch (const Exception& e) {
        return e.Message();
    }
}

class LegacyImport : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(oldDir());
        writeOldInstallation(oldDir());
        Session.AddPassword(TablePasswordSetting());
    }
    void TearDown() override
    {
        // FTabelas is cleared before the idle files are released, and both come before m_dir goes,
        // as gtest calls TearDown ahead of the fixture's destructor.
        FTabelas = nullptr;
        ReleaseIdleTableFiles();
    }
    QString oldDir() const { return m_dir->filePath("antiga"); }
    QString newDir() const { return m_dir->filePath("nova"); }
    LegacyImportOptions options() const { return {oldDir(), newDir(), kOldShift, false}; }

    std::unique_ptr<QTemporaryDir> m_dir = newTestDir();
};

TEST_F(LegacyImport, BringsEveryEntryCompanyAndPasswordIntoTablesTheProgramOpens)
{
    QList<std::tuple<QString, qint64, qint64>> progress;
    const LegacyImportReport report =
        ImportLegacyInstallation(options(), [&](const QString& what, qint64 done, qint64 total) {
            progress.append({what, done, total});
        });

    // The summary's facts.
    EXPECT_EQ(report.newDir, newDir());
    EXPECT_EQ(report.backupDir, QString());
    EXPECT_EQ(report.company.read, 1);
    EXPECT_EQ(report.company.written, 1);
    EXPECT_EQ(report.entries.read, 7);
    EXPECT_EQ(report.entries.written, 7);
    EXPECT_EQ(report.passwords.read, 3);
    EXPECT_EQ(report.passwords.written, 3);
    EXPECT_TRUE(report.totalsFound);
    ASSERT_EQ(report.unreadable.size(), 2);
    // An entry with a damaged field is kept and only that field comes over empty: 7 loses its
    // date, 8 its VrEntrada.
    EXPECT_EQ(report.unreadable[0].number, 7);
    EXPECT_EQ(report.unreadable[0].fields, QStringList{"Data"});
    EXPECT_EQ(report.unreadable[1].number, 8);
    EXPECT_EQ(report.unreadable[1].fields, QStringList{"VrEntrada"});
    // Entry 7 also ends up without a date, but it is listed as unreadable and not here; 6 never
    // had one.
    EXPECT_EQ(report.undated, QList<qint64>{6});
    // The entry without a number gets the highest number plus one, 8 + 1 = 9.
    EXPECT_EQ(report.renumbered, QList<qint64>{9});
    EXPECT_EQ(report.firstDate, QDate(2001, 1, 2));
    EXPECT_EQ(report.lastDate, QDate(2001, 2, 2));
    // Readable amounts only: 1000 + 0 + 5 + 10 = 1015 in, with the damaged value of entry 8 left
    // out, and 12.34 + 20.5 + 1.5 + 100 = 134.34 out.
    EXPECT_DOUBLE_EQ(report.inBefore, 1015.0);
    EXPECT_DOUBLE_EQ(report.outBefore, 134.34);
    EXPECT_DOUBLE_EQ(report.inAfter, report.inBefore);
    EXPECT_DOUBLE_EQ(report.outAfter, report.outBefore);
    EXPECT_TRUE(report.passwordsOfFullWidth);
    EXPECT_TRUE(progress.contains(std::make_tuple(QString("Movtos.DB"), qint64(7), qint64(7))));

    // The folder holds the four tables and nothing else.
    EXPECT_EQ(filesIn(newDir()), kNewTables);
    // Keyed with the installation's table password, not readable without it.
    EXPECT_THROW(TableFile::open(QDir(newDir()).filePath("Movtos.DB"), {"outra senha"}), EDatabaseError);

    // The program's data module opens the folder.
    Session.AddStandardAlias(kTablesAlias, newDir() + "/", "Paradox");
    Application->CreateForm(FTabelas);
    ASSERT_NE(FTabelas, nullptr);

    TTable* company = FTabelas->EmpresaTbl;
    ASSERT_EQ(company->RecordCount(), 1);
    EXPECT_EQ(company->FieldByName("Nome")->AsString(), QString::fromUtf8("Alvorenta Comércio Ltda"));
    EXPECT_EQ(company->FieldByName("Cidade")->AsString(), QString::fromUtf8("São Paulo"));
    EXPECT_EQ(company->FieldByName("CGC")->AsString(), "12.345.678/0001-90");

    TTable* entries = FTabelas->LancamentoTbl;
    // The index puts the rows in number order, whereas the old file held 5 ahead of 2.
    entries->SetIndexName("Nancto");
    QStringList rows;
    for (entries->First(); !entries->Eof(); entries->Next()) {
        QStringList row;
        for (const char* name : {"Nlancto", "Data", "Historico", "Docto", "VrEntrada", "VrSaida", "VrSaldo"}) {
            const TField* f = entries->FieldByName(name);
            // An empty field is shown as a dash to keep it apart from a stored zero: VrEntrada of
            // entry 5 is 0, VrSaida of entry 1 is empty.
            row << (f->IsNull() ? QStringLiteral("-") : f->Value().toString());
        }
        rows << row.join(" | ");
    }
    // Text must arrive converted from code page 1252, and balances as they were stored: entries 6
    // to 9 had none, and the import does not compute them.
    EXPECT_EQ(rows, (QStringList{
                        "1 | 2001-01-02 | Saldo inicial | - | 1000 | - | 1000",
                        QString::fromUtf8("2 | 2001-01-03 | Lançamento nº 2 – pão | NF 12 | - | 12.34 | 987.66"),
                        QString::fromUtf8("5 | 2001-01-31 | “Café” € 5 | - | 0 | 20.5 | 967.16"),
                        "6 | - | Sem data | - | 5 | - | -",
                        "7 | - | Data estragada | - | 10 | - | -",
                        "8 | 2001-02-01 | Valor estragado | - | - | 1.5 | -",
                        QString::fromUtf8("9 | 2001-02-02 | Sem número | - | - | 100 | -"),
                    }))
        << rows.join("\n").toStdString();
    // The numbers go on after the highest one.
    entries->Append();
    entries->FieldByName("Historico")->SetAsString("Novo");
    entries->Post();
    // One above the number that the import itself gave out, so the table's counter has to include
    // it.
    EXPECT_EQ(entries->FieldByName("Nlancto")->AsInteger(), 10);

    // Each old password logs in; the hashes are not the passwords.
    TTable* passwords = FTabelas->SenhaTbl;
    QStringList hashes;
    for (passwords->First(); !passwords->Eof(); passwords->Next())
        hashes << passwords->Fields(0)->AsString();
    ASSERT_EQ(hashes.size(), 3);
    for (const OldPassword& old : oldPasswords()) {
        const QString& typed = old.typed;
        SCOPED_TRACE(typed.toStdString());
        EXPECT_TRUE(
            std::any_of(hashes.begin(), hashes.end(), [&](const QString& h) { return VerifyPassword(typed, h); }));
        EXPECT_FALSE(std::any_of(hashes.begin(), hashes.end(), [&](const QString& h) { return h.contains(typed); }));
    }
    // The table password that protected the old files must not turn up among the user passwords.
    EXPECT_FALSE(
        std::any_of(hashes.begin(), hashes.end(), [](const QString& h) { return VerifyPassword("pombaxil", h); }));

    EXPECT_EQ(FTabelas->TotaisTbl->RecordCount(), 0); // derived: the program rebuilds it
}

TEST_F(LegacyImport, RefusesAndWritesNothingWhenAnyTableCannotBeImported)
{
    const QString movtos = QDir(oldDir()).filePath("Movtos.DB");
    const struct {
        const char* name;
        std::function<void(LegacyImportOptions&)> prepare;
        QString message;
    } cases[] = {
        {"missing_table", [&](LegacyImportOptions&) { QFile::remove(QDir(oldDir()).filePath("TabSenha.DB")); },
         QString::fromUtf8("não tem a tabela TabSenha.DB da instalação antiga")},
        {"other_program_table",
         [&](LegacyImportOptions&) {
             QFile::remove(movtos);
             QFile::copy(fixturePath("pxlib-typsammlung/TypSammlung.DB"), movtos);
         },
         movtos + QString::fromUtf8(": não é a tabela Movtos.DB do Livro Caixa: falta o campo \"Nlancto\"")},
        {"truncated", [&](LegacyImportOptions&) { writeBytes(movtos, readBytes(movtos).chopped(100)); },
         movtos + QString::fromUtf8(": arquivo Paradox truncado")},
        {"not_paradox",
         [&](LegacyImportOptions&) { writeBytes(QDir(oldDir()).filePath("empresa.db"), "Nome;CGC\nAlvorenta;1\n"); },
         QString::fromUtf8("empresa.db: não é um arquivo de tabela Paradox")},
        {"password_width",
         [&](LegacyImportOptions&) {
             writeParadoxFile(QDir(oldDir()).filePath("TabSenha.DB"), {{"Password", ParadoxType::Alpha, 20}}, {});
         },
         QString::fromUtf8("o campo \"Password\" tem 20 caracteres")},
        {"no_shift", [](LegacyImportOptions& o) { o.passwordShift.reset(); }, "--deslocamento N"},
        {"number_twice",
         [&](LegacyImportOptions&) {
             writeParadoxFile(movtos, entriesFields(),
                              {{qint64(2), QDate(2001, 1, 1), QByteArray("a"), WriterValue(), 1.0, 0.0, 1.0},
                               {qint64(2), QDate(2001, 1, 2), QByteArray("b"), WriterValue(), 1.0, 0.0, 2.0}});
         },
         QString::fromUtf8("o lançamento número 2 aparece mais de uma vez")},
        {"old_folder_missing", [&](LegacyImportOptions& o) { o.oldDir = m_dir->filePath("nenhuma"); },
         QString::fromUtf8("não existe")},
        {"target_has_tables",
         [&](LegacyImportOptions& o) {
             QDir().mkpath(o.newDir);
             writeBytes(QDir(o.newDir).filePath("movtos.db"), "tabela de outra instalação");
         },
         QString::fromUtf8("já tem tabelas (movtos.db); use --substituir")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeOldInstallation(oldDir());
        QDir(newDir()).removeRecursively();
        LegacyImportOptions o = options();
        c.prepare(o);
        const bool targetExisted = QFileInfo::exists(newDir());
        const auto before = snapshot(m_dir->path());
        const QString error = importError(o);
        EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
        EXPECT_EQ(snapshot(m_dir->path()), before);
        EXPECT_EQ(QFileInfo::exists(newDir()), targetExisted);
    }
}

TEST_F(LegacyImport, ReplaceKeepsTheTablesItReplacesAsABackup)
{
    ImportLegacyInstallation(options());
    const auto first = snapshot(newDir());

    // Importing again into a folder with tables needs --substituir.
    LegacyImportOptions again = options();
    again.replace = true;
    const LegacyImportReport report = ImportLegacyInstallation(again);
    ASSERT_TRUE(report.backupDir.startsWith(newDir() + "/tabelas-anteriores-")) << report.backupDir.toStdString();
    EXPECT_EQ(snapshot(report.backupDir), first);
    EXPECT_EQ(report.entries.written, 7);
    // The backup's name begins with a small t and so sorts after empresa.db, which is why it can
    // simply be appended.
    EXPECT_EQ(filesIn(newDir()), QStringList(kNewTables) << QFileInfo(report.backupDir).fileName());
}

TEST_F(LegacyImport, ImportsInPlaceWhateverTheCaseOfTheOldFileNames)
{
    // Old installations ran where "MOVTOS.DB" and "Movtos.DB" are one file.
    QDir dir(oldDir());
    for (const char* name : {"empresa.db", "Movtos.DB", "TabSenha.DB", "TabTotais.db"})
        dir.rename(name, QString::fromLatin1(name).toUpper());
    const auto oldFiles = snapshot(oldDir());

    // Source and target are one folder. It already holds tables, the old ones, hence replace is
    // true.
    LegacyImportOptions inPlace{oldDir(), oldDir(), kOldShift, true};
    const LegacyImportReport report = ImportLegacyInstallation(inPlace);
    EXPECT_EQ(report.entries.written, 7);
    EXPECT_EQ(snapshot(report.backupDir), oldFiles); // the Paradox files, kept as they were
    // The new table must carry the program's own spelling and key; the old one, in capitals, must
    // be gone from the folder so that the table exists once.
    ASSERT_NO_THROW(TableFile::open(dir.filePath("Movtos.DB"), {TablePasswordSetting()}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("MOVTOS.DB")));
}

} // namespace
