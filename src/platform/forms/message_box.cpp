#include "platform/forms/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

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

// Room in a title bar beside the title: the window's icon and up to three
// buttons the window manager draws (minimise, maximise, close), with their
// gaps and the frame.
constexpr int kTitleBarButtons = 4 * 24 + 16;
// The least width beside the text: the icon and its gap.
constexpr int kBesideText = 48;

// A short text makes a narrow box, in which the window manager cuts the
// title ("Alvoren… mação"): the text's room is widened until the title
// fits in a bold title font, a quarter larger than the box's own, beside
// the title bar's buttons.
void fitTitle(QMessageBox* box)
{
    QFont font = box->font();
    font.setBold(true);
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * 5 / 4);
    else
        font.setPointSizeF(font.pointSizeF() * 5 / 4);
    const int needed = QFontMetrics(font).horizontalAdvance(box->windowTitle()) + kTitleBarButtons - kBesideText;
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    // A longer text makes the box wide enough by itself; a width set on the
    // label would hold it narrower than its text.
    int textWidth = 0;
    for (const QString& line : label->text().split(u'\n'))
        textWidth = std::max(textWidth, label->fontMetrics().horizontalAdvance(line));
    if (textWidth < needed)
        label->setMinimumWidth(needed);
}

// The box belongs to the active window, which centres it and stays under
// it. That window may be destroyed while the box is up (a window released
// by a timer that fires meanwhile), and with it the box: so the box lives
// on the heap, is watched, and a box gone that way answers as Esc would.
class OwnedBox {
public:
    OwnedBox(QMessageBox::Icon icon, const QString& title, const QString& text)
        : m_box(new QMessageBox(icon, title, text, QMessageBox::NoButton, QApplication::activeWindow()))
    {
        fitTitle(m_box);
    }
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
