/*
 * Fills a date box with a proposed date unless something is typed there.
 */
#include "reports/propose_date.h"

#include "platform/forms/mask_edit.h"
#include "platform/table/date_text.h"

void ProposeDateWhenBlank(TMaskEdit* edit, const QDate& date)
{
    if (IsBlankDateText(edit->Text()))
        edit->SetText(DateToStr(date));
}
