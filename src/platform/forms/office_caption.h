#pragma once
// The title-bar painter every visible window carries. The desktop's own
// title bar stays, showing the window's caption, so the painter keeps its
// settings and paints nothing.

#include <QObject>

class QWidget;

// When the painter acts: only while its window is active (smart), or always.
enum class TGradientEnabled { geSmart, geAlways };

class TMSOfficeCaption : public QObject {
    Q_OBJECT

public:
    explicit TMSOfficeCaption(QWidget* window);

    TGradientEnabled Enabled() const { return m_enabled; }
    void SetEnabled(TGradientEnabled enabled) { m_enabled = enabled; }

private:
    TGradientEnabled m_enabled = TGradientEnabled::geSmart;
};
