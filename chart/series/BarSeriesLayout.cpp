// Where bars go: their position and value ends under MultiBar, their origins and bounds, the
// axis extremes and margins they need, the visible range, depth slots, marks and the hit test.
// Vertical bars run their positions along the horizontal axis; horizontal bars exchange the
// axes and differ where noted.

#include "chart/core/ChartAxis.h"
#include "chart/core/MarksCallout.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/series/CustomBarSeries.h"
#include "chart/series/VisibleRangeWidening.h"
#include "chart/util/HitTests.h"

#include <algorithm>
#include <utility>

// ---- positions --------------------------------------------------------------------------------

int TCustomBarSeries::ChartIndex() const {
    // Answers this series' place in the chart's series list. It also answers 0 when there is no
    // chart or the series is not listed, the same as for the first series.
    TChartHost* chart = ParentChart();
    if (!chart)
        return 0;
    for (int i = 0; i < chart->SeriesCount(); ++i)
        if (chart->SeriesAt(i) == this)
            return i;
    return 0;
}

int TCustomBarSeries::BarPositionPixel(int index) {
    // Answers the leading edge of the bar along the positions. Under mbSideAll each point takes
    // its own slot at index + previousCount_. Under mbSelfStack every bar sits at the series' own
    // chart index.
    int result;
    if (multiBar_ == mbSideAll) {
        result = PositionPixel(index + previousCount_) - barSize_ / 2;
    } else if (multiBar_ == mbSelfStack) {
        result = PositionPixel(ChartIndex()) - barSize_ / 2;
    } else {
        // The side-by-side modes shift the bar by its orderPosition_ among BarCount() bars. For
        // example, with barSize_ 10 and BarCount 2, order 1 starts 10 pixels left of the position
        // and order 2 starts at it, so the pair is centred. mbNone simply centres the single bar.
        result = PositionPixel(NotMandatoryValueList()->ValueAt(index));
        if (multiBar_ != mbNone)
            result += RoundEven((orderPosition_ - BarCount() * 0.5 - 1) * barSize_);
        else
            result -= barSize_ / 2;
    }
    // A percentage of the bar size: offsetPercent_ 50 with barSize_ 20 moves the bar 10 pixels.
    if (offsetPercent_ != 0)
        result += RoundEven(offsetPercent_ * barSize_ * 0.01);
    return result;
}

int TCustomBarSeries::BarValuePixel(int index) {
    // Unstacked bars end at their own value. Stacked ones end at the base of the stack below them
    // plus their value.
    if (!Stacking() && multiBar_ != mbSelfStack)
        return ValuePixel(MandatoryValueAt(index));
    double v = StackBase(index, false) + MandatoryValueAt(index);
    if (multiBar_ == mbStacked100) {
        const double total = StackBase(index, true);
        // A column whose values are all 0 has no percentages: both ends lie at pixel 0.
        if (total == 0)
            return 0;
        // The end becomes a percentage of the column total: base 30, value 20 and total 200 give
        // 25.
        v = v * 100 / total;
    }
    return ValuePixel(v);
}

int TCustomBarSeries::PixelX(int index) {
    return Vertical() ? BarPositionPixel(index) : BarValuePixel(index);
}

int TCustomBarSeries::PixelY(int index) {
    return Vertical() ? BarValuePixel(index) : BarPositionPixel(index);
}

void TCustomBarSeries::PointPixels(int index, int& x, int& y) {
    x = PixelX(index);
    y = PixelY(index);
    (Vertical() ? x : y) += barSize_ / 2;
}

double TCustomBarSeries::StackBase(int index, bool all) {
    // With stacking, sums the values at the same index of the active bar series of the same kind
    // and stackGroup_. With all false only the series before this one count; with all true every
    // series counts, this one included.
    if (Stacking()) {
        TChartHost* chart = ParentChart();
        if (!chart)
            return 0;
        const double own = MandatoryValueAt(index);
        double sum = 0;
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            TChartSeries* s = chart->SeriesAt(i);
            if (!all && s == this)
                break;
            auto* bar = dynamic_cast<TCustomBarSeries*>(s);
            if (!bar || !s->Active() || s->Count() <= index || !IsSameKindAs(bar) ||
                bar->stackGroup_ != stackGroup_)
                continue;
            const double v = s->MandatoryValueAt(index);
            // Positive bars stack on positives and negative bars on negatives, and zeros never
            // count. For example, own -5 with earlier values 10 and -3 gives a base of -3.
            if (own >= 0 ? v > 0 : v < 0)
                sum += v;
        }
        return sum;
    }
    if (multiBar_ == mbSelfStack) {
        // A self-stacked series stacks its own points: the base is the sum of the points before
        // index.
        double sum = 0;
        for (int i = 0; i < index; ++i)
            sum += MandatoryValueAt(i);
        return sum;
    }
    return yOrigin_;
}

