/*
 * A panel that splits its pane area into two TFrSplitterPane children on either side of a bar
 * SplitterWidth pixels thick. Position is the bar's offset from the start of the pane area, along
 * Size, which is the height when the orientation is vertical and the panes are stacked.
 * ChangePosition checks a new position against the margins, lets OnChanging veto it, updates
 * Percent and the fixed pane size, calls LayoutPanes and raises OnChange. On a resize, ResizePanes
 * moves the bar again from Percent, from the upper-left position or from the lower-right pane's
 * size. Descriptions store the panes' contents as children of the splitter along with lists of
 * names, and Loaded puts them back into their panes.
 */
#include "controls/splitter/FrSplitter.h"

#include "controls/splitter/FrDragOutline.h"
#include "controls/storage/FrPublished.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Writer.h"
#include "platform/forms/Forms.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Splitters of the program being read from descriptions: while any is, none aligns its children.
int loadingSplitters = 0;

// Counts up for the lifetime of the guard. Because it is a counter, several splitters in Loaded at
// once keep all splitters from aligning until the last finishes.
struct LoadingGuard {
    LoadingGuard() { ++loadingSplitters; }
    ~LoadingGuard() { --loadingSplitters; }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
};

// Rounds to the nearest whole number, halves to the even one, and keeps it inside int.
int RoundClamped(double v) {
    // NaN gives 0. nearbyint uses the current rounding mode, which is to nearest even by default:
    // 2.5 gives 2 and 3.5 gives 4.
    if (std::isnan(v))
        return 0;
    v = std::nearbyint(v);
    // INT_MAX converts to double exactly, so anything at or past it is capped before the cast.
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// Pixels that one frame of the given style takes from a side: flat 1, status and popup the bevel
// width, the raised and lowered styles 2, and any other 0.
int FrameThickness(TFrameStyleEx style, int bevelWidth) {
    switch (style) {
    case fsFlat:
        return 1;
    case fsStatus:
    case fsPopup:
        return bevelWidth;
    case fsGroove:
    case fsBump:
    case fsLowered:
    case fsButtonDown:
    case fsRaised:
    case fsButtonUp:
        return 2;
    default:
        return 0;
    }
}

} // namespace

TFrSplitter::TFrSplitter(TComponent* owner) : TFrCustomPanel(owner) {
    // Called qualified, so the splitter's override and its layout are skipped while the panes do
    // not exist yet.
    TFrCustomPanel::SetBorderOuter(fsNone);
    SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse, csOpaque});
    SetBounds(Left(), Top(), 200, 100);
    for (int i = 0; i < 2; ++i) {
        // Each pane is created with the splitter as owner and parent.
        panes_[i] = new TFrSplitterPane(this);
        panes_[i]->SetParent(this);
        paneData_[i] = std::make_unique<TFrPaneData>(panes_[i]);
    }
    // The panes' docking events reach the splitter's, with the splitter as sender.
    auto forward = [this](TFrSplitterPane* pane, TGetSiteInfoEvent& site, TDragOverEvent& over,
                          TDragDropEvent& drop, TUnDockEvent& undock) {
        // The lambdas hold references to the splitter's event members, so handlers assigned later
        // are still called. The pane's sender is replaced by the splitter.
        pane->OnGetSiteInfo = [this, &site](TObject*, TControl* c, TRect& r, TPoint p, bool& can) {
            if (site)
                site(this, c, r, p, can);
        };
        pane->OnDockOver = [this, &over](TObject*, TObject* s, int x, int y, int st, bool& accept) {
            if (over)
                over(this, s, x, y, st, accept);
        };
        pane->OnDockDrop = [this, &drop](TObject*, TObject* s, int x, int y) {
            if (drop)
                drop(this, s, x, y);
        };
        pane->OnUnDock = [this, &undock](TObject*, TControl* c, TWinControl* t, bool& allow) {
            if (undock)
                undock(this, c, t, allow);
        };
    };
    // The UL events serve pane 0 and the LR events serve pane 1.
    forward(panes_[0], OnULGetSiteInfo, OnULDockOver, OnULDockDrop, OnULUnDock);
    forward(panes_[1], OnLRGetSiteInfo, OnLRDockOver, OnLRDockDrop, OnLRUnDock);
    // A function-level static, so the pane class is registered once in the program, whatever
    // number of splitters are built.
    static const bool registered = [] {
        RegisterClasses<TFrSplitterPane>();
        return true;
    }();
    (void)registered;
    // Places the panes inside the 200 by 100 bounds set above.
    LayoutPanes();
}

