// The extended chart panel's life, properties, stored form and background.

#include "chart/panel/PlotPanelExtended.h"

#include "platform/classes/Reader.h"
#include "platform/classes/Writer.h"

// An empty set, so StartDrag's test (shift * PanKeys) == PanKeys holds for every shift state.
TShiftState PanKeys;

TCustomPlotPanelExtended::TCustomPlotPanelExtended(TComponent* owner) : TCustomPlotPanel(owner) {
    // The zoom object is made here and never freed before destruction. Zoom() and the drag code
    // dereference zoom_ without a null check, while the gradient and back image are made lazily.
    zoom_ = std::make_unique<TPlotZoom>();
}

TCustomPlotPanelExtended::~TCustomPlotPanelExtended() = default;

void TCustomPlotPanelExtended::DeclareProperties(TPropertyList& p) {
    using P = TCustomPlotPanelExtended;
    // A property is written only when its Stored predicate is true or its value differs from the
    // given Default.
    p.Add("AllowPanning", &P::AllowPanning, &P::SetAllowPanning).Default(pmBoth);
    p.Add("BackImage", &P::BackImage, &P::SetBackImage).Stored(&P::BackImageStored);
    // Views of the back image's own settings (reading the mode makes the back image).
    p.Add("BackImageInside", &P::BackImageInside, &P::SetBackImageInside).Default(false);
    p.Add("BackImageMode", &P::BackImageMode, &P::SetBackImageMode).Default(pbmStretch);
    // The picture's data does not hold its transparency: the panel stores it, after the image.
    p.Add("BackImageTransp", &P::BackImageTransp, &P::SetBackImageTransp).Default(false);
    p.Add("Gradient", &P::Gradient, &P::SetGradient).Stored(&P::GradientStored);
    p.Add("Zoom", &P::Zoom, &P::SetZoom);
    p.Add("OnAfterDraw", &P::OnAfterDraw);
    p.Add("OnScroll", &P::OnScroll);
    p.Add("OnUndoZoom", &P::OnUndoZoom);
    p.Add("OnZoom", &P::OnZoom);
}

void TCustomPlotPanelExtended::DefineProperties(TFiler* filer) {
    TCustomPlotPanel::DefineProperties(filer);
    // Zoom settings of older descriptions, read only.
    filer->DefineProperty(
        "AllowZoom", [this](TReader* r) { zoom_->Allow = r->ReadBoolean(); }, nullptr, false);
    filer->DefineProperty(
        "AnimatedZoom", [this](TReader* r) { zoom_->Animated = r->ReadBoolean(); }, nullptr, false);
    filer->DefineProperty(
        "AnimatedZoomSteps", [this](TReader* r) { zoom_->AnimatedSteps = r->ReadInteger(); },
        nullptr, false);
    filer->DefineProperty(
        "PrintMargins", [this](TReader* r) { ReadPrintMargins(r); },
        [this](TWriter* w) { WritePrintMargins(w); }, PrintMarginsStored());
}

bool TCustomPlotPanelExtended::PrintMarginsStored() const {
    // Margins are stored only when some side differs from 15. For example, four sides of 15 store
    // nothing.
    for (int side = 0; side < 4; ++side)
        if (PrintMargin(side) != 15)
            return true;
    return false;
}

void TCustomPlotPanelExtended::ReadPrintMargins(TReader* reader) {
    reader->ReadListBegin();
    // At most four values are taken, and extra ones are read and dropped so that ReadListEnd meets
    // the list end. A shorter list leaves the remaining sides unchanged.
    for (int side = 0; side < 4 && !reader->EndOfList(); ++side)
        SetPrintMargin(side, reader->ReadInteger());
    while (!reader->EndOfList())
        reader->ReadInteger();
    reader->ReadListEnd();
}

void TCustomPlotPanelExtended::WritePrintMargins(TWriter* writer) {
    writer->WriteListBegin();
    for (int side = 0; side < 4; ++side)
        writer->WriteInteger(PrintMargin(side));
    writer->WriteListEnd();
}

void TCustomPlotPanelExtended::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TCustomPlotPanelExtended*>(source)) {
        // Going through the setters means a null part in the source frees ours. The base Assign
        // then copies the rest; a source that is not an extended panel gets only that.
        SetBackImage(other->backImage_.get());
        SetGradient(other->gradient_.get());
        allowPanning_ = other->allowPanning_;
        zoom_->Assign(other->zoom_.get());
    }
    TCustomPlotPanel::Assign(source);
}

// ---- properties ---------------------------------------------------------------------------------

TBackImage* TCustomPlotPanelExtended::BackImage() {
    // Made lazily; its changes reach the panel through PartChanged.
    if (!backImage_) {
        backImage_ = std::make_unique<TBackImage>();
        backImage_->OnChange = [this](TObject* sender) { PartChanged(sender); };
    }
    return backImage_.get();
}

void TCustomPlotPanelExtended::SetBackImage(TBackImage* image) {
    // Null frees the image and repaints. Passing our own image is a no-op; anything else is copied
    // into ours, creating it first if needed.
    if (image == nullptr) {
        backImage_.reset();
        Invalidate();
    } else if (image != backImage_.get()) {
        BackImage()->Assign(image);
    }
}

