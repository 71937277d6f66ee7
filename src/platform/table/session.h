#pragma once
// The engine's session: the aliases (a name leading to a folder and a driver)
// kept in one configuration file, and the table passwords with which tables
// are opened.
//
// The configuration file is plain JSON written atomically (QSaveFile), so a
// crash never leaves it half written; a file that is missing, truncated or
// otherwise unreadable counts as empty and is replaced by the next
// SaveConfigFile. Passwords live only in memory and are never written.
//
// A table's DatabaseName is either an alias of the default session `Session`
// (the program uses one) or a folder path (the admin tool). Every failure
// raises EDatabaseError with a sentence the user can act on.

#include <QMap>
#include <QString>
#include <QStringList>

class TSession {
public:
    // Loads the configuration file into memory. A missing, corrupt or
    // truncated file counts as empty. Opening an open session does nothing.
    void Open();
    // Forgets the loaded aliases (the next Open reads the file again) and
    // closes the table files no table uses. The registered passwords stay:
    // they belong to the session, not the file.
    void Close();
    bool Active() const { return m_active; }

    // Alias changes open the session first when it is closed, and take effect
    // in memory at once; SaveConfigFile makes them outlive the program.
    void DeleteAlias(const QString& name); // unknown alias: no error
    void AddStandardAlias(const QString& name, const QString& path, const QString& driver);
    void SaveConfigFile();

    void AddPassword(const QString& password);

    QString AliasPath(const QString& name) const;   // "" when unknown
    QString AliasDriver(const QString& name) const; // "" when unknown
    QStringList Passwords() const { return m_passwords; }

    // ::ConfigFilePath("engine.cfg") (platform/config) unless a test set
    // another.
    QString ConfigFilePath() const;
    void SetConfigFilePath(const QString& path);

private:
    struct Alias {
        QString path;   // the alias's PATH: the folder that holds its tables
        QString driver; // the alias's DEFAULT DRIVER, kept as given
    };

    void load();

    bool m_active = false;          // true between Open and Close
    QMap<QString, Alias> m_aliases; // by name, as loaded and changed since
    QStringList m_passwords;        // registered with AddPassword, in order: the ones table files open with
    QString m_configPath;           // empty: the standard location
};

extern TSession Session; // the default session
