/*
 * Implements a tool bar that lays its children out in rows, and the tool buttons it holds.
 * TToolBar::ArrangeButtons places each visible child in a remembered order, giving buttons
 * ButtonWidth by ButtonHeight and separators a narrower width, and starts a new row when Wrapable
 * is set and the width runs out. Button setters, parent changes, resizing and loading call it
 * again. A tool button takes its flat frame, image list and caption setting from the tool bar it
 * sits on, and grouped check buttons keep only one down among their neighbours.
 */
#include "platform/stdctrls/ToolBar.h"

#include "platform/graphics/ImageList.h"
#include "platform/stdctrls/BevelFrame.h"

#include <algorithm>

// ---- TToolButton --------------------------------------------------------------------------------

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 23, 22);
}

void TToolButton::DeclareProperties(TPropertyList& p) {
    p.Add("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false);
    p.Add("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped).Default(false);
    p.Add("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex).Default(-1);
    p.Add("Style", &TToolButton::Style, &TToolButton::SetStyle).Default(tbsButton);
}

TToolBar* TToolButton::ToolBar() const {
    // This answers null when the parent is not a tool bar or there is no parent, and every caller
    // checks for that.
    return dynamic_cast<TToolBar*>(Parent());
}

void TToolButton::SetParent(TWinControl* parent) {
    TToolBar* old = ToolBar();
    TGraphicControl::SetParent(parent);
    // The old bar closes the gap the button left behind, and the new bar makes room for it.
    if (old && old != parent)
        old->ArrangeButtons();
    if (TToolBar* bar = ToolBar())
        bar->ArrangeButtons();
}

void TToolButton::SetImageIndex(int v) {
    imageIndex_ = v;
    Invalidate();
}

void TToolButton::SetStyle(TToolButtonStyle v) {
    style_ = v;
    if (TToolBar* bar = ToolBar())
        bar->ArrangeButtons();
    Invalidate();
}

void TToolButton::SetDown(bool v) {
    if (v == down_)
        return;
    down_ = v;
    // Grouped check buttons next to each other let one be down at a time.
    if (v && grouped_ && style_ == tbsCheck)
        if (TToolBar* bar = ToolBar()) {
            int me = -1;
            for (int i = 0; i < bar->ButtonCount(); ++i)
                if (bar->Buttons(i) == this)
                    me = i;
            // The walk goes left from this button and then right, stopping on each side at the
            // edge of the run of grouped check buttons.
            for (int dir : {-1, 1})
                for (int i = me + dir; i >= 0 && i < bar->ButtonCount(); i += dir) {
                    TToolButton* b = bar->Buttons(i);
                    // A neighbour that is not a grouped check button ends the group on that side.
                    if (!b->grouped_ || b->style_ != tbsCheck)
                        break;
                    if (b->down_) {
                        // down_ is written directly so that raising a neighbour does not go back
                        // through SetDown.
                        b->down_ = false;
                        b->Invalidate();
                    }
                }
        }
    Invalidate();
}

void TToolButton::Click() {
    if (style_ == tbsCheck)
        SetDown(!down_ || grouped_);
    TGraphicControl::Click();
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    press_.MouseDown(*this, button, style_ != tbsSeparator && style_ != tbsDivider);
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    press_.MouseUp(*this, button);
}

void TToolButton::Paint() {
    TCanvas* c = Canvas();
    TRect r = Rect(0, 0, Width(), Height());
    // A separator draws nothing and leaves a gap.
    if (style_ == tbsSeparator)
        return;
    if (style_ == tbsDivider) {
        TRect line = Rect(Width() / 2 - 1, 2, Width() / 2 + 1, Height() - 2);
        BevelFrame(c, line, false);
        return;
    }
    TToolBar* bar = ToolBar();
    const bool sunken = down_ || press_.Pressed();
    ButtonFrame(c, r, sunken, bar && bar->Flat());
    int textTop = 0;
    if (bar && bar->Images() && imageIndex_ >= 0) {
        const int x = (Width() - bar->Images()->Width()) / 2 + (sunken ? 1 : 0);
        // With captions the image sits 3 pixels from the top, leaving room for the text below, and
        // it does not move down when sunken. Otherwise it is centred vertically and, like x, moves
        // one pixel when sunken.
        const int y =
            bar->ShowCaptions() ? 3 : (Height() - bar->Images()->Height()) / 2 + (sunken ? 1 : 0);
        bar->Images()->Draw(c, x, y, imageIndex_, Enabled());
        // The caption starts below the image. Without an image textTop stays 0 and the caption is
        // centred in the whole button.
        textTop = y + bar->Images()->Height();
    }
    if (bar && bar->ShowCaptions() && !Caption().empty()) {
        c->Brush()->SetStyle(bsClear);
        c->Font()->Assign(Font());
        TRect t = Rect(0, textTop, Width(), Height());
        c->TextRect(t, Caption(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    DrawKeyboardFocus(*this, *c);
}

// ---- TToolBar -----------------------------------------------------------------------------------

TToolBar::TToolBar(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
    SetColor(clBtnFace);
}

void TToolBar::DeclareProperties(TPropertyList& p) {
    // A tool bar starts aligned to the top, so that is what goes unsaid in a description.
    p.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alTop);
    p.Add("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(22);
    p.Add("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(23);
    p.Add("Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(false);
    p.Add("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).Default(false);
    p.Add("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable).Default(true);
}

void TToolBar::SetImages(TCustomImageList* v) {
    images_ = v;
    // FreeNotification lets the bar hear in Notification when the list is destroyed.
    if (v != nullptr)
        v->FreeNotification(this);
    Invalidate();
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    // A repaint follows only when LetGoOfRemovedList answers true and the bar itself is not being
    // destroyed.
    if (LetGoOfRemovedList(images_, component, operation) && !InDestruction())
        Invalidate();
}

void TToolBar::SetButtonWidth(int v) {
    // A size below 1 becomes 1.
    buttonWidth_ = std::max(v, 1);
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int v) {
    buttonHeight_ = std::max(v, 1);
    ArrangeButtons();
}

void TToolBar::SetFlat(bool v) {
    flat_ = v;
    Invalidate();
}

void TToolBar::SetShowCaptions(bool v) {
    showCaptions_ = v;
    ArrangeButtons();
}

void TToolBar::SetWrapable(bool v) {
    wrapable_ = v;
    ArrangeButtons();
}

int TToolBar::ButtonCount() const {
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TToolButton*>(Controls(i)))
            ++n;
    return n;
}

TToolButton* TToolBar::Buttons(int index) const {
    int n = 0;
    // Buttons are counted in control order, skipping any other children. An index past the last
    // button throws EListError.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolButton*>(Controls(i)); b && n++ == index)
            return b;
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TToolBar::ArrangeButtons() {
    // arranging_ stops a nested call made during the arrangement from starting another one. While
    // loading nothing is arranged; Loaded does it once loading is done.
    if (arranging_ || InLoading())
        return;
    arranging_ = true;
    // The order is kept from one arrangement to the next; controls that joined since go last,
    // in the order of where they were put. After loading, the stored positions give the order.
    order_.erase(
        std::remove_if(order_.begin(), order_.end(),
                       [this](TControl* c) { return !ContainsControl(c) || c->Parent() != this; }),
        order_.end());
    // Controls that are already in order_ keep their place, and only newcomers are collected here.
    std::vector<TControl*> added;
    for (int i = 0; i < ControlCount(); ++i)
        if (std::find(order_.begin(), order_.end(), Controls(i)) == order_.end())
            added.push_back(Controls(i));
    // Newcomers are sorted by row and then from left to right. Tops of 0 and 5 fall in the same
    // row (0/8 = 5/8 = 0), so Left decides between them, while a Top of 10 falls in the next row.
    std::stable_sort(added.begin(), added.end(), [](TControl* a, TControl* b) {
        return a->Top() / 8 != b->Top() / 8 ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    order_.insert(order_.end(), added.begin(), added.end());
    std::vector<TControl*> list;
    // Hidden controls keep their place in order_ but take up no room.
    for (TControl* c : order_)
        if (c->Visible())
            list.push_back(c);
    int x = 0, y = 0;
    for (TControl* c : list) {
        auto* b = dynamic_cast<TToolButton*>(c);
        int w = c->Width();
        int h = buttonHeight_;
        if (b) {
            const bool sep = b->Style() == tbsSeparator || b->Style() == tbsDivider;
            // Separators and dividers are at least 8 wide, and buttons are ButtonWidth wide.
            w = sep ? std::max(c->Width(), 8) : buttonWidth_;
            // A separator still at the 23-pixel width every tool button gets in its constructor is
            // laid out 8 wide.
            if (sep && c->Width() == 23)
                w = 8;
        }
        // A new row starts only when the current row already holds a control, so a control wider
        // than the bar sits alone at x 0. With Width 100 and buttons 23 wide, the fifth button
        // wraps because 92 + 23 > 100.
        if (wrapable_ && x > 0 && x + w > Width()) {
            x = 0;
            // Rows are ButtonHeight apart, whatever the height of any other controls in them.
            y += buttonHeight_;
        }
        // Controls that are not tool buttons keep their own width and height; only their position
        // changes.
        c->SetBounds(x, y, w, b ? h : c->Height());
        x += w;
    }
    arranging_ = false;
    Invalidate();
}

void TToolBar::Loaded() {
    TCustomControl::Loaded();
    // ArrangeButtons did nothing while loading, so the whole bar is arranged once here, in the
    // order given by the stored positions.
    ArrangeButtons();
}

void TToolBar::Resize() {
    TCustomControl::Resize();
    // A change in the bar's width can change where the rows wrap.
    ArrangeButtons();
}

void TToolBar::Paint() {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(Rect(0, 0, Width(), Height()));
}
