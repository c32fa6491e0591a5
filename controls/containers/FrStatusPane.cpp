/*
 * Paints a windowless status pane: Paint draws the frame and then the caption, in currentColor_,
 * inside CaptionRect. The pane joins the program-wide blinking list on creation and leaves it on
 * destruction; it answers CM_BLINKQUERY with whether it blinks and CM_BLINKSTATE by swapping
 * currentColor_ between blinkColor_ and fontColor_. While parentFillColor_ is set, fillColor_
 * follows the control's Color, refreshed on colour notices and in Loaded. A frame controller can
 * push style and colours through FramingChanged, filtered by notifications_.
 */
#include "controls/containers/FrStatusPane.h"

#include "controls/common/FrBlinkingList.h"
#include "controls/containers/FrContainerSupport.h"
#include "controls/paint/FrColors.h"
#include "controls/storage/FrPublished.h"
#include "platform/forms/CustomAction.h"

TFrCustomStatusPane::TFrCustomStatusPane(TComponent* owner) : TGraphicControl(owner) {
    // The pane starts transparent, so it must not claim to be opaque; SetTransparent switches
    // csOpaque from here on.
    SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    SetBounds(Left(), Top(), 100, 20);
    SetParentColor(true);
    fillColor_ = Color();
    fontColor_ = currentColor_ = Font()->Color();
    TFrBlinkingControlsList::Join(this);
}

TFrCustomStatusPane::~TFrCustomStatusPane() {
    // Takes the pane off its controller's list before it goes.
    if (frameController_ != nullptr)
        frameController_->RemoveControl(this);
    TFrBlinkingControlsList::Leave(this);
}

