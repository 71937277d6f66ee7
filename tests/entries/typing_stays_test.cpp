// Typing is the entries window's own. While an entry is typed (a new one) or
// edited (a stored one) there, the routines that reload the entries table
// from another window or tab (the cash book, the closing term's proposal,
// the export, each with the bring-up of the balances it begins with) neither
// post nor cancel it, nor does the main window's reindexing: they work on
// the stored rows, and the window keeps its row, state and boxes, so the
// rest of the typing lands where it belongs.

#include "build_wait.h"
#include "window_wait.h"
#include "entries_window_fixture.h"

#include "message_box_script.h"
#include "app/main_window.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/clock.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/db_grid.h"
#include "platform/forms/db_text.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/page_control.h"
#include "platform/forms/save_file_dialog.h"
#include "platform/forms/speed_button.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "reports/cash_book_report.h"
#include "reports/cash_book_window.h"
#include "reports/closing_term_window.h"
#include "reports/preview_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <cctype>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

enum Tab { kSearchTab = 0, kReportTab = 2 };

// What the user sees of the entries window and what its table stands on.
struct Seen {
    TDataSetState state;
    int position;
    QString number;
    QStringList boxes; // date, history, document, in, out
    QString index;
    QString filter;
    bool filtered;
    int gridRows;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out)
{
    *out << int(seen.state) << " at " << seen.position << " #" << seen.number.toStdString() << " ["
         << seen.boxes.join(u'|').toStdString() << "] " << seen.index.toStdString() << " '" << seen.filter.toStdString()
         << "' " << seen.filtered << " rows " << seen.gridRows;
}

// Types the text into the box key by key, letters outside ASCII ("ç", "ã")
// as the keyboard sends them: a key event carrying the letter.
void typeKeys(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class TypingStays : public EntriesWindowFixture {
protected:
    void SetUp() override
    {
        EntriesWindowFixture::SetUp();
        Clock::Pin(QDateTime(QDate(2024, 3, 28), QTime(9, 0)));
        Application->CreateForm(FRelLancamento);
        // Fifteen sales in February, then two March entries: 16 and 17. The
        // balances are not worked out yet, so each routine's bring-up of
        // the balances writes them.
        for (int day = 1; day <= 15; ++day)
            addEntry(QDate(2024, 2, day), QStringLiteral("Venda %1").arg(day, 2, 10, QLatin1Char('0')), 100);
        addEntry(QDate(2024, 3, 15), QStringLiteral("Inserido após saldos"), 0, 40);
        addEntry(QDate(2024, 3, 18), QStringLiteral("Pagamento de fornecedor"), 0, 250);
        openWindow();
    }
    void TearDown() override
    {
        closePreview();
        delete FLivroCaixa;
        FLivroCaixa = nullptr;
        delete FTermoFecha;
        FTermoFecha = nullptr;
        FRelLancamento = nullptr;
        Clock::Pin(QDateTime(QDate(2001, 5, 15), QTime(10, 30)));
        EntriesWindowFixture::TearDown();
    }

    static Seen seen()
    {
        TTable* table = FTabelas->LancamentoTbl;
        return {table->State(),
                table->RecNo(),
                FLancamento->DBText1->Caption(),
                {FLancamento->DBEdit2->text(), FLancamento->DBEdit3->text(), FLancamento->DBEdit5->text(),
                 FLancamento->DBEdit4->text(), FLancamento->DBEdit6->text()},
                table->IndexName(),
                table->Filter(),
                table->Filtered(),
                FLancamento->DBGrid1->model()->rowCount()};
    }
    // A key pressed in the box that has the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        settle();
    }
    static void toMainWindow()
    {
        FPrin->activateWindow();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
        settle();
    }
    static void backToEntriesWindow()
    {
        closePreview();
        FLancamento->activateWindow();
        ASSERT_TRUE(WaitForActiveWindow(FLancamento));
        settle();
    }
    static void closePreview()
    {
        if (!FVisualiza)
            return;
        FVisualiza->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FVisualiza = nullptr;
    }
    // Every text of every page of the preview, once its build has ended.
    static QString previewTexts()
    {
        if (!FVisualiza)
            return QStringLiteral("(no preview)");
        TQRPrinter* store = FVisualiza->QRPreview1->QRPrinter();
        if (!WaitForBuild(*store))
            return QStringLiteral("(build never ended)");
        QStringList texts;
        for (const auto& item : store->Texts())
            texts << item.text;
        return texts.join(u'\n');
    }
    // Relatórios → Livro Caixa in the main window, the period typed, "Visualiza".
    static QString cashBookOfTheMainWindow(const QString& start, const QString& end)
    {
        toMainWindow();
        FPrin->Livrocaixa1->trigger();
        if (!FLivroCaixa || !WaitForActiveWindow(FLivroCaixa))
            return QStringLiteral("(no period window)");
        QTest::keyClicks(FLivroCaixa->MaskEdit1, start);
        QTest::keyClick(FLivroCaixa->MaskEdit1, Qt::Key_Return);
        QTest::keyClicks(FLivroCaixa->MaskEdit2, end);
        QTest::mouseClick(FLivroCaixa->BitBtn1, Qt::LeftButton);
        settle();
        return previewTexts();
    }
};

