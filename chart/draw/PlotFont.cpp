/*
 * Builds the chart font: a platform font reset to the chart defaults, plus character spacing and
 * four optional effects (gradient, outline pen, picture, shadow). Each effect is created by its
 * getter on first read and freed by passing null to its setter. DeclareProperties ties each
 * setting to a Stored predicate, so only values that differ from the defaults, and effects that
 * exist, are written. Spacing changes reach the owner's callback through Notify, while the outline
 * and shadow are given that callback directly and the gradient calls the font's own Changed.
 */
#include "chart/draw/PlotFont.h"

#include "chart/draw/ChartPen.h"
#include "chart/draw/DrawLibrary.h"
#include "chart/draw/Gradient.h"
#include "chart/draw/Shadow.h"

TPlotFont::TPlotFont(TNotifyEvent onChange)
    : ownerChange_(std::move(onChange)), defaultSize_(DefaultChartFontSize()) {
    // Any setting here that already matches the chart default is left untouched, so only real
    // differences go through the setters.
    SetColor(clBlack);
    if (Charset() != DEFAULT_CHARSET)
        SetCharset(DEFAULT_CHARSET);
    if (Name() != DefaultChartFontName())
        SetName(DefaultChartFontName());
    if (Size() != DefaultChartFontSize())
        SetSize(DefaultChartFontSize());
    // The owner's handler is attached only after the defaults above are set, so setting them does
    // not call it.
    OnChange = ownerChange_;
}

TPlotFont::~TPlotFont() = default;

void TPlotFont::DeclareProperties(TPropertyList& p) {
    p.Add("Color", &TFont::Color, &TFont::SetColor, TColorTypeInfo())
        .Stored(&TPlotFont::ColorStored);
    p.Add("Gradient", &TPlotFont::Gradient, &TPlotFont::SetGradient)
        .Stored(&TPlotFont::GradientStored);
    p.Add("Height", &TFont::Height, &TFont::SetHeight).Stored(&TPlotFont::HeightStored);
    p.Add("InterCharSize", &TPlotFont::InterCharSize, &TPlotFont::SetInterCharSize).Default(0);
    p.Add("Name", &TFont::Name, &TFont::SetName).Stored(&TPlotFont::NameStored);
    p.Add("OutLine", &TPlotFont::OutLine, &TPlotFont::SetOutLine).Stored(&TPlotFont::OutLineStored);
    p.Add("Picture", &TPlotFont::Picture, &TPlotFont::SetPicture).Stored(&TPlotFont::PictureStored);
    p.Add("Shadow", &TPlotFont::Shadow, &TPlotFont::SetShadow).Stored(&TPlotFont::ShadowStored);
    p.Add("Style", &TFont::Style, &TFont::SetStyle).Stored(&TPlotFont::StyleStored);
    // The platform font's other settings are no chart font's.
    for (const char* name : {"Orientation", "Pitch", "Quality", "Size"})
        p.Hide(name);
}

bool TPlotFont::HeightStored() const {
    // A pixel height between two whole point sizes (-10 is 7.5 points) has the default size but
    // not its height: written too, so it reads back as it was set.
    const int defaultHeight = -MulDiv(defaultSize_, PixelsPerInch(), 72);
    return Size() != defaultSize_ || Height() != defaultHeight;
}

bool TPlotFont::NameStored() const {
    return Name() != DefaultChartFontName();
}

void TPlotFont::Notify() {
    if (ownerChange_)
        ownerChange_(this);
}

void TPlotFont::Assign(TPersistent* source) {
    // Effects and spacing are copied only from another chart font, and never from this font
    // itself; TFont::Assign then copies the base settings for any source.
    if (auto* f = dynamic_cast<TPlotFont*>(source)) {
        if (f != this) {
            // A source without an effect passes null, which frees this font's effect, so the copy
            // ends with the same set of effects as the source.
            SetGradient(f->gradient_.get());
            SetOutLine(f->outline_.get());
            SetPicture(f->picture_.get());
            SetShadow(f->shadow_.get());
            interCharSize_ = f->interCharSize_;
        }
    }
    TFont::Assign(source);
}

void TPlotFont::SetInterCharSize(int pixels) {
    // The owner is told only of a real change.
    if (pixels == interCharSize_)
        return;
    interCharSize_ = pixels;
    Notify();
}

TPlotFontGradient* TPlotFont::Gradient() {
    if (!gradient_)
        gradient_ = std::make_unique<TPlotFontGradient>([this](TObject*) { Changed(); });
    return gradient_.get();
}

void TPlotFont::SetGradient(TPlotFontGradient* gradient) {
    // The argument is copied into this font's own gradient and never adopted, so the caller keeps
    // ownership; passing the current gradient does nothing.
    if (gradient == nullptr)
        gradient_.reset();
    else if (gradient != gradient_.get())
        Gradient()->Assign(gradient);
}

TChartHiddenPen* TPlotFont::OutLine() {
    if (!outline_)
        outline_ = std::make_unique<TChartHiddenPen>(ownerChange_);
    return outline_.get();
}

void TPlotFont::SetOutLine(TChartHiddenPen* pen) {
    if (pen == nullptr)
        outline_.reset();
    else if (pen != outline_.get())
        OutLine()->Assign(pen);
}

TPlotPicture* TPlotFont::Picture() {
    if (!picture_)
        picture_ = std::make_unique<TPlotPicture>();
    return picture_.get();
}

void TPlotFont::SetPicture(TPlotPicture* picture) {
    if (picture == nullptr)
        picture_.reset();
    else if (picture != picture_.get())
        Picture()->Assign(picture);
}

TPlotShadow* TPlotFont::Shadow() {
    if (!shadow_)
        shadow_ = std::make_unique<TPlotShadow>(ownerChange_);
    return shadow_.get();
}

void TPlotFont::SetShadow(TPlotShadow* shadow) {
    if (shadow == nullptr)
        shadow_.reset();
    else if (shadow != shadow_.get())
        Shadow()->Assign(shadow);
}
