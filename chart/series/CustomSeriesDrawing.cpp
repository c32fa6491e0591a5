// Drawing of the line family: one point at a time, the segment that reaches it, its pointer,
// the offset shadow and outline passes, and the legend symbol.

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartHost.h"
#include "chart/draw/DrawRoutines.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/series/BlendScope.h"
#include "chart/series/CustomSeries.h"

#include <algorithm>
#include <cmath>

namespace {

// The amount SelectDarkerBrush darkens the shaded faces of a 3D ribbon by.
constexpr int DarkAmount = 64;

} // namespace

// ---- the point --------------------------------------------------------------------------------

void TCustomSeries::DrawPoint(int index) {
    TCanvas3D& canvas = Canvas();
    const int first = FirstDrawIndex();
    index_ = index;
    x_ = PixelX(index);
    y_ = PixelY(index);
    color_ = PointColor(index);
    // A null point that is skipped takes the previous point's position, so the segment has zero
    // length and DrawSegment draws nothing. The first drawn point instead takes the first non-null
    // point of the whole series. color_ stays clNone either way.
    if (color_ == clNone && TreatNulls() == tnSkip) {
        if (index == first) {
            for (int j = 0; j < Count(); ++j) {
                if (!IsNull(j)) {
                    x_ = PixelX(j);
                    y_ = PixelY(j);
                    break;
                }
            }
        } else {
            x_ = prevX_;
            y_ = prevY_;
        }
    }
    // The canvas pen and brush are set only when they differ from the wanted values.
    if (canvas.Pen()->Color() != clBlack)
        canvas.Pen()->SetColor(clBlack);
    if (canvas.Brush()->Color() != color_)
        canvas.Brush()->SetColor(color_);
    // The line starts again after a null point it does not draw.
    if (index > 0 && IsNull(index - 1) && TreatNulls() == tnDontPaint) {
        // With the previous position equal to this one, DrawSegment sees a zero-length segment, so
        // no line crosses the gap.
        prevX_ = x_;
        prevY_ = y_;
    }
    origin_ = OriginPos(index);
    isLast_ = index == LastDrawIndex();
    // The first drawn point has no segment leading to it.
    if (index == first) {
        if (dark3D_) {
            const TPoint step = DepthStep();
            // darkRatio_ is the slope of the depth step, used later by DrawSlantRibbon. A step of
            // (10, -5) gives 0.5, and a step with no horizontal part gives 1.
            darkRatio_ = step.X == 0 ? 1.0 : std::fabs(static_cast<double>(step.Y) / step.X);
        }
        // The first visible point has a hidden point before it, so the segment from the plot edge
        // is drawn first.
        if (index == FirstVisibleIndex() && index > 0)
            StartAtPlotEdge(index);
        // A single drawn point gets its pointer here, because DrawSegment is never called for it.
        if (isLast_ && pointer_->Visible() && color_ != clNone)
            PaintPointer(x_, y_, color_, index);
        // In true 3D, a side face closes the start of the area.
        if (canvas.RendersTrue3D() && drawArea_ && ParentChart()->View3D())
            canvas.SideFace(x_, y_, origin_, StartZ(), EndZ());
    } else {
        DrawSegment(true);
        // Drawn from right to left: the segment from the point before the visible ones.
        if (isLast_ && first == LastVisibleIndex() && index == FirstVisibleIndex() && index > 0)
            StartAtPlotEdge(index);
    }
    // Saved only after drawing, because DrawSegment reads the previous point's values during this
    // call.
    prevX_ = x_;
    prevY_ = y_;
    prevOrigin_ = origin_;
    prevColor_ = color_;
    prevIndex_ = index;
}

// The segment from the point before the visible range: an area starts at that point, a line at
// the plot's edge at the height the line has there.
void TCustomSeries::StartAtPlotEdge(int index) {
    // An area reaches back to the actual hidden point. A line starts at the left edge of the plot,
    // or at the right edge when the horizontal axis is inverted. Its height there is interpolated,
    // or under stairs it is the hidden point's height.
    if (drawArea_) {
        prevX_ = PixelX(index - 1);
        prevY_ = PixelY(index - 1);
        prevOrigin_ = OriginPos(index - 1);
    } else {
        const TRect plot = ParentChart()->ChartRect();
        TChartAxis* horiz = GetHorizAxis();
        prevX_ = horiz && horiz->Inverted() ? plot.Right : plot.Left;
        prevY_ = stairs_ ? PixelY(index - 1) : InterpolatedEdgeY(index);
    }
    // For this one segment prevIndex_ names the hidden point, for the null checks of the area
    // sides. Pointers are not drawn, and the segment is skipped when that point is null.
    const int keep = prevIndex_;
    prevIndex_ = index - 1;
    if (!IsNull(index - 1))
        DrawSegment(false);
    prevIndex_ = keep;
}

