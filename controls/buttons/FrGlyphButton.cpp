/*
 * Serves as the common base of the framed check box and radio button: it stores their colour and
 * behaviour properties, ties Checked to an action, takes colours from a frame controller and
 * paints the control off-screen. Most setters store the new value and repaint only when it
 * differs; those that alter what lies under the glyph also mark the cached background stale. Paint
 * reuses a control-sized background bitmap that RefreshBackground rebuilds only when it is stale
 * or the size changed, lays the descendant's state glyph over it pixel by pixel, adds caption and
 * focus box, then copies the finished picture to the control in one draw. The glyph cell size
 * follows the custom strip (its width split over GlyphStates) or falls back to GlyphSize.
 */
#include "controls/buttons/FrGlyphButton.h"

#include "controls/paint/FrBitmaps.h"
#include "controls/paint/FrColors.h"
#include "controls/paint/FrFrames.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PostedKeys.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace {

// The glyph's side: the caption stands left or right of it, never centred, so a description
// naming taCenter is refused.
const TTypeInfo* LeftRightTypeInfo() {
    // The static local is built once, so the pointer handed to the property list stays valid for
    // every later call.
    static const TTypeInfo info =
        TTypeInfo::Enumeration("TLeftRight", {"taLeftJustify", "taRightJustify"});
    return &info;
}

} // namespace

TFrCustomGlyphButton::TFrCustomGlyphButton(TComponent* owner)
    : TFrCustomButton(owner), customGlyphs_(std::make_unique<TBitmap>()) {
    // Any change to the strip sets UseCustomGlyphs from its contents (on when it holds pixels, off
    // when empty), then recomputes the cell size and repaints over a fresh background.
    customGlyphs_->OnChange = [this](TObject*) {
        useCustomGlyphs_ = !customGlyphs_->Empty();
        UpdateGlyphSize();
        InvalidateBackground();
        Invalidate();
    };
    // Goes through the setter so the starting value matches the declared default avTop.
    SetAlignmentVertical(avTop);
}

TFrCustomGlyphButton::~TFrCustomGlyphButton() {
    // Unregisters from a controller still set; Notification clears the field when the controller
    // is removed first, so no call is made on a gone controller.
    if (frameController_ != nullptr)
        frameController_->RemoveControl(this);
}

void TFrCustomGlyphButton::DeclareProperties(TPropertyList& p) {
    using B = TFrCustomGlyphButton;
    p.Add("AlignmentVertical", &B::AlignmentVertical, &B::SetAlignmentVertical).Default(avTop);
    p.Add("Alignment", &B::Alignment, &B::SetAlignment, LeftRightTypeInfo())
        .Default(taRightJustify);
    // Checked is written to the stream only when no action link supplies it (see IsCheckedStored).
    p.Add("Checked", &B::GetChecked, &B::SetChecked).Default(false).Stored(&B::IsCheckedStored);
    p.Add("CustomGlyphs", &B::CustomGlyphs, &B::SetCustomGlyphs);
    // Mended: written whenever it differs from what the strip read before it sets (on for a strip
    // that is not empty); a box whose strip was switched off came back using it.
    p.Add("UseCustomGlyphs", &B::UseCustomGlyphs, &B::SetUseCustomGlyphs)
        .NoDefaultValue()
        .Stored(&B::IsUseCustomGlyphsStored);
    p.Add("FillColor", &B::FillColor, &B::SetFillColor, TColorTypeInfo()).Default(clWindow);
    p.Add("FocusColor", &B::FocusColor, &B::SetFocusColor, TColorTypeInfo()).Default(clWindow);
    p.Add("FrameColor", &B::FrameColor, &B::SetFrameColor, TColorTypeInfo()).Default(clBtnShadow);
    p.Add("DisabledColor", &B::DisabledColor, &B::SetDisabledColor, TColorTypeInfo())
        .Default(clBtnFace);
    p.Add("ReadOnly", &B::ReadOnly, &B::SetReadOnly).Default(false);
    p.Add("ReadOnlyColor", &B::ReadOnlyColor, &B::SetReadOnlyColor, TColorTypeInfo())
        .Default(clInfoBk);
    p.Add("ReadOnlyColorOnFocus", &B::ReadOnlyColorOnFocus, &B::SetReadOnlyColorOnFocus)
        .Default(false);
    p.Add("TransparentColor", &B::TransparentColor, &B::SetTransparentColor, TColorTypeInfo())
        .Default(GlyphKeyColor);
    p.Add("WinMaskColor", &B::WinMaskColor, &B::SetWinMaskColor, TColorTypeInfo())
        .Default(static_cast<TColor>(0x00FF00));
    p.Add("HotTrackStyle", &B::HotTrackStyle, &B::SetHotTrackStyle).Default(htsInterior);
    p.Add("TabOnEnter", &B::TabOnEnter, &B::SetTabOnEnter).Default(false);
    p.Add("FrameController", &B::FrameController, &B::SetFrameController);
    p.Add("FrameControllerNotifications", &B::FrameControllerNotifications,
          &B::SetFrameControllerNotifications)
        .Default(TFrFrameControllerNotifications::FromBits(AllFrameControllerNotifications));
}

