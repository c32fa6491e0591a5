/*
 * Implements the area series and its horizontal variant on top of the custom line series. The
 * constructor and Assign force the area fill and joined points. The origin settings (YOrigin,
 * UseYOrigin, StackGroup) then steer the value range, the fill's base pixel, the choice of
 * stacking partners and the depth order. MultiArea is a three-way view of the inherited Stacked
 * setting. Legend and gallery overrides colour the sample from the area brush, the gradient or the
 * chart's palette.
 */
#include "chart/series/AreaSeries.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/MarksCallout.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/PlotCanvas.h"

#include <algorithm>

// The pointer is hidden here, so a new area series shows only its line and fill.
TAreaSeries::TAreaSeries(TComponent* owner) : TCustomSeries(owner) {
    SetDrawArea(true);
    allowSinglePoint_ = false;
    Pointer()->Hide();
    drawBetweenPoints_ = true;
}

// Hidden names are inherited properties taken off this class's list. The remaining defaults match
// the constructor and the field initial values, and YOrigin is stored only when it is non-zero.
void TAreaSeries::DeclareProperties(TPropertyList& p) {
    using S = TAreaSeries;
    // MultiArea stands for Stacked; the line's own look is left out.
    for (const char* name : {"Brush", "LineBrush", "LineHeight", "OutLine", "Shadow", "Stacked"})
        p.Hide(name);
    p.Add("AreaBrush", &S::AreaBrush, &S::SetAreaBrush).Default(bsSolid);
    p.Add("DrawArea", &S::DrawArea, &S::SetDrawArea).Default(true);
    p.Add("MultiArea", &S::MultiArea, &S::SetMultiArea).Default(maNone);
    p.Add("StackGroup", &S::StackGroup, &S::SetStackGroup).Default(0);
    p.Add("UseYOrigin", &S::UseYOrigin, &S::SetUseYOrigin).Default(false);
    p.Add("YOrigin", &S::YOrigin, &S::SetYOrigin).Stored(&S::YOriginStored);
}

// DrawArea and ConnectPoints are set after the base copy, so a source of another series kind
// cannot turn them off.
void TAreaSeries::Assign(TPersistent* source) {
    TCustomSeries::Assign(source);
    SetDrawArea(true);
    SetConnectPoints(true);
    auto* other = dynamic_cast<TAreaSeries*>(source);
    // The origin fields are copied only when one class derives from the other. A TAreaSeries and a
    // THorizAreaSeries exchange them in both directions, while two unrelated subclasses do not.
    if (other && (other->InheritsFrom(ClassType()) || InheritsFrom(other->ClassType()))) {
        yOrigin_ = other->yOrigin_;
        stackGroup_ = other->stackGroup_;
        useYOrigin_ = other->useYOrigin_;
    } else {
        Pointer()->Hide();
    }
}

TMultiArea TAreaSeries::MultiArea() const {
    switch (Stacked()) {
    case cssStack:
        return maStacked;
    case cssStack100:
        return maStacked100;
    default:
        return maNone;
    }
}

// Setting the current choice returns early with no change. A series at cssOverlap reads as maNone,
// so setting maNone leaves it overlapped instead of turning it to cssNone.
void TAreaSeries::SetMultiArea(TMultiArea value) {
    if (value == MultiArea())
        return;
    SetStacked(value == maNone ? cssNone : value == maStacked ? cssStack : cssStack100);
}

// Walks the chart's series in order up to this one. The first active earlier series that
// StacksWith this one lends its depth, so every area of one stack group shares a z slot. Unstacked
// areas and areas without a chart use the custom series' rule.
void TAreaSeries::AssignZOrder() {
    TChartHost* chart = ParentChart();
    if (MultiArea() == maNone || !chart) {
        TCustomSeries::AssignZOrder();
        return;
    }
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->SeriesAt(i);
        if (s == this)
            break;
        auto* partner = dynamic_cast<TCustomSeries*>(s);
        if (partner && s->Active() && StacksWith(partner)) {
            SetComputedZOrder(s->EffectiveZOrder());
            return;
        }
    }
    // The first of its stack takes a slot of its own, as an unstacked series does.
    TChartSeries::AssignZOrder();
}

// Nothing is drawn without a chart, and a visible gradient fills the legend rectangle on its own.
void TAreaSeries::DrawLegendShape(int index, const TRect& rect) {
    TChartHost* chart = ParentChart();
    if (!chart)
        return;
    TCanvas3D& canvas = *chart->ChartCanvas();
    if (Gradient()->Visible()) {
        Gradient()->Fill(canvas, rect, 0);
        return;
    }
    TChartBrush* brush = AreaChartBrush();
    // With a picture brush, the foreground is the brush colour, or the legend item's colour for
    // clDefault. The background is the area colour for the canvas' brush colour, and it becomes
    // white when it equals the foreground so the picture does not vanish.
    if (brush->HasImage()) {
        const TColor own = brush->Color() == clDefault ? LegendItemColor(index) : brush->Color();
        TColor back = AreaColorFor(canvas.Brush()->Color());
        if (back == own)
            back = clWhite;
        canvas.SelectBrushColors(brush, own, back);
    }
    TCustomSeries::DrawLegendShape(index, rect);
}

