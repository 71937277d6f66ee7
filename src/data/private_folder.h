#pragma once
// The folders the programs make for an installation (its folder, backups/,
// the folder of replaced tables, every scratch folder) are the owner's
// only, like the table files in them: others on the machine may not list
// them, nor read what a table file's rights would not protect.

#include <QString>

// Makes the folder and every missing folder above it, each with rights
// for its owner only (0700); a folder that exists keeps its rights. False
// when the folder is not there afterwards.
bool MakePrivateFolder(const QString& path);
