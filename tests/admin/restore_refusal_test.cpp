// livrocaixa-admin restore of archives the backup command never writes:
// tables swapped, damaged or with another layout, members larger than the manifest
// records (a sparse archive declaring gigabytes among them), names that are
// not the installation's. Each is refused naming the member and what is
// wrong, with nothing written past what the manifest allows, and nothing
// in the installation changed.

#include "admin_home.h"
#include "hand_made_archive.h"
#include "test_files.h"

#include "data/table_layouts.h"
#include "platform/table/table_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr qint64 kGiant = qint64(3) << 30; // 3 GiB
// No restore of these archives needs to write a file larger than this: the
// demo's largest table is under half a megabyte.
constexpr qint64 kWriteLimit = 8 << 20;

class RestoreRefusal : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(home.Run({"init", folder()}, "primeira\n"), 0) << home.Said().toStdString();
        ASSERT_EQ(home.Run({"demo", folder()}), 0) << home.Said().toStdString();
        ASSERT_EQ(home.Run({"backup", folder(), home.Path("copia.tar")}), 0) << home.Said().toStdString();
        members = UnpackArchive(readBytes(home.Path("copia.tar")));
        key = home.Keys().value(0);
    }

    QString folder() const { return home.Path("empresa"); }

    // A table file made with `schema` instead of its own, as its bytes.
    QByteArray tableWith(const TableSchema& schema)
    {
        const std::unique_ptr<QTemporaryDir> dir = newTestDir();
        TableFile::create(dir->filePath("tabela"), schema, key);
        return readBytes(dir->filePath("tabela"));
    }

    // Every file and folder below `dir` with its SHA-256, hidden ones too.
    static QStringList contents(const QString& dir)
    {
        QStringList found;
        for (const QFileInfo& info :
             QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            found << info.fileName() + u' '
                         + (info.isDir() ? contents(info.filePath()).join(u',')
                                         : QString::fromLatin1(QCryptographicHash::hash(readBytes(info.filePath()),
                                                                                        QCryptographicHash::Sha256)
                                                                   .toHex()));
        return found;
    }

    // Sets one field of the manifest's entry for `name`.
    void setManifestEntry(QList<ArchiveMember>& archive, const QString& name, const QString& field, qint64 value)
    {
        ArchiveMember& manifestMember = MemberNamed(archive, "manifesto.json");
        QJsonObject manifest = QJsonDocument::fromJson(manifestMember.data).object();
        QJsonArray tables = manifest.value("tabelas").toArray();
        for (QJsonValueRef entry : tables)
            if (entry.toObject().value("arquivo").toString() == name) {
                QJsonObject changed = entry.toObject();
                changed.insert(field, value);
                entry = changed;
            }
        manifest.insert("tabelas", tables);
        manifestMember.data = QJsonDocument(manifest).toJson();
    }

    AdminHome home;
    QList<ArchiveMember> members; // of a sound archive of the demo
    QString key;
};

