/*
 * A label that can turn its caption by an angle, blink, show a fly-by colour under the pointer,
 * draw an outer and an inner border, and shorten its caption with ellipses. Text is drawn in
 * currentColor_. This is normally the font colour; CM_BLINKSTATE switches it between the blink
 * colour and the font colour, and the fly-by colour replaces it under the pointer, with
 * savedColor_ holding the colour to go back to. FramingChanged copies a frame controller's style,
 * sides and colours onto the label. Auto-size measures the caption in TextArea and widens the
 * result with GrowByBorders and the text margin.
 */
#include "controls/labels/FrLabel.h"

#include "controls/common/FrBlinkingList.h"
#include "controls/common/FrSystem.h"
#include "controls/containers/FrContainerSupport.h"
#include "controls/paint/FrColors.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int NormalizeAngle(int degrees) {
    // Brings any angle into 0..359, negatives included: -90 gives (-90 + 360) % 360 = 270, and 450
    // gives 90.
    return ((degrees % 360) + 360) % 360;
}

namespace {

// How far a frame style reaches in: for painting and measuring (`flatBold` counts the bold and
// rounded flat styles, which the grown size leaves out).
int FrameAmount(TFrameStyleEx style, int bevelWidth, bool flatBold) {
    // Example: with a bevel width of 3, fsStatus reaches in 3 pixels, while fsFlatBold reaches in
    // 2 for TextArea but adds 0 in GrowByBorders.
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
    case fsFlatBold:
    case fsFlatRounded:
        return flatBold ? 2 : 0;
    default:
        return 0;
    }
}

} // namespace

TFrLabel::TFrLabel(TComponent* owner) : TCustomLabel(owner) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    SetColor(clBtnFace);
    SetParentColor(true);
    // The font colour and the shown colour both start from the font; Loaded takes them again from
    // the loaded font.
    fontColor_ = currentColor_ = Font()->Color();
    TFrBlinkingControlsList::Join(this);
}

TFrLabel::~TFrLabel() {
    // The label takes itself out of its controller and out of the blinking list it joined in the
    // constructor.
    if (frameController_ != nullptr)
        frameController_->RemoveControl(this);
    TFrBlinkingControlsList::Leave(this);
}

