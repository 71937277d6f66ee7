#pragma once
// The settings windows share: which title-bar buttons they have, their
// border, and where they open.

class QWidget;

// Of the title-bar buttons, only the system menu and the close box.
void SetSystemMenuAndCloseOnly(QWidget* window);
// A single fixed border: the client area keeps the given size.
void SetFixedSingleBorder(QWidget* window, int clientWidth, int clientHeight);
// No border and no title bar (the splash).
void SetNoBorder(QWidget* window);
// Centres the window on the screen it is on (or the primary screen).
void CentreOnScreen(QWidget* window);
// Opens the window maximized. It also covers the screen's free area, so that
// it fills the screen where no window manager carries out the maximizing.
void OpenMaximized(QWidget* window);
