#include "platform/forms/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

QMessageBox::Icon iconFor(int flags)
{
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

// The box belongs to the active window, which centres it and stays under
// it. That window may be destroyed while the box is up (a window released
// by a timer that fires meanwhile), and with it the box: so the box lives
// on the heap, is watched, and a box gone that way answers as Esc would.
class OwnedBox {
public:
    OwnedBox(QMessageBox::Icon icon, const QString& title, const QString& text)
        : m_box(new QMessageBox(icon, title, text, QMessageBox::NoButton, QApplication::activeWindow()))
    {}
    ~OwnedBox() { delete m_box.data(); }
    OwnedBox(const OwnedBox&) = delete;
    OwnedBox& operator=(const OwnedBox&) = delete;

    QMessageBox* operator->() const { return m_box.data(); }
    // Shows the box until it is answered; true when `button` was pressed.
    bool Chosen(QPushButton* button)
    {
        m_box->exec();
        return m_box && m_box->clickedButton() == button;
    }

private:
    QPointer<QMessageBox> m_box;
};

// A box with two buttons, the first its default, the second what Esc
// presses: true when the first was chosen.
bool firstChosen(OwnedBox& box, const QString& first, QMessageBox::ButtonRole firstRole, const QString& second,
                 QMessageBox::ButtonRole secondRole)
{
    QPushButton* chosen = box->addButton(first, firstRole);
    QPushButton* other = box->addButton(second, secondRole);
    box->setDefaultButton(chosen);
    box->setEscapeButton(other);
    return box.Chosen(chosen);
}

} // namespace

int ShowModalMessageBox(const QString& text, const QString& title, int flags)
{
    OwnedBox box(iconFor(flags), title, text);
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
    default: {
        QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
        box.Chosen(ok);
        return IDOK;
    }
    }
}
