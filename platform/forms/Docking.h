#pragma once
// Docking by code. A windowed control with DockSite on is a docking site: a control docked into
// it (TControl::ManualDock) becomes its child and one of its dock clients, and leaves it again
// with TControl::UnDock (or by docking elsewhere). With UseDockManager on, the site's dock manager
// (IDockManager; the platform's is TDockTree, DockTree.h) lays the clients out, each below or
// beside a grabber, and paints the grabbers after the site's own painting.
//
// The events of docking sites and docked controls are in DragEvents.h. Docking is by code only:
// OnDockOver, OnGetSiteInfo and OnStartDock belong to a drag with the mouse and never fire.

#include "platform/forms/Controls.h"

// What a dock by code drops on a site: the Source of the site's OnDockDrop.
class TDragDockObject : public TObject {
    Q4_CLASS(TDragDockObject, TObject)
public:
    TDragDockObject(TControl* control, TControl* dropOnControl, TAlign dropAlign)
        : control_(control), dropOnControl_(dropOnControl), dropAlign_(dropAlign) {}
    TControl* Control() const { return control_; }
    // The client of the site the control was docked beside, or null.
    TControl* DropOnControl() const { return dropOnControl_; }
    // The side of DropOnControl (or of the site) the control went to.
    TAlign DropAlign() const { return dropAlign_; }
    // Where the control stands in the site's client area once docked.
    const TRect& DockRect() const { return dockRect_; }
    void SetDockRect(const TRect& r) { dockRect_ = r; }

private:
    TControl* control_;
    TControl* dropOnControl_;
    TAlign dropAlign_;
    TRect dockRect_{};
};

// The dock manager of a docking site: it places the site's dock clients and paints what it adds
// around them. The site owns it.
class IDockManager {
public:
    virtual ~IDockManager() = default;
    // Between BeginUpdate and the last EndUpdate the clients are placed once, at the end.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // The control joins the layout beside dropControl (one of the clients; null: the site as a
    // whole) on the side insertAt (alNone and alClient: after it).
    virtual void InsertControl(TControl* control, TAlign insertAt, TControl* dropControl) = 0;
    virtual void RemoveControl(TControl* control) = 0;
    // The zone of a client (its place and its grabber) in the site's client coordinates; empty
    // for a control that is not one of the clients or is hidden.
    virtual TRect GetControlBounds(TControl* control) const = 0;
    // Places the clients again; force: even when the site's area is unchanged.
    virtual void ResetBounds(bool force) = 0;
    // Paints on the site's canvas (client coordinates), after the site's own painting.
    virtual void PaintSite(TCanvas* canvas) = 0;
    // The site's mouse messages, before the site handles them; a nonzero Result keeps a message
    // from the site.
    virtual void WndProc(TMessage& message) = 0;
};
