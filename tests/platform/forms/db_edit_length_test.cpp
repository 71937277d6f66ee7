// How many characters a bound box made by NewDBEdit takes: a text field's
// stored size unless the window gives a length of its own; a box over a
// field of another type stays free unless given one.

#include "db_fixture.h"

#include "platform/forms/db_edit.h"
#include "platform/forms/layout_parts.h"

#include <QLineEdit>

namespace {

class NewDbEditLength : public DbControlsTest {};

TEST_F(NewDbEditLength, TakesTheTextFieldsSizeUnlessGivenALength)
{
    const int free = QLineEdit().maxLength();
    const struct {
        const char* field;
        int given;
        int expected;
    } cases[] = {
        {"Historico", 0, 80}, {"historico", 0, 80},   {"Historico", 30, 30},
        {"Data", 10, 10},     {"VrEntrada", 0, free}, {"Nlancto", 0, free},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.given));
        TDBEdit* box =
            NewDBEdit(window.get(), QRect(10, 10, 200, 21), source.get(), QString::fromUtf8(c.field), c.given);
        EXPECT_EQ(box->maxLength(), c.expected);
        EXPECT_EQ(box->Field(), table->FieldByName(QString::fromUtf8(c.field)));
    }
}

// The length comes from the declared field, so a box made while its table
// is still closed gets it too.
TEST_F(NewDbEditLength, KnowsTheSizeBeforeTheTableOpens)
{
    table->Close();
    TDBEdit* box = NewDBEdit(window.get(), QRect(10, 10, 200, 21), source.get(), QStringLiteral("Historico"));
    EXPECT_EQ(box->maxLength(), 80);
}

} // namespace
