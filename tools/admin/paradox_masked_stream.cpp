/*
 * Wraps an open stdio stream in a second, read-only one made with fopencookie, whose reads return
 * two byte ranges of the header as zeros. The view keeps its own position, and a read first seeks
 * the underlying stream there, so other code may move that stream between reads. A seek just
 * stores the new position, though one from the end moves the underlying stream to learn its size.
 */
#include "admin/paradox_masked_stream.h"

#include <algorithm>
#include <cstdint>
#include <sys/types.h>

namespace {

// The header fields the view hides: [begin, end) of the record count and
// of the first block number.
struct Span {
    off64_t begin;
    off64_t end;
};
constexpr Span kHidden[] = {{0x06, 0x0A}, {0x0E, 0x10}};

struct View {
    std::FILE* file; // the underlying stream
    off64_t position = 0;
};

ssize_t readView(void* cookie, char* buffer, size_t size)
{
    auto* view = static_cast<View*>(cookie);
    if (std::fseek(view->file, static_cast<long>(view->position), SEEK_SET) != 0)
        return -1;
    const size_t got = std::fread(buffer, 1, size, view->file);
    if (got == 0 && std::ferror(view->file))
        return -1;
    // Clears the overlap of each span with the bytes just read: 4 bytes read at 0x08 cover 0x08 to
    // 0x0B, so 0x08 and 0x09 become zero.
    for (const Span& span : kHidden)
        for (off64_t at = std::max(span.begin, view->position); at < std::min(span.end, view->position + off64_t(got));
             ++at)
            buffer[at - view->position] = 0;
    view->position += off64_t(got);
    return static_cast<ssize_t>(got);
}

int seekView(void* cookie, off64_t* offset, int whence)
{
    auto* view = static_cast<View*>(cookie);
    off64_t base = 0;
    if (whence == SEEK_CUR) {
        base = view->position;
    } else if (whence == SEEK_END) {
        if (std::fseek(view->file, 0, SEEK_END) != 0)
            return -1;
        base = std::ftell(view->file);
    }
    if (base + *offset < 0)
        return -1;
    view->position = base + *offset;
    *offset = view->position;
    return 0;
}

int closeView(void* cookie)
{
    delete static_cast<View*>(cookie);
    return 0;
}

} // namespace

std::FILE* OpenMaskedStream(std::FILE* file)
{
    auto* view = new View{file};
    const cookie_io_functions_t functions{readView, nullptr, seekView, closeView};
    std::FILE* stream = fopencookie(view, "rb", functions);
    // With no stream there will be no fclose to run closeView, so the view is freed here.
    if (!stream)
        delete view;
    return stream;
}
