/*
 * Checks the installation's tables one by one on a worker thread and turns what is found into a
 * message for each damaged file. DamageSummary condenses the findings, and run queues the message
 * to the application object, so the callback runs on that object's thread and not on the worker.
 */
#include "data/damage_check.h"

#include "data/table_layouts.h"
#include "platform/table/errors.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

QString DamageSummary(const QStringList& findings)
{
    // The check gives its findings one a line, in one or more rows, under a
    // heading line that names the database.
    QStringList lines;
    // For example, a row holding a "***" heading, "Page 52: x" and "Page 60: y" leaves two lines,
    // giving "2 problemas" and page 52 as the first.
    for (const QString& finding : findings)
        for (const QString& line : finding.split(u'\n', Qt::SkipEmptyParts))
            if (!line.startsWith(QLatin1String("***")))
                lines << line;
    static const QRegularExpression page(QStringLiteral("Page (\\d+)"));
    const QRegularExpressionMatch first = page.match(lines.join(u'\n'));
    const QString count =
        lines.size() == 1 ? QStringLiteral("1 problema") : QStringLiteral("%1 problemas").arg(lines.size());
    // Findings that name no page are reported by their count alone.
    if (!first.hasMatch())
        return QStringLiteral("a verificação do arquivo achou %1").arg(count);
    return QStringLiteral("a verificação do arquivo achou %1, o primeiro na página %2").arg(count, first.captured(1));
}

// m_report is declared before m_worker, so it is ready when the thread starts. The folder and
// passwords are captured by value because the thread may outlive the caller's arguments.
StartUpDamageCheck::StartUpDamageCheck(const QString& folder, const QStringList& passwords,
                                       std::function<void(const QString& message)> report)
    : m_report(std::move(report)), m_worker([this, folder, passwords] { run(folder, passwords); })
{}

StartUpDamageCheck::~StartUpDamageCheck()
{
    // A std::thread destroyed while joinable ends the program, and run still uses m_report, so
    // destruction blocks until the last table is checked.
    m_worker.join();
}

void StartUpDamageCheck::run(const QString& folder, const QStringList& passwords)
{
    for (const TableLayout& layout : InstallationLayouts()) {
        const QString path = QDir(folder).filePath(layout.fileName);
        QString why;
        try {
            // A file opened on this thread stays on it: its reads are its own.
            const auto file = TableFile::open(path, passwords, TableFile::Access::ReadOnly);
            if (const QStringList findings = file->integrityProblems(TableFile::Depth::Quick); !findings.isEmpty())
                why = DamageSummary(findings);
        } catch (const EStorageError& e) {
            // Storage faults other than damage leave the reason empty, and the file is passed
            // over.
            if (e.Fault() == StorageFault::Damaged)
                why = FaultWords(e.Fault());
        } catch (const Exception&) {
            // Not this check's to say: the program's open of the table says it.
        }
        if (why.isEmpty())
            continue;
        const QString message = QStringLiteral("A tabela %1 está danificada: %2. Restaure-a de uma cópia de segurança; "
                                               "livrocaixa-admin check %3 mostra o estado de cada tabela.")
                                    .arg(layout.fileName, why, QDir::toNativeSeparators(folder));
        // The queued call holds copies of the callback and the message, not this object, so it
        // stays valid if it is delivered after the destructor has run.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [report = m_report, message] { report(message); }, Qt::QueuedConnection);
    }
}
