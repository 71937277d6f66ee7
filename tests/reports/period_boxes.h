#pragma once
// The period boxes of a caller of the cash book (start and end date), in a
// window of their own, as the period window and the report tab hold them.

#include "platform/forms/form.h"

class TMaskEdit;

class PeriodBoxes : public TForm {
public:
    PeriodBoxes();

    TMaskEdit* start;
    TMaskEdit* end;
};
