// Windowed controls: the widget, children, alignment, anchors, focus and the tab order.

#include "platform/forms/Controls.h"
#include "platform/graphics/Cursors_p.h"

#include "platform/forms/Docking.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/ScrollAreaFrame_p.h"
#include "platform/forms/WidgetBridge.h"
#include "platform/graphics/GraphicsQt_p.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

// ---- TWinControl --------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
    // Takes its parent's colour by default, and csAcceptsControls lets other controls be placed on
    // it.
    SetColor(clBtnFace);
    SetParentColor(true);
    controlStyle_.Include(csAcceptsControls);
}

TWinControl::~TWinControl() {
    // Set before leaving the parent, so the parent's RemoveControl does not hide and unparent a
    // widget that is deleted at the end anyway.
    widgetDying_ = true;
    // The dock manager goes first: the clients leave without being laid out again.
    dockManager_.reset();
    // Each docked client forgets this site, so none keeps a pointer to a freed host.
    for (TControl* c : dockClients_)
        c->hostDockSite_ = nullptr;
    dockClients_.clear();
    // Leave the parent while still a windowed control, so that its tab list forgets us too.
    if (Parent() != nullptr)
        Parent()->RemoveControl(this);
    // Children go first (whoever owns them): their widgets live inside this one's.
    while (!controls_.empty()) {
        // Taken from the back, so each RemoveControl erases the last element and the loop ends
        // once the list is empty; every child is freed, whoever its owner is.
        TControl* child = controls_.back();
        // A windowed child is marked as dying, so RemoveControl leaves its widget where it is; the
        // child's own destructor deletes it.
        if (auto* wc = dynamic_cast<TWinControl*>(child))
            wc->widgetDying_ = true;
        RemoveControl(child);
        child->Free();
    }
    if (widget_ != nullptr) {
        if (auto* link = dynamic_cast<TWidgetLink*>(widget_))
            link->Unlink();
        QWidget* w = widget_;
        // Cleared before the delete, so code reached while the widget is destroyed finds no widget
        // here.
        widget_ = nullptr;
        if (TWidgetLink::InEvent()) {
            // Freed from a handler: Qt may still be inside this widget (or one of its
            // children), so it goes once the event has finished.
            w->hide();
            w->deleteLater();
        } else {
            delete w;
        }
    }
}

