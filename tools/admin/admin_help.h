#pragma once
// The texts livrocaixa-admin prints about itself: the list of commands, a
// command's usage line and its --help.

#include "admin_command.h"

#include <QString>

// "livrocaixa-admin 1.0"
QString AdminVersionText();
// The whole tool's help: its usage, every command with its summary, the exit codes.
QString AdminHelpText();
// "uso: livrocaixa-admin init [OPÇÕES] PASTA"
QString AdminUsageLine(const AdminCommand& command);
// One command's help: its usage line, summary, arguments, options and exit codes.
QString AdminCommandHelpText(const AdminCommand& command);