// The user's own sequence: a new entry half typed, the book of March from
// the main window, and back to the entries window to finish the entry.
TEST_F(TypingStays, AHalfTypedEntryOutlivesTheCashBookOfTheMainWindow)
{
    const QStringList stored = storedEntries();
    press(Qt::Key_Insert);
    ASSERT_EQ(QApplication::focusWidget(), FLancamento->DBEdit2);
    QTest::keyClicks(FLancamento->DBEdit2, QStringLiteral("21032024"));
    type(FLancamento->DBEdit3, QStringLiteral("Segunda meia "));

    const QString book = cashBookOfTheMainWindow(QStringLiteral("01032024"), QStringLiteral("31032024"));
    EXPECT_TRUE(book.contains(QStringLiteral("Inserido após saldos"))) << book.toStdString();
    EXPECT_TRUE(book.contains(QStringLiteral("Pagamento de fornecedor"))) << book.toStdString();
    EXPECT_FALSE(book.contains(QStringLiteral("Segunda meia")))
        << "the book prints the stored entries: " << book.toStdString();
    EXPECT_EQ(storedEntries(), stored) << "nothing typed was stored";

    backToEntriesWindow();
    EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsInsert);
    EXPECT_EQ(FLancamento->DBText1->Caption(), QString()) << "still on the new entry";
    EXPECT_EQ(FLancamento->DBEdit2->text(), QStringLiteral("21/03/2024"));
    EXPECT_EQ(FLancamento->DBEdit3->text(), QStringLiteral("Segunda meia "));
    ASSERT_EQ(QApplication::focusWidget(), FLancamento->DBEdit3);

    typeKeys(QApplication::focusWidget(), QStringLiteral("digitação"));
    type(FLancamento->DBEdit5, QStringLiteral("M2"));
    type(FLancamento->DBEdit4, QStringLiteral("88"));
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FLancamento->Label7->text(), QStringLiteral("Lançamento salvo com sucesso"));
    QStringList expected = stored;
    expected << QStringLiteral("18|21/03/2024|Segunda meia digitação|M2|88|");
    EXPECT_EQ(storedEntries(), expected) << "entry 16 unchanged, the new entry whole";
}

// What the user is in the middle of when another routine runs.
struct Typing {
    const char* name;
    std::function<void()> start;
    const char* typedHistory; // a piece of the typed history that no stored entry has
    int entry;                // the entry typed in: 18 is the new one
    const char* storedAfterSave;
};

const Typing kTypings[] = {
    {"a new entry",
     [] {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
         QTest::keyClicks(FLancamento->DBEdit2, QStringLiteral("21032024"));
         FLancamento->DBEdit3->setFocus();
         QTest::keyClicks(FLancamento->DBEdit3, QStringLiteral("Segunda meia"));
     },
     "Segunda meia", 18, "18|21/03/2024|Segunda meia|||"},
    {"a stored entry",
     [] {
         QTest::keyClicks(FLancamento->Edit1, QStringLiteral("Inserido")); // entry 16
         FLancamento->DBEdit2->setFocus();
         FLancamento->DBEdit2->selectAll();
         QTest::keyClicks(FLancamento->DBEdit2, QStringLiteral("21032024"));
         FLancamento->DBEdit3->setFocus();
         QTest::keyClick(FLancamento->DBEdit3, Qt::Key_End);
         QTest::keyClicks(FLancamento->DBEdit3, QStringLiteral(" corrigido"));
     },
     "corrigido", 16, "16|21/03/2024|Inserido após saldos corrigido|||40"},
};

// A routine run while the typing waits, and what it gives: the preview's
// texts, the proposed date, the file's text, the boxes of the reindexing. From the stored rows, entry 16
// as stored, with the balance the routine's bring-up gave it. Posted, the
// typing would have shown there: its history in the book and the file, its
// date (later than every stored one) as the closing term's proposal.
struct Routine {
    const char* name;
    std::function<QString(const QString& folder)> run;
    const char* fromStoredRows; // what the routine gives from the stored rows
    const char* fromTyping;     // what it would give from the typing; nullptr: the typed history
};

