/*
 * Implements the framed push button. Its setters repaint, and for grouped buttons they broadcast
 * to the siblings. Its message handling answers group broadcasts, focus changes, dialog keys and
 * accelerators. Painting picks the themed, hot-tracking, disabled hot-tracking or classic look,
 * then draws the content and the focus box. Group state moves through a CM_FRBUTTONPRESSED
 * broadcast over the parent, which each sibling handles in GroupPressed. A click copies
 * ModalResult to the parent form before OnClick. Flags set around a click are cleared afterwards
 * only while a life token shows the button still exists.
 */
#include "controls/buttons/FrButton.h"

#include "controls/paint/FrBitmaps.h"
#include "controls/paint/FrColors.h"
#include "controls/paint/FrFrames.h"
#include "controls/paint/FrGradient.h"
#include "controls/paint/FrPatterns.h"
#include "controls/paint/FrThemeElements.h"
#include "platform/classes/Reader.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/stdctrls/Button.h"

namespace {

// A one-pixel outline without its four corner pixels.
void PaintCornerlessBox(TCanvas* canvas, const TRect& r, TColor color) {
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(color);
    // Each stroke starts one pixel in from a corner, and LineTo stops short of its end point, so
    // all four corner pixels stay unpainted.
    canvas->MoveTo(r.Left, r.Top + 1);
    canvas->LineTo(r.Left, r.Bottom - 1);
    canvas->MoveTo(r.Left + 1, r.Top);
    canvas->LineTo(r.Right - 1, r.Top);
    canvas->MoveTo(r.Right - 1, r.Top + 1);
    canvas->LineTo(r.Right - 1, r.Bottom - 1);
    canvas->MoveTo(r.Left + 1, r.Bottom - 1);
    canvas->LineTo(r.Right - 1, r.Bottom - 1);
}

} // namespace

TFrButton::TFrButton(TComponent* owner) : TFrCustomButton(owner) {
    SetColor(clBtnFace);
    SetParentColor(false);
    // The position is kept; only the starting size of 75 x 25 is set.
    SetBounds(Left(), Top(), 75, 25);
}

void TFrButton::DeclareProperties(TPropertyList& p) {
    using B = TFrButton;
    p.Add("Alignment", &B::Alignment, &B::SetAlignment).Default(taCenter);
    p.Add("AllowAllUp", &B::AllowAllUp, &B::SetAllowAllUp).Default(false);
    p.Add("Cancel", &B::Cancel, &B::SetCancel).Default(false);
    p.Add("Color", &B::Color, &B::SetColor, TColorTypeInfo()).Default(clBtnFace);
    p.Add("Default", &B::Default, &B::SetDefault).Default(false);
    p.Add("DropDownOnEnter", &B::DropDownOnEnter, &B::SetDropDownOnEnter).Default(true);
    p.Add("FrameColor", &B::FrameColor, &B::SetFrameColor, TColorTypeInfo()).Default(cl3DDkShadow);
    p.Add("GroupIndex", &B::GroupIndex, &B::SetGroupIndex).Default(0);
    p.Add("Down", &B::Down, &B::SetDown).Default(false);
    p.Add("ModalResult", &B::ModalResult, &B::SetModalResult).Default(0);
    p.Add("ParentColor", &B::ParentColor, &B::SetParentColor).Default(false);
    p.Add("ShowDownPattern", &B::ShowDownPattern, &B::SetShowDownPattern).Default(true);
    p.Add("ShowFocusRect", &B::ShowFocusRect, &B::SetShowFocusRect).Default(true);
    // Mended: reading HotTrack sets Transparent, so a hot-tracking button made opaque again, its
    // Transparent at the default and not written, came back transparent.
    p.Redeclare("Transparent").NoDefaultValue().Stored(&B::IsTransparentStored);
}

void TFrButton::DefineProperties(TFiler* filer) {
    TFrCustomButton::DefineProperties(filer);
    // Older descriptions name the hot-tracking look "FrameFlat".
    filer->DefineProperty(
        "FrameFlat", [this](TReader* reader) { SetHotTrack(reader->ReadBoolean()); }, nullptr,
        false);
}

