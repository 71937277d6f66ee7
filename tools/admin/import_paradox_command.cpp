// livrocaixa-admin import-paradox PASTA_ANTIGA PASTA_NOVA [--password-shift N] [--replace]
//
// Brings the Paradox tables of an earlier installation into a new
// installation folder (legacy_import.h) and prints what it did.

#include "admin_command.h"

#include "admin/legacy_import.h"
#include "admin/terminal_progress.h"

#include <cstdio>

namespace {

constexpr const char* kUsage = "import-paradox PASTA_ANTIGA PASTA_NOVA [--password-shift N] [--replace]";

int runImportParadox(const QStringList& args)
{
    LegacyImportOptions options;
    QStringList folders;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--replace")) {
            options.replace = true;
        } else if (args[i] == QLatin1String("--password-shift") && i + 1 < args.size()) {
            bool ok = false;
            const int shift = args[++i].toInt(&ok);
            if (!ok || shift < 0 || shift > 255)
                ThrowUsage(kUsage);
            options.passwordShift = shift;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            ThrowUsage(kUsage);
        } else {
            folders << args[i];
        }
    }
    if (folders.size() != 2)
        ThrowUsage(kUsage);
    options.oldDir = folders[0];
    options.newDir = folders[1];

    LegacyImportReport report;
    {
        TerminalProgress progress;
        report = importLegacyInstallation(options, [&](const QString& what, qint64 done, qint64 total) {
            progress.update(what, done, total);
        });
    }
    std::fputs(formatImportReport(report).toLocal8Bit().constData(), stdout);
    return 0;
}

const AdminCommandRegistration kImportParadox{
    {"import-paradox", kUsage, "importa as tabelas Paradox de uma instalação antiga", runImportParadox}};

} // namespace
