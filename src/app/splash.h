#pragma once
// The splash window: shown for 8 seconds at start while the database
// session is configured and the tables are checked, then it hands over to
// the login window and is released. Being the first form, it is the application's main form until
// then, so closing the program during the splash ends it.

#include "platform/forms/form.h"

class QFrame;
class QLabel;
class QTimer;
class TMSOfficeCaption;

class TFSplash final : public TForm {
    Q_OBJECT

public:
    TFSplash();

    QLabel* Label1; // the program's name and version
    QFrame* Panel1; // holds the logo
    QLabel* Image1; // the maker's logo
    QLabel* Label6; // the maker's name
    QLabel* Label7; // street address
    QLabel* Label8; // telephone numbers
    QLabel* Label9; // city and state
    QTimer* Timer1; // 8000 ms from creation, fires once
    TMSOfficeCaption* MSOfficeCaption1;

    // The hand-off waits, past the 8 seconds if need be, from HoldHandOff
    // until AllowHandOff: the tables are being checked meanwhile, and a
    // damaged one ends the program before any login.
    void HoldHandOff();
    void AllowHandOff();

protected:
    void FormCreate() override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls and events.
    void Timer1Timer();
    void handOff();

    bool m_handOffHeld = false; // HoldHandOff without AllowHandOff yet
    bool m_handOffDue = false;  // the timer fired while the hand-off was held
};

extern TFSplash* FSplash;
