#pragma once
// The preview hand-off: the closing steps of every report's preview handler,
// which open a new preview window on the page store of the run.

class TQRPrinter;

// 1. A new preview window through the form factory, stored in FVisualiza.
// 2. Its preview control shows `store` from page 1.
// 3. The window shows, not modally.
void HandOffPreview(TQRPrinter* store);
