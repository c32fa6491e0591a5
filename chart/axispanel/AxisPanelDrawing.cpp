// The axis panel's drawing: the whole chart into a rectangle, in a fixed order of steps that
// decides what lies on top of what, where the plot rectangle ends up once the axes have their
// room, how deep the 3D view is and in which order the series are painted.

#include "chart/axispanel/AxisPanel.h"
#include "chart/axispanel/DrawBrackets.h"
#include "chart/core/SeriesMarks.h"

#include <algorithm>

namespace {

// The plot clip a series or its marks left on is taken off when the scope ends.
class TPlotClipScope {
public:
    explicit TPlotClipScope(TCustomAxisPanel& panel) : panel_(panel) {}
    // RemovePlotClip acts only when plotClipped_ is set, so a scope whose code never clipped
    // leaves the canvas as it was.
    ~TPlotClipScope() { panel_.RemovePlotClip(); }
    TPlotClipScope(const TPlotClipScope&) = delete;
    TPlotClipScope& operator=(const TPlotClipScope&) = delete;

private:
    TCustomAxisPanel& panel_;
};

// r shrunk on the axis' side by size.
void ShrinkBeside(TRect& r, const TChartAxis& axis, int size) {
    // A horizontal axis on the other side sits at the top, and a vertical one on the other side
    // sits at the right. The default sides are bottom and left.
    if (axis.Horizontal()) {
        if (axis.OtherSide())
            r.Top += size;
        else
            r.Bottom -= size;
    } else if (axis.OtherSide()) {
        r.Right -= size;
    } else {
        r.Left += size;
    }
}

// The overlap of two rectangles; false when they do not overlap.
bool Overlap(const TRect& a, const TRect& b, TRect& result) {
    // Example: (0,0,10,10) and (5,5,20,20) give (5,5,10,10) and true. Rectangles that only touch
    // at an edge give false.
    result = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
    return result.Left < result.Right && result.Top < result.Bottom;
}

} // namespace

void TCustomAxisPanel::DrawToRect(const TRect& rect) {
    CheckThread();
    // Repaint suspension, attributes kept for a failed draw, and the clip scope all end with this
    // call, even on an exception.
    TRepaintSuspension repaint(*this);
    TCanvas3D& canvas = *DrawCanvas();
    TAttributesOnFailure attributes(canvas);
    TPlotClipScope clip(*this);
    UpdateRotationInverted();
    const bool true3D = canvas.RendersTrue3D();
    // On a flat canvas the background and the first pass of titles and legend are drawn before the
    // layout. A true-3D canvas draws them at 901, after the projection is set.
    if (!true3D)
        DrawBackground(rect);
    NotifyTools(ctkBeforeDraw);
    FireBeforeDrawChart();
    for (int i = 0; i < SeriesCount(); ++i)
        if (SeriesAt(i)->Active())
            SeriesAt(i)->PrepareForChartDraw();
    if (!true3D)
        PaintTitlesAndLegend(true);
    AssignDepthSlots();
    ReserveWallRoom();
    // work is the plot rect once the walls have their room and before the axes shrink it. The
    // true-3D background and titles are drawn against it.
    const TRect work = PlotRect();
    FitAxesIntoPlot();
    for (int i = 0; i < SeriesCount(); ++i)
        if (SeriesAt(i)->Active())
            SeriesAt(i)->CalcZRange();
    // Margins go on after CalcZRange and the axes fit, because they change the axes' ends inside
    // the plot rect already fixed.
    ApplySeriesMargins();
    canvas.SetProjectionCenter(depth3DX_, rect, PlotRect());
    if (true3D) {
        TPlotRectLoan loan(*this, work);
        DrawBackground(rect);
        PaintTitlesAndLegend(true);
    }
    PaintWalls();
    // axisBehind_ decides whether the axes are painted under the series or over them at 915.
    // Exactly one of the two branches runs.
    if (axisBehind_) {
        NotifyTools(ctkBeforeDrawAxes);
        PaintAxes();
    }
    NotifyTools(ctkBeforeDrawSeries);
    FireBeforeDrawSeries();
    PaintAllSeries();
    NotifyTools(ctkAfterDrawSeries);
    if (!axisBehind_) {
        NotifyTools(ctkBeforeDrawAxes);
        PaintAxes();
    }
    // The second titles-and-legend pass and the zoom band come after the series and axes, so they
    // lie on top.
    PaintTitlesAndLegend(false);
    if (Zoom()->Active)
        PaintZoomBand();
    NotifyTools(ctkAfterDraw);
    canvas.ResetAttributes();
    FireAfterDraw();
}

// ---- events -------------------------------------------------------------------------------------

void TCustomAxisPanel::FireAfterDraw() {
    if (OnAfterDraw)
        OnAfterDraw(this);
}

void TCustomAxisPanel::FireBeforeDrawAxes() {
    if (OnBeforeDrawAxes)
        OnBeforeDrawAxes(this);
}

void TCustomAxisPanel::FireBeforeDrawChart() {
    if (OnBeforeDrawChart)
        OnBeforeDrawChart(this);
}

