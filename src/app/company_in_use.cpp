#include "app/company_in_use.h"

namespace {

std::unique_ptr<InstallationLock>& held()
{
    static std::unique_ptr<InstallationLock> lock;
    return lock;
}

} // namespace

void HoldCompany(std::unique_ptr<InstallationLock> lock)
{
    held() = std::move(lock);
}

QString CompanyFolder()
{
    return held() ? held()->Folder() : QString();
}

void ReleaseCompany()
{
    held().reset();
}
