// What the check and the backup say of a table file whose structure is not
// its table's layout: one Portuguese phrase a difference, the types in the
// user's words.

#include "data/layout_problems.h"
#include "data/table_layouts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(LayoutProblems, EachDifferenceIsOnePortuguesePhrase)
{
    const TableSchema layout = MovtosLayout();
    const struct {
        const char* name;
        std::function<void(TableSchema&)> change;
        QStringList says;
    } cases[] = {
        {"as laid out", [](TableSchema&) {}, {}},
        {"a field missing",
         [](TableSchema& s) { s.fields.removeAt(s.fieldIndex("Historico")); },
         {"falta o campo 'Historico'"}},
        {"a field of another type",
         [](TableSchema& s) { s.fields[s.fieldIndex("Data")].type = TFieldType::ftFloat; },
         {"o campo 'Data' é do tipo número, devia ser data"}},
        {"a text of another size",
         [](TableSchema& s) { s.fields[s.fieldIndex("Historico")].size = 40; },
         {"o campo 'Historico' tem tamanho 40, devia ter 80"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableSchema found = layout;
        c.change(found);
        EXPECT_EQ(LayoutProblems(layout, found), c.says);
    }
}

} // namespace
