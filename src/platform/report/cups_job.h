#pragma once
// One print job on a CUPS queue: a finished PDF file handed to the print
// server, and then followed until the server says what became of it. The
// server is the one the user's CUPS settings name (CUPS_SERVER, client.conf);
// all the talk with it runs on a thread of the job's own, so that a server
// that hangs never holds the windows.
//
// The file goes over as one Print-Job request whose job is held; only once
// the server has answered with the job's number is it released to print.
// So a request cut short makes no job, and a Cancel that comes while the
// server keeps silent still reaches the job before a page prints: the job
// waits for the answer (for as long as it lives) and cancels what it names.
//
// What the job tells, on the user-interface thread:
//   Sent       the server holds the job (its number) and it may print;
//   Held       the job waits in the queue: the printer is paused or the job
//              held; the job goes on following it;
//   Finished   the end: Printed (the server printed every page), Failed
//              (refused by the server, aborted, cancelled at the queue, or
//              the server out of reach; ErrorText() says why, in
//              Portuguese), or Cancelled (by Cancel, before anything
//              printed). Nothing is told after Finished.
//
// A job destroyed before its end stops waiting on the server at once; a job
// it had already sent stays in the queue held, never printed.

#include <QObject>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class QTemporaryFile;
struct CupsLink;

class CupsJob final : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Printed, Cancelled, Failed };

    // `queue`: the CUPS destination ("queue" or "queue/instance");
    // `document`: the PDF to print, kept until the server holds the job or
    // the job goes; `title`: the
    // job's name in the queue; `paper`: the pages' size in millimetres.
    CupsJob(QString queue, std::unique_ptr<QTemporaryFile> document, QString title, QSizeF paper,
            QObject* parent = nullptr);
    ~CupsJob() override;

    // Starts the talk with the server.
    void Start();
    // From now on the job is not to print: a request not yet whole is cut
    // short; a job the server holds is cancelled as soon as it answers.
    // Finished(Cancelled) follows at once unless the job has already ended.
    void Cancel();

    // The queue's name, as the user knows it.
    QString Queue() const { return m_queue; }
    // Why the job failed, in Portuguese.
    QString ErrorText() const { return m_error; }
    // The owner is done with the job: it goes by itself once its talk with
    // the server has ended (at once when it has), at the latest with the
    // application object.
    void Leave();

signals:
    void Sent(int jobId);
    void Held(const QString& why);
    void Finished(CupsJob::Outcome outcome);

private:
    void run();
    // Worker thread: sends the document; the job's number, or 0 when the
    // server made no job (told already).
    int submit(CupsLink& link);
    // Worker thread: follows the job until its end.
    void follow(CupsLink& link, int jobId);
    void tellSent(int jobId);
    void tellHeld(const QString& why);
    void tellEnd(Outcome outcome, const QString& error);
    // Waits up to `milliseconds` or until the job is cancelled or abandoned.
    void pause(int milliseconds);

    QString m_queue;
    std::unique_ptr<QTemporaryFile> m_document;
    QString m_documentPath;
    QString m_title;
    QSizeF m_paper;
    QString m_error;
    bool m_ended = false;   // user-interface thread: Finished was told
    bool m_leaving = false; // user-interface thread: the owner has left the job
    bool m_talked = false;  // user-interface thread: the worker has ended

    std::atomic<bool> m_cancelled = false; // the user does not want the job
    std::atomic<bool> m_abandoned = false; // the job object is going
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    std::thread m_thread;
};
