#pragma once
// The program's own reports, run by a command instead of a window: the
// installation's folder taken for the command, its tables opened through the
// data module, and the three report forms made as the program makes them at
// start-up. No window is shown (the application object runs on Qt's
// offscreen platform, see main). A message box the program would show is
// kept instead, so that the command can end with it as its failure.
//
// Needs the application object (TApplication), which owns the forms made
// here and destroys them when it goes; one session a command.

#include <QString>
#include <QStringList>

class ReportSession {
public:
    // Raises Exception when the folder is not an installation, is in use,
    // or its tables cannot be opened.
    explicit ReportSession(const QString& folder);
    ReportSession(const ReportSession&) = delete;
    ReportSession& operator=(const ReportSession&) = delete;

    // Raises Exception with the texts of the message boxes the reports
    // showed since the session began.
    void ThrowShownMessages() const;

private:
    QStringList m_shown; // each box's text, in order
};
