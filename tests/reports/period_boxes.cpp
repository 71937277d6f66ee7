/*
 * Gives both date boxes the same mask and puts end below start.
 */
#include "period_boxes.h"

#include "platform/forms/mask_edit.h"

PeriodBoxes::PeriodBoxes()
{
    start = new TMaskEdit(this);
    start->SetEditMask("!99/99/9999;1;_");
    end = new TMaskEdit(this);
    end->SetEditMask("!99/99/9999;1;_");
    end->move(0, 30);
}