// TabOrder's default of -1 matches what TabOrder() returns for a control that has no parent or is
// not in its parent's tab list.
void TWinControl::DeclareProperties(TPropertyList& p) {
    p.Add("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
    p.Add("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
    p.Add("OnEnter", &TWinControl::OnEnter);
    p.Add("OnExit", &TWinControl::OnExit);
    p.Add("OnKeyDown", &TWinControl::OnKeyDown);
    p.Add("OnKeyPress", &TWinControl::OnKeyPress);
    p.Add("OnKeyUp", &TWinControl::OnKeyUp);
}

// Handle() calls this once, the first time the widget is needed; an override can return a
// different kind of widget.
QWidget* TWinControl::CreateWidget() {
    return new TWidgetBridge<QWidget>(this);
}

// widget_ is set before InitializeWidget because the calls made there (PlaceChildWidget,
// UpdateWidgetState) read widget_ and would otherwise find none.
QWidget* TWinControl::Handle() {
    if (widget_ == nullptr) {
        // A control being torn down gets no new widget; asking for one throws.
        if (InDestruction())
            throw EInvalidOperation("Control '" + Name() + "' is being destroyed");
        QWidget* w = CreateWidget();
        widget_ = w;
        InitializeWidget(w);
    }
    return widget_;
}

// The widget that children's widgets are parented to; by default the control's own widget.
QWidget* TWinControl::ChildHost() {
    return Handle();
}

void TWinControl::InitializeWidget(QWidget* w) {
    // Marked opaque only when the control paints the whole widget itself and is not transparent,
    // so Qt need not clear the background first.
    w->setAttribute(Qt::WA_OpaquePaintEvent, PaintsOwnWidget() && !transparentWindow_);
    // Unless the control repaints everything on a resize, Qt repaints only the area a resize
    // uncovers.
    w->setAttribute(Qt::WA_StaticContents, !repaintWholeOnResize_);
    // Tracking gives move events even with no button held, and SetHovered's hover tracking depends
    // on them.
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_Hover, false);
    // A control that already has a parent puts its new widget into the parent's host, at its
    // place, in the parent's stacking and tab order.
    if (Parent() != nullptr) {
        w->setParent(Parent()->ChildHost());
        Parent()->PlaceChildWidget(this);
        Parent()->RestackWidgets();
        Parent()->ApplyTabOrder();
    }
    // Children added before this widget existed get their widgets now; Handle() recurses down the
    // tree.
    for (TControl* c : controls_)
        if (auto* wc = dynamic_cast<TWinControl*>(c)) {
            wc->Handle()->setParent(ChildHost());
            PlaceChildWidget(wc);
            wc->UpdateWidgetState();
        }
    RestackWidgets();
    ApplyTabOrder();
    if (!PaintsOwnWidget())
        FitScrollAreaIntoBorder(this, w);
    // A region set before the widget existed is applied to the new widget.
    if (windowRegion_)
        SetWindowRegion(windowRegion_.get());
    UpdateWidgetState();
}

void TWinControl::ShowCursorShape(TCursor shape) {
    if (shape == shownCursor_)
        return;
    shownCursor_ = shape;
    ApplyShownCursor();
}

// The cursor comes from ShownCursorShape; crDefault unsets the widget's cursor, so Qt uses the
// parent widget's cursor.
void TWinControl::ApplyShownCursor() {
    if (widget_ == nullptr)
        return;
    if (const TCursor shown = ShownCursorShape(); shown != crDefault)
        widget_->setCursor(CursorOf(shown));
    else
        widget_->unsetCursor();
}

void TWinControl::UpdateWidgetState() {
    if (widget_ == nullptr)
        return;
    // When WindowFollowsEnabled is false, the widget's enabled state is not changed here.
    if (WindowFollowsEnabled())
        widget_->setEnabled(Enabled());
    widget_->setFont(TGraphicsQt::Font(*Font()));
    // StrongFocus takes focus by Tab and by click; without TabStop the widget can still take it by
    // a click.
    widget_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
    // Only the short part of the hint becomes the tooltip, and only while ShowHint is on.
    widget_->setToolTip(ShowHint() && !Hint().empty() ? QString::fromStdString(GetShortHint(Hint()))
                                                      : QString());
    ApplyShownCursor();
    // Position and visibility are set only for a child widget; a top-level widget's visibility is
    // not changed here.
    if (Parent() != nullptr) {
        Parent()->PlaceChildWidget(this);
        widget_->setVisible(Visible() && !HiddenWhileDesigning());
    }
    widget_->update();
}

// A child's bounds are relative to the client area, so they are shifted by its offset: a child at
// (5,5) in a control with a 2-pixel border lands at (7,7) in the widget.
void TWinControl::PlaceChildWidget(TWinControl* child) {
    if (child->widget_ == nullptr)
        return;
    TRect cr = ClientRect();
    child->widget_->setGeometry(child->Left() + cr.Left, child->Top() + cr.Top, child->Width(),
                                child->Height());
}

void TWinControl::BoundsChanged() {
    if (Parent() != nullptr) {
        Parent()->PlaceChildWidget(this);
    } else if (widget_ != nullptr) {
        widget_->setGeometry(Left(), Top(), Width(), Height());
    }
    TRect client = ClientRect();
    // Children are anchored and aligned again only when the client rectangle changed, not on a
    // bare move; while loading, Loaded realigns instead.
    if (!(client == lastClient_)) {
        lastClient_ = client;
        if (!InLoading()) {
            AnchorChildren();
            Realign();
        }
    }
}

TRect TWinControl::ClientRect() const {
    // The control is asked through WM_NCCALCSIZE with the whole area, which it shrinks by its
    // border; the result never turns inside out.
    TRect r = Rect(0, 0, Width(), Height());
    // The message goes through the non-const path, and the handler edits r in place through the
    // pointer in LParam.
    const_cast<TWinControl*>(this)->Perform(WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&r));
    // Example: a 4x4 control with a 3-pixel border gets (3,3,1,1) back from the handler, which is
    // clamped to (3,3,3,3), an empty rectangle.
    r.Right = std::max(r.Left, r.Right);
    r.Bottom = std::max(r.Top, r.Bottom);
    return r;
}