TEST_F(RestoreRefusal, ATableThatIsNotTheInstallationsIsRefusedNamingWhatIsWrong)
{
    TableSchema renamed = MovtosLayout();
    renamed.fields[0].name = "Numero";
    for (IndexDef& index : renamed.indexes)
        index.fields.replaceInStrings("Nlancto", "Numero");
    TableSchema shorter = MovtosLayout();
    shorter.fields[2].size = 40;
    TableSchema noIndex = MovtosLayout();
    noIndex.indexes.removeAt(1);
    TableSchema folded = MovtosLayout();
    folded.indexes[1].caseInsensitive = false;
    const struct {
        const char* name;
        std::function<void(QList<ArchiveMember>&)> change;
        QString said;
    } cases[] = {
        {"the entries and the daily totals swapped",
         [](QList<ArchiveMember>& m) { std::swap(MemberNamed(m, kMovtosFile).data, MemberNamed(m, kTotaisFile).data); },
         "a tabela Movtos.DB tem os campos e índices de TabTotais.db, não os seus"},
        {"the company and the passwords swapped",
         [](QList<ArchiveMember>& m) { std::swap(MemberNamed(m, kEmpresaFile).data, MemberNamed(m, kSenhaFile).data); },
         "a tabela empresa.db tem os campos e índices de TabSenha.DB, não os seus"},
        {"a field renamed", [&](QList<ArchiveMember>& m) { MemberNamed(m, kMovtosFile).data = tableWith(renamed); },
         "a tabela Movtos.DB não tem os campos e índices que devia: falta o campo 'Nlancto'"},
        {"a text field shorter",
         [&](QList<ArchiveMember>& m) { MemberNamed(m, kMovtosFile).data = tableWith(shorter); },
         "o campo 'Historico' tem tamanho 40, devia ter 80"},
        {"an index missing", [&](QList<ArchiveMember>& m) { MemberNamed(m, kMovtosFile).data = tableWith(noIndex); },
         "a tabela Movtos.DB não tem os campos e índices que devia: falta o índice 'Hstorico'"},
        {"the entries' second page overwritten",
         [](QList<ArchiveMember>& m) {
             MemberNamed(m, kMovtosFile).data.replace(4096, 2000, QByteArray(2000, '\x5a'));
         },
         "a tabela Movtos.DB está danificada: o arquivo está danificado"},
        {"the entries' last page overwritten",
         [](QList<ArchiveMember>& m) {
             QByteArray& entries = MemberNamed(m, kMovtosFile).data;
             entries.replace(entries.size() - 4096, 4096, QByteArray(4096, '\x5a'));
         },
         "a tabela Movtos.DB está danificada: a verificação do arquivo achou"},
        {"an index that orders otherwise",
         [&](QList<ArchiveMember>& m) { MemberNamed(m, kMovtosFile).data = tableWith(folded); },
         "o índice 'Hstorico' não ordena por Historico, Nlancto"},
    };
    const QStringList before = contents(folder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<ArchiveMember> archive = members;
        c.change(archive);
        RecomputeManifest(archive, key); // the archive agrees with itself: only the tables are wrong
        WriteArchive(home.Path("outra.tar"), archive);
        EXPECT_EQ(home.Run({"restore", home.Path("outra.tar"), folder()}), 1) << home.Said().toStdString();
        EXPECT_TRUE(home.Said().contains(c.said)) << home.Said().toStdString();
        EXPECT_TRUE(home.Said().contains("nada foi alterado")) << home.Said().toStdString();
        EXPECT_FALSE(home.Said().contains(".livrocaixa-")) << "names the scratch folder: " << home.Said().toStdString();
        EXPECT_EQ(contents(folder()), before);
        EXPECT_EQ(home.Run({"restore", home.Path("outra.tar"), home.Path("nova")}), 1);
        EXPECT_FALSE(QFileInfo::exists(home.Path("nova")));
    }
    EXPECT_EQ(home.Run({"check", folder()}), 0) << home.Said().toStdString();
}