// ---- properties ---------------------------------------------------------------------------------

void TFrCustomGlyphButton::Changed(bool changed) {
    // The new value is stored by every setter either way; this only decides whether a repaint is
    // needed.
    if (changed)
        Invalidate();
}

bool TFrCustomGlyphButton::IsUseCustomGlyphsStored() const {
    // True when the flag disagrees with the strip: a non-empty strip with the flag off gives false
    // == false, so it is stored; a non-empty strip with the flag on gives true == false, so it is
    // not.
    return useCustomGlyphs_ == customGlyphs_->Empty();
}

void TFrCustomGlyphButton::InvalidateBackground() {
    // Only marks the cache; the bitmap itself is rebuilt by RefreshBackground at the next Paint.
    backgroundStale_ = true;
}

void TFrCustomGlyphButton::SetAlignment(TAlignment value) {
    const bool changed = value != alignment_;
    alignment_ = value;
    Changed(changed);
}

void TFrCustomGlyphButton::SetCustomGlyphs(TBitmap* value) {
    // A null value empties the strip instead of copying from it.
    if (value != nullptr)
        customGlyphs_->Assign(*value);
    else
        customGlyphs_->SetSize(0, 0);
}

void TFrCustomGlyphButton::SetUseCustomGlyphs(bool value) {
    // Setting the same value returns early, so it neither recomputes the size nor repaints.
    if (value == useCustomGlyphs_)
        return;
    useCustomGlyphs_ = value;
    UpdateGlyphSize();
    InvalidateBackground();
    Invalidate();
}

void TFrCustomGlyphButton::UpdateGlyphSize() {
    // For example, a 117 x 13 strip with 9 states gives cells 13 wide and 13 high; the flag on
    // with an empty strip falls back to GlyphSize.
    if (useCustomGlyphs_ && !customGlyphs_->Empty()) {
        // A strip narrower than its cells gives cells 0 pixels wide: no glyph is drawn then.
        glyphWidth_ = customGlyphs_->Width() / GlyphStates();
        glyphHeight_ = customGlyphs_->Height();
    } else {
        glyphWidth_ = glyphHeight_ = GlyphSize;
    }
}

void TFrCustomGlyphButton::SetFillColor(TColor value) {
    const bool changed = value != fillColor_;
    fillColor_ = value;
    Changed(changed);
}

void TFrCustomGlyphButton::SetFocusColor(TColor value) {
    const bool changed = value != focusColor_;
    focusColor_ = value;
    Changed(changed);
}

void TFrCustomGlyphButton::SetFrameColor(TColor value) {
    const bool changed = value != frameColor_;
    frameColor_ = value;
    Changed(changed);
}

void TFrCustomGlyphButton::SetDisabledColor(TColor value) {
    const bool changed = value != disabledColor_;
    disabledColor_ = value;
    Changed(changed);
}

