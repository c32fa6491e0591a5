// The platform's dock manager: zones in one row or column, grabbers and their close buttons.

#include "platform/forms/DockTree.h"

#include <algorithm>

TDockTree::TDockTree(TWinControl* dockSite, int grabberSize)
    : dockSite_(dockSite), grabberSize_(grabberSize) {}

TDockTree::~TDockTree() = default;

void TDockTree::BeginUpdate() {
    ++updateCount_;
}

// BeginUpdate and EndUpdate nest by count. Only the EndUpdate that brings the count back to zero
// places the clients, and only if a ResetBounds was held back meanwhile. An EndUpdate without a
// matching BeginUpdate does nothing.
void TDockTree::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0 && resetPending_)
        ResetBounds(true);
}

void TDockTree::InsertControl(TControl* control, TAlign insertAt, TControl* dropControl) {
    // A null control, or one already in a zone, is ignored, so docking the same client twice never
    // gives it two zones.
    if (control == nullptr || std::any_of(zones_.begin(), zones_.end(), [control](const Zone& z) {
            return z.control == control;
        }))
        return;
    const bool before = insertAt == alLeft || insertAt == alTop;
    const bool side = insertAt == alLeft || insertAt == alRight;
    const bool stacked = insertAt == alTop || insertAt == alBottom;
    // The first client takes the row or column from the site's Align (alTop or alBottom gives a
    // row). Only the second client, docked to a side, can turn it; later inserts leave it as it
    // is.
    if (zones_.empty()) {
        const TAlign siteAlign = dockSite_->Align();
        sideBySide_ = siteAlign == alTop || siteAlign == alBottom;
    } else if (zones_.size() == 1 && (side || stacked)) {
        sideBySide_ = side;
    }
    // The new zone goes before dropControl for alLeft or alTop and after it otherwise. With no
    // such client it goes first or last. For example, zones [A, B] with C inserted at alLeft of B
    // give [A, C, B].
    auto at = std::find_if(zones_.begin(), zones_.end(),
                           [dropControl](const Zone& z) { return z.control == dropControl; });
    if (at == zones_.end())
        at = before ? zones_.begin() : zones_.end();
    else if (!before)
        ++at;
    zones_.insert(at, Zone{control, TRect{}});
    ResetBounds(true);
}

void TDockTree::RemoveControl(TControl* control) {
    // Clearing the pressed button means a later button-up cannot hide a control that has left the
    // tree.
    if (pressedClose_ == control)
        pressedClose_ = nullptr;
    const auto removed =
        std::erase_if(zones_, [control](const Zone& z) { return z.control == control; });
    if (removed != 0)
        ResetBounds(true);
}

TRect TDockTree::GetControlBounds(TControl* control) const {
    for (const Zone& z : zones_)
        if (z.control == control)
            return z.rect;
    return TRect{};
}

TRect TDockTree::DockArea() const {
    TRect area = Rect(0, 0, dockSite_->ClientWidth(), dockSite_->ClientHeight());
    dockSite_->AdjustClientRect(area);
    area.Right = std::max(area.Left, area.Right);
    area.Bottom = std::max(area.Top, area.Bottom);
    return area;
}

void TDockTree::ResetBounds(bool force) {
    // Inside BeginUpdate/EndUpdate only a flag is set, so many inserts lay out once at the last
    // EndUpdate.
    if (updateCount_ > 0) {
        resetPending_ = true;
        return;
    }
    resetPending_ = false;
    const TRect area = DockArea();
    const int shown = static_cast<int>(std::count_if(
        zones_.begin(), zones_.end(), [](const Zone& z) { return z.control->Visible(); }));
    const int end = sideBySide_ ? area.Right : area.Bottom;
    int pos = sideBySide_ ? area.Left : area.Top;
    int placed = 0;
    bool changed = force;
    for (Zone& z : zones_) {
        // A hidden client's zone stays empty, which is what GetControlBounds reports for it, and
        // it takes no share of the area.
        TRect zone{};
        if (z.control->Visible()) {
            ++placed;
            // Each shown zone takes an equal share of what is still left, and the last one takes
            // all the rest. For 100 px and three shown clients: 100/3 = 33, then 67/2 = 33, then
            // the last gets 34.
            const int size = placed == shown ? end - pos : (end - pos) / (shown - placed + 1);
            zone = sideBySide_ ? Rect(pos, area.Top, pos + size, area.Bottom)
                               : Rect(area.Left, pos, area.Right, pos + size);
            pos += size;
        }
        // changed notes any zone that moved; with force the site is repainted even if none did.
        changed = changed || !(zone == z.rect);
        z.rect = zone;
        if (!z.control->Visible())
            continue;
        TRect r = zone;
        AdjustDockRect(z.control, r);
        // A zone narrower than the grabber would give a negative size after AdjustDockRect, so it
        // is clamped to zero.
        r.Right = std::max(r.Left, r.Right);
        r.Bottom = std::max(r.Top, r.Bottom);
        z.control->SetBoundsByParent(r.Left, r.Top, r.Width(), r.Height());
        // Where the tree puts a client is where it stays should the tree go.
        z.control->UpdateAnchorRules();
    }
    // The site repaints so its grabbers are drawn again at the new zones.
    if (changed)
        dockSite_->Invalidate();
}

