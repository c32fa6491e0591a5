/*
 * Adds a glyph to the framed button, drawn either from a strip of up to four equal cells held in
 * an owned bitmap or from an attached image list, and keeps the standard kinds' Default, Cancel,
 * ModalResult, caption and glyph in step. Any change to the bitmap comes back through its OnChange
 * handler to GlyphChanged, which recounts the cells from the strip's shape. Kind falls back to
 * bkCustom for good as soon as one of the kind's settings differs. CaptionRect and GlyphRect split
 * the plain button's caption area between glyph and caption using Layout, Margin and Spacing.
 * DrawContent draws the caption, then the image or the strip cell for the current state.
 */
#include "controls/buttons/FrBitBtn.h"

#include "controls/buttons/FrButtonKinds.h"
#include "platform/forms/ControlActionLinks.h"

#include <algorithm>

// Every change to the bitmap, an Assign in SetKind included, runs GlyphChanged, so NumGlyphs
// follows the strip's shape unless something sets it afterwards.
TFrBitBtn::TFrBitBtn(TComponent* owner) : TFrButton(owner), glyph_(std::make_unique<TBitmap>()) {
    glyph_->OnChange = [this](TObject*) { GlyphChanged(); };
    imagesLink_.OnChange = [this](TCustomImageList*) { Invalidate(); };
}

TFrBitBtn::~TFrBitBtn() {
    // Detached before the owned bitmap is destroyed after this body, so its last change cannot
    // call back into a button that is going away.
    glyph_->OnChange = nullptr;
}

void TFrBitBtn::DeclareProperties(TPropertyList& p) {
    using B = TFrBitBtn;
    // Stored when it differs from the kind's, an empty one included.
    p.Add("Caption", &B::Caption, &B::SetDescribedCaption)
        .NoDefaultValue()
        .Stored(&B::IsCaptionStored);
    // Only true on a custom button is written; a standard kind sets Cancel itself when Kind is
    // read.
    p.Add("Cancel", &B::Cancel, &B::SetCancel).Stored(&B::IsCancelStored);
    p.Add("DisabledIndex", &B::DisabledIndex, &B::SetDisabledIndex).Default(-1);
    // A standard kind's glyph comes from SetKind on reading, so only a custom button writes its
    // bitmap.
    p.Add("Glyph", &B::Glyph, &B::SetGlyph).Stored(&B::IsCustom);
    p.Add("ImageIndex", &B::ImageIndex, &B::SetImageIndex).Default(-1);
    p.Add("Images", &B::Images, &B::SetImages);
    // Caption is declared before Kind, so a caption read from a description has already set
    // captionRead_ when SetKind runs during loading.
    p.Add("Kind", &B::Kind, &B::SetKind).Default(bkCustom);
    p.Add("Layout", &B::Layout, &B::SetLayout).Default(blGlyphLeft);
    p.Add("Margin", &B::Margin, &B::SetMargin).Default(2);
    // Stored when it differs from what the glyph of a custom button or the kind read before it
    // gives.
    p.Add("NumGlyphs", &B::NumGlyphs, &B::SetNumGlyphs)
        .NoDefaultValue()
        .Stored(&B::IsNumGlyphsStored);
    p.Add("Spacing", &B::Spacing, &B::SetSpacing).Default(4);
}

// ---- properties ---------------------------------------------------------------------------------

void TFrBitBtn::SetGlyph(TBitmap* value) {
    if (value != nullptr)
        glyph_->Assign(*value);
    else
        glyph_->FreeImage();
    // Clearing the glyph also counts as a change, so from now on Kind reports bkCustom and the
    // glyph is written.
    modifiedGlyph_ = true;
    GlyphChanged();
}

