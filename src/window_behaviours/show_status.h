#pragma once
// The status line of a window: a label and a timer whose own event empties
// the label. Each message stays for the timer's whole interval counted from
// the latest call, and a new message replaces the one on show at once.

class QLabel;
class QString;
class QTimer;

void ShowStatus(QTimer* timer, QLabel* label, const QString& text);
