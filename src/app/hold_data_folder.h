#pragma once
// The installation's folder taken for this run of the program, before the
// splash points the alias at it: a folder without tables refused with the
// command that makes them, the folder's lock taken, and a change that a
// killed admin command left half done finished, and side files that do not
// belong to its tables set aside (a box says which).

#include "data/installation_lock.h"

#include <memory>

// The lock, held until the program ends; nullptr when the folder is in use
// or cannot be taken, after a message box (and the standard error) said why.
std::unique_ptr<InstallationLock> HoldDataFolder();
// The same for `folder`: another company opened from the running program.
std::unique_ptr<InstallationLock> HoldDataFolder(const QString& folder);
