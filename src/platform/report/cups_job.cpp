/*
 * Takes one PDF to a CUPS server and tracks it there, on a worker thread that runs submit and
 * then, if that gave a job number, follow. The worker reports by queueing lambdas to the job
 * object's own thread, where m_ended lets only the first ending through. In the other direction
 * the atomic flags m_cancelled and m_abandoned tell the worker to stop; it looks at them between
 * steps, in its pauses and, through keepWaiting, while a request waits on the server. CupsLink
 * carries the connection and those flags through the helper functions and closes the connection
 * when run returns.
 */
#include "platform/report/cups_job.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <chrono>

// What the worker holds while it talks with the server: the connection, the
// queue's address, and the rule a wait on the server follows.
struct CupsLink {
    http_t* http = nullptr;
    QByteArray queue; // the queue's name, without the instance
    char uri[HTTP_MAX_URI] = {};
    const std::atomic<bool>* cancelled = nullptr;
    const std::atomic<bool>* abandoned = nullptr;
    // A wait is cut short by a Cancel: only while no request that could make
    // a job is whole.
    bool cutOnCancel = true;

    ~CupsLink()
    {
        if (http)
            httpClose(http);
    }
};

namespace {

// How often a wait on the server looks whether the job is still wanted.
constexpr double kWaitCheckSeconds = 0.2;
// How long reaching the server may take.
constexpr int kConnectMilliseconds = 30000;
// How often a job that the server holds is looked at.
constexpr int kFollowMilliseconds = 200;
// Looks at the job that may fail in a row before its fate counts as unknown.
constexpr int kLostLooksAllowed = 25;
// What a write to the server sends at a time.
constexpr qint64 kChunkBytes = 64 * 1024;

// libcups calls this each time a wait on the connection has lasted kWaitCheckSeconds; 0 gives the
// wait up and 1 goes on waiting. Abandoning the job cuts any such wait, a Cancel only while
// cutOnCancel is set.
int keepWaiting(http_t*, void* data)
{
    const auto* link = static_cast<const CupsLink*>(data);
    if (*link->abandoned)
        return 0;
    return link->cutOnCancel && *link->cancelled ? 0 : 1;
}

// A request on the job's queue, by the user of this program.
ipp_t* queueRequest(ipp_op_t operation, const CupsLink& link)
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, link.uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// The server finds the job by the pair of printer-uri, added by queueRequest, and job-id. The
// caller owns the request until it passes it to ask or askState.
ipp_t* jobRequest(ipp_op_t operation, const CupsLink& link, int jobId)
{
    ipp_t* request = queueRequest(operation, link);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    return request;
}

// Sends a request and tells whether the server did what it asked.
bool ask(CupsLink& link, ipp_t* request)
{
    // cupsDoRequest frees the request itself, so only the response is deleted here. The IPP status
    // codes up to IPP_STATUS_OK_EVENTS_COMPLETE are the successful ones.
    ipp_t* response = cupsDoRequest(link.http, request, "/");
    const bool done = response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    return done;
}

// One attribute of the job or of its queue, as a number; 0 when the server
// does not answer.
int askState(CupsLink& link, ipp_t* request, const char* attribute)
{
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, attribute);
    ipp_t* response = cupsDoRequest(link.http, request, "/");
    // 0 can stand for "no answer" because the IPP job and printer states start at 3. An attribute
    // missing from a good answer also gives 0.
    int state = 0;
    if (response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        state = ippGetInteger(ippFindAttribute(response, attribute, IPP_TAG_ENUM), 0);
    ippDelete(response);
    return state;
}

// Why the server refused a request, as the end of a Portuguese sentence.
QString refusal(ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("a fila da impressora não está aceitando trabalhos");
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("a impressora não existe no servidor de impressão");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return QStringLiteral("o servidor de impressão não deixa este usuário imprimir nela");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return QStringLiteral("a impressora não aceita documentos PDF");
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
        return QStringLiteral("o documento é grande demais para o servidor de impressão");
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_TEMPORARY:
        return QStringLiteral("o servidor de impressão está ocupado ou indisponível");
    // submit also uses this status for a missing response, hence a text about the lost connection.
    case IPP_STATUS_ERROR_INTERNAL:
        return QStringLiteral("a ligação com o servidor de impressão caiu antes de ele aceitar o trabalho");
    default:
        return QStringLiteral("o servidor de impressão recusou o trabalho (código IPP 0x%1)")
            .arg(int(status), 4, 16, QLatin1Char('0'));
    }
}

