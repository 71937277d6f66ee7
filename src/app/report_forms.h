#pragma once
// The forms the program body makes after the splash: the hidden preview
// window and the three report forms, which are never shown. No table opens
// while they are made; their reports bind to the data module's tables once
// it exists.

void createReportForms();
