// livrocaixa-admin demo PASTA: fills a folder made by init with a sample
// company and about three years of entries, with their running balances.

#include "admin_command.h"
#include "demo_entries.h"
#include "installation.h"

#include "data/company_place.h"
#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/number_text.h"
#include "platform/table/table.h"

#include <QDir>

#include <cstdio>

namespace {

// With the seed fixed, two runs on the same day give the same entries. On another day the date
// range moves, and the entries change with it.
constexpr quint32 kDemoSeed = 20010301;

// Gives back the address of the table it was handed, so that a caller can open and ask in one
// expression, as runDemo does with RecordCount. The caller keeps ownership.
TTable* openIn(TTable& table, const QString& dir, const QString& file)
{
    table.SetDatabaseName(dir);
    table.SetTableName(file);
    table.Open();
    return &table;
}

void set(TTable& table, const char* field, const QString& value)
{
    table.FieldByName(QString::fromUtf8(field))->SetAsString(value);
}

// runDemo goes on only when the company table has no record, so Edit has no existing row to change
// here and the values posted become the one company record.
void fillCompany(const QString& dir)
{
    TTable company;
    openIn(company, dir, kEmpresaFile);
    company.Edit();
    set(company, "Nome", QStringLiteral("Alvorenta Comércio de Papelaria Ltda"));
    set(company, "Endereco", QStringLiteral("Rua das Palmeiras, 123"));
    set(company, "Bairro", QStringLiteral("Centro"));
    set(company, "Cidade", QStringLiteral("São José dos Campos"));
    set(company, "UF", QStringLiteral("SP"));
    set(company, "Registrojc", QStringLiteral("35212345678"));
    set(company, "CGC", QStringLiteral("12.345.678/0001-90"));
    set(company, "IEst", QStringLiteral("645.123.456.110"));
    company.Post();
    company.Close();
}

// Works in two passes over one open table: the first appends the sample in typing order, the
// second walks it by date to write the balances. They cannot be merged, because a payment typed
// late belongs earlier in the date order than its place in the sample.
int fillEntries(const QString& dir)
{
    TTable entries;
    openIn(entries, dir, kMovtosFile);
    const QDate last = QDate::currentDate();
    // The extra day makes the range three years with both ends counted: run on 15/03/2024, it
    // starts on 16/03/2021.
    const std::vector<DemoEntry> sample = DemoEntries(last.addYears(-3).addDays(1), last, kDemoSeed);
    TField* data = entries.FieldByName(QStringLiteral("Data"));
    TField* historico = entries.FieldByName(QStringLiteral("Historico"));
    TField* docto = entries.FieldByName(QStringLiteral("Docto"));
    TField* entrada = entries.FieldByName(QStringLiteral("VrEntrada"));
    TField* saida = entries.FieldByName(QStringLiteral("VrSaida"));
    TField* saldo = entries.FieldByName(QStringLiteral("VrSaldo"));
    for (const DemoEntry& e : sample) {
        entries.Append();
        data->SetAsDateTime(e.date);
        historico->SetAsString(e.history);
        docto->SetAsString(e.docto);
        // The side without an amount is left unset, not written as 0. The balance pass below still
        // reads both fields and relies on an unset one counting as zero.
        if (e.in != Money())
            entrada->SetAsMoney(e.in);
        if (e.out != Money())
            saida->SetAsMoney(e.out);
        entries.Post();
    }
    // The running balances in date order, as the balances tab computes them.
    entries.SetIndexName(QStringLiteral("MovData"));
    // Carried from record to record: 5000 in gives 5000, then 1850 out gives 3150. The loop writes
    // only VrSaldo, never the date, so posting a record does not change its place in the walk.
    Money balance;
    for (entries.First(); !entries.Eof(); entries.Next()) {
        entries.Edit();
        balance += entrada->AsMoney() - saida->AsMoney();
        saldo->SetAsMoney(balance);
        entries.Post();
    }
    entries.Close();
    return int(sample.size());
}

int runDemo(const AdminArguments& args)
{
    // The hold is taken before the tables are looked at, so that what the emptiness check finds
    // still stands when the files are replaced.
    const QString dir = RequirePlace(args.At(0));
    HoldInstallation(dir);
    RequireInstallation(dir);
    UseTablePassword();
    {
        // The inner block ends the life of both tables before ReplaceFiles works on the same
        // files. The entries table is opened only if the company table turned out empty.
        TTable company;
        TTable entries;
        if (openIn(company, dir, kEmpresaFile)->RecordCount() > 0
            || openIn(entries, dir, kMovtosFile)->RecordCount() > 0)
            throw Exception(QStringLiteral("%1 já tem empresa ou lançamentos; a demonstração só preenche "
                                           "tabelas vazias.")
                                .arg(ShownPlace(dir)));
    }
    int count = 0;
    // Both fillers write to the scratch place passed in, not to dir. The count is captured by
    // reference because it is known only after fillEntries has run and is printed below.
    ReplaceFiles(dir, {kEmpresaFile, kMovtosFile}, [&](const QString& scratch) {
        fillCompany(scratch);
        count = fillEntries(scratch);
    });
    std::printf(
        "Demonstração criada em %s: uma empresa e %s.\n", ShownPlace(dir).toLocal8Bit().constData(),
        CountText(count, QStringLiteral("lançamento"), QStringLiteral("lançamentos")).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kDemo{{"demo",
                                      "preenche uma instalação vazia com uma empresa e três anos de lançamentos",
                                      {{"PASTA", "a pasta ou o endereço de uma empresa criada com init"}},
                                      {},
                                      runDemo}};

} // namespace
