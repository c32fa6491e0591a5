/*
 * Implements a tab control whose tabs are plain strings and whose body can hold other controls.
 * The layout, hit tests and painting all come from shared tab-strip helpers, which are given the
 * font, the tab strings, the width and firstTab_, the first tab shown when the row scrolls. The
 * control's own state is just tabIndex_, firstTab_ and hot_. Clicking a tab asks OnChanging before
 * switching and then fires OnChange, while setting TabIndex directly fires neither.
 */
#include "platform/stdctrls/TabControl.h"

#include "platform/forms/Messages.h"
#include "platform/rtl/Classes.h"
#include "platform/stdctrls/StringsProperty.h"

#include <algorithm>

TTabControl::TTabControl(TComponent* owner)
    : TCustomControl(owner), tabs_(std::make_unique<TStringList>()) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    SetColor(clBtnFace);
    // Any edit of the tab strings passes through TabsChanged, which keeps the index and the scroll
    // position valid.
    tabs_->OnChange = [this](TObject*) { TabsChanged(); };
}

TTabControl::~TTabControl() = default;

void TTabControl::DeclareProperties(TPropertyList& p) {
    p.Redeclare("TabStop").Default(true);
    p.Add("HotTrack", &TTabControl::HotTrack, &TTabControl::SetHotTrack).Default(false);
    p.Add("Tabs", &TTabControl::Tabs, &TTabControl::SetTabs);
    p.Add("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex).Default(-1);
    p.Add("OnChange", &TTabControl::OnChange);
    p.Add("OnChanging", &TTabControl::OnChanging);
}

TStrings* TTabControl::Tabs() const {
    return tabs_.get();
}

void TTabControl::SetTabs(TStrings* tabs) {
    AssignStrings(*tabs_, tabs);
}

void TTabControl::TabsChanged() {
    // Removing tabs pulls the index down to the last tab: an index of 5 with 3 tabs left becomes
    // 2, and an empty list gives -1.
    if (tabIndex_ >= tabs_->Count())
        tabIndex_ = tabs_->Count() - 1;
    // hot_ is reset because the tab under the mouse may no longer be the same one.
    hot_ = -1;
    // The scroll position is worked out again from the first tab (0), so the selected tab is
    // brought into view.
    firstTab_ = TabStripScrollTo(*Font(), TabItems(), Width(), 0, tabIndex_);
    Invalidate();
}

void TTabControl::SetTabIndex(int index) {
    // Any value out of range means no tab is selected and is stored as -1.
    tabIndex_ = index >= 0 && index < tabs_->Count() ? index : -1;
    // firstTab_ is recomputed from its current value together with the new index.
    firstTab_ = TabStripScrollTo(*Font(), TabItems(), Width(), firstTab_, tabIndex_);
    Invalidate();
}

int TTabControl::TabHeight() const {
    return TabStripHeight(*Font());
}

std::vector<TTabStripItem> TTabControl::TabItems() const {
    std::vector<TTabStripItem> items;
    for (int i = 0; i < tabs_->Count(); ++i)
        items.push_back({tabs_->Strings(i), true});
    return items;
}

TRect TTabControl::TabRect(int index) const {
    // An index that has no tab answers an empty rectangle.
    if (index < 0 || index >= tabs_->Count())
        return TRect{};
    return Layout().Tabs[static_cast<std::size_t>(index)];
}

TTabStripLayout TTabControl::Layout() const {
    return TabStripLayout(*Font(), TabItems(), Width(), firstTab_);
}

int TTabControl::TabAt(int x, int y) const {
    return Layout().TabAt(x, y);
}

void TTabControl::AlignControls(TControl* changed, TRect& rect) {
    // The body below the row of tabs, inside its frame.
    rect.Top = std::max(rect.Top, TabHeight() + 2);
    rect.Left += 2;
    rect.Right -= 2;
    rect.Bottom -= 2;
    TCustomControl::AlignControls(changed, rect);
}

void TTabControl::Paint() {
    PaintTabStrip(Canvas(), *Font(), Color(), Rect(0, 0, Width(), Height()), TabItems(), tabIndex_,
                  hotTrack_ ? hot_ : -1, firstTab_);
}

void TTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    const TTabStripLayout layout = Layout();
    // A click on a scroll arrow moves the first tab by one (the arrow value is negative for left)
    // and never changes the selection.
    if (const int arrow = layout.ArrowAt(x, y)) {
        if ((arrow < 0 && layout.CanScrollLeft) || (arrow > 0 && layout.CanScrollRight)) {
            firstTab_ += arrow;
            Invalidate();
        }
        return;
    }
    const int index = layout.TabAt(x, y);
    // A click outside every tab, or on the tab already selected, does nothing.
    if (index < 0 || index == tabIndex_)
        return;
    bool allow = true;
    // OnChanging can set allow to false to keep the current tab.
    if (OnChanging)
        OnChanging(this, allow);
    if (!allow)
        return;
    SetTabIndex(index);
    if (OnChange)
        OnChange(this);
}

void TTabControl::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    // Without HotTrack no tab is ever hot, so hot_ returns to -1.
    const int hot = hotTrack_ ? TabAt(x, y) : -1;
    if (hot != hot_) {
        hot_ = hot;
        Invalidate();
    }
}

void TTabControl::WndProc(TMessage& message) {
    TCustomControl::WndProc(message);
    // Leaving the control clears the hot tab.
    if (message.Msg == CM_MOUSELEAVE && hot_ >= 0) {
        hot_ = -1;
        Invalidate();
    }
}
