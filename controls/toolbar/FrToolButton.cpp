/*
 * Implements a tool-bar button that toggles in groups, follows its TFrToolbar's settings, and
 * opens a drop-down menu. Buttons of a group coordinate through CM_BUTTONPRESSED, which is
 * broadcast to the parent's controls. Following the bar works through four messages the button
 * sends itself (FollowToolbar); while one is handled, followingToolbar_ is set so the setters it
 * calls do not clear the matching UseToolbar flag. Mouse handling keeps state_ and dragging_ in
 * step between press, move and release. A press on the arrow opens the menu, with a time guard
 * taken from a replaceable clock.
 */
#include "controls/toolbar/FrToolButton.h"

#include "controls/common/FrSystem.h"
#include "controls/toolbar/FrToolbar.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Monitors.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <chrono>

namespace {

// Only differences between two readings are used, so the clock's epoch does not matter.
std::uint64_t SteadyMilliseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// A single clock is shared by every tool button. It is created on first use.
TFrDropDownClock& DropDownClock() {
    static TFrDropDownClock clock = SteadyMilliseconds;
    return clock;
}

// A colour stored by name or number in an older description.
TColor ReadColorValue(TReader* reader) {
    if (reader->NextValue() == vaIdent) {
        // c starts as clNone, which is what comes back unless IdentToColor sets it.
        TColor c = clNone;
        IdentToColor(reader->ReadIdent(), c);
        return c;
    }
    return static_cast<TColor>(reader->ReadInteger());
}

} // namespace

TFrDropDownClock TFrToolButton::SetDropDownClock(TFrDropDownClock clock) {
    TFrDropDownClock old = DropDownClock();
    // An empty function puts the steady clock back, so DropDownClock() never holds an empty
    // function when DropDownPressed calls it.
    DropDownClock() = clock ? std::move(clock) : TFrDropDownClock(SteadyMilliseconds);
    return old;
}

TFrToolButton::TFrToolButton(TComponent* owner) : TGraphicControl(owner) {
    // The button decides itself when a release is a click.
    SetControlStyle(TControlStyle{csCaptureMouse});
    SetBounds(Left(), Top(), 25, 25);
    SetColor(clBtnFace);
    SetParentColor(false);
    // Any change in the attached image list repaints the button.
    imagesLink_.OnChange = [this](TCustomImageList*) { Invalidate(); };
}

TFrToolButton::~TFrToolButton() = default;

