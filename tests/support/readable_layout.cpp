#include "readable_layout.h"

#include "platform/forms/title_panel.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

namespace {

bool isBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
           || qobject_cast<const QAbstractSpinBox*>(widget);
}

// The part of the label its text covers, in its parent's coordinates.
QRect textArea(const QLabel* label)
{
    const QRect text = label->fontMetrics().boundingRect(label->contentsRect(), int(label->alignment()), label->text());
    return text.translated(label->pos());
}

} // namespace

QStringList HiddenLabels(const QWidget* window)
{
    QStringList hidden;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QWidget* parent = label->parentWidget();
        if (label->text().isEmpty() || qobject_cast<const TTitlePanel*>(parent) || isBox(parent))
            continue;
        const QRect text = textArea(label);
        bool clear = parent->rect().contains(text);
        for (const QObject* sibling : parent->children()) {
            const auto* box = qobject_cast<const QWidget*>(sibling);
            if (box && isBox(box) && box->geometry().intersects(text))
                clear = false;
        }
        if (!clear)
            hidden << label->text();
    }
    return hidden;
}

bool TitleShowsWhole(const TTitlePanel* panel)
{
    const_cast<TTitlePanel*>(panel)->layout()->activate();
    const QLabel* label = panel->findChild<QLabel*>();
    const QFontMetrics metrics = label->fontMetrics();
    // The label centres its one line: a label as high as the font's ascent
    // and descent together shows every accent and descender.
    return panel->contentsRect().contains(label->geometry()) && label->height() >= metrics.height()
           && label->width() >= metrics.horizontalAdvance(label->text());
}
