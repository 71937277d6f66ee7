/*
 * Replaces a set of files in a folder by renames that a journal makes repeatable. FolderSwitch
 * prepares the scratch folder, and Commit writes the plan and hands it to carryOut.
 * RecoverInstallation reads the same plan back and runs the same carryOut, which therefore has to
 * accept work already half done. The journal's presence is the only sign that a change was
 * decided.
 */
#include "data/folder_switch.h"

#include "data/private_folder.h"
#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>

#include <filesystem>
#include <system_error>

namespace {

const QString kJournal = QStringLiteral(".livrocaixa-troca");
// Leftovers are found by these beginnings, so a FolderSwitch made with another prefix would not be
// swept after a kill. The journal's name matches the first one too, and is spared because the
// sweep lists folders only.
const QStringList kScratchPrefixes = {QStringLiteral(".livrocaixa-"), QStringLiteral(".importacao-")};
// Inside the scratch folder: the replaced files that are not kept.
const QString kDiscarded = QStringLiteral("substituidos");

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Unlike QFile::rename, this replaces an existing target on Linux and does not fall back on
// copying, so a move happens whole or not at all.
bool moveFile(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return !error;
}

// A decided change, as the journal records it; folders relative to the installation.
struct Plan {
    QString scratch;
    QString aside; // where replaced files go
    bool keep = false;
    QStringList names;
    // Files that leave the folder with nothing new taking their place.
    QStringList alsoAside;
};

QJsonArray toArray(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

// A missing value, or one that is no array, gives an empty list.
QStringList fromArray(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

void writeJournal(const QDir& dir, const Plan& plan)
{
    const QJsonObject object{{QStringLiteral("scratch"), plan.scratch},
                             {QStringLiteral("aside"), plan.aside},
                             {QStringLiteral("keep"), plan.keep},
                             {QStringLiteral("names"), toArray(plan.names)},
                             {QStringLiteral("alsoAside"), toArray(plan.alsoAside)}};
    // The journal's name appears only at commit, so a kill leaves either no journal or a complete
    // one.
    QSaveFile file(dir.filePath(kJournal));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson()) < 0 || !file.commit())
        throw Exception(QStringLiteral("não foi possível escrever em %1: %2; nada foi alterado.")
                            .arg(native(dir.path()), DeviceFailureWords(file, errno)));
}

Plan readJournal(const QDir& dir)
{
    QFile file(dir.filePath(kJournal));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("não foi possível ler %1.").arg(native(file.fileName())));
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    Plan plan;
    plan.scratch = object.value(QStringLiteral("scratch")).toString();
    plan.aside = object.value(QStringLiteral("aside")).toString();
    plan.keep = object.value(QStringLiteral("keep")).toBool();
    plan.names = fromArray(object.value(QStringLiteral("names")));
    plan.alsoAside = fromArray(object.value(QStringLiteral("alsoAside")));
    // Text that is not valid JSON ends here too, as it gives empty fields. An empty scratch name
    // would resolve to the installation's own folder, which carryOut removes at its end.
    if (plan.scratch.isEmpty() || plan.aside.isEmpty() || plan.names.isEmpty())
        throw Exception(QStringLiteral("o registro de troca %1 está danificado.").arg(native(file.fileName())));
    return plan;
}

void moveAside(const QDir& dir, const QString& aside, const QString& name)
{
    // An absent file is no error: it may never have existed, or an earlier run already moved it.
    if (QFileInfo::exists(dir.filePath(name)) && !moveFile(dir.filePath(name), QDir(aside).filePath(name)))
        throw Exception(QStringLiteral("não foi possível mover %1 para %2.").arg(name, native(aside)));
}

