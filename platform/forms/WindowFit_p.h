#pragma once
// How a top-level window is fitted onto the screen, for the library's own sources: the program's
// forms and the Qt dialogs it shows (file dialogs, message boxes) are fitted alike.

#include "platform/graphics/Types.h"

#include <functional>

class QWidget;

// The frame the window manager put round a window, once it has framed it (Left, Top, Right,
// Bottom: how far the outer edges lie outside the window's client area).
bool KnownWindowFrame(const QWidget& window, TRect& frame);
// The frame assumed round a window not framed yet: the one last seen round a window of the
// program, else a usual title bar and border.
TRect AssumedWindowFrame();
// Whether a window fitted with an assumed frame is to be fitted again: true once, while `pending`,
// when the window manager's frame has become known and differs from `frame`. Knowing the frame
// ends `pending`; `frame` takes the known one.
bool WindowFrameChanged(const QWidget& window, bool& pending, TRect& frame);
// Places a window that wants the bounds `wanted` with `frame` round them wholly in the work area
// of the monitor that holds most of it: `place` sets the bounds and returns those the window
// took (its constraints may keep it larger, and then its top-left corner is kept inside).
void FitWindow(const TRect& wanted, const TRect& frame,
               const std::function<TRect(const TRect&)>& place);