void TFrCustomGlyphButton::SetReadOnly(bool value) {
    const bool changed = value != readOnly_;
    readOnly_ = value;
    Changed(changed);
}

void TFrCustomGlyphButton::SetReadOnlyColor(TColor value) {
    const bool changed = value != readOnlyColor_;
    readOnlyColor_ = value;
    Changed(changed);
}

void TFrCustomGlyphButton::SetReadOnlyColorOnFocus(bool value) {
    const bool changed = value != readOnlyColorOnFocus_;
    readOnlyColorOnFocus_ = value;
    Changed(changed);
}

void TFrCustomGlyphButton::SetTransparentColor(TColor value) {
    const bool changed = value != transparentColor_;
    transparentColor_ = value;
    InvalidateBackground();
    Changed(changed);
}

void TFrCustomGlyphButton::SetWinMaskColor(TColor value) {
    const bool changed = value != winMaskColor_;
    winMaskColor_ = value;
    InvalidateBackground();
    Changed(changed);
}

void TFrCustomGlyphButton::SetHotTrackStyle(TFrButtonHotTrackStyle value) {
    const bool changed = value != hotTrackStyle_;
    hotTrackStyle_ = value;
    Changed(changed);
}

void TFrCustomGlyphButton::SetTransparent(bool value) {
    // Marked stale before the base call, so the next Paint rebuilds the background from the parent
    // or from Color to suit the new mode.
    InvalidateBackground();
    TFrCustomButton::SetTransparent(value);
}

void TFrCustomGlyphButton::SetFrameController(TFrFrameController* value) {
    ChangeFrameController(this, frameController_, value);
}

void TFrCustomGlyphButton::Notification(TComponent* component, TOperation operation) {
    TFrCustomButton::Notification(component, operation);
    // The base handles the notification first; then a removed controller is forgotten so
    // FramingChanged and the destructor never touch it.
    if (operation == opRemove && component == frameController_)
        frameController_ = nullptr;
}

// ---- the action ---------------------------------------------------------------------------------

bool TFrCheckedActionLink::IsCheckedLinked() const {
    // Checked counts as linked only while the button's state already equals the action's; once
    // they differ, the action no longer pushes Checked to it.
    return TWinControlActionLink::IsCheckedLinked() &&
           client_->GetChecked() == CustomAction()->Checked();
}

void TFrCheckedActionLink::SetChecked(bool value) {
    if (!IsCheckedLinked())
        return;
    // The guard raises clicksDisabled_ for this scope, so a Checked pushed from the action runs no
    // OnClick.
    TClicksDisabled quiet(client_);
    client_->SetChecked(value);
}

std::unique_ptr<TControlActionLink> TFrCustomGlyphButton::CreateActionLink() {
    return std::make_unique<TFrCheckedActionLink>(this);
}

void TFrCustomGlyphButton::ActionChange(TObject* sender, bool checkDefaults) {
    TFrCustomButton::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    // Senders that are not a TCustomAction are ignored; when defaults are checked, a button
    // already checked keeps its state and only an unchecked one takes the action's Checked.
    if (action == nullptr || (checkDefaults && GetChecked()))
        return;
    TClicksDisabled quiet(this);
    SetChecked(action->Checked());
}

bool TFrCustomGlyphButton::IsCheckedStored() const {
    return !ActionSupplies(ActionLink(), &TActionLink::IsCheckedLinked);
}