QString failure(const QString& queue, const QString& why)
{
    return QStringLiteral("A impressão em \"%1\" não foi feita: %2.").arg(queue, why);
}

} // namespace

// m_documentPath is read from m_document, so the document must not be null and has to stay
// declared before the path. The worker opens the file by this path and leaves the QTemporaryFile
// object to the user-interface thread.
CupsJob::CupsJob(QString queue, std::unique_ptr<QTemporaryFile> document, QString title, QSizeF paper, QObject* parent)
    : QObject(parent), m_queue(std::move(queue)), m_document(std::move(document)),
      m_documentPath(m_document->fileName()), m_title(std::move(title)), m_paper(paper)
{}

CupsJob::~CupsJob()
{
    // The flag has to be set before the join: it is what makes the worker leave its loops and
    // waits. The join keeps the members alive until the worker has stopped using them; calls it
    // queued that have not run yet are dropped with the object.
    m_abandoned = true;
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CupsJob::Start()
{
    // To be called once, since assigning over a thread that is still joinable ends the program.
    // The last queued call comes after all those run has queued, so m_talked turns true only when
    // they have been delivered, and a job already left deletes itself then.
    m_thread = std::thread([this] {
        run();
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_talked = true;
                if (m_leaving)
                    deleteLater();
            },
            Qt::QueuedConnection);
    });
}

void CupsJob::Cancel()
{
    // The flag goes first, for the worker; Finished is told here without waiting for it. Whatever
    // ending the worker reports later finds m_ended set and is dropped.
    m_cancelled = true;
    m_wake.notify_all();
    if (!m_ended) {
        m_ended = true;
        emit Finished(Outcome::Cancelled);
    }
}

void CupsJob::Leave()
{
    // The new parent keeps the job from being destroyed along with its owner. Without a running
    // talk it is deleted from here; otherwise the last call queued by Start sees m_leaving and
    // does it.
    m_leaving = true;
    setParent(QCoreApplication::instance());
    if (m_talked || !m_thread.joinable())
        deleteLater();
}

void CupsJob::tellSent(int jobId)
{
    QMetaObject::invokeMethod(
        this,
        [this, jobId] {
            // Done even when the job has been cancelled meanwhile, as the worker has finished
            // reading the file by the time it calls tellSent.
            m_document.reset(); // the server has its own copy
            if (!m_ended)
                emit Sent(jobId);
        },
        Qt::QueuedConnection);
}

void CupsJob::tellHeld(const QString& why)
{
    QMetaObject::invokeMethod(
        this,
        [this, why] {
            if (!m_ended)
                emit Held(why);
        },
        Qt::QueuedConnection);
}

void CupsJob::tellEnd(Outcome outcome, const QString& error)
{
    QMetaObject::invokeMethod(
        this,
        [this, outcome, error] {
            if (m_ended)
                return;
            // Both are set before the signal, so that a handler of Finished can already read
            // ErrorText() and a Cancel from inside it tells nothing more.
            m_ended = true;
            m_error = error;
            emit Finished(outcome);
        },
        Qt::QueuedConnection);
}

void CupsJob::pause(int milliseconds)
{
    std::unique_lock lock(m_wakeLock);
    m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_cancelled || m_abandoned; });
}

