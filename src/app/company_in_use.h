#pragma once
// The company the program works on: the hold on its place (a folder's lock
// or a server company's hold, data/place_hold.h), taken at the start and
// kept until the program ends, or handed over when the program turns to
// another company (open_company.h).

#include "data/place_hold.h"

#include <QString>

#include <memory>

// Holds `hold` as the company in use; a hold kept before is released.
void HoldCompany(std::unique_ptr<PlaceHold> hold);

// The place of the company in use (data/company_place.h); "" while none is held.
QString CompanyPlace();

// Releases the hold (the program ends).
void ReleaseCompany();