void TFrCustomGlyphButton::FramingChanged() {
    const TFrFrameController* fc = frameController_;
    // With no controller or an invisible frame nothing changes and the button keeps its own
    // colours.
    if (fc == nullptr || !fc->FrameVisible())
        return;
    // Any framing that applies also turns hot tracking on.
    SetHotTrack(true);
    const TFrFrameControllerNotifications n = notifications_;
    if (n.Contains(fcpColor))
        SetFillColor(fc->Color());
    if (n.Contains(fcpFrameColor))
        SetFrameColor(fc->FrameColor());
    if (n.Contains(fcpFocusColor))
        SetFocusColor(fc->FocusColor());
    if (n.Contains(fcpDisabledColor))
        SetDisabledColor(fc->DisabledColor());
    if (n.Contains(fcpReadOnlyColor))
        SetReadOnlyColor(fc->ReadOnlyColor());
    if (n.Contains(fcpReadOnlyColorOnFocus))
        SetReadOnlyColorOnFocus(fc->ReadOnlyColorOnFocus());
    if (n.Contains(fcpFrameHotTrack))
        SetHotTrackStyle(fc->FrameHotTrack() ? htsFrame : htsInterior);
    // This test reads hotTrackStyle_ after the line above may have set it, so the frame hot colour
    // is taken only when the style ends up htsFrame; with htsInterior the hover colours stay as
    // they were.
    if (n.Contains(fcpFrameHotColor) && hotTrackStyle_ == htsFrame)
        SetHotTrackColor(fc->FrameHotColor());
    Invalidate();
}

// ---- messages, keys and mouse -------------------------------------------------------------------

void TFrCustomGlyphButton::WndProc(TMessage& m) {
    switch (m.Msg) {
    // Answered here with 1 or 0 (never 2) and not passed on to the base.
    case BM_GETCHECK:
        m.Result = GetChecked() ? 1 : 0;
        return;
    case WM_ERASEBKGND:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_PARENTCOLORCHANGED:
        // These messages change the pixels behind the glyph, so the cache is marked stale before
        // the base handles them.
        InvalidateBackground();
        break;
    default:
        break;
    }
    TFrCustomButton::WndProc(m);
}

void TFrCustomGlyphButton::SetBounds(int left, int top, int width, int height) {
    // A new size makes the cached background the wrong size; a pure move keeps it.
    if (width != Width() || height != Height())
        InvalidateBackground();
    TFrCustomButton::SetBounds(left, top, width, height);
}

void TFrCustomGlyphButton::KeyDown(TKeyCode& key, TShiftState shift) {
    if (key == VK_RETURN && tabOnEnter_) {
        // Enter is swallowed and a Tab, with the keys held with it, is posted to the control:
        // it moves the focus on (back with Shift).
        key = 0;
        PostKeyDown(*this, VK_TAB, shift);
        return;
    }
    TFrCustomButton::KeyDown(key, shift);
}

void TFrCustomGlyphButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // usingMouse_ stays true for the whole left press and is cleared only after the base MouseUp,
    // so that handler still sees it set.
    if (button == mbLeft)
        usingMouse_ = true;
    TFrCustomButton::MouseDown(button, shift, x, y);
}

void TFrCustomGlyphButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TFrCustomButton::MouseUp(button, shift, x, y);
    if (button == mbLeft)
        usingMouse_ = false;
}

bool TFrCustomGlyphButton::FocusByAccelerator(TMessage& m) {
    if (!IsAccelerator(static_cast<char32_t>(m.WParam), Caption()) || !CanFocus())
        return false;
    SetFocus();
    m.Result = 1;
    return true;
}

// ---- painting -----------------------------------------------------------------------------------

TGlyphLook TFrCustomGlyphButton::Look() const {
    // Precedence is disabled, then pressed, then hover: a disabled control never shows as pressed
    // or hot.
    if (!Enabled())
        return TGlyphLook::Disabled;
    if (ShowDownVersion())
        return TGlyphLook::Pressed;
    if (MouseOverButton())
        return TGlyphLook::Hover;
    return TGlyphLook::Normal;
}

TGlyphKind TFrCustomGlyphButton::GlyphKind() const {
    // Custom glyphs need both the flag and a non-empty strip; otherwise themes decide, then
    // HotTrack picks flat or classic.
    if (useCustomGlyphs_ && !customGlyphs_->Empty())
        return TGlyphKind::Custom;
    if (UseThemes())
        return TGlyphKind::Themed;
    return HotTrack() ? TGlyphKind::Flat : TGlyphKind::Classic;
}