void CupsJob::run()
{
    CupsLink link;
    link.cancelled = &m_cancelled;
    link.abandoned = &m_abandoned;
    // A destination "office/duplex" gives the queue "office": the instance is no part of the
    // printer's address on the server.
    link.queue = m_queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    httpAssembleURIf(HTTP_URI_CODING_ALL, link.uri, sizeof link.uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", link.queue.constData());
    link.http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMilliseconds, nullptr);
    if (!link.http) {
        tellEnd(Outcome::Failed,
                failure(m_queue, QStringLiteral("o servidor de impressão (CUPS) não está respondendo")));
        return;
    }
    // The connection keeps the address of link for keepWaiting, so link must live as long as the
    // connection; both end with run.
    httpSetTimeout(link.http, kWaitCheckSeconds, keepWaiting, &link);
    if (const int jobId = submit(link))
        follow(link, jobId);
}

int CupsJob::submit(CupsLink& link)
{
    QFile document(m_documentPath);
    if (!document.open(QIODevice::ReadOnly)) {
        tellEnd(Outcome::Failed, failure(m_queue, QStringLiteral("o documento a imprimir sumiu da pasta temporária")));
        return 0;
    }
    // IPP wants the operation attributes ahead of the job attributes, so keep the two groups in
    // this order. The paper is looked up in hundredths of a millimetre: 210 x 297 becomes 21000 x
    // 29700.
    ipp_t* request = queueRequest(IPP_OP_PRINT_JOB, link);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, m_title.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
    // Held until the server has said the job's number (see the header).
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
    // The report's own settings: its paper, one copy, one side.
    if (const pwg_media_t* media = pwgMediaForSize(qRound(m_paper.width() * 100), qRound(m_paper.height() * 100)))
        ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr, media->pwg);
    ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", 1);
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "sides", nullptr, "one-sided");

    const qint64 size = document.size();
    // The length is the whole body's: the request's attributes and the document.
    http_status_t status = cupsSendRequest(link.http, request, "/", ippLength(request) + size_t(size));
    // Unlike cupsDoRequest, cupsSendRequest leaves the request to its caller.
    ippDelete(request);
    QByteArray chunk;
    qint64 sent = 0;
    // A document of 150000 bytes goes as 65536, 65536 and 18928; at the third, 131072 + 18928
    // equals the size, which marks it as the last. Leaving the loop before that piece, by a bad
    // status, a failed read, a Cancel or the job's destruction, leaves cutOnCancel true, and that
    // is how the code below knows that no job was made.
    while ((status == HTTP_STATUS_CONTINUE || status == HTTP_STATUS_OK) && sent < size && !m_abandoned) {
        chunk = document.read(kChunkBytes);
        if (chunk.isEmpty())
            break;
        // The last bytes make the request whole, and so a job: never once
        // the user has cancelled.
        if (sent + chunk.size() == size) {
            if (m_cancelled)
                break;
            // Cleared before the write, because the write itself may wait and call keepWaiting. A
            // Cancel that cut it from here on would leave a job on the server whose number nobody
            // knows.
            link.cutOnCancel = false;
        }
        status = cupsWriteRequestData(link.http, chunk.constData(), size_t(chunk.size()));
        sent += chunk.size();
    }
    if (link.cutOnCancel) { // the request never became whole: no job
        if (m_cancelled || m_abandoned)
            tellEnd(Outcome::Cancelled, QString());
        else
            tellEnd(Outcome::Failed, failure(m_queue, refusal(cupsLastError())));
        return 0;
    }
    // A Cancel does not end this wait, since the number in the answer is needed to cancel the job.
    ipp_t* response = cupsGetResponse(link.http, "/");
    const ipp_status_t answer = response ? cupsLastError() : IPP_STATUS_ERROR_INTERNAL;
    const int jobId = ippGetInteger(ippFindAttribute(response, "job-id", IPP_TAG_INTEGER), 0);
    ippDelete(response);
    // Nothing is told, as the object is being destroyed; a job the server made stays held.
    if (m_abandoned)
        return 0;
    if (answer > IPP_STATUS_OK_EVENTS_COMPLETE || jobId <= 0) {
        tellEnd(Outcome::Failed, failure(m_queue, refusal(answer)));
        return 0;
    }
    // Catches a Cancel that came during the wait for the answer, while the job is still held. One
    // that comes after this check is handled by the first round of follow.
    if (m_cancelled) {
        ask(link, jobRequest(IPP_OP_CANCEL_JOB, link, jobId));
        tellEnd(Outcome::Cancelled, QString());
        return 0;
    }
    if (!ask(link, jobRequest(IPP_OP_RELEASE_JOB, link, jobId))) {
        // Kept before the next request, which replaces the last error. The job is then cancelled
        // so that it does not stay held in the queue after its failure was told.
        const ipp_status_t why = cupsLastError();
        ask(link, jobRequest(IPP_OP_CANCEL_JOB, link, jobId));
        tellEnd(Outcome::Failed, failure(m_queue, refusal(why)));
        return 0;
    }
    tellSent(jobId);
    return jobId;
}

