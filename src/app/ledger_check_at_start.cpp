/*
 * Runs LedgerProblems on a worker thread and brings its findings back to the main thread as a
 * message box. The path and passwords are copied into the worker, which reports only when there
 * are problems.
 */
#include "app/ledger_check_at_start.h"

#include "ledger/ledger_check.h"
#include "platform/forms/application.h"
#include "platform/table/session.h"

#include <QCoreApplication>
#include <QMetaObject>

QString LedgerProblemsText(const QStringList& problems)
{
    return QStringLiteral("A verificação dos períodos fechados e do histórico de alterações achou:\n%1")
        .arg(problems.join(u'\n'));
}

StartUpLedgerCheck::StartUpLedgerCheck(const QString& entriesPath)
    : m_worker([entriesPath, passwords = Session.Passwords()] {
          QStringList problems;
          try {
              problems = LedgerProblems(entriesPath, passwords);
          } catch (...) {
              // A file that does not open is the program's own open to tell;
              // nothing may leave the worker: it would end the program.
              return;
          }
          if (problems.isEmpty())
              return;
          // Widgets belong to the main thread, so the box is queued to the application object
          // there, with its own copy of the list.
          QMetaObject::invokeMethod(
              QCoreApplication::instance(),
              [problems] {
                  Application->MessageBox(LedgerProblemsText(problems), QStringLiteral("Alvorenta - Erro"),
                                          MB_OK | MB_ICONERROR);
              },
              Qt::QueuedConnection);
      })
{}

StartUpLedgerCheck::~StartUpLedgerCheck()
{
    // Destroying a std::thread that is still joinable would terminate the program.
    if (m_worker.joinable())
        m_worker.join();
}