// The border changed: children are moved for the new client offset, and lastClient_ is updated so
// a later BoundsChanged does not redo the same anchoring and alignment.
void TWinControl::FrameChanged() {
    for (TControl* c : controls_)
        if (auto* wc = dynamic_cast<TWinControl*>(c))
            PlaceChildWidget(wc);
    lastClient_ = ClientRect();
    if (!InLoading()) {
        AnchorChildren();
        Realign();
    }
    Invalidate();
}

// The request is passed up the chain, so each ancestor is asked in turn to show the control that
// holds it.
void TWinControl::ShowControl(TControl*) {
    if (Parent() != nullptr)
        Parent()->ShowControl(this);
}

// A top-level control shows only if its widget exists and Qt shows it; a child shows if it and
// each ancestor are Visible and the top one shows.
bool TWinControl::Showing() const {
    if (!Visible())
        return false;
    if (Parent() == nullptr)
        return widget_ != nullptr && widget_->isVisible();
    return Parent()->Showing();
}

// Checked first: an index outside 0..ControlCount()-1 throws EListError naming the index.
TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return controls_[static_cast<size_t>(index)];
}

// True for the control itself or any of its descendants, found by walking up its parents; null
// gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c != nullptr; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

void TWinControl::InsertControl(TControl* control) {
    // The parent is set first, because the widget placement and notifications below read Parent().
    control->parent_ = this;
    // Windowed controls join above every graphic one; graphic ones above the graphic ones.
    if (dynamic_cast<TWinControl*>(control) != nullptr) {
        // A windowed child goes on top of all the others and at the end of the tab list.
        controls_.push_back(control);
        auto* wc = static_cast<TWinControl*>(control);
        tabList_.push_back(wc);
        // Without a widget here, the child's widget waits until InitializeWidget makes this one.
        if (widget_ != nullptr) {
            wc->Handle()->setParent(ChildHost());
            PlaceChildWidget(wc);
            wc->UpdateWidgetState();
            RestackWidgets();
            ApplyTabOrder();
        }
    } else {
        // A graphic control goes just before the first windowed one: [g1, w1] plus g2 gives [g1,
        // g2, w1].
        auto firstWin = std::find_if(controls_.begin(), controls_.end(), [](TControl* c) {
            return dynamic_cast<TWinControl*>(c) != nullptr;
        });
        controls_.insert(firstWin, control);
    }
    // Unless the child is still loading, the parent's colour, font, hint and bidi settings are
    // pushed to it and its anchor rules are brought up to date.
    if (!control->InLoading()) {
        control->Perform(CM_PARENTCOLORCHANGED);
        control->Perform(CM_PARENTFONTCHANGED);
        control->Perform(CM_PARENTSHOWHINTCHANGED);
        control->Perform(CM_PARENTBIDIMODECHANGED);
        control->UpdateAnchorRules();
    }
    // WParam carries the control; LParam is 1 for an insertion and 0 for a removal, as
    // RemoveControl sends it.
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
    // An aligned child realigns the parent with itself as the changed control, so it keeps its
    // place among equals; otherwise an auto-sized parent refits.
    if (!control->InLoading() && control->Align() != alNone)
        AlignFor(control);
    else if (!control->InLoading() && AutoSize())
        AdjustSize();
    control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    // A control that is not a child is ignored, so a second removal does nothing.
    if (it == controls_.end())
        return;
    // Invalidated while it still has this parent, so the area it covered is repainted.
    control->Invalidate();
    controls_.erase(it);
    // By address: a control leaving from its destructor may no longer be a TWinControl.
    std::erase_if(tabList_, [control](TWinControl* w) { return w == control; });
    // A control whose owner is being freed lives on until its own turn: its widget leaves this
    // one's now, or this one's would take it along.
    if (auto* wc = dynamic_cast<TWinControl*>(control)) {
        if (wc->widget_ != nullptr && !wc->widgetDying_) {
            wc->widget_->hide();
            wc->widget_->setParent(nullptr);
        }
    }
    // Mouse capture, hover and keyboard-button pointers to the leaving child are dropped, so event
    // routing never reaches it after it has gone.
    if (captureControl_ == control)
        captureControl_ = nullptr;
    if (hoverControl_ == control)
        hoverControl_ = nullptr;
    if (keyboardButton_ == control)
        keyboardButton_ = nullptr;
    control->parent_ = nullptr;
    ForgetDockClient(control);
    // While this control is itself being destroyed, no list-change message is sent and nothing is
    // realigned.
    if (!InDestruction()) {
        Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
        if (control->Align() != alNone)
            Realign();
    }
    // If the form's active control is the leaving child or lies inside it, the form is left with
    // no active control.
    if (TCustomForm* form = GetParentForm();
        form != nullptr && form->ActiveControl() != nullptr &&
        (form->ActiveControl() == control ||
         (dynamic_cast<TWinControl*>(control) != nullptr &&
          static_cast<TWinControl*>(control)->ContainsControl(form->ActiveControl()))))
        form->SetActiveControl(nullptr);
}