// Interpolates in value space at the edge's x value. With (0, 10) and (10, 20) and the edge at 4,
// t is 0.4 and the value is 14. Equal x values return the previous point's pixel instead of
// dividing by zero.
int TCustomSeries::InterpolatedEdgeY(int index) {
    const double edge = XPixelToValue(prevX_);
    const double x0 = XValueAt(index - 1), y0 = YValueAt(index - 1);
    const double x1 = XValueAt(index), y1 = YValueAt(index);
    if (x1 == x0)
        return PixelY(index - 1);
    const double t = (edge - x0) / (x1 - x0);
    double value;
    TChartAxis* vert = GetVertAxis();
    if (vert && vert->Logarithmic()) {
        // A value of 0 has its pixel at the axis' low end (the axis' conversion saturates).
        value = y0 > 0 && y1 > 0 ? std::exp(std::log(y0) + (std::log(y1) - std::log(y0)) * t) : 0;
    } else {
        value = y0 + t * (y1 - y0);
    }
    return YValueToPixel(value);
}

void TCustomSeries::DrawSegment(bool withPointers) {
    TCanvas3D& canvas = Canvas();
    // The segment is drawn only when it has length, and only when the current point is not null
    // unless nulls are ignored.
    if ((prevX_ != x_ || prevY_ != y_) && (TreatNulls() == tnIgnore || color_ != clNone)) {
        const bool view3D = ParentChart()->View3D();
        // In 3D the ribbon goes down first, and an area segment is drawn over it.
        if (view3D && (drawArea_ || connectPoints_))
            DrawRibbon3D();
        if (drawArea_) {
            canvas.Brush()->SetColor(AreaColorFor(color_));
            // The lines of the area use the area lines pen's own colour only when that colour is
            // set and the pen is visible. Otherwise they use the point colour.
            const bool ownColor = areaLinesPen_->Color() != clDefault && areaLinesPen_->Visible();
            canvas.SelectPenColored(areaLinesPen_.get(),
                                    ownColor ? areaLinesPen_->Color() : color_);
            DrawAreaSegment();
        } else if (!view3D && connectPoints_) {
            DrawLine2D();
        }
    }
    // Pointers are drawn after the segment, so they lie on top of it.
    if (!pointer_->Visible() || !withPointers)
        return;
    // A point's pointer goes over the segment that leaves it; the last one's over its own.
    if (prevColor_ == clNone) {
        // A null previous point gets a pointer in the current colour, except when nulls are not
        // painted.
        if (TreatNulls() != tnDontPaint)
            PaintPointer(prevX_, prevY_, color_, prevIndex_);
    } else {
        PaintPointer(prevX_, prevY_, prevColor_, prevIndex_);
    }
    // The last point has no later segment, so it gets its own pointer here.
    if (isLast_ && color_ != clNone)
        PaintPointer(x_, y_, color_, index_);
}

void TCustomSeries::PrepareLinePen(TCanvas3D& canvas, TColor color) {
    // In monochrome, the ribbon faces and the lines use white.
    if (canvas.GetMonochrome())
        color = clWhite;
    // In 3D the brush fills the ribbon faces and the pen keeps the line pen's own colour. In 2D
    // nothing is filled and the pen takes the given colour.
    if (ParentChart()->View3D()) {
        if (Brush()->HasImage()) {
            canvas.SelectBrushWithColor(Brush(), color);
        } else {
            canvas.Brush()->SetStyle(LineBrush());
            canvas.Brush()->SetColor(color);
        }
        canvas.SelectPenColored(LinePen(), LinePen()->Color());
    } else {
        canvas.Brush()->SetStyle(bsClear);
        canvas.SelectPenColored(LinePen(), color);
    }
}

