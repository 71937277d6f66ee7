// "Localizar..." from the entries window, as a person uses it: Ctrl+F or the
// button, a word of the history, a document, amounts and a period typed
// into the boxes, Enter to find, the found entries in date order, Enter on
// one to make it the current entry of the search tab; the boxes' mistakes
// said in a box. And the search box's own jump saying when no entry begins
// with what was typed.

#include "entries_window_fixture.h"

#include "find/find_window.h"
#include "message_box_script.h"
#include "window_wait.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/db_text.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/page_control.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

const QString kError = QStringLiteral("Alvorenta - Erro");

class Find : public EntriesWindowFixture {
protected:
    void SetUp() override
    {
        EntriesWindowFixture::SetUp();
        addEntry(QDate(2001, 3, 10), QStringLiteral("Venda de mercadorias"), 1234.56, 0,
                 QStringLiteral("NF 8833")); // 1
        addEntry(QDate(2001, 1, 5), QStringLiteral("Pagamento de fornecedor"), 0, 1234.56,
                 QStringLiteral("REC 1"));                                                                        // 2
        addEntry(QDate(2001, 2, 20), QStringLiteral("Compra de MERCADORIAS"), 0, 80.10, QStringLiteral("NF 12")); // 3
        addEntry(QDate(2001, 4, 15), QStringLiteral("Água e luz"), 0, 95.30);                                     // 4
    }
    void TearDown() override
    {
        delete FLocaliza;
        FLocaliza = nullptr;
        EntriesWindowFixture::TearDown();
    }

    // Ctrl+F in the entries window: the find window comes, active.
    static void openFind()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        settle();
        ASSERT_NE(FLocaliza, nullptr);
        ASSERT_TRUE(WaitForActiveWindow(FLocaliza));
    }
    // Enter where the focus is, and the search's end awaited.
    static void findNow()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QElapsedTimer waited;
        waited.start();
        while (FLocaliza->Searching() && waited.elapsed() < 10000)
            QTest::qWait(5);
        settle();
    }
    // The found entries' numbers, as the grid lists them: "3 1".
    static QString found()
    {
        QStringList numbers;
        const QAbstractItemModel* model = FLocaliza->Grid1->model();
        for (int row = 0; row < model->rowCount(); ++row)
            numbers << model->index(row, 0).data().toString();
        return numbers.join(u' ');
    }
    static void clearBoxes()
    {
        for (QLineEdit* box : {FLocaliza->Edit1, FLocaliza->Edit2, FLocaliza->Edit3, FLocaliza->Edit4})
            box->clear();
        FLocaliza->MaskEdit1->SetText(QString());
        FLocaliza->MaskEdit2->SetText(QString());
    }
};

TEST_F(Find, AWordOfTheHistoryFindsItsEntriesAndEnterGoesToOne)
{
    openWindow();
    openFind();
    EXPECT_EQ(QApplication::focusWidget(), FLocaliza->Edit1);
    QTest::keyClicks(FLocaliza->Edit1, QStringLiteral("mercadorias"));
    findNow();
    EXPECT_EQ(found(), QStringLiteral("3 1")) << "in date order, whatever the case";
    EXPECT_EQ(FLocaliza->Label7->text(), QStringLiteral("2 lançamentos encontrados."));
    const QAbstractItemModel* model = FLocaliza->Grid1->model();
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("20/02/2001"));
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("Compra de MERCADORIAS"));
    EXPECT_EQ(model->index(0, 3).data().toString(), QStringLiteral("NF 12"));
    EXPECT_EQ(model->index(0, 5).data().toString(), QStringLiteral("80,10"));
    EXPECT_EQ(model->index(1, 4).data().toString(), QStringLiteral("1.234,56"));

    // The first found is selected and has the focus: Down, then Enter.
    ASSERT_EQ(QApplication::focusWidget(), FLocaliza->Grid1);
    QTest::keyClick(FLocaliza->Grid1, Qt::Key_Down);
    QTest::keyClick(FLocaliza->Grid1, Qt::Key_Return);
    ASSERT_TRUE(WaitForActiveWindow(FLancamento));
    settle();
    EXPECT_EQ(FLancamento->DBText1->Caption(), QStringLiteral("1"));
    EXPECT_EQ(FLancamento->ComboBox1->currentText(), QStringLiteral("N.Lançamento"));
    EXPECT_EQ(FLancamento->Edit1->text(), QStringLiteral("1"));
    EXPECT_TRUE(FLocaliza->isVisible()) << "the results stay for the next one";
}

// From another tab, with a cash book's period left on the table, the entry
// still comes up on the search tab.
TEST_F(Find, GoesToTheEntryFromAnyTabAndPeriod)
{
    openWindow();
    showTab(2);
    FTabelas->LancamentoTbl->SetFilter(QStringLiteral("Data = '05/01/2001'"));
    FTabelas->LancamentoTbl->SetFiltered(true);
    QTest::keyClick(FLancamento, Qt::Key_F, Qt::ControlModifier);
    settle();
    ASSERT_NE(FLocaliza, nullptr);
    ASSERT_TRUE(WaitForActiveWindow(FLocaliza));
    QTest::keyClicks(FLocaliza->Edit1, QStringLiteral("agua"));
    findNow();
    ASSERT_EQ(found(), QStringLiteral("4"));
    QTest::mouseClick(FLocaliza->BitBtn2, Qt::LeftButton);
    ASSERT_TRUE(WaitForActiveWindow(FLancamento));
    settle();
    EXPECT_EQ(FLancamento->PageControl1->ActivePage(), FLancamento->TabSheet1);
    EXPECT_FALSE(FTabelas->LancamentoTbl->Filtered());
    EXPECT_EQ(FLancamento->DBText1->Caption(), QStringLiteral("4"));
}

