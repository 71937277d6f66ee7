// The bound pick-only list and the bound read-only text.

#include "db_fixture.h"

#include "platform/forms/db_combo_box.h"
#include "platform/forms/db_text.h"

#include <QTest>

namespace {

class DbComboBox : public DbControlsTest {
protected:
    // The base set-up must run first, since the window and the data source used here come from it.
    // The window is the parent of the list and deletes it.
    void SetUp() override
    {
        DbControlsTest::SetUp();
        combo = new TDBComboBox(window.get());
        combo->setGeometry(10, 10, 80, 21);
        combo->SetItems({QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM")});
        combo->SetDataSource(source.get());
        combo->SetDataField(QStringLiteral("Historico"));
    }

    TDBComboBox* combo = nullptr;
};

struct Stored {
    const char* name;
    const char* value;
    int index;
};

// The fixture already derives from a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base.
class DbComboBoxStored : public DbComboBox, public testing::WithParamInterface<Stored> {};

// The match is exact, including case: "al" does not select AL. Without a match the index is -1 and
// the list shows no text, even though the field holds one.
TEST_P(DbComboBoxStored, SelectsTheItemEqualToTheField)
{
    addEntry(QStringLiteral("05/03/2001"), QString::fromUtf8(GetParam().value));
    showWindow();
    EXPECT_EQ(combo->ItemIndex(), GetParam().index);
    EXPECT_EQ(combo->currentText(), GetParam().index < 0 ? QString() : QString::fromUtf8(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Cases, DbComboBoxStored,
                         testing::Values(Stored{"InTheList", "AL", 1}, Stored{"NotInTheList", "XX", -1},
                                         Stored{"OtherCase", "al", -1}, Stored{"Empty", "", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// XX is not in the list, so the first Down picks item 0 and the second item 1. Each pick reaches
// the field at once, without waiting for the focus to leave.
TEST_F(DbComboBox, PickingWritesTheField)
{
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("XX"));
    showWindow();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Historico->AsString(), QStringLiteral("AC"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(Historico->AsString(), QStringLiteral("AL"));
    table->Cancel();
    EXPECT_EQ(combo->ItemIndex(), -1) << "the stored value again";
}

// With no row to edit, the pick opens a new one, which Post then stores as the only record.
TEST_F(DbComboBox, PickingOnAnEmptyTableStartsTheRow)
{
    showWindow();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(table->State(), TDataSetState::dsInsert);
    table->Post();
    EXPECT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(Historico->AsString(), QStringLiteral("AC"));
}

TEST_F(DbComboBox, TextShowsTheDisplayTextAndFollowsTheRow)
{
    auto* text = new TDBText(window.get());
    text->setGeometry(100, 10, 100, 17);
    text->SetDataSource(source.get());
    text->SetDataField(QStringLiteral("VrEntrada"));
    addEntry(QStringLiteral("05/03/2001"), QStringLiteral("AC"), 1234.5);
    addEntry(QStringLiteral("06/03/2001"), QStringLiteral("AL"));
    showWindow();
    // The entry added last is current, and it has no amount.
    EXPECT_EQ(text->Caption(), QString()) << "an empty amount shows nothing";
    table->First();
    // The stored 1234.5 appears with a thousands separator and two decimals.
    EXPECT_EQ(text->Caption(), grouped(QStringLiteral("1"), decimal(QStringLiteral("234"), QStringLiteral("50"))));
    table->Close();
    EXPECT_EQ(text->Caption(), QString());
}

} // namespace
