#pragma once
// The real program and the admin tool started as a user starts them, each
// test with its own home, configuration and data folders.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ProgramHome {
public:
    ProgramHome();

    QString Path(const QString& relative) const;
    // $XDG_DATA_HOME/livrocaixa of this home.
    QString UserDataFolder() const;
    QProcessEnvironment Environment() const;

    // Runs livrocaixa-admin to the end with `input` on its standard input;
    // returns the exit code, standard error in `errors`.
    int Admin(const QStringList& args, const QByteArray& input = {}, QString* errors = nullptr) const;
    // Starts livrocaixa on Qt's offscreen platform; the caller ends it.
    std::unique_ptr<QProcess> StartProgram(const QStringList& args) const;

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

// Waits up to 30 s for the file to exist.
bool WaitForFile(const QString& path);
// Reads the process's standard error until it holds `text`, for up to 30 s.
bool WaitForError(QProcess& process, const QString& text, QString* seen);
// SIGKILL, then waits for the end.
void Kill(QProcess& process);
