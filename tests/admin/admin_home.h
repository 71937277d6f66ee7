#pragma once
// A user's home for running livrocaixa-admin as that user runs it, from the
// shell: its own configuration folder, and so its own table password
// setting. The test that uses it defines LC_ADMIN, the program's path.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class AdminHome {
public:
    AdminHome();

    // A path inside the home.
    QString Path(const QString& name) const;
    // Runs livrocaixa-admin with `args` and `input` on its standard input.
    // With `writeLimit`, no file it writes may grow past that many bytes
    // (the process's file-size limit): a write past it fails. Gives the exit
    // code; Said() then holds what it printed.
    int Run(const QStringList& args, const QByteArray& input = {}, qint64 writeLimit = 0);
    const QString& Said() const { return m_said; }
    // The setting's current table password, then the earlier ones.
    QStringList Keys() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_said;
};
