/*
 * Keeps a page control's list of tab sheets and its active sheet in step with the sheets' parents,
 * places the sheets below the tab strip, and turns mouse and key input into page switches. A sheet
 * joins or leaves through SetPageControl, which calls InsertPage and RemovePage. Both end in
 * PlaceSheets, which scrolls the active tab into view, sizes every sheet to the area under the
 * tabs and shows only the active one. Tab geometry is not stored: each query rebuilds it from the
 * TabStrip layout functions, with firstTab_ as the scroll position. While loading, an
 * ActivePageIndex waits in loadedIndex_ until Loaded applies it.
 */
#include "platform/stdctrls/PageControl.h"

#include "platform/forms/Messages.h"

#include <algorithm>

// ---- TTabSheet ----------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    SetColor(clBtnFace);
}

void TTabSheet::DeclareProperties(TPropertyList& p) {
    p.Add("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
}

void TTabSheet::SetParent(TWinControl* parent) {
    TWinControl::SetParent(parent);
    // dynamic_cast yields null for a parent that is not a page control, so moving a sheet onto any
    // other parent detaches it from its old page control.
    SetPageControl(dynamic_cast<TPageControl*>(parent));
}

void TTabSheet::SetPageControl(TPageControl* v) {
    if (v == pageControl_)
        return;
    // Leaving the old control first lets RemovePage choose that control's new active page before
    // this sheet joins the new one.
    if (pageControl_)
        pageControl_->RemovePage(this);
    pageControl_ = v;
    if (v) {
        // Calls the base SetParent, not the override, so reparenting here does not re-enter
        // SetPageControl.
        if (Parent() != v)
            TWinControl::SetParent(v);
        v->InsertPage(this);
    }
}

int TTabSheet::PageIndex() const {
    // Searches the owner's list linearly; -1 when the sheet is detached or not in the list.
    if (!pageControl_)
        return -1;
    for (int i = 0; i < pageControl_->PageCount(); ++i)
        if (pageControl_->Pages(i) == this)
            return i;
    return -1;
}

void TTabSheet::SetTabVisible(bool v) {
    tabVisible_ = v;
    // Only the tab strip shows visibility, so a repaint is enough; the sheets' bounds do not
    // change.
    if (pageControl_)
        pageControl_->Invalidate();
}

void TTabSheet::PaintWindow(TCanvas* canvas) {
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(Rect(0, 0, Width(), Height()));
    TWinControl::PaintWindow(canvas);
}

// ---- TPageControl -------------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TPageControl::DeclareProperties(TPropertyList& p) {
    p.Redeclare("TabStop").Default(true);
    p.AddFn<TPageControl>(
         "ActivePageIndex", [](TPageControl* c) { return c->ActivePageIndex(); },
         [](TPageControl* c, int v) { c->SetActivePageIndex(v); })
        .Default(-1);
    p.Add("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack).Default(false);
    p.Add("OnChange", &TPageControl::OnChange);
    p.Add("OnChanging", &TPageControl::OnChanging);
}

void TPageControl::SetHotTrack(bool on) {
    if (on == hotTrack_)
        return;
    hotTrack_ = on;
    hot_ = -1;
    Invalidate();
}

void TPageControl::InsertPage(TTabSheet* page) {
    // The find keeps duplicates out; the first page inserted becomes the active one.
    if (std::find(pages_.begin(), pages_.end(), page) == pages_.end())
        pages_.push_back(page);
    if (!active_)
        active_ = page;
    PlaceSheets();
}

void TPageControl::RemovePage(TTabSheet* page) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    if (active_ == page)
        active_ = pages_.empty() ? nullptr : pages_.front();
    PlaceSheets();
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // A sheet owned by another page control is ignored; null is accepted and leaves every sheet
    // hidden.
    if (page && page->pageControl_ != this)
        return;
    active_ = page;
    PlaceSheets();
}

int TPageControl::ActivePageIndex() const {
    // A pending loaded index is reported as given, so reading the property during loading returns
    // the described value rather than a resolved page.
    if (loadedIndex_ != -2)
        return loadedIndex_;
    return active_ ? active_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int i) {
    // The sheets are read after the control, so the index cannot be resolved yet and is only
    // stored.
    if (ComponentState().Contains(csLoading)) {
        loadedIndex_ = i;
        return;
    }
    // Any index outside 0..PageCount-1, including -1, clears the active page.
    SetActivePage(i >= 0 && i < PageCount() ? pages_[i] : nullptr);
}

int TPageControl::TabHeight() const {
    return TabStripHeight(*Font());
}

std::vector<TTabStripItem> TPageControl::TabItems() const {
    std::vector<TTabStripItem> tabs;
    for (const TTabSheet* page : pages_)
        tabs.push_back({page->Caption(), page->TabVisible()});
    return tabs;
}

