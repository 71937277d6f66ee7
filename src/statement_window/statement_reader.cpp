/*
 * Runs one reading at a time on a worker thread and hands its outcome back as calls queued to the
 * reader's thread. Reader and worker share a Job made afresh by Start; the worker fills its
 * statement and then posts the end. The worker touches m_job and m_busy only inside posted calls,
 * which run on the reader's thread, so neither needs a lock.
 */
#include "statement_window/statement_reader.h"

#include "platform/errors/errors.h"
#include "platform/table/commit_scheduler.h"
#include "statements/classify_lines.h"
#include "statements/read_statement.h"
#include "statements/statement_error.h"

#include <utility>

StatementReader::StatementReader(QObject* parent) : QObject(parent) {}

StatementReader::~StatementReader()
{
    Stop();
}

void StatementReader::Start(const StatementSource& source, const std::optional<CsvColumns>& columns)
{
    // Assigning to a std::thread that is still joinable would end the program, so the previous
    // worker is joined first.
    Stop();
    CommitPendingWrites(); // the worker's connection sees only what is committed
    m_job = std::make_shared<Job>();
    m_busy = true;
    // The worker gets its own copies of source and columns, since the caller's may be gone while
    // it still reads.
    m_worker = std::thread([this, job = m_job, source, columns] { run(job, source, columns); });
}

void StatementReader::Stop()
{
    // The flag goes up before the join, or the wait could last for the rest of the file.
    if (m_job)
        m_job->stopped = true;
    if (m_worker.joinable())
        m_worker.join();
    m_busy = false;
}

Statement StatementReader::TakeStatement()
{
    // The join makes the worker's write to the statement visible here; called before Read, it
    // waits for the reading to end.
    if (m_worker.joinable())
        m_worker.join();
    return m_job ? std::exchange(m_job->statement, Statement()) : Statement();
}

template <class F>
void StatementReader::post(const std::shared_ptr<Job>& job, F what)
{
    // The reader outlives its worker (its destructor waits for it), and what
    // is still queued for a reader that is gone is dropped with it.
    QMetaObject::invokeMethod(
        this,
        [this, job, what = std::move(what)] {
            // Tested when the call runs, not when it is posted, because Stop or a new Start may
            // come in between.
            if (!job->stopped && job == m_job)
                what();
        },
        Qt::QueuedConnection);
}

void StatementReader::run(const std::shared_ptr<Job>& job, const StatementSource& source,
                          const std::optional<CsvColumns>& columns)
{
    // Nothing may leave the worker: it would end the program.
    try {
        const auto progress = [this, job](const QString& what, qint64 done, qint64 total) {
            post(job, [this, what, done, total] { emit Progress(what, done, total); });
        };
        Statement statement = ReadStatement(source.path, progress, columns, &job->stopped);
        ClassifyLines(source.entriesPath, source.passwords, statement, progress, &job->stopped);
        job->statement = std::move(statement);
        post(job, [this] {
            // Cleared before the signal, so that a slot asking Busy already finds the reading
            // ended.
            m_busy = false;
            emit Read();
        });
    } catch (const EAbort&) {
        // stopped: nobody waits for an answer
    } catch (const UnknownCsvLayout& e) {
        post(job, [this, header = e.Header(), firstRow = e.FirstRow(), message = e.Message()] {
            m_busy = false;
            emit ColumnsUnknown(header, firstRow, message);
        });
    } catch (const Exception& e) {
        post(job, [this, message = e.Message()] {
            m_busy = false;
            emit Failed(message);
        });
    } catch (...) {
        post(job, [this] {
            m_busy = false;
            emit Failed(QStringLiteral("O extrato não pôde ser lido."));
        });
    }
}