bool TCustomPlotPanelExtended::BackImageStored() const {
    // False when the image was never made. Otherwise true when it has a graphic, filters or any
    // non-default mode, inside flag or offset. Reading BackImageMode during declaration can create
    // the image.
    return backImage_ && (backImage_->Graphic() != nullptr || backImage_->HasFilters() ||
                          backImage_->Mode() != pbmStretch || backImage_->Inside() ||
                          backImage_->Left() != 0 || backImage_->Top() != 0);
}

bool TCustomPlotPanelExtended::BackImageLoaded() const {
    // Loaded means a graphic is present. Inside and Transp report false without one, and
    // SetBackImageTransp then does nothing.
    return backImage_ && backImage_->Graphic() != nullptr;
}

bool TCustomPlotPanelExtended::BackImageInside() {
    return BackImageLoaded() && backImage_->Inside();
}

bool TCustomPlotPanelExtended::BackImageTransp() const {
    return BackImageLoaded() && backImage_->Graphic()->Transparent();
}

void TCustomPlotPanelExtended::SetBackImageTransp(bool on) {
    if (BackImageLoaded())
        backImage_->Graphic()->SetTransparent(on);
}

TPlotGradient* TCustomPlotPanelExtended::Gradient() {
    // Made lazily with the same change routing as the back image.
    if (!gradient_)
        gradient_ =
            std::make_unique<TPlotGradient>([this](TObject* sender) { PartChanged(sender); });
    return gradient_.get();
}

void TCustomPlotPanelExtended::SetGradient(TPlotGradient* gradient) {
    // Like SetBackImage, except that setting null does not call Invalidate.
    if (gradient == nullptr)
        gradient_.reset();
    else if (gradient != gradient_.get())
        Gradient()->Assign(gradient);
}

// ---- the background -----------------------------------------------------------------------------

void TCustomPlotPanelExtended::FillPanelColor(const TRect& rect, TColor color, int round) {
    // Nothing is drawn when printing without PrintPanelBackground, or for clNone.
    if ((IsPrinting() && !PrintPanelBackground) || color == clNone)
        return;
    TCanvas3D& dc = *DrawCanvas();
    dc.Brush()->SetStyle(bsSolid);
    dc.Brush()->SetColor(dc.ShownFill(color));
    // The pen is cleared so that only the fill shows. A non-zero round gives corners of that size.
    dc.Pen()->SetStyle(psClear);
    if (round != 0)
        dc.RoundRect(rect, round, round);
    else
        dc.FillRect(rect);
}

void TCustomPlotPanelExtended::FillBackground(const TRect& rect) {
    TCanvas3D& dc = *DrawCanvas();
    // Rotation is frozen around the fill so the background stays flat. A gradient is used only
    // while it is visible; otherwise the panel colour fills.
    dc.FreezeRotation();
    if (gradient_ && gradient_->Visible())
        gradient_->Fill(dc, rect, BorderRound());
    else
        FillPanelColor(rect, Color(), BorderRound());
    dc.ThawRotation();
}

void TCustomPlotPanelExtended::DrawPanelShadow(TColor color, TRect& rect) {
    // Fills the whole rect with the given colour, then shrinks rect on the side the shadow falls.
    // For example, h = 3 gives Right -= 7, and h = -2 gives Left += 5. After the shadow is drawn,
    // that side grows back by one, so h = 3 nets Right -= 6.
    FillPanelColor(rect, ColorToRGB(color), 0);
    TPlotShadow& shadow = *Shadow();
    const int h = shadow.HorizSize(), v = shadow.VertSize();
    if (h <= 0)
        rect.Left += 1 - 2 * h;
    else
        rect.Right -= 2 * h + 1;
    if (v <= 0)
        rect.Top += 1 - 2 * v;
    else
        rect.Bottom -= 2 * v + 1;
    // Full drawing is used only for a rounded border and is switched off again afterwards.
    shadow.SetFullDraw(BorderRound() != 0);
    shadow.DrawRectShadow(*DrawCanvas(), rect, BorderRound());
    shadow.SetFullDraw(false);
    (h <= 0 ? rect.Left : rect.Right) += h <= 0 ? -1 : 1;
    (v <= 0 ? rect.Top : rect.Bottom) += v <= 0 ? -1 : 1;
}

void TCustomPlotPanelExtended::DrawBackground(TRect rect) {
    TCanvas3D& dc = *DrawCanvas();
    dc.FreezeRotation();
    if (Shadow()->Visible() && Shadow()->Size() != 0)
        DrawPanelShadow(Parent() != nullptr ? Parent()->Color() : Color(), rect);
    FillBackground(rect);
    if (BackImageLoaded() && !backImage_->Inside())
        PaintBackImageIn(rect, 0);
    DrawPanelFrame(rect);
    dc.ThawRotation();
}

void TCustomPlotPanelExtended::PaintBackImageIn(const TRect& rect, int z) {
    // Does nothing when no graphic is loaded.
    if (BackImageLoaded())
        PaintBackImage(*backImage_, *this, rect, z);
}