void TCustomAxisPanel::FireBeforeDrawSeries() {
    if (OnBeforeDrawSeries)
        OnBeforeDrawSeries(this);
}

// ---- layout -------------------------------------------------------------------------------------

void TCustomAxisPanel::AssignDepthSlots() {
    maxDepthOrder_ = 0;
    const bool perSeries = OwnDepthPerSeries() && View3D();
    if (perSeries) {
        // Per-series depth starts from -1 so that AssignZOrder can raise maxDepthOrder_. Without
        // it every series keeps depth 0.
        maxDepthOrder_ = -1;
        for (int i = 0; i < SeriesCount(); ++i)
            if (SeriesAt(i)->Active())
                SeriesAt(i)->AssignZOrder();
    }
    // With an inverted depth axis, the internal order is left as the series set it.
    if (DepthAxis()->Inverted())
        return;
    // The first series of the list lies deepest.
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* series = SeriesAt(i);
        if (series->Active())
            series->SetInternalZOrder(perSeries ? maxDepthOrder_ - series->EffectiveZOrder() : 0);
    }
}

void TCustomAxisPanel::FitAxesIntoPlot() {
    for (int i = 0; i < axes_->Count(); ++i) {
        TChartAxis* axis = axes_->Items(i);
        axis->SetShown(AxisShownRule(axis));
        axis->AdjustRange();
    }
    for (int i = 0; i < axes_->Count(); ++i)
        axes_->Items(i)->CalcStartEnd();
    TRect r = PlotRect();
    for (int i = 0; i < axes_->Count(); ++i) {
        TChartAxis* axis = axes_->Items(i);
        if (axis->Shown()) {
            // The standard axes but the depth-top one take room; the others only place
            // themselves.
            TRect copy = r;
            // Each axis measures on a copy, and r becomes the overlap, so an axis can only shrink
            // the plot and never grow it. If there is no overlap, r is kept.
            axis->CalcAxisRoom(copy, i < 5);
            TRect overlap;
            if (Overlap(copy, r, overlap))
                r = overlap;
        } else if (axes_->LabelPositionHook) {
            // A hidden axis still takes whatever room the label hook returns, on its own side.
            ShrinkBeside(r, *axis, axes_->LabelPositionHook(axis));
        }
    }
    if (!FixedPlotRect()) {
        // A plot rect fixed by the caller is left alone. The computed one is set and the fixed
        // flag cleared again, so the next draw lays out anew.
        SetPlotRect(r);
        SetFixedPlotRect(false);
    }
    RecalcPlotSize();
    for (int i = 0; i < axes_->Count(); ++i)
        axes_->Items(i)->CalcStartEnd();
}

void TCustomAxisPanel::ApplySeriesMargins() {
    for (int i = 0; i < axes_->Count(); ++i)
        ApplySeriesMarginsTo(axes_->Items(i));
}

void TCustomAxisPanel::ApplySeriesMarginsTo(TChartAxis* axis) {
    int left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* series = SeriesAt(i);
        // Margins are taken only from active series on this axis, and only for ends the axis
        // computes automatically. Each side gets the largest margin any series asks for.
        if (!series->Active() || !series->UsesAxis(axis))
            continue;
        int a = 0, b = 0;
        if (axis->Horizontal()) {
            series->GetHorizMargins(a, b);
            if (axis->AutomaticMinimum())
                left = std::max(left, a);
            if (axis->AutomaticMaximum())
                right = std::max(right, b);
        } else {
            series->GetVertMargins(a, b);
            // For a vertical axis the first margin is the top one, which is the maximum's end.
            if (axis->AutomaticMaximum())
                top = std::max(top, a);
            if (axis->AutomaticMinimum())
                bottom = std::max(bottom, b);
        }
    }
    const bool offsets = axis->MinimumOffset() != 0 || axis->MaximumOffset() != 0;
    if (offsets) {
        // Inversion swaps the offsets. Example: minimum offset 5, maximum 10, inverted horizontal
        // axis: left gets 10 and right gets 5.
        const int atMinimum = axis->Inverted() ? axis->MaximumOffset() : axis->MinimumOffset();
        const int atMaximum = axis->Inverted() ? axis->MinimumOffset() : axis->MaximumOffset();
        if (axis->Horizontal()) {
            left += atMinimum;
            right += atMaximum;
        } else {
            bottom += atMinimum;
            top += atMaximum;
        }
    }
    if (axis->Horizontal())
        axis->ApplyMargins(left, right);
    else
        axis->ApplyMargins(top, bottom);
    // The title position is recomputed only when offsets moved the axis ends and the axis has
    // labels.
    if (offsets && axis->Labels())
        axis->CalcTitlePosition();
}

// ---- axes ---------------------------------------------------------------------------------------

int TCustomAxisPanel::AxisLabelsRoom(TChartAxis* axis, int measured) {
    return axes_->LabelsRoomHook ? axes_->LabelsRoomHook(axis, measured) : measured;
}

