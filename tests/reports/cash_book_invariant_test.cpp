// The printed book adds up, over a generated book of three years and a few
// thousand entries whose stored balances are all wrong (never worked out):
// for every period, the balance brought forward plus the amounts in minus
// the amounts out of the printed rows is the last printed running balance;
// each printed balance is the one before it plus its row's in minus out; the
// totals row holds the sums of the rows; and a period brings forward the
// last balance printed for the period just before it.

#include "build_wait.h"
#include "installation.h"
#include "period_boxes.h"

#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/mask_edit.h"
#include "platform/report/qr_label.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "reports/cash_book_report.h"
#include "reports/preview_window.h"
#include "reports/run_cash_book.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

namespace {

// A printed amount in cents: "1.234,50" in the rows, "1234,5" in the title
// and the totals; "Não Tem" (the whole book) brings forward nothing.
qint64 cents(QString text)
{
    if (text == QStringLiteral("Não Tem"))
        return 0;
    text.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return std::llround(value * 100);
}

struct PrintedRow {
    qint64 in = 0, out = 0, balance = 0;
};

struct PrintedBook {
    qint64 broughtForward = 0;
    std::vector<PrintedRow> rows; // in printing order
    qint64 totalIn = 0, totalOut = 0, net = 0;
};

class CashBookInvariant : public testing::Test {
protected:
    void SetUp() override
    {
        Application->CreateForm(FRelLancamento);
        // About three thousand entries from 2001 to 2003, several a day on
        // busy days, typed in no particular order, amounts to the cent.
        QRandomGenerator random(20010301);
        const QDate first(2001, 1, 1);
        for (int i = 0; i < 3000; ++i) {
            const QDate date = first.addDays(random.bounded(3 * 365));
            const double in = random.bounded(3) == 0 ? 0 : random.bounded(500000) / 100.0;
            const double out = random.bounded(2) == 0 ? 0 : random.bounded(400000) / 100.0;
            const double wrong = random.bounded(100000) / 100.0;
            tables.addEntry(date.toString("dd/MM/yyyy"), QStringLiteral("lançamento %1").arg(i), in, out, wrong);
        }
    }
    void TearDown() override
    {
        FVisualiza = nullptr;
        FRelLancamento = nullptr;
    }

    // The book of the period as printed: what the preview's pages say.
    PrintedBook print(const QString& start, const QString& end)
    {
        FVisualiza = nullptr;
        boxes.start->SetText(start);
        boxes.end->SetText(end);
        RunCashBookReport(FTabelas->LancamentoTbl, boxes.start, boxes.end, FRelLancamento->QRLabel11,
                          FRelLancamento->QRLabel9, FRelLancamento->QRLabel10, FRelLancamento->QuickRep1);
        PrintedBook book;
        EXPECT_TRUE(FVisualiza);
        if (!FVisualiza)
            return book;
        const TQRPrinter& store = *FVisualiza->QRPreview1->QRPrinter();
        EXPECT_TRUE(WaitForBuild(store));
        // The rows by page and height on the page.
        std::map<std::pair<int, qint64>, PrintedRow> rows;
        for (const PageText& text : store.Texts()) {
            const auto at = std::make_pair(text.page, std::llround(text.box.top() * 1000));
            if (text.name == "QRDBText4")
                rows[at].in = cents(text.text);
            else if (text.name == "QRDBText5")
                rows[at].out = cents(text.text);
            else if (text.name == "QRDBText6")
                rows[at].balance = cents(text.text);
            else if (text.name == "QRLabel11")
                book.broughtForward = cents(text.text);
            else if (text.name == "QRExpr1")
                book.totalIn = cents(text.text);
            else if (text.name == "QRExpr2")
                book.totalOut = cents(text.text);
            else if (text.name == "QRExpr3")
                book.net = cents(text.text);
        }
        for (const auto& [at, row] : rows)
            book.rows.push_back(row);
        FVisualiza->close();
        return book;
    }

    // Checks the sums of one printed book; returns its last balance.
    static qint64 checkAddsUp(const PrintedBook& book)
    {
        qint64 balance = book.broughtForward, in = 0, out = 0;
        for (size_t r = 0; r < book.rows.size(); ++r) {
            const PrintedRow& row = book.rows[r];
            EXPECT_EQ(row.balance, balance + row.in - row.out) << "row " << r;
            balance = row.balance;
            in += row.in;
            out += row.out;
        }
        EXPECT_EQ(book.totalIn, in);
        EXPECT_EQ(book.totalOut, out);
        EXPECT_EQ(book.net, in - out);
        EXPECT_EQ(book.broughtForward + in - out, balance);
        return balance;
    }

    Installation tables;
    PeriodBoxes boxes;
};

TEST_F(CashBookInvariant, EveryPeriodAddsUpAndFollowsOnFromTheOneBefore)
{
    // The months of 2002, one after the other: each brings forward what the
    // one before ended with.
    std::optional<qint64> lastOfPrevious;
    for (int month = 1; month <= 12; ++month) {
        const QDate start(2002, month, 1);
        SCOPED_TRACE(start.toString("MM/yyyy").toStdString());
        const PrintedBook book =
            print(start.toString("dd/MM/yyyy"), start.addMonths(1).addDays(-1).toString("dd/MM/yyyy"));
        EXPECT_GT(book.rows.size(), 40u);
        if (lastOfPrevious) {
            EXPECT_EQ(book.broughtForward, *lastOfPrevious);
        }
        lastOfPrevious = checkAddsUp(book);
    }

    const PrintedBook whole = print(QStringLiteral("  /  /    "), QStringLiteral("  /  /    "));
    EXPECT_EQ(whole.rows.size(), 3000u);
    const qint64 end = checkAddsUp(whole);

    const struct {
        const char* start;
        const char* end;
    } others[] = {
        {"01/01/2001", "31/01/2001"}, // the first month: nothing before it
        {"15/06/2001", "14/06/2002"}, // a year across two calendar years
        {"10/10/2002", "10/10/2002"}, // one day
        {"01/01/2000", "31/12/2000"}, // before every entry
        {"01/01/2004", "31/12/2004"}, // after every entry
    };
    for (const auto& period : others) {
        SCOPED_TRACE(std::string(period.start) + " - " + period.end);
        checkAddsUp(print(period.start, period.end));
    }
    EXPECT_EQ(print("01/01/2001", "31/01/2001").broughtForward, 0);
    EXPECT_EQ(print("01/01/2004", "31/12/2004").broughtForward, end);
}

} // namespace
