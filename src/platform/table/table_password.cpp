#include "platform/table/table_password.h"

#include "platform/table/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The value a fresh installation starts with; the admin tool changes it.
const QString kDefaultTablePassword = QStringLiteral("pombaxil");

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

EDatabaseError passwordFileError(const QString& path, const QString& why) {
    return EDatabaseError(QStringLiteral("Senha das tabelas (%1): %2")
                              .arg(QDir::toNativeSeparators(path), why));
}

void createDefault(const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw passwordFileError(path, QStringLiteral("a pasta não pôde ser criada."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw passwordFileError(path, file.errorString());
    // The temporary file gets the final mode before anything is written in it.
    if (!file.setPermissions(kOwnerOnly))
        throw passwordFileError(path, file.errorString());
    file.write(kDefaultTablePassword.toUtf8() + '\n');
    if (!file.commit())
        throw passwordFileError(path, file.errorString());
}

} // namespace

QString TablePasswordFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/livrocaixa/table-password");
}

QString TablePasswordSetting() {
    const QString path = TablePasswordFilePath();
    if (!QFileInfo::exists(path))
        createDefault(path);
    QFile file(path);
    if (file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))
        file.setPermissions(kOwnerOnly);
    if (!file.open(QIODevice::ReadOnly))
        throw passwordFileError(path, file.errorString());
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty())
        throw passwordFileError(path, QStringLiteral("o arquivo não contém senha."));
    return QString::fromUtf8(line);
}
