#include "installation.h"

#include "data/company_place.h"
#include "data/data_folder.h"
#include "data/folder_switch.h"
#include "data/installation_lock.h"
#include "data/one_computer_folder.h"
#include "data/place_hold.h"
#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/session.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_files.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_password.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A journal beside a file means a program has it open, or crashed with
// changes not yet merged. Opening and closing it here merges them; a
// journal that stays belongs to a running program.
void settle(const QString& path)
{
    const QString journal = path + QStringLiteral("-wal");
    if (!QFileInfo::exists(journal))
        return;
    SettleTableFile(path, Session.Passwords());
    if (QFileInfo::exists(journal))
        throw Exception(
            QStringLiteral("a tabela %1 está em uso; feche o programa e tente de novo.").arg(nativePath(path)));
}

// What settling the folder put right, on the standard error.
void tellNotices(const QStringList& notices)
{
    for (const QString& notice : notices)
        std::fprintf(stderr, "Aviso: %s\n", notice.toLocal8Bit().constData());
}

// Copies the file with its rights; on failure, why, from the error number of the read or
// write that failed (a partial copy is removed, so the folder alone would
// no longer show a full disk), else from the file and the folder.
QString copyFailure(const QString& from, const QString& to)
{
    QFile source(from);
    QFile target(to);
    int error = 0;
    bool copied = source.open(QIODevice::ReadOnly);
    if (!copied)
        error = errno;
    if (copied && !(copied = target.open(QIODevice::WriteOnly | QIODevice::NewOnly, source.permissions())))
        error = errno;
    while (copied && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            copied = false;
        else if (target.write(chunk) != chunk.size())
            copied = false;
        if (!copied)
            error = errno;
    }
    if (copied && !(copied = target.flush()))
        error = errno;
    if (copied)
        return QString();
    if (target.isOpen())
        target.remove();
    StorageFault fault = FaultOfErrno(error);
    if (fault == StorageFault::Other)
        fault = FileKindFaultOf(from);
    if (fault == StorageFault::Other)
        fault = FolderWriteFault(QFileInfo(to).absolutePath());
    const QString what = QStringLiteral("Não foi possível copiar %1").arg(nativePath(from));
    if (fault == StorageFault::Other)
        return what + QStringLiteral("; verifique o disco e tente de novo.");
    return FailureText(what, fault);
}

// The hold HoldInstallation took, until the command ends.
std::unique_ptr<PlaceHold>& held()
{
    static std::unique_ptr<PlaceHold> hold;
    return hold;
}

} // namespace

QString RequireFolder(const QString& dir)
{
    const QFileInfo info(dir);
    if (!info.isDir())
        throw Exception(QStringLiteral("a pasta %1 não existe.").arg(nativePath(dir)));
    return info.absoluteFilePath();
}

QString RequirePlace(const QString& given)
{
    return IsServerPlace(given) ? PlaceOf(given) : RequireFolder(given);
}

void RequireInstallation(const QString& dir)
{
    if (IsServerPlace(dir)) {
        if (PlaceTables(dir).isEmpty())
            throw Exception(QStringLiteral("o servidor não tem a empresa %1; crie-a com \"livrocaixa-admin init\".")
                                .arg(ShownPlace(dir)));
        return;
    }
    const QStringList present = TablesIn(dir);
    if (present.size() == InstallationLayouts().size())
        return;
    QStringList missing;
    for (const TableLayout& layout : InstallationLayouts())
        if (!present.contains(layout.fileName))
            missing << layout.fileName;
    throw Exception(QStringLiteral("a pasta %1 não tem as tabelas %2; crie-as com \"livrocaixa-admin init\".")
                        .arg(nativePath(dir), missing.join(QStringLiteral(", "))));
}

void HoldInstallation(const QString& dir)
{
    if (held() && held()->Place() == dir)
        return;
    held() = HoldPlace(dir);
    tellNotices(held()->Notices());
}

void ReleaseInstallation()
{
    held().reset();
}

void SettleBeforeCopying(const QString& dir)
{
    if (IsServerPlace(dir))
        return;
    RequireOneComputerFolder(dir);
    InstallationLock lock(dir);
    if (!lock.TryLock()) {
        if (SwitchPending(dir))
            throw Exception(QStringLiteral("as tabelas de %1 estão sendo trocadas; tente de novo em seguida.")
                                .arg(nativePath(dir)));
        return; // the program holds the folder: what is beside its tables is its own
    }
    tellNotices(SettleInstallationFolder(dir));
}

void SettleBeforeReading(const QString& dir)
{
    if (IsServerPlace(dir) || !SwitchPending(dir))
        return;
    InstallationLock lock(dir);
    if (!lock.TryLock())
        throw Exception(
            QStringLiteral("as tabelas de %1 estão sendo trocadas; tente de novo em seguida.").arg(nativePath(dir)));
    RecoverInstallation(dir);
}

void PlaceNewFiles(const QString& dir, const QStringList& names,
                   const std::function<void(const QString& scratch)>& build)
{
    if (IsServerPlace(dir)) {
        build(dir);
        return;
    }
    FolderSwitch change(dir);
    build(change.Scratch());
    ReleaseIdleTableFiles();
    for (const QString& name : names)
        if (QFileInfo::exists(QDir(dir).filePath(name)))
            throw Exception(QStringLiteral("a pasta %1 já tem %2; nada foi alterado.").arg(nativePath(dir), name));
    change.Commit(names);
}

void ReplaceFiles(const QString& dir, const QStringList& names,
                  const std::function<void(const QString& scratch)>& change)
{
    if (IsServerPlace(dir)) {
        change(dir);
        return;
    }
    ReleaseIdleTableFiles(); // this program's own connections to the originals
    FolderSwitch next(dir);
    const QDir folder(dir);
    for (const QString& name : names) {
        settle(folder.filePath(name));
        // A pipe or a device would hold the copy up, or never end it.
        if (const StorageFault kind = FileKindFaultOf(folder.filePath(name)); kind != StorageFault::Other)
            throw Exception(OpenFailureText(folder.filePath(name), kind));
        if (const QString failure = copyFailure(folder.filePath(name), next.ScratchFile(name)); !failure.isEmpty())
            throw Exception(failure);
    }
    change(next.Scratch());
    ReleaseIdleTableFiles();
    next.Commit(names);
}

void UseTablePassword()
{
    RegisterTablePasswords();
}
