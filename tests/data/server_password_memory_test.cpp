// The server's password is asked once per run for the same question, not
// once per connection; a box given up is asked again, and a password the
// server refused is forgotten so that the next connection asks again.

#include "data/server_password_memory.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(ServerPasswordMemory, AskedOncePerQuestionUntilForgotten)
{
    QStringList asked;
    std::optional<QByteArray> answer = QByteArrayLiteral("primeira");
    const ServerConnection::PasswordPrompt prompt = RememberingServerPasswords([&](const QString& question) {
        asked << question;
        return answer;
    });
    const QString ana = QStringLiteral("Senha do usuário “ana” no servidor “s” (banco “b”):");
    const QString rui = QStringLiteral("Senha do usuário “rui” no servidor “s” (banco “b”):");

    EXPECT_EQ(prompt(ana), answer);
    EXPECT_EQ(prompt(ana), answer);
    EXPECT_EQ(asked, QStringList{ana});
    EXPECT_EQ(prompt(rui), answer);
    EXPECT_EQ(asked, (QStringList{ana, rui}));

    ForgetServerPasswords();
    answer = std::nullopt; // given up: nothing kept
    EXPECT_EQ(prompt(ana), std::nullopt);
    answer = QByteArrayLiteral("segunda");
    EXPECT_EQ(prompt(ana), answer);
    EXPECT_EQ(prompt(ana), answer);
    EXPECT_EQ(asked, (QStringList{ana, rui, ana, ana}));
    ForgetServerPasswords();
}

} // namespace
