/*
 * Catches whatever a handler throws and hands it to Application's error display.
 */
#include "platform/forms/handlers.h"

#include "platform/forms/application.h"

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        Application->ShowException(std::current_exception());
    }
}
