#include "password_prompt.h"

#include "quiet_terminal.h"

#include "platform/errors/errors.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace {

// One line from standard input, the terminal's echo off while it is typed.
QString readLine(const QString& prompt, bool terminal)
{
    std::optional<QuietTerminal> quiet;
    if (terminal) {
        std::fprintf(stderr, "%s", prompt.toLocal8Bit().constData());
        std::fflush(stderr);
        quiet.emplace(STDIN_FILENO);
    }
    std::string line;
    const bool got = bool(std::getline(std::cin, line));
    if (terminal) {
        quiet.reset();
        std::fprintf(stderr, "\n");
    }
    if (!got)
        throw Exception(QStringLiteral("nenhuma senha foi informada."));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const QString password = QString::fromLocal8Bit(line.c_str());
    explicit_bzero(line.data(), line.size()); // the typed bytes do not outlive the call
    return password;
}

} // namespace

QString AskNewPassword(const QString& prompt)
{
    const bool terminal = isatty(STDIN_FILENO) != 0;
    const QString password = readLine(prompt, terminal);
    // Trimming serves only this test: blanks around a password are kept and count as part of it.
    if (password.trimmed().isEmpty())
        throw Exception(QStringLiteral("a senha não pode ser vazia nem feita só de espaços."));
    if (terminal && readLine(QStringLiteral("Repita a senha: "), true) != password)
        throw Exception(QStringLiteral("as duas senhas não conferem; nada foi alterado."));
    return password;
}

bool AskYesNo(const QString& question)
{
    // Returns before reading, so a script's next input line is left for a later prompt.
    if (!isatty(STDIN_FILENO))
        return false;
    std::fprintf(stderr, "%s", question.toLocal8Bit().constData());
    std::fflush(stderr);
    std::string line;
    if (!std::getline(std::cin, line))
        throw Exception(QStringLiteral("nenhuma resposta foi dada."));
    // Blanks and case are ignored: " Sim " counts as yes, while "yes" counts as no.
    const QString answer = QString::fromLocal8Bit(line.c_str()).trimmed().toLower();
    return answer == QLatin1String("s") || answer == QLatin1String("sim");
}

QString AskAnswer(const QString& question)
{
    if (isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "%s", question.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    std::string line;
    if (!std::getline(std::cin, line))
        return QString();
    return QString::fromLocal8Bit(line.c_str()).trimmed().toLower();
}

QString AskPassword(const QString& prompt)
{
    return readLine(prompt, isatty(STDIN_FILENO) != 0);
}
