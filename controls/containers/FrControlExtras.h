#pragma once
// Properties and events that the framed containers publish for their form descriptions but that
// this system does not act on: the 3-D look flag, dragging with the mouse and the mouse's
// activation of a window (OnMouseActivate). They are read, kept and written back like any other
// property; nothing fires those events. OnContextPopup, OnCanResize and OnConstrainedResize are
// kept here too and do fire: the containers hand them the platform's context-menu request and
// size checks (TControl::ContextPopup, CanResize, ConstrainedResize). Docking by code is the
// platform's (platform/forms/Docking.h): `DockSite`, `UseDockManager` and the docking events are
// published here from the windowed control's own. Bidirectional reading (`BiDiMode`,
// `ParentBiDiMode`) is every control's (platform/forms/BiDiMode.h) and acted on. `Padding` is
// acted on: containers keep their aligned children that far inside.

#include "platform/classes/Persistent.h"
#include "platform/classes/Properties.h"
#include "platform/forms/Controls.h"

#include <functional>
#include <type_traits>

Q4_ENUM(TDragKind, dkDrag, dkDock);
Q4_ENUM(TDragMode, dmManual, dmAutomatic);

using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TMouseActivateEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y,
                       int HitTest, int& MouseActivate)>;
using TCanResizeEvent =
    std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent = std::function<void(TObject* Sender, int& MinWidth, int& MinHeight,
                                                   int& MaxWidth, int& MaxHeight)>;

// Space kept free inside a container's client area, per side.
class TFrPadding : public TPersistent {
    Q4_CLASS(TFrPadding, TPersistent)
public:
    TFrPadding() = default;
    static void DeclareProperties(TPropertyList& p);
    void Assign(TPersistent* source) override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }
    void SetLeft(int v) { Set(left_, v); }
    void SetTop(int v) { Set(top_, v); }
    void SetRight(int v) { Set(right_, v); }
    void SetBottom(int v) { Set(bottom_, v); }
    // Moves each side of r inwards by its padding.
    void Apply(TRect& r) const;

    TNotifyEvent OnChange;

private:
    void Set(int& field, int value);
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
};

// The values behind the properties above, held by each container.
struct TFrInertProperties {
    bool Ctl3D = true;
    bool ParentCtl3D = true;
    TCursor DragCursor = crDrag;
    TDragKind DragKind = dkDrag;
    TDragMode DragMode = dmManual;
    TContextPopupEvent OnContextPopup;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    TMouseActivateEvent OnMouseActivate;
    TStartDragEvent OnStartDrag;
    TCanResizeEvent OnCanResize;
    TConstrainedResizeEvent OnConstrainedResize;
};

// Publishes the fields of `C::inert_` (a TFrInertProperties member) and the platform's docking
// properties and events. `windowed` adds those only windowed containers have (docking site,
// resize events).
template <class C> void DeclareInertProperties(TPropertyList& p, bool windowed) {
    auto field = [&p](const char* name, auto member) -> TPropInfo& {
        using V = std::decay_t<decltype(std::declval<TFrInertProperties&>().*member)>;
        return p.AddFn<C>(
            name, [member](C* c) -> V { return c->inert_.*member; },
            [member](C* c, V v) { c->inert_.*member = v; });
    };
    field("DragCursor", &TFrInertProperties::DragCursor).Default(crDrag);
    field("DragKind", &TFrInertProperties::DragKind).Default(dkDrag);
    field("DragMode", &TFrInertProperties::DragMode).Default(dmManual);
    field("OnContextPopup", &TFrInertProperties::OnContextPopup);
    field("OnDragDrop", &TFrInertProperties::OnDragDrop);
    field("OnDragOver", &TFrInertProperties::OnDragOver);
    p.Add("OnEndDock", &TControl::OnEndDock);
    field("OnEndDrag", &TFrInertProperties::OnEndDrag);
    p.Add("OnStartDock", &TControl::OnStartDock);
    field("OnStartDrag", &TFrInertProperties::OnStartDrag);
    if (!windowed)
        return;
    field("Ctl3D", &TFrInertProperties::Ctl3D).Default(true);
    field("ParentCtl3D", &TFrInertProperties::ParentCtl3D).Default(true);
    if constexpr (std::is_base_of_v<TWinControl, C>) {
        p.Add("DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite).Default(false);
        p.Add("UseDockManager", &TWinControl::UseDockManager, &TWinControl::SetUseDockManager)
            .Default(true);
        p.Add("OnDockDrop", &TWinControl::OnDockDrop);
        p.Add("OnDockOver", &TWinControl::OnDockOver);
        p.Add("OnGetSiteInfo", &TWinControl::OnGetSiteInfo);
        p.Add("OnUnDock", &TWinControl::OnUnDock);
    }
    field("OnMouseActivate", &TFrInertProperties::OnMouseActivate);
    field("OnCanResize", &TFrInertProperties::OnCanResize);
    field("OnConstrainedResize", &TFrInertProperties::OnConstrainedResize);
}
