#include "data/tabelas.h"

#include "data/table_layouts.h"
#include "platform/forms/application.h"
#include "platform/errors/errors.h"

TFTabelas* FTabelas = nullptr;

namespace {

const QString kConfirmTitle = QStringLiteral("Alvorenta - Confirmação");

// The field `layout` describes, declared on `table` with the width, formats,
// mask and rights the windows and reports show it with.
void declare(TTable* table, const FieldLayout& layout)
{
    const FieldDef& stored = layout.stored;
    TField* field = nullptr;
    switch (stored.type) {
    case TFieldType::ftString:
        field = new TStringField(table, stored.name, stored.size);
        break;
    case TFieldType::ftDate:
        field = new TDateField(table, stored.name);
        break;
    case TFieldType::ftFloat: {
        auto* number = new TFloatField(table, stored.name);
        number->SetDisplayFormat(layout.displayFormat);
        number->SetEditFormat(layout.editFormat);
        number->SetCurrency(layout.currency);
        field = number;
        break;
    }
    case TFieldType::ftAutoInc:
        field = new TAutoIncField(table, stored.name);
        break;
    }
    field->SetDisplayWidth(layout.displayWidth);
    field->SetEditMask(layout.editMask);
    field->SetReadOnly(layout.readOnly);
}

// The new table belongs to the owner passed in and is still closed on return, so hooks and fields
// can be attached before Open().
TTable* newTable(QObject* owner, const QString& fileName)
{
    auto* table = new TTable(owner);
    table->SetDatabaseName(kTablesAlias);
    table->SetTableName(fileName);
    return table;
}

// A closed table over `layout`'s file declaring every field of the layout.
TTable* declaredTable(QObject* owner, const TableLayout& layout)
{
    TTable* table = newTable(owner, layout.fileName);
    for (const FieldLayout& field : layout.fields)
        declare(table, field);
    return table;
}

TDataSource* newSource(QObject* owner, TTable* table)
{
    auto* source = new TDataSource(owner);
    source->SetDataSet(table);
    return source;
}

template <class Field>
void bindField(TTable* table, int place, Field*& member)
{
    Q_ASSERT(dynamic_cast<Field*>(table->Fields(place)));
    member = static_cast<Field*>(table->Fields(place));
}

// Points the members at the table's declared fields, one each in the
// layout's order: the members are declared in that order, each as the class
// its field's type makes.
template <class... Field>
void bindFields(TTable* table, Field*&... members)
{
    Q_ASSERT(int(sizeof...(members)) == table->FieldCount());
    int place = 0;
    (bindField(table, place++, members), ...);
}

// Returning normally lets the deletion go on. The hooks return nothing, so an exception is the way
// to stop it.
void confirmDeletion(const QString& question)
{
    if (Application->MessageBox(question, kConfirmTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        throw EAbort();
}

} // namespace

TFTabelas::TFTabelas(QObject* owner) : TDataModule(owner)
{
    EmpresaTbl = declaredTable(this, EmpresaTable());
    EmpresaTbl->SetBeforeDelete([this](TTable* t) { EmpresaTblBeforeDelete(t); });
    bindFields(EmpresaTbl, EmpresaTblNome, EmpresaTblEndereco, EmpresaTblBairro, EmpresaTblCidade, EmpresaTblUF,
               EmpresaTblRegistrojc, EmpresaTblCGC, EmpresaTblIEst);
    EmpresaSrc = newSource(this, EmpresaTbl);

    LancamentoTbl = declaredTable(this, MovtosTable());
    LancamentoTbl->SetBeforeDelete([this](TTable* t) { LancamentoTblBeforeDelete(t); });
    bindFields(LancamentoTbl, LancamentoTblNlancto, LancamentoTblData, LancamentoTblHistorico, LancamentoTblDocto,
               LancamentoTblVrEntrada, LancamentoTblVrSaida, LancamentoTblVrSaldo);
    LancamentoSrc = newSource(this, LancamentoTbl);

    TotaisTbl = declaredTable(this, TotaisTable());
    bindFields(TotaisTbl, TotaisTblNLanc, TotaisTblData, TotaisTblHistrico, TotaisTblDocumento, TotaisTblVrEntrada,
               TotaisTblVrSaida, TotaisTblVrSaldo);
    TotaisSrc = newSource(this, TotaisTbl);

    // The password table declares no field: it takes the file's own.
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
    return declaredTable(owner, MovtosTable());
}

void TFTabelas::EmpresaTblBeforeDelete(TTable*)
{
    confirmDeletion(QStringLiteral("Confirma a exclusão desta Remessa?"));
}

// Reached through the lambda set in the constructor. The table argument is unused because the
// question does not depend on the row.
void TFTabelas::LancamentoTblBeforeDelete(TTable*)
{
    confirmDeletion(QStringLiteral("Confirma a exclusão deste Lançamento?"));
}