int TCustomBarSeries::BarOrigin(int index) {
    // Answers the other end of the bar from BarValuePixel. Stacked and origin-based bars start at
    // their base value; other bars start at the value axis' end pixel (vertical) or start pixel
    // (horizontal).
    const double base = StackBase(index, false);
    if (multiBar_ == mbStacked100) {
        const double total = StackBase(index, true);
        return total == 0 ? 0 : ValuePixel(base * 100 / total);
    }
    if (multiBar_ == mbStacked || multiBar_ == mbSelfStack || useYOrigin_)
        return ValuePixel(base);
    TChartAxis* axis = ValueAxis();
    if (!axis)
        return 0;
    return Vertical() ? axis->EndPixel() : axis->StartPixel();
}

TRect TCustomBarSeries::GetBarBounds(int index) {
    // Bars are apart when they are narrower than their slot, have a custom width or are
    // self-stacked; such a bar spans just its own size. Otherwise a bar reaches its neighbour's
    // position, less half the pen width, so that adjacent bars meet.
    const bool apart = barWidthPercent_ != 100 || customBarWidth_ != 0 || multiBar_ == mbSelfStack;
    const bool penShown = Pen()->Visible();
    const int start = BarPositionPixel(index);
    const bool inverted = PositionAxis() && PositionAxis()->Inverted();
    const int last = Count() - 1;
    TRect r;
    if (Vertical()) {
        r.Left = start;
        if (apart) {
            r.Right = start + barSize_ + 1;
        } else {
            const int wp = penShown ? std::max(1, Pen()->Width()) : 0;
            if (inverted)
                r.Right = index > 0 ? BarPositionPixel(index - 1) : start + barSize_ + wp;
            else
                r.Right = index < last ? BarPositionPixel(index + 1) + 1 - wp / 2
                                       : start + barSize_ + 1 - wp / 2;
        }
        // Top can lie below Bottom for a bar on the far side of its origin. Callers such as
        // PointInChartRect order the edges themselves.
        r.Top = BarValuePixel(index);
        r.Bottom = BarOrigin(index);
        // Without an outline, the right edge and the far value edge grow by one pixel to fill the
        // space the pen would cover.
        if (!penShown) {
            ++r.Right;
            if (r.Bottom > r.Top)
                ++r.Bottom;
            else
                ++r.Top;
        }
        return r;
    }
    r.Top = start;
    if (apart) {
        r.Bottom = start + barSize_ - 1;
    } else {
        // Unlike the vertical case, a shown pen of width 0 counts as 0 here.
        const int wp = penShown ? Pen()->Width() : 0;
        if (inverted)
            r.Bottom = index < last ? BarPositionPixel(index + 1) : start + barSize_ - wp;
        else
            r.Bottom = index > 0 ? BarPositionPixel(index - 1) : start + barSize_ - wp;
    }
    r.Right = BarValuePixel(index);
    r.Left = BarOrigin(index);
    if (!penShown) {
        // The bar lies left of its origin, so both value edges move inward by one pixel.
        if (r.Left >= r.Right) {
            ++r.Left;
            --r.Right;
        } else {
            ++r.Right;
        }
        ++r.Bottom;
    }
    return r;
}

// ---- extremes ---------------------------------------------------------------------------------

double TCustomBarSeries::ValueExtreme(bool highest) {
    double result;
    TChartValueList& values = *MandatoryValueList();
    // 100% stacks always span 0..100. A self-stacked series reaches at most the total of all its
    // points. Plain stacks widen the value range to each stack's top.
    if (multiBar_ == mbStacked100) {
        result = highest ? 100 : 0;
    } else if (multiBar_ == mbSelfStack && highest) {
        result = 0;
        for (int i = 0; i < Count(); ++i)
            result += MandatoryValueAt(i);
    } else {
        result = highest ? values.Highest() : values.Lowest();
        if (multiBar_ == mbStacked || multiBar_ == mbSelfStack) {
            for (int i = 0; i < Count(); ++i) {
                const double top = StackBase(i, false) + MandatoryValueAt(i);
                result = highest ? std::max(result, top) : std::min(result, top);
            }
        }
    }
    // The range is widened to take in yOrigin_ so that the bars' starting line shows: values 5..20
    // with origin 0 give a lowest of 0.
    if (useYOrigin_)
        result = highest ? std::max(result, yOrigin_) : std::min(result, yOrigin_);
    return result;
}

