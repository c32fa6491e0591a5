/*
 * Extends the tree view with framing, an AutoSelect mode, a pen-drawn outline around the current
 * node while the view lacks focus, wheel scrolling by whole notches, and per-node context menus.
 * AutoSelect selects a node as it expands or collapses and cannot be on together with AutoExpand.
 * A right-button press shows the menu itself and sets menuHandled_, so the WM_CONTEXTMENU that
 * follows is swallowed. WM_RBUTTONUP clears that flag. Messages not handled here pass through the
 * framing code around the inherited handler.
 */
#include "controls/tree/FrTreeView.h"

#include "platform/forms/SystemMetrics.h"

#include <algorithm>
#include <cstdlib>

// Any change to the selection pen invalidates the view, so the outline is redrawn with the new
// pen.
TFrCustomTreeView::TFrCustomTreeView(TComponent* owner)
    : TCustomTreeView(owner), TFrFraming(this), selectionPen_(std::make_unique<TPen>()) {
    selectionPen_->SetColor(clBtnShadow);
    selectionPen_->OnChange = [this](TObject*) { Invalidate(); };
    SetParentColor(false);
}

TFrCustomTreeView::~TFrCustomTreeView() {
    // The pen's handler captures this, so it is detached before the view is destroyed.
    selectionPen_->OnChange = nullptr;
}

void TFrTreeView::DeclareProperties(TPropertyList& p) {
    using T = TFrTreeView;
    DeclareFramingProperties<T>(p);
    p.AddFn<T>(
         "AutoSelect", [](T* t) { return t->AutoSelect(); },
         [](T* t, bool v) { t->SetAutoSelect(v); })
        .Default(false);
    p.AddFn<T>(
         "PathDelimiter", [](T* t) { return t->PathDelimiter(); },
         [](T* t, char v) { t->SetPathDelimiter(v); })
        .Default('\\');
    p.AddFn<T>(
        "SelectionPen", [](T* t) { return t->SelectionPen(); },
        [](T* t, TPen* v) { t->SetSelectionPen(v); });
    p.Add("OnNodeContextMenu", &T::OnNodeContextMenu);
}

void TFrCustomTreeView::DefineProperties(TFiler* filer) {
    TCustomTreeView::DefineProperties(filer);
    DefineLegacyFramingProperties(filer);
}

// ---- expanding and selecting --------------------------------------------------------------------

void TFrCustomTreeView::ExpandAllNodes() {
    // AutoSelect is off during FullExpand so that each node is not selected in turn; its value is
    // restored even if FullExpand throws.
    const bool was = autoSelect_;
    autoSelect_ = false;
    try {
        FullExpand();
    } catch (...) {
        autoSelect_ = was;
        throw;
    }
    autoSelect_ = was;
}

void TFrCustomTreeView::SetAutoExpand(bool v) {
    TCustomTreeView::SetAutoExpand(v);
    // The inherited value is read after it is set; when AutoExpand ends up on, AutoSelect is
    // turned off.
    if (TCustomTreeView::AutoExpand())
        autoSelect_ = false;
}

void TFrCustomTreeView::SetAutoSelect(bool v) {
    if (v == autoSelect_)
        return;
    autoSelect_ = v;
    // Turning AutoExpand off leaves autoSelect_ as it is, because SetAutoExpand clears it only
    // when AutoExpand is on.
    if (v)
        SetAutoExpand(false);
}

void TFrCustomTreeView::Expand(TTreeNode* node) {
    TCustomTreeView::Expand(node);
    if (autoSelect_)
        SetSelected(node);
}

void TFrCustomTreeView::Collapse(TTreeNode* node) {
    // The node is selected before its children are hidden.
    if (autoSelect_)
        SetSelected(node);
    TCustomTreeView::Collapse(node);
}

TTreeNode* TFrCustomTreeView::CurrentNode() const {
    if (!HandleAllocated())
        return nullptr;
    // While a right-click menu is up, rightClicked_ stands in for the selection when
    // RightClickSelect is on.
    if (RightClickSelect() && rightClicked_ != nullptr)
        return rightClicked_;
    return Selected();
}

// ---- painting -----------------------------------------------------------------------------------

void TFrCustomTreeView::PaintSelectionOutline(TCanvas* canvas) {
    TTreeNode* node = CurrentNode();
    // The outline is drawn only when the view is unfocused, HideSelection is off and there is a
    // node.
    if (HideSelection() || Focused() || node == nullptr)
        return;
    const TRect r = NodeDisplayRect(node, true);
    if (r.Width() <= 0)
        return;
    canvas->Pen()->Assign(selectionPen_.get());
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(r);
}

// ---- the wheel and context menus ----------------------------------------------------------------

