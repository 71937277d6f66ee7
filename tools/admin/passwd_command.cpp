// livrocaixa-admin passwd PASTA [--remover]: adds a login password to the
// password table of an installation, or with --remover takes one away. The
// table keeps Argon2id hashes only; the password itself is written nowhere.
// Only someone who can log in already may add a login: when the table holds
// one, an existing password is asked for first. The last login is never
// removed, since nobody could enter the program without one.
// The table file is changed on a copy that then replaces it, so a failure
// leaves it as it was.

#include "admin_command.h"
#include "installation.h"
#include "password_prompt.h"

#include "data/company_place.h"
#include "data/table_layouts.h"
#include "passwords/password_hash.h"
#include "platform/errors/errors.h"
#include "platform/table/field.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_files.h"

#include <QDir>

#include <cstdio>

namespace {

// Makes current the row whose hash the password verifies; false when none.
bool findPassword(TTable& table, const QString& password)
{
    TField* field = table.FieldByName(QStringLiteral("Password"));
    for (table.First(); !table.Eof(); table.Next()) {
        if (VerifyPassword(password, field->AsString()))
            return true;
    }
    return false;
}

// How many logins the installation has, read without changing its file.
qint64 loginCount(const QString& dir)
{
    return CountTableRows(PlaceTablePath(dir, kSenhaFile), Session.Passwords());
}

int runPasswd(const AdminArguments& args)
{
    const bool remove = args.IsSet("remover");
    const QString dir = RequirePlace(args.At(0));
    HoldInstallation(dir);
    RequireInstallation(dir);

    UseTablePassword();
    QString current; // null: nobody can log in yet, so nobody is asked
    if (!remove && loginCount(dir) > 0)
        current = AskPassword(QStringLiteral("Senha atual: "));
    const QString password =
        AskNewPassword(remove ? QStringLiteral("Senha a remover: ") : QStringLiteral("Nova senha: "));
    const char* done = nullptr;
    ReplaceFiles(dir, {kSenhaFile}, [&](const QString& scratch) {
        TTable table;
        table.SetDatabaseName(scratch);
        table.SetTableName(kSenhaFile);
        table.Open();
        if (!current.isNull() && !findPassword(table, current))
            throw Exception(QStringLiteral("a senha atual não confere com nenhuma cadastrada; nada foi alterado."));
        const bool found = findPassword(table, password);
        if (remove) {
            if (!found)
                throw Exception(QStringLiteral("nenhuma senha cadastrada confere com a informada; nada foi alterado."));
            if (table.RecordCount() <= 1)
                throw Exception(QStringLiteral("esta é a última senha cadastrada e sem ela ninguém entraria no "
                                               "programa; cadastre outra antes de removê-la. Nada foi alterado."));
            table.Delete();
            done = "Senha removida.";
        } else if (found) {
            done = "A senha já estava cadastrada.";
        } else {
            const QString hash = HashPassword(password);
            TField* field = table.FieldByName(QStringLiteral("Password"));
            // A hash cut to a narrower field would never verify again.
            if (field->Size() < hash.size())
                throw Exception(QStringLiteral("o campo Password de %1 guarda %2 caracteres e o resumo da senha "
                                               "precisa de %3; nada foi alterado.")
                                    .arg(kSenhaFile)
                                    .arg(field->Size())
                                    .arg(hash.size()));
            table.Append();
            field->SetAsString(hash);
            table.Post();
            done = "Senha cadastrada.";
        }
        table.Close();
    });
    std::printf("%s\n", done);
    return 0;
}

const AdminCommandRegistration kPasswd{
    {"passwd",
     "cadastra uma senha de acesso (ou a remove, com --remover)",
     {{"PASTA", "a pasta da instalação ou o endereço da empresa no servidor"}},
     {{"remover", "", "remove a senha informada em vez de cadastrá-la", AdminValue::Text, false, "remove"}},
     runPasswd}};

} // namespace
