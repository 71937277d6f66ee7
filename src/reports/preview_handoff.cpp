/*
 * Opens a fresh preview window owned by the main one, giving it the page store before showing it.
 */
#include "reports/preview_handoff.h"

#include "platform/forms/application.h"
#include "platform/report/qr_preview.h"
#include "reports/preview_window.h"
#include "window_behaviours/main_window_ref.h"

void HandOffPreview(TQRPrinter* store)
{
    Application->CreateForm(FVisualiza);
    FVisualiza->SetOwnerWindow(MainWindowForm());
    FVisualiza->QRPreview1->SetQRPrinter(store);
    FVisualiza->Show();
}