void TCustomSeries::DrawLine2D() {
    TCanvas3D& canvas = Canvas();
    const bool pointerShown = pointer_->Visible();
    // The line uses the series colour only when pointers show and colorEachLine_ is off.
    PrepareLinePen(canvas, !pointerShown || colorEachLine_ ? color_ : SeriesColor());
    const TBlendScope blend(canvas, BoundsOf({{prevX_, prevY_}, {x_, y_}}, LinePen()->Width()),
                            GetTransparency());
    canvas.MoveTo(prevX_, prevY_);
    // From (0,50) to (10,20), a normal stair goes through (10,50) and an inverted stair goes
    // through (0,20).
    if (stairs_) {
        if (invertedStairs_)
            canvas.LineTo(prevX_, y_);
        else
            canvas.LineTo(x_, prevY_);
    }
    canvas.LineTo(x_, y_);
}

void TCustomSeries::DrawRibbon3D() {
    TCanvas3D& canvas = Canvas();
    // The ribbon uses the series colour only for a line that does not colour each line. Areas
    // always use the area colour.
    const TColor color = colorEachLine_ || drawArea_ ? AreaColorFor(color_) : SeriesColor();
    if (Brush()->HasImage()) {
        canvas.SelectBrushColors(Brush(), color, clWhite);
    } else {
        if (canvas.Brush()->Color() != color)
            canvas.Brush()->SetColor(color);
        if (canvas.Brush()->Style() != LineBrush())
            canvas.Brush()->SetStyle(LineBrush());
    }
    canvas.SelectPenColored(LinePen(), LinePen()->Color());
    if (stairs_)
        DrawStairsRibbon(canvas, StartZ(), EndZ(), color);
    else
        DrawSlantRibbon(canvas, StartZ(), EndZ(), color);
}

void TCustomSeries::DrawStairsRibbon(TCanvas3D& canvas, int z0, int z1, TColor color) {
    const bool vertical = VerticalValues();
    auto darken = [&] {
        if (dark3D_)
            canvas.SelectDarkerBrush(color, DarkAmount);
    };
    auto restore = [&] {
        if (dark3D_)
            canvas.Brush()->SetColor(color);
    };
    // Each stair has two faces. The second face is darkened when dark3D_ is set, and the brush
    // colour is restored afterwards.
    if (!invertedStairs_) {
        if (vertical)
            canvas.HorizontalFace(prevX_, prevY_, x_, z0, z1);
        else
            canvas.SideFace(prevX_, prevY_, y_, z0, z1);
        darken();
        if (vertical)
            canvas.SideFace(x_, y_, prevY_, z0, z1);
        else
            canvas.HorizontalFace(prevX_, y_, x_, z0, z1);
        restore();
    } else {
        darken();
        if (vertical)
            canvas.SideFace(prevX_, prevY_, y_, z0, z1);
        else
            canvas.HorizontalFace(x_, y_, prevX_, z0, z1);
        restore();
        if (vertical)
            canvas.HorizontalFace(x_, y_, prevX_, z0, z1);
        else
            canvas.SideFace(x_, prevY_, y_, z0, z1);
    }
}

