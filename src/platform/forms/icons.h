#pragma once
// The pictures of buttons and windows, drawn here so the program needs no
// image files. Each is a QIcon; Qt derives the greyed image of a disabled
// button from it.

#include <QIcon>

namespace Icons {

QIcon CheckMark();   // green check mark: confirm, OK, yes
QIcon Cross();       // red cross: cancel, no
QIcon OpenDoor();    // leave the window or the program
QIcon Printer();     // printer set-up, print
QIcon WrittenPage(); // a written page: show a report ("Visualiza")
QIcon Calculator();  // pocket calculator
QIcon Computer();    // monitor and system unit
QIcon GoldCoins();   // the program's icon: a stack of gold coins
QIcon First();       // navigation: first row
QIcon Prior();       // navigation: previous row
QIcon Next();        // navigation: next row
QIcon Last();        // navigation: last row
QIcon Save();        // save the current row
QIcon CancelEdit();  // cancel the changes and edit again
QIcon DeleteRow();   // delete the current row
QIcon Add();         // add a new row

} // namespace Icons
