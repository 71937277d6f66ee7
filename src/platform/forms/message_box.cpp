/*
 * Shows a modal QMessageBox built from the MB_ flags and turns the button pressed into an ID
 * answer. The low four bits choose the buttons and the next four the icon, so the two are decoded
 * separately.
 */
#include "platform/forms/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconFor(int flags)
{
    // The icon values are numbers, not single bits: MB_ICONWARNING (0x30) contains the bits of
    // both error and question, so the whole field is compared.
    switch (flags & 0x00F0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A box with two buttons, the first its default, the second what Esc
// presses: true when the first was chosen.
bool firstChosen(QMessageBox& box, const QString& first, QMessageBox::ButtonRole firstRole, const QString& second,
                 QMessageBox::ButtonRole secondRole)
{
    QPushButton* chosen = box.addButton(first, firstRole);
    QPushButton* other = box.addButton(second, secondRole);
    box.setDefaultButton(chosen);
    box.setEscapeButton(other);
    box.exec();
    // Esc counts as the second button, so it gives false: IDNO or IDCANCEL.
    return box.clickedButton() == chosen;
}

} // namespace

int ShowModalMessageBox(const QString& text, const QString& title, int flags)
{
    QMessageBox box(iconFor(flags), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    switch (flags & 0x000F) {
    case MB_YESNO:
        return firstChosen(box, QStringLiteral("&Sim"), QMessageBox::YesRole, QStringLiteral("&Não"),
                           QMessageBox::NoRole)
                   ? IDYES
                   : IDNO;
    case MB_OKCANCEL:
        return firstChosen(box, QStringLiteral("OK"), QMessageBox::AcceptRole, QStringLiteral("Cancelar"),
                           QMessageBox::RejectRole)
                   ? IDOK
                   : IDCANCEL;
    // MB_OK and button sets without a case end here; even Esc answers IDOK.
    default: {
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return IDOK;
    }
    }
}
