/*
 * Turns the finished counts, lists, dates and sums of an import into one Portuguese text.
 * FormatImportReport appends to a single string from top to bottom, so the order of its statements
 * is the order of the printed lines. The table, totals and sum lines are written in each report,
 * while the lines on dates, entries, passwords and the backup appear only when their field calls
 * for them. The small helpers fix the Brazilian format whatever the machine's locale, and nothing
 * here reads a table or changes the report.
 */
#include "admin/import_report.h"

#include <QDir>
#include <QLocale>

namespace {

const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

QString money(double value)
{
    // Two decimals with Brazilian separators: 1234.5 becomes "1.234,50".
    return kBrazil.toString(value, 'f', 2);
}
QString count(qint64 value)
{
    return kBrazil.toString(value);
}
QString date(const QDate& value)
{
    return value.toString(QStringLiteral("dd/MM/yyyy"));
}

// "  Movtos.DB: 7 lançamentos lidos, 1 gravado"; `ending` is "o" or "a",
// as the noun asks.
QString rows(const QString& table, const TableCount& c, const QString& noun, const QString& ending)
{
    // Noun and participle follow the read count, "gravado" the written one, each on its own. Only
    // 1 is singular, so zero gives "0 senhas lidas, 0 gravadas".
    const QString read =
        c.read == 1 ? noun + QStringLiteral(" lid") + ending : noun + QStringLiteral("s lid") + ending + u's';
    const QString written = QStringLiteral("gravad") + ending + (c.written == 1 ? QString() : QStringLiteral("s"));
    return QStringLiteral("  %1: %2 %3, %4 %5\n").arg(table, count(c.read), read, count(c.written), written);
}

QString numbers(const QList<qint64>& list)
{
    // Entry numbers are identifiers, so they get no thousands separator: 1234 stays "1234" here,
    // where count() would give "1.234".
    QStringList texts;
    for (const qint64 n : list)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

} // namespace

QString FormatImportReport(const LegacyImportReport& r)
{
    QString text = QStringLiteral("Importação concluída em %1\n").arg(QDir::toNativeSeparators(r.newDir));
    text += rows(QStringLiteral("empresa.db"), r.company, QStringLiteral("registro"), QStringLiteral("o"));
    text += rows(QStringLiteral("Movtos.DB"), r.entries, QStringLiteral("lançamento"), QStringLiteral("o"));
    text += rows(QStringLiteral("TabSenha.DB"), r.passwords, QStringLiteral("senha"), QStringLiteral("a"));
    text += r.totalsFound
                ? QStringLiteral("  TabTotais.db: não importada (derivada; o programa a refaz), criada vazia\n")
                : QStringLiteral("  TabTotais.db: não havia na instalação antiga; criada vazia\n");

    // Only firstDate is tested, so whoever fills the report must set lastDate along with it.
    if (r.firstDate.isValid())
        text += QStringLiteral("Lançamentos de %1 a %2\n").arg(date(r.firstDate), date(r.lastDate));
    if (!r.undated.isEmpty())
        text += QStringLiteral("Lançamentos sem data (já sem data na tabela antiga): %1\n").arg(numbers(r.undated));
    if (!r.unreadable.isEmpty()) {
        text += QStringLiteral("Lançamentos com valores ilegíveis na tabela antiga, gravados com o campo vazio:\n");
        for (const LegacyImportReport::Unreadable& u : r.unreadable)
            text += QStringLiteral("  nº %1: %2\n").arg(u.number).arg(u.fields.join(QStringLiteral(", ")));
    }
    if (!r.renumbered.isEmpty())
        text +=
            QStringLiteral("Lançamentos sem número na tabela antiga, numerados agora: %1\n").arg(numbers(r.renumbered));

    // Both sums are printed even when they agree; a difference is left for the reader to notice.
    text += QStringLiteral("Entradas: %1 na tabela antiga, %2 na nova\n").arg(money(r.inBefore), money(r.inAfter));
    text += QStringLiteral("Saídas:   %1 na tabela antiga, %2 na nova\n").arg(money(r.outBefore), money(r.outAfter));
    if (r.passwordsOfFullWidth)
        text += QStringLiteral("Atenção: a tabela antiga guardava só os 11 primeiros caracteres de cada senha; "
                               "quem digitava uma senha mais longa deve digitar agora só os 11 primeiros.\n");
    if (!r.backupDir.isEmpty())
        text += QStringLiteral("As tabelas que estavam na pasta foram guardadas em %1\n")
                    .arg(QDir::toNativeSeparators(r.backupDir));
    return text;
}
