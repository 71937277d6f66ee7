#pragma once
// The program as the benchmarks of its windows find it: started off screen
// (unless a display is asked for in QT_QPA_PLATFORM), the user's own
// settings left alone, the tables' alias on a million entries in the
// folder the bench runner gives (made there the first time), and the data
// module open on them.

// Before the application is made: the platform and the settings' place.
void PrepareWindowBench();

// Once it is made: the million entries in `benchFolder`/entries, the
// alias, and the data module.
void OpenMillionEntriesProgram(const char* benchFolder);