// Hides inherited properties and declares the rest with defaults matching the field initialisers;
// FillColor has no default and is stored only while it does not follow the parent.
void TFrCustomStatusPane::DeclareProperties(TPropertyList& p) {
    using C = TFrCustomStatusPane;
    for (const char* name : {"BiDiMode", "ParentBiDiMode", "Cursor", "Hint", "Action", "OnResize"})
        p.Hide(name);
    DeclareAboutProperty<C>(p);
    p.Add("Alignment", &C::Alignment, &C::SetAlignment).Default(taLeftJustify);
    p.Add("AutoHint", &C::AutoHint, &C::SetAutoHint).Default(false);
    p.Add("BlinkColor", &C::BlinkColor, &C::SetBlinkColor, TColorTypeInfo()).Default(clHighlight);
    p.Add("Blinking", &C::Blinking, &C::SetBlinking).Default(false);
    // The blink intervals are static: the lambdas ignore the instance, so setting them on one pane
    // changes them for every blinking control.
    p.AddFn<C>(
         "BlinkIntervalOff", [](C*) { return C::BlinkIntervalOff(); },
         [](C*, int v) { C::SetBlinkIntervalOff(v); })
        .Default(500);
    p.AddFn<C>(
         "BlinkIntervalOn", [](C*) { return C::BlinkIntervalOn(); },
         [](C*, int v) { C::SetBlinkIntervalOn(v); })
        .Default(500);
    p.Add("BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(1);
    p.Add("CaptionOffset", &C::CaptionOffset, &C::SetCaptionOffset).Default(2);
    p.Add("DefaultWidth", &C::DefaultWidth, &C::SetDefaultWidth).Default(40);
    p.Add("FillColor", &C::FillColor, &C::SetFillColor, TColorTypeInfo())
        .Stored(&C::IsFillColorStored);
    p.Add("FlatColor", &C::FlatColor, &C::SetFlatColor, TColorTypeInfo()).Default(clBtnShadow);
    p.Add("FlatColorAdjustment", &C::FlatColorAdjustment, &C::SetFlatColorAdjustment).Default(30);
    p.Add("FrameStyle", &C::FrameStyle, &C::SetFrameStyle, FrameStyleTypeInfo()).Default(fsFlat);
    p.Add("FrameController", &C::FrameController, &C::SetFrameController);
    p.Add("FrameControllerNotifications", &C::FrameControllerNotifications,
          &C::SetFrameControllerNotifications)
        .Default(AllFrameControllerNotifications);
    p.Add("ParentFillColor", &C::ParentFillColor, &C::SetParentFillColor).Default(true);
    p.Add("Transparent", &C::Transparent, &C::SetTransparent).Default(true);
    DeclareInertProperties<C>(p, false);
    p.Redeclare("Width").Default(100);
    p.Redeclare("Height").Default(20);
}

// ---- setters ------------------------------------------------------------------------------------

void TFrCustomStatusPane::SetAlignment(TAlignment v) {
    // Change assigns and invalidates only when the value differs.
    Change(alignment_, v);
}
void TFrCustomStatusPane::SetBlinkColor(TColor v) {
    Change(blinkColor_, v);
}
void TFrCustomStatusPane::SetBorderWidth(int v) {
    Change(borderWidth_, v);
}
void TFrCustomStatusPane::SetFlatColor(TColor v) {
    Change(flatColor_, v);
}
void TFrCustomStatusPane::SetFlatColorAdjustment(int v) {
    Change(flatColorAdjustment_, v);
}
void TFrCustomStatusPane::SetFrameStyle(TFrameStyle v) {
    // The style is checked before it is compared and stored.
    Change(frameStyle_, CheckedFrameStyle(v));
}

void TFrCustomStatusPane::SetDefaultWidth(int v) {
    if (v == defaultWidth_)
        return;
    defaultWidth_ = v;
    // The default width is what PreferredWidth returns for an empty caption, so autosizing is
    // asked again.
    AdjustSize();
}

void TFrCustomStatusPane::SetCaptionOffset(int v) {
    if (v == captionOffset_)
        return;
    captionOffset_ = v;
    // The offset both moves the text and enters PreferredWidth, so the pane repaints and resizes.
    Invalidate();
    AdjustSize();
}

void TFrCustomStatusPane::SetBlinking(bool v) {
    if (v == blinking_)
        return;
    blinking_ = v;
    // Switched on, the next tick of the blinking list sets the colour.
    if (!v) {
        // Switched off, the font colour returns at once; Repaint paints now instead of waiting for
        // the next paint.
        currentColor_ = fontColor_;
        Repaint();
    }
}

int TFrCustomStatusPane::BlinkIntervalOff() {
    return static_cast<int>(TFrBlinkingControlsList::IntervalOff());
}
void TFrCustomStatusPane::SetBlinkIntervalOff(int v) {
    // Negative values are clamped before the cast to unsigned: -5 becomes 0 instead of wrapping to
    // a huge interval.
    TFrBlinkingControlsList::SetIntervalOff(static_cast<unsigned>(std::max(v, 0)));
}
int TFrCustomStatusPane::BlinkIntervalOn() {
    return static_cast<int>(TFrBlinkingControlsList::IntervalOn());
}
void TFrCustomStatusPane::SetBlinkIntervalOn(int v) {
    TFrBlinkingControlsList::SetIntervalOn(static_cast<unsigned>(std::max(v, 0)));
}

void TFrCustomStatusPane::SetFillColor(TColor v) {
    if (v == fillColor_)
        return;
    fillColor_ = v;
    // An explicit fill colour ends following the parent, which also makes IsFillColorStored true.
    parentFillColor_ = false;
    Invalidate();
}

void TFrCustomStatusPane::SetParentFillColor(bool v) {
    if (v == parentFillColor_)
        return;
    parentFillColor_ = v;
    // The colour notice makes WndProc copy Color into fillColor_; while loading, Loaded does that
    // instead.
    if (Parent() != nullptr && !InLoading())
        Perform(CM_PARENTCOLORCHANGED);
}

void TFrCustomStatusPane::SetTransparent(bool v) {
    if (v == transparent_)
        return;
    transparent_ = v;
    SetControlStyle(v ? ControlStyle() - TControlStyle{csOpaque}
                      : ControlStyle() + TControlStyle{csOpaque});
    Invalidate();
}

void TFrCustomStatusPane::SetFrameController(TFrFrameController* v) {
    SwitchFrameController(this, frameController_, v);
}

void TFrCustomStatusPane::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove)
        ForgetRemovedController(frameController_, component);
}