// A strip whose width is a whole number of squares has that many cells (1 beyond 1..4). An
// empty glyph says nothing about its cells: NumGlyphs stays.
void TFrBitBtn::GlyphChanged() {
    const int w = glyph_->Width(), h = glyph_->Height();
    // The strip's shape sets the count. A 64 x 16 strip gives 4 cells. An 80 x 16 strip gives 5,
    // which is out of range, so 1. A 50 x 16 strip is not whole squares, so NumGlyphs keeps its
    // value.
    if (h > 0 && w % h == 0) {
        const int cells = w / h;
        numGlyphs_ = cells >= 1 && cells <= 4 ? cells : 1;
    }
    Invalidate();
}

void TFrBitBtn::SetNumGlyphs(int value) {
    // Out-of-range values are pulled in rather than rejected: 0 becomes 1 and 7 becomes 4.
    value = std::clamp(value, 1, 4);
    if (value != numGlyphs_) {
        numGlyphs_ = value;
        Invalidate();
    }
}

TBitBtnKind TFrBitBtn::Kind() const {
    // kind_ is mutable so this const getter can drop to bkCustom, and the drop is permanent. A
    // button whose Default was changed and then put back still reports bkCustom until SetKind runs
    // again.
    if (kind_ != bkCustom) {
        const TFrButtonKind& k = ButtonKind(kind_);
        if (k.Default != Default() || k.Cancel != Cancel() || k.ModalResult != ModalResult() ||
            modifiedGlyph_)
            kind_ = bkCustom;
    }
    return kind_;
}

void TFrBitBtn::SetKind(TBitBtnKind value) {
    if (value != bkCustom) {
        const TFrButtonKind& k = ButtonKind(value);
        // SetDefault also asks the form to work out its Enter button again, unless the form is
        // loading.
        SetDefault(k.Default);
        SetCancel(k.Cancel);
        SetModalResult(k.ModalResult);
        // Outside loading, the kind's caption always replaces the current one. While loading, it
        // only fills a caption that is empty and was not read from the description.
        if (!InLoading() || (Caption().empty() && !captionRead_))
            SetCaption(BitBtnKindCaption(value));
        if (const TBitmap* glyph = ButtonKindGlyph(value))
            glyph_->Assign(*glyph);
        // This runs after the Assign, so it overrides the count that GlyphChanged took from the
        // kind's strip.
        SetNumGlyphs(2);
        // Cleared last, so the kind's own glyph does not count as a change and Kind keeps
        // reporting this kind.
        modifiedGlyph_ = false;
    }
    // bkCustom only records the value and keeps every current setting.
    kind_ = value;
    Invalidate();
}

bool TFrBitBtn::IsCaptionStored() const {
    // When a linked action supplies the caption, nothing is written. Otherwise BitBtnCaptionStored
    // compares the caption with the kind's caption.
    return !ActionSupplies(ActionLink(), &TActionLink::IsCaptionLinked) &&
           BitBtnCaptionStored(Kind(), Caption());
}

void TFrBitBtn::SetDescribedCaption(const std::string& value) {
    // The flag stays set until Loaded, telling SetKind during the same load that the caption, even
    // an empty one, came from the description.
    if (InLoading())
        captionRead_ = true;
    SetCaption(value);
}

void TFrBitBtn::Loaded() {
    TFrButton::Loaded();
    // Cleared after the base class finishes loading, so the mark only affects the load that set
    // it.
    captionRead_ = false;
}

void TFrBitBtn::ActionChange(TObject* sender, bool checkDefaults) {
    TFrButton::ActionChange(sender, checkDefaults);
    // Only a TCustomAction gives an ImageIndex. When defaults are checked, an index the button
    // already has (not -1) is kept.
    if (auto* action = dynamic_cast<TCustomAction*>(sender))
        if (!checkDefaults || imageIndex_ == -1)
            SetImageIndex(action->ImageIndex());
}

bool TFrBitBtn::IsNumGlyphsStored() const {
    // The default count is 1 for a custom button and 2 for a standard kind, which SetKind gives.
    // So a kind with 2 cells writes nothing, while a custom button with 2 writes it.
    return numGlyphs_ != (IsCustom() ? 1 : 2);
}