void TFrLabel::DeclareProperties(TPropertyList& p) {
    using C = TFrLabel;
    p.Add("Angle", &C::Angle, &C::SetAngle).Default(0);
    p.Add("Rotation", &C::Rotation, &C::SetRotation).Default(roNone);
    p.Add("CenterPoint", &C::CenterPoint, &C::SetCenterPoint).Default(cpCenter);
    p.Add("Blinking", &C::Blinking, &C::SetBlinking).Default(false);
    p.Add("BlinkColor", &C::BlinkColor, &C::SetBlinkColor, TColorTypeInfo()).Default(clHighlight);
    // The blink intervals belong to the blinking list, not to the label. Both accessors ignore the
    // instance, so a value set through any label holds for all of them.
    p.AddFn<C>(
         "BlinkIntervalOff", [](C*) { return C::BlinkIntervalOff(); },
         [](C*, int v) { C::SetBlinkIntervalOff(v); })
        .Default(500);
    p.AddFn<C>(
         "BlinkIntervalOn", [](C*) { return C::BlinkIntervalOn(); },
         [](C*, int v) { C::SetBlinkIntervalOn(v); })
        .Default(500);
    p.Add("BorderOuter", &C::BorderOuter, &C::SetBorderOuter).Default(fsNone);
    p.Add("BorderInner", &C::BorderInner, &C::SetBorderInner).Default(fsNone);
    p.Add("BorderSides", &C::BorderSides, &C::SetBorderSides).Default(AllSides);
    p.Add("BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(0);
    p.Add("BevelWidth", &C::BevelWidth, &C::SetBevelWidth).Default(1);
    p.Add("BorderColor", &C::BorderColor, &C::SetBorderColor, TColorTypeInfo()).Default(clBtnFace);
    p.Add("BorderHighlight", &C::BorderHighlight, &C::SetBorderHighlight, TColorTypeInfo())
        .Default(clBtnHighlight);
    p.Add("BorderShadow", &C::BorderShadow, &C::SetBorderShadow, TColorTypeInfo())
        .Default(clBtnShadow);
    p.Add("FlatColor", &C::FlatColor, &C::SetFlatColor, TColorTypeInfo()).Default(clBtnShadow);
    p.Add("FlatColorAdjustment", &C::FlatColorAdjustment, &C::SetFlatColorAdjustment).Default(30);
    p.Add("CondenseCaption", &C::CondenseCaption, &C::SetCondenseCaption).Default(ccNone);
    p.Add("FlyByEnabled", &C::FlyByEnabled, &C::SetFlyByEnabled).Default(false);
    p.Add("FlyByColor", &C::FlyByColor, &C::SetFlyByColor, TColorTypeInfo()).Default(clHighlight);
    p.Add("TextStyle", &C::TextStyle, &C::SetTextStyle).Default(tsNormal);
    p.Add("LightTextStyle", &C::LightTextStyle, &C::SetLightTextStyle).Default(false);
    p.Add("HighlightColor", &C::HighlightColor, &C::SetHighlightColor, TColorTypeInfo())
        .Default(clBtnHighlight);
    p.Add("ShadowColor", &C::ShadowColor, &C::SetShadowColor, TColorTypeInfo())
        .Default(clBtnShadow);
    p.Add("ShadowDepth", &C::ShadowDepth, &C::SetShadowDepth).Default(2);
    p.Add("TextMargin", &C::TextMargin, &C::SetTextMargin).Default(0);
    p.Add("FrameController", &C::FrameController, &C::SetFrameController);
    p.Add("FrameControllerNotifications", &C::FrameControllerNotifications,
          &C::SetFrameControllerNotifications)
        .Default(AllFrameControllerNotifications);
}

void TFrLabel::DefineProperties(TFiler* filer) {
    TCustomLabel::DefineProperties(filer);
    // Older descriptions hold it as a set or as a name: whatever it holds is passed over.
    filer->DefineProperty(
        "FrameSides", [](TReader* reader) { reader->SkipValue(); }, nullptr, false);
}

// ---- setters ------------------------------------------------------------------------------------

void TFrLabel::SetAngle(int v) {
    // Normalising first makes 360 equal 0 and -90 equal 270, so these count as no change.
    v = NormalizeAngle(v);
    if (v == angle_)
        return;
    angle_ = v;
    // A nonzero angle needs a turning mode, so roNone becomes roFlat; any other mode is kept.
    if (v != 0 && rotation_ == roNone)
        rotation_ = roFlat;
    // While a description is read the font is left alone, and Loaded switches to an outline font
    // once everything is in.
    if (v != 0 && !InLoading())
        UseOutlineFont();
    AdjustSize();
    Invalidate();
}

void TFrLabel::SetRotation(TRotation v) {
    if (v == rotation_)
        return;
    rotation_ = v;
    if (v != roNone && !InLoading())
        UseOutlineFont();
    // roNone and roFlat both start again from angle 0, and roFlat also resets the centre point to
    // cpCenter.
    if (v == roNone || v == roFlat)
        angle_ = 0;
    if (v == roFlat)
        centerPoint_ = cpCenter;
    if (!InLoading())
        AdjustSize(); // the angle may be 0 again: an auto-sized label takes the upright size
    Invalidate();
}

void TFrLabel::UseOutlineFont() {
    // Only an outline font can be drawn at an angle.
    if (FontIsTrueType(*Font()))
        return;
    // settingFont_ marks this font change as the label's own, so the CM_FONTCHANGED handling skips
    // FollowFont and the angle check.
    settingFont_ = true;
    Font()->SetName("Verdana");
    settingFont_ = false;
}

void TFrLabel::SetBlinking(bool v) {
    if (v == blinking_)
        return;
    blinking_ = v;
    // Switching off brings back the font colour at once and draws it now. Switching on changes
    // nothing here; the colour changes only when CM_BLINKSTATE arrives.
    if (!v) {
        currentColor_ = fontColor_;
        Repaint();
    }
}

int TFrLabel::BlinkIntervalOff() {
    return static_cast<int>(TFrBlinkingControlsList::IntervalOff());
}
void TFrLabel::SetBlinkIntervalOff(int v) {
    // Example: 70000 is stored as 65535 and -5 as 0.
    TFrBlinkingControlsList::SetIntervalOff(static_cast<unsigned>(std::clamp(v, 0, 0xFFFF)));
}
int TFrLabel::BlinkIntervalOn() {
    return static_cast<int>(TFrBlinkingControlsList::IntervalOn());
}
void TFrLabel::SetBlinkIntervalOn(int v) {
    TFrBlinkingControlsList::SetIntervalOn(static_cast<unsigned>(std::clamp(v, 0, 0xFFFF)));
}

void TFrLabel::SetCondenseCaption(TFrCondenseCaption v) {
    if (v == condenseCaption_)
        return;
    condenseCaption_ = v;
    // Mended: not while a description is read. An AutoSize set on again after the condensing
    // (true, its default, so not written) was switched off by the condensing read after it.
    if (v != ccNone && !InLoading())
        SetAutoSize(false);
    Invalidate();
}

void TFrLabel::SetFlyByEnabled(bool v) {
    if (v == flyByEnabled_)
        return;
    flyByEnabled_ = v;
    // Switched off while under the pointer, the label drops the fly-by colour now instead of
    // keeping it until the pointer leaves.
    if (!v && hovered_) {
        hovered_ = false;
        currentColor_ = savedColor_;
        Invalidate();
    }
}

void TFrLabel::SetFrameController(TFrFrameController* v) {
    SwitchFrameController(this, frameController_, v);
}

void TFrLabel::Notification(TComponent* component, TOperation operation) {
    TCustomLabel::Notification(component, operation);
    if (operation == opRemove)
        ForgetRemovedController(frameController_, component);
}

void TFrLabel::FramingChanged() {
    // Nothing is copied while there is no controller or while its frame is hidden.
    if (frameController_ == nullptr || !frameController_->FrameVisible())
        return;
    // Through the setters: a frame the controller gives an auto-sized label sizes it again.
    if (notifications_.Contains(fcpFrameStyle))
        SetBorderOuter(frameController_->FrameStyle());
    if (notifications_.Contains(fcpFrameSides))
        SetBorderSides(frameController_->FrameSides());
    if (notifications_.Contains(fcpFrameColor)) {
        SetFlatColor(frameController_->FrameColor());
        SetFlatColorAdjustment(0);
    }
    // Color is set before ParentColor, so a controller with ParentColor on leaves the label
    // following its parent. The highlight and shadow below are worked out from the label's
    // resulting Color().
    if (notifications_.Contains(fcpColor))
        SetColor(frameController_->Color());
    if (notifications_.Contains(fcpParentColor))
        SetParentColor(frameController_->ParentColor());
    if (notifications_.Contains(fcpColor)) {
        SetBorderHighlight(LightenColor(Color(), 100));
        SetBorderShadow(DarkenColor(Color(), 50));
    }
    Invalidate();
}

// ---- messages -----------------------------------------------------------------------------------

void TFrLabel::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_BLINKQUERY:
        TCustomLabel::WndProc(message);
        // The inherited handling runs, but the answer is the label's own: 1 while blinking, 0
        // otherwise.
        message.Result = blinking_ ? 1 : 0;
        return;
    case CM_BLINKSTATE:
        // The phase message is not passed on; a label that has stopped blinking ignores it and
        // keeps its font colour.
        if (blinking_)
            ShowBlinkState(message.WParam != 0);
        return;
    case CM_FONTCHANGED:
        TCustomLabel::WndProc(message);
        // Only a change made from outside after loading counts. The colours follow the new font,
        // and the angle drops to 0 when the new font is not TrueType; the rotation mode is left as
        // it was.
        if (!InLoading() && !settingFont_) {
            FollowFont();
            if (angle_ != 0 && !FontIsTrueType(*Font()))
                angle_ = 0;
        }
        return;
    case CM_MOUSEENTER:
        TCustomLabel::WndProc(message);
        // A label being designed keeps its colour under the pointer.
        if (flyByEnabled_ && !hovered_ && !ComponentState().Contains(csDesigning)) {
            // hovered_ keeps a second enter from overwriting savedColor_ with the fly-by colour.
            // The colour saved is the one shown, so a blink colour showing on entry is what comes
            // back on leaving.
            hovered_ = true;
            savedColor_ = currentColor_;
            currentColor_ = flyByColor_;
            Invalidate();
        }
        return;
    case CM_MOUSELEAVE:
        TCustomLabel::WndProc(message);
        // Restores only what an enter saved; a leave with no matching enter changes nothing.
        if (hovered_) {
            hovered_ = false;
            currentColor_ = savedColor_;
            Invalidate();
        }
        return;
    default:
        break;
    }
    TCustomLabel::WndProc(message);
}

