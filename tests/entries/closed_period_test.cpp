// The entries window on a closed period, driven as a person would: an entry
// dated on or before the closing date cannot be saved changed, deleted or
// added; the box says why and the typed text stays in the boxes, nothing
// written. An entry after it is saved as always. "&Estornar..." corrects a
// closed entry by a new one, once.

#include "entries_window_fixture.h"

#include "ledger/closed_period.h"
#include "ledger/ledger_tables.h"
#include "message_box_script.h"
#include "passwords/password_hash.h"
#include "periods/closing.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/db_text.h"
#include "platform/forms/speed_button.h"
#include "platform/table/field.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString kError = QStringLiteral("Alvorenta - Erro");
const QString kPassword = QStringLiteral("senha do caixa");

class ClosedPeriodInWindow : public EntriesWindowFixture {
protected:
    void SetUp() override
    {
        RegisterLedger(); // as the program does at start
        EntriesWindowFixture::SetUp();
        TTable* passwords = FTabelas->SenhaTbl;
        passwords->Append();
        passwords->FieldByName(QStringLiteral("Password"))->SetAsString(HashPassword(kPassword));
        passwords->Post();
        addEntry(QDate(2001, 3, 5), QStringLiteral("Venda balcão"), 100); // 1
        addEntry(QDate(2001, 3, 31), QStringLiteral("Aluguel"), 0, 40);   // 2
        addEntry(QDate(2001, 4, 2), QStringLiteral("Venda abril"), 70);   // 3
        ClosePeriod(FTabelas->LancamentoTbl, FTabelas->SenhaTbl, QDate(2001, 3, 31), kPassword);
        openWindow();
    }

    // Makes entry `number` current as a person does: its number in the search box.
    static void goTo(int number)
    {
        type(FLancamento->ComboBox1, QStringLiteral("N"));
        FLancamento->Edit1->clear();
        type(FLancamento->Edit1, QString::number(number));
    }
    static QStringList boxes()
    {
        return {FLancamento->DBEdit2->text(), FLancamento->DBEdit3->text(), FLancamento->DBEdit5->text(),
                FLancamento->DBEdit4->text(), FLancamento->DBEdit6->text()};
    }
    static QString status() { return FLancamento->Label7->text(); }
};

// Changing an entry and saving it, by its date against the closing date
// (31/03/2001): before it and on it refused, after it saved.
TEST_F(ClosedPeriodInWindow, AChangedEntryIsSavedOnlyAfterTheClosingDate)
{
    const struct {
        int number;
        const char* refusal; // empty: saved
    } cases[] = {
        {1, "O lançamento 1 de 05/03/2001 pertence a um período fechado (até 31/03/2001). Para corrigir, faça um "
            "estorno."},
        {2, "O lançamento 2 de 31/03/2001 pertence a um período fechado (até 31/03/2001). Para corrigir, faça um "
            "estorno."},
        {3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        goTo(c.number);
        ASSERT_EQ(FLancamento->DBText1->Caption(), QString::number(c.number));
        const QStringList stored = storedEntries();
        FLancamento->DBEdit3->selectAll();
        type(FLancamento->DBEdit3, QStringLiteral("Corrigido"));
        const QStringList typed = boxes();
        ASSERT_EQ(typed[1], QStringLiteral("Corrigido"));
        const QString before = status();
        {
            MessageBoxScript script;
            if (*c.refusal)
                script.Expect(c.refusal, kError, MB_OK | MB_ICONERROR);
            click(FLancamento->SpeedButton6);
            script.Verify();
        }
        if (*c.refusal) {
            EXPECT_EQ(boxes(), typed) << "the typed text stays";
            EXPECT_EQ(storedEntries(), stored) << "nothing written";
            EXPECT_EQ(status(), before);
            click(FLancamento->SpeedButton5); // the stored values again
        } else {
            EXPECT_EQ(status(), QStringLiteral("Lançamento salvo com sucesso"));
            EXPECT_TRUE(storedEntries().join(u'\n').contains(QStringLiteral("3|02/04/2001|Corrigido")));
        }
    }
}

// A changed closed entry left by a click on another row of the grid is
// refused in the same box as its save: the row stays, the typed text too.
TEST_F(ClosedPeriodInWindow, AChangedClosedEntryLeftByTheGridIsRefusedAsItsSave)
{
    goTo(1);
    const QStringList stored = storedEntries();
    FLancamento->DBEdit3->selectAll();
    type(FLancamento->DBEdit3, QStringLiteral("Corrigido"));
    const QStringList typed = boxes();
    {
        MessageBoxScript script;
        script.Expect(ClosedEntryText(1, QDate(2001, 3, 5), QDate(2001, 3, 31)), kError, MB_OK | MB_ICONERROR);
        clickRow(FLancamento->DBGrid1, 2);
        script.Verify();
    }
    EXPECT_EQ(boxes(), typed) << "the typed text stays";
    EXPECT_EQ(FLancamento->DBText1->Caption(), QStringLiteral("1"));
    EXPECT_EQ(storedEntries(), stored) << "nothing written";
}

// A new entry dated in the closed period is refused with its typed text
// kept; dated after it, it is saved.
TEST_F(ClosedPeriodInWindow, ANewEntryIsSavedOnlyAfterTheClosingDate)
{
    const struct {
        const char* date;
        const char* refusal; // empty: saved
    } cases[] = {
        {"15/03/2001", "A data 15/03/2001 pertence a um período fechado (até 31/03/2001): um lançamento novo precisa "
                       "de data posterior. Para corrigir um lançamento fechado, faça um estorno."},
        {"31/03/2001", "A data 31/03/2001 pertence a um período fechado (até 31/03/2001): um lançamento novo precisa "
                       "de data posterior. Para corrigir um lançamento fechado, faça um estorno."},
        {"01/04/2001", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const QStringList stored = storedEntries();
        click(FLancamento->SpeedButton8);
        type(FLancamento->DBEdit2, QString::fromLatin1(c.date).remove(u'/'));
        type(FLancamento->DBEdit3, QStringLiteral("Troco"));
        type(FLancamento->DBEdit4, QStringLiteral("12,50"));
        const QStringList typed = boxes();
        {
            MessageBoxScript script;
            if (*c.refusal)
                script.Expect(c.refusal, kError, MB_OK | MB_ICONERROR);
            click(FLancamento->SpeedButton6);
            script.Verify();
        }
        if (*c.refusal) {
            EXPECT_EQ(boxes(), typed);
            EXPECT_EQ(storedEntries(), stored);
            click(FLancamento->SpeedButton1); // leaves the new entry unsaved
        } else {
            EXPECT_EQ(storedEntries().size(), stored.size() + 1);
        }
    }
}

// Deleting, after the confirmation: a closed entry stays; an open one goes.
TEST_F(ClosedPeriodInWindow, OnlyAnEntryAfterTheClosingDateIsDeleted)
{
    for (const int number : {1, 2, 3}) {
        SCOPED_TRACE(number);
        goTo(number);
        const QStringList stored = storedEntries();
        {
            MessageBoxScript script;
            script.Expect(QStringLiteral("Confirma a exclusão deste Lançamento?"),
                          QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION, IDYES);
            if (number < 3)
                script.Expect(
                    ClosedEntryText(number, number == 1 ? QDate(2001, 3, 5) : QDate(2001, 3, 31), QDate(2001, 3, 31)),
                    kError, MB_OK | MB_ICONERROR);
            click(FLancamento->SpeedButton7);
            script.Verify();
        }
        EXPECT_EQ(storedEntries().size(), number < 3 ? stored.size() : stored.size() - 1);
    }
}

// Answers the modal box about to open, once it shows: `answer` runs on it.
void whenBoxOpens(std::function<void(QWidget* box)> answer)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (QWidget* box = QApplication::activeModalWidget(); box && box->isVisible()) {
            poll->deleteLater();
            poll->stop();
            answer(box);
        }
    });
    poll->start(10);
}

