#pragma once
// Waiting for a window to become the active one. Qt counts a window that is
// kept above another (an owned window) as active as soon as its owner is,
// so QTest::qWaitForWindowActive returns before the window's own activation
// has run; this waits for the application's active window itself.

class QWidget;

[[nodiscard]] bool WaitForActiveWindow(QWidget* window, int timeoutMs = 5000);