// Searched from the end, the topmost control, so the one drawn above wins; p is in client
// coordinates, and a child answering HTNOWHERE to CM_HITTEST lets the point fall through to
// whatever lies beneath it.
TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        bool windowed = dynamic_cast<TWinControl*>(c) != nullptr;
        if (windowed && !allowWinControls)
            continue;
        if (!c->Visible() || (!c->Enabled() && !allowDisabled))
            continue;
        if (c->BoundsRect().Contains(p) &&
            c->Perform(CM_HITTEST, 0, MakeLParam(p.X - c->Left(), p.Y - c->Top())) != HTNOWHERE)
            return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
    // Runs over a copy, so a handler that adds or removes children does not break the loop; it
    // stops at the first child that sets a nonzero Result.
    std::vector<TControl*> list = controls_;
    for (TControl* c : list) {
        c->SendToWindowProc(message);
        if (message.Result != 0)
            return;
    }
}

void TWinControl::NotifyControls(unsigned msg) {
    TMessage m{msg, 0, 0, 0};
    Broadcast(m);
}

// Only the children owned by root are reported, in stacking order.
void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (TControl* c : controls_)
        if (c->Owner() == root)
            proc(c);
}

void TWinControl::SetChildOrder(TComponent* child, int order) {
    auto* c = dynamic_cast<TControl*>(child);
    if (c == nullptr || c->Parent() != this)
        return;
    std::erase(controls_, c);
    // The order is clamped after the control is taken out: 10 among 3 others puts it last. Its tab
    // order stays as it was.
    order = std::clamp(order, 0, ControlCount());
    controls_.insert(controls_.begin() + order, c);
    RestackWidgets();
}

// Raising each windowed child's widget in list order leaves the last one on top, matching
// controls_.
void TWinControl::RestackWidgets() {
    if (widget_ == nullptr)
        return;
    for (TControl* c : controls_)
        if (auto* wc = dynamic_cast<TWinControl*>(c); wc != nullptr && wc->widget_ != nullptr)
            wc->widget_->raise();
}

// ---- alignment ----------------------------------------------------------------------------------

bool TWinControl::CanAutoSize(int& newWidth, int& newHeight) {
    // Just big enough for the visible children that are not aligned to an edge.
    int right = 0, bottom = 0;
    // Example: children reaching right edges 120 and 80 with a 2-pixel margin on each side give
    // width 124; with no such child it returns false and leaves both sizes unset.
    bool any = false;
    for (TControl* c : controls_) {
        if (!c->Visible() || c->Align() != alNone)
            continue;
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
        any = true;
    }
    if (!any)
        return false;
    TRect m = NonClientMargins();
    newWidth = right + m.Left + m.Right;
    newHeight = bottom + m.Top + m.Bottom;
    return true;
}

// Decrements the count but never below 0; the last enable runs a realignment that was asked for in
// the meantime.
void TWinControl::EnableAlign() {
    if (alignDisabled_ > 0 && --alignDisabled_ == 0 && realignPending_)
        Realign();
}

