/*
 * Implements the shared behaviour of the self-painted buttons: setters that repaint on a real
 * change, the pressed, hover and key-press state, and caption drawing. Mouse, keyboard, focus and
 * enable messages all feed the same flags: dragging_ and keyToggle_ record a press in progress,
 * and SetShowDownVersion switches the pressed look, calling the StateChangedRepaint hook and then
 * invalidating. ClickAction is reached only from a left-button release inside the client area or
 * from a Space release whose press was not cancelled. DrawCaption measures the text to place it
 * vertically, then draws the style copies before the main text.
 */
#include "controls/buttons/FrCustomButton.h"

#include "controls/paint/FrColors.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Themes.h"

TFrCustomButton::TFrCustomButton(TComponent* owner) : TCustomControl(owner) {
    controlStyle_ = {csCaptureMouse, csSetCaption,   csOpaque,
                     csDoubleClicks, csReplicatable, csReflector};
    // The default size is 115 by 17, and the control is reachable by Tab.
    SetBounds(0, 0, 115, 17);
    SetTabStop(true);
}

// Each Default here equals the matching field initialiser in the header, so the two must change
// together.
void TFrCustomButton::DeclareProperties(TPropertyList& p) {
    using B = TFrCustomButton;
    p.Add("AlignmentVertical", &B::AlignmentVertical, &B::SetAlignmentVertical).Default(avCenter);
    p.Add("HighlightColor", &B::HighlightColor, &B::SetHighlightColor, TColorTypeInfo())
        .Default(clHighlight);
    p.Add("HotTrack", &B::HotTrack, &B::SetHotTrack).Default(false);
    p.Add("HotTrackColor", &B::HotTrackColor, &B::SetHotTrackColor, TColorTypeInfo())
        .Default(static_cast<TColor>(0x00149BF0));
    p.Add("HotTrackColorType", &B::HotTrackColorType, &B::SetHotTrackColorType).Default(htctActual);
    p.Add("LightTextStyle", &B::LightTextStyle, &B::SetLightTextStyle).Default(false);
    p.Add("TextHighlightColor", &B::TextHighlightColor, &B::SetTextHighlightColor, TColorTypeInfo())
        .Default(clBtnHighlight);
    p.Add("TextShadowColor", &B::TextShadowColor, &B::SetTextShadowColor, TColorTypeInfo())
        .Default(clBtnShadow);
    p.Add("TextShadowDepth", &B::TextShadowDepth, &B::SetTextShadowDepth).Default(2);
    p.Add("TextStyle", &B::TextStyle, &B::SetTextStyle).Default(tsNormal);
    p.Add("ThemeAware", &B::ThemeAware, &B::SetThemeAware).Default(true);
    p.Add("Transparent", &B::Transparent, &B::SetTransparent).Default(false);
    p.Add("TabStop", &B::TabStop, &B::SetTabStop).Default(true);
}

// ---- properties ---------------------------------------------------------------------------------

void TFrCustomButton::Changed(bool changed) {
    if (changed)
        Invalidate();
}

void TFrCustomButton::SetAlignmentVertical(TAlignmentVertical value) {
    // The comparison is taken before the store so Changed repaints only for a real change. The
    // other setters below follow the same pattern.
    bool changed = value != alignmentVertical_;
    alignmentVertical_ = value;
    Changed(changed);
}

void TFrCustomButton::SetHotTrack(bool value) {
    bool changed = value != hotTrack_;
    hotTrack_ = value;
    Changed(changed);
}

void TFrCustomButton::SetHighlightColor(TColor value) {
    bool changed = value != highlightColor_;
    highlightColor_ = value;
    Changed(changed);
}

void TFrCustomButton::SetLightTextStyle(bool value) {
    bool changed = value != lightTextStyle_;
    lightTextStyle_ = value;
    Changed(changed);
}

void TFrCustomButton::SetTextStyle(TTextStyle value) {
    bool changed = value != textStyle_;
    textStyle_ = value;
    Changed(changed);
}

void TFrCustomButton::SetTextHighlightColor(TColor value) {
    bool changed = value != textHighlightColor_;
    textHighlightColor_ = value;
    Changed(changed);
}

void TFrCustomButton::SetTextShadowColor(TColor value) {
    bool changed = value != textShadowColor_;
    textShadowColor_ = value;
    Changed(changed);
}