TRect TPageControl::TabRect(int i) const {
    if (i < 0 || i >= PageCount())
        return TRect{};
    // The whole layout is rebuilt on every call, with firstTab_ deciding which tabs are scrolled
    // out.
    return TabStripLayout(*Font(), TabItems(), Width(), firstTab_)
        .Tabs[static_cast<std::size_t>(i)];
}

TRect TPageControl::ScrollArrowRect(int direction) const {
    const TTabStripLayout layout = TabStripLayout(*Font(), TabItems(), Width(), firstTab_);
    if (!layout.Overflows)
        return TRect{};
    return direction < 0 ? layout.LeftArrow : layout.RightArrow;
}

void TPageControl::ScrollActiveIntoView() {
    firstTab_ = TabStripScrollTo(*Font(), TabItems(), Width(), firstTab_, ActivePageIndex());
}

void TPageControl::PlaceSheets() {
    ScrollActiveIntoView();
    hot_ = -1;
    const int top = TabHeight();
    for (TTabSheet* p : pages_) {
        // Each sheet gets a 2-pixel margin on every side below the tabs; with the default 289x193
        // and a tab height of 20 a sheet lies at (2, 22), 285 by 167. max(0, ...) keeps sizes
        // non-negative when the control is tiny.
        p->SetBounds(2, top + 2, std::max(0, Width() - 4), std::max(0, Height() - top - 4));
        p->SetVisible(p == active_);
    }
    Invalidate();
}

void TPageControl::Loaded() {
    TCustomControl::Loaded();
    if (loadedIndex_ != -2) {
        const int index = loadedIndex_;
        // Cleared before applying, so ActivePageIndex afterwards reports the resolved page; the
        // early return skips PlaceSheets because SetActivePage already calls it.
        loadedIndex_ = -2;
        SetActivePageIndex(index);
        return;
    }
    PlaceSheets();
}

void TPageControl::Resize() {
    TCustomControl::Resize();
    PlaceSheets();
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    const TTabStripLayout layout = TabStripLayout(*Font(), TabItems(), Width(), firstTab_);
    if (const int arrow = layout.ArrowAt(x, y)) {
        if ((arrow < 0 && layout.CanScrollLeft) || (arrow > 0 && layout.CanScrollRight)) {
            // Steps firstTab_ by the arrow's value, then keeps stepping past tabs that are hidden,
            // stopping at 0 or at PageCount.
            firstTab_ += arrow;
            while (firstTab_ > 0 && firstTab_ < PageCount() && !pages_[firstTab_]->TabVisible())
                firstTab_ += arrow;
            Invalidate();
        }
        return;
    }
    const int i = layout.TabAt(x, y);
    // A click on the already active tab fires no events.
    if (i >= 0 && pages_[i] != active_)
        ChooseByUser(i);
}

void TPageControl::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    const int hot =
        hotTrack_ ? TabStripLayout(*Font(), TabItems(), Width(), firstTab_).TabAt(x, y) : -1;
    if (hot != hot_) {
        hot_ = hot;
        Invalidate();
    }
}

void TPageControl::ChooseByUser(int i) {
    // OnChanging gets allow by reference; setting it false cancels the switch and OnChange is not
    // fired.
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (!allow)
        return;
    SetActivePage(pages_[i]);
    if (OnChange)
        OnChange(this);
}

void TPageControl::KeyDown(TKeyCode& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    if (key != VK_LEFT && key != VK_RIGHT)
        return;
    const int step = key == VK_LEFT ? -1 : 1;
    // Walks from the active page in the key's direction, skipping hidden tabs; from the first page
    // Left starts at -1 and the loop does nothing.
    for (int i = ActivePageIndex() + step; i >= 0 && i < PageCount(); i += step)
        if (pages_[i]->TabVisible()) {
            ChooseByUser(i);
            break;
        }
    // The key is marked handled even when no page lies further in that direction.
    key = 0;
}

void TPageControl::WndProc(TMessage& message) {
    // The arrow keys turn the pages; characters stay the dialog's mnemonics.
    if (message.Msg == WM_GETDLGCODE) {
        message.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::WndProc(message);
    // Handled after the base class, so leaving the control clears the hot tab and repaints only if
    // one was lit.
    if (message.Msg == CM_MOUSELEAVE && hot_ >= 0) {
        hot_ = -1;
        Invalidate();
    }
}

void TPageControl::Paint() {
    PaintTabStrip(Canvas(), *Font(), Color(), Rect(0, 0, Width(), Height()), TabItems(),
                  ActivePageIndex(), hotTrack_ ? hot_ : -1, firstTab_);
}