// The grabber strip, grabberSize_ wide, is taken off the left of the zone in a row and off its top
// in a column.
void TDockTree::AdjustDockRect(TControl*, TRect& rect) {
    if (GrabberOnLeft())
        rect.Left += grabberSize_;
    else
        rect.Top += grabberSize_;
}

// The button is a square of grabberSize_ - 2 set 1 px inside the strip: at the top-left of a left
// strip, at the top-right of a top strip. With the default 12 it is 10 × 10.
TRect TDockTree::CloseButtonRect(TControl*, const TRect& rect) const {
    const int g = grabberSize_;
    if (GrabberOnLeft())
        return Rect(rect.Left + 1, rect.Top + 1, rect.Left + g - 1, rect.Top + g - 1);
    return Rect(rect.Right - g + 1, rect.Top + 1, rect.Right - 1, rect.Top + g - 1);
}

TControl* TDockTree::CloseButtonAt(TPoint p) const {
    for (const Zone& z : zones_)
        if (z.control->Visible() && CloseButtonRect(z.control, z.rect).Contains(p))
            return z.control;
    return nullptr;
}

void TDockTree::PaintSite(TCanvas* canvas) {
    for (const Zone& z : zones_)
        if (z.control->Visible())
            PaintDockFrame(canvas, z.control, z.rect);
}

namespace {

// A raised bar: light on its top and left edges, dark on its bottom and right ones.
void PaintRaisedBox(TCanvas* canvas, const TRect& r) {
    // Under 2 px the light and dark edges would cover each other, so nothing is drawn.
    if (r.Width() < 2 || r.Height() < 2)
        return;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnHighlight);
    // The light edges stop one pixel short and the dark ones run the full length, so the dark
    // edges own the bottom-left and top-right corners.
    canvas->FillRect(Rect(r.Left, r.Top, r.Right - 1, r.Top + 1));
    canvas->FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom - 1));
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    canvas->FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
}

} // namespace

void TDockTree::PaintDockFrame(TCanvas* canvas, TControl* control, const TRect& rect) {
    const TRect close = CloseButtonRect(control, rect);
    // Two grip bars along the strip, up to the close button.
    const bool left = GrabberOnLeft();
    // Two 3 px bars at offsets 2 and 6. On a left strip they are upright and start below the close
    // button; on a top strip they lie flat and end before it.
    for (int offset : {2, 6}) {
        if (left)
            PaintRaisedBox(canvas, Rect(rect.Left + offset, close.Bottom + 2,
                                        rect.Left + offset + 3, rect.Bottom - 2));
        else
            PaintRaisedBox(canvas, Rect(rect.Left + 2, rect.Top + offset, close.Left - 2,
                                        rect.Top + offset + 3));
    }
    // The close button: a raised face with a cross.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(close);
    PaintRaisedBox(canvas, close);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(clBtnText);
    canvas->MoveTo(close.Left + 2, close.Top + 2);
    canvas->LineTo(close.Right - 2, close.Bottom - 2);
    canvas->MoveTo(close.Right - 3, close.Top + 2);
    canvas->LineTo(close.Left + 1, close.Bottom - 2);
}

void TDockTree::WndProc(TMessage& message) {
    const TPoint p{LParamX(message.LParam), LParamY(message.LParam)};
    switch (message.Msg) {
    // The press is remembered only on a close button. A Result of 1 keeps that click from the
    // site.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        pressedClose_ = CloseButtonAt(p);
        message.Result = pressedClose_ != nullptr ? 1 : 0;
        return;
    // Any release after a press on a close button is kept from the site, but it hides the client
    // only if it happens over the same button. Releasing elsewhere cancels the click.
    case WM_LBUTTONUP: {
        TControl* pressed = pressedClose_;
        pressedClose_ = nullptr;
        if (pressed == nullptr)
            return;
        message.Result = 1;
        // Hidden, the client gives its part of the site to the others.
        if (CloseButtonAt(p) == pressed)
            pressed->SetVisible(false);
        return;
    }
    default:
        return;
    }
}
