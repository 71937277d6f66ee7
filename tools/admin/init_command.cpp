// livrocaixa-admin init PASTA: the four table files of a new installation,
// with their fields and indexes, empty but for the first login password.
// On a terminal it offers to leave the default table password first.

#include "admin_command.h"
#include "installation.h"
#include "password_prompt.h"
#include "server_company.h"

#include "data/company_place.h"
#include "data/data_folder.h"
#include "data/folder_switch.h"
#include "data/private_folder.h"
#include "data/table_layouts.h"
#include "passwords/password_hash.h"
#include "platform/errors/errors.h"
#include "platform/table/table_files.h"
#include "platform/table/table_password.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

void placeTables(const QString& dir, const QStringList& names, const QString& hash, const QString& tablePassword)
{
    PlaceNewFiles(dir, names, [&](const QString& scratch) {
        // The first login is in the logins' file from its making.
        for (const TableLayout& layout : InstallationLayouts())
            CreateTableFile(PlaceTablePath(scratch, layout.fileName), layout.schema, tablePassword,
                            layout.fileName == kSenhaFile ? QList<Record>{Record{hash}} : QList<Record>{});
    });
}

// The outermost folder that making `dir` creates; "" when it exists.
QString firstMissingFolder(const QString& dir)
{
    QString missing;
    // Climbs until a folder exists. With only /dados present, /dados/loja/caixa yields
    // /dados/loja, the one folder whose removal undoes the whole path.
    for (QFileInfo at(QFileInfo(dir).absoluteFilePath()); !at.exists(); at = QFileInfo(at.absolutePath()))
        missing = at.absoluteFilePath();
    return missing;
}

QStringList tableNames()
{
    QStringList names;
    for (const TableLayout& layout : InstallationLayouts())
        names << layout.fileName;
    return names;
}

// A company on a server: its schema with the four tables, made under the
// company's hold, so that no program opens it half made; a failure drops
// what was made, and the next init what a killed one left
// (server_company.h). The tables of a server are not keyed with the table
// password: the server's rights and TLS guard them.
int initOnServer(const QString& given)
{
    const QString place = RequirePlace(given);
    HoldInstallation(place);
    ReadyNewServerCompany(place);
    const QString hash = HashPassword(AskNewPassword(QStringLiteral("Senha do primeiro acesso: ")));
    try {
        placeTables(place, tableNames(), hash, QString());
    } catch (...) {
        try {
            DropServerCompany(place);
        } catch (const Exception&) {
            // The server went away as well: the first failure says why.
        }
        throw;
    }
    std::printf("Empresa %s criada no servidor.\n", ShownPlace(place).toLocal8Bit().constData());
    return 0;
}

int runInit(const AdminArguments& args)
{
    if (IsServerPlace(args.At(0)))
        return initOnServer(args.At(0));
    const QFileInfo given(args.At(0));
    if (given.exists() && !given.isDir())
        throw Exception(QStringLiteral("%1 não é uma pasta.").arg(QDir::toNativeSeparators(args.At(0))));
    if (given.isDir()) {
        // A change a killed run left decided (a killed init's tables) is
        // finished before the folder is judged.
        const QString existing = RequireFolder(args.At(0));
        const bool finished = SwitchPending(existing);
        HoldInstallation(existing);
        const QStringList present = TablesIn(existing);
        if (!present.isEmpty() && finished)
            throw Exception(QStringLiteral("a pasta %1 já tem tabelas (%2): eram de um comando interrompido, e a "
                                           "troca que ele deixou registrada foi terminada agora; nada mais foi "
                                           "alterado.")
                                .arg(QDir::toNativeSeparators(existing), present.join(QStringLiteral(", "))));
        if (!present.isEmpty())
            throw Exception(QStringLiteral("a pasta %1 já tem tabelas (%2); nada foi alterado.")
                                .arg(QDir::toNativeSeparators(existing), present.join(QStringLiteral(", "))));
    }

    // Asked before anything is made, so that a prompt given up leaves nothing behind.
    const QString password = AskNewPassword(QStringLiteral("Senha do primeiro acesso: "));
    const QString hash = HashPassword(password);
    if (TablePasswordIsDefault()
        && AskYesNo(QStringLiteral("As tabelas seriam cifradas com a senha padrão, que qualquer um pode conhecer. "
                                   "Escolher outra agora? [s/N] ")))
        SetTablePassword(AskNewPassword(QStringLiteral("Nova senha das tabelas: ")));
    const QString tablePassword = TablePasswordSetting();

    const QString made = firstMissingFolder(args.At(0));
    if (!MakePrivateFolder(args.At(0)))
        throw Exception(QStringLiteral("não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(args.At(0))));
    const QString dir = RequireFolder(args.At(0));
    try {
        HoldInstallation(dir);
        placeTables(dir, tableNames(), hash, tablePassword);
    } catch (...) {
        ReleaseInstallation();
        if (!made.isEmpty())
            QDir(made).removeRecursively();
        throw;
    }
    std::printf("Tabelas criadas em %s.\n", QDir::toNativeSeparators(dir).toLocal8Bit().constData());
    if (TablePasswordIsDefault())
        std::printf("As tabelas usam a senha padrão; troque-a com \"livrocaixa-admin rekey %s\".\n",
                    QDir::toNativeSeparators(dir).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kInit{{"init",
                                      "cria as quatro tabelas de uma instalação nova e pede a primeira senha",
                                      {{"PASTA", "a pasta da instalação, criada quando não existe, ou o "
                                                 "endereço de uma empresa nova num servidor PostgreSQL"}},
                                      {},
                                      runInit}};

} // namespace
