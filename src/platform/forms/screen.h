#pragma once
// The screen cursor: one cursor for the whole program, over every window.
// The hourglass is one level of Qt's override cursor, never stacked: setting
// it twice and the arrow once gives the arrow.

enum TCursor : int {
    crDefault = 0,
    crHourGlass = -11,
};

class TScreen {
public:
    int Cursor() const { return m_cursor; }
    void SetCursor(int cursor);

private:
    int m_cursor = crDefault; // crDefault or crHourGlass
};

extern TScreen* Screen;
