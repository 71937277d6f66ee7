#include "data/tabelas.h"

#include "data/table_layouts.h"
#include "platform/forms/application.h"
#include "platform/errors/errors.h"

TFTabelas* FTabelas = nullptr;

namespace {

const QString kAmountDisplay = QStringLiteral("###,###,##0.00");
const QString kAmountEdit = QStringLiteral("########0.00");
const QString kDateMask = QStringLiteral("!99/99/9999;1;_");
const QString kConfirmTitle = QStringLiteral("Alvorenta - Confirmação");

TTable* newTable(QObject* owner, const QString& fileName)
{
    auto* table = new TTable(owner);
    table->SetDatabaseName(kTablesAlias);
    table->SetTableName(fileName);
    return table;
}

TDataSource* newSource(QObject* owner, TTable* table)
{
    auto* source = new TDataSource(owner);
    source->SetDataSet(table);
    return source;
}

// An amount typed in the window edits as "1234,50"; one computed shows only.
enum class AmountEdit { Typed, Computed };

TFloatField* money(TTable* table, const char* name, int displayWidth, AmountEdit edit)
{
    auto* field = new TFloatField(table, QString::fromUtf8(name));
    field->SetDisplayFormat(kAmountDisplay);
    if (edit == AmountEdit::Typed)
        field->SetEditFormat(kAmountEdit);
    if (displayWidth > 0)
        field->SetDisplayWidth(displayWidth);
    field->SetCurrency(true);
    return field;
}

struct EntryFields {
    TAutoIncField* nlancto;
    TDateField* data;
    TStringField* historico;
    TStringField* docto;
    TFloatField* vrEntrada;
    TFloatField* vrSaida;
    TFloatField* vrSaldo;
};

// The fields of the entries table, with their widths, formats and mask.
EntryFields declareEntryFields(TTable* table)
{
    EntryFields fields{};
    fields.nlancto = new TAutoIncField(table, QStringLiteral("Nlancto"));
    fields.nlancto->SetDisplayWidth(12);
    fields.nlancto->SetReadOnly(true);
    fields.data = new TDateField(table, QStringLiteral("Data"));
    fields.data->SetDisplayWidth(12);
    fields.data->SetEditMask(kDateMask);
    fields.historico = new TStringField(table, QStringLiteral("Historico"), 80);
    fields.historico->SetDisplayWidth(64);
    fields.docto = new TStringField(table, QStringLiteral("Docto"), 8);
    fields.docto->SetDisplayWidth(10);
    fields.vrEntrada = money(table, "VrEntrada", 12, AmountEdit::Typed);
    fields.vrSaida = money(table, "VrSaida", 12, AmountEdit::Typed);
    fields.vrSaldo = money(table, "VrSaldo", 12, AmountEdit::Computed);
    return fields;
}

void confirmDeletion(const QString& question)
{
    if (Application->MessageBox(question, kConfirmTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        throw EAbort();
}

} // namespace

TFTabelas::TFTabelas(QObject* owner) : TDataModule(owner)
{
    EmpresaTbl = newTable(this, kEmpresaFile);
    EmpresaTbl->SetBeforeDelete([this](TTable* t) { EmpresaTblBeforeDelete(t); });
    EmpresaTblNome = new TStringField(EmpresaTbl, QStringLiteral("Nome"), 40);
    EmpresaTblEndereco = new TStringField(EmpresaTbl, QStringLiteral("Endereco"), 40);
    EmpresaTblBairro = new TStringField(EmpresaTbl, QStringLiteral("Bairro"), 20);
    EmpresaTblCidade = new TStringField(EmpresaTbl, QStringLiteral("Cidade"), 20);
    EmpresaTblUF = new TStringField(EmpresaTbl, QStringLiteral("UF"), 2);
    EmpresaTblRegistrojc = new TStringField(EmpresaTbl, QStringLiteral("Registrojc"), 15);
    EmpresaTblCGC = new TStringField(EmpresaTbl, QStringLiteral("CGC"), 19);
    EmpresaTblIEst = new TStringField(EmpresaTbl, QStringLiteral("IEst"), 20);
    EmpresaSrc = newSource(this, EmpresaTbl);

    LancamentoTbl = newTable(this, kMovtosFile);
    LancamentoTbl->SetBeforeDelete([this](TTable* t) { LancamentoTblBeforeDelete(t); });
    const EntryFields fields = declareEntryFields(LancamentoTbl);
    LancamentoTblNlancto = fields.nlancto;
    LancamentoTblData = fields.data;
    LancamentoTblHistorico = fields.historico;
    LancamentoTblDocto = fields.docto;
    LancamentoTblVrEntrada = fields.vrEntrada;
    LancamentoTblVrSaida = fields.vrSaida;
    LancamentoTblVrSaldo = fields.vrSaldo;
    LancamentoSrc = newSource(this, LancamentoTbl);

    TotaisTbl = newTable(this, kTotaisFile);
    TotaisTblNLanc = new TFloatField(TotaisTbl, QStringLiteral("NLanc"));
    TotaisTblData = new TDateField(TotaisTbl, QStringLiteral("Data"));
    TotaisTblHistrico = new TStringField(TotaisTbl, QStringLiteral("Histórico"), 80);
    TotaisTblDocumento = new TStringField(TotaisTbl, QStringLiteral("Documento"), 8);
    TotaisTblVrEntrada = money(TotaisTbl, "VrEntrada", 0, AmountEdit::Computed);
    TotaisTblVrSaida = money(TotaisTbl, "VrSaida", 0, AmountEdit::Computed);
    TotaisTblVrSaldo = money(TotaisTbl, "VrSaldo", 0, AmountEdit::Computed);
    TotaisSrc = newSource(this, TotaisTbl);

    SenhaTbl = newTable(this, kSenhaFile);
    SenhaTbl->SetIndexFieldNames(QStringLiteral("Password"));

    // All four open at creation, in this order; a failure leaves the
    // construction (and the form factory clears FTabelas).
    EmpresaTbl->Open();
    LancamentoTbl->Open();
    TotaisTbl->Open();
    SenhaTbl->Open();
}

TTable* TFTabelas::ReportedEntries() const
{
    return m_routineEntries ? m_routineEntries : LancamentoTbl;
}

TTable* NewEntriesTable(QObject* owner)
{
    TTable* table = newTable(owner, kMovtosFile);
    declareEntryFields(table);
    return table;
}

void TFTabelas::EmpresaTblBeforeDelete(TTable*)
{
    confirmDeletion(QStringLiteral("Confirma a exclusão desta Remessa?"));
}

void TFTabelas::LancamentoTblBeforeDelete(TTable*)
{
    confirmDeletion(QStringLiteral("Confirma a exclusão deste Lançamento?"));
}
