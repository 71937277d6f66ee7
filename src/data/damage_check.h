#pragma once
// Looks for damage in an installation's table files on a worker thread while
// the program starts. Opening a table reads only its structure and the order
// of its rows, so a damaged page deep in the entries would otherwise show
// first when the balances read it; the check reads every page once (about
// half a second for a million entries), away from the user-interface thread,
// and names every damaged file once it has read them all.
//
// Files that cannot be opened at all are left to the program's own open,
// which says why.

#include <QString>
#include <QStringList>

#include <functional>
#include <thread>

// The integrity check's findings in a few Portuguese words: how many, and
// the first page named ("a verificação do arquivo achou 2 problemas, o
// primeiro na página 52").
QString DamageSummary(const QStringList& findings);

class StartUpDamageCheck {
public:
    // Starts checking the tables in `folder`, opened read-only with
    // `passwords`. `ended` runs once, on the thread of the application object
    // and from its event loop, when every table has been checked: with one
    // sentence per damaged file ("A tabela Movtos.DB está danificada: ..."),
    // none when all are sound.
    StartUpDamageCheck(const QString& folder, const QStringList& passwords,
                       std::function<void(const QStringList& damaged)> ended);
    // Waits for the check to end.
    ~StartUpDamageCheck();
    StartUpDamageCheck(const StartUpDamageCheck&) = delete;
    StartUpDamageCheck& operator=(const StartUpDamageCheck&) = delete;

    // Waits for the check to end; true when it found a damaged file.
    bool FoundDamage();

private:
    void run(const QString& folder, const QStringList& passwords);

    std::function<void(const QStringList&)> m_ended; // called on the application's thread
    QStringList m_damaged;                           // written by the worker only, read once it has ended
    std::thread m_worker;                            // runs run() once
};
