/*
 * Creates password-protected table files in a temporary folder and makes the data module on them.
 * Tests then write rows through the module's own tables and fields. The helpers and the destructor
 * all go through the global FTabelas, so two instances must not overlap.
 */
#include "installation.h"

#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"

#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("senha das tabelas dos relatórios");

} // namespace

Installation::Installation()
{
    EXPECT_TRUE(m_folder.isValid());
    for (const TableLayout& layout : InstallationLayouts())
        TableFile::create(m_folder.filePath(layout.fileName), layout.schema, kPassword);
    // Password and alias are registered before the module that names the alias is created.
    Session.AddPassword(kPassword);
    Session.AddStandardAlias(kTablesAlias, m_folder.path() + QLatin1Char('/'), QStringLiteral("Paradox"));
    Application->CreateForm(FTabelas);
}

Installation::~Installation()
{
    // The folder member is destroyed after this body, so the files outlast the module.
    delete FTabelas;
    FTabelas = nullptr;
}

void Installation::addEntry(const QString& date, const QString& history, double in, double out, double balance)
{
    TTable* table = FTabelas->LancamentoTbl;
    table->Append();
    FTabelas->LancamentoTblData->SetAsString(date);
    FTabelas->LancamentoTblHistorico->SetAsString(history);
    FTabelas->LancamentoTblVrEntrada->SetAsFloat(in);
    FTabelas->LancamentoTblVrSaida->SetAsFloat(out);
    FTabelas->LancamentoTblVrSaldo->SetAsFloat(balance);
    table->Post();
}

void Installation::setCompany(const QStringList& values)
{
    TTable* table = FTabelas->EmpresaTbl;
    table->Edit();
    TStringField* fields[] = {FTabelas->EmpresaTblNome,   FTabelas->EmpresaTblEndereco, FTabelas->EmpresaTblBairro,
                              FTabelas->EmpresaTblCidade, FTabelas->EmpresaTblUF,       FTabelas->EmpresaTblRegistrojc,
                              FTabelas->EmpresaTblCGC,    FTabelas->EmpresaTblIEst};
    // Takes at most eight values, in the order of the array; a shorter list leaves the later
    // fields unchanged.
    for (int i = 0; i < values.size(); ++i)
        fields[i]->SetAsString(values[i]);
    table->Post();
}
