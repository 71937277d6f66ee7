#pragma once
// The terminal's echo turned off while a password is typed, and turned back
// on however the typing ends: a normal return, an exception, or a signal
// that ends the program (Ctrl-C, Ctrl-\, the terminal closed, kill). Without
// that a Ctrl-C at the prompt would leave the shell without echo.

#include <termios.h>

class QuietTerminal {
public:
    // Echo off on `fd`, a terminal.
    explicit QuietTerminal(int fd);
    ~QuietTerminal(); // echo back as it was; the signals' earlier handling back
    QuietTerminal(const QuietTerminal&) = delete;
    QuietTerminal& operator=(const QuietTerminal&) = delete;
};
