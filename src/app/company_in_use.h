#pragma once
// The installation the program works on: the lock on its folder, held from
// the start until the program ends, or handed over when the program turns
// to another company (open_company.h).

#include "data/installation_lock.h"

#include <QString>

#include <memory>

// Holds `lock` as the company in use; a lock held before is released.
void HoldCompany(std::unique_ptr<InstallationLock> lock);

// The folder of the company in use; "" while none is held.
QString CompanyFolder();

// Releases the lock (the program ends).
void ReleaseCompany();