TFlatGlyph TFrCustomGlyphButton::FlatGlyph() const {
    TFlatGlyph g;
    g.Look = Look();
    g.HotTrackStyle = hotTrackStyle_;
    g.Interior = InteriorColor(g.Look);
    g.Frame = FlatFrameColor(g.Look);
    g.Mark = MarkColor();
    HotTrackColors(g.HoverStart, g.HoverStop);
    g.Back = Color();
    g.Transparent = Transparent();
    return g;
}

TColor TFrCustomGlyphButton::InteriorColor(TGlyphLook look) const {
    // A pressed glyph darkens the focus colour whatever the focus or read-only state.
    if (look == TGlyphLook::Pressed)
        return DarkenColor(focusColor_, 20);
    if (look == TGlyphLook::Disabled)
        return disabledColor_;
    // A focused read-only control shows readOnlyColor_ only when ReadOnlyColorOnFocus is set;
    // otherwise focus wins.
    if (Focused())
        return readOnly_ && readOnlyColorOnFocus_ ? readOnlyColor_ : focusColor_;
    return readOnly_ ? readOnlyColor_ : fillColor_;
}

TColor TFrCustomGlyphButton::FlatFrameColor(TGlyphLook look) const {
    if (look == TGlyphLook::Hover && hotTrackStyle_ == htsFrame) {
        TColor start, stop;
        HotTrackColors(start, stop);
        return stop;
    }
    return frameColor_;
}

// The caption stands right of the glyph for taRightJustify, left of it for taLeftJustify; every
// right-to-left reading mode exchanges the two (and right-aligns the caption).
bool TFrCustomGlyphButton::GlyphOnRight() const {
    // Left-to-right with taRightJustify gives false == true, so the glyph stands left and the
    // caption right; right-to-left with the same alignment gives true == true and moves the glyph
    // right.
    return UseRightToLeftReading() == (alignment_ == taRightJustify);
}

TPoint TFrCustomGlyphButton::GlyphOrigin() const {
    // For example, a control 17 high with a 13-high glyph centred gets y = (17 - 13) / 2 = 2; top
    // and bottom alignment keep a 2-pixel margin.
    const int x = GlyphOnRight() ? Width() - glyphWidth_ : 0;
    int y = 2;
    if (AlignmentVertical() == avCenter)
        y = (Height() - glyphHeight_) / 2;
    else if (AlignmentVertical() == avBottom)
        y = Height() - glyphHeight_ - 2;
    return {x, y};
}

TRect TFrCustomGlyphButton::CaptionRect() const {
    TRect r = ClientRect();
    // After a 1-pixel inset the glyph side loses its width plus a 4-pixel gap: a 13-wide glyph on
    // the left puts the caption's left edge at 1 + 17 = 18.
    InflateRect(r, -1, -1);
    if (GlyphOnRight())
        r.Right -= glyphWidth_ + 4;
    else
        r.Left += glyphWidth_ + 4;
    return r;
}

int TFrCustomGlyphButton::CustomCell(int state, int states) const {
    // With 3 states and state 1: enabled gives cell 1, pressed gives 4, disabled gives 7; being
    // disabled overrides being pressed.
    if (!Enabled())
        return 2 * states + state;
    return ShowDownVersion() ? states + state : state;
}

void TFrCustomGlyphButton::CopyCustomGlyph(TBitmap& glyph, int index) {
    // Cells lie side by side along the strip, each glyphWidth_ wide and the full strip height.
    const TRect cell = Bounds(index * glyphWidth_, 0, glyphWidth_, glyphHeight_);
    glyph.Canvas()->CopyRect(Rect(0, 0, glyphWidth_, glyphHeight_), customGlyphs_->Canvas(), cell);
}

// Does nothing here; descendants override it to touch up edges.
void TFrCustomGlyphButton::FinishTransparentGlyph(TCanvas*, TPoint) {}

