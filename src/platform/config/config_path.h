#pragma once
// The user's configuration folder of the program, $XDG_CONFIG_HOME/livrocaixa/
// (by default ~/.config/livrocaixa/): the engine's aliases, the table
// password and the chosen printer are kept there, each in a file of its own.
// Every setting file's path is built here, so they all land in one folder.

#include <QString>

// The path of the setting file `name` in that folder: "engine.cfg" gives
// "/home/ana/.config/livrocaixa/engine.cfg". The folder is not created.
QString ConfigFilePath(const QString& name);
