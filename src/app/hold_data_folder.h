#pragma once
// The company's place taken for this run of the program, before the splash
// points the alias at it. A folder without tables is refused with the
// command that makes them, the folder's lock taken, and a change that a
// killed admin command left half done finished, and side files that do not
// belong to its tables set aside (a box says which). A company on a server
// must be there (its four tables in its schema), and its hold is taken. A
// folder whose holder is finishing its backup at exit is waited for
// (exit_backup_wait.h).

#include "data/place_hold.h"

#include <memory>

// The hold, kept until the program ends; nullptr when the company is in use
// or cannot be taken, after a message box (and the standard error) said why,
// or when the user gave up waiting for the backup of the program before.
std::unique_ptr<PlaceHold> HoldDataFolder();
// The same for `place`: another company opened from the running program.
std::unique_ptr<PlaceHold> HoldDataFolder(const QString& place);
