// Series marks: their settings, stored form, positions and items.

#include "chart/core/SeriesMarks.h"

#include "chart/core/ChartHost.h"
#include "chart/panel/PlotPanel.h"
#include "platform/classes/Filer.h"

#include <cmath>

TSeriesMarksSymbol::TSeriesMarksSymbol(TCustomPlotPanel* parent) : TPlotCustomShape(parent) {
    // A new symbol starts hidden and opaque; its shadow keeps its current colour with size 1.
    SetVisible(false);
    SetTransparent(false);
    if (TPlotShadow* shadow = Shadow())
        shadow->SetDefaults(shadow->Color(), 1);
}

// The margins call back on every change to repaint the series' chart.
TSeriesMarks::TSeriesMarks(TChartSeries* series)
    : TPlotCustomShape(nullptr), series_(series),
      margins_(std::make_unique<TMargins>([this](TObject*) { RepaintChart(); }, 20)) {
    // Marks start hidden; SetDefaultVisible shows them for the series types that want it.
    SetVisible(false);
    SetColor(DefaultColor);
    if (TPlotShadow* shadow = Shadow())
        shadow->SetDefaults(clGray, 3);
}

TSeriesMarks::~TSeriesMarks() = default;

void TSeriesMarksSymbol::DeclareProperties(TPropertyList& p) {
    using S = TSeriesMarksSymbol;
    p.Add("Bevel", &S::Bevel, &S::SetBevel).Default(bvNone);
    p.Add("BevelWidth", &S::BevelWidth, &S::SetBevelWidth).Default(2);
    p.Add("Brush", &S::Brush, &S::SetBrush);
    // "Frame" and "Pen" both bind the same pen, and PenStored keeps "Pen" out of storage, so the
    // pen is written once, as "Frame".
    p.Add("Frame", &S::Pen, &S::SetPen);
    p.Add("Gradient", &S::Gradient, &S::SetGradient).Stored(&S::GradientStored);
    p.Add("Pen", &S::Pen, &S::SetPen).Stored(&S::PenStored);
    p.Add("Picture", &S::Picture, &S::SetPicture).Stored(&S::PictureStored);
    p.Add("Shadow", &S::Shadow, &S::SetShadow);
    p.Add("ShapeStyle", &S::ShapeStyle, &S::SetShapeStyle).Default(fosRectangle);
    p.Add("Transparency", &S::Transparency, &S::SetTransparency).Default(0);
    p.Add("Visible", &S::Visible, &S::SetVisible).Default(false);
}

void TSeriesMarks::DeclareProperties(TPropertyList& p) {
    using S = TSeriesMarks;
    p.Add("Angle", &S::Angle, &S::SetAngle).Default(0);
    // Shortcuts to the callout and the box colour: read, never written (the callout and Color
    // store them).
    p.Add("Arrow", &S::Arrow, &S::SetArrow).Stored(&S::ShortcutStored);
    p.Add("ArrowLength", &S::ArrowLength, &S::SetArrowLength).Stored(&S::ShortcutStored);
    p.Add("BackColor", &S::BackColor, &S::SetBackColor, TColorTypeInfo())
        .Stored(&S::ShortcutStored);
    p.Add("Bevel", &S::Bevel, &S::SetBevel).Default(bvNone);
    p.Add("BevelWidth", &S::BevelWidth, &S::SetBevelWidth).Default(2);
    p.Add("Brush", &S::Brush, &S::SetBrush);
    p.Add("Callout", &S::Callout, &S::SetCallout).Stored(&S::CalloutStored);
    p.Add("Clip", &S::Clip, &S::SetClip).Default(false);
    // This default is the same DefaultColor that the constructor sets.
    p.Add("Color", &S::Color, &S::SetColor, TColorTypeInfo()).Default(DefaultColor);
    p.Add("DrawEvery", &S::DrawEvery, &S::SetDrawEvery).Default(1);
    p.Add("Font", &S::Font, &S::SetFont);
    p.Add("Frame", &S::Pen, &S::SetPen);
    p.Add("Gradient", &S::Gradient, &S::SetGradient).Stored(&S::GradientStored);
    p.Add("Margins", &S::Margins, &S::SetMargins);
    p.Add("MultiLine", &S::MultiLine, &S::SetMultiLine).Default(false);
    p.Add("Picture", &S::Picture, &S::SetPicture).Stored(&S::PictureStored);
    p.Add("Shadow", &S::Shadow, &S::SetShadow);
    p.Add("ShapeStyle", &S::ShapeStyle, &S::SetShapeStyle).Default(fosRectangle);
    p.Add("Style", &S::Style, &S::SetStyle).Default(smsLabel);
    p.Add("Symbol", &S::Symbol, &S::SetSymbol).Stored(&S::SymbolStored);
    p.Add("TextAlign", &S::TextAlign, &S::SetTextAlign).Default(taCenter);
    p.Add("Transparency", &S::Transparency, &S::SetTransparency).Default(0);
    p.Add("Transparent", &S::Transparent, &S::SetTransparent).Stored(&S::TransparentStored);
    // Visible is written only when it differs from defaultVisible_, the value the series type
    // starts with.
    p.Add("Visible", &S::Visible, &S::SetVisible).Stored(&S::VisibleStored);
}