void TFrToolButton::DeclareProperties(TPropertyList& p) {
    using C = TFrToolButton;
    p.Add("AllowAllUp", &C::AllowAllUp, &C::SetAllowAllUp).Default(false);
    p.Add("Alignment", &C::Alignment, &C::SetAlignment).Default(taCenter);
    p.Add("Caption", &C::Caption, &C::SetCaption).Stored(&C::IsToolCaptionStored);
    p.Add("Color", &C::Color, &C::SetColor, TColorTypeInfo()).Default(clBtnFace);
    p.Add("ParentColor", &C::ParentColor, &C::SetParentColor).Default(false);
    p.Add("Down", &C::Down, &C::SetDown).Default(false).Stored(&C::IsDownStored);
    p.Add("DownIndex", &C::DownIndex, &C::SetDownIndex).Default(-1);
    p.Add("DisabledIndex", &C::DisabledIndex, &C::SetDisabledIndex).Default(-1);
    p.Add("HotIndex", &C::HotIndex, &C::SetHotIndex).Default(-1);
    p.Add("ImageIndex", &C::ImageIndex, &C::SetImageIndex)
        .Default(-1)
        .Stored(&C::IsImageIndexStored);
    p.Add("DropDownMenu", &C::DropDownMenu, &C::SetDropDownMenu);
    p.Add("Flat", &C::Flat, &C::SetFlat).Default(true);
    p.Add("GradientColorStyle", &C::GradientColorStyle, &C::SetGradientColorStyle)
        .Default(gcsSystem)
        .Stored(&C::IsToolbarStyleStored);
    p.Add("SelectionColorStart", &C::SelectionColorStart, &C::SetSelectionColorStart,
          TColorTypeInfo())
        .Default(clBtnFace);
    p.Add("SelectionColorStop", &C::SelectionColorStop, &C::SetSelectionColorStop, TColorTypeInfo())
        .Default(clBtnShadow);
    p.Add("SelectionFrameColor", &C::SelectionFrameColor, &C::SetSelectionFrameColor,
          TColorTypeInfo())
        .Default(cl3DDkShadow);
    p.Add("GroupIndex", &C::GroupIndex, &C::SetGroupIndex).Default(0);
    p.Add("Images", &C::Images, &C::SetImages);
    p.Add("Layout", &C::Layout, &C::SetLayout).Default(blGlyphLeft);
    p.Add("ShowCaption", &C::ShowCaption, &C::SetShowCaption)
        .Default(false)
        .Stored(&C::IsShowCaptionStored);
    p.Add("ToolStyle", &C::ToolStyle, &C::SetToolStyle).Default(tsButton);
    p.Add("Transparent", &C::Transparent, &C::SetTransparent).Default(true);
    p.Add("UseToolbarButtonLayout", &C::UseToolbarButtonLayout, &C::SetUseToolbarButtonLayout)
        .Default(true);
    p.Add("UseToolbarButtonSize", &C::UseToolbarButtonSize, &C::SetUseToolbarButtonSize)
        .Default(true);
    p.Add("UseToolbarShowCaption", &C::UseToolbarShowCaption, &C::SetUseToolbarShowCaption)
        .Default(true);
    p.Add("UseToolbarVisualStyle", &C::UseToolbarVisualStyle, &C::SetUseToolbarVisualStyle)
        .Default(true);
    // Stored only while the button keeps a look of its own (see controls/README.md).
    p.Add("VisualStyle", &C::VisualStyle, &C::SetVisualStyle)
        .Default(vsWinXP)
        .Stored(&C::IsToolbarStyleStored);
    // Width goes through SetButtonWidth. While loading, InLoading keeps that call from clearing
    // useSize_.
    p.AddFn<C>(
         "Width", [](C* c) { return c->Width(); }, [](C* c, int v) { c->SetButtonWidth(v); })
        .Default(25);
    // Height is written only when there is no bar or it differs from the bar's ButtonHeight
    // (IsHeightStored).
    p.AddFn<C>(
         "Height", [](C* c) { return c->Height(); }, [](C* c, int v) { c->SetButtonHeight(v); })
        .Stored(&C::IsHeightStored);
    p.Add("OnDropDown", &C::OnDropDown);
}

void TFrToolButton::DefineProperties(TFiler* filer) {
    TGraphicControl::DefineProperties(filer);
    // These names are only read and skipped. With no writer and false, they are never written
    // back.
    for (const char* old : {"GradientColorDefault", "ThemeAware"})
        filer->DefineProperty(
            old, [](TReader* r) { r->SkipValue(); }, nullptr, false);
    // Older names for the selection colours go straight into the fields, without Invalidate.
    filer->DefineProperty(
        "GradientColorStart", [this](TReader* r) { selectionColorStart_ = ReadColorValue(r); },
        nullptr, false);
    filer->DefineProperty(
        "GradientColorStop", [this](TReader* r) { selectionColorStop_ = ReadColorValue(r); },
        nullptr, false);
    filer->DefineProperty(
        "FrameColor", [this](TReader* r) { selectionFrameColor_ = ReadColorValue(r); }, nullptr,
        false);
    filer->DefineProperty(
        "UseGradients",
        [this](TReader* r) {
            // At this point followingToolbar_ is false, so SetVisualStyle also clears useStyle_,
            // and VisualStyle is then stored with the form.
            if (r->ReadBoolean())
                SetVisualStyle(vsGradient); // a look of its own: no longer the bar's
        },
        nullptr, false);
}

