/*
 * One function-local static owns the hold; replacing or resetting it destroys the earlier one, and
 * an empty pointer means no company.
 */
#include "app/company_in_use.h"

namespace {

std::unique_ptr<PlaceHold>& held()
{
    static std::unique_ptr<PlaceHold> hold;
    return hold;
}

} // namespace

void HoldCompany(std::unique_ptr<PlaceHold> hold)
{
    held() = std::move(hold);
}

QString CompanyPlace()
{
    return held() ? held()->Place() : QString();
}

void ReleaseCompany()
{
    held().reset();
}
