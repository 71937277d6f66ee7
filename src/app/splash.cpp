#include "app/splash.h"

#include "app/configure_session.h"
#include "app/login_window.h"
#include "app/splash_logo.h"
#include "app/start_up_failure.h"
#include "platform/forms/fonts.h"
#include "platform/forms/handlers.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/office_caption.h"
#include "platform/forms/screen.h"
#include "platform/forms/window_settings.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

TFSplash* FSplash = nullptr;

namespace {

// One line of the maker's block, centred about the window's middle.
QLabel* makerLine(QWidget* parent, int y, const QString& text)
{
    QLabel* label = NewLabel(parent, text, QRect(0, y, parent->width(), 13));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

} // namespace

TFSplash::TFSplash()
{
    SetNoBorder(this);
    SetCaption(QStringLiteral("FSplash"));
    setFixedSize(398, 312);
    setFont(MsSansSerif());
    CentreOnScreen(this);

    Label1 = NewLabel(this, QStringLiteral("Alvorenta -   Livro Caixa     Ver 1.0"), QRect(14, -3, 369, 26));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(ScreenFont(QStringLiteral("Times New Roman"), 18, true));

    Panel1 = NewPanel(this, QRect(27, 37, 341, 201));
    Image1 = new QLabel(Panel1);
    Image1->setGeometry(0, 0, 341, 200);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(SplashLogo());

    Label6 = makerLine(this, 240, QStringLiteral("Alvorenta Sistemas Ltda."));
    Label7 = makerLine(this, 256, QStringLiteral("Rua Coronel Joaquim Roberto, 418 - Centro"));
    Label8 = makerLine(this, 272, QStringLiteral("Fone: (035) 3421-6270   Fax: (035) 3421-6271"));
    Label9 = makerLine(this, 288, QStringLiteral("Pouso Alegre - MG"));

    MSOfficeCaption1 = new TMSOfficeCaption(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(8000);
    Connect(Timer1, &QTimer::timeout, this, &TFSplash::Timer1Timer);
    Timer1->start();
}

void TFSplash::FormCreate()
{
    ConfigureSession();
}

// The hand-off to the login window, once 8 seconds have passed and the
// tables have been checked. When the login window cannot be made
// (its table does not open), nothing can lead on: the splash goes, the user
// reads why and what to do, and the program ends.
void TFSplash::Timer1Timer()
{
    Timer1->stop(); // it fires only once
    if (m_handOffHeld) {
        m_handOffDue = true;
        return;
    }
    handOff();
}

void TFSplash::HoldHandOff()
{
    m_handOffHeld = true;
}

void TFSplash::AllowHandOff()
{
    m_handOffHeld = false;
    if (m_handOffDue)
        handOff();
}

void TFSplash::handOff()
{
    Screen->SetCursor(crHourGlass);
    if (!FSenha) {
        try {
            FSenha = MakeForm<TFSenha>();
        } catch (...) {
            hide();
            EndFailedStartUp(std::current_exception());
            return;
        }
    }
    FSenha->Show();
    Release(); // from here on the application has no main form until login
}