void CupsJob::follow(CupsLink& link, int jobId)
{
    int lost = 0;
    bool heldTold = false;
    while (!m_abandoned) {
        if (m_cancelled) {
            ask(link, jobRequest(IPP_OP_CANCEL_JOB, link, jobId));
            tellEnd(Outcome::Cancelled, QString());
            return;
        }
        const int state = askState(link, jobRequest(IPP_OP_GET_JOB_ATTRIBUTES, link, jobId), "job-state");
        if (state == 0) {
            // With 25 lost looks allowed, the 26th in a row gives up; one answered look starts the
            // count again.
            if (++lost > kLostLooksAllowed && !m_abandoned) {
                tellEnd(Outcome::Failed, failure(m_queue, QStringLiteral("o servidor de impressão deixou de "
                                                                         "responder, e não se sabe se o trabalho "
                                                                         "%1 foi impresso")
                                                              .arg(jobId)));
                return;
            }
        } else {
            lost = 0;
        }
        QString held;
        switch (state) {
        case IPP_JSTATE_COMPLETED:
            tellEnd(Outcome::Printed, QString());
            return;
        case IPP_JSTATE_ABORTED:
            tellEnd(Outcome::Failed,
                    failure(m_queue, QStringLiteral("o servidor de impressão interrompeu o trabalho %1").arg(jobId)));
            return;
        case IPP_JSTATE_CANCELED:
            // The same state follows from Cancel and from someone removing the job at the queue;
            // only the flag tells them apart, and only the second is a failure.
            tellEnd(m_cancelled ? Outcome::Cancelled : Outcome::Failed,
                    failure(m_queue, QStringLiteral("o trabalho %1 foi cancelado na fila de impressão").arg(jobId)));
            return;
        case IPP_JSTATE_HELD:
            held = QStringLiteral("O trabalho %1 foi retido na fila de \"%2\" e só será impresso quando for liberado.")
                       .arg(jobId)
                       .arg(m_queue);
            break;
        case IPP_JSTATE_STOPPED:
            held = QStringLiteral("O trabalho %1 parou na fila de \"%2\" sem ser impresso: a impressora não o "
                                  "aceitou. Ele espera na fila até ser retomado ou cancelado.")
                       .arg(jobId)
                       .arg(m_queue);
            break;
        // A pending job may just be waiting its turn, so the printer is asked too, and only a
        // stopped one is worth telling.
        case IPP_JSTATE_PENDING:
            if (askState(link, queueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, link), "printer-state")
                == IPP_PSTATE_STOPPED)
                held = QStringLiteral("A impressora \"%1\" está pausada: o trabalho %2 espera na fila e será "
                                      "impresso quando ela for retomada.")
                           .arg(m_queue)
                           .arg(jobId);
            break;
        // A job being processed, or a look without an answer, changes nothing; the loop pauses and
        // looks again.
        default:
            break;
        }
        // Held is told once per job: a later wait, even for another reason, is not told again.
        if (!held.isEmpty() && !heldTold) {
            heldTold = true;
            tellHeld(held);
        }
        pause(kFollowMilliseconds);
    }
}
