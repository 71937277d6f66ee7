#pragma once
// The protocol between the main window and the windows opened from it.
//
// The enabling half: on every activation the window disables the main
// window, which then takes no input (menu and toolbar included); on its
// close it enables the main window again, whether or not another such window
// is still open. The caption-and-icon half: on every activation the window
// takes the main window's caption and icon as its own.
//
// The main window is passed in, as a form (MainWindowForm, main_window_ref.h);
// while there is none, nothing happens.

class TForm;

void DisableMainWindow(TForm* mainWindow);
void EnableMainWindow(TForm* mainWindow);
void TakeCaptionAndIcon(TForm* window, const TForm* mainWindow);
