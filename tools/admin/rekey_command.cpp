// livrocaixa-admin rekey PASTA: a new table password for the four table
// files of an installation. Every file is rekeyed on a copy and the copies
// are switched in together, so a crash leaves all four under the old
// password or all four under the new one; the setting has both before the
// switch, so either way the tables open. The copies the folder keeps (its
// daily backups, the tables replaced earlier) would still open with the old
// password: they are rekeyed too, or removed, or left, as the user answers.

#include "admin_command.h"
#include "earlier_copies.h"
#include "installation.h"
#include "password_prompt.h"

#include "data/company_place.h"
#include "data/table_layouts.h"
#include "ledger/change_context.h"
#include "platform/table/rekey_table_file.h"
#include "platform/table/table_password.h"

#include <QDir>

#include <cstdio>

namespace {

enum class CopiesChoice { Rekey, Remove, Keep };

CopiesChoice choiceFrom(const QString& answer)
{
    if (answer.isEmpty() || answer == QLatin1String("r") || answer == QLatin1String("recifrar"))
        return CopiesChoice::Rekey;
    if (answer == QLatin1String("a") || answer == QLatin1String("apagar"))
        return CopiesChoice::Remove;
    if (answer == QLatin1String("m") || answer == QLatin1String("manter"))
        return CopiesChoice::Keep;
    throw Exception(QStringLiteral("resposta \"%1\" não entendida (r, a ou m); nada foi alterado.").arg(answer));
}

// What to do with the copies: the option's value, or else the user's answer.
CopiesChoice askChoice(const AdminArguments& args, const EarlierCopies& copies)
{
    if (args.IsSet("copias")) {
        const QString value = args.Value("copias");
        if (value != QLatin1String("recifrar") && value != QLatin1String("apagar") && value != QLatin1String("manter"))
            throw UsageError(QStringLiteral("--copias aceita recifrar, apagar ou manter, não \"%1\".").arg(value));
        return choiceFrom(value);
    }
    return choiceFrom(AskAnswer(QStringLiteral("Cópias feitas antes desta troca, que abrem com a senha atual: %1. "
                                               "Recifrá-las com a nova senha (r), apagá-las (a) ou "
                                               "deixá-las como estão (m)? [r] ")
                                    .arg(copies.Summary())));
}

// Does with the copies as chosen and says so; gives the exit code.
int handleCopies(CopiesChoice choice, const EarlierCopies& copies, const QStringList& known, const QString& password,
                 bool wasDefault)
{
    QStringList failures;
    switch (choice) {
    case CopiesChoice::Rekey:
        failures = RekeyEarlierCopies(copies, known, password);
        if (failures.isEmpty())
            std::printf("As cópias feitas antes (%s) também têm a nova senha.\n",
                        copies.Summary().toLocal8Bit().constData());
        break;
    case CopiesChoice::Remove:
        failures = RemoveEarlierCopies(copies);
        if (failures.isEmpty())
            std::printf("As cópias feitas antes (%s) foram apagadas.\n", copies.Summary().toLocal8Bit().constData());
        break;
    case CopiesChoice::Keep:
        std::printf("As cópias feitas antes (%s) continuam com a senha anterior%s.\n",
                    copies.Summary().toLocal8Bit().constData(),
                    wasDefault ? ", a senha padrão, que qualquer um que tenha o programa conhece" : "");
        break;
    }
    for (const QString& failure : failures)
        std::fprintf(stderr, "livrocaixa-admin: %s\n", failure.toLocal8Bit().constData());
    if (failures.isEmpty())
        return 0;
    std::fprintf(stderr, "livrocaixa-admin: as tabelas têm a nova senha, mas as cópias acima continuam com a "
                         "anterior; apague-as ou rode rekey de novo.\n");
    return 1;
}

int runRekey(const AdminArguments& args)
{
    if (IsServerPlace(args.At(0)))
        throw Exception(QStringLiteral("as tabelas de uma empresa no servidor não são cifradas com a senha das tabelas "
                                       "(guardam-nas os direitos do servidor e o TLS): rekey é só para pastas."));
    const QString dir = RequireFolder(args.At(0));
    HoldInstallation(dir);
    RequireInstallation(dir);
    UseTablePassword();
    const QStringList known = TablePasswordsKnown();
    const bool wasDefault = TablePasswordIsDefault();
    const QString password = AskNewPassword(QStringLiteral("Nova senha das tabelas: "));
    const EarlierCopies copies = FindEarlierCopies(dir);
    const CopiesChoice choice = copies.IsEmpty() ? CopiesChoice::Keep : askChoice(args, copies);
    SetTablePassword(password);
    QStringList names;
    for (const TableLayout& layout : InstallationLayouts())
        names << layout.fileName;
    ReplaceFiles(dir, names, [&](const QString& scratch) {
        for (const QString& name : names)
            RekeyTableFile(QDir(scratch).filePath(name), known, password);
        RecordChangeIn(QDir(scratch).filePath(kMovtosFile), {password}, ChangeKind::Rekey, QString());
    });
    std::printf("As tabelas de %s têm a nova senha; ela fica em %s, que só o seu dono pode ler.\n",
                QDir::toNativeSeparators(dir).toLocal8Bit().constData(),
                QDir::toNativeSeparators(TablePasswordFilePath()).toLocal8Bit().constData());
    std::printf("Cópias gravadas com \"livrocaixa-admin backup\" em outros lugares continuam com a senha "
                "anterior; restauradas, recebem a nova.\n");
    return copies.IsEmpty() ? 0 : handleCopies(choice, copies, known, password, wasDefault);
}

const AdminCommandRegistration kRekey{
    {"rekey",
     "troca a senha que cifra as quatro tabelas (pede a nova duas vezes)",
     {{"PASTA", "a pasta da instalação; o programa não pode estar com ela aberta"}},
     {{"copias", "ESCOLHA", "recifrar (o padrão), apagar ou manter as cópias guardadas na pasta, sem perguntar"}},
     runRekey}};

} // namespace
