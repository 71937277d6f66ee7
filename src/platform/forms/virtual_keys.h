#pragma once
// Virtual key codes: the numbers key-down handlers compare keys with
// (13 Enter, 27 Esc, 38 Up, 40 Down...), mapped from Qt's key events.

class QKeyEvent;

constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;
constexpr int VK_NEXT = 34;
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;
constexpr int VK_F1 = 112;

// The virtual key code of a key press; 0 for keys that have none here
// (modifiers alone, media keys...). Letters give their capital's code,
// digits their own, whatever the modifiers.
int VirtualKeyCode(const QKeyEvent* event);
