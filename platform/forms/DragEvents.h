#pragma once
// The events of dragging and docking: a docking site's OnDockDrop, OnDockOver, OnGetSiteInfo and
// OnUnDock, a docked control's OnStartDock and OnEndDock, and the drag events of the same shapes.

#include "platform/graphics/Types.h"

#include <functional>

class TObject;
class TControl;
class TWinControl;

using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, int State, bool& Accept)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;
using TUnDockEvent =
    std::function<void(TObject* Sender, TControl* Client, TWinControl* NewTarget, bool& Allow)>;
using TGetSiteInfoEvent = std::function<void(TObject* Sender, TControl* DockClient,
                                             TRect& InfluenceRect, TPoint MousePos, bool& CanDock)>;
