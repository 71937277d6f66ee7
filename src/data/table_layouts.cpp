/*
 * Builds the field and index descriptions of the four installation tables and hands them out as
 * shared constants. Small helpers each make one FieldLayout, and layout() copies the stored part
 * of every field into the table's schema, so display settings and file structure come from a
 * single list. Each table is built on its first request and then returned by reference, while the
 * functions that return a TableSchema give a copy of its stored half.
 */
#include "data/table_layouts.h"

namespace {

const QString kAmountDisplay = QStringLiteral("###,###,##0.00");
const QString kAmountEdit = QStringLiteral("########0.00");
const QString kDateMask = QStringLiteral("!99/99/9999;1;_");

// A field the program shows and edits in the type's own way.
FieldLayout plain(const char* name, TFieldType type, int size = 0)
{
    FieldLayout field;
    // The name is decoded as UTF-8 because it may hold accents, as "Histórico" in the totals table
    // does.
    field.stored = {QString::fromUtf8(name), type, size};
    return field;
}

FieldLayout text(const char* name, int size, int displayWidth = -1)
{
    FieldLayout field = plain(name, TFieldType::ftString, size);
    field.displayWidth = displayWidth;
    return field;
}

FieldLayout number(const char* name)
{
    return plain(name, TFieldType::ftFloat);
}

FieldLayout date(const char* name)
{
    return plain(name, TFieldType::ftDate);
}

// An amount typed in a window edits as "1234,50"; one computed only shows.
enum class AmountEdit { Typed, Computed };

FieldLayout amount(const char* name, AmountEdit edit, int displayWidth = -1)
{
    FieldLayout field = number(name);
    field.displayFormat = kAmountDisplay;
    // A computed amount leaves editFormat empty and so has the display format alone.
    if (edit == AmountEdit::Typed)
        field.editFormat = kAmountEdit;
    field.displayWidth = displayWidth;
    field.currency = true;
    return field;
}

TableLayout layout(const QString& fileName, const QList<FieldLayout>& fields, const QList<IndexDef>& indexes = {})
{
    // The schema starts empty and is filled in the order of `fields`, so both lists keep the same
    // file order.
    TableLayout table{fileName, fields, {}};
    for (const FieldLayout& field : fields)
        table.schema.fields.append(field.stored);
    table.schema.indexes = indexes;
    return table;
}

TableLayout entries()
{
    FieldLayout entryNumber = plain("Nlancto", TFieldType::ftAutoInc);
    entryNumber.displayWidth = 12;
    entryNumber.readOnly = true;
    FieldLayout day = date("Data");
    day.displayWidth = 12;
    day.editMask = kDateMask;
    // Historico stores 80 characters but shows 64 in a grid, and Docto stores 8 and shows 10.
    // Nlancto closes the first two indexes so that entries with the same date or history come in
    // entry order.
    return layout(kMovtosFile,
                  {entryNumber, day, text("Historico", 80, 64), text("Docto", 8, 10),
                   amount("VrEntrada", AmountEdit::Typed, 12), amount("VrSaida", AmountEdit::Typed, 12),
                   amount("VrSaldo", AmountEdit::Computed, 12)},
                  {
                      {QStringLiteral("MovData"), {QStringLiteral("Data"), QStringLiteral("Nlancto")}, false},
                      {QStringLiteral("Hstorico"), {QStringLiteral("Historico"), QStringLiteral("Nlancto")}, true},
                      {QStringLiteral("Nancto"), {QStringLiteral("Nlancto")}, false},
                  });
}

} // namespace

const TableLayout& EmpresaTable()
{
    static const TableLayout table =
        layout(kEmpresaFile, {text("Nome", 40), text("Endereco", 40), text("Bairro", 20), text("Cidade", 20),
                              text("UF", 2), text("Registrojc", 15), text("CGC", 19), text("IEst", 20)});
    return table;
}

const TableLayout& MovtosTable()
{
    static const TableLayout table = entries();
    return table;
}

const TableLayout& TotaisTable()
{
    // NLanc is a plain number, not an auto-increment one, because the daily totals copy into it
    // the number each entry already has.
    static const TableLayout table =
        layout(kTotaisFile, {number("NLanc"), date("Data"), text("Histórico", 80), text("Documento", 8),
                             amount("VrEntrada", AmountEdit::Computed), amount("VrSaida", AmountEdit::Computed),
                             amount("VrSaldo", AmountEdit::Computed)});
    return table;
}

const TableLayout& SenhaTable()
{
    static const TableLayout table = layout(kSenhaFile, {text("Password", kPasswordFieldSize)},
                                            {{QStringLiteral("Password"), {QStringLiteral("Password")}, false}});
    return table;
}

TableSchema EmpresaLayout()
{
    return EmpresaTable().schema;
}

TableSchema MovtosLayout()
{
    return MovtosTable().schema;
}

TableSchema TotaisLayout()
{
    return TotaisTable().schema;
}

TableSchema SenhaLayout()
{
    return SenhaTable().schema;
}

const QList<TableLayout>& InstallationLayouts()
{
    // The list holds copies of the four tables, made once on the first call.
    static const QList<TableLayout> layouts = {EmpresaTable(), MovtosTable(), TotaisTable(), SenhaTable()};
    return layouts;
}
