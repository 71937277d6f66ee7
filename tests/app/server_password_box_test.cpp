// The server's password asked in the program: a box whose field shows no
// letters, whose text goes back to the connection that asked, from the
// program's own thread or a worker's; given up, nothing goes back.

#include "app/server_password_box.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Answers the next box from the event loop, once it shows: types `typed`
// and confirms it, or closes the box with Esc when `typed` is null. Says
// what the field showed.
void answerBox(const QString& typed, QLineEdit::EchoMode* echo, QString* question)
{
    QTimer::singleShot(10, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            answerBox(typed, echo, question);
            return;
        }
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        *echo = edit->echoMode();
        *question = dialog->findChild<QLabel*>() ? dialog->findChild<QLabel*>()->text() : QString();
        if (typed.isNull()) {
            QTest::keyClick(edit, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

TEST(ServerPasswordBox, ThePasswordIsTypedUnseenAndGoesBackToWhoAsked)
{
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString question;
    answerBox(QStringLiteral("s3nh@ do servidor"), &echo, &question);
    EXPECT_EQ(AskServerPassword(QStringLiteral("Senha de ana no servidor escritorio:")),
              std::optional<QByteArray>(QByteArrayLiteral("s3nh@ do servidor")));
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_EQ(question, QStringLiteral("Senha de ana no servidor escritorio:"));

    answerBox(QString(), &echo, &question);
    EXPECT_EQ(AskServerPassword(QStringLiteral("Senha:")), std::nullopt);

    // A worker's connection: the box shows on the program's thread while the worker waits.
    std::optional<QByteArray> fromWorker;
    std::atomic<bool> done{false};
    answerBox(QStringLiteral("outra"), &echo, &question);
    std::thread worker([&] {
        fromWorker = AskServerPassword(QStringLiteral("Senha:"));
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    worker.join();
    EXPECT_EQ(fromWorker, std::optional<QByteArray>(QByteArrayLiteral("outra")));
}

} // namespace
