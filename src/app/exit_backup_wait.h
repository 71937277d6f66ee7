#pragma once
// A program started on a folder whose holder is still making its backup at
// exit (the windows of that program already gone): a small window says so
// and keeps painting while the folder is tried again every tenth of a
// second, until this program takes it, the holder turns out to be doing
// something else, or the user gives up with "Cancelar".

#include "data/place_hold.h"

#include <QString>

#include <memory>

// The folder's hold once taken; nullptr when the user gave up. Raises what
// HoldPlace raises once the holder is not backing up any more.
std::unique_ptr<PlaceHold> HoldAfterExitBackup(const QString& folder);
