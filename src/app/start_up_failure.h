#pragma once
// The end of a start-up that cannot reach the login window: the tables of
// the installation cannot be opened, so nothing else can be done. The user
// is told what is wrong and what to do about it, and the program ends with
// a failure status instead of leaving the splash up with no way on.

#include <QString>

#include <exception>

// What the user can do when the login window's table cannot be opened from
// `folder`: create the tables, give the folder its rights, or check them.
QString StartUpHint(const QString& folder);

// Shows the error with the hint for the tables' folder in one error box,
// then ends the program with status 1.
void EndFailedStartUp(std::exception_ptr error);