bool TFrBitBtn::IsCancelStored() const {
    return Kind() == bkCustom && Cancel();
}

void TFrBitBtn::SetLayout(TButtonLayout value) {
    if (value != layout_) {
        layout_ = value;
        Invalidate();
    }
}

void TFrBitBtn::SetMargin(int value) {
    // -1 selects the centred layout; -2 and below are dropped silently.
    if (value >= -1 && value != margin_) {
        margin_ = value;
        Invalidate();
    }
}

void TFrBitBtn::SetSpacing(int value) {
    if (value != spacing_) {
        spacing_ = value;
        Invalidate();
    }
}

void TFrBitBtn::SetImages(TCustomImageList* value) {
    // Attaching connects the constructor's OnChange handler, so changes in the list repaint the
    // button; null detaches.
    imagesLink_.Attach(value, this);
    Invalidate();
}

void TFrBitBtn::Notification(TComponent* component, TOperation operation) {
    TFrButton::Notification(component, operation);
    // Forgets a list that is being freed, so the link never holds a destroyed list.
    if (operation == opRemove && component != nullptr && component == Images())
        SetImages(nullptr);
}

void TFrBitBtn::SetImageIndex(int value) {
    if (value != imageIndex_) {
        imageIndex_ = value;
        Invalidate();
    }
}

void TFrBitBtn::SetDisabledIndex(int value) {
    if (value != disabledIndex_) {
        disabledIndex_ = value;
        Invalidate();
    }
}

// ---- layout -------------------------------------------------------------------------------------

bool TFrBitBtn::HasImage() const {
    // Needs both a list and an index. The index is not checked against the list's count.
    return Images() != nullptr && imageIndex_ != -1;
}

// A strip narrower than its cell count has cells of no width: nothing to draw.
bool TFrBitBtn::HasGlyph() const {
    // For example, a 3-pixel-wide strip with NumGlyphs 4 gives cells 3 / 4 = 0 wide.
    return !glyph_->Empty() && glyph_->Width() / numGlyphs_ > 0;
}

TSize TFrBitBtn::GlyphSize() const {
    if (HasImage())
        return {Images()->Width(), Images()->Height()};
    if (HasGlyph())
        return {glyph_->Width() / numGlyphs_, glyph_->Height()};
    return {0, 0};
}

int TFrBitBtn::MeasureCaptionHeight() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    TRect r = TFrButton::CaptionRect();
    // The font is copied first so that the measurement matches painting. DT_CALCRECT returns the
    // wrapped caption's height without drawing it.
    return canvas->DrawText(Caption(), r, DT_CALCRECT | CaptionFormat());
}

TRect TFrBitBtn::LayoutBase(int& textHeight) {
    // Only the centred layout (-1) needs the caption's height; with a fixed margin the height
    // stays 0.
    textHeight = margin_ == -1 ? MeasureCaptionHeight() : 0;
    return TFrButton::CaptionRect();
}

TRect TFrBitBtn::CaptionRect() {
    int th = 0;
    TRect r = LayoutBase(th);
    if (!HasImage() && !HasGlyph())
        return r;
    const TSize g = GlyphSize();
    // along is what the glyph takes from the caption's side: margin, the glyph's extent on the
    // layout's axis, then spacing. With margin 2, a 16-pixel glyph on the left and spacing 4, the
    // caption starts 22 pixels further right.
    const int along =
        margin_ + (layout_ == blGlyphLeft || layout_ == blGlyphRight ? g.cx : g.cy) + spacing_;
    // The offset that centres glyph, spacing and text as one block. With Height 40, text 13, glyph
    // 16 and spacing 4: (40 - 13 - 16 - 4) / 2 = 3.
    const int centred = (Height() - th - g.cy - spacing_) / 2;
    switch (layout_) {
    case blGlyphLeft:
        r.Left += along;
        break;
    case blGlyphRight:
        r.Right -= along;
        break;
    case blGlyphTop:
        // In the centred layout the caption box starts below the glyph and is cut to exactly the
        // measured text height.
        if (margin_ == -1) {
            r.Top += centred + g.cy;
            r.Bottom = r.Top + th;
        } else {
            r.Top += along;
        }
        break;
    case blGlyphBottom:
        if (margin_ == -1) {
            r.Top += centred;
            r.Bottom = r.Top + th;
        } else {
            r.Bottom -= along;
        }
        break;
    }
    return r;
}

