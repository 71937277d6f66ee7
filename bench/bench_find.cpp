// Speed of "Localizar..." at 1,000,000 entries, through the find window on
// the data module's entries table, as in the program: for each kind of
// search, how long the user-interface thread is held when the search
// starts (the rest reads the file on the window's worker), and how long
// until the found entries are listed.

#include "support/budget.h"
#include "support/million_entries_program.h"
#include "find/find_window.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/mask_edit.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <cstdio>

namespace {

double seconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA\n", argv[0]);
        return 2;
    }
    PrepareWindowBench();
    TApplication app(argc, argv);
    OpenMillionEntriesProgram(argv[1]);
    FLocaliza = MakeForm<TFLocaliza>();
    FLocaliza->Show();
    (void)QTest::qWaitForWindowExposed(FLocaliza);

    const struct {
        const char* name;
        const char* history;
        const char* document;
        const char* amount;
        const char* amountTo;
        const char* firstDate;
        const char* lastDate;
    } searches[] = {
        {"a word of the history", "mercadorias", "", "", "", "", ""},
        {"a word no history holds", "aluguel do galpão", "", "", "", "", ""},
        {"a document", "", "4711", "", "", "", ""},
        {"an amount", "", "", "1.234,56", "", "", ""},
        {"a range of amounts", "", "", "1.234,00", "1.235,00", "", ""},
        {"a month", "", "", "", "", "01/03/2020", "31/03/2020"},
    };
    for (const auto& s : searches) {
        FLocaliza->Edit1->setText(QString::fromUtf8(s.history));
        FLocaliza->Edit2->setText(QString::fromUtf8(s.document));
        FLocaliza->Edit3->setText(QString::fromUtf8(s.amount));
        FLocaliza->Edit4->setText(QString::fromUtf8(s.amountTo));
        FLocaliza->MaskEdit1->SetText(QString::fromUtf8(s.firstDate));
        FLocaliza->MaskEdit2->SetText(QString::fromUtf8(s.lastDate));
        QElapsedTimer clock;
        clock.start();
        FLocaliza->BitBtn1->click();
        const double held = seconds(clock);
        while (FLocaliza->Searching())
            QTest::qWait(1);
        const double listed = seconds(clock);
        const int found = FLocaliza->Grid1->model()->rowCount();
        reportFigure(std::string("find, ") + s.name + ": user-interface thread held (1M entries)", held, "s", 0.05);
        reportFigure(std::string("find, ") + s.name + ": " + std::to_string(found) + " listed (1M entries)", listed,
                     "s", 0.5);
    }
    delete FLocaliza;
    FLocaliza = nullptr;
    return 0;
}
