#pragma once
// The document a report of the company's books makes: the title followed by
// the company's name, the company as the author and the program as the
// creator, as its PDF file carries them.

#include "platform/report/report_document.h"

#include <QString>

ReportDocument CompanyDocument(const QString& title);
