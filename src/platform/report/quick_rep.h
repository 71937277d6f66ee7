#pragma once
// A banded report: page set-up, bands with their elements, the page's own
// elements, a data set, the run's handlers, and the two ways to run it.
//
// Preview (user-interface thread):
//   1. A request while the report is building pages is ignored.
//   2. The data set hands over its rows as they are (ReportData::Snapshot),
//      read later by the build as it goes, and the design is copied
//      (ReportLayout).
//   3. A new page store is made and the OnPreview handler runs with it: the
//      handler opens the window that shows it and may still write captions.
//   4. The pages are built on a worker thread of the report's own, which runs
//      BeforePrint and OnStartPage; the store grows page by page, and Preview
//      has long returned. The data set is not touched by the build.
// BuildPages is the same run without step 3's handler, for pages that go
// elsewhere than a preview window (a file): the caller keeps the store.
// Printing is the page store's (TQRPrinter::Print): it prints the pages the
// preview holds, and tells the report when they are all printed (AfterPrint).
//
// Ownership: the report belongs to its report form (QObject parent). A page
// store is shared by the build that fills it and the preview that shows it,
// and goes with the last of them. Destroying the report stops and waits for
// its build.

#include "platform/report/element_list.h"
#include "platform/report/page_builder.h"
#include "platform/report/qr_band.h"
#include "platform/report/report_document.h"
#include "platform/report/report_font.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class ReportData;
class TQRPrinter;
class TQuickRep;

// Paper and margins in millimetres; Letter portrait with 10 mm margins.
struct PageSetup {
    double width = 215.9;
    double length = 279.4;
    double topMargin = 10.0;
    double bottomMargin = 10.0;
    double leftMargin = 10.0;
    double rightMargin = 10.0;
};

// Handlers. BeforePrint runs before each run and may set `printReport` to
// false to stop it; OnStartPage runs at the start of each page, before its
// page header prints. Both run on the thread that builds the pages.
// OnPreview runs on the user-interface thread before a preview build starts.
using TQRBeforePrintEvent = std::function<void(TQuickRep* sender, bool& printReport)>;
using TQRNotifyEvent = std::function<void(TQuickRep* sender)>;
using TQRPreviewEvent = std::function<void(TQRPrinter* sender)>;
// AfterPrint runs on the user-interface thread once every page of a store
// the report filled has gone to the printer.
using TQRAfterPrintEvent = std::function<void(TQRPrinter* sender)>;

// Gives the report its data set at the start of each run: the report forms
// exist before the data module, so the binding is resolved when it is used.
// nullptr: the run has no rows.
using TQRDataSetProvider = std::function<std::unique_ptr<ReportData>()>;

class TQuickRep : public QObject {
    Q_OBJECT

public:
    explicit TQuickRep(QObject* owner = nullptr);
    ~TQuickRep() override;

    PageSetup& Page() { return m_page; }
    const PageSetup& Page() const { return m_page; }
    // The default font of the elements added afterwards.
    const ReportFont& Font() const { return m_font; }
    void SetFont(const ReportFont& font) { m_font = font; }
    // The page header prints on page 1 too.
    bool FirstPageHeader() const { return m_firstPageHeader; }
    void SetFirstPageHeader(bool on) { m_firstPageHeader = on; }
    // A run without rows still produces a page, with the detail band printed
    // once with blank fields.
    bool PrintIfEmpty() const { return m_printIfEmpty; }
    void SetPrintIfEmpty(bool on) { m_printIfEmpty = on; }

    // Adds the band of a type (one of each at most).
    TQRBand* AddBand(TQRBandType type, const QString& name);
    const std::vector<std::unique_ptr<TQRBand>>& Bands() const { return m_bands; }
    // Adds an element of the page itself, placed from the paper's top-left
    // corner and printed on every page after the bands.
    template <class T>
    T* AddPageElement(const QString& name)
    {
        return m_pageElements.Add<T>(name);
    }
    const ElementList& PageElements() const { return m_pageElements; }

    void SetDataSet(TQRDataSetProvider provider) { m_dataSet = std::move(provider); }
    void SetBeforePrint(TQRBeforePrintEvent handler) { m_beforePrint = std::move(handler); }
    void SetOnStartPage(TQRNotifyEvent handler) { m_onStartPage = std::move(handler); }
    void SetOnPreview(TQRPreviewEvent handler) { m_onPreview = std::move(handler); }
    void SetAfterPrint(TQRAfterPrintEvent handler) { m_afterPrint = std::move(handler); }
    // The document of each run; without one, an untitled document whose
    // first page is page 1.
    void SetDocument(TQRDocumentProvider provider) { m_document = std::move(provider); }

    void Preview();
    // The store of a new run, its pages building (TQRPrinter::BuildFinished
    // tells the end); the preview handler does not run. nullptr when a run
    // is building already.
    std::shared_ptr<TQRPrinter> BuildPages();
    // Called by the print of a store this report filled, once it is complete.
    void DoAfterPrint(TQRPrinter* store);

    // A preview run is building pages.
    bool Building() const { return m_building; }

private:
    struct Run;
    // Steps 1 to 4 of a run, with `onPreview` as step 3's handler.
    std::shared_ptr<TQRPrinter> startRun(const TQRPreviewEvent& onPreview);
    Run prepareRun();
    BuildHandlers handlers();
    void buildOnWorker(std::shared_ptr<TQRPrinter> store);
    void buildEnded(std::shared_ptr<TQRPrinter> store, std::exception_ptr error);

    PageSetup m_page;
    ReportFont m_font;
    bool m_firstPageHeader = true;
    bool m_printIfEmpty = true;
    std::vector<std::unique_ptr<TQRBand>> m_bands;
    ElementList m_pageElements{m_font};
    TQRDataSetProvider m_dataSet;
    TQRBeforePrintEvent m_beforePrint;
    TQRNotifyEvent m_onStartPage;
    TQRPreviewEvent m_onPreview;
    TQRAfterPrintEvent m_afterPrint;
    TQRDocumentProvider m_document;

    bool m_building = false;               // user-interface thread only
    std::shared_ptr<TQRPrinter> m_filling; // the store the worker fills
    std::jthread m_worker;
};