double TCustomBarSeries::HighestX() {
    // For horizontal bars X is the value direction. Positions under mbSideAll run up to Count() +
    // previousCount_ - 1, and a self-stacked series occupies only its chart index.
    if (!Vertical())
        return ValueExtreme(true);
    if (multiBar_ == mbSideAll)
        return Count() + previousCount_ - 1;
    if (multiBar_ == mbSelfStack)
        return ChartIndex();
    return TChartSeries::HighestX();
}

double TCustomBarSeries::LowestX() {
    // Same as HighestX: values for horizontal bars, the single chart index under mbSelfStack.
    if (!Vertical())
        return ValueExtreme(false);
    return multiBar_ == mbSelfStack ? ChartIndex() : TChartSeries::LowestX();
}

double TCustomBarSeries::HighestY() {
    // The Y counterpart of HighestX: values for vertical bars, positions for horizontal ones.
    if (Vertical())
        return ValueExtreme(true);
    if (multiBar_ == mbSideAll)
        return Count() + previousCount_ - 1;
    if (multiBar_ == mbSelfStack)
        return ChartIndex();
    return TChartSeries::HighestY();
}

double TCustomBarSeries::LowestY() {
    // The Y counterpart of LowestX.
    if (Vertical())
        return ValueExtreme(false);
    return multiBar_ == mbSelfStack ? ChartIndex() : TChartSeries::LowestY();
}

// ---- margins ----------------------------------------------------------------------------------

int TCustomBarSeries::MarkExtent(int index) {
    // Answers how far a mark reaches from its bar. Over vertical bars this is the marks' font
    // height; beside horizontal bars it is the widest mark for index -1, or else the width of that
    // point's mark text.
    TChartHost* chart = ParentChart();
    if (!chart)
        return 0;
    if (Vertical())
        return chart->FontHeight(Marks()->Font());
    if (index == -1)
        return Marks()->MaxMarkWidth();
    TCanvas3D* canvas = chart->ChartCanvas();
    if (!canvas)
        return 0;
    // The font is selected first because the measurement uses the canvas' current font.
    canvas->SelectFont(Marks()->Font());
    return canvas->MeasureTextWidth(MarkText(index));
}

int TCustomBarSeries::MarkSpace() {
    // Answers 0 when there are no points or the marks are hidden. Otherwise it is the mark extent
    // plus the callout length plus the pen on both sides of the mark.
    if (Count() == 0 || !Marks()->Visible())
        return 0;
    int space = MarkExtent(-1) + Marks()->Callout()->Length();
    if (Marks()->Pen()->Visible())
        space += 2 * Marks()->Pen()->Width();
    return space;
}

// Along the positions both margins grow by the bars of a point (half without SideMargins).
void TCustomBarSeries::PositionMargins(int& low, int& high) {
    // CalcBarSize runs first so that barSize_ is current. For example, barSize_ 12 with BarCount 3
    // and no side margins grows each margin by 36 / 2 = 18.
    CalcBarSize();
    int grow = multiBar_ == mbSideAll ? barSize_ : barSize_ * BarCount();
    if (!sideMargins_)
        grow /= 2;
    low += grow;
    high += grow;
}

// Along the values the marks need room beyond the bars: below (left of) the origin when some
// value lies there, above it unless every value stays at or below it.
void TCustomBarSeries::ValueMargins(int& below, int& above) {
    const int m = MarkSpace();
    // The extra pixel keeps marks off the edge. Without useYOrigin_, only the margin beyond the
    // bars' value end grows.
    if (m <= 0)
        return;
    TChartValueList& values = *MandatoryValueList();
    if (useYOrigin_ && values.Lowest() < yOrigin_)
        below += m + 1;
    if (!(useYOrigin_ && values.Highest() <= yOrigin_))
        above += m + 1;
}

void TCustomBarSeries::GetHorizMargins(int& left, int& right) {
    TChartSeries::GetHorizMargins(left, right);
    TChartAxis* axis = GetHorizAxis();
    // Vertical bars lay their positions along this axis. Horizontal bars lay their values here,
    // and an inverted axis moves the room below the origin to the right.
    if (Vertical())
        PositionMargins(left, right);
    else if (axis && axis->Inverted())
        ValueMargins(right, left);
    else
        ValueMargins(left, right);
}

