/*
 * Keeps a small file in the folder, from construction to destruction, holding the process number
 * as decimal text. Another program compares that number with the process it is asking about, so a
 * mark left by a different process does not match.
 */
#include "data/exit_backup_mark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QString kMarkFile = QStringLiteral(".livrocaixa.copia-ao-sair");

QString markPath(const QString& folder)
{
    return QDir(folder).filePath(kMarkFile);
}

} // namespace

ExitBackupMark::ExitBackupMark(const QString& folder) : m_path(markPath(folder))
{
    // QSaveFile puts the name in place only at commit, so a reader never finds a half-written
    // number.
    QSaveFile mark(m_path);
    if (mark.open(QIODevice::WriteOnly)) {
        mark.write(QByteArray::number(QCoreApplication::applicationPid()));
        mark.commit();
    }
}

ExitBackupMark::~ExitBackupMark()
{
    QFile::remove(m_path);
}

bool MakingExitBackup(const QString& folder, qint64 pid)
{
    QFile mark(markPath(folder));
    if (!mark.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    // 32 bytes are more than any 64-bit number needs. Empty or unreadable text leaves ok false and
    // counts as no mark.
    const qint64 marked = mark.read(32).trimmed().toLongLong(&ok);
    return ok && marked == pid;
}

void ClearExitBackupMark(const QString& folder)
{
    QFile::remove(markPath(folder));
}

QString ExitBackupNews(const QString& folder)
{
    return QStringLiteral("A cópia de segurança da pasta %1, feita ao fechar o programa, está terminando")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)));
}