// Steps 3 and 4; run again after a kill, it goes on where the kill stopped.
void carryOut(const QDir& dir, const Plan& plan)
{
    const QString scratch = dir.filePath(plan.scratch);
    const QString aside = dir.filePath(plan.aside);
    if (!MakePrivateFolder(aside))
        throw Exception(QStringLiteral("não foi possível criar a pasta %1.").arg(native(aside)));
    for (const QString& name : plan.alsoAside)
        if (!plan.names.contains(name))
            moveAside(dir, aside, name);
    for (const QString& name : plan.names) {
        const QString fresh = QDir(scratch).filePath(name);
        // The new file's absence from the scratch folder is the record of progress. Say A and B
        // are changed and the kill comes after the old B moved aside: the next run skips A, finds
        // no old B to move, and brings the new B in.
        if (!QFileInfo::exists(fresh))
            continue; // moved in before the kill
        // The old table's side files must be gone before the new file takes the name, or they
        // would stand beside a table they do not belong to.
        for (const QString& companion : TableSideFileSuffixes())
            moveAside(dir, aside, name + companion);
        moveAside(dir, aside, name);
        if (!moveFile(fresh, dir.filePath(name)))
            throw Exception(QStringLiteral("não foi possível pôr %1 na pasta %2.").arg(name, native(dir.path())));
    }
    // Reached only when every name is in place, as any failed move raises before it. Removing the
    // scratch folder also deletes the replaced files when they were put inside it.
    QFile::remove(dir.filePath(kJournal));
    QDir(scratch).removeRecursively();
}

} // namespace

FolderSwitch::FolderSwitch(const QString& dir, const QString& prefix) : m_dir(QFileInfo(dir).absoluteFilePath())
{
    // Qt replaces the six X's with characters that make the name unique, and creates the folder.
    QTemporaryDir scratch(QDir(m_dir).filePath(prefix + QStringLiteral("XXXXXX")));
    if (!scratch.isValid())
        throw Exception(FolderFailureText(m_dir));
    scratch.setAutoRemove(false); // this object removes it, unless committed
    m_scratch = scratch.path();
}

FolderSwitch::~FolderSwitch()
{
    // An empty path means the current directory to QDir, so without this test a committed switch
    // would remove the directory the program runs in.
    if (!m_scratch.isEmpty())
        QDir(m_scratch).removeRecursively();
}

QString FolderSwitch::ScratchFile(const QString& name) const
{
    return QDir(m_scratch).filePath(name);
}

// The list of names must not be empty: readJournal refuses such a plan, and a later run could not
// finish it.
void FolderSwitch::Commit(const QStringList& names, const QString& keptFolder, const QStringList& alsoAside)
{
    const QDir dir(m_dir);
    Plan plan;
    plan.scratch = QFileInfo(m_scratch).fileName();
    plan.keep = !keptFolder.isEmpty();
    // Without a kept folder, a scratch folder ".livrocaixa-ab12cd" gives
    // ".livrocaixa-ab12cd/substituidos", which goes when the scratch folder does.
    plan.aside = plan.keep ? keptFolder : plan.scratch + u'/' + kDiscarded;
    plan.names = names;
    plan.alsoAside = alsoAside;
    // If this raises, m_scratch is still set and the destructor clears the new files away.
    writeJournal(dir, plan);
    // Were the path kept, the destructor would delete new files that the journal still has to move
    // in.
    m_scratch.clear(); // decided: from here on a failure is finished by the next run, not undone
    try {
        carryOut(dir, plan);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("%1 A troca das tabelas fica registrada e termina na próxima vez que a pasta "
                                       "for aberta.")
                            .arg(e.Message()));
    }
}

void RecoverInstallation(const QString& dir)
{
    const QDir folder(dir);
    // This must come before the sweep, which would otherwise delete the scratch folder holding the
    // new files. If it raises, the sweep is not reached and those files stay for another try.
    if (QFileInfo::exists(folder.filePath(kJournal)))
        carryOut(folder, readJournal(folder));
    for (const QString& prefix : kScratchPrefixes)
        for (const QString& leftover :
             folder.entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            QDir(folder.filePath(leftover)).removeRecursively();
}

bool SwitchPending(const QString& dir)
{
    return QFileInfo::exists(QDir(dir).filePath(kJournal));
}

QString DatedFolderName(const QString& dir, const QString& prefix)
{
    const QString base = prefix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    // A second folder within the same second gets "-2", the next "-3". The name is only chosen
    // here, so two calls with no folder made between them can give the same one.
    for (int n = 2; QDir(dir).exists(name); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}
