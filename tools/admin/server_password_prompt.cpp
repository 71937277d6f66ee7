/*
 * Asks for a server password on the controlling terminal, so that redirected standard streams
 * neither supply the password nor receive the question.
 */
#include "server_password_prompt.h"

#include "quiet_terminal.h"

#include "data/server_password_memory.h"
#include "platform/server/server_connection.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// The terminal of the command, read and written apart from its standard streams.
class Terminal {
public:
    Terminal() : m_fd(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
    ~Terminal()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    bool Open() const { return m_fd >= 0 && isatty(m_fd); }
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

std::optional<QByteArray> askOnTerminal(const QString& question)
{
    const Terminal terminal;
    // No terminal gives nullopt, which differs from the empty password that Enter alone gives.
    if (!terminal.Open())
        return std::nullopt;
    const QByteArray prompt = question.toLocal8Bit() + ' ';
    if (::write(terminal.Fd(), prompt.constData(), size_t(prompt.size())) < 0)
        return std::nullopt;
    QByteArray typed;
    {
        // The inner block ends the quiet state before the newline is written.
        const QuietTerminal quiet(terminal.Fd());
        char c = 0;
        // Reading also stops at end of input or an error, keeping the bytes read so far.
        while (::read(terminal.Fd(), &c, 1) == 1 && c != '\n')
            typed.append(c);
    }
    // The user's own Enter was not echoed, so the line is ended here.
    if (::write(terminal.Fd(), "\n", 1) < 0)
        return std::nullopt;
    if (typed.endsWith('\r'))
        typed.chop(1);
    return typed;
}

} // namespace

void AskServerPasswordOnTheTerminal()
{
    SetServerPasswordPrompt(RememberingServerPasswords(askOnTerminal));
}
