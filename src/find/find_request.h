#pragma once
// What the find window looks for, as the user typed it into its boxes, and
// the search conditions it stands for. A box left empty asks nothing.

#include "platform/table/row_condition.h"

#include <QString>

#include <vector>

struct FindTexts {
    QString history;    // found anywhere in the history, case and accents ignored
    QString document;   // found anywhere in the document, the same way
    QString amountFrom; // alone: that amount exactly, in or out
    QString amountTo;   // with amountFrom: the range; alone: up to it
    QString dateFrom;   // the date boxes' texts ("  /  /    " when untouched)
    QString dateTo;
};

// The conditions on the entries' fields. Raises EConvertError with a
// sentence for the user when an amount or a date does not read, when a
// range ends before it starts, or when nothing at all was asked.
std::vector<RowCondition> FindConditions(const FindTexts& texts);