// The glyph's key-coloured pixels show what lies below (Transparent) or the control's colour;
// custom glyphs show the window colour where they hold WinMaskColor.
void TFrCustomGlyphButton::LayGlyph(TCanvas* canvas, TBitmap& glyph, TPoint at) {
    // Both colours are turned to RGB so system colour values compare against the pixel values read
    // from the glyph.
    const TColor key = ColorToRGB(transparentColor_);
    const TColor mask = ColorToRGB(winMaskColor_);
    const bool custom = GlyphKind() == TGlyphKind::Custom;
    for (int y = 0; y < glyphHeight_; ++y)
        for (int x = 0; x < glyphWidth_; ++x) {
            TColor c = glyph.Canvas()->Pixel(x, y);
            // The key colour is tested first, so a pixel equal to both key and mask is handled as
            // key.
            if (c == key) {
                // Skipping the pixel leaves the background already drawn on the canvas showing
                // through.
                if (Transparent())
                    continue;
                c = ColorToRGB(Color());
            } else if (custom && c == mask) {
                c = ColorToRGB(clWindow);
            }
            canvas->SetPixel(at.X + x, at.Y + y, c);
        }
}

void TFrCustomGlyphButton::DrawGlyph(TCanvas* canvas, TPoint at) {
    // Zero-sized cells, as from a strip narrower than its cell count, draw nothing and make no
    // bitmap.
    if (glyphWidth_ <= 0 || glyphHeight_ <= 0)
        return;
    TBitmap glyph(glyphWidth_, glyphHeight_, pfDevice);
    DrawStateGlyph(glyph);
    LayGlyph(canvas, glyph, at);
    // Themed drawing does without the edge touch-up.
    if (Transparent() && !UseThemes())
        FinishTransparentGlyph(canvas, at);
}

void TFrCustomGlyphButton::RefreshBackground() {
    // The cache is kept when it exists, is not stale and still matches the control's size.
    if (background_ && !backgroundStale_ && background_->Width() == Width() &&
        background_->Height() == Height())
        return;
    background_ = std::make_unique<TBitmap>(Width(), Height(), pfDevice);
    TCanvas* canvas = background_->Canvas();
    if (Transparent()) {
        PaintParentBackground(this, canvas, false);
    } else {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(Rect(0, 0, Width(), Height()));
    }
    backgroundStale_ = false;
}

void TFrCustomGlyphButton::PaintFocusBox(TCanvas* canvas, const TRect& caption) {
    const std::string text = Trim(StripHotkey(Caption()));
    // The box spans the stripped, trimmed caption text plus 3 pixels, capped at the caption width:
    // text 60 wide in a 50-wide caption gives 50.
    const int width = std::min(caption.Width(), canvas->TextWidth(text) + 3);
    TRect box = Rect(caption.Left, 0, caption.Left + width, Height());
    // With the glyph on the right the caption is right-aligned, so the box hugs the caption's
    // right edge instead.
    if (GlyphOnRight())
        box = Rect(caption.Right - width, 0, caption.Right, Height());
    PaintDottedFocusBox(canvas, box);
}

void TFrCustomGlyphButton::Paint() {
    // Nothing is painted during destruction or at a zero size, so no zero-sized bitmap is made.
    if (InDestruction() || Width() <= 0 || Height() <= 0)
        return;
    RefreshBackground();
    // The whole picture is composed in this bitmap so the control's canvas receives only the
    // finished result.
    TBitmap shot(Width(), Height(), pfDevice);
    TCanvas* canvas = shot.Canvas();
    canvas->Draw(0, 0, background_.get());
    DrawGlyph(canvas, GlyphOrigin());
    const TRect caption = CaptionRect();
    DrawCaption(canvas, caption,
                (UseRightToLeftReading() ? DT_RIGHT : DT_LEFT) | DT_WORDBREAK | DT_EXPANDTABS |
                    DrawTextBiDiModeFlagsReadingOnly());
    if (Focused() && !Caption().empty()) {
        // The control's font is assigned so PaintFocusBox measures the caption in that font.
        canvas->Font()->Assign(Font());
        PaintFocusBox(canvas, caption);
    }
    Canvas()->Draw(0, 0, &shot);
}
