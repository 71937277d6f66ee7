#pragma once
// Keyboard focus movement for windows that route their key-down event here
// (with KeyPreview on): Enter and Down move the focus to the next control of
// the tab order, Up to the previous one, wrapping at both ends. The shift
// state is not examined, and the key is not consumed: it still reaches the
// control that had the focus.

class TForm;

void HandleNavKey(int key, TForm* window);