// ---- properties ---------------------------------------------------------------------------------

void TFrButton::SetAlignment(TAlignment value) {
    if (value != alignment_) {
        alignment_ = value;
        Invalidate();
    }
}

void TFrButton::SetAllowAllUp(bool value) {
    if (value != allowAllUp_) {
        allowAllUp_ = value;
        // The broadcast makes every other button of the group copy the new AllowAllUp.
        BroadcastGroup();
    }
}

void TFrButton::SetDefault(bool value) {
    if (value == default_)
        return;
    default_ = value;
    Invalidate();
    // The form works out again which button acts on Enter.
    if (TCustomForm* form = GetParentForm(); form != nullptr && !InLoading())
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TFrButton::SetGroupIndex(int value) {
    if (value != groupIndex_) {
        groupIndex_ = value;
        BroadcastGroup();
    }
}

void TFrButton::SetDown(bool value) {
    // A button outside a group can never be down.
    if (groupIndex_ == 0)
        value = false;
    // A down button of a group without AllowAllUp refuses to go up. For example, in group 1 with
    // AllowAllUp off, SetDown(false) on the down button does nothing. It can only be raised by
    // another button going down, through GroupPressed.
    if (value == down_ || (down_ && !allowAllUp_ && groupIndex_ != 0))
        return;
    down_ = value;
    Invalidate();
    // Only going down is broadcast, so that the siblings raise themselves.
    if (value)
        BroadcastGroup();
}

void TFrButton::SetFrameColor(TColor value) {
    if (value != frameColor_) {
        frameColor_ = value;
        Invalidate();
    }
}

void TFrButton::SetShowDownPattern(bool value) {
    if (value != showDownPattern_) {
        showDownPattern_ = value;
        Invalidate();
    }
}

void TFrButton::SetShowFocusRect(bool value) {
    if (value != showFocusRect_) {
        showFocusRect_ = value;
        Invalidate();
    }
}

void TFrButton::SetHotTrack(bool value) {
    TFrCustomButton::SetHotTrack(value);
    // Transparent follows HotTrack, which is why IsTransparentStored compares the two.
    SetTransparent(value);
    Invalidate();
}

// ---- clicks, groups, focus and keys -------------------------------------------------------------

void TFrButton::Click() {
    // The form's modal result is set before OnClick, so a handler can still change it.
    if (TCustomForm* form = GetParentForm())
        form->SetModalResult(modalResult_);
    TFrCustomButton::Click();
}

void TFrButton::RunClick() {
    // If Click frees the button, the weak copy expires and the flag is left alone rather than
    // written into a freed object.
    std::weak_ptr<int> alive = lifeToken_;
    clicking_ = true;
    Click();
    if (!alive.expired())
        clicking_ = false;
}

void TFrButton::ClickAction() {
    // A grouped button toggles before the click; SetDown may refuse to raise it, and the click
    // still runs.
    if (groupIndex_ != 0)
        SetDown(!down_);
    else
        Invalidate();
    RunClick();
}

void TFrButton::BroadcastGroup() {
    // Nothing is sent without a group or without a parent to broadcast through.
    if (groupIndex_ == 0 || Parent() == nullptr)
        return;
    TMessage m{CM_FRBUTTONPRESSED, static_cast<WPARAM>(groupIndex_), reinterpret_cast<LPARAM>(this),
               0};
    Parent()->Broadcast(m);
}

void TFrButton::GroupPressed(TMessage& m) {
    auto* sender = reinterpret_cast<TFrButton*>(m.LParam);
    // Only buttons with the same group index react, and never the sender itself.
    if (static_cast<int>(m.WParam) != groupIndex_ || sender == this || sender == nullptr)
        return;
    if (sender->Down() && down_) {
        // Written directly rather than through SetDown, so the no-raise rule is skipped and no
        // further broadcast is sent.
        down_ = false;
        Invalidate();
    }
    // Every sibling copies the sender's AllowAllUp, down or not, so the setting stays shared
    // across the group.
    allowAllUp_ = sender->AllowAllUp();
}

bool TFrButton::ActiveFor(const TWinControl* focused) const {
    // When a button of this class or a standard button holds focus, only that button acts on
    // Enter. Any other control, or none, leaves Enter to the Default button.
    if (dynamic_cast<const TFrButton*>(focused) != nullptr ||
        dynamic_cast<const TButton*>(focused) != nullptr)
        return focused == this;
    return default_;
}

bool TFrButton::Active() const {
    TCustomForm* form = GetParentForm();
    return ActiveFor(form != nullptr ? form->ActiveControl() : nullptr);
}

void TFrButton::FocusChanged(TMessage& m) {
    const bool active = ActiveFor(reinterpret_cast<TWinControl*>(m.LParam));
    // active_ caches the last result, so a repaint only happens when it changes.
    if (active != active_) {
        active_ = active;
        Invalidate();
    }
}

bool TFrButton::DialogKey(TMessage& m) {
    const auto key = static_cast<TKeyCode>(m.WParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<uint64_t>(m.LParam));
    // Any Shift, Alt or Ctrl leaves the key to others.
    if (shift.Contains(ssShift) || shift.Contains(ssAlt) || shift.Contains(ssCtrl))
        return false;
    // Enter only counts when the button is Active, Escape only when it is Cancel, and either only
    // when the button can take focus.
    if (!((key == VK_RETURN && Active()) || (key == VK_ESCAPE && cancel_)) || !CanFocus())
        return false;
    // KeyWasPressed is only reported for Enter on a button whose DropDownOnEnter is off. It is
    // cleared afterwards only if the button survived the click.
    const bool flagKey = key == VK_RETURN && !dropDownOnEnter_;
    std::weak_ptr<int> alive = lifeToken_;
    if (flagKey)
        keyWasPressed_ = true;
    Click();
    if (flagKey && !alive.expired())
        keyWasPressed_ = false;
    return true;
}

void TFrButton::WndProc(TMessage& m) {
    switch (m.Msg) {
    case CM_FRBUTTONPRESSED:
        GroupPressed(m);
        return;
    case CM_FOCUSCHANGED:
        FocusChanged(m);
        return;
    case CM_DIALOGKEY:
        if (DialogKey(m))
            m.Result = 1;
        return;
    case CM_DIALOGCHAR:
        // An accelerator in the caption clicks the button; Result 1 marks the character as
        // handled.
        if (IsAccelerator(static_cast<char32_t>(m.WParam), Caption()) && CanFocus()) {
            Click();
            m.Result = 1;
        }
        return;
    default:
        TFrCustomButton::WndProc(m);
    }
}

// ---- painting -----------------------------------------------------------------------------------

TRect TFrButton::CaptionRect() {
    TRect r = ClientRect();
    InflateRect(r, -5, -5);
    // Only the classic look moves the caption by (1, 1), while pressed or down in a group; the
    // hot-tracking and themed looks keep it in place.
    if (!HotTrack() && !UseThemes() && ((groupIndex_ != 0 && DownIsh()) || ShowDownVersion()))
        OffsetRect(r, 1, 1);
    return r;
}

unsigned TFrButton::CaptionFormat() const {
    unsigned align = DT_CENTER;
    if (alignment_ == taLeftJustify)
        align = DT_LEFT;
    else if (alignment_ == taRightJustify)
        align = DT_RIGHT;
    return DrawTextBiDiModeFlags(align | DT_WORDBREAK | DT_EXPANDTABS);
}

void TFrButton::DrawContent(TCanvas* canvas) {
    DrawCaption(canvas, CaptionRect(), CaptionFormat());
}

void TFrButton::PaintTransparentBackground(TCanvas* canvas) {
    if (!Transparent())
        return;
    // Everything but the four corners the rounded edge leaves open.
    TRect inner = ClientRect();
    // inner, wide and tall together cover everything but three pixels at each corner, so only
    // those get the parent's background. A disabled button insets by 2 instead of 1. Enabled at 75
    // x 25: inner is (1,1)-(74,24), wide (0,2)-(75,23), tall (2,0)-(73,25).
    const int d = Enabled() ? 1 : 2;
    InflateRect(inner, -d, -d);
    TRect wide = inner;
    InflateRect(wide, 1, -1);
    TRect tall = wide;
    InflateRect(tall, -2, 2);
    // The saved state brings back the clip region that the three exclusions narrowed.
    const int saved = canvas->SaveDC();
    canvas->ExcludeClipRect(inner);
    canvas->ExcludeClipRect(wide);
    canvas->ExcludeClipRect(tall);
    PaintParentBackground(this, canvas, false);
    canvas->RestoreDC(saved);
}

void TFrButton::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    TRect focus = r;
    // The focus box is inset 3 in the hot-tracking and themed looks, 4 in the classic one, and
    // moves with a pressed group button's face.
    const int inset = HotTrack() || UseThemes() ? 3 : 4;
    InflateRect(focus, -inset, -inset);
    if (groupIndex_ != 0 && DownIsh())
        OffsetRect(focus, 1, 1);

    if (UseThemes()) {
        PaintThemed(canvas, r);
    } else {
        PaintTransparentBackground(canvas);
        if (HotTrack() && Enabled())
            r = PaintHotTrack(canvas, r);
        else if (HotTrack())
            r = PaintHotTrackDisabled(canvas, r);
        else
            r = PaintClassic(canvas, r);
        // Drawn over the face rectangle that the chosen look returned, only on a group button that
        // is down.
        if (groupIndex_ != 0 && down_ && showDownPattern_)
            PaintDownPattern(canvas, r);
    }
    canvas->Font()->Assign(Font());
    DrawContent(canvas);
    if (Focused() && showFocusRect_)
        PaintDottedFocusBox(canvas, focus);
}