void TFrLabel::FollowFont() {
    fontColor_ = Font()->Color();
    // While blinking, the shown colour belongs to the blink cycle; the new font colour shows at
    // the next off phase, through ShowBlinkState.
    if (!blinking_)
        currentColor_ = fontColor_;
}

void TFrLabel::Loaded() {
    TCustomLabel::Loaded();
    // The setters skip the font change while reading, so it is done here once: an angle read
    // without a turning mode gets roFlat, and any mode gets an outline font. The size is then
    // worked out with every property in place.
    if (rotation_ == roNone && angle_ != 0)
        rotation_ = roFlat;
    if (rotation_ != roNone)
        UseOutlineFont();
    fontColor_ = currentColor_ = Font()->Color();
    AdjustSize();
}

void TFrLabel::ShowBlinkState(bool on) {
    currentColor_ = on ? blinkColor_ : fontColor_;
    Repaint();
}

// ---- size ---------------------------------------------------------------------------------------

TRect TFrLabel::TextArea() const {
    TRect r = Rect(0, 0, Width(), Height());
    // Each frame reaches in only on the sides in BorderSides, then BorderWidth and TextMargin come
    // off all four sides. Example: a 100×30 label with outer fsRaised (2) and inner fsFlat (1) on
    // all sides, BorderWidth 1 and TextMargin 2 gives 2+1 = 3, then 3+3 = 6, so (6, 6, 94, 24).
    for (TFrameStyleEx style : {borderOuter_, borderInner_}) {
        const int a = FrameAmount(style, bevelWidth_, true);
        if (borderSides_.Contains(sdLeft))
            r.Left += a;
        if (borderSides_.Contains(sdTop))
            r.Top += a;
        if (borderSides_.Contains(sdRight))
            r.Right -= a;
        if (borderSides_.Contains(sdBottom))
            r.Bottom -= a;
    }
    InflateRect(r, -borderWidth_ - textMargin_, -borderWidth_ - textMargin_);
    return r;
}

