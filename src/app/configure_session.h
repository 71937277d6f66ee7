#pragma once

#include <QString>

// Points the database alias at the folder of the installation's tables
// (data_folder.h) and registers the table password with the default session,
// before any table opens.

// Rebuilds the alias at every start, whatever it held before (first start,
// folder moved, same name elsewhere or with another driver), saves the
// engine's configuration so the alias outlives the program, then registers
// the table password. An error stops it at that step and passes on.
void ConfigureSession();
// The same for `folder`: the program turns to another company.
void PointSessionAt(const QString& folder);