void TFrCustomStatusPane::FramingChanged() {
    // Nothing is taken from a controller whose frame is hidden.
    if (frameController_ == nullptr || !frameController_->FrameVisible())
        return;
    if (notifications_.Contains(fcpFrameStyle))
        SetFrameStyle(frameController_->FrameStyle());
    if (notifications_.Contains(fcpFrameColor)) {
        SetFlatColor(frameController_->FrameColor());
        // The controller's frame colour is used as given, with no lightness adjustment.
        SetFlatColorAdjustment(0);
    }
    if (notifications_.Contains(fcpColor))
        SetFillColor(frameController_->Color());
    if (notifications_.Contains(fcpParentColor))
        SetParentColor(frameController_->ParentColor());
    Invalidate();
}

bool TFrCustomStatusPane::ExecuteAction(TBasicAction* action) {
    auto* hint = dynamic_cast<THintAction*>(action);
    if (!autoHint_ || hint == nullptr)
        return TGraphicControl::ExecuteAction(action);
    SetCaption(hint->Hint());
    return true;
}

// ---- size ---------------------------------------------------------------------------------------

int TFrCustomStatusPane::PreferredWidth() {
    // Measures the caption in the pane's font; a 50-pixel text with border 1 and offset 2 gives 50
    // + 2 + 2 + 6 = 60.
    const std::string caption = Caption();
    if (caption.empty())
        return defaultWidth_;
    TCanvas screen;
    screen.Font()->Assign(Font());
    TRect r = Rect(0, 0, 0, 0);
    screen.DrawText(caption, r, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    return r.Width() + 2 * borderWidth_ + captionOffset_ + 6;
}

bool TFrCustomStatusPane::CanAutoSize(int& newWidth, int&) {
    // Only the width is set; the height stays as it is.
    newWidth = PreferredWidth();
    return true;
}

TRect TFrCustomStatusPane::CaptionRect() const {
    TRect r = Rect(0, 0, Width(), Height());
    int inset = borderWidth_;
    // The inset is the border plus 1 for flat, status and popup frames, plus 2 for other styles,
    // plus nothing for fsNone; a 100 x 20 flat pane with border 1 gives (2, 2, 98, 18).
    switch (frameStyle_) {
    case fsNone:
        break;
    case fsFlat:
    case fsStatus:
    case fsPopup:
        inset += 1;
        break;
    default:
        inset += 2;
        break;
    }
    InflateRect(r, -inset, -inset);
    return r;
}

// ---- messages -----------------------------------------------------------------------------------

void TFrCustomStatusPane::ContextPopup(TPoint mousePos, bool& handled) {
    if (inert_.OnContextPopup)
        inert_.OnContextPopup(this, mousePos, handled);
}

void TFrCustomStatusPane::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_MOUSEENTER: // a pane being designed takes no notice of the pointer entering
        // Returns without passing the message on, so the base class never sees it.
        if (ComponentState().Contains(csDesigning))
            return;
        break;
    case CM_BLINKQUERY:
        // The base class handles the query first; its result is then replaced by the pane's own
        // answer.
        TGraphicControl::WndProc(message);
        message.Result = blinking_ ? 1 : 0;
        return;
    case CM_BLINKSTATE:
        // Handled here alone; a pane that does not blink ignores the state.
        if (blinking_)
            ShowBlinkState(message.WParam != 0);
        return;
    case CM_FONTCHANGED:
        if (!InLoading()) {
            fontColor_ = Font()->Color();
            // While blinking, currentColor_ is left for the next blink state to set.
            if (!blinking_)
                currentColor_ = fontColor_;
        }
        break;
    case CM_COLORCHANGED:
    case CM_PARENTCOLORCHANGED:
        TGraphicControl::WndProc(message);
        // The fill colour follows the control's colour only while parentFillColor_ is set.
        if (parentFillColor_)
            fillColor_ = Color();
        Invalidate();
        return;
    default:
        break;
    }
    TGraphicControl::WndProc(message);
}

