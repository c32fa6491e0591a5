#pragma once
// The monitors of the screen, and which monitor a control is on.

#include "platform/forms/Forms.h"

#include <vector>

class TControl;

// The index (in Screen->Monitors) of the monitor that shows most of the control's window, or the
// nearest one when none shows it; 0 (the first) when there is no window yet.
int MonitorIndexOf(const TControl* control);

// Replaces the monitors the screen reports (TScreen's monitors, work area and size), which
// placing and fitting windows go by: tests give the program a screen of another size than the
// desktop's. An empty list gives the desktop's monitors back.
void SetScreenMonitors(std::vector<TMonitorInfo> monitors);
