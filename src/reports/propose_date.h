#pragma once
// The date a report window proposes in one of its date boxes.

#include <QDate>

class TMaskEdit;

// Puts `date` into a date box whose places are all blank (never typed in, or
// emptied by the user); a date the user typed stays.
void ProposeDateWhenBlank(TMaskEdit* edit, const QDate& date);