// "&Estornar..." on a closed entry: asked with the reason, one new entry,
// current and named in the status line; the original untouched; asked
// again, the window says it was reversed already.
TEST_F(ClosedPeriodInWindow, AClosedEntryIsReversedOnceByANewEntry)
{
    goTo(1);
    const QString original = storedEntries()[0];
    QString question;
    whenBoxOpens([&](QWidget* box) {
        question = box->findChild<QLabel*>()->text();
        QLineEdit* reason = box->findChild<QLineEdit*>();
        QTest::keyClicks(reason, QStringLiteral("valor lancado em dobro"));
        QTest::keyClick(reason, Qt::Key_Return);
    });
    QTest::keyClick(FLancamento, Qt::Key_E, Qt::AltModifier); // the button's access key clicks it a moment later
    QTest::qWait(300);
    settle();
    EXPECT_TRUE(question.startsWith(QStringLiteral("Estornar o lançamento 1 de 05/03/2001 (Venda balcão; entrada "
                                                   "100,00, saída 0,00)?")))
        << question.toStdString();
    const QStringList stored = storedEntries();
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[0], original);
    EXPECT_TRUE(stored[3].startsWith(QStringLiteral("4|")));
    EXPECT_TRUE(stored[3].contains(QStringLiteral("|Estorno lanç. 1 de 05/03/2001: valor lancado em dobro|")))
        << stored[3].toStdString();
    EXPECT_EQ(FLancamento->DBText1->Caption(), QStringLiteral("4"));
    EXPECT_EQ(status(), QStringLiteral("Estorno gravado: lançamento 4"));

    goTo(1);
    {
        MessageBoxScript script;
        script.Expect(QStringLiteral("O lançamento 1 já foi estornado pelo lançamento 4."),
                      QStringLiteral("Alvorenta - Informação"), MB_OK | MB_ICONINFORMATION);
        QTest::mouseClick(FLancamento->BitBtn3, Qt::LeftButton);
        settle();
    }
    EXPECT_EQ(storedEntries().size(), 4);
}

// Esc in the question, or a reason left blank, reverses nothing.
TEST_F(ClosedPeriodInWindow, AReversalNotConfirmedWritesNothing)
{
    goTo(2);
    bool blankTakesNothing = false;
    whenBoxOpens([&](QWidget* box) {
        QLineEdit* reason = box->findChild<QLineEdit*>();
        QTest::keyClicks(reason, QStringLiteral("   "));
        QTest::keyClick(reason, Qt::Key_Return); // a blank reason: the button takes nothing
        blankTakesNothing = box->isVisible();
        QTest::keyClick(reason, Qt::Key_Escape);
    });
    QTest::mouseClick(FLancamento->BitBtn3, Qt::LeftButton);
    settle();
    EXPECT_TRUE(blankTakesNothing);
    EXPECT_EQ(storedEntries().size(), 3);
    EXPECT_EQ(FLancamento->DBText1->Caption(), QStringLiteral("2"));
}

} // namespace
