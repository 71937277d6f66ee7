/*
 * Keeps the alias map and the password list in memory and moves the aliases to and from a JSON
 * file. Opening loads the map once, and the alias changes open the session themselves before
 * touching it, so a later load cannot wipe them. Lookups and saving work on the map as it stands,
 * without opening anything. Changes reach the disk only through a save, so closing before one
 * drops them.
 */
#include "platform/table/session.h"

#include "platform/config/config_path.h"
#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cerrno>

TSession Session;

namespace {

const QString kFormatKey = QStringLiteral("format");
const QString kFormatValue = QStringLiteral("livrocaixa-engine-1");
const QString kAliasesKey = QStringLiteral("aliases");

} // namespace

void TSession::Open()
{
    if (m_active)
        return;
    load();
    m_active = true;
}

void TSession::Close()
{
    ReleaseIdleTableFiles();
    m_aliases.clear();
    m_active = false;
}

// Reads the aliases; anything short of a well-formed file of our own format
// leaves the configuration empty, as a fresh machine would have it.
void TSession::load()
{
    // Cleared before the first early return, so a failed read leaves no aliases of an earlier
    // load.
    m_aliases.clear();
    QFile file(ConfigFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    const QJsonObject root = doc.object();
    // A file that does not parse gives an empty root object, whose missing format fails this test
    // too.
    if (root.value(kFormatKey).toString() != kFormatValue)
        return;
    const QJsonArray aliases = root.value(kAliasesKey).toArray();
    for (const QJsonValue& value : aliases) {
        const QJsonObject alias = value.toObject();
        const QString name = alias.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            continue;
        // A name that comes twice in the file keeps its last entry.
        m_aliases.insert(
            name, {alias.value(QStringLiteral("path")).toString(), alias.value(QStringLiteral("driver")).toString()});
    }
}

void TSession::DeleteAlias(const QString& name)
{
    Open();
    m_aliases.remove(name);
}

void TSession::AddStandardAlias(const QString& name, const QString& path, const QString& driver)
{
    Open();
    if (name.isEmpty())
        throw EDatabaseError(QStringLiteral("Um alias precisa de um nome."));
    m_aliases.insert(name, {path, driver});
}

// Writes the map as it is, so the session must be open: after Close the map is empty and the saved
// file would list no aliases.
void TSession::SaveConfigFile()
{
    QJsonArray aliases;
    for (auto it = m_aliases.cbegin(); it != m_aliases.cend(); ++it) {
        aliases.append(QJsonObject{{QStringLiteral("name"), it.key()},
                                   {QStringLiteral("path"), it.value().path},
                                   {QStringLiteral("driver"), it.value().driver}});
    }
    const QJsonObject root{{kFormatKey, kFormatValue}, {kAliasesKey, aliases}};

    const QString path = ConfigFilePath();
    const auto fail = [&path](const QString& why) {
        return EDatabaseError(QStringLiteral("Não foi possível gravar a configuração do banco de dados em %1: %2")
                                  .arg(QDir::toNativeSeparators(path), why));
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw fail(QStringLiteral("a pasta não pôde ser criada."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fail(DeviceFailureWords(file, errno) + u'.');
    file.write(QJsonDocument(root).toJson());
    // A failed write is remembered by QSaveFile and makes the commit fail, so this one test covers
    // both; the previous file then stays in place.
    if (!file.commit())
        throw fail(DeviceFailureWords(file, errno) + u'.');
}

void TSession::AddPassword(const QString& password)
{
    // A password registered again keeps its first place in the order.
    if (!m_passwords.contains(password))
        m_passwords.append(password);
}

// A closed session knows no alias, so this gives "" until something opens it.
QString TSession::AliasPath(const QString& name) const
{
    return m_aliases.value(name).path;
}

QString TSession::AliasDriver(const QString& name) const
{
    return m_aliases.value(name).driver;
}

QString TSession::ConfigFilePath() const
{
    if (!m_configPath.isEmpty())
        return m_configPath;
    // The leading :: reaches the free function, which this method's own name hides.
    return ::ConfigFilePath(QStringLiteral("engine.cfg"));
}

void TSession::SetConfigFilePath(const QString& path)
{
    m_configPath = path;
}