void TCustomBarSeries::GetVertMargins(int& top, int& bottom) {
    TChartSeries::GetVertMargins(top, bottom);
    TChartAxis* axis = GetVertAxis();
    // Vertical bars lay their values along this axis: the room below the origin is the bottom
    // margin unless the axis is inverted.
    if (!Vertical())
        PositionMargins(top, bottom);
    else if (axis && axis->Inverted())
        ValueMargins(top, bottom);
    else
        ValueMargins(bottom, top);
}

// ---- depth ------------------------------------------------------------------------------------

// Bars shown together share the depth slot of the first series of their class.
void TCustomBarSeries::AssignZOrder() {
    TChartHost* chart = ParentChart();
    // Only earlier active series of exactly this class are looked at, because the loop stops at
    // this series. With none of them, or under mbNone, the default order applies.
    if (multiBar_ != mbNone && chart) {
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            TChartSeries* s = chart->SeriesAt(i);
            if (s == this)
                break;
            if (s->Active() && s->ClassType() == ClassType()) {
                SetComputedZOrder(s->EffectiveZOrder());
                return;
            }
        }
    }
    TChartSeries::AssignZOrder();
}

void TCustomBarSeries::CalcZRange() {
    TChartSeries::CalcZRange();
    if (depthPercent_ == 0)
        return;
    // Shrinks the depth evenly from both ends by half the unused share. depthPercent_ 60 over a
    // range of 100 gives d = 20, leaving 20..80.
    const int d = RoundEven((100 - depthPercent_) * (EndZ() - StartZ()) * 0.005);
    SetZRange(StartZ() + d, EndZ() - d);
    // Marks are placed at the middle of the shrunken depth.
    Marks()->SetZPosition(MiddleZ());
}

bool TCustomBarSeries::SharesZOrder() {
    // Vertical mbSideAll bars never share their depth slot.
    if (Vertical() && multiBar_ == mbSideAll)
        return false;
    return TChartSeries::SharesZOrder();
}

bool TCustomBarSeries::NormalRotation() const {
    if (multiBar_ == mbNone)
        return TChartSeries::NormalRotation();
    // Side-by-side horizontal bars never use normal rotation.
    if (multiBar_ == mbSide || multiBar_ == mbSideAll)
        return Vertical() ? TChartSeries::NormalRotation() : false;
    // Stacked bars go up their value axis: the vertical one, or the horizontal one for
    // horizontal bars.
    TChartAxis* axis = ValueAxis();
    return !(axis && axis->Inverted());
}

// ---- visible range ----------------------------------------------------------------------------

bool TCustomBarSeries::PointInChartRect(int index) {
    TChartHost* chart = ParentChart();
    if (!chart)
        return false;
    const TRect plot = chart->ChartRect();
    // The bar's edges are put in order first, then it must overlap the chart rectangle with some
    // area; bars that only touch its border do not count.
    TRect r = GetBarBounds(index);
    if (r.Left > r.Right)
        std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom)
        std::swap(r.Top, r.Bottom);
    return std::max(plot.Left, r.Left) < std::min(plot.Right, r.Right) &&
           std::max(plot.Top, r.Top) < std::min(plot.Bottom, r.Bottom);
}

void TCustomBarSeries::UpdateVisibleRange() {
    if (multiBar_ == mbSelfStack) {
        // All of a self-stacked series' bars stand at one position, so the whole series is
        // visible, or none of it (-1) when it is empty.
        SetVisibleRange(Count() > 0 ? 0 : -1, Count() - 1);
        return;
    }
    TChartHost* chart = ParentChart();
    if (chart && chart->MaxPointsPerPage() == 1) {
        // With one point per page, page n shows point n - 1; a page past the last point shows
        // nothing.
        int first = chart->CurrentPage() - 1;
        if (first >= Count())
            first = -1;
        SetVisibleRange(first, first);
        return;
    }
    TChartSeries::UpdateVisibleRange();
    int first = FirstVisibleIndex(), last = LastVisibleIndex();
    // The default range is handed to WidenVisibleRange, with PointInChartRect as the test of
    // whether a point's bar shows.
    WidenVisibleRange(first, last, Count(), *NotMandatoryValueList(),
                      [this](int i) { return PointInChartRect(i); });
    SetVisibleRange(first, last);
}

// ---- hit test ---------------------------------------------------------------------------------

int TCustomBarSeries::PointAt(int x, int y) {
    const int first = FirstVisibleIndex();
    if (first < 0 || !ParentChart())
        return -1;
    // Answers the first visible bar that contains the point, or -1. The last index is capped at
    // Count() - 1.
    const int last = std::min(LastVisibleIndex(), Count() - 1);
    for (int i = first; i <= last; ++i)
        if (BarHit(i, {x, y}))
            return i;
    return -1;
}

