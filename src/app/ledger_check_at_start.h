#pragma once
// The check of the change records and of the closed periods' seals when the
// program opens: on a worker thread, so the main window is usable at once,
// and with its own read-only connection. Should the chain of records or a
// seal not verify (a closed entry changed, deleted or added with other
// tools, a record removed or changed), a box says what, with the lines
// livrocaixa-admin check prints; the program goes on working all the same.

#include <QString>
#include <QStringList>

#include <thread>

class StartUpLedgerCheck {
public:
    // Starts checking the entries file at `entriesPath`, opened with the
    // session's passwords.
    explicit StartUpLedgerCheck(const QString& entriesPath);
    // Waits for the check to end.
    ~StartUpLedgerCheck();
    StartUpLedgerCheck(const StartUpLedgerCheck&) = delete;
    StartUpLedgerCheck& operator=(const StartUpLedgerCheck&) = delete;

private:
    std::thread m_worker;
};

// The box's text for the problems the check found.
QString LedgerProblemsText(const QStringList& problems);