// The desktop theme's push button (our own stand-in of the element) over the parent's
// background, in the state the button shows.
void TFrButton::PaintThemed(TCanvas* canvas, TRect r) {
    PaintParentBackground(this, canvas, false);
    TThemedPushButtonState state = tpsNormal;
    // Disabled wins over pressed, pressed over hot, and hot over defaulted. Defaulted is only for
    // an ungrouped button that acts on Enter or has focus, and not while it is shown pressed.
    if (!Enabled())
        state = tpsDisabled;
    else if (DownIsh())
        state = tpsPressed;
    else if (MouseOverButton())
        state = tpsHot;
    else if (groupIndex_ == 0 && (Active() || Focused()) && !ShowDownVersion())
        state = tpsDefaulted;
    PaintThemedPushButton(canvas, r, state);
}

TRect TFrButton::PaintHotTrack(TCanvas* canvas, TRect r) {
    // The edge shades come from the parent's colour, so the outline blends with its surroundings;
    // clBtnFace is used when there is no parent.
    const TColor parentColor = Parent() != nullptr ? Parent()->Color() : clBtnFace;
    const TColor dark = DarkenColor(parentColor, 20);
    const TColor light = LightenColor(parentColor, 20);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    auto line = [canvas](TColor c, int x1, int y1, int x2, int y2) {
        canvas->Pen()->SetColor(c);
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    // The rounded outer edge in shades of the parent's colour.
    line(dark, r.Left, r.Top + 2, r.Left, r.Bottom - 2);
    line(dark, r.Left + 2, r.Top, r.Right - 2, r.Top);
    line(light, r.Right - 1, r.Top + 2, r.Right - 1, r.Bottom - 2);
    line(light, r.Left + 2, r.Bottom - 1, r.Right - 2, r.Bottom - 1);
    canvas->SetPixel(r.Left + 1, r.Top + 1, dark);
    canvas->SetPixel(r.Right - 2, r.Top + 1, dark);
    canvas->SetPixel(r.Left + 1, r.Bottom - 2, dark);
    canvas->SetPixel(r.Right - 2, r.Bottom - 2, light);
    // An inner ring in FrameColor, then the face two pixels inside the client area.
    InflateRect(r, -1, -1);
    PaintCornerlessBox(canvas, r, frameColor_);
    InflateRect(r, -1, -1);
    PaintHotTrackFace(canvas, r);
    return r;
}

void TFrButton::PaintHotTrackFace(TCanvas* canvas, const TRect& face) {
    const TColor color = Color();
    canvas->Brush()->SetStyle(bsSolid);
    // A pressed face is filled 10 darker. Otherwise it gets two shadow lines along the bottom and,
    // above them, a gradient when full colour is available, plain colour when not.
    if (DownIsh()) {
        canvas->Brush()->SetColor(DarkenColor(color, 10));
        canvas->FillRect(face);
    } else {
        canvas->Pen()->SetColor(DarkenColor(color, 20));
        canvas->MoveTo(face.Left, face.Bottom - 2);
        canvas->LineTo(face.Right, face.Bottom - 2);
        canvas->Pen()->SetColor(DarkenColor(color, 30));
        canvas->MoveTo(face.Left, face.Bottom - 1);
        canvas->LineTo(face.Right, face.Bottom - 1);
        const TRect upper = Rect(face.Left, face.Top, face.Right, face.Bottom - 2);
        if (FullColorSupported) {
            PaintGradient(canvas, upper, gdHorizontalEnd, 1, DarkenColor(color, 10),
                          LightenColor(color, 30));
        } else {
            canvas->Brush()->SetColor(color);
            canvas->FillRect(upper);
        }
    }
    // clNone means no highlight frame. Mouse-over takes the hot colours. An ungrouped button that
    // acts on Enter or has focus takes a blend of the highlight colour and the lightened face.
    TColor start = clNone, stop = clNone;
    if (MouseOverButton()) {
        HotTrackColors(start, stop);
    } else if (groupIndex_ == 0 && (Active() || Focused()) && !ShowDownVersion()) {
        TColor h = HighlightColor();
        // A highlight too close to the button face is darkened, so the frame stays visible.
        if (ColorsAreSimilar(h, clBtnFace))
            h = DarkenColor(h, 30);
        const TColor c = LightenColor(color, 30);
        stop = BlendColors(h, c, 160);
        start = BlendColors(h, c, 60);
    }
    if (start != clNone)
        PaintGradientHighlightFrame(canvas, face, gdHorizontalEnd, stop, start);
}

TRect TFrButton::PaintHotTrackDisabled(TCanvas* canvas, TRect r) {
    InflateRect(r, -1, -1);
    const TColor frame =
        Color() == clBtnFace ? LightenColor(clBtnShadow, 30) : DarkenColor(Color(), 80);
    PaintCornerlessBox(canvas, r, frame);
    InflateRect(r, -1, -1);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    return r;
}

TRect TFrButton::PaintClassic(TCanvas* canvas, TRect r) {
    const bool grouped = groupIndex_ != 0;
    // An ungrouped button that acts on Enter, has focus or is mid-click first gets a window-frame
    // box, which narrows r for the sides.
    if (!grouped && (((Active() || Focused()) && !ShowDownVersion()) || clicking_))
        r = PaintBox(canvas, r, clWindowFrame);
    const TColor color = Color();
    // The stock face colour uses the system-coloured side painters, and other colours use painters
    // that take the colour. Grouped buttons look lowered while down or shown pressed.
    if (color == clBtnFace) {
        if (grouped)
            r = PaintFrameStyleSides(canvas, r, DownIsh() ? fsLowered : fsButtonUp);
        else
            r = PaintButtonSides(canvas, r, ShowDownVersion());
    } else if (!grouped) {
        r = PaintColorButtonSides(canvas, r, color, ShowDownVersion());
    } else if (DownIsh()) {
        r = PaintColorFrameStyleSides(canvas, r, color, fsLowered);
    } else {
        r = PaintColorButtonSides(canvas, r, color, false);
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(r);
    return r;
}

// An 8 x 8 checker from the control's corner: every pixel whose row and column have the same
// parity is silver (grey on a silver face).
void TFrButton::PaintDownPattern(TCanvas* canvas, const TRect& r) {
    // Resolving to RGB lets a system colour compare with silver by its actual value.
    const TColor color = ColorToRGB(Color());
    PaintChecker(canvas, r, color == clSilver ? clGray : clSilver, color);
}