void TCustomSeries::DrawSlantRibbon(TCanvas3D& canvas, int z0, int z1, TColor color) {
    const TPoint p{x_, y_}, o{prevX_, prevY_};
    const int penWidth = LinePen()->Width();
    // A nonzero lineHeight_, which applies only without an area, adds a front face under the line.
    // At the last point a side face closes it.
    if (lineHeight_ != 0 && !drawArea_) {
        const TPoint oLow{o.X, o.Y + lineHeight_}, pLow{p.X, p.Y + lineHeight_};
        {
            const TRect r =
                BoundsOf({canvas.Project(p.X, p.Y, z0), canvas.Project(o.X, o.Y, z0),
                          canvas.Project(oLow.X, oLow.Y, z0), canvas.Project(pLow.X, pLow.Y, z0)},
                         penWidth);
            const TBlendScope blend(canvas, r, GetTransparency());
            canvas.QuadAtDepth(p, o, oLow, pLow, z0);
        }
        if (isLast_)
            canvas.SideFace(p.X, p.Y, p.Y + lineHeight_, z0, z1);
    }
    bool darkened = false;
    // Screen y grows downward, so this is the slope of a rising segment. For o (0,100) and p
    // (10,80) it is 2, and against a darkRatio_ of 0.5 the face is darkened. True 3D renderers do
    // their own shading.
    if (dark3D_ && !canvas.RendersTrue3D() && p.X != o.X && darkRatio_ != 0 &&
        static_cast<double>(o.Y - p.Y) / (p.X - o.X) > darkRatio_) {
        canvas.SelectDarkerBrush(color, DarkAmount);
        darkened = true;
    }
    if (canvas.GetMonochrome())
        canvas.Brush()->SetColor(clWhite);
    {
        // The blend area covers both depths, widened by the pen width.
        const TRect r = BoundsOf(
            {canvas.Project(p.X, p.Y, z0 - penWidth), canvas.Project(o.X, o.Y, z0 - penWidth),
             canvas.Project(p.X, p.Y, z1 + penWidth), canvas.Project(o.X, o.Y, z1 + penWidth)},
            0);
        const TBlendScope blend(canvas, r, GetTransparency());
        TPlotGradient* gradient = GetGradient();
        if (gradient->Visible()) {
            const TPointList quad{canvas.Project(p.X, p.Y, z0), canvas.Project(o.X, o.Y, z0),
                                  canvas.Project(o.X, o.Y, z1), canvas.Project(p.X, p.Y, z1)};
            canvas.ClipToPolygon(quad, false);
            // The gradient starts from the current brush colour, which may be darkened, and is
            // clipped to the projected face. The outline is drawn afterwards with a clear brush.
            gradient->SetStartColor(canvas.Brush()->Color());
            gradient->Fill(canvas, BoundsOf({quad[0], quad[1], quad[2], quad[3]}, 0), 0);
            canvas.RemoveClip();
            if (canvas.Pen()->Style() != psClear) {
                canvas.Brush()->SetStyle(bsClear);
                canvas.DepthQuad(p, o, z0, z1);
            }
        } else {
            canvas.DepthQuad(p, o, z0, z1);
        }
    }
    if (darkened)
        canvas.Brush()->SetColor(color);
}

// ---- pointers ---------------------------------------------------------------------------------

void TCustomSeries::PaintPointer(int x, int y, TColor color, int index) {
    TCanvas3D& canvas = Canvas();
    pointer_->SetupCanvas(canvas, color);
    TSeriesPointerStyle style = pointer_->Style();
    if (OnGetPointerStyle) {
        // The handler's style applies to this point only and does not replace the pointer's own
        // style.
        style = OnGetPointerStyle(this, index);
        // The handler may have changed the pointer.
        pointer_->SetupCanvas(canvas, color);
    }
    pointer_->Draw(x, y, color, style);
}

// ---- passes -----------------------------------------------------------------------------------

// Restores what a pass over the points changed, however the pass ends.
class TSeriesPassGuard {
public:
    // The series colour and pointer visibility are saved now. The destructor undoes the axis
    // shift, brings back visibility, restores the pens only if SaveLinePens saved them, and sets
    // the colour back without notifying.
    explicit TSeriesPassGuard(TCustomSeries& series)
        : series_(series), color_(series.OwnSeriesColor()),
          pointerVisible_(series.Pointer()->Visible()) {}
    ~TSeriesPassGuard() {
        if (horiz_)
            horiz_->ShiftPixels(-dx_);
        if (vert_)
            vert_->ShiftPixels(-dy_);
        series_.Pointer()->SetVisible(pointerVisible_);
        if (linePen_) {
            series_.LinePen()->Assign(linePen_.get());
            series_.OutLine()->Assign(outLine_.get());
        }
        series_.SetColorQuietly(color_);
    }
    TSeriesPassGuard(const TSeriesPassGuard&) = delete;
    TSeriesPassGuard& operator=(const TSeriesPassGuard&) = delete;

    // The destructor shifts the axes back by the amounts remembered here.
    void ShiftAxes(int dx, int dy) {
        horiz_ = series_.GetHorizAxis();
        vert_ = series_.GetVertAxis();
        dx_ = dx;
        dy_ = dy;
        if (horiz_)
            horiz_->ShiftPixels(dx);
        if (vert_)
            vert_->ShiftPixels(dy);
    }
    void SaveLinePens() {
        linePen_ = std::make_unique<TChartPen>();
        linePen_->Assign(series_.LinePen());
        outLine_ = std::make_unique<TChartHiddenPen>();
        outLine_->Assign(series_.OutLine());
    }

private:
    TCustomSeries& series_;
    TColor color_;
    bool pointerVisible_;
    TChartAxis* horiz_ = nullptr;
    TChartAxis* vert_ = nullptr;
    int dx_ = 0, dy_ = 0;
    std::unique_ptr<TChartPen> linePen_;
    std::unique_ptr<TChartHiddenPen> outLine_;
};

