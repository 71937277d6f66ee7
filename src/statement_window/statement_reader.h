#pragma once
// Reads a statement file on a worker thread of its own and tells each line's
// state against the installation's entries, so that the window stays live
// while a large file (tens of megabytes, a hundred thousand lines) is read,
// decoded and compared: the same way as the start-up damage check reads
// every page of the tables. What the worker finds reaches the reader on the
// thread it was made on, from that thread's event loop: how far it has come,
// then the statement, or why there is none.
//
// The worker reads the entries file on a read-only connection of its own;
// the session's connections stay with the interface thread, whose pending
// writes are committed before the worker starts, so that it sees them.

#include "statements/csv_columns.h"
#include "statements/statement.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

// What a reading needs: the statement file, and the entries file with the
// passwords that open it.
struct StatementSource {
    QString path;
    QString entriesPath;
    QStringList passwords;
};

class StatementReader final : public QObject {
    Q_OBJECT

public:
    explicit StatementReader(QObject* parent = nullptr);
    // Stops a reading under way and waits for its worker.
    ~StatementReader() override;
    StatementReader(const StatementReader&) = delete;
    StatementReader& operator=(const StatementReader&) = delete;

    // Starts reading `source`, with the columns the user chose for a CSV
    // whose header says nothing, or with those its header names. One reading
    // at a time: a reading under way is stopped first.
    void Start(const StatementSource& source, const std::optional<CsvColumns>& columns = std::nullopt);
    // Stops the reading under way, if any: no signal comes for it any more.
    void Stop();
    // Whether a reading is under way: started, neither ended nor stopped.
    bool Busy() const { return m_busy; }

    // The statement read, once Read has been signalled (taken once).
    Statement TakeStatement();

signals:
    // How far the step `what` ("Lendo o extrato") has come: `done` of
    // `total` (0 while not known).
    void Progress(const QString& what, qint64 done, qint64 total);
    // The whole file is read and its lines compared: TakeStatement gives it.
    void Read();
    // A CSV whose header does not tell which column holds what: `header`
    // holds its names in order, `firstRow` the cells of the row after it
    // (empty when none), `message` says so.
    void ColumnsUnknown(const QStringList& header, const QStringList& firstRow, const QString& message);
    // The file is no statement that reads, or the entries could not be
    // read: `message` says why, in Portuguese.
    void Failed(const QString& message);

private:
    // One reading's state, shared with its worker.
    struct Job {
        std::atomic<bool> stopped{false}; // set by Stop: the worker gives up at its next line
        Statement statement;              // written by the worker, read once it has ended
    };

    void run(const std::shared_ptr<Job>& job, const StatementSource& source, const std::optional<CsvColumns>& columns);
    // Posts `what` to this reader's thread, to run there unless `job` was
    // stopped or followed by another meanwhile.
    template <class F>
    void post(const std::shared_ptr<Job>& job, F what);

    std::shared_ptr<Job> m_job;
    std::thread m_worker; // runs run() for m_job
    bool m_busy = false;  // between Start and the end's signal (or Stop)
};