void TFrCustomButton::SetTextShadowDepth(int value) {
    bool changed = value != textShadowDepth_;
    textShadowDepth_ = value;
    Changed(changed);
}

void TFrCustomButton::SetThemeAware(bool value) {
    bool changed = value != themeAware_;
    themeAware_ = value;
    Changed(changed);
}

void TFrCustomButton::SetTransparent(bool value) {
    bool changed = value != transparent_;
    transparent_ = value;
    Changed(changed);
}

bool TFrCustomButton::UseThemes() const {
    return themeAware_ && ThemeServicesEnabled();
}

// With the actual type, stop is HotTrackColor itself and start is that colour blended with white
// at weight 190. With the complement type, start is a contrasting hue of HotTrackColor (180) and
// stop is that hue darkened by 30.
void TFrCustomButton::HotTrackColors(TColor& start, TColor& stop) const {
    if (hotTrackColorType_ == htctActual) {
        stop = hotTrackColor_;
        start = BlendColors(clWhite, hotTrackColor_, 190);
    } else {
        start = ContrastingHueColor(hotTrackColor_, 180);
        stop = DarkenColor(start, 30);
    }
}

// ---- state --------------------------------------------------------------------------------------

void TFrCustomButton::SetShowDownVersion(bool value) {
    // Returning on no change keeps repeated mouse moves over a pressed control from repainting it
    // each time.
    if (value == showDownVersion_)
        return;
    showDownVersion_ = value;
    StateChangedRepaint();
    Invalidate();
}

void TFrCustomButton::CancelKeyPress() {
    keyToggle_ = false;
    SetShowDownVersion(false);
}

void TFrCustomButton::PaintTransparentBackground(TCanvas*) {}

void TFrCustomButton::FocusChangedRepaint() {
    Invalidate();
}

TRect TFrCustomButton::HotTrackArea() const {
    return ClientRect();
}

void TFrCustomButton::ReleaseFocus() {
    TCustomForm* form = GetParentForm();
    if (form != nullptr && form->ActiveControl() == this)
        form->FocusControl(nullptr);
}

// ---- mouse, keys and focus ----------------------------------------------------------------------

void TFrCustomButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    // Only the left button of an enabled control starts a press.
    if (button != mbLeft || !Enabled())
        return;
    if (!Focused() && CanFocus())
        SetFocus();
    // The press starts only if the focus was actually gained, so a control that cannot take the
    // focus never shows pressed and never drags.
    if (Focused()) {
        SetShowDownVersion(true);
        dragging_ = true;
    }
}

void TFrCustomButton::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    if (dragging_) {
        // Pressed exactly while the pointer is over one of the control's pixels.
        SetShowDownVersion(x >= 0 && x < Width() && y >= 0 && y < Height());
    }
}

void TFrCustomButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    // A release with no press begun on this control (dragging_ unset) is ignored.
    if (button != mbLeft || !dragging_)
        return;
    dragging_ = false;
    SetShowDownVersion(false);
    // Releasing outside the client area ends the press without a click.
    if (ClientRect().Contains({x, y}))
        ClickAction();
}

void TFrCustomButton::KeyDown(TKeyCode& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    // Alt+Space leaves keyToggle_ unset, so its release clicks nothing.
    if (key == VK_SPACE && !shift.Contains(ssAlt)) {
        keyToggle_ = true;
        SetShowDownVersion(true);
    }
}

void TFrCustomButton::KeyUp(TKeyCode& key, TShiftState shift) {
    TCustomControl::KeyUp(key, shift);
    // Any Space release ends the pressed look. The click happens only if keyToggle_ survived from
    // the press; CancelKeyPress, DoExit and disabling all clear it.
    if (key == VK_SPACE) {
        SetShowDownVersion(false);
        if (keyToggle_) {
            keyToggle_ = false;
            ClickAction();
        }
    }
}

void TFrCustomButton::DoEnter() {
    TCustomControl::DoEnter();
    FocusChangedRepaint();
}

void TFrCustomButton::DoExit() {
    TCustomControl::DoExit();
    // Losing the focus in the middle of a press abandons it, so neither a later mouse release nor
    // a Space release clicks.
    keyToggle_ = false;
    dragging_ = false;
    SetShowDownVersion(false);
    FocusChangedRepaint();
}

