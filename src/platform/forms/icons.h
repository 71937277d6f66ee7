#pragma once
// The pictures of buttons and windows, drawn here so the program needs no
// image files. Each is a QIcon; Qt derives the greyed image of a disabled
// button from it.

#include <QIcon>

namespace Icons {

QIcon checkMark();   // green check mark: confirm, OK, yes
QIcon cross();       // red cross: cancel, no
QIcon openDoor();    // leave the window or the program
QIcon printer();     // printer set-up, print
QIcon writtenPage(); // a written page: show a report ("Visualiza")
QIcon calculator();  // pocket calculator
QIcon computer();    // monitor and system unit
QIcon goldCoins();   // the program's icon: a stack of gold coins
QIcon first();       // navigation: first row
QIcon prior();       // navigation: previous row
QIcon next();        // navigation: next row
QIcon last();        // navigation: last row
QIcon save();        // save the current row
QIcon cancelEdit();  // cancel the changes and edit again
QIcon deleteRow();   // delete the current row
QIcon add();         // add a new row

} // namespace Icons
