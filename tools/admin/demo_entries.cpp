/*
 * Simulates a shop's till day by day and returns the entries sorted by the day each was typed.
 * Fixed and random entries alike pass through one lambda that keeps the running cash, and payments
 * are weighed against that cash before they are added. All draws come from a single seeded
 * generator, so adding, dropping or reordering one draw changes the entries that follow it.
 */
#include "demo_entries.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

struct Kind {
    const char* history;
    const char* docto; // prefix of the document number, "" for none
    double least;      // amount range, in reais
    double most;
    bool income;
};

// Each row has the same chance of being drawn, so the mix of entries is set by the number of rows:
// 5 of the 16 bring money in.
const Kind kKinds[] = {
    {"Venda à vista", "CF", 35, 900, true},
    {"Venda de mercadorias", "NF", 120, 2500, true},
    {"Recebimento de cliente - duplicata", "DP", 300, 4200, true},
    {"Prestação de serviços", "NFS", 150, 1800, true},
    {"Retirada do banco para o caixa", "", 500, 3000, true},
    {"Pagamento de fornecedor", "NF", 200, 3500, false},
    {"Compra de material de escritório", "NF", 25, 380, false},
    {"Conta de energia elétrica", "", 180, 650, false},
    {"Conta de água e esgoto", "", 60, 240, false},
    {"Telefone e internet", "", 90, 320, false},
    {"Combustível", "CF", 80, 400, false},
    {"Frete de mercadorias", "CT", 60, 700, false},
    {"Manutenção de equipamentos", "OS", 120, 900, false},
    {"Tarifa bancária", "", 12, 65, false},
    {"Depósito bancário", "", 800, 5000, false},
    {"Lanche para reunião com cliente", "", 20, 120, false},
};

Money amount(QRandomGenerator& random, double least, double most)
{
    return Money::FromFloat(least + random.generateDouble() * (most - least));
}

Money reais(qint64 whole)
{
    return Money::FromCents(whole * 100);
}

// The number runs from 100 to 9998, as the upper bound is excluded. A prefix may have three
// letters at most: "NFS 9998" already fills the 8 characters allowed for docto.
QString documentNumber(QRandomGenerator& random, const char* prefix)
{
    if (!*prefix)
        return {};
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(prefix)).arg(random.bounded(100, 9999));
}

} // namespace

std::vector<DemoEntry> DemoEntries(const QDate& first, const QDate& last, quint32 seed)
{
    QRandomGenerator random(seed);
    struct Typed {
        DemoEntry entry;
        QDate typedOn; // the day it was typed in; most on its own date
    };
    std::vector<Typed> typed;
    Money cash;
    // Only payments are typed late: a receipt typed late would sort after
    // the same day's payments and could show the cash below zero.
    const auto add = [&](const QDate& day, const QString& history, const QString& docto, Money in, Money out) {
        // Cash follows the date of the entry, not the day it was typed, so it matches the balances
        // later computed in date order.
        cash += in - out;
        // About 8 payments in 100 are typed 1 to 5 days late. Receipts use no draw here, because
        // the test stops at the first condition. The typing day can fall after the last date; it
        // serves only for sorting and is not returned.
        const bool late = out > Money() && random.bounded(100) < 8;
        typed.push_back({{day, history, docto, in, out}, late ? day.addDays(random.bounded(1, 6)) : day});
    };
    // A fixed payment the till cannot cover is preceded by money from the bank.
    const auto pay = [&](const QDate& day, const QString& history, const QString& docto, Money out) {
        // Keeps at least 200 in the till. With 1500 in cash and 1850 to pay, 1850 exceeds 1300, so
        // 2850 is brought in first and 2500 remains after the payment.
        if (out > cash - reais(200))
            add(day, QStringLiteral("Retirada do banco para o caixa"), QString(), out + reais(1000), Money());
        add(day, history, docto, Money(), out);
    };
    add(first, QStringLiteral("Saldo inicial em caixa"), QString(), reais(5000), Money());
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (day.dayOfWeek() == Qt::Sunday)
            continue;
        if (day.day() == 5) {
            pay(day, QStringLiteral("Aluguel da loja"), QStringLiteral("REC %1").arg(day.month()), reais(1850));
            pay(day, QStringLiteral("Salários e encargos"), QStringLiteral("FOLHA"), reais(3200));
        }
        if (day.day() == 20)
            pay(day, QStringLiteral("Impostos - DAS"), QStringLiteral("DAS"), amount(random, 380, 900));
        // Upper bounds are excluded: 0 to 2 attempts on a Saturday, 1 to 5 on other days. An
        // attempt skipped below is not made up for.
        const int count = day.dayOfWeek() == Qt::Saturday ? int(random.bounded(0, 3)) : int(random.bounded(1, 6));
        for (int i = 0; i < count; ++i) {
            const Kind& kind = kKinds[random.bounded(int(std::size(kKinds)))];
            const Money value = amount(random, kind.least, kind.most);
            if (!kind.income && value > cash - reais(200))
                continue; // not enough in the till for this one today
            add(day, QString::fromUtf8(kind.history), documentNumber(random, kind.docto), kind.income ? value : Money(),
                kind.income ? Money() : value);
        }
    }
    // The sort must be stable: entries typed on the same day keep the order they were made in, so
    // a withdrawal from the bank stays ahead of the payment it covers.
    std::stable_sort(typed.begin(), typed.end(), [](const Typed& a, const Typed& b) { return a.typedOn < b.typedOn; });
    std::vector<DemoEntry> entries;
    entries.reserve(typed.size());
    for (Typed& t : typed)
        entries.push_back(std::move(t.entry));
    return entries;
}
