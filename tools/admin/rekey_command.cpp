// livrocaixa-admin rekey PASTA: a new table password for the four table
// files of an installation. Every file is rekeyed on a copy and the copies
// are switched in together, so a crash leaves all four under the old
// password or all four under the new one; the setting has both before the
// switch, so either way the tables open.

#include "admin_command.h"
#include "installation.h"
#include "password_prompt.h"

#include "data/table_layouts.h"
#include "platform/table/rekey_table_file.h"
#include "platform/table/table_password.h"

#include <QDir>

#include <cstdio>

namespace {

int runRekey(const AdminArguments& args)
{
    const QString dir = RequireFolder(args.At(0));
    HoldInstallation(dir);
    RequireInstallation(dir);
    UseTablePassword();
    const QStringList known = TablePasswordsKnown();
    const QString password = AskNewPassword(QStringLiteral("Nova senha das tabelas: "));
    SetTablePassword(password);
    QStringList names;
    for (const TableLayout& layout : InstallationLayouts())
        names << layout.fileName;
    ReplaceFiles(dir, names, [&](const QString& scratch) {
        for (const QString& name : names)
            RekeyTableFile(QDir(scratch).filePath(name), known, password);
    });
    std::printf("As tabelas de %s têm a nova senha; ela fica em %s, que só o seu dono pode ler.\n",
                QDir::toNativeSeparators(dir).toLocal8Bit().constData(),
                QDir::toNativeSeparators(TablePasswordFilePath()).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kRekey{{"rekey",
                                       "troca a senha que cifra as quatro tabelas (pede a nova duas vezes)",
                                       {{"PASTA", "a pasta da instalação; o programa não pode estar com ela aberta"}},
                                       {},
                                       runRekey}};

} // namespace
