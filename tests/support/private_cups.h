#pragma once
// A print server of the test's own: a real cupsd with its configuration,
// spool, cache, state and log in a temporary folder, answering only on a
// socket there, run as the test's user (a user of its own for the filters
// when the tests run as root, which cupsd insists on). The machine's own
// print server is never touched: CUPS_SERVER points this process, its
// worker threads and the CUPS commands it runs at the private socket.
//
// Queues print to files in the folder through the generic PDF driver, so a
// test reads what reached the "printer" with the PDF tools.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts the server and waits until it answers; false, with Failure(),
    // when it does not. Also after Stop().
    bool Start();
    // Ends the server (SIGTERM) and waits for it.
    void Stop();
    // Freezes the server (SIGSTOP) / lets it go on (SIGCONT).
    void Freeze();
    void Thaw();

    // A queue that prints into OutputOf(name); `errorPolicy` is what the
    // server does with a job whose printing fails (abort-job, stop-printer...).
    bool AddQueue(const QString& name, const QString& errorPolicy = QStringLiteral("stop-printer"));
    // A queue whose printer writes where nothing can be written.
    bool AddBrokenQueue(const QString& name);
    // The file a queue's printer writes; empty until it has printed.
    QString OutputOf(const QString& queue) const;

    // Runs a CUPS command (lpadmin, cupsreject, cupsdisable...) on this
    // server; true when it ended well.
    bool Command(const QString& program, const QStringList& arguments, QString* output = nullptr) const;
    // The numbers of the queue's jobs that are not finished (pending, held,
    // processing), and of those that ended (completed, cancelled, aborted).
    QStringList ActiveJobs(const QString& queue) const;
    QStringList EndedJobs(const QString& queue) const;

    QString Socket() const;
    QString Failure() const { return m_failure; }

private:
    bool writeConfiguration();
    QStringList jobs(const QString& queue, const QString& which) const;

    QTemporaryDir m_folder;
    QProcess m_server;
    QString m_failure;
};