void TSeriesMarks::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TSeriesMarks*>(source)) {
        angle_ = other->angle_;
        // SetCallout and SetSymbol copy the other's objects into ours, or drop ours when the other
        // has none.
        SetCallout(other->callout_.get());
        clip_ = other->clip_;
        drawEvery_ = other->drawEvery_;
        style_ = other->style_;
        margins_->Assign(other->margins_.get());
        multiLine_ = other->multiLine_;
        SetSymbol(other->symbol_.get());
        textAlign_ = other->textAlign_;
        // Only the items the source has made are copied; items_.Item(i) supplies ours at the same
        // index.
        items_.Clear();
        for (int i = 0; i < other->items_.Count(); ++i)
            if (TMarksItem* item = other->items_.Existing(i))
                items_.Item(i)->Assign(item);
    }
    // This runs for every source, so a TSeriesMarks source also passes its shape look through the
    // base.
    TPlotCustomShape::Assign(source);
}

void TSeriesMarks::SetCallout(TMarksCallout* callout) {
    // A null argument drops our callout, and our own pointer needs no copy. Any other callout is
    // copied into ours, made if need be, and the caller keeps ownership of the argument.
    if (callout == nullptr)
        callout_.reset();
    else if (callout != callout_.get())
        Callout()->Assign(callout);
}

void TSeriesMarks::SetSymbol(TSeriesMarksSymbol* symbol) {
    // This follows the same rules as SetCallout: null drops our symbol, and any other symbol is
    // copied into our own.
    if (symbol == nullptr)
        symbol_.reset();
    else if (symbol != symbol_.get())
        Symbol()->Assign(symbol);
}

void TSeriesMarks::DefineProperties(TFiler* filer) {
    TPlotCustomShape::DefineProperties(filer);
    // The items are written as one binary block, and only when at least one exists.
    filer->DefineBinaryProperty(
        "Items", [this](TStream& s) { items_.ReadBlock(s); },
        [this](TStream& s) { items_.WriteBlock(s); }, items_.Count() > 0);
}

std::unique_ptr<TPlotGradient> TSeriesMarks::NewGradient() {
    return std::make_unique<TSeriesMarksGradient>();
}

void TSeriesMarks::RepaintChart() const {
    if (TChartHost* chart = Chart())
        chart->Invalidate();
}

TMarksCallout* TSeriesMarks::Callout() {
    // The callout is made on first use, so reading Arrow or ArrowLength creates it.
    if (!callout_)
        callout_ = std::make_unique<TMarksCallout>(series_);
    return callout_.get();
}

TSeriesMarksSymbol* TSeriesMarks::Symbol() {
    // A symbol made before SetParentChart gets the current parent, possibly none; SetParentChart
    // updates it later.
    if (!symbol_)
        symbol_ = std::make_unique<TSeriesMarksSymbol>(Parent());
    return symbol_.get();
}

TPlotCustomShape* TSeriesMarks::ItemOrSelf(int index) const {
    if (TMarksItem* item = items_.Existing(index))
        return item;
    // const_cast is used only so that a const call can hand back the marks themselves as the
    // shape.
    return const_cast<TSeriesMarks*>(this);
}

void TSeriesMarks::ApplyCallout(TSeriesMarkPosition& position) const {
    if (callout_)
        callout_->ApplyTo(position);
}

void TSeriesMarks::StorePosition(int index, TSeriesMarkPosition& position) {
    // A negative index keeps nothing and leaves the position as computed.
    if (index < 0)
        return;
    TSeriesMarkPosition& stored = positions_.Ensure(index);
    // While the stored position is not custom, it follows each computed one.
    if (!stored.Custom) {
        stored = position;
        return;
    }
    const TPoint arrowFrom = position.ArrowFrom;
    const bool fixed = position.ArrowFix;
    // A custom position wins: the caller gets the stored one back. With ArrowFix set, only the
    // arrow start keeps the computed value, so the arrow still leaves from its point.
    position = stored;
    if (fixed)
        position.ArrowFrom = arrowFrom;
}

void TSeriesMarks::ClearPositionsAndItems() {
    positions_.Clear();
    ClearItems();
}

void TSeriesMarks::ClearItems() {
    // Items just read from a description outlive the clearing of the points that follows them
    // while the series is still being read.
    if (items_.Loading() && series_ != nullptr && series_->ComponentState().Contains(csLoading))
        return;
    // Outside that reading window the loading state is ended first, so the next clearing goes
    // ahead.
    items_.EndLoading();
    if (items_.Count() > 0)
        items_.Clear();
}

void TSeriesMarks::DeletePoint(int index) {
    // Both the position and the item of that point are dropped.
    positions_.Delete(index);
    items_.Delete(index);
}

void TSeriesMarks::SetParentChart(TChartHost* chart) {
    // Only a chart whose component is a TCustomPlotPanel gives a parent; any other chart leaves
    // the marks without one.
    auto* panel =
        chart != nullptr ? dynamic_cast<TCustomPlotPanel*>(chart->ChartComponent()) : nullptr;
    SetParent(panel);
    items_.SetParent(panel);
    // The symbol and the callout are updated only if they already exist.
    if (symbol_)
        symbol_->SetParent(panel);
    if (callout_)
        callout_->SetParentChart(chart);
}

bool TSeriesMarks::CustomItemText(int index, std::string& text) const {
    const TMarksItem* item = items_.Existing(index);
    // No item, no text list or an empty list means there is no custom text, and text is left
    // unchanged.
    if (item == nullptr || item->TextIfAny() == nullptr || item->TextIfAny()->Count() == 0)
        return false;
    text.clear();
    for (int i = 0; i < item->TextIfAny()->Count(); ++i) {
        // Lines are joined with CR LF, so the lines "A" and "B" give "A\r\nB".
        if (i > 0)
            text += "\r\n";
        text += item->TextIfAny()->Get(i);
    }
    return true;
}
