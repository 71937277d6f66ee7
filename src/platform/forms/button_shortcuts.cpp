#include "platform/forms/button_shortcuts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QStringList>

namespace {

const QString kButtonKeyName = QStringLiteral("buttonKey"); // marks the shortcuts made here

// A button's key comes before the focused box's own use of it: a line edit
// takes Ctrl+Home, Ctrl+End and Ctrl+Delete for its text, and in a window
// whose focus is always in a box the buttons' keys would never work.
class ButtonKeysFirst final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Every event of the program passes here: the cheap test first.
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget)
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QShortcut* shortcut : widget->window()->findChildren<QShortcut*>(kButtonKeyName)) {
            const auto* button = static_cast<const QAbstractButton*>(shortcut->parent());
            if (shortcut->key() == pressed && button->isVisible() && button->isEnabled()) {
                event->ignore(); // not the box's: the shortcut runs
                return true;
            }
        }
        return false;
    }
};

void putButtonKeysFirst()
{
    static const bool installed = [] {
        qApp->installEventFilter(new ButtonKeysFirst(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void BindShortcuts(QAbstractButton* button, const QList<QKeySequence>& keys)
{
    putButtonKeysFirst();
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, button);
        shortcut->setObjectName(kButtonKeyName);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
}

QString ShortcutsText(const QList<QKeySequence>& keys)
{
    QStringList names;
    for (const QKeySequence& key : keys)
        names << key.toString(QKeySequence::NativeText);
    return names.join(QStringLiteral(" ou "));
}

QString WithShortcuts(const QString& text, const QList<QKeySequence>& keys)
{
    if (keys.isEmpty())
        return text;
    if (text.isEmpty())
        return ShortcutsText(keys);
    return QStringLiteral("%1 (%2)").arg(text, ShortcutsText(keys));
}