bool TFrToolButton::IsHeightStored() const {
    const TFrToolbar* bar = Toolbar();
    // With no bar there is nothing to take the height from, so it is always stored.
    return bar == nullptr || Height() != bar->ButtonHeight();
}

TFrToolbar* TFrToolButton::Toolbar() const {
    // Null when there is no parent or the parent is not a TFrToolbar.
    return dynamic_cast<TFrToolbar*>(Parent());
}

TCustomImageList* TFrToolButton::UsedImages() const {
    if (Images() != nullptr)
        return Images();
    const TFrToolbar* bar = Toolbar();
    return bar != nullptr ? bar->Images() : nullptr;
}

// ---- setters ------------------------------------------------------------------------------------

void TFrToolButton::SetAllowAllUp(bool v) {
    if (v == allowAllUp_)
        return;
    allowAllUp_ = v;
    // Each other button in the group takes over this AllowAllUp through ButtonPressed.
    BroadcastGroup();
}

void TFrToolButton::SetGroupIndex(int v) {
    if (toolStyle_ == tsDropDown)
        v = 0; // a drop-down button never joins a group
    if (v == groupIndex_)
        return;
    groupIndex_ = v;
    BroadcastGroup();
}

// While a description is read, Down is kept as it comes: it is written before GroupIndex, and a
// down button of a group came back up when the group was still 0 (Loaded settles it).
void TFrToolButton::SetDown(bool v) {
    // After loading, an ungrouped button is forced up. The second test keeps a down button in a
    // group without AllowAllUp down: SetDown(false) on it does nothing, so one button of the group
    // stays pressed.
    if (groupIndex_ == 0 && !InLoading())
        v = false;
    if (v == down_ || (down_ && !allowAllUp_ && groupIndex_ != 0 && !v && !InLoading()))
        return;
    down_ = v;
    if (v) {
        // From tbsDown or tbsExclusive the face already looks pressed (DownIsh), so only a change
        // from tbsUp needs a repaint.
        if (state_ == tbsUp)
            Invalidate();
        state_ = tbsExclusive;
        BroadcastGroup();
    } else {
        state_ = tbsUp;
        Repaint();
    }
}

// Tells the buttons of the group this one's state and AllowAllUp, whether it is down or up: a down
// one raises the others, and each takes over its AllowAllUp.
void TFrToolButton::BroadcastGroup() {
    // A group of 0 means no group, and with no parent there is no one to tell.
    if (groupIndex_ == 0 || Parent() == nullptr)
        return;
    // WParam carries the group and LParam the sender. The broadcast reaches this button too, and
    // ButtonPressed ignores it there.
    TMessage m{CM_BUTTONPRESSED, static_cast<WPARAM>(groupIndex_), reinterpret_cast<LPARAM>(this),
               0};
    Parent()->Broadcast(m);
}

void TFrToolButton::ButtonPressed(int group, TFrToolButton* sender) {
    if (group != groupIndex_ || sender == this || sender == nullptr)
        return;
    // A receiver comes up only when both it and the sender are down. It takes over the sender's
    // AllowAllUp in every case.
    if (sender->down_ && down_) {
        down_ = false;
        state_ = tbsUp;
        Invalidate();
    }
    allowAllUp_ = sender->allowAllUp_;
}

void TFrToolButton::SetDropDownMenu(TPopupMenu* v) {
    if (v == dropDownMenu_)
        return;
    // The button stops listening to the old menu and asks the new one to notify it when freed, so
    // Notification can clear the pointer.
    if (dropDownMenu_ != nullptr)
        dropDownMenu_->RemoveFreeNotification(this);
    dropDownMenu_ = v;
    if (v != nullptr)
        v->FreeNotification(this);
}

void TFrToolButton::SetImages(TCustomImageList* v) {
    if (!imagesLink_.Attach(v, this))
        return;
    // The button grows to fit the images but never shrinks. A 25×25 button given 32×16 images
    // becomes 32×25.
    if (v != nullptr) {
        SetBounds(Left(), Top(), std::max(Width(), v->Width()), std::max(Height(), v->Height()));
    }
    Invalidate();
}