void TFrCustomButton::WndProc(TMessage& m) {
    switch (m.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // A button being designed does not light up under the pointer.
        if (m.Msg == CM_MOUSELEAVE || !ComponentState().Contains(csDesigning)) {
            mouseOverButton_ = m.Msg == CM_MOUSEENTER;
            // Hover is repainted only when something draws it: hot tracking or the theme. A leave
            // is handled even while designing, so the hover flag always clears.
            if (hotTrack_ || UseThemes())
                InvalidateRect(HotTrackArea());
        }
        TCustomControl::WndProc(m);
        return;
    case CM_ENABLEDCHANGED:
        // Disabling drops any press in progress, so re-enabling cannot finish an old click, and
        // gives the focus away. showDownVersion_ is written directly, so StateChangedRepaint is
        // not called here.
        if (!Enabled()) {
            dragging_ = false;
            keyToggle_ = false;
            showDownVersion_ = false;
            ReleaseFocus();
        }
        TCustomControl::WndProc(m);
        return;
    default:
        TCustomControl::WndProc(m);
    }
}

bool TFrCustomButton::WindowFollowsEnabled() const {
    return !ComponentState().Contains(csDesigning);
}

// ---- captions -----------------------------------------------------------------------------------

void TFrCustomButton::DrawCaptionText(TCanvas* canvas, const std::string& text, TRect rect,
                                      unsigned format, int dx, int dy, TColor color) {
    // rect is a copy, so each offset copy leaves the caller's rectangle unchanged.
    OffsetRect(rect, dx, dy);
    canvas->Font()->SetColor(color);
    canvas->DrawText(text, rect, format);
}

void TFrCustomButton::DrawCaption(TCanvas* canvas, TRect rect, unsigned format) {
    const std::string text = Caption();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    format |= DrawTextBiDiModeFlagsReadingOnly();

    // Measured on a copy because DT_CALCRECT rewrites the rectangle it is given. DrawText returns
    // the text height used for the placement below.
    TRect measure = rect;
    const int height = canvas->DrawText(
        text, measure, DT_CALCRECT | DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS);
    switch (alignmentVertical_) {
    case avTop:
        rect.Bottom = rect.Top + height;
        break;
    case avCenter:
        // Example: Top 0, Bottom 17 and a text height of 13 give Top (0 + 17 - 13) / 2 = 2 and
        // Bottom 15.
        rect.Top = (rect.Top + rect.Bottom - height) / 2;
        rect.Bottom = rect.Top + height;
        break;
    case avBottom:
        // Bottom is kept, so the text ends one pixel above the bottom edge.
        rect.Top = rect.Bottom - height - 1;
        break;
    }

    // A disabled caption is drawn once in grey with no style copies. The brush style is restored
    // before returning, as at the end.
    if (!Enabled()) {
        DrawCaptionText(canvas, text, rect, format, 0, 0, clGrayText);
        canvas->Brush()->SetStyle(bsSolid);
        return;
    }
    // For right-aligned text the shadow copy gets no horizontal offset, and the main text is moved
    // left by TextShadowDepth instead, so both stay inside rect. That move is made whatever the
    // style.
    const bool rightAligned = (format & DT_RIGHT) != 0;
    switch (textStyle_) {
    case tsRaised:
    case tsRecessed: {
        const bool raised = textStyle_ == tsRaised;
        const TColor below = raised ? textShadowColor_ : textHighlightColor_;
        const TColor above = raised ? textHighlightColor_ : textShadowColor_;
        // The light style keeps one copy: below the text when recessed, above it when raised.
        if (!lightTextStyle_ || !raised)
            DrawCaptionText(canvas, text, rect, format, 1, 1, below);
        if (!lightTextStyle_ || raised)
            DrawCaptionText(canvas, text, rect, format, -1, -1, above);
        break;
    }
    case tsShadow:
        // Example, depth 2, left-aligned: the shadow lies 2 right and 2 down of the text.
        // Right-aligned, the shadow is at (0, +2) and the text at (-2, 0), which gives the same
        // relative offset.
        DrawCaptionText(canvas, text, rect, format, rightAligned ? 0 : textShadowDepth_,
                        textShadowDepth_, textShadowColor_);
        break;
    case tsNormal:
        break;
    }
    if (rightAligned)
        OffsetRect(rect, -textShadowDepth_, 0);
    DrawCaptionText(canvas, text, rect, format, 0, 0, Font()->Color());
    canvas->Brush()->SetStyle(bsSolid);
}
