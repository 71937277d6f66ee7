// livrocaixa-admin backup PASTA ARQUIVO: one archive holding a consistent
// copy of the four tables and the record of the last sheet printed
// (data/installation_backup.h), taken while the program may be running and
// writing. PASTA may be a server company's address: the archive is the
// same, so that restore puts it in a folder or on a server alike.

#include "admin_command.h"
#include "installation.h"

#include "data/company_place.h"
#include "data/installation_backup.h"
#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/number_text.h"
#include "platform/table/session.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

int runBackup(const AdminArguments& args)
{
    const QString dir = RequirePlace(args.At(0));
    const QString archive = QFileInfo(args.At(1)).absoluteFilePath();
    SettleBeforeCopying(dir);
    RequireInstallation(dir);
    UseTablePassword();
    const QList<qint64> rows = WriteInstallationBackup(dir, archive, Session.Passwords());
    QStringList counted;
    for (int i = 0; i < rows.size(); ++i)
        counted << QStringLiteral("%1 %2").arg(InstallationLayouts()[i].fileName,
                                               CountText(rows[i], QStringLiteral("linha"), QStringLiteral("linhas")));
    std::printf("Cópia de %s gravada em %s (%s).\n", ShownPlace(dir).toLocal8Bit().constData(),
                QDir::toNativeSeparators(archive).toLocal8Bit().constData(),
                counted.join(QStringLiteral(", ")).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kBackup{
    {"backup",
     "grava uma cópia das quatro tabelas e da última folha impressa num só arquivo, mesmo com o programa aberto",
     {{"PASTA", "a pasta da instalação, ou o endereço da empresa no servidor"},
      {"ARQUIVO", "o arquivo de cópia a criar (por exemplo copia.tar)", false, AdminValue::NewFile}},
     {},
     runBackup}};

} // namespace