void TCustomAxisPanel::PaintAxes() {
    if (!axisVisible_)
        return;
    TCanvasGroup group(*DrawCanvas(), "axes");
    FireBeforeDrawAxes();
    for (int i = 0; i < axes_->Count(); ++i) {
        TChartAxis* axis = axes_->Items(i);
        if (!axis->Shown())
            continue;
        // The bottom axis is skipped when plane 0 faces away from the viewer.
        if (axis == BottomAxis() && PlaneFacesAway(0))
            continue;
        axis->DrawAxis(true);
    }
}

// ---- series -------------------------------------------------------------------------------------

void TCustomAxisPanel::PaintAllSeries() {
    // Series are painted from the end of the list when exactly one of these holds: the depth axis
    // is inverted, or the depth plane faces away. Example: with 3 series, backwards paints 2, 1,
    // 0.
    const bool backwards = DepthAxis()->Inverted() != PlaneFacesAway(depth3DX_);
    const int n = SeriesCount();
    for (int k = 0; k < n; ++k) {
        TChartSeries* series = SeriesAt(backwards ? n - 1 - k : k);
        if (series->Active())
            PaintOneSeries(series);
    }
}

void TCustomAxisPanel::PaintOneSeries(TChartSeries* series) {
    if (View3D() && series->SharesZOrder()) {
        PaintSharedZOrder(series);
        return;
    }
    series->UpdateVisibleRange();
    // A negative first index means no point is in view, so neither group, events nor marks are
    // produced.
    if (series->FirstVisibleIndex() < 0)
        return;
    TCanvasGroup group(*DrawCanvas(), series->NameOrDefault());
    series->DoBeforeDrawValues();
    {
        // The clip is removed at the end of this block, before the marks, which set their own clip
        // in DrawMarksOf.
        TPlotClipScope clip(*this);
        if (series->HasAxes() && clipPoints_)
            ClipPlot();
        series->DrawVisiblePoints();
    }
    DrawMarksOf(series);
    series->DoAfterDrawValues();
}

void TCustomAxisPanel::PaintSharedZOrder(TChartSeries* series) {
    // Series sharing a depth slot are drawn together, with the first active one of the slot.
    if (!series->FirstInZOrder())
        return;
    const int z = series->EffectiveZOrder();
    std::vector<TChartSeries*> slot;
    // The slot is gathered from this series onward, so series earlier in the list are never
    // included.
    for (int i = seriesList_->IndexOf(series); i < SeriesCount(); ++i) {
        TChartSeries* other = SeriesAt(i);
        if (other->Active() && other->EffectiveZOrder() == z)
            slot.push_back(other);
    }
    int first = -1, last = -1;
    for (TChartSeries* s : slot) {
        s->UpdateVisibleRange();
        first = std::max(first, s->FirstVisibleIndex());
        last = std::max(last, s->LastVisibleIndex());
    }
    for (TChartSeries* s : slot)
        s->DoBeforeDrawValues();
    {
        TPlotClipScope clip(*this);
        // One clip covers the whole slot when any series in it has axes, and ClipPlot is called
        // only once.
        for (TChartSeries* s : slot)
            if (clipPoints_ && s->HasAxes()) {
                ClipPlot();
                break;
            }
        if (first >= 0) {
            const bool ascending = series->DrawsAscending();
            const int step = ascending ? 1 : -1;
            const int from = ascending ? first : last;
            const int to = ascending ? last : first;
            // The points are interleaved: for each index, every series in the slot draws its
            // point. Series shorter than the index are skipped.
            for (int index = from; index != to + step; index += step) {
                const bool forward = series->NormalRotation() || index >= series->Count();
                const int n = static_cast<int>(slot.size());
                for (int k = 0; k < n; ++k) {
                    TChartSeries* s = slot[static_cast<std::size_t>(forward ? k : n - 1 - k)];
                    if (s->Count() > index)
                        s->DrawPoint(index);
                }
            }
        }
    }
    for (TChartSeries* s : slot) {
        if (s->FirstVisibleIndex() < 0)
            continue;
        DrawMarksOf(s);
        s->DoAfterDrawValues();
    }
}

void TCustomAxisPanel::ClipPlot() {
    if (!ClippingAllowed())
        return;
    TRect box = PlotRect();
    // The box grows by one pixel up and down, so lines lying on the top and bottom edges are not
    // cut.
    box.Top -= 1;
    box.Bottom += 1;
    DrawCanvas()->ClipToBox(box, 0, depth3DX_);
    // This flag is what lets RemovePlotClip, and every TPlotClipScope, take the clip off later.
    plotClipped_ = true;
}

void TCustomAxisPanel::RemovePlotClip() {
    if (!plotClipped_)
        return;
    plotClipped_ = false;
    DrawCanvas()->RemoveClip();
}

void TCustomAxisPanel::DrawMarksOf(TChartSeries* series) {
    TSeriesMarks* marks = series->Marks();
    // Marks are skipped when hidden or when the series has no points at all.
    if (marks == nullptr || !marks->Visible() || series->Count() == 0)
        return;
    TPlotClipScope clip(*this);
    if (marks->Clip())
        ClipPlot();
    series->DrawMarks();
}
