#include "platform/forms/page_control.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QTabBar>

TTabSheet::TTabSheet(QWidget* parent) : QWidget(parent) {}

void TTabSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || !m_showPending)
        return;
    // While the pages are swapped their stack does not paint; the event then
    // waits for the page control's notice that the change is complete.
    if (parentWidget() && !parentWidget()->updatesEnabled())
        return;
    runShow();
}

void TTabSheet::PageChanged()
{
    if (m_showPending && isVisible())
        runShow();
}

void TTabSheet::runShow()
{
    m_showPending = false;
    emit shown();
}

// A page hidden while its window stays visible was switched away from, and
// its next show is a change of page. A page hidden with its window is not:
// Qt hides the window before its children, so the window reads hidden here.
void TTabSheet::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && window()->isVisible())
        m_showPending = true;
}

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent)
{
    // The tabs are not a tab stop.
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (auto* sheet = qobject_cast<TTabSheet*>(widget(index)))
            sheet->PageChanged();
    });
}

TTabSheet* TPageControl::AddSheet(const QString& caption)
{
    auto* sheet = new TTabSheet;
    addTab(sheet, caption);
    return sheet;
}

TTabSheet* TPageControl::ActivePage() const
{
    return qobject_cast<TTabSheet*>(currentWidget());
}

void TPageControl::SetActivePage(TTabSheet* sheet)
{
    setCurrentWidget(sheet);
}
