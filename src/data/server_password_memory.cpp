/*
 * Puts one store of answers, shared by the whole process, in front of a password prompt. A wrapped
 * prompt looks there first and calls the real one only on a miss; ForgetServerPasswords empties
 * the store for every wrapped prompt at once.
 */
#include "data/server_password_memory.h"

#include <QMap>

#include <mutex>

namespace {

// The answers by question; wiped byte by byte before they go.
class Answers {
public:
    ~Answers() { clear(); }

    std::optional<QByteArray> find(const QString& question)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_answers.constFind(question);
        return found == m_answers.constEnd() ? std::nullopt : std::optional<QByteArray>(*found);
    }
    void keep(const QString& question, const QByteArray& answer)
    {
        const std::lock_guard lock(m_mutex);
        m_answers.insert(question, answer);
    }
    void clear()
    {
        const std::lock_guard lock(m_mutex);
        for (QByteArray& answer : m_answers)
            answer.fill('\0');
        m_answers.clear();
    }

private:
    std::mutex m_mutex; // connections are opened on workers too
    QMap<QString, QByteArray> m_answers;
};

Answers& answers()
{
    static Answers kept;
    return kept;
}

} // namespace

ServerConnection::PasswordPrompt RememberingServerPasswords(ServerConnection::PasswordPrompt ask)
{
    return [ask = std::move(ask)](const QString& question) -> std::optional<QByteArray> {
        if (std::optional<QByteArray> known = answers().find(question))
            return known;
        // The store's mutex is not held while the user types, so other threads can still use the
        // store.
        std::optional<QByteArray> typed = ask(question);
        // A prompt that gives no answer is not remembered and will be asked again; an empty
        // password counts as an answer.
        if (typed)
            answers().keep(question, *typed);
        return typed;
    };
}

void ForgetServerPasswords()
{
    answers().clear();
}
