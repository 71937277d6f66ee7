#pragma once
// The enabled states of a navigation set: four buttons in the roles First,
// Prior, Next and Last.
//
//   state       First     Prior     Next      Last
//   AtFirst     disabled  disabled  enabled   enabled
//   AtLast      enabled   enabled   disabled  disabled
//   InBetween   enabled   enabled   enabled   enabled

class TSpeedButton;

enum TNavState { AtFirst, AtLast, InBetween };

void ApplyNavState(TNavState state, TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last);

// The two primitives ApplyNavState is built from. The first enables its first
// two buttons, then disables its last two; the second enables all four.
void EnableTwoDisableTwo(TSpeedButton* enable1, TSpeedButton* enable2, TSpeedButton* disable1, TSpeedButton* disable2);
void EnableAll(TSpeedButton* button1, TSpeedButton* button2, TSpeedButton* button3, TSpeedButton* button4);