TEST_F(Find, TheBoxesTogether)
{
    openWindow();
    openFind();
    const struct {
        const char* name;
        const char* history;
        const char* document;
        const char* from;
        const char* to;
        const char* firstDate; // typed into the masked box
        const char* lastDate;
        const char* expected;
    } cases[] = {
        {"a document, another case", "", "nf", "", "", "", "", "3 1"},
        {"one amount, in or out", "", "", "1.234,56", "", "", "", "2 1"},
        {"a range of amounts", "", "", "80", "100", "", "", "3 4"},
        {"up to an amount", "", "", "", "90", "", "", "3"},
        {"a period", "", "", "", "", "01022001", "31032001", "3 1"},
        {"all of them", "de", "NF", "1000", "2000", "01012001", "", "1"},
        {"nothing found", "aluguel", "", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearBoxes();
        QTest::keyClicks(FLocaliza->Edit1, QString::fromUtf8(c.history));
        QTest::keyClicks(FLocaliza->Edit2, QString::fromUtf8(c.document));
        QTest::keyClicks(FLocaliza->Edit3, QString::fromUtf8(c.from));
        QTest::keyClicks(FLocaliza->Edit4, QString::fromUtf8(c.to));
        QTest::keyClicks(FLocaliza->MaskEdit1, QString::fromUtf8(c.firstDate));
        QTest::keyClicks(FLocaliza->MaskEdit2, QString::fromUtf8(c.lastDate));
        FLocaliza->Edit1->setFocus();
        findNow();
        EXPECT_EQ(found(), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(FLocaliza->Label7->text(), QStringLiteral("Nenhum lançamento encontrado."));
}

TEST_F(Find, WhatTheBoxesCannotTakeIsSaidAndNothingIsSearched)
{
    openWindow();
    openFind();
    const struct {
        const char* from;
        const char* to;
        const char* firstDate;
        const char* lastDate;
        const char* said;
    } cases[] = {
        {"", "", "", "", "Informe o que procurar: um texto do histórico, um documento, um valor ou um período."},
        {"12a", "", "", "", "\"12a\" não é um valor."},
        {"", "", "31022001", "", "\"31/02/2001\" não é uma data válida."},
        {"100", "10", "", "", "O primeiro valor é maior que o segundo."},
        {"", "", "01032001", "01022001", "A data inicial é posterior à final."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        clearBoxes();
        QTest::keyClicks(FLocaliza->Edit3, QString::fromUtf8(c.from));
        QTest::keyClicks(FLocaliza->Edit4, QString::fromUtf8(c.to));
        QTest::keyClicks(FLocaliza->MaskEdit1, QString::fromUtf8(c.firstDate));
        QTest::keyClicks(FLocaliza->MaskEdit2, QString::fromUtf8(c.lastDate));
        MessageBoxScript boxes;
        boxes.Expect(QString::fromUtf8(c.said), kError, MB_OK | MB_ICONERROR);
        QTest::mouseClick(FLocaliza->BitBtn1, Qt::LeftButton);
        boxes.Verify();
        EXPECT_FALSE(FLocaliza->Searching());
    }
}

// Enter moves from box to box round the whole window and never lands on
// "Localizar...": the find opens on Ctrl+F or a click only.
TEST_F(Find, EnterThroughTheBoxesNeverOpensTheFind)
{
    openWindow();
    FLancamento->ComboBox1->setFocus();
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(QApplication::focusWidget(), FLancamento->BitBtn2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    EXPECT_EQ(FLocaliza, nullptr);
}

// The search box keeps its jump to the nearest entry, and says when no
// entry begins with what was typed.
TEST_F(Find, TheSearchBoxSaysWhenNoEntryBeginsWithTheText)
{
    openWindow();
    const struct {
        bool byNumber;
        const char* typed;
        const char* current; // the entry the jump reaches: the nearest, or the last
        bool missed;
    } cases[] = {
        {false, "pag", "2", false},    {false, "agu", "4", false}, {false, "mercadorias", "2", true},
        {false, "NF 8833", "2", true}, {false, "zz", "1", true},   {true, "3", "3", false},
        {true, "5", "4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FLancamento->Edit1->clear();
        FLancamento->ComboBox1->setCurrentIndex(c.byNumber ? 1 : 0);
        FTabelas->LancamentoTbl->SetIndexName(c.byNumber ? QStringLiteral("Nancto") : QStringLiteral("Hstorico"));
        FLancamento->Label7->clear();
        type(FLancamento->Edit1, QString::fromUtf8(c.typed));
        if (c.missed) {
            EXPECT_TRUE(FLancamento->Label7->text().startsWith(QStringLiteral("nenhum lançamento começa com “")))
                << FLancamento->Label7->text().toStdString();
        } else {
            EXPECT_EQ(FLancamento->Label7->text(), QString());
        }
        EXPECT_LE(FLancamento->Label7->fontMetrics().horizontalAdvance(FLancamento->Label7->text()),
                  FLancamento->Label7->width());
        EXPECT_EQ(FLancamento->DBText1->Caption(), QString::fromUtf8(c.current));
    }
}

} // namespace