void TFrCustomStatusPane::Loaded() {
    TGraphicControl::Loaded();
    // A pane whose ParentColor is off ends loading non-transparent, so PaintPaneFrame fills it
    // with Color.
    if (!ParentColor())
        transparent_ = false;
    if (parentFillColor_)
        fillColor_ = Color();
    // Both colours restart from the loaded font, so blinking resumes from the font colour.
    fontColor_ = currentColor_ = Font()->Color();
    AdjustSize();
}

void TFrCustomStatusPane::ShowBlinkState(bool on) {
    currentColor_ = on ? blinkColor_ : fontColor_;
    Repaint();
}

// ---- painting -----------------------------------------------------------------------------------

void TFrCustomStatusPane::Paint() {
    PaintPaneFrame();
    PaintCaptionText(Caption());
}

void TFrCustomStatusPane::PaintPaneFrame() {
    TCanvas* canvas = Canvas();
    TRect r = Rect(0, 0, Width(), Height());
    // Only an opaque pane is filled whole, and with Color; fillColor_ backs only the text.
    if (!transparent_) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(r);
    }
    canvas->Pen()->SetWidth(1);
    // The frame is drawn borderWidth_ pixels inside the pane's edge.
    InflateRect(r, -borderWidth_, -borderWidth_);
    if (frameStyle_ != fsFlat) {
        PaintFrameStyleSides(canvas, r, frameStyle_, AllSides);
        return;
    }
    // The flat frame uses flatColor_ with its lightness moved by flatColorAdjustment_.
    PaintOpenCornerOutline(canvas, r, AdjustColorLightness(flatColor_, flatColorAdjustment_));
}

void TFrCustomStatusPane::PaintCaptionText(const std::string& text) {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(Enabled() ? currentColor_ : clGrayText);
    const TRect t = CaptionRect();
    // Right-to-left layout mirrors left and right alignment.
    const TAlignment a = UseRightToLeftAlignment() ? MirroredAlignment(alignment_) : alignment_;
    // Centred by default: a caption rectangle from 2 to 98 gives x = 50.
    int x = t.Left + (t.Right - t.Left) / 2;
    unsigned align = TA_CENTER;
    if (a == taLeftJustify) {
        x = t.Left + captionOffset_ + 1;
        align = TA_LEFT;
    } else if (a == taRightJustify) {
        x = t.Right - captionOffset_ - 1;
        align = TA_RIGHT;
    }
    // Centres one line by the height of "Pp": from top 2 to bottom 18 with a height of 13 gives y
    // = 2 + (16 - 13) / 2 = 3.
    const int y = t.Top + (t.Bottom - t.Top - canvas->TextHeight("Pp")) / 2;
    // The colour first: giving a clear brush a colour makes it solid again.
    canvas->Brush()->SetColor(fillColor_);
    // A transparent pane draws its text with a clear brush, so the text's background is not
    // filled.
    canvas->Brush()->SetStyle(transparent_ ? bsClear : bsSolid);
    const unsigned saved = canvas->SetTextAlign(align | TA_TOP);
    canvas->SetTextFlags(UseRightToLeftReading() ? ETO_RTLREADING : 0u);
    canvas->TextRect(t, x, y, text);
    // Restores the text flags and alignment so later drawing on the canvas is unaffected.
    canvas->SetTextFlags(0);
    canvas->SetTextAlign(saved);
}
