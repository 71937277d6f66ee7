#include "quiet_terminal.h"

#include <csignal>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};

// What a signal handler needs; set before the handlers go in.
int g_fd = -1;
termios g_saved{};
struct sigaction g_previous[std::size(kEndingSignals)];

// Async-signal-safe: restores the terminal, ends the prompt's line, then
// lets the signal end the program as it would have.
void restoreAndRaise(int signal)
{
    tcsetattr(g_fd, TCSANOW, &g_saved);
    const char newline = '\n';
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, &newline, 1);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

} // namespace

QuietTerminal::QuietTerminal(int fd)
{
    g_fd = fd;
    tcgetattr(fd, &g_saved);
    struct sigaction action {};
    action.sa_handler = restoreAndRaise;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &action, &g_previous[i]);
    termios quiet = g_saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(fd, TCSAFLUSH, &quiet);
}

QuietTerminal::~QuietTerminal()
{
    tcsetattr(g_fd, TCSAFLUSH, &g_saved);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &g_previous[i], nullptr);
}