bool TCustomBarSeries::BarHit(int index, TPoint p) {
    TChartHost* chart = ParentChart();
    TCanvas3D* canvas = chart ? chart->ChartCanvas() : nullptr;
    // The 3D test needs both a 3D view and a canvas to project with.
    const bool view3D = chart && chart->View3D() && canvas;
    // Along the positions (a, a + bar size); along the values (low, high).
    const int a = BarPositionPixel(index);
    const int b = a + barSize_;
    int low = BarValuePixel(index), high = BarOrigin(index);
    if (low > high)
        std::swap(low, high);
    const bool vertical = Vertical();
    auto at = [&](int along, int value) {
        return vertical ? TPoint{along, value} : TPoint{value, along};
    };
    auto project = [&](TPoint q, int z) { return view3D ? canvas->Project(q.X, q.Y, z) : q; };
    const int pos = vertical ? p.X : p.Y;
    // In 2D a point outside the bar's span along the positions misses at once. In 3D the projected
    // shape can lie outside that span, so the check waits until after unprojection.
    if (!view3D && (pos < a || pos > b))
        return false;
    const TBarStyle style = StyleOf(index);
    // Pyramids and cones: the apex at the value end (the top of a vertical bar).
    if (style == bsPyramid || style == bsCone || style == bsInvPyramid || style == bsInvCone) {
        const bool inverse = style == bsInvPyramid || style == bsInvCone;
        // The triangle's base lies at the larger value pixel and its apex at the smaller one,
        // which is the top of a vertical bar; the inverse styles swap them. The base corners are
        // projected at StartZ and the apex at MiddleZ.
        int baseValue = vertical ? high : low, apexValue = vertical ? low : high;
        if (inverse)
            std::swap(baseValue, apexValue);
        return PointInsidePolygon(p, {project(at(a, baseValue), StartZ()),
                                      project(at(b, baseValue), StartZ()),
                                      project(at(a + barSize_ / 2, apexValue), MiddleZ())});
    }
    TPoint q = p;
    // The point is mapped back onto the bar's front plane (StartZ) before the flat tests.
    if (view3D)
        canvas->Unproject(q.X, q.Y, StartZ());
    const int qPos = vertical ? q.X : q.Y, qValue = vertical ? q.Y : q.X;
    if (qPos < a || qPos > b)
        return false;
    if (style == bsEllipse) {
        const TPoint c0 = at(a, low), c1 = at(b, high);
        // An ellipse bar is the ellipse inscribed in the bar's rectangle.
        return PointInsideEllipse(q, c0.X, c0.Y, c1.X, c1.Y);
    }
    return low <= qValue && qValue <= high;
}

// ---- marks ------------------------------------------------------------------------------------

// The mark stands beyond the bar's value end (above a vertical bar, right of a horizontal one),
// or beyond its other end for a bar below (left of) its origin.
void TCustomBarSeries::DrawPointMark(int index, const std::string& text,
                                     TSeriesMarkPosition& position) {
    const TMarksCallout* callout = Marks()->Callout();
    // The mark is moved by the callout length plus distance. The arrow start keeps the distance
    // back from the bar.
    const int distance = callout->Distance();
    int offset = callout->Length() + distance;
    if (Vertical()) {
        // The origin lies above the arrow start, so the bar hangs down. The mark goes below it,
        // and its height is added so that its top clears the bar: length 8, distance 2 and height
        // 14 move Top down by 24.
        if (BarOrigin(index) < position.ArrowFrom.Y) {
            position.ArrowFrom.Y += distance;
            offset = -offset - position.Height;
        } else {
            position.ArrowFrom.Y -= distance;
        }
        position.Top -= offset;
        position.ArrowTo.Y -= offset;
        // Overlap is avoided only for vertical bars.
        if (autoMarkPosition_)
            Marks()->AvoidOverlap(FirstVisibleIndex(), index, position);
    } else {
        // The origin lies right of the arrow start, so the bar runs leftward. The mark goes left
        // of it, past its own width.
        const bool leftward = BarOrigin(index) > position.ArrowFrom.X;
        if (leftward)
            offset = -offset - position.Width;
        position.Left += offset + position.Width / 2;
        position.Top += position.Height / 2;
        position.ArrowTo.X += offset;
        position.ArrowFrom.X += leftward ? -distance : distance;
    }
    TChartSeries::DrawPointMark(index, text, position);
}