// The canvas steps are skipped when there is no chart or canvas, but the style is always taken
// from the area brush.
void TAreaSeries::PrepareLegendBrush(int, TColor& backColor, TBrushStyle& style) {
    TChartHost* chart = ParentChart();
    if (chart && chart->ChartCanvas()) {
        TCanvas3D& canvas = *chart->ChartCanvas();
        backColor = AreaColorFor(canvas.Brush()->Color());
        canvas.SelectPen(AreaLinesPen());
    }
    style = AreaChartBrush()->Style();
}

// With UseYOrigin the value-axis extent includes YOrigin: Y for vertical values, X otherwise. For
// example, Y values 5..20 with YOrigin 0 give LowestY 0 and HighestY 20.
double TAreaSeries::HighestX() {
    const double v = TCustomSeries::HighestX();
    return useYOrigin_ && !VerticalValues() ? std::max(v, yOrigin_) : v;
}

double TAreaSeries::HighestY() {
    const double v = TCustomSeries::HighestY();
    return useYOrigin_ && VerticalValues() ? std::max(v, yOrigin_) : v;
}

double TAreaSeries::LowestX() {
    const double v = TCustomSeries::LowestX();
    return useYOrigin_ && !VerticalValues() ? std::min(v, yOrigin_) : v;
}

double TAreaSeries::LowestY() {
    const double v = TCustomSeries::LowestY();
    return useYOrigin_ && VerticalValues() ? std::min(v, yOrigin_) : v;
}

// Stacked areas follow only the value axis' inversion, and with no value axis they count as
// normal.
bool TAreaSeries::NormalRotation() const {
    if (MultiArea() == maNone)
        return TCustomSeries::NormalRotation();
    TChartAxis* axis = ValueAxis();
    return !(axis && axis->Inverted());
}

// Needs both the base rule and an area series with the same StackGroup, so a series of another
// kind never stacks with an area here.
bool TAreaSeries::StacksWith(TCustomSeries* series) {
    auto* area = dynamic_cast<TAreaSeries*>(series);
    return TCustomSeries::StacksWith(series) && area && area->stackGroup_ == stackGroup_;
}

// With UseYOrigin, every point's fill base is the pixel of YOrigin on the value axis; otherwise
// the base rule's origin for that index is used.
int TAreaSeries::OriginPos(int index) {
    if (useYOrigin_)
        return MandatoryValueToPixel(yOrigin_);
    return TCustomSeries::OriginPos(index);
}

// Without a chart there is no palette, so nothing changes. The start colour is read back through
// SeriesColor after it is set, so the gradient runs from palette entry 3 to entry 0.
void TAreaSeries::ApplyGalleryColors() {
    TChartHost* chart = ParentChart();
    if (!chart)
        return;
    Gradient()->SetVisible(true);
    SetSeriesColor(chart->PaletteColor(3));
    Gradient()->SetStartColor(SeriesColor());
    Gradient()->SetEndColor(chart->PaletteColor(0));
}

// The base runs first and the palette gradient is applied after it, so the area's gallery colours
// replace whatever the base chose.
void TAreaSeries::PrepareForGallery(bool enabled) {
    TCustomSeries::PrepareForGallery(enabled);
    ApplyGalleryColors();
}

// As with PrepareForGallery, the palette gradient is reapplied after the base's 3D change.
void TAreaSeries::ApplyGallery3D(bool is3D) {
    TCustomSeries::ApplyGallery3D(is3D);
    ApplyGalleryColors();
}

// The horizontal variant makes X the mandatory list, leaves X unordered while sorting Y ascending,
// and sets the gradient's default direction to right-to-left.
THorizAreaSeries::THorizAreaSeries(TComponent* owner) : TAreaSeries(owner) {
    SetXMandatory();
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
    Gradient()->SetDefaultDirection(gdRightLeft);
}

// The offset is the callout's Length plus Distance. With Length 10, Distance 5 and a mark 40 wide,
// Left moves 35 right, the arrow's end moves 15 right and its start moves 5 right onto the end's
// row. Top centres the mark vertically on the arrow end.
void THorizAreaSeries::DrawPointMark(int index, const std::string& text,
                                     TSeriesMarkPosition& position) {
    const TMarksCallout* callout = Marks()->Callout();
    const int offset = callout->Length() + callout->Distance();
    position.Top = position.ArrowTo.Y - position.Height / 2;
    position.Left += offset + position.Width / 2;
    position.ArrowTo.X += offset;
    position.ArrowFrom.Y = position.ArrowTo.Y;
    position.ArrowFrom.X += callout->Distance();
    TCustomSeries::DrawPointMark(index, text, position);
}
