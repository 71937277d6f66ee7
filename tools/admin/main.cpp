// livrocaixa-admin: creates and looks after the table files of an
// installation. The first argument names the command; see AdminCommands().

#include "admin_command.h"

#include "platform/table/commit_scheduler.h"
#include "platform/table/errors.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

void printUsage(std::FILE* out) {
    std::fprintf(out, "uso: livrocaixa-admin COMANDO [ARGUMENTOS]\n\nComandos:\n");
    for (const AdminCommand& c : AdminCommands())
        std::fprintf(out, "  %-32s %s\n", c.usage, c.summary);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        printUsage(args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const AdminCommand& command : AdminCommands()) {
        if (name != QLatin1String(command.name))
            continue;
        try {
            const int code = command.run(args);
            CommitPendingWrites();
            return code;
        } catch (const Exception& e) {
            std::fprintf(stderr, "livrocaixa-admin: %s\n", e.Message().toLocal8Bit().constData());
            return 1;
        }
    }
    std::fprintf(stderr, "livrocaixa-admin: comando desconhecido: %s\n\n", name.toLocal8Bit().constData());
    printUsage(stderr);
    return 2;
}
