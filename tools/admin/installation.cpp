#include "installation.h"

#include "data/table_layouts.h"
#include "platform/table/errors.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_password.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace {

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QTemporaryDir scratchIn(const QString& dir) {
    QTemporaryDir scratch(QDir(dir).filePath(QStringLiteral(".livrocaixa-XXXXXX")));
    if (!scratch.isValid())
        throw Exception(QStringLiteral("não foi possível escrever na pasta %1.").arg(nativePath(dir)));
    return scratch;
}

bool moveFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return !error;
}

// A journal beside a file means a program has it open, or crashed with
// changes not yet merged. Opening and closing it here merges them; a
// journal that stays belongs to a running program.
void settle(const QString& path) {
    const QString journal = path + QStringLiteral("-wal");
    if (!QFileInfo::exists(journal))
        return;
    TableFile::open(path, Session.Passwords()).reset();
    if (QFileInfo::exists(journal))
        throw Exception(QStringLiteral("a tabela %1 está em uso; feche o programa e tente de novo.").arg(nativePath(path)));
}

} // namespace

QString RequireFolder(const QString& dir) {
    const QFileInfo info(dir);
    if (!info.isDir())
        throw Exception(QStringLiteral("a pasta %1 não existe.").arg(nativePath(dir)));
    return info.absoluteFilePath();
}

QStringList TablesIn(const QString& dir) {
    QStringList present;
    for (const TableLayout& layout : InstallationLayouts()) {
        const QString path = QDir(dir).filePath(layout.fileName);
        if (QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral("-wal")))
            present << layout.fileName;
    }
    return present;
}

void RequireInstallation(const QString& dir) {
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

void PlaceNewFiles(const QString& dir, const QStringList& names,
                   const std::function<void(const QString& scratch)>& build) {
    QTemporaryDir scratch = scratchIn(dir);
    build(scratch.path());
    ReleaseIdleTableFiles();
    QStringList placed;
    for (const QString& name : names) {
        const QString target = QDir(dir).filePath(name);
        if (QFileInfo::exists(target) || !moveFile(QDir(scratch.path()).filePath(name), target)) {
            for (const QString& done : placed)
                QFile::remove(QDir(dir).filePath(done));
            throw Exception(QStringLiteral("não foi possível pôr %1 na pasta %2; nada foi alterado.")
                                .arg(name, nativePath(dir)));
        }
        placed << name;
    }
}

void ReplaceFiles(const QString& dir, const QStringList& names,
                  const std::function<void(const QString& scratch)>& change) {
    ReleaseIdleTableFiles(); // this program's own connections to the originals
    QTemporaryDir scratch = scratchIn(dir);
    const QDir folder(dir);
    const QDir work(scratch.path());
    for (const QString& name : names) {
        settle(folder.filePath(name));
        if (!QFile::copy(folder.filePath(name), work.filePath(name)))
            throw Exception(QStringLiteral("não foi possível copiar %1.").arg(nativePath(folder.filePath(name))));
    }
    change(scratch.path());
    ReleaseIdleTableFiles();
    // Each original steps aside before its copy takes its place, so that a
    // failure can put every original back.
    QStringList replaced;
    const auto undo = [&] {
        for (const QString& done : replaced) {
            QFile::remove(folder.filePath(done));
            moveFile(work.filePath(done + QStringLiteral(".old")), folder.filePath(done));
        }
    };
    for (const QString& name : names) {
        if (!moveFile(folder.filePath(name), work.filePath(name + QStringLiteral(".old")))) {
            undo();
            throw Exception(QStringLiteral("não foi possível substituir %1; nada foi alterado.").arg(name));
        }
        if (!moveFile(work.filePath(name), folder.filePath(name))) {
            moveFile(work.filePath(name + QStringLiteral(".old")), folder.filePath(name));
            undo();
            throw Exception(QStringLiteral("não foi possível substituir %1; nada foi alterado.").arg(name));
        }
        replaced << name;
    }
}

void UseTablePassword() {
    Session.AddPassword(TablePasswordSetting());
}
