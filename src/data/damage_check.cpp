#include "data/damage_check.h"

#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_files.h"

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

StartUpDamageCheck::StartUpDamageCheck(const QString& folder, const QStringList& passwords,
                                       std::function<void(const QStringList& damaged)> ended)
    : m_ended(std::move(ended)), m_worker([this, folder, passwords] { run(folder, passwords); })
{}

StartUpDamageCheck::~StartUpDamageCheck()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool StartUpDamageCheck::FoundDamage()
{
    if (m_worker.joinable())
        m_worker.join();
    return !m_damaged.isEmpty();
}

void StartUpDamageCheck::run(const QString& folder, const QStringList& passwords)
{
    for (const TableLayout& layout : InstallationLayouts()) {
        const QString path = QDir(folder).filePath(layout.fileName);
        QString said; // the sentence for a table whose remedy is a backup
        try {
            // A file opened on this thread stays on it: its reads are its own.
            if (const QStringList findings =
                    CheckTableFile(path, passwords, TableFileReading::Shared, TableFileDepth::Quick).damage;
                !findings.isEmpty())
                said = QStringLiteral("A tabela %1 está danificada: %2.").arg(layout.fileName, DamageSummary(findings));
        } catch (const EStorageError& e) {
            // Pages that do not hold together, a part of the file gone, or
            // a file no password opens though one opens the tables beside it.
            if (e.Fault() == StorageFault::Damaged)
                said = QStringLiteral("A tabela %1 está danificada.").arg(layout.fileName);
            else if (e.Fault() == StorageFault::Truncated || e.Fault() == StorageFault::DamagedOrOtherKey)
                said = QStringLiteral("A tabela %1 não abre: %2.").arg(layout.fileName, FaultWords(e.Fault()));
        } catch (...) {
            // Not this check's to say: the program's open of the table says
            // it. Nothing may leave the worker: it would end the program.
        }
        if (!said.isEmpty())
            m_damaged << said;
    }
    // The findings travel by copy: the event may be handled after this
    // object has gone.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [ended = m_ended, damaged = m_damaged] { ended(damaged); }, Qt::QueuedConnection);
}
