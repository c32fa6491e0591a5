/*
 * Turns the main window's controls on or off by queuing their new values for the user-interface
 * thread, and sets the cursor on that thread.
 */
#include "app/worker/MainControls.h"

#include "app/queue/OutArray.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Cursors.h"
#include "platform/rtl/Threads.h"

namespace {

void SetMainControls(TOutArray& queue, const TMainControls& controls, bool enabled,
                     bool stoppable) {
    const char* text = enabled ? "true" : "false";
    if (controls.Tree != nullptr)
        queue.PutControlText(controls.Tree, text);
    for (TControl* button : controls.ToolButtons)
        queue.PutControlText(button, stoppable && button == controls.StopTool ? "true" : text);
    for (TComponent* menu : controls.Menus)
        queue.PutComponentEnabled(menu, stoppable && menu == controls.StopMenu ? "true" : text);
    // The cursor belongs to the user-interface thread: handed over, not waited for.
    const TCursor cursor = enabled ? crDefault : crHourGlass;
    TThread::Queue(nullptr, [cursor] {
        // Screen is checked when the lambda runs, not when it is queued.
        if (Screen != nullptr)
            Screen->SetCursor(cursor);
    });
}

} // namespace

void DisableMainControls(TOutArray& queue, const TMainControls& controls, bool stoppable) {
    SetMainControls(queue, controls, false, stoppable);
}

void EnableMainControls(TOutArray& queue, const TMainControls& controls) {
    SetMainControls(queue, controls, true, false);
}
