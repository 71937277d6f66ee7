// A CSV statement whose header names its columns in words the program does
// not know: the window asks, above the list, which column holds the date,
// the amount and the rest, each offered by its place, name and an example;
// with the answer it reads the file again. An answer without a date or an
// amount is refused and the question stays; so does one whose date column
// holds no dates, after the reading has said so.

#include "statement_window_fixture.h"

#include "message_box_script.h"
#include "platform/forms/bit_btn.h"
#include "statement_window/csv_column_choice.h"
#include "statement_window/statement_lines_model.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <cstdlib>

namespace {

using Col = StatementLinesModel::Column;

const QByteArray kOddHeader = "Quando;O que;Quanto\n"
                              "02/05/2001;DEPOSITO;250,00\n"
                              "03/05/2001;CHEQUE 0042;-90,10\n";

class ColumnsQuestion : public StatementWindowFixture {
protected:
    // Picks the item `steps` below (above, when negative) the current one of
    // a list, by keyboard.
    static void pick(QComboBox* list, int steps)
    {
        list->setFocus();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        settle();
    }
};

TEST_F(ColumnsQuestion, AsksForTheColumnsThenListsTheLines)
{
    const QString path = writeStatement(QStringLiteral("odd.csv"), kOddHeader);
    openStatement(path);
    ASSERT_FALSE(FExtrato.isNull());
    CsvColumnChoice* question = FExtrato->GroupBox1;
    ASSERT_TRUE(question->isVisible());
    EXPECT_EQ(FExtrato->Lines1->rowCount(), 0);
    EXPECT_FALSE(FExtrato->BitBtn1->isEnabled()) << "nothing to import yet";
    EXPECT_EQ(QApplication::focusWidget(), question->Date);
    ASSERT_EQ(question->Date->count(), 4);
    EXPECT_EQ(question->Date->itemText(0), QStringLiteral("(nenhuma)"));
    EXPECT_EQ(question->Date->itemText(1), QStringLiteral("Coluna 1: Quando - ex.: 02/05/2001"));
    EXPECT_EQ(question->Date->itemText(3), QStringLiteral("Coluna 3: Quanto - ex.: 250,00"));

    // Only the date: refused, the question stays.
    pick(question->Date, 1);
    {
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("Escolha a coluna da data e a do valor (ou as de crédito e débito)."),
                     QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        pressAccessKey(Qt::Key_L);
    }
    EXPECT_TRUE(question->isVisible());

    // The text taken for the date: the file does not read, the question
    // comes back as it was answered.
    pick(question->Date, 1);
    pick(question->Amount, 3);
    {
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("O arquivo %1, linha 2: a data \"DEPOSITO\" não é uma data válida.").arg(path),
                     QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        pressAccessKey(Qt::Key_L);
        waitForReading();
    }
    ASSERT_FALSE(FExtrato.isNull()) << "a wrong choice does not end the import";
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->Date->currentIndex(), 2);

    pick(question->Date, -1);
    pick(question->Text, 2);
    pressAccessKey(Qt::Key_L);
    waitForReading();
    EXPECT_FALSE(question->isVisible());
    ASSERT_EQ(FExtrato->Lines1->rowCount(), 2);
    EXPECT_EQ(cell(1, Col::DateColumn), QStringLiteral("03/05/2001"));
    EXPECT_EQ(cell(1, Col::HistoryColumn), QStringLiteral("CHEQUE 0042"));
    EXPECT_EQ(cell(1, Col::OutColumn), QStringLiteral("90,10"));
    EXPECT_EQ(totals(), QStringLiteral("Entradas: 250,00|Saídas: 90,10|Lançamentos: 2"));
}

} // namespace
