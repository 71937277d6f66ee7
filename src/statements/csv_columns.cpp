/*
 * Finds out what the columns of a CSV statement hold from the wording of its header. Each header
 * cell is reduced to plain lower-case words, matched against fixed Portuguese and English names,
 * and its position stored under the role found. Nothing is refused here: a row with no known name
 * gives columns that are all -1, and the caller asks Usable(), which also lets it try several rows
 * as the header.
 */
#include "statements/csv_columns.h"

#include "platform/table/text_fold.h"

#include <QSet>

namespace {

// A header's name without case, accents or punctuation: "Valor (R$)" is
// "valor r", "Data Lançamento" is "data lancamento".
QString plainName(const QString& name)
{
    // Folding comes first because the names in roleOf are written in lower case without accents.
    // simplified() then leaves single blanks between words and none at the ends, which the
    // splitting in roleOf relies on.
    QString folded = FoldText(name);
    for (QChar& c : folded) {
        if (!c.isLetterOrNumber())
            c = u' ';
    }
    return folded.simplified();
}

bool oneOf(const QString& name, const QSet<QString>& names)
{
    return names.contains(name);
}

enum class Role { None, Date, Amount, Credit, Debit, Description, Id, Document };

// Takes a name already made plain by plainName. The tests run from the most specific to the
// loosest and the first that fits wins, so their order matters: "valor credito" must be met as a
// credit before its first word makes it an amount, and "data documento" is a date before its
// second word can make it a document.
Role roleOf(const QString& name)
{
    static const QSet<QString> dates = {QStringLiteral("data"), QStringLiteral("date"), QStringLiteral("dt"),
                                        QStringLiteral("dia")};
    static const QSet<QString> credits = {QStringLiteral("credito"), QStringLiteral("creditos"),
                                          QStringLiteral("entrada"), QStringLiteral("entradas"),
                                          QStringLiteral("credit"),  QStringLiteral("valor credito")};
    static const QSet<QString> debits = {QStringLiteral("debito"), QStringLiteral("debitos"),
                                         QStringLiteral("saida"),  QStringLiteral("saidas"),
                                         QStringLiteral("debit"),  QStringLiteral("valor debito")};
    static const QSet<QString> amounts = {QStringLiteral("valor"), QStringLiteral("amount"), QStringLiteral("montante"),
                                          QStringLiteral("quantia")};
    static const QSet<QString> descriptions = {
        QStringLiteral("descricao"), QStringLiteral("historico"),       QStringLiteral("lancamento"),
        QStringLiteral("memo"),      QStringLiteral("description"),     QStringLiteral("detalhe"),
        QStringLiteral("detalhes"),  QStringLiteral("estabelecimento"), QStringLiteral("titulo")};
    static const QSet<QString> ids = {QStringLiteral("id"),
                                      QStringLiteral("identificador"),
                                      QStringLiteral("identificacao"),
                                      QStringLiteral("fitid"),
                                      QStringLiteral("codigo"),
                                      QStringLiteral("id transacao"),
                                      QStringLiteral("id da transacao"),
                                      QStringLiteral("codigo da transacao")};
    static const QSet<QString> documents = {QStringLiteral("documento"),    QStringLiteral("docto"),
                                            QStringLiteral("doc"),          QStringLiteral("cheque"),
                                            QStringLiteral("n documento"),  QStringLiteral("numero do documento"),
                                            QStringLiteral("nr documento"), QStringLiteral("num documento")};
    // The whole name when it is a single word, and empty for an empty header cell, which ends as
    // None.
    const QString first = name.section(u' ', 0, 0);
    // A first word is enough, so "credito r" from "Crédito (R$)" fits, but a name with "saldo" in
    // it speaks of a balance and must not be read as a movement. The debit and amount tests keep
    // the same rule.
    if (oneOf(name, credits) || (first == u"credito" && !name.contains(u"saldo")))
        return Role::Credit;
    if (oneOf(name, debits) || (first == u"debito" && !name.contains(u"saldo")))
        return Role::Debit;
    if (oneOf(name, dates) || first == u"data")
        return Role::Date;
    if (oneOf(name, amounts) || (first == u"valor" && !name.contains(u"saldo")))
        return Role::Amount;
    if (oneOf(name, descriptions) || first == u"descricao" || first == u"historico")
        return Role::Description;
    if (oneOf(name, ids))
        return Role::Id;
    // Here the word may stand anywhere, as in "tipo documento"; whole words are compared, so
    // "documentos" does not fit.
    const QStringList words = name.split(u' ');
    if (oneOf(name, documents) || words.contains(u"documento") || words.contains(u"docto"))
        return Role::Document;
    return Role::None;
}

} // namespace

CsvColumns RecogniseCsvColumns(const QStringList& header)
{
    CsvColumns columns;
    for (int i = 0; i < int(header.size()); ++i) {
        // Stays null for a name without a role, and the column is then passed over.
        int* slot = nullptr;
        switch (roleOf(plainName(header[i]))) {
        case Role::Date:
            slot = &columns.date;
            break;
        case Role::Amount:
            slot = &columns.amount;
            break;
        case Role::Credit:
            slot = &columns.credit;
            break;
        case Role::Debit:
            slot = &columns.debit;
            break;
        case Role::Description:
            slot = &columns.description;
            break;
        case Role::Id:
            slot = &columns.id;
            break;
        case Role::Document:
            slot = &columns.document;
            break;
        case Role::None:
            break;
        }
        // The first column of a kind counts ("Data" before "Data Valor").
        if (slot && *slot < 0)
            *slot = i;
    }
    return columns;
}
