#pragma once
// A flat button with a picture only: not a tab stop, greyed picture when
// disabled (Qt derives the greyed image from the picture), a hint shown as a
// tooltip while hints are on, keyboard shortcuts named in the tooltip, and a
// click.

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QToolButton>

class TSpeedButton : public QToolButton {
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    void SetGlyph(const QIcon& picture);
    QString Hint() const { return m_hint; }
    void SetHint(const QString& hint);
    // Keys that press the button while its window is active (see
    // button_shortcuts.h); set once.
    void SetShortcuts(const QList<QKeySequence>& keys);
    // Names keys that its window answers for the button (a key whose effect
    // depends on the window's state) in the tooltip, without binding them.
    void NameKeys(const QList<QKeySequence>& keys);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    // Presses the button as a click would; a disabled button does not react.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();

    QString m_hint;             // the hint text
    QList<QKeySequence> m_keys; // the shortcuts, always named in the tooltip
};