TEST_F(RestoreRefusal, MembersAreCheckedAgainstTheManifestBeforeAByteIsWritten)
{
    const qint64 entriesSize = MemberNamed(members, kMovtosFile).data.size();
    const struct {
        const char* name;
        std::function<void(QList<ArchiveMember>&)> change;
        QString said;
    } cases[] = {
        {"a sparse member declaring 3 GiB",
         [](QList<ArchiveMember>& m) { MemberNamed(m, kMovtosFile).declaredSize = kGiant; },
         QStringLiteral("Movtos.DB tem %1 bytes no arquivo de cópia, e o manifesto registra %2")
             .arg(kGiant)
             .arg(entriesSize)},
        {"a sparse member past the write limit that the manifest records",
         [&](QList<ArchiveMember>& m) {
             MemberNamed(m, kMovtosFile).declaredSize = 8 * kWriteLimit;
             setManifestEntry(m, kMovtosFile, "bytes", 8 * kWriteLimit);
         },
         "Movtos.DB não confere com o manifesto"},
        {"a member larger than recorded",
         [](QList<ArchiveMember>& m) { MemberNamed(m, kMovtosFile).data += QByteArray(4096, 'Z'); },
         QStringLiteral("Movtos.DB tem %1 bytes no arquivo de cópia, e o manifesto registra %2")
             .arg(entriesSize + 4096)
             .arg(entriesSize)},
        {"a manifest of 3 GiB", [](QList<ArchiveMember>& m) { MemberNamed(m, "manifesto.json").declaredSize = kGiant; },
         "manifesto.json tem 3221225472 bytes, grande demais para um manifesto"},
        {"an unexpected file",
         [](QList<ArchiveMember>& m) {
             m.insert(2, {"leia-me.txt", "abra-me"});
         },
         "contém leia-me.txt, que não é uma tabela do Livro Caixa"},
        {"an unexpected file the manifest lists",
         [&](QList<ArchiveMember>& m) {
             m << ArchiveMember{"notas.DB", MemberNamed(m, kTotaisFile).data};
             ArchiveMember& manifestMember = MemberNamed(m, "manifesto.json");
             QJsonObject manifest = QJsonDocument::fromJson(manifestMember.data).object();
             QJsonArray tables = manifest.value("tabelas").toArray();
             tables << QJsonObject{{"arquivo", "notas.DB"}};
             manifest.insert("tabelas", tables);
             manifestMember.data = QJsonDocument(manifest).toJson();
             RecomputeManifest(m, key);
         },
         "contém notas.DB, que não é uma tabela do Livro Caixa"},
        {"a switch journal",
         [](QList<ArchiveMember>& m) {
             m.insert(1, {".livrocaixa-troca", "tabelas\n"});
         },
         "contém .livrocaixa-troca, que não é uma tabela do Livro Caixa"},
        {"a name with a folder",
         [](QList<ArchiveMember>& m) {
             m.insert(1, {"../empresa.db", "x"});
         },
         "contém \"../empresa.db\", que não é um arquivo de tabela"},
        {"a link",
         [](QList<ArchiveMember>& m) {
             m.insert(1, {"ligacao", "", -1, '2'});
         },
         "contém \"ligacao\", que não é um arquivo de tabela"},
        {"a table twice", [](QList<ArchiveMember>& m) { m << MemberNamed(m, kMovtosFile); },
         "contém \"Movtos.DB\" duas vezes"},
        {"a table missing",
         [](QList<ArchiveMember>& m) { m.removeIf([](const ArchiveMember& x) { return x.name == kSenhaFile; }); },
         "falta a tabela TabSenha.DB"},
    };
    const QStringList before = contents(folder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<ArchiveMember> archive = members;
        c.change(archive);
        WriteArchive(home.Path("outra.tar"), archive);
        // Writing more than the manifest allows would fail on the limit with another message.
        EXPECT_EQ(home.Run({"restore", home.Path("outra.tar"), folder()}, {}, kWriteLimit), 1)
            << home.Said().toStdString();
        EXPECT_TRUE(home.Said().contains(c.said)) << home.Said().toStdString();
        EXPECT_TRUE(home.Said().contains("nada foi alterado")) << home.Said().toStdString();
        EXPECT_EQ(contents(folder()), before);
        EXPECT_EQ(home.Run({"restore", home.Path("outra.tar"), home.Path("nova")}, {}, kWriteLimit), 1);
        EXPECT_FALSE(QFileInfo::exists(home.Path("nova")));
    }
    // The sound archive restores under the same limit.
    EXPECT_EQ(home.Run({"restore", home.Path("copia.tar"), home.Path("nova")}, {}, kWriteLimit), 0)
        << home.Said().toStdString();
}

// A file that cannot grow past the process's file-size limit fails as on a
// full disk: the archive of a backup, a member extracted by a restore.
TEST_F(RestoreRefusal, RunningOutOfRoomIsSaidInPortugueseAndChangesNothing)
{
    const qint64 largestTable = MemberNamed(members, kMovtosFile).data.size();
    const QStringList before = contents(folder());
    const struct {
        const char* name;
        QStringList args;
        qint64 writeLimit;
        QString said;
    } cases[] = {
        {"a backup whose archive does not fit",
         {"backup", folder(), home.Path("outra.tar")},
         largestTable + 4096, // every copy fits, the archive of all of them does not
         QStringLiteral("não foi possível gravar %1: disco cheio; libere espaço e tente de novo.")
             .arg(QDir::toNativeSeparators(home.Path("outra.tar")))},
        {"a restore whose tables do not fit",
         {"restore", home.Path("copia.tar"), folder()},
         64 << 10,
         QStringLiteral("não pôde ser extraído em %1: disco cheio; libere espaço e tente de novo; nada foi alterado.")
             .arg(QDir::toNativeSeparators(folder()))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(home.Run(c.args, {}, c.writeLimit), 1) << home.Said().toStdString();
        EXPECT_TRUE(home.Said().contains(c.said)) << home.Said().toStdString();
        EXPECT_EQ(contents(folder()), before);
        EXPECT_FALSE(QFileInfo::exists(home.Path("outra.tar")));
        EXPECT_EQ(QDir(home.Path(".")).entryList({".copia-livrocaixa-*"}, QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }
}

} // namespace
