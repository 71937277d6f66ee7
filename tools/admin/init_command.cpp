// livrocaixa-admin init PASTA: the four table files of a new installation,
// with their fields and indexes, empty but for the first login password.

#include "admin_command.h"
#include "installation.h"
#include "password_prompt.h"

#include "app/password_hash.h"
#include "data/table_layouts.h"
#include "platform/table/errors.h"
#include "platform/table/table_file.h"
#include "platform/table/table_password.h"

#include <QDir>

#include <cstdio>

namespace {

int runInit(const QStringList& args) {
    if (args.size() != 1)
        ThrowUsage("init PASTA");
    if (!QDir().mkpath(args[0]))
        throw Exception(QStringLiteral("não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(args[0])));
    const QString dir = RequireFolder(args[0]);
    const QStringList present = TablesIn(dir);
    if (!present.isEmpty())
        throw Exception(QStringLiteral("a pasta %1 já tem tabelas (%2); nada foi alterado.")
                            .arg(QDir::toNativeSeparators(dir), present.join(QStringLiteral(", "))));

    const QString password = AskNewPassword(QStringLiteral("Senha do primeiro acesso: "));
    const QString hash = hashPassword(password);
    const QString tablePassword = TablePasswordSetting();

    QStringList names;
    for (const TableLayout& layout : InstallationLayouts())
        names << layout.fileName;
    PlaceNewFiles(dir, names, [&](const QString& scratch) {
        for (const TableLayout& layout : InstallationLayouts())
            TableFile::create(QDir(scratch).filePath(layout.fileName), layout.schema, tablePassword);
        std::shared_ptr<TableFile> passwords = TableFile::open(QDir(scratch).filePath(kSenhaFile), {tablePassword});
        Record row{hash};
        passwords->insertRow(row);
        passwords->commit();
    });
    std::printf("Tabelas criadas em %s.\n", QDir::toNativeSeparators(dir).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kInit{
    {"init", "init PASTA", "cria as quatro tabelas de uma instalação nova e pede a primeira senha", runInit}};

} // namespace
