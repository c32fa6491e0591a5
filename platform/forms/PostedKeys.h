#pragma once
// A key pressed on a control's behalf, later: queued for the control's window, it arrives once
// control is back in the event loop and goes the way a typed key goes (the form's preview, its
// shortcuts and dialog keys, the control's KeyDown, then the window, which takes the key's
// character: a memo that wants tabs types a posted Tab).

#include "platform/forms/Controls.h"

// Nothing for a control without a window. The key's character is the one its key types without
// Shift (Tab, Enter, Escape, Backspace, Space, digits, lower-case letters; none for others).
void PostKeyDown(TWinControl& control, TKeyCode key, TShiftState shift);
