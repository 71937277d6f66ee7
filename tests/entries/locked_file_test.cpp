// Saving an entry while another program holds the entries file: within
// about a second the user hears, in Portuguese, that the file is locked and
// the entry not stored; the entry stays in its boxes, and once the other
// program lets go the same save stores it.

#include "entries_window_fixture.h"

#include "data/table_layouts.h"
#include "lock_holder.h"
#include "message_box_script.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/speed_button.h"
#include "platform/table/table.h"

#include <QLabel>

#include <optional>

namespace {

class LockedFile : public EntriesWindowFixture {};

TEST_F(LockedFile, SaveSaysTheFileIsLockedThenStoresOnceItIsFree)
{
    openWindow();
    click(FLancamento->SpeedButton8);
    type(FLancamento->DBEdit2, QStringLiteral("01052001"));
    type(FLancamento->DBEdit3, QStringLiteral("Aluguel"));
    type(FLancamento->DBEdit4, QStringLiteral("100"));

    std::optional<LockHolder> other;
    other.emplace(dir.filePath(kMovtosFile), FixtureTablePassword(), LockHolder::Mode::Writers);
    ASSERT_TRUE(other->Holds());
    {
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("o arquivo está bloqueado por outro programa: o lançamento não foi gravado; "
                                    "feche o outro programa e salve de novo"),
                     QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        click(FLancamento->SpeedButton6);
    }
    EXPECT_NE(FLancamento->Label7->text(), QStringLiteral("Lançamento salvo com sucesso"));
    EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsInsert);
    EXPECT_EQ(FLancamento->DBEdit3->text(), QStringLiteral("Aluguel"));

    other.reset();
    click(FLancamento->SpeedButton6);
    EXPECT_EQ(FLancamento->Label7->text(), QStringLiteral("Lançamento salvo com sucesso"));
    EXPECT_EQ(FTabelas->LancamentoTbl->RecordCount(), 1);
}

} // namespace
