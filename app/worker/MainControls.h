#pragma once
// The main window's controls that a running command disables: the page tree and the tool buttons
// (by queued values) and the five menus (by queued enabled states), with the hourglass cursor
// meanwhile. A command the engineer may stop leaves its stop enabled: the disconnect button and
// the menu that holds its item (a read all or a write all, TController::StoppableByDisconnect).

#include <vector>

class TComponent;
class TControl;
class TOutArray;

struct TMainControls {
    TControl* Tree = nullptr;
    std::vector<TControl*> ToolButtons;
    std::vector<TComponent*> Menus;
    // Among the above: what stops a command that may be stopped.
    TControl* StopTool = nullptr;
    TComponent* StopMenu = nullptr;
};

// `stoppable`: the stop tool and menu stay enabled.
void DisableMainControls(TOutArray& queue, const TMainControls& controls, bool stoppable = false);
void EnableMainControls(TOutArray& queue, const TMainControls& controls);
