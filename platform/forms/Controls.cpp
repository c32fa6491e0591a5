// Size constraints and the control base: bounds, parent, alignment settings, visibility,
// colour, font, text, hints and the default mouse handlers.

#include "platform/forms/Controls.h"

#include "platform/forms/ControlActionLinks.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/WidgetBridge.h"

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

// ---- TSizeConstraints ---------------------------------------------------------------------------

void TSizeConstraints::DeclareProperties(TPropertyList& p) {
    // A default of 0 means no limit, so an unlimited constraint is not stored.
    p.Add("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
    p.Add("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
    p.Add("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
    p.Add("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

// The four limits are copied as they are, without the setters' clamping, and OnChange fires once
// for all of them. Any other source goes to the base class.
void TSizeConstraints::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TSizeConstraints*>(source)) {
        minWidth_ = s->minWidth_;
        minHeight_ = s->minHeight_;
        maxWidth_ = s->maxWidth_;
        maxHeight_ = s->maxHeight_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

// A negative minimum becomes 0. A maximum below the new minimum is raised to it, so
// SetMinWidth(150) with a maximum of 100 leaves both at 150.
void TSizeConstraints::SetMinWidth(int v) {
    if (v == minWidth_)
        return;
    minWidth_ = std::max(0, v);
    if (maxWidth_ > 0 && maxWidth_ < minWidth_)
        maxWidth_ = minWidth_;
    Changed();
}
void TSizeConstraints::SetMinHeight(int v) {
    if (v == minHeight_)
        return;
    minHeight_ = std::max(0, v);
    if (maxHeight_ > 0 && maxHeight_ < minHeight_)
        maxHeight_ = minHeight_;
    Changed();
}
// A maximum of 0 means none and leaves the minimum alone. Otherwise a larger minimum comes down to
// the new maximum, so SetMaxWidth(50) with a minimum of 80 leaves both at 50.
void TSizeConstraints::SetMaxWidth(int v) {
    if (v == maxWidth_)
        return;
    maxWidth_ = std::max(0, v);
    if (maxWidth_ > 0 && minWidth_ > maxWidth_)
        minWidth_ = maxWidth_;
    Changed();
}
void TSizeConstraints::SetMaxHeight(int v) {
    if (v == maxHeight_)
        return;
    maxHeight_ = std::max(0, v);
    if (maxHeight_ > 0 && minHeight_ > maxHeight_)
        minHeight_ = maxHeight_;
    Changed();
}

namespace {
// Keeps a size within limits; a maximum of 0 (or less) is no limit.
void Limit(int& width, int& height, int minWidth, int minHeight, int maxWidth, int maxHeight) {
    // The minimum is applied after the maximum, so it wins when the two conflict: a minimum of
    // 100, a maximum of 80 and a width of 120 give 80, then 100.
    if (maxWidth > 0 && width > maxWidth)
        width = maxWidth;
    if (width < minWidth)
        width = minWidth;
    if (maxHeight > 0 && height > maxHeight)
        height = maxHeight;
    if (height < minHeight)
        height = minHeight;
}
} // namespace

void TSizeConstraints::Constrain(int& width, int& height) const {
    Limit(width, height, minWidth_, minHeight_, maxWidth_, maxHeight_);
}

// TControl sets OnChange so that its bounds are applied again.
void TSizeConstraints::Changed() {
    if (OnChange)
        OnChange(this);
}

// ---- TControl -----------------------------------------------------------------------------------

TControl::TControl(TComponent* owner)
    : TComponent(owner), constraints_(std::make_unique<TSizeConstraints>()),
      font_(std::make_unique<TFont>()) {
    // A font changed from outside turns ParentFont off (see FontChanged). A constraint change sets
    // the present bounds again, which passes them through CheckNewSize.
    font_->OnChange = [this](TObject*) { FontChanged(); };
    constraints_->OnChange = [this](TObject*) { SetBounds(left_, top_, width_, height_); };
}

void TControl::ReplaceFont(std::unique_ptr<TFont> font) {
    // The values are copied before the new font has a handler, so the copy does not run
    // FontChanged and ParentFont stays as it is. The old font loses its handler before it is
    // destroyed.
    font->Assign(font_.get());
    font_->OnChange = nullptr;
    font_ = std::move(font);
    font_->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
    // The handlers are cleared first, because the font and the constraints outlive this body and
    // must not call back into a control being destroyed.
    font_->OnChange = nullptr;
    constraints_->OnChange = nullptr;
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
}

// Font, colour, show-hint and bidi mode are stored only while they are not taken from the parent.
void TControl::DeclareProperties(TPropertyList& p) {
    p.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    p.Add("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
    p.Add("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize).Default(false);
    p.Add("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode)
        .Default(bdLeftToRight)
        .Stored(&TControl::IsBiDiModeStored);
    p.Add("Constraints", &TControl::Constraints, &TControl::SetConstraints);
    p.Add("Left", &TControl::Left, &TControl::SetLeft);
    p.Add("Top", &TControl::Top, &TControl::SetTop);
    p.Add("Width", &TControl::Width, &TControl::SetWidth);
    p.Add("Height", &TControl::Height, &TControl::SetHeight);
    p.Add("Caption", &TControl::Caption, &TControl::SetCaption).Stored(&TControl::IsCaptionStored);
    p.Add("Color", &TControl::Color, &TControl::SetColor, TColorTypeInfo())
        .Stored(&TControl::IsColorStored);
    p.Add("Cursor", &TControl::Cursor, &TControl::SetCursor).Default(crDefault);
    p.Add("Enabled", &TControl::Enabled, &TControl::SetEnabled)
        .Default(true)
        .Stored(&TControl::IsEnabledStored);
    p.Add("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
    p.Add("Hint", &TControl::Hint, &TControl::SetHint).Stored(&TControl::IsHintStored);
    p.Add("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(true);
    p.Add("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
    p.Add("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
    p.Add("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
    p.Add("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    p.Add("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Stored(&TControl::IsShowHintStored);
    p.Add("Visible", &TControl::Visible, &TControl::SetVisible)
        .Default(true)
        .Stored(&TControl::IsVisibleStored);
    p.Add("Action", &TControl::Action, &TControl::SetAction);
    p.Add("OnClick", &TControl::OnClick);
    p.Add("OnDblClick", &TControl::OnDblClick);
    p.Add("OnMouseDown", &TControl::OnMouseDown);
    p.Add("OnMouseMove", &TControl::OnMouseMove);
    p.Add("OnMouseUp", &TControl::OnMouseUp);
    p.Add("OnMouseWheel", &TControl::OnMouseWheel);
    p.Add("OnMouseEnter", &TControl::OnMouseEnter);
    p.Add("OnMouseLeave", &TControl::OnMouseLeave);
    p.Add("OnResize", &TControl::OnResize);
}

TComponent* TControl::GetParentComponent() const {
    return parent_;
}

// Only a windowed control can become the parent; any other component is ignored.
void TControl::SetParentComponent(TComponent* parent) {
    if (auto* w = dynamic_cast<TWinControl*>(parent))
        SetParent(w);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    if (parent == this)
        throw EInvalidOperation("A control cannot have itself as its parent");
    // The walk from the new parent up its chain meets this control when the new parent is one of
    // its descendants.
    for (TWinControl* p = parent; p != nullptr; p = p->Parent())
        if (p == static_cast<TControl*>(this))
            throw EInvalidOperation("A control cannot have one of its children as its parent");
    // The old parent lets go before the new one takes the control.
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    if (parent != nullptr)
        parent->InsertControl(this);
}

void TControl::ContextPopup(TPoint, bool&) {}

bool TControl::CanResize(int&, int&) {
    return true;
}

void TControl::ConstrainedResize(int&, int&, int&, int&) {}

// CanResize is asked only when the size would change, and a refusal restores the current size. The
// constraints, as ConstrainedResize leaves them, apply either way.
void TControl::CheckNewSize(int& width, int& height) {
    if ((width != width_ || height != height_) && !CanResize(width, height)) {
        width = width_;
        height = height_;
    }
    int minWidth = constraints_->MinWidth(), minHeight = constraints_->MinHeight();
    int maxWidth = constraints_->MaxWidth(), maxHeight = constraints_->MaxHeight();
    ConstrainedResize(minWidth, minHeight, maxWidth, maxHeight);
    Limit(width, height, minWidth, minHeight, maxWidth, maxHeight);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    CheckNewSize(width, height);
    // Sizes below 0 become 0, after the constraints have been applied.
    width = std::max(0, width);
    height = std::max(0, height);
    // When the bounds end up unchanged, nothing happens, not even the notifications.
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
    // The anchor rules are taken again from the new bounds and the parent's present client size.
    UpdateAnchorRules();
    if (!InLoading()) {
        // The parent lays its children out again whenever one of them moves or changes size,
        // aligned or not: a parent that places its children itself (a tool bar) places one that
        // has just measured itself.
        if (parent_ != nullptr)
            parent_->AlignFor(this);
        if (resized)
            Perform(WM_SIZE, 0, MakeLParam(width_, height_));
    }
}

// This works like SetBounds, but the anchor rules stay as they were and the parent is not asked to
// lay out again. WM_SIZE still follows a change of size outside loading.
void TControl::SetBoundsByParent(int left, int top, int width, int height) {
    CheckNewSize(width, height);
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
    if (resized && !InLoading())
        Perform(WM_SIZE, 0, MakeLParam(width_, height_));
}

// The default repaints the whole parent, which covers both the old and the new area.
void TControl::BoundsChanged() {
    if (parent_ != nullptr)
        parent_->Invalidate();
}

void TControl::UpdateAnchorRules() {
    if (parent_ == nullptr) {
        // Without a parent, the rules are marked invalid instead of recorded.
        anchorRules_.valid = false;
        return;
    }
    TRect pc = parent_->ClientRect();
    anchorRules_ = {left_, top_, width_, height_, pc.Width(), pc.Height(), true};
}

TRect TControl::ClientRect() const {
    return Rect(0, 0, width_, height_);
}

void TControl::SetClientWidth(int v) {
    SetClientSize(v, ClientHeight());
}

void TControl::SetClientHeight(int v) {
    SetClientSize(ClientWidth(), v);
}

void TControl::SetClientSize(int width, int height) {
    TRect c = ClientRect();
    // The non-client part is kept. A control 120 wide with a client 100 wide, given a client width
    // of 200, becomes 220 wide.
    SetBounds(left_, top_, width_ - c.Width() + width, height_ - c.Height() + height);
}

// Each control's position is added, then the client offset of the parent above it, walking up to
// the top-level control.
TPoint TControl::ClientOrigin() const {
    TPoint p{ClientRect().Left, ClientRect().Top};
    const TControl* c = this;
    while (c->parent_ != nullptr) {
        p.X += c->left_;
        p.Y += c->top_;
        c = c->parent_;
        TRect cr = c->ClientRect();
        p.X += cr.Left;
        p.Y += cr.Top;
    }
    // c is the top-level control; its widget's position is its position on the screen.
    if (auto* w = dynamic_cast<const TWinControl*>(c); w != nullptr && w->HandleAllocated()) {
        QPoint g = const_cast<TWinControl*>(w)->Handle()->mapToGlobal(QPoint(0, 0));
        p.X += g.x();
        p.Y += g.y();
    } else {
        p.X += c->left_;
        p.Y += c->top_;
    }
    return p;
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

// Nothing is asked of the parent while the control is loading.
void TControl::RequestAlign() {
    if (parent_ != nullptr && !InLoading())
        parent_->AlignFor(this);
}

void TControl::SetAlign(TAlign align) {
    if (align == align_)
        return;
    TAlign old = align_;
    align_ = align;
    if (!InLoading()) {
        // A control released from alignment takes its anchor rules from where the alignment left
        // it.
        if (old != alNone && align == alNone)
            UpdateAnchorRules();
        RequestAlign();
    }
}

void TControl::SetAnchors(TAnchors anchors) {
    if (anchors == anchors_)
        return;
    anchors_ = anchors;
    UpdateAnchorRules();
}

// Turning AutoSize on sizes the control at once; turning it off keeps the size it has.
void TControl::SetAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    if (value)
        AdjustSize();
}

bool TControl::CanAutoSize(int&, int&) {
    return false;
}

void TControl::AdjustSize() {
    if (!autoSize_ || InLoading())
        return;
    // The base class's CanAutoSize answers false, so only a class with a natural size changes size
    // here.
    int w = width_, h = height_;
    if (CanAutoSize(w, h))
        SetBounds(left_, top_, w, h);
}

void TControl::SetVisible(bool value) {
    if (value == visible_)
        return;
    // VisibleChanging runs while the flag still has its old value.
    VisibleChanging();
    visible_ = value;
    UpdateWidgetState();
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
    RequestAlign();
    // A parent is told when one of its keyboard buttons changes, because its Tab stop depends on
    // them.
    if (parent_ != nullptr && IsKeyboardButton())
        parent_->KeyboardButtonsChanged();
}

bool TControl::Showing() const {
    return visible_ && parent_ != nullptr && parent_->Showing();
}

void TControl::Show() {
    if (parent_ != nullptr)
        parent_->ShowControl(this);
    SetVisible(true);
}

void TControl::SetEnabled(bool value) {
    // The parent is told before the early return, so it hears of every call, even one that changes
    // nothing.
    if (parent_ != nullptr)
        parent_->Perform(CM_CHILDENABLEDSET, reinterpret_cast<WPARAM>(this), value ? 1 : 0);
    if (value == enabled_)
        return;
    enabled_ = value;
    UpdateWidgetState();
    Perform(CM_ENABLEDCHANGED);
    if (parent_ != nullptr && IsKeyboardButton())
        parent_->KeyboardButtonsChanged();
}

void TControl::SetColor(TColor value) {
    if (value == color_)
        return;
    color_ = value;
    // A colour set directly stops following the parent.
    parentColor_ = false;
    UpdateWidgetState();
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    if (value == parentColor_)
        return;
    parentColor_ = value;
    // While the control is loading, Loaded takes the parent's colour instead.
    if (value && parent_ != nullptr && !InLoading())
        Perform(CM_PARENTCOLORCHANGED);
}

void TControl::FontChanged() {
    // Only a change made while Loaded copies the parent's font leaves ParentFont on.
    if (!settingParentFont_)
        parentFont_ = false;
    UpdateWidgetState();
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (value == parentFont_)
        return;
    parentFont_ = value;
    if (value && parent_ != nullptr && !InLoading())
        Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetText(const std::string& value) {
    // The value is compared with GetText, so a class that keeps its text elsewhere decides what
    // counts as a change.
    if (value == GetText())
        return;
    DoSetText(value);
    UpdateWidgetState();
    Perform(CM_TEXTCHANGED);
}

void TControl::SetHint(const std::string& value) {
    // There is no change check: the widget is updated on every call.
    hint_ = value;
    UpdateWidgetState();
}

void TControl::SetShowHint(bool value) {
    // ParentShowHint goes off even when the value is unchanged.
    parentShowHint_ = false;
    if (value == showHint_)
        return;
    showHint_ = value;
    UpdateWidgetState();
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
    if (value == parentShowHint_)
        return;
    parentShowHint_ = value;
    if (value && parent_ != nullptr)
        Perform(CM_PARENTSHOWHINTCHANGED);
}

bool TControl::EffectiveShowHint() const {
    // Without an Application, the control's own flag decides.
    return showHint_ && (Application == nullptr || Application->ShowHint());
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    // The menu's free notification makes Notification clear popupMenu_ when the menu is removed.
    if (popupMenu_ != nullptr)
        popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (menu != nullptr)
        menu->FreeNotification(this);
}

void TControl::SetCursor(TCursor value) {
    if (value == cursor_)
        return;
    cursor_ = value;
    UpdateWidgetState();
    Perform(CM_CURSORCHANGED);
}

void TControl::Invalidate() {
    // A hidden control asks for nothing; a visible one repaints the whole area of its parent.
    if (parent_ != nullptr && visible_)
        parent_->Invalidate();
}

void TControl::Update() {
    if (parent_ != nullptr)
        parent_->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    if (parent_ == nullptr)
        return;
    // The last entry in the parent's list paints last, and so on top; the widgets are restacked to
    // match.
    auto& list = parent_->controls_;
    std::erase(list, this);
    list.push_back(this);
    parent_->RestackWidgets();
    Invalidate();
}

void TControl::SendToBack() {
    if (parent_ == nullptr)
        return;
    auto& list = parent_->controls_;
    std::erase(list, this);
    list.insert(list.begin(), this);
    parent_->RestackWidgets();
    Invalidate();
}

void TControl::DefaultHandler(TMessage&) {}

// OnClick runs only when there is no action link or the link reports no linked OnExecute;
// otherwise the action executes instead.
void TControl::Click() {
    // A click handler of the control's own comes before its action.
    if (actionLink_ != nullptr && actionLink_->IsOnExecuteLinked())
        actionLink_->Execute(this);
    else if (OnClick)
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

bool TControl::MouseCapture() const {
    // The capture is kept in the parent, one control per parent at a time.
    return parent_ != nullptr ? parent_->captureControl_ == this : false;
}

void TControl::SetMouseCapture(bool value) {
    // A graphic control's parent routes every mouse message to it while it holds the capture.
    if (parent_ == nullptr || dynamic_cast<TWinControl*>(this) != nullptr)
        return;
    // Releasing clears the parent's capture only if this control holds it. Windowed controls, and
    // a control without a parent, change nothing.
    if (value)
        parent_->captureControl_ = this;
    else if (parent_->captureControl_ == this)
        parent_->captureControl_ = nullptr;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    // A turn that OnMouseWheel handles never reaches the notch counting, so its part of a notch is
    // not added up.
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    return handled || DoWheelNotches(shift, wheelDelta, mousePos);
}

void TControl::Resize() {
    if (OnResize)
        OnResize(this);
}

TCustomForm* TControl::GetParentForm() const {
    return ::GetParentForm(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    // When the popup menu, or a component the action link refers to, is removed, the pointer or
    // the link is dropped too.
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_)
        popupMenu_ = nullptr;
    if (operation == opRemove && actionLink_ != nullptr && actionLink_->Refers(component))
        actionLink_.reset();
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Values taken from the parent are copied once loading is done. settingParentFont_ keeps the
    // font copy from turning ParentFont off.
    if (parent_ != nullptr) {
        if (parentColor_) {
            color_ = parent_->Color();
            UpdateWidgetState();
        }
        if (parentFont_) {
            settingParentFont_ = true;
            font_->Assign(parent_->Font());
            settingParentFont_ = false;
        }
        if (parentShowHint_)
            showHint_ = parent_->ShowHint();
        if (parentBiDiMode_)
            biDiMode_ = parent_->BiDiMode();
    }
    // The anchor rules come from the loaded position and the parent's client size.
    UpdateAnchorRules();
    UpdateWidgetState();
}
