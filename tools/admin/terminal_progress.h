#pragma once
// A progress line on the terminal for the long steps of a command:
// "Movtos.DB: 120.000 de 1.000.000 (12%)", rewritten in place on the
// standard error, at most ten times a second. Nothing is written when the
// standard error is not a terminal (a script's log stays clean) or for
// steps of fewer than `smallest` items, which take no noticeable time.

#include <QElapsedTimer>
#include <QString>

class TerminalProgress {
public:
    explicit TerminalProgress(qint64 smallest = 5000); // rows of a table
    ~TerminalProgress();                               // ends the line, if one was shown

    void Update(const QString& what, qint64 done, qint64 total);

private:
    void finishLine();

    bool m_enabled;           // the standard error is a terminal
    qint64 m_smallest;        // steps of fewer items show nothing
    bool m_lineShown = false; // a progress line is on screen, without its newline
    QString m_what;           // the step the line shows
    QElapsedTimer m_sinceShown;
};
