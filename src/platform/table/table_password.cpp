/*
 * Keeps the table passwords as lines of UTF-8 text, the current one first, and reads them afresh
 * on every call. TablePasswordsKnown is the one reader and creates a missing file, so even a plain
 * query may write to disk or throw. SetTablePassword reorders that list and writes the whole file
 * back.
 */
#include "platform/table/table_password.h"

#include "platform/config/config_path.h"
#include "platform/errors/errors.h"
#include "platform/table/session.h"
#include "platform/table/storage_fault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

// The value a fresh installation starts with; the admin tool changes it.
const QString kDefaultTablePassword = QStringLiteral("pombaxil");

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

EDatabaseError passwordFileError(const QString& path, const QString& why)
{
    return EDatabaseError(QStringLiteral("Senha das tabelas (%1): %2").arg(QDir::toNativeSeparators(path), why));
}

void writePasswords(const QString& path, const QStringList& passwords)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw passwordFileError(path, QStringLiteral("a pasta não pôde ser criada."));
    // Writes go to a temporary file that replaces the old one at commit, so a throw before then
    // leaves the earlier passwords intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw passwordFileError(path, DeviceFailureWords(file, errno) + u'.');
    // The temporary file gets the final mode before anything is written in it.
    if (!file.setPermissions(kOwnerOnly))
        throw passwordFileError(path, DeviceFailureWords(file, errno) + u'.');
    for (const QString& password : passwords)
        file.write(password.toUtf8() + '\n');
    // QSaveFile remembers a failed write and refuses the commit, which is why the writes above go
    // unchecked.
    if (!file.commit())
        throw passwordFileError(path, DeviceFailureWords(file, errno) + u'.');
}

} // namespace

QString TablePasswordFilePath()
{
    return ConfigFilePath(QStringLiteral("table-password"));
}

QString TablePasswordSetting()
{
    // The list is never empty here: TablePasswordsKnown throws instead.
    return TablePasswordsKnown().first();
}

bool TablePasswordIsDefault()
{
    return TablePasswordSetting() == kDefaultTablePassword;
}

void SetTablePassword(const QString& current)
{
    // A line break would be read back as two passwords.
    if (current.isEmpty() || current.contains(u'\n') || current.contains(u'\r'))
        throw passwordFileError(TablePasswordFilePath(), QStringLiteral("senha vazia ou com quebra de linha."));
    QStringList passwords = TablePasswordsKnown();
    // Removing first avoids duplicates: with A, B, C stored, setting C gives C, A, B.
    passwords.removeAll(current);
    passwords.prepend(current);
    writePasswords(TablePasswordFilePath(), passwords);
}

QStringList TablePasswordsKnown()
{
    const QString path = TablePasswordFilePath();
    if (!QFileInfo::exists(path))
        writePasswords(path, {kDefaultTablePassword});
    QFile file(path);
    // Qt may report the current user's rights beside the owner's, so those bits don't count as
    // wider access.
    if (file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))
        file.setPermissions(kOwnerOnly);
    if (!file.open(QIODevice::ReadOnly))
        throw passwordFileError(path, DeviceFailureWords(file, errno) + u'.');
    QStringList passwords;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        // A blank first line is an error, since skipping it would make an earlier password the
        // current one; later blank lines are ignored.
        if (passwords.isEmpty() && line.isEmpty())
            throw passwordFileError(path, QStringLiteral("o arquivo não contém senha."));
        if (!line.isEmpty())
            passwords << QString::fromUtf8(line);
    }
    // Catches a zero-length file, for which the loop never runs.
    if (passwords.isEmpty())
        throw passwordFileError(path, QStringLiteral("o arquivo não contém senha."));
    return passwords;
}

void RegisterTablePasswords()
{
    for (const QString& password : TablePasswordsKnown())
        Session.AddPassword(password);
}
