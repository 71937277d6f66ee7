/*
 * Asks for a reason in a modal box and turns the way the box was closed into an optional text.
 */
#include "entries/reversal_dialog.h"

#include "platform/forms/icons.h"
#include "window_behaviours/help_key.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<QString> AskReversalReason(QWidget* parent, const QString& question)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Alvorenta - Confirmação"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(question, &dialog);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* reasonRow = new QHBoxLayout;
    auto* reason = new QLineEdit(&dialog);
    reason->setMaxLength(200);
    reason->setMinimumWidth(320);
    auto* label = new QLabel(QStringLiteral("&Motivo :"), &dialog);
    label->setBuddy(reason);
    reasonRow->addWidget(label);
    reasonRow->addWidget(reason, 1);
    layout->addLayout(reasonRow);

    auto* buttons = new QHBoxLayout;
    auto* reverse = new QPushButton(Icons::CheckMark(), QStringLiteral("&Estornar"), &dialog);
    auto* cancel = new QPushButton(Icons::Cross(), QStringLiteral("Cance&la"), &dialog);
    reverse->setDefault(true);
    // Set by hand because textChanged fires only on a change and the box opens empty. While the
    // default button is disabled, Enter does nothing.
    reverse->setEnabled(false);
    buttons->addStretch(1);
    buttons->addWidget(reverse);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The test looks past the spaces at both ends: "   " keeps the button off, " x " turns it on,
    // and clearing the box turns it off again.
    QObject::connect(reason, &QLineEdit::textChanged, reverse,
                     [reverse](const QString& typed) { reverse->setEnabled(!typed.trimmed().isEmpty()); });
    QObject::connect(reverse, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    SetHelpChapter(&dialog, QStringLiteral("fechamento.html#estorno"));
    reason->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Only the enabled button accepts the box, so at least one character is left after trimming.
    return reason->text().trimmed();
}
