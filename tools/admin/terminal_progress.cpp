#include "admin/terminal_progress.h"

#include "platform/table/number_locale.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr qint64 kIntervalMs = 100;

} // namespace

TerminalProgress::TerminalProgress(qint64 smallest) : m_enabled(isatty(STDERR_FILENO) == 1), m_smallest(smallest) {}

TerminalProgress::~TerminalProgress()
{
    finishLine();
}

void TerminalProgress::Update(const QString& what, qint64 done, qint64 total)
{
    if (!m_enabled || total < m_smallest)
        return;
    if (what != m_what)
        finishLine();
    const bool last = done >= total;
    if (m_lineShown && !last && m_sinceShown.elapsed() < kIntervalMs)
        return;
    // Grouped as the summaries and the book group them.
    const QString line = QStringLiteral("\r%1: %2 de %3 (%4%)")
                             .arg(what, NumberLocale().toString(done), NumberLocale().toString(total))
                             .arg(done * 100 / total);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    m_what = what;
    m_lineShown = true;
    m_sinceShown.start();
    if (last)
        finishLine();
}

void TerminalProgress::finishLine()
{
    if (m_lineShown)
        std::fputc('\n', stderr);
    // Clearing the flag keeps a repeated call, such as the destructor's, from adding a blank line.
    m_lineShown = false;
    m_what.clear();
}
