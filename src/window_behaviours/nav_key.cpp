/*
 * Turns Enter and the vertical arrows into focus moves on the given window; other keys do nothing
 * here.
 */
#include "window_behaviours/nav_key.h"

#include "platform/forms/form.h"
#include "platform/forms/virtual_keys.h"

void HandleNavKey(int key, TForm* window)
{
    if (key == VK_RETURN || key == VK_DOWN)
        window->SelectNextControl(TForm::FocusDirection::Forward);
    else if (key == VK_UP)
        window->SelectNextControl(TForm::FocusDirection::Backward);
}
