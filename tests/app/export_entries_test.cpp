// "Exportar lançamentos..." of the main window: the file the user names gets
// every entry with its balance brought up to date, the box says how many;
// a cancelled dialog writes nothing, and a file that cannot be written is
// told by the error display and leaves nothing behind.

#include "entries_fixture.h"
#include "message_box_script.h"
#include "window_wait.h"

#include "app/main_window.h"
#include "platform/forms/application.h"
#include "platform/forms/save_file_dialog.h"
#include "platform/forms/screen.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class ExportMenu : public EntriesFixture {
protected:
    void SetUp() override
    {
        EntriesFixture::SetUp();
        openTables();
        addEntry(QDate(2001, 5, 2), QStringLiteral("Venda; à vista"), 100);
        addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"), 0, 30.5);
        FPrin = MakeForm<TFPrin>();
        FPrin->Show();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
        previous = SetSaveFileHandler([this](const SaveFileRequest& request) {
            asked = request;
            return answer;
        });
    }
    void TearDown() override
    {
        SetSaveFileHandler(previous);
        delete FPrin;
        FPrin = nullptr;
        EntriesFixture::TearDown();
    }

    QString answer;        // what the dialog gives back
    SaveFileRequest asked; // what it was asked
    SaveFileHandler previous;
};

TEST_F(ExportMenu, WritesTheChosenFileAndSaysHowManyEntries)
{
    answer = dir.filePath(QStringLiteral("maio.csv"));
    MessageBoxScript boxes;
    boxes.Expect("2 lançamentos exportados para " + QDir::toNativeSeparators(answer) + ".", "Alvorenta - Informação",
                 MB_OK | MB_ICONINFORMATION);
    FPrin->Exportar1->trigger();
    boxes.Verify();
    EXPECT_EQ(asked.suffix, "csv");
    EXPECT_TRUE(asked.suggested.endsWith("lancamentos.csv"));
    QFile file(answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QString::fromUtf8("\xEF\xBB\xBF")
                                                     + "Número;Data;Histórico;Documento;Entrada;Saída;Saldo\r\n"
                                                       "2;01/05/2001;Aluguel;;;30,50;-30,50\r\n"
                                                       "1;02/05/2001;\"Venda; à vista\";;100,00;;69,50\r\n");
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(ExportMenu, CancelledWritesNothing)
{
    answer.clear();
    FPrin->Exportar1->trigger(); // no box: the runner fails the test on one
    EXPECT_EQ(QDir(dir.path()).entryList({"*.csv"}), QStringList());
}

TEST_F(ExportMenu, AFileThatCannotBeWrittenIsToldAndLeavesNothing)
{
    answer = dir.filePath(QStringLiteral("não existe/maio.csv"));
    QStringList shown;
    const MessageBoxHandler before =
        Application->SetMessageBoxHandler([&](const QString& text, const QString&, int flags) {
            EXPECT_EQ(flags, MB_OK | MB_ICONERROR);
            shown << text;
            return IDOK;
        });
    FPrin->Exportar1->trigger();
    Application->SetMessageBoxHandler(before);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("O arquivo " + QDir::toNativeSeparators(answer) + " não pôde ser gravado: "))
        << shown[0].toStdString();
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("não existe"))).exists());
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

} // namespace