void TWinControl::Realign() {
    AlignFor(nullptr);
}

void TWinControl::AlignFor(TControl* changed) {
    // While alignment is disabled, loading or dying, the request is only remembered in
    // realignPending_.
    if (alignDisabled_ > 0 || InLoading() || InDestruction()) {
        realignPending_ = true;
        return;
    }
    // A request made during a pass, for example by a child that was resized, only sets the flag,
    // and the loop below runs another pass for it.
    if (aligning_) {
        realignPending_ = true;
        return;
    }
    realignPending_ = false;
    aligning_ = true;
    // aligning_ is cleared even when a handler throws, so later alignment is not blocked for good.
    try {
        // Alignment may change a child's size, which may need another pass; a few settle it.
        for (int pass = 0; pass < 4; ++pass) {
            TRect r = Rect(0, 0, ClientWidth(), ClientHeight());
            AlignControls(changed, r);
            if (!realignPending_)
                break;
            realignPending_ = false;
        }
    } catch (...) {
        aligning_ = false;
        throw;
    }
    aligning_ = false;
    // The dock manager lays out its clients after the ordinary alignment, in the rectangle that
    // alignment left.
    if (IDockManager* manager = ActiveDockManager())
        manager->ResetBounds(false);
    if (AutoSize())
        AdjustSize();
    // A control that keeps its contents on a resize repaints only what it invalidates itself
    // (children that moved invalidate their own places).
    if (repaintWholeOnResize_)
        Invalidate();
}

void TWinControl::AlignList(TAlign align, TRect& rect, TControl* changed) {
    // The control that just changed keeps its place among equals; the others go before a
    // control only when they lie strictly further towards the edge.
    auto before = [align](TControl* a, TControl* b) {
        switch (align) {
        case alTop:
            return a->Top() < b->Top();
        case alBottom:
            // With >= a control whose edge is equal counts as further out, so for bottom and right
            // a later child goes before an earlier one on the same edge; top and left keep list
            // order.
            return a->Top() + a->Height() >= b->Top() + b->Height();
        case alLeft:
            return a->Left() < b->Left();
        case alRight:
            return a->Left() + a->Width() >= b->Left() + b->Width();
        default:
            return false;
        }
    };
    // The dock manager places the clients of a docking site.
    const bool managed = ActiveDockManager() != nullptr;
    auto aligned = [&](TControl* c) {
        // Visible children with this alignment; when a dock manager is active, the clients docked
        // here are left to it.
        return c->Align() == align && c->Visible() && !(managed && c->hostDockSite_ == this);
    };
    std::vector<TControl*> list;
    // The changed control starts the list, so it goes first unless another lies strictly nearer
    // the edge (or, for bottom and right, equally near).
    if (changed != nullptr && changed->Parent() == this && aligned(changed))
        list.push_back(changed);
    for (TControl* c : controls_) {
        if (c == changed || !aligned(c))
            continue;
        size_t j = 0;
        while (j < list.size() && !before(c, list[j]))
            ++j;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), c);
    }
    for (TControl* c : list) {
        int w = c->Width(), h = c->Height();
        switch (align) {
        case alTop:
            // Spans the remaining width and keeps its height; the band's top then moves down by
            // the height the child ended up with, never past the bottom: a 30-high child in 0..100
            // leaves 30..100.
            c->SetBoundsByParent(rect.Left, rect.Top, rect.Width(), h);
            rect.Top = std::min(rect.Bottom, rect.Top + c->Height());
            break;
        case alBottom:
            // Placed twice: the first call finds the height the child settles at, the second sets
            // its bottom on rect.Bottom with that height; with the bottom at 100, h 30 and a
            // settled height of 40, it ends at 60.
            c->SetBoundsByParent(rect.Left, rect.Bottom - h, rect.Width(), h);
            c->SetBoundsByParent(rect.Left, rect.Bottom - c->Height(), rect.Width(), c->Height());
            rect.Bottom = std::max(rect.Top, rect.Bottom - c->Height());
            break;
        case alLeft:
            c->SetBoundsByParent(rect.Left, rect.Top, w, rect.Height());
            rect.Left = std::min(rect.Right, rect.Left + c->Width());
            break;
        case alRight:
            // Placed twice for the same reason as alBottom, with widths in place of heights.
            c->SetBoundsByParent(rect.Right - w, rect.Top, w, rect.Height());
            c->SetBoundsByParent(rect.Right - c->Width(), rect.Top, c->Width(), rect.Height());
            rect.Right = std::max(rect.Left, rect.Right - c->Width());
            break;
        case alClient:
            // Takes whatever remains without shrinking rect, so several alClient controls overlap.
            c->SetBoundsByParent(rect.Left, rect.Top, rect.Width(), rect.Height());
            break;
        default:
            break;
        }
    }
}

