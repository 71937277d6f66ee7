// The setting files of the engine, the table password and the printer all
// sit in the user's one configuration folder, under the names earlier
// versions gave them, wherever XDG_CONFIG_HOME points.

#include "platform/config/config_path.h"
#include "platform/report/printer_choice.h"
#include "platform/table/session.h"
#include "platform/table/table_password.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// XDG_CONFIG_HOME points at a folder of the test's own while this lives.
struct ConfigHome {
    ConfigHome() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path())); }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", saved); }
    QString path() const { return dir.path(); }

    QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir dir;
};

TEST(ConfigFolder, FollowsTheUsersConfigurationHome)
{
    const ConfigHome home;
    EXPECT_EQ(ConfigFilePath(QStringLiteral("engine.cfg")), home.path() + QStringLiteral("/livrocaixa/engine.cfg"));
    const QString other = home.path() + QStringLiteral("/outra");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(other));
    EXPECT_EQ(ConfigFilePath(QStringLiteral("table-password")), other + QStringLiteral("/livrocaixa/table-password"));
}

TEST(ConfigFolder, EverySettingFileIsInTheOneFolderUnderItsOwnName)
{
    const ConfigHome home;
    const struct {
        const char* what;
        std::function<QString()> path;
        const char* name;
    } cases[] = {
        {"aliases", [] { return TSession().ConfigFilePath(); }, "engine.cfg"},
        {"table password", [] { return TablePasswordFilePath(); }, "table-password"},
        {"printer", [] { return PrinterChoice::SettingsFile(); }, "livrocaixa.conf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.path(), home.path() + QStringLiteral("/livrocaixa/") + QString::fromUtf8(c.name));
        EXPECT_EQ(c.path(), ConfigFilePath(QString::fromUtf8(c.name)));
    }
}

} // namespace
