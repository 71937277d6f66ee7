#pragma once
// Where the installation's tables live. Three places, the first that applies:
// - the folder named on the command line (an accounting office keeps one
//   installation per client company), or the company on a server named
//   there (company_place.h), given back as typed;
// - the executable's folder, when any of the four tables is there (an
//   installation made next to the program, the way it always was; see
//   TablesIn);
// - the user's data folder, $XDG_DATA_HOME/livrocaixa/ (by default
//   ~/.local/share/livrocaixa/): an installed program cannot write beside
//   its executable, and a build tree is no place for a company's books.
// Every folder is given back absolute, with its separator at the end.

#include <QString>
#include <QStringList>

QString ChooseDataFolder(const QString& commandLineFolder, const QString& programFolder);

// $XDG_DATA_HOME/livrocaixa/, separator kept.
QString UserDataFolder();

// The installation a name given by the user leads to: a folder as given, or
// the folder holding the file given, as a file manager hands over the file
// that was opened (a table, or any other file beside the tables). "" when
// the name is neither (no such file, or a file beside no tables).
QString InstallationFolderOf(const QString& given);

// Which of the installation's four table files are in the folder (with a
// leftover journal counted as the file), in InstallationLayouts() order.
QStringList TablesIn(const QString& folder);