// The order matters: top and bottom bands take the full width, left and right fill the height left
// between them, and alClient gets the rest.
void TWinControl::AlignControls(TControl* changed, TRect& rect) {
    AlignList(alTop, rect, changed);
    AlignList(alBottom, rect, changed);
    AlignList(alLeft, rect, changed);
    AlignList(alRight, rect, changed);
    AlignList(alClient, rect, changed);
}

// Positions come from the anchor rules recorded against parentWidth and parentHeight, not from
// current bounds, so repeated resizes do not add up rounding errors.
void TWinControl::AnchorChildren() {
    TRect pc = ClientRect();
    for (TControl* c : controls_) {
        if (c->Align() != alNone || !c->anchorRules_.valid)
            continue;
        const auto& a = c->anchorRules_;
        int dw = pc.Width() - a.parentWidth;
        int dh = pc.Height() - a.parentHeight;
        TAnchors k = c->Anchors();
        int left = a.left, width = a.width, top = a.top, height = a.height;
        // Both edges stretch by the change, the far edge alone moves by it, and neither centres by
        // half: a parent 31 pixels wider moves such a child 15 to the right.
        if (k.Contains(akRight)) {
            if (k.Contains(akLeft))
                width = a.width + dw;
            else
                left = a.left + dw;
        } else if (!k.Contains(akLeft)) {
            left = a.left + dw / 2;
        }
        if (k.Contains(akBottom)) {
            if (k.Contains(akTop))
                height = a.height + dh;
            else
                top = a.top + dh;
        } else if (!k.Contains(akTop)) {
            top = a.top + dh / 2;
        }
        c->SetBoundsByParent(left, top, width, height);
    }
}

// ---- focus and keys -----------------------------------------------------------------------------

void TWinControl::SetTabStop(bool value) {
    if (value == tabStop_)
        return;
    tabStop_ = value;
    // Refreshes the focus policy, which depends on TabStop.
    UpdateWidgetState();
}

// The position in the parent's tab list, or -1 when there is no parent or the control is not
// listed.
int TWinControl::TabOrder() const {
    if (Parent() == nullptr)
        return -1;
    const auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (Parent() == nullptr)
        return;
    auto& list = Parent()->tabList_;
    std::erase(list, this);
    // Taken out first and then clamped: 99 among 3 siblings becomes 3, the end, and a negative
    // value becomes 0.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
    Parent()->ApplyTabOrder();
}

// Chains Qt's tab order pairwise through the children that have widgets, skipping any that have
// none.
void TWinControl::ApplyTabOrder() {
    if (widget_ == nullptr)
        return;
    QWidget* prev = nullptr;
    for (TWinControl* c : tabList_) {
        if (c->widget_ == nullptr)
            continue;
        if (prev != nullptr)
            QWidget::setTabOrder(prev, c->widget_);
        prev = c->widget_;
    }
}

// Each control from this one up to and including its form must be visible and enabled; controls
// above the form are not checked, and with no form the whole chain is.
bool TWinControl::CanFocus() const {
    TCustomForm* form = GetParentForm();
    for (const TControl* c = this; c != nullptr; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled())
            return false;
        if (c == form)
            break;
    }
    return true;
}

// Read from the form's active control only; Qt's own focus is not consulted.
bool TWinControl::Focused() const {
    TCustomForm* form = GetParentForm();
    return form != nullptr && form->ActiveControl() == this;
}

