/*
 * Runs a modal password box and reports through locals that the accepted handler changes by
 * reference while exec() runs. The typed text goes to MatchingStoredHash, and a hit is remembered
 * as the last login's hash before the dialog closes, so later LoginOpensFolder calls compare
 * against it. Nothing is switched here: the result only tells whether a password matched.
 */
#include "app/company_password.h"

#include "app/login_record.h"
#include "platform/forms/application.h"
#include "window_behaviours/help_key.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTries = 3;

} // namespace

bool AskCompanyPassword(const QString& folder, const QString& companyName)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("senhaDaEmpresa"));
    dialog.setWindowTitle(QStringLiteral("Autenticação do usuário..."));
    auto* layout = new QVBoxLayout(&dialog);
    const QString who = companyName.trimmed().isEmpty() ? QStringLiteral("da empresa") : companyName.trimmed();
    auto* label = new QLabel(QStringLiteral("Senha de %1 :").arg(who), &dialog);
    auto* edit = new QLineEdit(&dialog);
    edit->setEchoMode(QLineEdit::Password);
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("&Confirma"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cance&la"), QDialogButtonBox::RejectRole);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);

    int wrong = 0;
    bool opened = false;
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // AcceptRole only emits accepted and does not close the dialog, so a wrong password leaves it
    // up, and this handler must call accept() or reject() itself.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const QString hash = MatchingStoredHash(folder, edit->text());
        edit->clear(); // the typed password is not kept
        if (!hash.isEmpty()) {
            RememberLoginHash(hash);
            opened = true;
            dialog.accept();
            return;
        }
        // Counted before comparing: misses 1 and 2 ask again, miss 3 shows the final message and
        // rejects.
        if (++wrong == kTries) {
            Application->MessageBox(QStringLiteral("Senha incorreta: a empresa não foi aberta."),
                                    QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
            dialog.reject();
            return;
        }
        Application->MessageBox(QStringLiteral("Senha incorreta...Tente novamente."),
                                QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        edit->setFocus();
    });
    SetHelpChapter(&dialog, QStringLiteral("empresa.html#outra-empresa"));
    dialog.exec();
    // Still false after a cancel or the third miss, since only a match sets it.
    return opened;
}