// Draws the whole series without pointers, in the shadow colour and with the axes offset by the
// shadow's sizes. Calling the base pass avoids running this class's passes again.
void TCustomSeries::RunShadowPass() {
    TSeriesPassGuard guard(*this);
    SetColorQuietly(shadow_->Color());
    pointer_->SetVisible(false);
    guard.ShiftAxes(shadow_->HorizSize(), shadow_->VertSize());
    TCustomLineSeries::DrawVisiblePoints();
}

void TCustomSeries::RunOutlinePass() {
    TSeriesPassGuard guard(*this);
    guard.SaveLinePens();
    // The width is read before Assign overwrites it. The outline adds its width on each side, so a
    // line of width 2 with an outline of 1 gives 4.
    const int lineWidth = LinePen()->Width();
    SetColorQuietly(outLine_->Color());
    LinePen()->Assign(outLine_.get());
    LinePen()->SetWidth(2 * outLine_->Width() + lineWidth);
    TCustomLineSeries::DrawVisiblePoints();
}

void TCustomSeries::DrawVisiblePoints() {
    if (FirstVisibleIndex() < 0)
        return;
    // The shadow is skipped when both of its offsets are zero. The shadow, then the outline, then
    // the series itself are drawn in that order, so each lies over the one before.
    if (shadow_->Visible() &&
        std::max(std::abs(shadow_->HorizSize()), std::abs(shadow_->VertSize())) != 0)
        RunShadowPass();
    if (outLine_->Visible())
        RunOutlinePass();
    TCustomLineSeries::DrawVisiblePoints();
}

// ---- legend -----------------------------------------------------------------------------------

void TCustomSeries::DrawLegendShape(int index, const TRect& rect) {
    if (!ParentChart())
        return;
    TCanvas3D& canvas = Canvas();
    // An index of -1 stands for the series as a whole.
    TColor color = index == -1 ? SeriesColor() : LegendItemColor(index);
    // The legend's own symbol pen, unless its symbol uses the series' pens.
    TChartPen* symbolPen = ParentChart()->LegendSymbolPen();
    // The line symbol uses the series pens only when the legend has no symbol pen. In 3D, unless a
    // line is forced, it draws a rectangle in place of the line.
    auto lineSymbol = [&](bool alwaysLine) {
        if (symbolPen == nullptr)
            PrepareLinePen(canvas, color);
        if (!alwaysLine && ParentChart()->View3D()) {
            canvas.Rectangle(rect);
        } else {
            const int middle = (rect.Top + rect.Bottom) / 2;
            canvas.MoveTo(rect.Left, middle);
            canvas.LineTo(rect.Right, middle);
        }
    };
    if (pointer_->Visible()) {
        if (connectPoints_)
            lineSymbol(true);
        TSeriesPointerStyle style = pointer_->Style();
        // After the handler runs, the symbol takes the pointer's brush colour.
        if (OnGetPointerStyle && index != -1) {
            style = OnGetPointerStyle(this, index);
            color = pointer_->Brush()->Color();
        }
        pointer_->SetupCanvas(canvas, color);
        bool crossed = LinePen()->Visible();
        if (symbolPen != nullptr) {
            canvas.SelectPen(symbolPen);
            crossed = symbolPen->Visible();
        }
        const int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
        // A marker crossed by a line is limited to a third of the rectangle, so the line still
        // shows around it. A 30×12 rectangle gives 10×4 when crossed and 16×7 when not.
        const int halfW = crossed ? w / 3 : w / 2 + 1;
        const int halfH = crossed ? h / 3 : h / 2 + 1;
        pointer_->DrawMarker(canvas, false, (rect.Left + rect.Right) / 2,
                             (rect.Top + rect.Bottom) / 2, std::min(pointer_->HorizSize(), halfW),
                             std::min(pointer_->VertSize(), halfH), color, style);
    } else if (!connectPoints_ || drawArea_) {
        TCustomLineSeries::DrawLegendShape(index, rect);
    } else {
        lineSymbol(false);
    }
}