unsigned TFrLabel::TextFormat() const {
    unsigned flags = DrawFlags();
    // ccAtEnd and ccWithinPath add an end or a path ellipsis to the label's own draw flags; ccNone
    // adds neither.
    if (condenseCaption_ == ccAtEnd)
        flags |= DT_END_ELLIPSIS;
    else if (condenseCaption_ == ccWithinPath)
        flags |= DT_PATH_ELLIPSIS;
    return flags;
}

void TFrLabel::GrowByBorders(int& width, int& height) const {
    for (TFrameStyleEx style : {borderOuter_, borderInner_}) {
        const int a = FrameAmount(style, bevelWidth_, false);
        width += (borderSides_.Contains(sdLeft) ? a : 0) + (borderSides_.Contains(sdRight) ? a : 0);
        height +=
            (borderSides_.Contains(sdTop) ? a : 0) + (borderSides_.Contains(sdBottom) ? a : 0);
    }
    width += 2 * borderWidth_;
    height += 2 * borderWidth_;
    const bool rotated = rotation_ == roFlat && angle_ != 0;
    // The full shadow depth is added only when the text is not turned flat by an angle; a flat
    // turn adds half the depth further down.
    if (textStyle_ == tsShadow && !rotated) {
        width += shadowDepth_;
        height += shadowDepth_;
    }
    // Only a flat turn by an angle other than 0 or 180 changes the box; other turning modes keep
    // the upright size.
    if (rotation_ != roFlat || angle_ == 0 || angle_ == 180)
        return;
    if (textStyle_ == tsShadow) {
        width += shadowDepth_ / 2;
        height += shadowDepth_ / 2;
    }
    // A w×h box turned by phi becomes cos·w + sin·h wide and sin·w + cos·h high. The angle is
    // taken modulo 90, so 90 and 270 give 0 there and get pi/2 instead, which swaps width and
    // height. Example: 100×20 at 30 degrees gives 0.866·100 + 0.5·20 → 97 wide and 0.5·100 +
    // 0.866·20 → 67 high.
    double phi = (angle_ % 90) * std::numbers::pi / 180.0;
    if (angle_ == 90 || angle_ == 270)
        phi += std::numbers::pi / 2;
    const double w = width, h = height;
    width = static_cast<int>(std::lround(std::cos(phi) * w + std::sin(phi) * h));
    height = static_cast<int>(std::lround(std::sin(phi) * w + std::cos(phi) * h));
}

bool TFrLabel::CanAutoSize(int& newWidth, int& newHeight) {
    // While a description is read no size is worked out; Loaded calls AdjustSize afterwards.
    if (ComponentState().Contains(csReading))
        return false;
    TCanvas canvas;
    canvas.Font()->Assign(Font());
    TRect r = TextArea();
    // The area is moved to the origin so DT_CALCRECT measures within its width. An empty caption
    // is measured as a space so the label keeps one line's height.
    OffsetRect(r, -r.Left, -r.Top);
    const std::string caption = Caption();
    canvas.DrawText(caption.empty() ? std::string(" ") : caption, r, TextFormat() | DT_CALCRECT);
    int w = r.Width(), h = r.Height();
    if (rotation_ == roFlat && angle_ != 0) {
        // The turned text's own box: its width along the line and one line high. Turned text is
        // drawn as one line; measured as flat text in the label's area (narrow once turned) with
        // WordWrap or line breaks, it gave a size of several short lines, too short for that one
        // line, and the turned caption was cut off.
        w = canvas.TextWidth(Caption());
        h = canvas.TextHeight("Pp");
    }
    GrowByBorders(w, h);
    // GrowByBorders adds the borders and shadow but not the margin TextArea took off, so the
    // margin is added back here on both sides.
    w += 2 * textMargin_;
    h += 2 * textMargin_;
    // Example: Left 10, Width 100 and a new width of 80 give Left 30, keeping the right edge at
    // 110.
    if ((TextFormat() & DT_RIGHT) != 0) // the right edge of right-aligned text stays
        SetLeft(Left() + Width() - w);
    newWidth = w;
    newHeight = h;
    return true;
}
