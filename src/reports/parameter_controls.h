#pragma once
// The controls the report windows are laid out with: a plain edit, a date
// box, a sheet-number box and the two buttons of the button bar, each at
// its design position (pixels within its parent). Their labels are the forms platform's
// (layout_parts.h), which keep clear of the boxes they name.

#include <QDate>
#include <QString>

class QLineEdit;
class QSpinBox;
class QWidget;
class TBitBtn;
class TMaskEdit;

QLineEdit* AddEdit(QWidget* parent, int x, int y, int width, int height);
// A date box: mask "!99/99/9999;1;_", at most 10 characters.
TMaskEdit* AddDateEdit(QWidget* parent, int x, int y, int width, int height);
// A sheet-number box: whole numbers from 1, no arrows.
QSpinBox* AddSheetEdit(QWidget* parent, int x, int y, int width, int height);
// Puts `date` into a date box whose places are all blank (never typed in, or
// emptied by the user); a date the user typed stays.
void ProposeDateWhenBlank(TMaskEdit* edit, const QDate& date);
// "Visualiza" buttons carry a written page, cancel buttons a red cross.
TBitBtn* AddVisualizaButton(QWidget* parent, const QString& caption, int x, int y, int width, int height);
TBitBtn* AddCancelButton(QWidget* parent, const QString& caption, int x, int y, int width, int height);
