/*
 * Keeps a windowed control's non-client frame and state colours in step with focus, enabling and
 * the pointer. The control passes its messages to FramingMessage with a callback for its inherited
 * handling, and each case orders its own work before or after that callback. The frame is hot
 * while hot tracking is on and the control has the focus or the pointer; its style and colour then
 * come from the hot settings. The control's colour is set from the normal, focus or disabled
 * colour, but only outside loading, so FramingLoaded has to run once loading ends.
 */
#include "controls/framing/FrFraming.h"

#include "controls/paint/FrColors.h"
#include "platform/graphics/Themes.h"

#include <cstdint>

namespace {

bool IsSystemColor(TColor color) {
    return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0xFF000000u;
}

} // namespace

TFrFraming::TFrFraming(TWinControl* control) : control_(control) {}

TFrFraming::~TFrFraming() {
    // Takes the control off its controller's list before it goes.
    if (frameController_ != nullptr)
        frameController_->RemoveControl(control_);
}

bool TFrFraming::Loading() const {
    return control_->ComponentState().Contains(csLoading);
}

// ---- properties ---------------------------------------------------------------------------------

void TFrFraming::SetDisabledColor(TColor v) {
    disabledColor_ = v;
    // Reapplied at once only when the disabled colour is the one showing.
    if (!control_->Enabled())
        UpdateColors();
}

void TFrFraming::SetFocusColor(TColor v) {
    focusColor_ = v;
    if (control_->Focused())
        UpdateColors();
}

void TFrFraming::SetFrameColor(TColor v) {
    if (v != frameColor_) {
        frameColor_ = v;
        RepaintFrame();
    }
}

void TFrFraming::SetFrameController(TFrFrameController* v) {
    ChangeFrameController(control_, frameController_, v);
}

void TFrFraming::SetFrameHotColor(TColor v) {
    if (v != frameHotColor_) {
        frameHotColor_ = v;
        RepaintFrame();
    }
}

void TFrFraming::SetFrameHotTrack(bool v) {
    if (v == frameHotTrack_)
        return;
    frameHotTrack_ = v;
    // Turning hot tracking on also shows the frame and, outside loading, frames all four sides;
    // turning it off changes neither.
    if (v) {
        SetFrameVisible(true);
        if (!Loading())
            frameSides_ = AllSides;
    }
    RepaintFrame();
    control_->Invalidate();
}

void TFrFraming::SetFrameHotStyle(TFrameStyle v) {
    if (CheckedFrameStyle(v) != frameHotStyle_) {
        frameHotStyle_ = v;
        RepaintFrame();
    }
}

void TFrFraming::SetFrameSides(TSides v) {
    if (v != frameSides_) {
        frameSides_ = v;
        RepaintFrame();
    }
}

void TFrFraming::SetFrameStyle(TFrameStyle v) {
    if (CheckedFrameStyle(v) != frameStyle_) {
        frameStyle_ = v;
        RepaintFrame();
    }
}

void TFrFraming::SetFrameVisible(bool v) {
    if (v != frameVisible_) {
        frameVisible_ = v;
        FrameVisibleChanged();
    }
}

void TFrFraming::SetFramingPreference(TFramingPreference v) {
    if (v == framingPreference_)
        return;
    framingPreference_ = v;
    // Only a switch to custom framing repaints the frame.
    if (v == fpCustomFraming)
        RepaintFrame();
}

void TFrFraming::FrameVisibleChanged() {
    control_->Invalidate();
}

// ---- state --------------------------------------------------------------------------------------

bool TFrFraming::UseThemes() const {
    return framingPreference_ == fpXPThemes && ThemeServicesEnabled();
}

bool TFrFraming::FrameHot() const {
    return frameHotTrack_ && (control_->Focused() || mouseOver_);
}

bool TFrFraming::Controlled(TFrFrameControllerProperty kind) const {
    return frameController_ != nullptr && notifications_.Contains(kind);
}

bool TFrFraming::IsFramedColorStored() const {
    return !control_->ParentColor() && !Controlled(fcpColor);
}

bool TFrFraming::IsFocusColorStored() const {
    // Stored only when its RGB differs from the normal colour's.
    return !Controlled(fcpFocusColor) && ColorToRGB(focusColor_) != ColorToRGB(normalColor_);
}

TColor TFrFraming::StateColor() const {
    if (!control_->Enabled())
        return disabledColor_;
    if (control_->Focused())
        return focusColor_;
    return normalColor_;
}

void TFrFraming::UpdateColors() {
    if (Loading())
        return;
    // The flag makes AdoptColor ignore the colour notice that SetColor sends, so a state colour is
    // never taken as the normal colour; on an exception it is cleared before rethrowing.
    updatingColor_ = true;
    try {
        control_->SetColor(StateColor());
    } catch (...) {
        updatingColor_ = false;
        throw;
    }
    updatingColor_ = false;
}