void TFrToolButton::SetLayout(TButtonLayout v) {
    if (v == layout_)
        return;
    layout_ = v;
    // A layout set by hand, outside following and outside reading, stops the button following the
    // bar's layout.
    if (!followingToolbar_ && !ComponentState().Contains(csReading))
        useLayout_ = false;
    Invalidate();
}

void TFrToolButton::SetShowCaption(bool v) {
    if (v == showCaption_)
        return;
    showCaption_ = v;
    if (!followingToolbar_)
        useCaption_ = false;
    Invalidate();
}

void TFrToolButton::SetVisualStyle(TFrVisualStyle v) {
    if (v == visualStyle_)
        return;
    visualStyle_ = v;
    if (!followingToolbar_)
        useStyle_ = false;
    Invalidate();
}

void TFrToolButton::SetToolStyle(TFrToolStyle v) {
    if (v == toolStyle_)
        return;
    toolStyle_ = v;
    // The field is set directly, without BroadcastGroup, so the old group is not told.
    groupIndex_ = 0;
    // Out of its group a button is never down: left down, it showed pressed, no click raised it,
    // and it was written down and read back up.
    if (down_ && !InLoading())
        SetDown(false);
    if (!InLoading()) {
        // A width change caused by the style is not a size set by hand, so useSize_ is restored
        // after SetButtonWidth clears it. For example, a 25-pixel button turning tsDropDown
        // becomes 39.
        const bool keep = useSize_;
        SetButtonWidth(Width() + (v == tsDropDown ? ArrowWidth : -ArrowWidth));
        useSize_ = keep;
    }
    Invalidate();
}

// A size set by hand, even the one it has, stops the button following its bar's button size.
void TFrToolButton::SetButtonWidth(int v) {
    // Setting the size while following the bar or while loading keeps useSize_ as it was.
    if (!InLoading() && !followingToolbar_)
        useSize_ = false;
    const int was = Width();
    SetWidth(v);
    // The bar places its controls again: a wider button pushes the ones after it along, and one
    // placed from the right edge keeps to it.
    if (!InLoading() && !followingToolbar_ && Width() != was && Toolbar() != nullptr)
        Toolbar()->PositionControls();
}

void TFrToolButton::SetButtonHeight(int v) {
    if (!InLoading() && !followingToolbar_)
        useSize_ = false;
    SetHeight(v);
}

void TFrToolButton::SetUseToolbarButtonLayout(bool v) {
    useLayout_ = v;
    // Turning following back on takes the bar's value at once. While reading, this is left to
    // Loaded's FollowToolbar.
    if (v && !ComponentState().Contains(csReading))
        Perform(CM_FRTOOLBARLAYOUT);
}
void TFrToolButton::SetUseToolbarButtonSize(bool v) {
    useSize_ = v;
    if (v && !ComponentState().Contains(csReading))
        Perform(CM_FRTOOLBARSIZE);
}
void TFrToolButton::SetUseToolbarShowCaption(bool v) {
    useCaption_ = v;
    if (v && !ComponentState().Contains(csReading))
        Perform(CM_FRTOOLBARCAPTIONS);
}
void TFrToolButton::SetUseToolbarVisualStyle(bool v) {
    useStyle_ = v;
    if (v && !ComponentState().Contains(csReading))
        Perform(CM_FRTOOLBARSTYLE);
}

// ---- following the tool bar ---------------------------------------------------------------------

void TFrToolButton::FollowToolbar() {
    // Captions and layout come before size, because SizeFromToolbar measures with showCaption_ and
    // layout_.
    for (unsigned m :
         {CM_FRTOOLBARCAPTIONS, CM_FRTOOLBARLAYOUT, CM_FRTOOLBARSIZE, CM_FRTOOLBARSTYLE})
        Perform(m);
}

