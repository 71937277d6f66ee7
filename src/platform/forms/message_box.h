#pragma once
// Message box flags and answers, with the values the program's handlers were
// written against: a box is asked for with a button set plus an icon, and
// answers with the button the user pressed.

#include <QString>

#include <functional>

// Button sets.
constexpr int MB_OK = 0x0000;
constexpr int MB_OKCANCEL = 0x0001;
constexpr int MB_YESNO = 0x0004;
// Icons.
constexpr int MB_ICONERROR = 0x0010;
constexpr int MB_ICONQUESTION = 0x0020;
constexpr int MB_ICONWARNING = 0x0030;
constexpr int MB_ICONINFORMATION = 0x0040;
// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows one box and returns the answer. The application holds one of these;
// tests replace it with a script of the boxes they expect.
using MessageBoxHandler = std::function<int(const QString& text, const QString& title, int flags)>;

// The real modal box on the active window, with Portuguese button texts.
int ShowModalMessageBox(const QString& text, const QString& title, int flags);
