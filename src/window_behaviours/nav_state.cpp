/*
 * Translates a position in a set of records into the enabled state of four navigation buttons.
 * ApplyNavState picks the case and leaves the work to two helpers, which set every button passed,
 * so the result does not depend on the earlier state.
 */
#include "window_behaviours/nav_state.h"

#include "platform/forms/speed_button.h"

void EnableTwoDisableTwo(TSpeedButton* enable1, TSpeedButton* enable2, TSpeedButton* disable1, TSpeedButton* disable2)
{
    enable1->SetEnabled(true);
    enable2->SetEnabled(true);
    disable1->SetEnabled(false);
    disable2->SetEnabled(false);
}

void EnableAll(TSpeedButton* button1, TSpeedButton* button2, TSpeedButton* button3, TSpeedButton* button4)
{
    button1->SetEnabled(true);
    button2->SetEnabled(true);
    button3->SetEnabled(true);
    button4->SetEnabled(true);
}

void ApplyNavState(TNavState state, TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last)
{
    switch (state) {
    case AtFirst:
        // The helper takes the pair to enable first, hence the swapped order: at the first record
        // only next and last stay usable.
        EnableTwoDisableTwo(next, last, first, prior);
        break;
    case AtLast:
        EnableTwoDisableTwo(first, prior, next, last);
        break;
    case InBetween:
        EnableAll(first, prior, next, last);
        break;
    }
}