void TFrToolButton::SizeFromToolbar() {
    // The bar is non-null here: WndProc calls this only when a bar exists.
    const TFrToolbar* bar = Toolbar();
    int width = bar->ButtonWidth();
    const std::string caption = StripAccelerators(Caption());
    // With bar width 23, text 40, image 16 and blGlyphLeft, width = max(23, 16+40+12) = 68. A
    // drop-down button then gets 82.
    if (showCaption_ && !caption.empty()) {
        TCanvas canvas;
        canvas.Font()->Assign(Font());
        const int tw = canvas.TextWidth(caption);
        const TCustomImageList* images = UsedImages();
        // The image adds width only when the button has an image index.
        const int iw = images != nullptr && imageIndex_ != -1 ? images->Width() : 0;
        if (layout_ == blGlyphLeft || layout_ == blGlyphRight)
            width = std::max(width, iw + tw + 12);
        else
            width = std::max(width, tw + 8);
    }
    if (toolStyle_ == tsDropDown)
        width += ArrowWidth;
    SetBounds(Left(), Top(), width, bar->ButtonHeight());
    // The bar places its controls again to fit the new size.
    Toolbar()->PositionControls();
}

void TFrToolButton::WndProc(TMessage& message) {
    TFrToolbar* bar = Toolbar();
    const bool follow = bar != nullptr;
    followingToolbar_ = true;
    // The guard clears followingToolbar_ on every way out, so a setter called later from outside
    // never sees it left set.
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{followingToolbar_};
    switch (message.Msg) {
    case CM_FRTOOLBARCAPTIONS:
        if (follow && useCaption_)
            SetShowCaption(bar->ShowButtonCaptions());
        return;
    case CM_FRTOOLBARLAYOUT:
        if (follow && useLayout_)
            SetLayout(bar->ButtonLayout());
        return;
    case CM_FRTOOLBARSIZE:
        if (follow && useSize_)
            SizeFromToolbar();
        return;
    case CM_FRTOOLBARSTYLE:
        if (follow && useStyle_) {
            SetVisualStyle(bar->VisualStyle());
            SetGradientColorStyle(bar->GradientColorStyle());
        }
        return;
    default:
        break;
    }
    // Messages other than the four bar messages are handled with following off, so setters reached
    // from them behave as hand changes.
    followingToolbar_ = false;
    switch (message.Msg) {
    case CM_BUTTONPRESSED:
        ButtonPressed(static_cast<int>(message.WParam),
                      dynamic_cast<TFrToolButton*>(reinterpret_cast<TObject*>(message.LParam)));
        return;
    case CM_MOUSEENTER:
        TGraphicControl::WndProc(message);
        // Hover is not tracked at design time.
        if (!ComponentState().Contains(csDesigning)) {
            mouseOver_ = true;
            if (FlatLook())
                Invalidate();
        }
        return;
    case CM_MOUSELEAVE:
        TGraphicControl::WndProc(message);
        // While the menu is open the button keeps its hot look even after the pointer leaves it.
        if (!inDropDown_) {
            mouseOver_ = false;
            if (FlatLook())
                Invalidate();
        }
        return;
    case CM_TEXTCHANGED:
        TGraphicControl::WndProc(message);
        // A new caption can change the size the bar gives the button when captions are shown.
        if (!InLoading())
            FollowToolbar();
        return;
    case CM_ENABLEDCHANGED:
        TGraphicControl::WndProc(message);
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        // The caption's accelerator clicks the button, or opens the menu of a drop-down button
        // that has nothing to click.
        if (Enabled() && Visible() && Parent() != nullptr && Parent()->Showing() &&
            IsAccelerator(static_cast<char32_t>(message.WParam), Caption())) {
            // A drop-down button with nothing to click opens its menu instead. Setting Result to 1
            // reports the character as handled.
            if (toolStyle_ == tsButton || HasClickAction())
                Click();
            else
                DropDown();
            message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TGraphicControl::WndProc(message);
}

void TFrToolButton::Loaded() {
    TGraphicControl::Loaded();
    // Down is settled here because GroupIndex is read after it.
    if (down_ && groupIndex_ == 0) {
        down_ = false; // a button outside a group is never down
        state_ = tbsUp;
    }
    if (down_)
        state_ = tbsExclusive;
    // Setters skipped following the bar while the description was read, so the bar's settings are
    // picked up now.
    FollowToolbar();
}

void TFrToolButton::SetParent(TWinControl* parent) {
    TGraphicControl::SetParent(parent);
    // A button put on a bar takes the bar's settings straight away, except while loading.
    if (parent != nullptr && !InLoading())
        FollowToolbar();
}

void TFrToolButton::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation != opRemove || component == nullptr)
        return;
    // The freed menu is forgotten. A removed image list is detached through SetImages, so the
    // button stops listening to it.
    if (component == dropDownMenu_)
        dropDownMenu_ = nullptr;
    if (component == Images())
        SetImages(nullptr);
}

