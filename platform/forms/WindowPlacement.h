#pragma once
// A form's window placement: its normal rectangle (where it returns to from maximised) and
// whether it is maximised now; and how a window is fitted onto the screen. Rectangles are the
// form's bounds in screen coordinates; the frame the window manager puts round them lies outside.

#include "platform/graphics/Types.h"

class TCustomForm;

struct TWindowPlacement {
    TRect NormalPosition;
    bool Zoomed = false;
};

TWindowPlacement GetWindowPlacement(TCustomForm* form);
// Sets the normal rectangle (of a form that is not maximised: the placement is restored before
// the form is shown), fitted wholly onto the screen as the form's window shows (a placement kept
// from a larger screen, or from a monitor that is gone, comes back where it can be seen).
void SetWindowPlacement(TCustomForm* form, const TRect& normalPosition);

// The frame round a form's window, as the distances its outer edges lie outside the form's bounds
// (Left, Top, Right, Bottom): the window manager's frame once the window has one; before that the
// frame last seen round a window of the program, else a usual title bar and border. None for a
// borderless or docked form.
TRect WindowFrameOf(TCustomForm* form);
// The bounds at which a window of the given bounds and frame lies wholly in area: as large as it
// was or as large as the area holds, moved the least way inside. Where the window cannot shrink
// far enough its top-left corner (the title bar) stays inside.
TRect FitWindowBounds(const TRect& bounds, const TRect& frame, const TRect& area);
// The work area of the monitor that holds the most of r (the primary monitor's when none holds
// any of it).
TRect WorkAreaFor(const TRect& r);
