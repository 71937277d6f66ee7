/*
 * Checks how CheckLegacySchema matches the fields declared in a Paradox file against one of the
 * four tables the import expects. Files without rows are written into a temporary folder with the
 * declared fields, or with altered ones, and checkError turns the outcome into text, an empty one
 * meaning that the table was accepted. Matching goes by field name, type and width, and the result
 * gives the position in the file of each expected field. Sample files from other programs serve as
 * the counterexample.
 */
#include "admin/paradox_error.h"
#include "admin/paradox_schema.h"
#include "paradox_writer.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace {

QString checkError(const QString& path, const LegacyTable& expected)
{
    try {
        // The table is opened inside the try, so a ParadoxError from reading the file comes back
        // as text too. Other exceptions pass through and fail the test.
        CheckLegacySchema(ParadoxTable(path), expected);
        return QString();
    } catch (const ParadoxError& e) {
        return e.Message();
    }
}

TEST(LegacySchema, AcceptsTheFourTablesAsTheOldProgramDeclaredThem)
{
    const auto dir = newTestDir();
    const struct {
        const LegacyTable& table;
        QList<WriterField> fields;
    } cases[] = {
        {LegacyCompanyTable(), companyFields()},
        {LegacyEntriesTable(), entriesFields()},
        {LegacyTotalsTable(), totalsFields()},
        {LegacyPasswordTable(), passwordFields()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.fileName.toStdString());
        const QString path = dir->filePath(c.table.fileName);
        // An empty table is enough, as acceptance depends on the declared fields.
        writeParadoxFile(path, c.fields, {});
        EXPECT_EQ(checkError(path, c.table), QString());
    }
}

TEST(LegacySchema, FindsFieldsByNameWhateverTheirOrderCaseAndExtraFields)
{
    const auto dir = newTestDir();
    const QString path = dir->filePath("Movtos.DB");
    writeParadoxFile(path,
                     {{"Obs", ParadoxType::Alpha, 10},
                      {"VRSALDO", ParadoxType::Currency, 8},
                      {"vrsaida", ParadoxType::Currency, 8},
                      {"VrEntrada", ParadoxType::Number, 8},
                      {"Docto", ParadoxType::Alpha, 8},
                      {"Historico", ParadoxType::Alpha, 80},
                      {"Data", ParadoxType::Date, 4},
                      {"Nlancto", ParadoxType::Long, 4}},
                     {});
    // One position for each expected field, in the expected order: Nlancto stands last in this
    // file, at 7, and VrSaldo at 1. The extra Obs at 0 is passed over, and amounts may be Number
    // or Currency.
    EXPECT_EQ(CheckLegacySchema(ParadoxTable(path), LegacyEntriesTable()), (QList<int>{7, 6, 5, 4, 3, 2, 1}));
}

TEST(LegacySchema, NamesTheFileAndTheFieldThatDoesNotMatch)
{
    const auto dir = newTestDir();
    // These helpers take the list by value, so each case alters its own copy of the declared
    // fields.
    auto without = [](QList<WriterField> fields, const QByteArray& name) {
        fields.removeIf([&](const WriterField& f) { return f.name == name; });
        return fields;
    };
    auto changed = [](QList<WriterField> fields, const QByteArray& name, ParadoxType type, int size) {
        for (WriterField& f : fields)
            if (f.name == name)
                f = {name, type, size};
        return fields;
    };
    auto renamed = [](QList<WriterField> fields, const QByteArray& from, const QByteArray& to) {
        for (WriterField& f : fields)
            if (f.name == from)
                f.name = to;
        return fields;
    };
    // Each case departs from the expected table in one field, and the message must name that
    // field.
    const struct {
        const char* name;
        const LegacyTable& table;
        QList<WriterField> fields;
        const char* message;
    } cases[] = {
        {"missing", LegacyEntriesTable(), without(entriesFields(), "Docto"),
         "não é a tabela Movtos.DB do Livro Caixa: falta o campo \"Docto\"."},
        {"amount_as_text", LegacyEntriesTable(), changed(entriesFields(), "VrSaldo", ParadoxType::Alpha, 12),
         "o campo \"VrSaldo\" é do tipo Alfa; na tabela Movtos.DB do Livro Caixa ele é Numérico ou Monetário."},
        {"date_as_integer", LegacyEntriesTable(), changed(entriesFields(), "Data", ParadoxType::Long, 4),
         "o campo \"Data\" é do tipo Inteiro longo; na tabela Movtos.DB do Livro Caixa ele é Data."},
        {"number_as_amount", LegacyEntriesTable(), changed(entriesFields(), "Nlancto", ParadoxType::Number, 8),
         "o campo \"Nlancto\" é do tipo Numérico; na tabela Movtos.DB do Livro Caixa ele é Autoincremento."},
        {"password_width",
         LegacyPasswordTable(),
         {{"Password", ParadoxType::Alpha, 20}},
         "o campo \"Password\" tem 20 caracteres; na tabela TabSenha.DB do Livro Caixa ele é Alfa de 11 caracteres."},
        {"company_width", LegacyCompanyTable(), changed(companyFields(), "UF", ParadoxType::Alpha, 3),
         "o campo \"UF\" tem 3 caracteres"},
        // The totals table spells its history field with an accent.
        {"totals_unaccented", LegacyTotalsTable(), renamed(totalsFields(), "Hist\xF3rico", "Historico"),
         "não é a tabela TabTotais.db do Livro Caixa: falta o campo \"Histórico\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is named after the case, so the message has to keep two names apart: the path
        // of the file given, and the table it was checked against.
        const QString path = dir->filePath(QString::fromLatin1(c.name) + ".db");
        writeParadoxFile(path, c.fields, {});
        const QString error = checkError(path, c.table);
        EXPECT_TRUE(error.startsWith(path + ": ")) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
}

TEST(LegacySchema, SampleFilesOfOtherProgramsAreNoneOfTheFourTables)
{
    // No password is passed for the samples named encrypted; they too must be turned down for a
    // field they lack and not for being protected.
    const char* samples[] = {"paradoxdriver/date7.db", "paradoxdriver/encrypted.db", "paradoxdriver/encrypted35.db",
                             "pxlib-typsammlung/TypSammlung.DB"};
    for (const char* sample : samples)
        for (const LegacyTable* table :
             {&LegacyCompanyTable(), &LegacyEntriesTable(), &LegacyTotalsTable(), &LegacyPasswordTable()}) {
            SCOPED_TRACE(std::string(sample) + " as " + table->fileName.toStdString());
            // The text is compared only up to the field's name, which may differ with the sample
            // and the table.
            EXPECT_TRUE(
                checkError(fixturePath(sample), *table)
                    .contains(QStringLiteral("não é a tabela %1 do Livro Caixa: falta o campo").arg(table->fileName)));
        }
}

} // namespace
