/*
 * Gives windows their closing keys through shortcuts that the window owns and that act wherever
 * the focus is inside it. On an edit window, what Esc does is decided afresh at each press.
 */
#include "window_behaviours/close_keys.h"

#include "platform/forms/db_edit.h"
#include "platform/forms/form.h"
#include "platform/forms/handlers.h"
#include "platform/forms/speed_button.h"
#include "platform/table/table.h"
#include "window_behaviours/action_keys.h"

#include <QKeySequence>
#include <QShortcut>

#include <algorithm>
#include <functional>

namespace {

void bindWindowKey(TForm* window, const QKeySequence& key, std::function<void()> action)
{
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    // With the window as context, the connection ends when the window is destroyed.
    QObject::connect(shortcut, &QShortcut::activated, window, [action = std::move(action)] { RunHandler(action); });
}

bool holdsTyping(const TForm* window, const TTable* table)
{
    if (table->Modified())
        return true;
    // Searches nested children too, so a box inside a panel counts.
    const auto boxes = window->findChildren<TDBEdit*>();
    return std::any_of(boxes.begin(), boxes.end(), [](const TDBEdit* box) { return box->Modified(); });
}

} // namespace

void SetCloseKey(TForm* window)
{
    bindWindowKey(window, QKeySequence(Qt::CTRL | Qt::Key_W), [window] { window->Close(); });
}

void SetEditWindowCloseKeys(TForm* window, TSpeedButton* cancelEdit, const TTable* table)
{
    SetCloseKey(window);
    cancelEdit->NameKeys(CancelEditKeys());
    for (const QKeySequence& key : CancelEditKeys()) {
        // The pointers are kept, not owned: the button and the table must last as long as the
        // window can receive Esc.
        bindWindowKey(window, key, [window, cancelEdit, table] {
            if (cancelEdit->isVisible() && holdsTyping(window, table))
                cancelEdit->Click();
            else
                window->Close();
        });
    }
}
