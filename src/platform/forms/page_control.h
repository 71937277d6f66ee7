#pragma once
// A page control: a row of tabs over a stack of pages (tab sheets), one page
// showing at a time.
//
// A tab sheet runs its show event (the `shown` signal) each time it becomes
// the visible page: the first time its window is shown with it as the active
// page, and every time it is selected after another page, by the user or by
// SetActivePage. Showing its window again while it is still the active page
// does not run it: the page did not change.
//
// On a change of page the event runs once the new page is in place and can
// paint (Qt holds the painting of the pages while it swaps them), so a long
// task started by the event can show its progress.

#include <QString>
#include <QTabWidget>
#include <QWidget>

class TTabSheet : public QWidget {
    Q_OBJECT

public:
    explicit TTabSheet(QWidget* parent = nullptr);

    // Called by the page control when this page has become the current one.
    void PageChanged();

signals:
    void shown();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void runShow();

    bool m_showPending = true; // the next show makes this the visible page
};

class TPageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit TPageControl(QWidget* parent = nullptr);

    // Adds a page with the caption on its tab ("&" marks the access letter).
    TTabSheet* AddSheet(const QString& caption);
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* sheet);
};
