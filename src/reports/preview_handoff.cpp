#include "reports/preview_handoff.h"

#include "app/main_window.h"
#include "platform/forms/application.h"
#include "platform/report/qr_preview.h"
#include "reports/preview_window.h"

void HandOffPreview(TQRPrinter* store)
{
    Application->CreateForm(FVisualiza);
    FVisualiza->SetOwnerWindow(FPrin);
    FVisualiza->QRPreview1->SetQRPrinter(store);
    FVisualiza->Show();
}
