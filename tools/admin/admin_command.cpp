#include "admin_command.h"

#include "platform/table/errors.h"

#include <algorithm>
#include <cstring>

namespace {

std::vector<AdminCommand>& registry() {
    static std::vector<AdminCommand> commands;
    return commands;
}

} // namespace

AdminCommandRegistration::AdminCommandRegistration(const AdminCommand& command) {
    auto& commands = registry();
    commands.push_back(command);
    std::sort(commands.begin(), commands.end(),
              [](const AdminCommand& a, const AdminCommand& b) { return std::strcmp(a.name, b.name) < 0; });
}

const std::vector<AdminCommand>& AdminCommands() {
    return registry();
}

void ThrowUsage(const char* usage) {
    throw Exception(QStringLiteral("uso: livrocaixa-admin %1").arg(QString::fromUtf8(usage)));
}