// ---- mouse --------------------------------------------------------------------------------------

void TFrToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (!Enabled())
        return;
    // The menu opens on a plain left press, with no other mouse button held, when the press is on
    // the arrow or the button has nothing to click.
    if (toolStyle_ == tsDropDown && button == mbLeft && dropDownMenu_ != nullptr &&
        !shift.Contains(ssRight) && !shift.Contains(ssMiddle) &&
        (InArrowPart(x) || !HasClickAction())) {
        DropDownPressed(x);
        return;
    }
    // treatAsNormal_ is false after the menu has been shown from a press. The next press that does
    // not open the menu is swallowed once, and Click checks the same flag.
    if (toolStyle_ == tsDropDown && !treatAsNormal_) {
        treatAsNormal_ = true; // the press that closed the menu goes no further
        return;
    }
    // Only the left button starts a press.
    if (button != mbLeft)
        return;
    if (state_ != tbsDown) {
        state_ = tbsDown;
        Invalidate();
    }
    dragging_ = true;
}

// The arrow part takes presses from its 14 pixels at the right edge, or from the first 15 where the
// layout is mirrored.
bool TFrToolButton::InArrowPart(int x) const {
    // With Width 39, x from 25 to 38 hits the arrow. Mirrored, x from 0 to 14 does.
    return UseRightToLeftAlignment() ? x < ArrowWidth + 1 : x >= Width() - ArrowWidth;
}

void TFrToolButton::DropDownPressed(int) {
    const std::uint64_t now = DropDownClock()();
    // If the menu returned at 1000 and the press comes at 1050, 50 < 100 and the press only ends
    // the menu. Resetting dropTime_ to 0 lets the following press open the menu again.
    if (dropTime_ != 0 && now - dropTime_ < 100) {
        // The press that closed the menu a moment ago does not open it again.
        dropTime_ = 0;
        treatAsNormal_ = true;
        SetMouseCapture(false);
        return;
    }
    state_ = tbsDropped;
    Repaint();
    DropDown();
    treatAsNormal_ = false;
    // The time is read after DropDown returns, so the 100 ms counts from then.
    dropTime_ = DropDownClock()();
    // The press ends here, as if the button had been let go.
    SetMouseCapture(false);
    state_ = tbsUp;
    Invalidate();
}

void TFrToolButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!dragging_)
        return;
    // A down button stays pressed-looking. Otherwise the face is pressed only while the pointer is
    // still over the button.
    TFrToolButtonState next = tbsUp;
    if (down_)
        next = tbsExclusive;
    else if (Inside(x, y))
        next = tbsDown;
    if (next != state_) {
        state_ = next;
        Invalidate();
    }
}

void TFrToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    // A drop-down button released outside itself treats its next press normally.
    if (toolStyle_ == tsDropDown && !Inside(x, y))
        treatAsNormal_ = true;
    if (!dragging_ || button != mbLeft) {
        // A release that started no press only resets a drop-down button's face.
        if (toolStyle_ == tsDropDown && button == mbLeft) {
            state_ = tbsUp;
            Invalidate();
        }
        return;
    }
    dragging_ = false;
    const bool inside = Inside(x, y);
    bool click = inside;
    // Without a group, a release inside clicks. In a group, Down toggles, and the click follows
    // only if Down actually changed: a down button without AllowAllUp stays down and raises no
    // click.
    if (groupIndex_ == 0) {
        state_ = tbsUp;
        if (inside)
            Invalidate();
    } else if (inside) {
        const bool was = down_;
        SetDown(!down_);
        if (down_)
            state_ = tbsExclusive;
        click = down_ != was;
    } else {
        // Released outside, the face returns to what down_ says.
        state_ = down_ ? tbsExclusive : tbsUp;
    }
    // Click can run handlers. UpdateHover is reached only while the weak pointer taken from
    // lifeToken_ has not expired.
    std::weak_ptr<int> alive = lifeToken_;
    if (click)
        Click();
    if (!alive.expired())
        UpdateHover(x, y);
}

void TFrToolButton::UpdateHover(int x, int y) {
    const bool over = Inside(x, y);
    // The hover state is brought in line with where the release happened.
    if (over != mouseOver_)
        Perform(over ? CM_MOUSEENTER : CM_MOUSELEAVE);
}

void TFrToolButton::Click() {
    // A drop-down button clicks only while treatAsNormal_ is set.
    if (toolStyle_ == tsButton || treatAsNormal_)
        TGraphicControl::Click();
}

// ---- the drop-down menu -------------------------------------------------------------------------

void TFrToolButton::DropDown() {
    if (dropDownMenu_ == nullptr)
        return;
    if (OnDropDown)
        OnDropDown(dropDownMenu_);
    const TPoint bottomLeft = ClientToScreen(TPoint{0, Height()});
    // Measured as the menu shows its captions: in the desktop's menu font.
    TCanvas canvas;
    canvas.Font()->Assign(Screen->MenuFont());
    int widest = 0;
    TMenuItem* items = dropDownMenu_->Items();
    for (int i = 0; i < items->Count(); ++i)
        widest = std::max(widest, canvas.TextWidth(StripAccelerators(items->Items(i)->Caption())));
    // If the widest caption is 100, the menu counts as 156 wide. A button of width 25 at x 900,
    // with the work area ending at 1000, gives 1056 > 1000, so x = 925 - 156 = 769.
    const int menuWidth = widest + 56;
    // The menu's top-left corner is the button's bottom-left one (its bottom-right one where the
    // layout is mirrored); a menu that would pass the right edge of the work area under that
    // corner (or of the parent's monitor) moves left until its right edge meets the button's.
    const int right = bottomLeft.X + Width();
    const TPoint corner = UseRightToLeftAlignment() ? TPoint{right, bottomLeft.Y} : bottomLeft;
    std::optional<TMonitorInfo> monitor = MonitorAtPoint(corner);
    // With no monitor under the corner, the parent's monitor is used, then the screen's work area.
    if (!monitor && Parent() != nullptr && Screen->MonitorCount() > 0)
        monitor = Screen->Monitors(MonitorIndexOf(Parent()));
    const TRect work = monitor ? monitor->WorkareaRect : Screen->WorkAreaRect();
    int x = corner.X;
    if (x + menuWidth > work.Right)
        x = right - menuWidth;
    dropDownMenu_->SetPopupComponent(this);
    inDropDown_ = true;
    std::weak_ptr<int> alive = lifeToken_;
    // inDropDown_ stays set during Popup, so CM_MOUSELEAVE keeps the hover look.
    dropDownMenu_->Popup(x, corner.Y);
    if (alive.expired())
        return;
    inDropDown_ = false;
    // A grouped button that is not down is clicked after the menu.
    if (groupIndex_ > 0 && !down_)
        Click();
}