// Inside a form, the focus is checked and then moved by the form; a form or a control with no form
// only activates its window.
void TWinControl::SetFocus() {
    TCustomForm* form = GetParentForm();
    if (form != nullptr && form != this) {
        if (!CanFocus())
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
        form->FocusControl(this);
    } else if (widget_ != nullptr) {
        widget_->activateWindow();
    }
}

// Depth first: each child is followed by its own tab list, so a panel's contents come right after
// the panel.
void TWinControl::FillTabList(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : tabList_) {
        list.push_back(c);
        c->FillTabList(list);
    }
}

// Searches cyclically from current; an unknown current starts the search at the end going forward
// or at the start going back, so the first or the last control is tried first.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    FillTabList(list);
    if (list.empty())
        return nullptr;
    int n = static_cast<int>(list.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[static_cast<size_t>(i)] == current)
            start = i;
    if (start < 0)
        start = goForward ? n - 1 : 0;
    int i = start;
    for (int step = 0; step < n; ++step) {
        i = goForward ? (i + 1) % n : (i - 1 + n) % n;
        TWinControl* c = list[static_cast<size_t>(i)];
        // Stops after a full round or on coming back to current; checkParent limits the result to
        // direct children.
        if (c == current)
            break;
        if ((!checkTabStop || c->IsTabStop()) && (!checkParent || c->Parent() == this) &&
            c->CanFocus())
            return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // checkParent is false, so controls inside containers can be reached too.
    TWinControl* next = FindNextControl(current, goForward, checkTabStop, false);
    if (next == nullptr)
        return;
    // The focus moves by the keyboard: the window shows where it is (the style draws the focus
    // frames of buttons, check boxes and combo boxes from now on, as after Qt's own Tab).
    if (QWidget* w = next->HandleAllocated() ? next->Handle()->window() : nullptr)
        w->setAttribute(Qt::WA_KeyboardFocusChange);
    next->SetFocus();
    // As a dialog does: a control tabbed into that takes a selection has its text selected.
    if ((next->Perform(WM_GETDLGCODE) & DLGC_HASSETSEL) != 0)
        next->Perform(EM_SETSEL, 0, -1);
}

// The form's preview goes first; if it zeroes the key, the control never sees it. Returns true
// when the key was used up, that is set to 0.
bool TWinControl::DoKeyDown(TKeyCode& key, TShiftState shift) {
    TCustomForm* form = GetParentForm();
    if (form != nullptr && form != this && form->KeyPreview()) {
        form->KeyDown(key, shift);
        if (key == 0)
            return true;
    }
    KeyDown(key, shift);
    return key == 0;
}

// Follows the same path as DoKeyDown, for a key's release.
bool TWinControl::DoKeyUp(TKeyCode& key, TShiftState shift) {
    TCustomForm* form = GetParentForm();
    if (form != nullptr && form != this && form->KeyPreview()) {
        form->KeyUp(key, shift);
        if (key == 0)
            return true;
    }
    KeyUp(key, shift);
    return key == 0;
}

// Follows the same path as DoKeyDown, for a typed character; zeroing it means it was used up.
bool TWinControl::DoKeyPress(char16_t& key) {
    TCustomForm* form = GetParentForm();
    if (form != nullptr && form != this && form->KeyPreview()) {
        form->KeyPress(key);
        if (key == 0)
            return true;
    }
    KeyPress(key);
    return key == 0;
}

// The key goes by reference to OnKeyDown, so a handler can zero it to mark it used up.
void TWinControl::KeyDown(TKeyCode& key, TShiftState shift) {
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(TKeyCode& key, TShiftState shift) {
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char16_t& key) {
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit)
        OnExit(this);
}

// Once loading ends, the client rectangle becomes the baseline for later size checks, and the
// alignment put off during loading runs.
void TWinControl::Loaded() {
    TControl::Loaded();
    lastClient_ = ClientRect();
    Realign();
}

// Queues a repaint of the widget; with no widget, nothing happens.
void TWinControl::Invalidate() {
    if (widget_ != nullptr)
        widget_->update();
}

// Paints at once, but only when the widget is visible.
void TWinControl::Update() {
    if (widget_ != nullptr && widget_->isVisible())
        widget_->repaint();
}
