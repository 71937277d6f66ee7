#include "window_behaviours/company_windows.h"

#include <vector>

namespace {

std::vector<std::function<void()>>& closings()
{
    static std::vector<std::function<void()>> remembered;
    return remembered;
}

} // namespace

void RememberCompanyWindow(std::function<void()> close)
{
    closings().push_back(std::move(close));
}

void CloseCompanyWindows()
{
    // Taken out first: a window's close event may open or remember another.
    const std::vector<std::function<void()>> closing = std::move(closings());
    closings().clear();
    for (const auto& close : closing)
        close();
}