// Each whole notch scrolls the desktop's line count of rows; partial deltas add up.
bool TFrCustomTreeView::DoMouseWheel(TShiftState, int wheelDelta, TPoint) {
    // wheel_.Add returns whole notches and keeps the remainder for later deltas. Example: 2
    // notches up with 3 wheel lines at position 4 gives max(4 - 6, 0), which is 0.
    const int notches = wheel_.Add(wheelDelta);
    if (notches != 0 && HandleAllocated()) {
        const int rows = std::abs(notches) * WheelScrollLines();
        SetScrollPos(notches < 0 ? ScrollPos() + rows : std::max(ScrollPos() - rows, 0));
    }
    // Returns true even when nothing scrolled, so the wheel message is always consumed.
    return true;
}

void TFrCustomTreeView::NodeContextMenu(TTreeNode* node, TPoint at) {
    TPopupMenu* menu = PopupMenu();
    // The handler may swap the menu or set it to null; a menu other than PopupMenu marks the
    // request as handled.
    if (OnNodeContextMenu)
        OnNodeContextMenu(this, node, at, menu);
    if (menu != PopupMenu())
        menuHandled_ = true;
    if (menu != nullptr) {
        const TPoint screen = ClientToScreen(at);
        menu->SetPopupComponent(this);
        menu->Popup(screen.X, screen.Y);
    }
}

void TFrCustomTreeView::KeyboardContextMenu() {
    if (TTreeNode* node = CurrentNode()) {
        const TRect r = NodeDisplayRect(node, true);
        // Opened from the keyboard, the menu appears at the centre of the node's rect.
        NodeContextMenu(node, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    } else if (PopupMenu() != nullptr) {
        // With no node, the view's own menu opens at its top-left corner.
        const TPoint screen = ClientToScreen({0, 0});
        PopupMenu()->SetPopupComponent(this);
        PopupMenu()->Popup(screen.X, screen.Y);
    }
}

void TFrCustomTreeView::KeyDown(TKeyCode& key, TShiftState shift) {
    if (IsContextMenuKey(key, shift)) {
        // The key is zeroed so the inherited KeyDown does not act on it again.
        key = 0;
        KeyboardContextMenu();
    }
    TCustomTreeView::KeyDown(key, shift);
}

// The node under the pointer (else the selected one) gets its menu; the view does not select
// the node unless RightClickSelect.
void TFrCustomTreeView::RightButtonDown(TMessage& message) {
    if (ComponentState().Contains(csDesigning)) {
        TCustomTreeView::WndProc(message); // no node menus while the tree is being designed
        return;
    }
    const TPoint at{LParamX(message.LParam), LParamY(message.LParam)};
    TTreeNode* node = GetNodeAt(at.X, at.Y);
    // A press away from any node falls back to the selected node.
    rightClicked_ = node != nullptr ? node : Selected();
    if (rightClicked_ != nullptr)
        NodeContextMenu(rightClicked_, at);
    // rightClicked_ is set only while the menu runs, so CurrentNode returns it just for that time.
    rightClicked_ = nullptr;
    // Marks the press as handled so the context-menu message that follows opens no second menu.
    menuHandled_ = true;
    TCustomTreeView::WndProc(message);
    if (!RightClickSelect())
        message.Result = 1;
}

void TFrCustomTreeView::ContextMenuRequest(TMessage& message) {
    message.Result = 1; // never the platform's popup on top of ours
    // Requests made while designing, after a right-button menu, or with a current node stop here
    // and clear the flag.
    if (ComponentState().Contains(csDesigning) || menuHandled_ || CurrentNode() != nullptr) {
        menuHandled_ = false;
        return;
    }
    // The coordinates (-1, -1) mean the request came from the keyboard.
    if (LParamX(message.LParam) == -1 && LParamY(message.LParam) == -1)
        KeyboardContextMenu();
    else
        NodeContextMenu(nullptr,
                        ScreenToClient({LParamX(message.LParam), LParamY(message.LParam)}));
}

// ---- messages and state -------------------------------------------------------------------------

void TFrCustomTreeView::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_RBUTTONDOWN:
        RightButtonDown(message);
        return;
    case WM_RBUTTONUP:
        TCustomTreeView::WndProc(message);
        // The flag lasts from the press to the release, covering the context-menu message in
        // between.
        menuHandled_ = false;
        return;
    case WM_CONTEXTMENU:
        ContextMenuRequest(message);
        return;
    case CM_VIEWPORTPAINT:
        // CM_VIEWPORTPAINT carries the canvas to draw on in WParam; a null canvas draws nothing.
        if (auto* canvas = reinterpret_cast<TCanvas*>(message.WParam))
            PaintSelectionOutline(canvas);
        message.Result = 1;
        return;
    case CM_ENTER:
    case CM_EXIT: // the outline comes and goes with the focus
        FramingMessage(message, [&] { TCustomTreeView::WndProc(message); });
        Invalidate();
        return;
    default:
        FramingMessage(message, [&] { TCustomTreeView::WndProc(message); });
    }
}

void TFrCustomTreeView::Loaded() {
    TCustomTreeView::Loaded();
    FramingLoaded();
}

void TFrCustomTreeView::Notification(TComponent* component, TOperation operation) {
    TCustomTreeView::Notification(component, operation);
    FramingNotification(component, operation);
}
