#pragma once
// A PostgreSQL 15 cluster of the test program's own: initdb on a temporary
// folder, the server listening only on a Unix socket inside that folder
// (no TCP port), trust for the socket. For the tests durability is off
// (fsync) since nothing outlives them; the benchmarks run it as an office's
// server is run (ClusterTuning::Office). The machine's own clusters are
// never touched.
//
// One cluster per test program, started at its first use (Shared()) and
// stopped and removed when the program ends, however its tests went. The
// server runs as a child of the test program that the kernel ends with it
// (parent-death signal), so even a test program that crashes or is killed
// leaves no server running. As root (initdb refuses root) the cluster is
// made and run as the system's "postgres" user.
//
// The superuser of the cluster is named after the test's own user, so a
// connection that names no user is let in. One role alone, PasswordRole(),
// must give its password (once a test has made it with one).

#include <QString>
#include <memory>

#include <sys/types.h>

// How the cluster runs. Tests: no flush to disk, nothing outlives them.
// Office: as a server kept for an office's companies is set up, whose
// figures are the ones measured: every commit flushed to disk (fsync,
// synchronous_commit and full-page writes as shipped), memory for the
// companies' rows and indexes, room in the write-ahead log for a bulk load
// without a checkpoint in its middle.
enum class ClusterTuning { Tests, Office };

class PrivateServer {
public:
    // Whether the server's programs are installed; tests skip without them.
    static bool Available();
    static QString BinaryFolder();
    // The program's cluster, made and started at the first call. Check
    // Running() / Failure(): a cluster that cannot start is a failure.
    static PrivateServer& Shared();

    // A cluster of the caller's own (the benchmarks'), made and started
    // here; stopped and removed when it goes.
    explicit PrivateServer(ClusterTuning tuning);
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // Ends the server as an administrator's fast stop does (every session
    // cut, the work of open transactions lost), and waits for it.
    void Stop();
    // Starts it again on the same data; true once it answers.
    bool Start();
    bool Running() const { return m_pid > 0; }
    QString Failure() const { return m_failure; }

    // The folder holding the socket (a libpq host), and the database the
    // companies of the tests live in.
    QString SocketFolder() const;
    static QString Database() { return QStringLiteral("postgres"); }
    static QString PasswordRole() { return QStringLiteral("com_senha"); }
    // The address text of company NAME on this server.
    QString Address(const QString& company) const;
    // A libpq keyword/value connection string to the cluster, for tests that
    // look at the server with libpq itself.
    QByteArray ConnInfo() const;

private:
    bool make();
    QString logTail() const;

    QString m_folder; // the cluster's temporary folder, removed at the end
    pid_t m_pid = -1; // the server, a child of this program
    ClusterTuning m_tuning;
    QString m_failure;
};