class TypingStaysWhile : public TypingStays, public testing::WithParamInterface<std::tuple<int, int>> {
public:
    static const std::vector<Routine>& routines()
    {
        static const std::vector<Routine> all = {
            {"cash book of the main window",
             [](const QString&) {
                 return cashBookOfTheMainWindow(QStringLiteral("01032024"), QStringLiteral("31032024"));
             },
             "15/03/2024\nInserido após saldos\n40,00\n1.460,00", nullptr},
            {"cash book of the report tab",
             [](const QString&) {
                 showTab(kReportTab);
                 type(FLancamento->MaskEdit1, QStringLiteral("01032024"));
                 type(FLancamento->MaskEdit2, QStringLiteral("31032024"));
                 QTest::mouseClick(FLancamento->BitBtn1, Qt::LeftButton);
                 settle();
                 return previewTexts();
             },
             "15/03/2024\nInserido após saldos\n40,00\n1.460,00", nullptr},
            {"closing term's proposal",
             [](const QString&) {
                 toMainWindow();
                 FPrin->Termodeencerramento1->trigger();
                 if (!FTermoFecha || !WaitForActiveWindow(FTermoFecha))
                     return QStringLiteral("(no closing term window)");
                 const QString proposed = FTermoFecha->MaskEdit1->Text();
                 FTermoFecha->Close();
                 return proposed;
             },
             "18/03/2024", "21/03/2024"},
            {"export",
             [](const QString& folder) {
                 const QString file = QDir(folder).filePath(QStringLiteral("lancamentos.csv"));
                 const SaveFileHandler previous = SetSaveFileHandler([&](const SaveFileRequest&) { return file; });
                 toMainWindow();
                 MessageBoxScript boxes;
                 boxes.Expect("17 lançamentos exportados para " + QDir::toNativeSeparators(file) + ".",
                              "Alvorenta - Informação", MB_OK | MB_ICONINFORMATION);
                 FPrin->Exportar1->trigger();
                 boxes.Verify();
                 SetSaveFileHandler(previous);
                 QFile written(file);
                 return written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QString();
             },
             "16;15/03/2024;Inserido após saldos;;;40,00;1460,00\r\n", nullptr},
            {"reindex of the main window",
             [](const QString&) {
                 toMainWindow();
                 MessageBoxScript boxes;
                 boxes.Expect("Confirma a Reindexação?", "Alvorenta - Confirmação", MB_YESNO | MB_ICONQUESTION, IDYES);
                 boxes.Expect("Reindexação feita com sucesso.", "Alvorenta - Informação", MB_OK | MB_ICONINFORMATION);
                 FPrin->Reindexa1->trigger();
                 boxes.Verify();
                 return boxes.Shown().join(u'\n');
             },
             "Reindexação feita com sucesso.", nullptr},
        };
        return all;
    }
};

TEST_P(TypingStaysWhile, TheRoutineWorksOnTheStoredRowsAndLeavesTheTypingAlone)
{
    const Typing& typing = kTypings[std::get<0>(GetParam())];
    const Routine& r = routines()[size_t(std::get<1>(GetParam()))];
    const QStringList stored = storedEntries();
    typing.start();
    settle();
    const Seen before = seen();
    ASSERT_NE(before.state, TDataSetState::dsBrowse);

    const QString given = r.run(dir.path());
    EXPECT_TRUE(given.contains(QString::fromUtf8(r.fromStoredRows))) << given.toStdString();
    EXPECT_FALSE(given.contains(QString::fromUtf8(r.fromTyping ? r.fromTyping : typing.typedHistory)))
        << given.toStdString();
    EXPECT_EQ(storedEntries(), stored) << "nothing typed was stored";
    EXPECT_EQ(seen(), before) << "the row, its state and its boxes";

    // The user finishes: back to the window (and its first tab), and save.
    if (FLancamento->PageControl1->ActivePage() != FLancamento->TabSheet1)
        showTab(kSearchTab);
    backToEntriesWindow();
    click(FLancamento->SpeedButton6);
    QStringList expected = stored;
    if (typing.entry > expected.size())
        expected << QString::fromUtf8(typing.storedAfterSave);
    else
        expected[typing.entry - 1] = QString::fromUtf8(typing.storedAfterSave);
    EXPECT_EQ(storedEntries(), expected) << "the typing stored where it belongs, nothing else changed";
}

INSTANTIATE_TEST_SUITE_P(EveryRoutine, TypingStaysWhile,
                         testing::Combine(testing::Range(0, int(std::size(kTypings))),
                                          testing::Range(0, int(TypingStaysWhile::routines().size()))),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                             std::string name = std::string(kTypings[std::get<0>(info.param)].name) + " "
                                                + TypingStaysWhile::routines()[size_t(std::get<1>(info.param))].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