TFrSplitter::~TFrSplitter() = default;

void TFrSplitter::DeclareProperties(TPropertyList& p) {
    using C = TFrSplitter;
    // The splitter's own list: of the panel's names only these, with the usual mouse, focus and
    // resize events.
    HideInheritedExcept<TFrCustomPanel>(
        p, "Align Anchors BevelWidth BorderColor BorderHighlight BorderShadow "
           "Color Constraints Enabled FlatColor FlatColorAdjustment FullRepaint "
           "GradientColorStyle GradientColorStart GradientColorStop "
           "GradientDirection Locked ParentShowHint PopupMenu ShowHint TabOrder "
           "TabStop Visible VisualStyle BorderInner BorderOuter BorderSides "
           "BorderWidth ParentColor Transparent OnClick OnDblClick OnMouseDown "
           "OnMouseMove OnMouseUp OnMouseWheel OnMouseEnter OnMouseLeave OnEnter "
           "OnExit OnResize OnCanResize OnConstrainedResize");
    p.Add("Orientation", &C::Orientation, &C::SetOrientation).Default(orHorizontal);
    p.Add("Position", &C::Position, &C::SetPosition);
    p.Add("Percent", &C::Percent, &C::SetPercent).Default(50);
    p.Add("PercentMin", &C::PercentMin, &C::SetPercentMin).Default(0);
    p.Add("PercentMax", &C::PercentMax, &C::SetPercentMax).Default(100);
    p.Add("UsePercent", &C::UsePercent, &C::SetUsePercent).Default(false);
    p.Add("MarginMin", &C::MarginMin, &C::SetMarginMin).Default(0);
    p.Add("MarginMax", &C::MarginMax, &C::SetMarginMax).Default(0);
    p.Add("FixedPane", &C::FixedPane, &C::SetFixedPane).Default(fpUpperLeft);
    p.Add("SplitterWidth", &C::SplitterWidth, &C::SetSplitterWidth).Default(4);
    p.Add("SplitterStyle", &C::SplitterStyle, &C::SetSplitterStyle).Default(ssStandard);
    p.Add("RealTimeDrag", &C::RealTimeDrag, &C::SetRealTimeDrag).Default(false);
    p.Add("LockBar", &C::LockBar, &C::SetLockBar).Default(false);
    // Never written to a description.
    p.Add("SelectedPane", &C::SelectedPane, &C::SetSelectedPane).Stored(false);
    p.Add("UpperLeft", &C::UpperLeft, &C::SetUpperLeft);
    p.Add("LowerRight", &C::LowerRight, &C::SetLowerRight);
    p.Add("HotSpotVisible", &C::HotSpotVisible, &C::SetHotSpotVisible).Default(false);
    p.Add("HotSpotColor", &C::HotSpotColor, &C::SetHotSpotColor, TColorTypeInfo())
        .Default(clBtnFace);
    p.Add("HotSpotDotColor", &C::HotSpotDotColor, &C::SetHotSpotDotColor, TColorTypeInfo())
        .Default(clHighlight);
    p.Add("HotSpotFrameColor", &C::HotSpotFrameColor, &C::SetHotSpotFrameColor, TColorTypeInfo())
        .Default(clBtnShadow);
    p.Add("HotSpotHighlight", &C::HotSpotHighlight, &C::SetHotSpotHighlight, TColorTypeInfo())
        .Default(clWindow);
    p.Add("HotSpotIgnoreMargins", &C::HotSpotIgnoreMargins, &C::SetHotSpotIgnoreMargins)
        .Default(true);
    p.Add("HotSpotDirection", &C::HotSpotDirection, &C::SetHotSpotDirection).Default(hsdMin);
    p.Add("HotSpotSizePercent", &C::HotSpotSizePercent, &C::SetHotSpotSizePercent).Default(40);
    p.Add("GradientColorAdjustment", &C::GradientColorAdjustment, &C::SetGradientColorAdjustment)
        .Default(30);
    p.Add("GradientPath", &C::GradientPath, &C::SetGradientPath).Default(gpTopToBottom);
    p.Add("BorderInner", &C::BorderInner, &C::SetBorderInner).Default(fsNone);
    p.Add("BorderOuter", &C::BorderOuter, &C::SetBorderOuter).Default(fsNone);
    p.Add("BorderSides", &C::BorderSides, &C::SetBorderSides).Default(AllSides);
    p.Add("BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(0);
    p.Add("ParentColor", &C::ParentColor, &C::SetParentColor).Default(false);
    p.Add("Transparent", &C::Transparent, &C::SetTransparent).Default(false);
    p.Add("OnChange", &C::OnChange);
    p.Add("OnChanging", &C::OnChanging);
    p.Add("OnHotSpotClick", &C::OnHotSpotClick);
    p.Add("OnULGetSiteInfo", &C::OnULGetSiteInfo);
    p.Add("OnULDockOver", &C::OnULDockOver);
    p.Add("OnULDockDrop", &C::OnULDockDrop);
    p.Add("OnULUnDock", &C::OnULUnDock);
    p.Add("OnLRGetSiteInfo", &C::OnLRGetSiteInfo);
    p.Add("OnLRDockOver", &C::OnLRDockOver);
    p.Add("OnLRDockDrop", &C::OnLRDockDrop);
    p.Add("OnLRUnDock", &C::OnLRUnDock);
    // Matches the 200 by 100 that the constructor sets.
    p.Redeclare("Width").Default(200);
    p.Redeclare("Height").Default(100);
}

// ---- sizes --------------------------------------------------------------------------------------

int TFrSplitter::Size() const {
    // With a vertical orientation the panes lie one above the other, so the bar moves along the
    // height.
    return orientation_ == orVertical ? Height() : Width();
}

int TFrSplitter::BorderThickness() const {
    // Each frame's thickness is added once for a left side and once for a top side. Example: width
    // 0, outer lowered, inner none, all sides: 0 + 2 + 2 gives 4.
    int t = BorderWidth();
    for (TFrameStyleEx style : {BorderOuter(), BorderInner()}) {
        const int w = FrameThickness(style, BevelWidth());
        if (BorderSides().Contains(sdLeft))
            t += w;
        if (BorderSides().Contains(sdTop))
            t += w;
    }
    return t;
}

TRect TFrSplitter::PaneArea() const {
    TRect r = ShrinkByBorders(Rect(0, 0, Width(), Height()), true);
    // On a splitter smaller than its borders, the area collapses to zero size rather than going
    // negative.
    r.Right = std::max(r.Left, r.Right);
    r.Bottom = std::max(r.Top, r.Bottom);
    return r;
}

bool TFrSplitter::BothPanesVisible() const {
    return panes_[0]->Visible() && panes_[1]->Visible();
}

int TFrSplitter::CheckPosition(int64_t v) const {
    // Only with both panes showing. With one pane hidden, the value passes with only the int range
    // applied.
    if (BothPanesVisible()) {
        // A closed hot spot with HotSpotIgnoreMargins lets the bar reach 0 or the far end.
        const bool ignore = hotSpotClosed_ && hotSpotIgnoreMargins_;
        const int64_t low = ignore ? 0 : marginMin_;
        // Example: size 200, margins 0, bar 4, border thickness 0 gives a high of 196. In 64 bits,
        // ChangePosition(INT_MAX) cannot overflow here. If high falls below low, the result is
        // high.
        const int64_t high = static_cast<int64_t>(Size()) - (ignore ? 0 : marginMax_) -
                             splitterWidth_ - 2 * static_cast<int64_t>(BorderThickness());
        if (v < low)
            v = low;
        if (v > high)
            v = high;
    }
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

int TFrSplitter::PercentOf(int position) const {
    // The base is the size less half the bar. Example: size 200 and bar 4 give s 198, so position
    // 99 is 50 %.
    const int s = Size() - splitterWidth_ / 2;
    // A zero base gives 0 % instead of dividing by zero.
    if (s == 0)
        return 0;
    return RoundClamped(static_cast<double>(position) / s * 100.0);
}

int TFrSplitter::PositionOfPercent(int percent) const {
    // The inverse of PercentOf: 50 % of 198 is 99.
    return RoundClamped(percent / 100.0 * (Size() - splitterWidth_ / 2));
}

int TFrSplitter::MarginMinOfPercent() const {
    const int s = Size() - splitterWidth_ / 2;
    // Example: PercentMin 10 on a base of 198 gives 19.8, which rounds to 20.
    return std::max(0, RoundClamped(percentMin_ / 100.0 * s));
}

int TFrSplitter::MarginMaxOfPercent() const {
    const int s = Size() - splitterWidth_ / 2;
    // A distance from the far end: PercentMax 90 on 198 gives 198 − 178, which is 20.
    return std::max(0, s - RoundClamped(percentMax_ / 100.0 * s));
}

void TFrSplitter::MarginsFromPercent() {
    marginMin_ = MarginMinOfPercent();
    marginMax_ = MarginMaxOfPercent();
}

int TFrSplitter::ManualPositionOf(int position) const {
    // With the lower-right pane fixed, the position is measured from the far end: size 200 and
    // position 150 give 50.
    return fixedPane_ == fpLowerRight ? Size() - position : position;
}

// ---- setters ------------------------------------------------------------------------------------

void TFrSplitter::ChangePosition(int64_t v) {
    // While loading, the value is kept raw: it is not checked against a size that may change,
    // OnChanging is not asked and no layout is done.
    if (InLoading()) {
        position_ = static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
        return;
    }
    // An unchanged value is dropped unless a resize is under way; ResizePanes sets resizing_ so
    // that the same position is checked against the new size.
    if (v == position_ && !resizing_)
        return;
    const int checked = CheckPosition(v);
    bool allow = true;
    // The handler sees the checked value, not the one asked for, and can refuse it.
    if (OnChanging)
        OnChanging(this, checked, allow);
    if (!allow)
        return;
    position_ = checked;
    percent_ = PercentOf(checked);
    LayoutPanes();
    // Recorded after the layout as the fixed pane's size; ResizePanes puts the bar back from it
    // when the lower-right pane is fixed.
    fixedSize_ = fixedPane_ == fpLowerRight ? Size() - position_ : position_;
    if (OnChange)
        OnChange(this);
}

void TFrSplitter::SetPositionAndRemember(int v) {
    if (v != position_)
        SetPosition(v);
    // Taken from position_ after the move, so a position that was clamped or refused is recorded
    // as it actually stands. ResizePanes restores the bar to this position when there is room.
    manualPosition_ = ManualPositionOf(position_);
}

void TFrSplitter::SetPercent(int v) {
    if (v == percent_)
        return;
    percent_ = v;
    // A loaded percent is only stored.
    if (InLoading())
        return;
    // Percent mode first, which also fixes the upper-left pane; then the bar moves to the pixel
    // position for the new percent.
    SetUsePercent(true);
    SetPosition(PositionOfPercent(v));
}

void TFrSplitter::SetPercentMin(int v) {
    // Only a lower bound is applied here.
    percentMin_ = std::max(v, 0);
    if (usePercent_ && !InLoading())
        marginMin_ = MarginMinOfPercent();
}

void TFrSplitter::SetPercentMax(int v) {
    // Only an upper bound is applied here.
    percentMax_ = std::min(v, 100);
    if (usePercent_ && !InLoading())
        marginMax_ = MarginMaxOfPercent();
}

void TFrSplitter::SetUsePercent(bool v) {
    if (v == usePercent_)
        return;
    usePercent_ = v;
    // Percent mode always fixes the upper-left pane. SetFixedPane(fpUpperLeft) does not call back
    // here, so the two setters do not loop. The two bound setters recompute both margins from the
    // percentages.
    if (v) {
        SetFixedPane(fpUpperLeft);
        SetPercentMin(percentMin_);
        SetPercentMax(percentMax_);
    }
    SetPosition(position_); // its own value: nothing moves, unless a resize is under way
}

// Lowered to the size while a description is read too (the size is read before the margins).
void TFrSplitter::SetMarginMin(int v) {
    marginMin_ = std::max(v, 0);
    // Example: size 200, MarginMax 150 and 80 asked for give 50.
    if (marginMin_ + marginMax_ > Size())
        marginMin_ = std::max(0, Size() - marginMax_);
}

void TFrSplitter::SetMarginMax(int v) {
    marginMax_ = std::max(v, 0);
    // The same rule from the other side: MarginMin 150 on size 200 caps MarginMax at 50.
    if (marginMin_ + marginMax_ > Size())
        marginMax_ = std::max(0, Size() - marginMin_);
}

void TFrSplitter::SetFixedPane(TFixedPane v) {
    if (v == fixedPane_)
        return;
    fixedPane_ = v;
    // A fixed lower-right pane cannot go with percent mode.
    if (v == fpLowerRight)
        SetUsePercent(false);
    // Both measures are taken again from the side that is now fixed.
    manualPosition_ = ManualPositionOf(position_);
    fixedSize_ = v == fpLowerRight ? Size() - position_ : position_;
}

void TFrSplitter::ShowControl(TControl* child) {
    if (child != panes_[0] && child != panes_[1]) {
        TFrCustomPanel::ShowControl(child);
        return;
    }
    // Panes are never shown while loading, and a pane that is already visible is left alone.
    if (InLoading() || child->Visible())
        return;
    TCustomForm* form = GetParentForm();
    // If the focus is anywhere inside the splitter, it moves to the splitter itself before the
    // pane appears.
    if (form != nullptr && form->ActiveControl() != nullptr &&
        ContainsControl(form->ActiveControl()))
        form->SetActiveControl(this);
    child->SetVisible(true);
}

void TFrSplitter::SetSelectedPane(TSelectedPane v) {
    if (v == selectedPane_)
        return;
    selectedPane_ = v;
    // At run time, and while loading at design time, the value is only stored.
    if (!ComponentState().Contains(csDesigning) || InLoading())
        return;
    for (TFrSplitterPane* pane : panes_)
        pane->Invalidate();
    LayoutPanes();
}

void TFrSplitter::SetOrientation(TOrientation v) {
    if (v == orientation_)
        return;
    orientation_ = v;
    if (InLoading())
        return;
    // In percent mode the same percentage is converted along the new axis, and the margins with
    // it.
    if (usePercent_) {
        SetPosition(PositionOfPercent(percent_));
        MarginsFromPercent();
    }
    // Also after a position that stays: a square splitter turned at the same percentage kept
    // its panes side by side (or stacked) until the next resize.
    LayoutPanes();
    Invalidate();
}

void TFrSplitter::SetSplitterWidth(int v) {
    // The width is kept between 0 and 65535; the clamped value is what is compared and stored.
    v = std::clamp(v, 0, 0xFFFF);
    if (v == splitterWidth_)
        return;
    splitterWidth_ = v;
    LayoutPanes();
    Invalidate();
}

void TFrSplitter::SetSplitterStyle(TSplitterStyle v) {
    if (v == splitterStyle_)
        return;
    splitterStyle_ = v;
    // Not while a description is read: SplitterWidth is read first and holds the width the
    // splitter had, which may be narrower once set after the style (4 came back as 6).
    if (v != ssStandard && splitterWidth_ < 6 && !InLoading())
        SetSplitterWidth(6);
    Invalidate();
}

void TFrSplitter::SetGradientColorAdjustment(int v) {
    Change(gradientColorAdjustment_, v);
}

void TFrSplitter::SetGradientPath(TFrGroupBarGradientPath v) {
    Change(gradientPath_, v);
}

void TFrSplitter::SetHotSpotVisible(bool v) {
    if (v == hotSpotVisible_)
        return;
    hotSpotVisible_ = v;
    // Not while a description is read, as for SplitterStyle (5 came back as 7).
    if (v && splitterWidth_ < 7 && !InLoading())
        SetSplitterWidth(7);
    Invalidate();
}

void TFrSplitter::SetHotSpotSizePercent(int v) {
    if (v == hotSpotSizePercent_)
        return;
    hotSpotSizePercent_ = v;
    // Resized around the same middle of the bar.
    UpdateHotSpotRect();
    Invalidate();
}

void TFrSplitter::SetParentColor(bool v) {
    TFrCustomPanel::SetParentColor(v);
    // Every pane follows the splitter's setting.
    for (TFrSplitterPane* pane : panes_)
        if (pane != nullptr)
            pane->SetParentColor(v);
}

void TFrSplitter::SetTransparent(bool v) {
    TFrCustomPanel::SetTransparent(v);
    for (TFrSplitterPane* pane : panes_)
        if (pane != nullptr)
            pane->SetTransparent(v);
}

// Runs the panel's own setter (called qualified, not the override again) when the value changes,
// then lays the panes out.
template <class T, class Set>
static void ChangeAndLayout(TFrSplitter& s, const T& now, const T& v, Set set) {
    if (v == now)
        return;
    set();
    s.LayoutPanes();
}

void TFrSplitter::SetBorderOuter(TFrameStyleEx v) {
    ChangeAndLayout(*this, BorderOuter(), v, [&] { TFrCustomPanel::SetBorderOuter(v); });
}
void TFrSplitter::SetBorderInner(TFrameStyleEx v) {
    ChangeAndLayout(*this, BorderInner(), v, [&] { TFrCustomPanel::SetBorderInner(v); });
}
void TFrSplitter::SetBorderSides(TSides v) {
    ChangeAndLayout(*this, BorderSides(), v, [&] { TFrCustomPanel::SetBorderSides(v); });
}
void TFrSplitter::SetBorderWidth(int v) {
    ChangeAndLayout(*this, BorderWidth(), v, [&] { TFrCustomPanel::SetBorderWidth(v); });
}

// ---- layout -------------------------------------------------------------------------------------

void TFrSplitter::PaneVisibilityChanged() {
    // While loading, Loaded does the layout.
    if (InLoading())
        return;
    // A pane that shows again brings the margins back: a position kept while the check was off
    // (the far end of a hot spot closed towards the maximum) is checked now.
    // Only when the check moves it: set again unchanged, it asked OnChanging and told OnChange
    // of a position that did not change.
    if (BothPanesVisible() && CheckPosition(position_) != position_) {
        // ChangePosition passes an unchanged value only while resizing_ is set; the old flag is
        // put back afterwards.
        const bool saved = resizing_;
        resizing_ = true;
        SetPosition(position_);
        resizing_ = saved;
    }
    LayoutPanes();
}

void TFrSplitter::LayoutPanes() {
    if (InLoading() || panes_[1] == nullptr)
        return;
    // Aligning stays off while the panes move, and Resume turns it back on at every exit.
    DisableAlign();
    struct Resume {
        TFrSplitter* s;
        ~Resume() { s->EnableAlign(); }
    } resume{this};
    const TRect c = PaneArea();
    const int w = c.Width(), h = c.Height();
    const bool show1 = panes_[0]->Visible(), show2 = panes_[1]->Visible();
    const bool vertical = orientation_ == orVertical;
    const int extent = vertical ? h : w;
    // Pane extents never turn negative, nor pass the client area.
    const int first = std::clamp(position_, 0, extent);
    const int bar = std::clamp(splitterWidth_, 0, extent - first);
    const int second = std::max(0, extent - first - bar);
    auto place = [&](TControl* pane, int from, int length) {
        if (vertical)
            pane->SetBounds(c.Left, c.Top + from, w, length);
        else
            pane->SetBounds(c.Left + from, c.Top, length, h);
    };
    // A pane shown alone fills the whole extent. A hidden first pane gets a length of 0.
    if (!show2)
        place(panes_[0], 0, extent);
    else
        place(panes_[0], 0, show1 ? first : 0);
    // The bar has a thickness only with both panes showing; otherwise it is a zero-thick line at
    // the start.
    if (show1 && show2)
        barRect_ = vertical ? Bounds(c.Left, c.Top + first, w, bar)
                            : Bounds(c.Left + first, c.Top, bar, h);
    else
        barRect_ = vertical ? Bounds(c.Left, c.Top, w, 0) : Bounds(c.Left, c.Top, 0, h);
    if (!show1)
        place(panes_[1], 0, extent);
    else
        place(panes_[1], first + bar, show2 ? second : 0);
    UpdateHotSpotRect();
    // The bar painted after a layout shows the hot spot plain; the tracking highlights it again
    // only once the pointer has left it and come back.
    highlighted_ = false;
    // Splitters placed directly in a pane lay out again for the pane's new size.
    for (TFrSplitterPane* pane : panes_)
        for (int i = 0; i < pane->ControlCount(); ++i)
            if (auto* nested = dynamic_cast<TFrSplitter*>(pane->Controls(i)))
                nested->LayoutPanes();
    // During real-time dragging the panes repaint at once rather than waiting for the next paint.
    if (realTimeDrag_)
        for (TFrSplitterPane* pane : panes_)
            pane->Repaint();
    Invalidate();
}

void TFrSplitter::UpdateHotSpotRect() {
    const bool vertical = orientation_ == orVertical;
    // The bar's long side. Example: a bar 200 long at 40 % gives 80, so half is 40 and the spot
    // spans 60 to 140 from the bar's start.
    const int length = vertical ? barRect_.Width() : barRect_.Height();
    const int middle = (vertical ? barRect_.Left : barRect_.Top) + length / 2;
    const int half = RoundClamped(hotSpotSizePercent_ / 100.0 * length) / 2;
    hotSpotRect_ = vertical ? Rect(middle - half, barRect_.Top, middle + half, barRect_.Bottom)
                            : Rect(barRect_.Left, middle - half, barRect_.Right, middle + half);
}

void TFrSplitter::AlignControls(TControl* changed, TRect& rect) {
    // Nothing aligns while any splitter runs Loaded or this one is being read.
    if (loadingSplitters > 0 || InLoading())
        return;
    TFrCustomPanel::AlignControls(changed, rect);
}

void TFrSplitter::Resize() {
    TFrCustomPanel::Resize();
    // panes_[1] is checked because a resize can come before the constructor has made the second
    // pane.
    if (InLoading() || InDestruction() || panes_[1] == nullptr)
        return;
    ResizePanes();
}

void TFrSplitter::ResizePanes() {
    const bool saved = resizing_;
    // Set for the whole method, so every SetPosition re-checks equal positions; Restore puts the
    // old value back on either return.
    resizing_ = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{resizing_, saved};
    if (fixedPane_ == fpUpperLeft) {
        if (usePercent_) {
            // A closed hot spot keeps the bar at 0 or at the base of the percentages.
            const int s = Size() - splitterWidth_ / 2;
            MarginsFromPercent();
            if (!hotSpotClosed_)
                SetPosition(PositionOfPercent(percent_));
            else
                SetPosition(closedToMin_ ? 0 : s);
        } else {
            if (!hotSpotClosed_)
                SetPosition(position_);
            else
                ChangePosition(closedToMin_ ? 0 : INT_MAX);
            // An upper-left pane squeezed below the size the user gave it grows back when room
            // returns.
            if (position_ < manualPosition_ && !hotSpotClosed_)
                SetPosition(manualPosition_);
        }
        return;
    }
    // A lower-right pane squeezed below the size the user gave it gets that size back once the
    // bar stands left of (above) the manual position.
    SetPosition(Size() - fixedSize_);
    if (position_ < manualPosition_ && !hotSpotClosed_)
        SetPosition(Size() - manualPosition_);
    if (hotSpotClosed_)
        hotSpotPosition_ = Size() - manualPosition_;
}

// ---- descriptions -------------------------------------------------------------------------------

void TFrSplitter::GetChildren(const TGetChildProc& proc, TComponent* root) {
    // The splitter's own children except the panes, if root owns them; then the pane contents
    // owned by the splitter's owner. The panes themselves are never listed.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c != panes_[0] && c != panes_[1] && c->Owner() == root)
            proc(c);
    }
    for (TFrSplitterPane* pane : panes_)
        for (int i = 0; i < pane->ControlCount(); ++i)
            if (pane->Controls(i)->Owner() == Owner())
                proc(pane->Controls(i));
}

void TFrSplitter::DefineProperties(TFiler* filer) {
    TFrCustomPanel::DefineProperties(filer);
    filer->DefineProperty(
        "BarSize",
        [this](TReader* r) {
            r->ReadListBegin();
            int v[4] = {0, 0, 0, 0};
            // Up to four numbers are read; missing ones stay 0 and extras are read and discarded.
            for (int i = 0; i < 4 && !r->EndOfList(); ++i)
                v[i] = r->ReadInteger();
            while (!r->EndOfList())
                r->ReadInteger();
            r->ReadListEnd();
            barRect_ = Rect(v[0], v[1], v[2], v[3]);
            UpdateHotSpotRect();
        },
        [this](TWriter* w) {
            w->WriteListBegin();
            w->WriteInteger(barRect_.Left);
            w->WriteInteger(barRect_.Top);
            w->WriteInteger(barRect_.Right);
            w->WriteInteger(barRect_.Bottom);
            w->WriteListEnd();
        },
        true);
    // These values are written only while the hot spot is closed.
    auto flag = [&](const char* name, bool& field) {
        filer->DefineProperty(
            name, [&field](TReader* r) { field = r->ReadBoolean(); },
            [&field](TWriter* w) { w->WriteBoolean(field); }, hotSpotClosed_);
    };
    flag("HotSpotClosed", hotSpotClosed_);
    flag("HotSpotClosedToMin", closedToMin_);
    flag("HotSpotClosedToMax", closedToMax_);
    filer->DefineProperty(
        "HotSpotPosition", [this](TReader* r) { hotSpotPosition_ = r->ReadInteger(); },
        [this](TWriter* w) { w->WriteInteger(hotSpotPosition_); }, hotSpotClosed_);
    for (int i = 0; i < 2; ++i)
        filer->DefineProperty(
            i == 0 ? "UpperLeftControls" : "LowerRightControls",
            [this, i](TReader* r) {
                // Names only; Loaded resolves them once every component of the description exists.
                paneControlNames_[i].clear();
                r->ReadListBegin();
                while (!r->EndOfList())
                    paneControlNames_[i].push_back(r->ReadIdent());
                r->ReadListEnd();
            },
            [this, i](TWriter* w) {
                w->WriteListBegin();
                // A control without a name is left out: written as an empty name, the text
                // form of the description could not be made.
                for (int k = 0; k < panes_[i]->ControlCount(); ++k)
                    if (!panes_[i]->Controls(k)->Name().empty())
                        w->WriteIdent(panes_[i]->Controls(k)->Name());
                w->WriteListEnd();
            },
            true);
    // Older names are read and discarded and are never written.
    for (const char* old : {"PositionMin", "PositionMax"})
        filer->DefineProperty(
            old, [](TReader* r) { r->ReadInteger(); }, nullptr, false);
}

void TFrSplitter::Loaded() {
    // Held for the whole of Loaded, so aligning stays off for every splitter until the panes hold
    // their controls.
    LoadingGuard guard;
    TFrCustomPanel::Loaded();
    TCustomForm* form = GetParentForm();
    TWinControl* active = form != nullptr ? form->ActiveControl() : nullptr;
    // The loaded position becomes the manual one that ResizePanes restores.
    manualPosition_ = ManualPositionOf(position_);
    LayoutPanes();
    BindPaneControls();
    // If binding moved the focus, it goes back to the control that had it before.
    if (form != nullptr && active != nullptr && form->ActiveControl() != active)
        form->SetActiveControl(active);
}

// Moves the controls the description names into their panes. They were read as children of the
// splitter, so their tab order stands in the splitter's list; each pane takes them in that order.
void TFrSplitter::BindPaneControls() {
    TComponent* owner = Owner();
    // Without an owner, the names cannot be looked up, and nothing moves.
    if (owner == nullptr)
        return;
    DisableAlign();
    for (int i = 0; i < 2; ++i) {
        std::vector<std::pair<int, TWinControl*>> tabbed;
        for (const std::string& name : paneControlNames_[i]) {
            auto* control = dynamic_cast<TControl*>(owner->FindComponent(name));
            // Names that match nothing, or that name a pane, are passed over.
            if (control == nullptr || control == panes_[0] || control == panes_[1])
                continue;
            auto* windowed = dynamic_cast<TWinControl*>(control);
            // The tab order is read before SetParent, and only while the control is still a child
            // of the splitter.
            if (windowed != nullptr && windowed->Parent() == this)
                tabbed.emplace_back(windowed->TabOrder(), windowed);
            control->SetParent(panes_[i]);
        }
        paneControlNames_[i].clear();
        std::stable_sort(tabbed.begin(), tabbed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : tabbed)
            entry.second->SetTabOrder(INT_MAX); // after the pane's others, in the order read
        panes_[i]->Realign();
    }
    EnableAlign();
}

void TFrSplitter::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_MOUSELEAVE:
        TFrCustomPanel::WndProc(message);
        // Leaving the splitter updates the hot spot's tracking, but only if it is shown.
        if (hotSpotVisible_)
            TrackHotSpot(mouse_, false);
        return;
    case WM_SHOWWINDOW:
        TFrCustomPanel::WndProc(message);
        // Showing or hiding repaints both panes, except while the splitter is being destroyed.
        if (!InDestruction())
            for (TFrSplitterPane* pane : panes_)
                pane->Invalidate();
        return;
    default:
        break;
    }
    TFrCustomPanel::WndProc(message);
}
