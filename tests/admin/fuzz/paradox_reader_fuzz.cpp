// libFuzzer entry point: any bytes, read as a Paradox table, must end in
// rows or in a ParadoxError, never in a crash, a hang or a leak.

#include "admin/paradox_error.h"
#include "admin/paradox_schema.h"
#include "admin/paradox_table.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0; // fmemopen refuses an empty buffer
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!stream)
        return 0;
    try {
        const ParadoxTable table(stream, QStringLiteral("fuzz.db"));
        for (int i = 0; i < table.recordCount(); ++i)
            table.row(i);
        CheckLegacySchema(table, LegacyEntriesTable());
    } catch (const ParadoxError&) {
    }
    std::fclose(stream);
    return 0;
}