TRect TFrBitBtn::GlyphRect() {
    int th = 0;
    TRect r = LayoutBase(th);
    const bool themed = UseThemes();
    // Together with the offset at the end, the pressed glyph gets a net shift of (1, 0) when
    // themed. When not themed the two offsets cancel, and the glyph keeps whatever shift the base
    // rectangle had.
    if (ShowDownVersion())
        OffsetRect(r, -1, themed ? 0 : -1);
    const TSize g = GlyphSize();
    const int centred = (Height() - th - g.cy - spacing_) / 2;
    const bool fixed = margin_ >= 0;
    switch (layout_) {
    case blGlyphLeft:
        if (fixed)
            r.Left += margin_;
        break;
    case blGlyphRight:
        r.Left = r.Right - (fixed ? margin_ : 0) - g.cx;
        break;
    case blGlyphTop:
        r.Top = fixed ? r.Top + margin_ : centred;
        break;
    case blGlyphBottom:
        r.Top = fixed ? r.Bottom - margin_ - g.cy : r.Top + th + centred;
        break;
    }
    // Centres across the other axis, rounding up: a width of 65 and a glyph of 16 give (65 - 16 +
    // 1) / 2 = 25.
    if (layout_ == blGlyphTop || layout_ == blGlyphBottom)
        r.Left += (r.Width() - g.cx + 1) / 2;
    else
        r.Top += (r.Height() - g.cy + 1) / 2;
    r = Bounds(r.Left, r.Top, g.cx, g.cy);
    if (ShowDownVersion())
        OffsetRect(r, themed ? 2 : 1, themed ? 0 : 1);
    return r;
}

// ---- painting -----------------------------------------------------------------------------------

void TFrBitBtn::DrawImage(TCanvas* canvas, const TRect& r) {
    // Without a disabled index, the list draws the normal image, greyed when disabled. With one,
    // the disabled image is drawn as it is.
    if (disabledIndex_ == -1)
        Images()->Draw(canvas, r.Left, r.Top, imageIndex_, Enabled());
    else
        Images()->Draw(canvas, r.Left, r.Top, Enabled() ? imageIndex_ : disabledIndex_, true);
}

// Cell 3 shows a down group button, cell 2 a pressed one, cell 1 a disabled one, cell 0 the rest,
// each only when the strip has that many cells.
void TFrBitBtn::DrawGlyph(TCanvas* canvas, const TRect& r) {
    int cell = 0;
    if (numGlyphs_ == 4 && Down())
        cell = 3;
    else if (numGlyphs_ >= 3 && (Down() || ShowDownVersion()))
        cell = 2;
    else if (numGlyphs_ >= 2 && !Enabled())
        cell = 1;
    // Cells sit side by side; in a 64-pixel strip of 4, cell 2 starts at x 32.
    const int w = glyph_->Width() / numGlyphs_;
    canvas->TransparentBlt(r.Left, r.Top, r.Width(), r.Height(), glyph_->Canvas(), cell * w, 0, w,
                           r.Height(), glyph_->TransparentColor());
}

void TFrBitBtn::DrawContent(TCanvas* canvas) {
    TFrButton::DrawContent(canvas);
    // A standard kind always shows its strip glyph, even with an image list set. Only a custom
    // button uses the list, and it falls back to the glyph when the list has no image.
    if (Kind() == bkCustom && HasImage())
        DrawImage(canvas, GlyphRect());
    else if (HasGlyph())
        DrawGlyph(canvas, GlyphRect());
}
