#include "app/server_password_box.h"

#include "data/server_password_memory.h"
#include "platform/server/server_connection.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QThread>

namespace {

std::optional<QByteArray> askInBox(const QString& question)
{
    bool given = false;
    QString typed = QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("Alvorenta - Senha do servidor"),
                                          question, QLineEdit::Password, QString(), &given);
    if (!given)
        return std::nullopt;
    QByteArray password = typed.toUtf8();
    typed.fill(u'\0'); // the copy in this function goes at once
    return password;
}

} // namespace

std::optional<QByteArray> AskServerPassword(const QString& question)
{
    if (QThread::currentThread() == qApp->thread())
        return askInBox(question);
    // A worker's connection (a check at start) waits for the box on the program's thread.
    std::optional<QByteArray> answer;
    QMetaObject::invokeMethod(
        qApp, [&] { answer = askInBox(question); }, Qt::BlockingQueuedConnection);
    return answer;
}

void AskServerPasswordInABox()
{
    SetServerPasswordPrompt(RememberingServerPasswords(AskServerPassword));
}
