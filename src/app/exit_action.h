#pragma once
// Carries out the exit dialog's choice, by the group's selected index:
// 0 ends the program once the click has been handled; 1 asks the system to
// restart and 2 to shut down, without waiting for the answer (when the
// session ends, the program ends with it); any other index does nothing.
// Nothing else is done: the dialog stays as it is. When the system cannot
// be asked, or refuses later, an error box says so, with the system's
// reason; the dialog stays open with the choice still selected.

class TRadioGroup;

void ExitAction(TRadioGroup* group);
