// The legend symbol's settings, width rule and own drawing.

#include "chart/control/LegendSymbol.h"

#include "chart/draw/ChartPen.h"
#include "chart/draw/ChartTypes.h"
#include "chart/draw/Gradient.h"
#include "chart/draw/PlotCanvas3D.h"
#include "chart/draw/Shadow.h"

#include <cmath>

namespace {

// The shadow's default colour: silver.
constexpr TColor ShadowColor = static_cast<TColor>(0xC0C0C0);
constexpr int ShadowSize = 3;

} // namespace

// The constructor wires the gradient, pen and shadow so that a change to any of them runs
// Changed(), which lets the owner hear about edits made directly on a sub-object.
TLegendSymbol::TLegendSymbol(std::function<void()> changed)
    : changed_(std::move(changed)),
      gradient_(std::make_unique<TPlotGradient>([this](TObject*) { Changed(); })),
      pen_(std::make_unique<TChartPen>([this](TObject*) { Changed(); })),
      shadow_(std::make_unique<TPlotShadow>([this](TObject*) { Changed(); })) {
    // The shadow starts with the silver colour and a size of 3 as its defaults.
    shadow_->SetDefaults(ShadowColor, ShadowSize);
}

TLegendSymbol::~TLegendSymbol() = default;

void TLegendSymbol::DeclareProperties(TPropertyList& p) {
    using S = TLegendSymbol;
    // Gradient, Pen and Shadow carry no Default because they are owned sub-objects, and their
    // setters copy into them. OnDraw has only a getter here.
    p.Add("Continuous", &S::Continuous, &S::SetContinuous).Default(false);
    p.Add("DefaultPen", &S::DefaultPen, &S::SetDefaultPen).Default(true);
    p.Add("Gradient", &S::Gradient, &S::SetGradient);
    p.Add("Pen", &S::Pen, &S::SetPen);
    p.Add("Position", &S::Position, &S::SetPosition).Default(spLeft);
    p.Add("Shadow", &S::Shadow, &S::SetShadow);
    p.Add("Squared", &S::Squared, &S::SetSquared).Default(false);
    p.Add("Visible", &S::Visible, &S::SetVisible).Default(true);
    p.Add("Width", &S::Width, &S::SetWidth).Default(20);
    p.Add("WidthUnits", &S::WidthUnits, &S::SetWidthUnits).Default(lcsPercent);
    p.Add("OnDraw", &S::OnDraw);
}

// Sub-objects are copied through their own Assign, so this symbol keeps its own gradient, pen and
// shadow objects. A source that is not a legend symbol goes to the base class instead. Changed()
// runs once, after every field is copied.
void TLegendSymbol::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TLegendSymbol*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    continuous_ = other->continuous_;
    gradient_->Assign(other->gradient_.get());
    pen_->Assign(other->pen_.get());
    position_ = other->position_;
    shadow_->Assign(other->shadow_.get());
    squared_ = other->squared_;
    width_ = other->width_;
    widthUnits_ = other->widthUnits_;
    visible_ = other->visible_;
    Changed();
}

// The argument's settings are copied into the owned gradient, and the caller keeps its object.
void TLegendSymbol::SetGradient(TPlotGradient* gradient) {
    gradient_->Assign(gradient);
}

void TLegendSymbol::SetPen(TChartPen* pen) {
    pen_->Assign(pen);
}

void TLegendSymbol::SetShadow(TPlotShadow* shadow) {
    shadow_->Assign(shadow);
}

// A visible shadow still counts as not shown when both offsets are 0.
bool TLegendSymbol::ShadowShown() const {
    return shadow_->Visible() && (shadow_->HorizSize() != 0 || shadow_->VertSize() != 0);
}

// Checks run in order: hidden, then squared (row height minus 5, whatever the units), then pixels,
// then percent of the text width. Example: text width 25 at width 10 gives 2.5, which rounds to 2,
// while 45 at 30 gives 13.5, which rounds to 14.
int TLegendSymbol::WidthFor(int textWidth, int rowHeight) const {
    if (!visible_)
        return 0;
    if (squared_)
        return rowHeight - 5;
    if (widthUnits_ == lcsPixels)
        return width_;
    // Halves go to the even neighbour, as everywhere in the chart.
    return RoundEven(static_cast<double>(textWidth) * width_ / 100.0);
}

// The shadow is drawn first, then the fill, then the outline. The color declared inside the shadow
// block exists only there, so the gradient and brush below use the parameter.
void TLegendSymbol::Draw(TCanvas3D& canvas, TColor color, const TRect& rect) {
    if (ShadowShown()) {
        // The shadow draws without a pen; the symbol keeps the one it was given.
        const TPenStyle style = canvas.Pen()->Style();
        const TColor color = canvas.Pen()->Color();
        shadow_->DrawRectShadow(canvas, rect);
        canvas.Pen()->SetStyle(style);
        canvas.Pen()->SetColor(color);
    }
    // With the default pen, the symbol keeps whatever pen the caller already selected on the
    // canvas.
    if (!defaultPen_)
        canvas.SelectPen(pen_.get());
    if (gradient_->Visible()) {
        gradient_->SetEndColor(color);
        // The brush is cleared after the gradient fill, so the rectangle below only outlines it.
        gradient_->Fill(canvas, rect, 0);
        canvas.Brush()->SetStyle(bsClear);
    } else {
        canvas.Brush()->SetColor(color);
        canvas.Brush()->SetStyle(bsSolid);
    }
    // Without a pen, a solid brush fills a rectangle grown by one pixel to the right and bottom.
    // If both the pen and the brush are clear, as after a gradient fill, nothing more is drawn.
    if (canvas.Pen()->Style() != psClear)
        canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
    else if (canvas.Brush()->Style() != bsClear)
        canvas.Rectangle(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1);
}