void TFrFraming::UpdateFrameState(bool setOver, bool over) {
    if (setOver)
        mouseOver_ = over;
    if (frameHotTrack_)
        RepaintFrame();
    UpdateColors();
}

void TFrFraming::RepaintFrame() {
    RedrawNonClientFrame(control_);
}

void TFrFraming::AdoptColor() {
    if (updatingColor_)
        return;
    // A focus colour equal to the normal colour keeps following it: with both at clWindow, setting
    // clYellow makes both yellow.
    if (focusColor_ == normalColor_)
        focusColor_ = control_->Color();
    normalColor_ = control_->Color();
}

// ---- messages -----------------------------------------------------------------------------------

void TFrFraming::FramingMessage(TMessage& message, const std::function<void()>& inherited) {
    switch (message.Msg) {
    case WM_NCPAINT:
        // The inherited painting runs first; the frame is then drawn over it on the canvas passed
        // in WParam.
        inherited();
        if (auto* canvas = reinterpret_cast<TCanvas*>(message.WParam))
            PaintFrame(canvas);
        message.Result = 0;
        return;
    case CM_ENTER: // the form's active control now, so Focused() holds
        UpdateFrameState(false, true);
        inherited();
        return;
    case CM_EXIT:
        inherited();
        UpdateFrameState(false, false);
        return;
    case CM_MOUSEENTER:
        // At design time the pointer entering is ignored unless mouseEnterWhileDesigning_ is set,
        // and the message is not passed on.
        if (!mouseEnterWhileDesigning_ && control_->ComponentState().Contains(csDesigning))
            return;
        inherited();
        UpdateFrameState(true, true);
        return;
    case CM_MOUSELEAVE:
        inherited();
        UpdateFrameState(true, false);
        return;
    case CM_ENABLEDCHANGED:
        inherited();
        UpdateColors();
        return;
    case CM_COLORCHANGED:
        inherited();
        AdoptColor();
        if (frameVisible_ && !UseThemes())
            RepaintFrame();
        return;
    case CM_SYSCOLORCHANGE:
        inherited();
        // A system colour can map to a new RGB value, so a colour notice is sent to readopt it and
        // repaint the frame.
        if (IsSystemColor(control_->Color())) // it may look different now
            control_->Perform(CM_COLORCHANGED);
        return;
    case WM_SIZE:
        inherited();
        if (frameVisible_ && !UseThemes())
            RepaintFrame();
        return;
    default:
        inherited();
    }
}

void TFrFraming::PaintFrame(TCanvas* canvas) {
    const int w = control_->Width(), h = control_->Height();
    // With the frame hidden or themes in use, the platform border is painted instead.
    if (!frameVisible_ || UseThemes()) {
        PaintPlatformBorder(canvas, w, h, control_->Color());
        return;
    }
    const bool hot = FrameHot();
    PaintNonClientFrame(canvas, w, h, false, frameSides_, hot ? frameHotColor_ : frameColor_,
                        control_->Color(), hot ? frameHotStyle_ : frameStyle_);
}

bool IsContextMenuKey(TKeyCode key, TShiftState shift) {
    // The Apps key alone, or Shift with the key nine codes above F1.
    return (key == VK_APPS && shift.Empty()) || (key == VK_F1 + 9 && shift == TShiftState{ssShift});
}

void PaintPlatformBorder(TCanvas* canvas, int width, int height, TColor face) {
    const TRect r = Rect(0, 0, width, height);
    if (!ThemeServicesEnabled()) {
        PaintCtl3DSides(canvas, r, AllSides, true);
        return;
    }
    // The themed border is a box in the theme's colour with a box in the face colour inside the
    // rectangle PaintBox returns.
    const TRect inner = PaintBox(canvas, r, ThemedElementColor(0));
    PaintBox(canvas, inner, face);
}

void TFrFraming::FramingLoaded() {
    // The platform's end of loading gave a control that follows its parent the parent's colour
    // without a colour notice: that is the colour it shows when nothing else applies.
    if (control_->ParentColor())
        AdoptColor();
    // Colours first, then the frame state with the pointer assumed away.
    UpdateColors();
    UpdateFrameState(false, false);
}

void TFrFraming::FramingNotification(TComponent* component, TOperation operation) {
    // Forgets a controller that is being removed.
    if (operation == opRemove && component == frameController_)
        frameController_ = nullptr;
}

void TFrFraming::DefineLegacyFramingProperties(TFiler* filer) {
    ::DefineLegacyFramingProperties(
        filer, [this](bool v) { SetFrameHotTrack(v); }, [this](TFrameStyle v) { SetFrameStyle(v); },
        [this](TFrameStyle v) { SetFrameHotStyle(v); });
}
