#pragma once
// The pieces every window is laid out with, each at its design position
// (pixels within its parent): raised panels, labels that keep clear of the
// boxes they name, edit boxes, speed buttons and picture buttons. A window
// connects the buttons' clicks to its handlers itself.

#include <QString>

class QFrame;
class QIcon;
class QLabel;
class QLineEdit;
class QRect;
class QSpinBox;
class QWidget;
class TBitBtn;
class TDataSource;
class TDBEdit;
class TMaskEdit;
class TSpeedButton;
enum class TBitBtnKind;

// A raised panel, such as a button bar; the first one is placed by its
// parent's layout.
QFrame* NewPanel(QWidget* parent);
QFrame* NewPanel(QWidget* parent, const QRect& geometry);

// A label with the geometry the design gives it.
QLabel* NewLabel(QWidget* parent, const QString& text, const QRect& geometry);
// A label at (x, y), moved left when the desktop's font makes its text too
// wide for the room before the box it names, which starts at boxX (but never
// out of its parent: the box then moves, see RightOf).
QLabel* NewLabel(QWidget* parent, const QString& text, int x, int y, int boxX);
// Where a box that starts at designX goes after its label: there, or just
// right of the label when the label is wider than the design's room.
int RightOf(const QLabel* label, int designX);

QLineEdit* NewEdit(QWidget* parent, const QRect& geometry);
// A date box: mask "!99/99/9999;1;_", at most 10 characters.
TMaskEdit* NewDateEdit(QWidget* parent, const QRect& geometry);
// A sheet-number box: whole numbers from 1, no arrows.
QSpinBox* NewSheetEdit(QWidget* parent, const QRect& geometry);
// A box bound to `field` of `source`'s table, of at most maxLength
// characters; a maxLength of 0 takes the size of a text field its table
// declares, and leaves the box free over a field of another type.
TDBEdit* NewDBEdit(QWidget* parent, const QRect& geometry, TDataSource* source, const QString& field,
                   int maxLength = 0);

// A flat button with a picture and, when given, a hint.
TSpeedButton* NewSpeedButton(QWidget* parent, const QRect& geometry, const QIcon& picture,
                             const QString& hint = QString());
// A push button with a caption and a picture, its own or a standard one.
TBitBtn* NewBitBtn(QWidget* parent, const QRect& geometry, const QString& caption, const QIcon& picture);
TBitBtn* NewBitBtn(QWidget* parent, const QRect& geometry, const QString& caption, TBitBtnKind kind);
