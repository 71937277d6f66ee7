#pragma once
// The preview control: shows one page of a page store at a zoom, with
// scroll bars that track while dragged. The page is drawn by the store's
// paint routine at 96 pixels per inch times the zoom, centred in the control
// when it is smaller.
//
// While its store is still being built the control picks up new pages as
// they come: the page shown appears as soon as it exists. The control shares
// the store it shows; when it lets go of a store still being built, that
// build stops, since nobody will see its pages.

#include <QAbstractScrollArea>

#include <memory>

class TQRPrinter;

class TQRPreview : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TQRPreview(QWidget* parent = nullptr);
    ~TQRPreview() override;

    TQRPrinter* QRPrinter() const { return m_printer.get(); }
    // Lets go of the store shown before, shows this one from page 1 and
    // redraws.
    void SetQRPrinter(TQRPrinter* printer);

    // The page shown, from 1.
    int PageNumber() const { return m_pageNumber; }
    // Shows that page with the scroll bars back at the top left. A page
    // below 1, above the store's page count, or the page already shown
    // changes nothing.
    void SetPageNumber(int number);

    // Scale in per cent; values from 2 to 2000 are taken, others change
    // nothing.
    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);

    // The page's size on screen at the current zoom, in pixels.
    QSize PageSizeOnScreen() const;
    // Where the page's top-left corner is drawn, in viewport pixels.
    QPoint PageOrigin() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void release();
    void updateScrollBars();
    double pixelsPerMm() const;

    std::shared_ptr<TQRPrinter> m_printer; // the store shown, shared with its build
    int m_pageNumber = 1;
    int m_zoom = 100;
};
