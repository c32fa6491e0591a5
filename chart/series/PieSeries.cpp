/*
 * Implements the pie's per-slice integer lists, the other slice and mark settings, and the pie's
 * grouping, angle, explode and range logic. Before each drawing, PrepareForChartDraw takes the
 * other slice out, renumbers the X values, marks the small points with GroupedX and adds one other
 * slice holding their sum, all while quiet_ keeps point-added and linked notices away. Angles are
 * built lazily from absolute Y values by Angles() and are emptied whenever points are cleared,
 * deleted or regrouped, so the next reader recomputes them. The explode and height lists follow
 * the points through deletes and swaps so each entry stays with its slice.
 */
#include "chart/series/PieSeries.h"

#include "chart/control/Chart.h"
#include "chart/control/ChartLegend.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/MarksCallout.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/ChartMessages.h"
#include "chart/util/ChartRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Positions of the library's texts the pie uses.
constexpr int msgOther = 127;
constexpr int msgPieValues = 132;
constexpr int msgFirstSampleLabel = 40; // "Cars", then seven more

// Clears a handler for the duration and gives it back on every path.
template <class F> class THandlerOff {
public:
    // Saves the current handler and leaves null in its place; the destructor puts the saved one
    // back even when the scope is left by an exception.
    explicit THandlerOff(F& handler) : handler_(handler), saved_(std::exchange(handler, nullptr)) {}
    ~THandlerOff() { handler_ = std::move(saved_); }
    THandlerOff(const THandlerOff&) = delete;
    THandlerOff& operator=(const THandlerOff&) = delete;

private:
    F& handler_;
    F saved_;
};

// Sets the flag for the scope and restores its previous value, so a nested scope leaves an outer
// true flag still set.
class TQuietScope {
public:
    explicit TQuietScope(bool& flag) : flag_(flag), old_(std::exchange(flag, true)) {}
    ~TQuietScope() { flag_ = old_; }
    TQuietScope(const TQuietScope&) = delete;
    TQuietScope& operator=(const TQuietScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

} // namespace

// ---- slice lists --------------------------------------------------------------------------------

int TSliceValueList::Value(int index) const {
    return index >= 0 && index < Count() ? values_[static_cast<std::size_t>(index)] : 0;
}

// A negative index is ignored; a larger one grows the list with zeros, so SetValue(3, 20) on an
// empty list gives 0, 0, 0, 20. A repaint happens only when the stored value changes, so
// SetValue(5, 0) grows the list silently.
void TSliceValueList::SetValue(int index, int value) {
    if (index < 0)
        return;
    if (index >= Count())
        values_.resize(static_cast<std::size_t>(index) + 1, 0);
    int& entry = values_[static_cast<std::size_t>(index)];
    if (entry == value)
        return;
    entry = value;
    if (owner_ != nullptr)
        owner_->Repaint();
}

// Later entries shift down by one, matching the points that shift when a point is deleted.
void TSliceValueList::Delete(int index) {
    if (index >= 0 && index < Count())
        values_.erase(values_.begin() + index);
}

// An empty list stays empty, so slices without settings gain none. Otherwise the list grows to
// cover count, a and b: count 5, a 2, b 7 gives 8 entries before the swap.
void TSliceValueList::Exchange(int a, int b, int count) {
    if (values_.empty() || a < 0 || b < 0)
        return;
    const int size = std::max({count, a + 1, b + 1});
    if (Count() < size)
        values_.resize(static_cast<std::size_t>(size), 0);
    std::swap(values_[static_cast<std::size_t>(a)], values_[static_cast<std::size_t>(b)]);
}

// ---- other slice and marks ----------------------------------------------------------------------

TPieOtherSlice::TPieOtherSlice(TPieSeries* owner) : owner_(owner) {}

TPieOtherSlice::~TPieOtherSlice() = default;

void TPieOtherSlice::DeclareProperties(TPropertyList& p) {
    using S = TPieOtherSlice;
    p.Add("Color", &S::Color, &S::SetColor, TColorTypeInfo()).Default(clDefault);
    // Stored only once a legend was made, and Text only while set, so defaults are not written.
    p.Add("Legend", &S::Legend, &S::SetLegend).Stored(&S::LegendStored);
    p.Add("Style", &S::Style, &S::SetStyle).Default(poNone);
    p.Add("Text", &S::Text, &S::SetText).Stored(&S::TextStored);
    p.Add("Value", &S::Value, &S::SetValue).Default(0.0);
}

// Fields are copied directly, so no repaint follows; the legend goes through SetLegend, so a
// source without one frees this slice's legend.
void TPieOtherSlice::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TPieOtherSlice*>(source)) {
        color_ = s->color_;
        SetLegend(s->legend_.get());
        style_ = s->style_;
        text_ = s->text_;
        value_ = s->value_;
        return;
    }
    TPersistent::Assign(source);
}

// Without an owner the legend is made for no chart.
TChartLegend* TPieOtherSlice::Legend() {
    if (legend_ == nullptr) {
        TCustomChart* chart = owner_ != nullptr ? owner_->Chart() : nullptr;
        legend_ = std::make_unique<TChartLegend>(chart, chart);
        legend_->SetVisibleByDefault(false);
        legend_->SetVisible(false);
        legend_->SetSeries(owner_);
    }
    return legend_.get();
}

void TPieOtherSlice::SetLegend(TChartLegend* legend) {
    if (legend == nullptr) {
        legend_.reset();
        return;
    }
    // Legend() makes the own legend if needed; it is bound to the pie again after the copy so it
    // keeps listing this pie's points.
    Legend()->Assign(legend);
    legend_->SetSeries(owner_);
}

void TPieOtherSlice::ChartChanged() {
    if (legend_ == nullptr)
        return;
    TCustomChart* chart = owner_->Chart();
    legend_->MoveToChart(chart, chart);
    legend_->SetSeries(owner_);
}

std::string TPieOtherSlice::Text() const {
    return text_.empty() ? ChartMsg(msgOther) : text_;
}

void TPieOtherSlice::Changed() {
    if (owner_ != nullptr)
        owner_->Repaint();
}

void TPieMarks::DeclareProperties(TPropertyList& p) {
    using S = TPieMarks;
    p.Add("LegSize", &S::LegSize, &S::SetLegSize).Default(0);
    p.Add("VertCenter", &S::VertCenter, &S::SetVertCenter).Default(false);
}

void TPieMarks::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TPieMarks*>(source)) {
        legSize_ = s->legSize_;
        vertCenter_ = s->vertCenter_;
        return;
    }
    TPersistent::Assign(source);
}

void TPieMarks::SetLegSize(int value) {
    // std::exchange returns the old value, so the repaint happens only on a real change.
    if (std::exchange(legSize_, value) != value && owner_ != nullptr)
        owner_->Repaint();
}

void TPieMarks::SetVertCenter(bool value) {
    if (std::exchange(vertCenter_, value) != value && owner_ != nullptr)
        owner_->Repaint();
}

// ---- the pie ------------------------------------------------------------------------------------

TPieSeries::TPieSeries(TComponent* owner) : TCircledSeries(owner) {
    otherSlice_ = std::make_unique<TPieOtherSlice>(this);
    pieMarks_ = std::make_unique<TPieMarks>(this);
    XValues()->SetName({});
    // The library text names the pie values, with "Pie" when that text is empty.
    YValues()->SetName(ChartMsg(msgPieValues).empty() ? "Pie" : ChartMsg(msgPieValues));
    Marks()->SetDefaultVisible(true);
    Marks()->Callout()->SetDefaultLength(8);
    SetColorEachPoint(true);
    useSeriesColor_ = false;
    useNotMandatory_ = false;
    Gradient()->SetStartColor(clWhite);
    Gradient()->SetDefaultDirection(gdRadial);
}

TPieSeries::~TPieSeries() {
    pieMarks_.reset();
    otherSlice_.reset();
}

void TPieSeries::DeclareProperties(TPropertyList& p) {
    using S = TPieSeries;
    p.Add("AngleSize", &S::AngleSize, &S::SetAngleSize).Default(360);
    p.Add("AutoMarkPosition", &S::AutoMarkPosition, &S::SetAutoMarkPosition).Default(true);
    p.Add("CircleBackColor", &S::CircleBackColor, &S::SetCircleBackColor, TColorTypeInfo())
        .Default(clDefault);
    p.Add("ColorEachPoint", &S::ColorEachPoint, &S::SetColorEachPoint).Default(true);
    p.Add("Dark3D", &S::Dark3D, &S::SetDark3D).Default(true);
    p.Add("DarkPen", &S::DarkPen, &S::SetDarkPen).Default(0);
    p.Add("ExplodeBiggest", &S::ExplodeBiggest, &S::SetExplodeBiggest).Default(0);
    p.Add("Gradient", &S::Gradient, &S::SetGradient);
    p.Add("GradientBright", &S::GradientBright, &S::SetGradientBright).Default(0);
    p.Add("MultiPie", &S::MultiPie, &S::SetMultiPie).Default(mpAutomatic);
    p.Add("OtherSlice", &S::OtherSlice, &S::SetOtherSlice);
    p.Add("PieMarks", &S::PieMarks, &S::SetPieMarks);
    p.Add("PiePen", &S::PiePen, &S::SetPiePen);
    p.Add("PieValues", &S::PieValues, &S::SetPieValues);
    p.Add("RotationAngle", &S::RotationAngle, &S::SetRotationAngle).Default(0);
    p.Add("UsePatterns", &S::UsePatterns, &S::SetUsePatterns).Default(false);
}

// Pie fields are copied only from another pie, but the base copy always runs, and colour per point
// is forced on whatever the source had.
void TPieSeries::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TPieSeries*>(source)) {
        angleSize_ = s->angleSize_;
        autoMarkPosition_ = s->autoMarkPosition_;
        dark3D_ = s->dark3D_;
        darkPen_ = s->darkPen_;
        explodeBiggest_ = s->explodeBiggest_;
        exploded_.Assign(s->exploded_);
        heights_.Assign(s->heights_);
        multiPie_ = s->multiPie_;
        usePatterns_ = s->usePatterns_;
        otherSlice_->Assign(s->otherSlice_.get());
        pieMarks_->Assign(s->pieMarks_.get());
    }
    TCircledSeries::Assign(source);
    SetColorEachPoint(true);
}

void TPieSeries::DefineProperties(TFiler* filer) {
    // Removing the other slice before the base writes the points keeps it out of the stored data.
    RemoveOtherSlice();
    TCircledSeries::DefineProperties(filer);
}

// Runs even when the value is unchanged; 0 returns early and leaves any distance already in the
// explode list.
void TPieSeries::SetExplodeBiggest(int value) {
    SetField(explodeBiggest_, value);
    ExplodeBiggestSlice();
}

// A brightness of 0 also puts the gradient start back to white.
void TPieSeries::SetGradientBright(int value) {
    SetField(gradientBright_, value);
    if (value == 0)
        Gradient()->SetStartColor(clWhite);
}

void TPieSeries::ApplyOwn3DOptions() {
    TCustomChart* chart = Chart();
    if (chart == nullptr)
        return;
    TView3DOptions* options = chart->View3DOptions();
    options->SetOrthogonal(false);
    options->SetRotation(360);
    options->SetElevation(315);
    options->SetPerspective(0);
    options->SetTilt(0);
}

void TPieSeries::PointAdded(TChartSeries* sender, int index) {
    if (!quiet_)
        TCircledSeries::PointAdded(sender, index);
}

void TPieSeries::NotifyLinked(int event, int index) {
    if (!quiet_)
        TCircledSeries::NotifyLinked(event, index);
}

// ---- grouping -----------------------------------------------------------------------------------

int TPieSeries::OtherSliceIndex() const {
    // The other slice is the only point with X equal to OtherSliceX, so -1 means there is none.
    return XValues()->IndexOfValue(OtherSliceX);
}

void TPieSeries::RemoveOtherSlice() {
    const int other = OtherSliceIndex();
    if (other < 0)
        return;
    TQuietScope quiet(quiet_);
    // The base DeletePoint is called, so the explode and height entries of the real points are not
    // shifted and angles are left to the caller.
    TCircledSeries::DeletePoint(other);
}

void TPieSeries::PrepareForChartDraw() {
    TCircledSeries::PrepareForChartDraw();
    // A mark the user placed for the other slice stays with it.
    std::optional<TSeriesMarkPosition> otherMark;
    if (const int other = OtherSliceIndex(); other >= 0)
        if (TSeriesMarkPosition* p = Marks()->Positions().EntryAt(other); p && p->Custom)
            otherMark = *p;
    // Sorting comes before renumbering, so the X sequence follows the sorted order.
    if (YValues()->Order() != loNone)
        YValues()->SortByOrder();
    RemoveOtherSlice();
    angles_.clear();
    // Renumbering wipes every earlier -1, so grouping starts from scratch each time.
    XValues()->FillIndexSequence();
    GroupSlices();
    if (const int other = OtherSliceIndex(); other >= 0 && otherMark)
        Marks()->Positions().StoreAt(other, *otherMark);
}

// Example: values 50, 30, 15, 5 with poBelowPercent and Value 10: only 5 is below 10 percent, so
// its X becomes -1 and an other slice of 5 is added. poBelowValue compares absolute values
// directly; the test is strictly less than.
void TPieSeries::GroupSlices() {
    const TPieOtherStyle style = otherSlice_->Style();
    const double total = YValues()->SumAbs();
    // Nothing is grouped with style poNone or when every value is zero.
    if (style == poNone || total <= 0)
        return;
    double grouped = 0;
    bool any = false;
    const int n = XValues()->Count();
    for (int i = 0; i < n; ++i) {
        double v = std::fabs(YValues()->ValueAt(i));
        if (style == poBelowPercent)
            v = v * 100 / total;
        if (v < otherSlice_->Value()) {
            XValues()->SetValueAt(i, GroupedX);
            grouped += std::fabs(YValues()->ValueAt(i));
            any = true;
        }
    }
    if (!any)
        return;
    TQuietScope quiet(quiet_);
    // The before-add handler is cleared so it neither sees nor can stop the other slice; it
    // returns when the scope ends.
    THandlerOff<TSeriesOnBeforeAdd> beforeAdd(OnBeforeAdd);
    const int index = AddXYValue(OtherSliceX, grouped, otherSlice_->Text(), otherSlice_->Color());
    if (index >= 0)
        // Percentages stay relative to every point before grouping.
        YValues()->HoldSumAbs(total);
}

void TPieSeries::SetParentChart(TChartHost* chart) {
    TCircledSeries::SetParentChart(chart);
    // Skipped while the pie is being destroyed.
    if (!ComponentState().Contains(csDestroying))
        otherSlice_->ChartChanged();
}

bool TPieSeries::OtherLegendBeingDrawn() const {
    const TCustomChart* chart = Chart();
    const TChartLegend* legend = otherSlice_->LegendIfAny();
    return chart != nullptr && legend != nullptr && chart->LegendBeingDrawn() == legend;
}

int TPieSeries::SourceIndex(int index) const {
    return LegendToValueIndex(index, OtherLegendBeingDrawn());
}

int TPieSeries::LegendValueCount() const {
    return LegendCount(OtherLegendBeingDrawn());
}

// Example: five points with two grouped give three rows in the main legend (the other slice among
// them) and two in the other slice's list.
int TPieSeries::LegendCount(bool otherList) const {
    int grouped = 0;
    const int n = XValues()->Count();
    for (int i = 0; i < n; ++i)
        if (IsGrouped(i))
            ++grouped;
    return otherList ? grouped : n - grouped;
}

// Example: X values 0, -1, 2, -1, OtherSliceX: main row 1 is point 2, other-list row 1 is point 3.
// A row beyond the list comes back unchanged.
int TPieSeries::LegendToValueIndex(int item, bool otherList) const {
    int seen = -1;
    const int n = XValues()->Count();
    for (int i = 0; i < n; ++i)
        if (IsGrouped(i) == otherList && ++seen == item)
            return i;
    return item;
}

// ---- angles -------------------------------------------------------------------------------------

const std::vector<TPieSeries::TSliceAngle>& TPieSeries::Angles() {
    // An empty series keeps an empty list and never computes.
    if (angles_.empty() && Count() > 0)
        CalcAngles();
    return angles_;
}

void TPieSeries::CalcAngles() {
    const int n = Count();
    // Points outside the visible range keep all-zero angles.
    angles_.assign(static_cast<std::size_t>(n), {});
    int first = FirstVisibleIndex();
    int last = LastVisibleIndex();
    if (first < 0) {
        first = 0;
        last = n - 1;
    }
    double total = 0;
    // With grouping, or with no visible range, the total covers every point not grouped (the other
    // slice included); otherwise only the visible points.
    if (otherSlice_->Style() != poNone || FirstVisibleIndex() < 0) {
        for (int i = 0; i < n; ++i)
            if (!IsGrouped(i))
                total += std::fabs(YValues()->ValueAt(i));
    } else {
        for (int i = first; i <= last && i < n; ++i)
            total += std::fabs(YValues()->ValueAt(i));
    }
    const double size = angleSize_ * std::numbers::pi / 180;
    const double k = total != 0 ? size / total : 0;
    double sum = 0;
    for (int i = first; i <= last && i < n; ++i) {
        TSliceAngle& a = angles_[static_cast<std::size_t>(i)];
        a.Start = i == first ? 0 : angles_[static_cast<std::size_t>(i - 1)].End;
        // With a zero total the first slice spans the whole size and the following ones start and
        // end there, so they have no width.
        if (total == 0) {
            a.End = size;
        } else {
            if (!IsGrouped(i))
                sum += std::fabs(YValues()->ValueAt(i));
            // Example: values 50, 30, 20 at 360 degrees: ends are pi, 1.6 pi and, since the sum
            // equals the total, exactly 2 pi with no rounding. Grouped points add nothing, so
            // their slices have zero width.
            a.End = sum == total ? size : sum * k;
        }
        // No slice may span more than the full size.
        if (a.End - a.Start > size)
            a.End = a.Start + size;
        a.Middle = (a.Start + a.End) / 2;
    }
}

// With paging only the page's points compete; values are compared signed, and the strict
// greater-than keeps the first of equal values.
void TPieSeries::ExplodeBiggestSlice() {
    if (explodeBiggest_ <= 0 || Count() == 0)
        return;
    int first = 0, last = Count() - 1;
    if (ParentChart() != nullptr && ParentChart()->MaxPointsPerPage() > 0)
        PageRange(first, last);
    int biggest = -1;
    for (int i = std::max(first, 0); i <= last && i < Count(); ++i)
        if (biggest < 0 || YValues()->ValueAt(i) > YValues()->ValueAt(biggest))
            biggest = i;
    if (biggest >= 0)
        exploded_.SetValue(biggest, explodeBiggest_);
}

// Zero unless exploded slices are being drawn apart or the slice has a positive percent. Example:
// 20 percent, XRadius 100, middle angle 0 and no rotation gives (20, 0).
TPoint TPieSeries::ExplodeOffset(int index) {
    if (!explodedDrawing_ || exploded_.Count() == 0)
        return {0, 0};
    const int p = exploded_.Value(index);
    if (p <= 0 || index < 0 || index >= static_cast<int>(Angles().size()))
        return {0, 0};
    double a = angles_[static_cast<std::size_t>(index)].Middle;
    // A canvas that renders true 3D turns its slices round on its own.
    if (TCanvas3D* canvas = ParentChart() != nullptr ? ParentChart()->ChartCanvas() : nullptr;
        canvas != nullptr && canvas->RendersTrue3D())
        a += angleSize_ * std::numbers::pi / 45 + std::numbers::pi;
    a += Rotation();
    const double f = p * 0.01;
    return {RoundEven(std::cos(a) * XRadius() * f), RoundEven(std::sin(a) * f * YRadius())};
}

// Example: explode 10 and radius 100 give 110.
void TPieSeries::ExplodedRadius(int index, int& rx, int& ry) const {
    const double f = 1 + exploded_.Value(index) * 0.01;
    rx = RoundEven(XRadius() * f);
    ry = RoundEven(YRadius() * f);
}

// A slice without an entry reaches the full depth; an entry of 50 with StartZ 0 and EndZ 40 gives
// 20, and an entry of 0 gives StartZ.
int TPieSeries::SliceDepth(int index) const {
    if (index >= heights_.Count())
        return EndZ();
    return StartZ() + RoundEven(heights_.Value(index) * (EndZ() - StartZ()) * 0.01);
}

// ---- points -------------------------------------------------------------------------------------

int TPieSeries::PixelX(int index) {
    // The other slice's huge X value would otherwise map far off the plot.
    if (index >= 0 && index < Count() && XValues()->ValueAt(index) == OtherSliceX)
        return 0;
    return TCircledSeries::PixelX(index);
}

void TPieSeries::ClearPointLists() {
    TCircledSeries::ClearPointLists();
    exploded_.Clear();
    heights_.Clear();
}

void TPieSeries::ClearValues() {
    TCircledSeries::ClearValues();
    angles_.clear();
}

void TPieSeries::ApplyValueOrder() {
    XValues()->SetOrder(loAscending);
    Repaint();
}

// The explode and height entries go with the point, and angles are emptied for recomputation.
void TPieSeries::DeletePoint(int index) {
    TCircledSeries::DeletePoint(index);
    exploded_.Delete(index);
    heights_.Delete(index);
    angles_.clear();
}

// Count is passed so lists that have entries grow to cover every point before the exchange.
void TPieSeries::SwapPoints(int a, int b) {
    TCircledSeries::SwapPoints(a, b);
    exploded_.Exchange(a, b, Count());
    heights_.Exchange(a, b, Count());
}

// The pie reports the axes' own range, not its values, so it does not change the axis scaling; 0
// without an axis.
double TPieSeries::HighestX() {
    TChartAxis* axis = GetHorizAxis();
    return axis != nullptr ? axis->Maximum() : 0;
}

double TPieSeries::LowestX() {
    TChartAxis* axis = GetHorizAxis();
    return axis != nullptr ? axis->Minimum() : 0;
}

double TPieSeries::HighestY() {
    TChartAxis* axis = GetVertAxis();
    return axis != nullptr ? axis->Maximum() : 0;
}

double TPieSeries::LowestY() {
    TChartAxis* axis = GetVertAxis();
    return axis != nullptr ? axis->Minimum() : 0;
}

// Paging applies only without grouping; an invalid page falls back to every point, and an empty
// series gets the range -1, -1.
void TPieSeries::UpdateVisibleRange() {
    const int n = Count();
    int first = n > 0 ? 0 : -1;
    int last = n - 1;
    if (otherSlice_->Style() == poNone && ParentChart() != nullptr &&
        ParentChart()->MaxPointsPerPage() > 0 && n > 0) {
        PageRange(first, last);
        if (first < 0 || last < first) {
            first = 0;
            last = n - 1;
        }
    }
    SetVisibleRange(first, last);
}

// ---- gallery ------------------------------------------------------------------------------------

void TPieSeries::AddSampleValues(int count, bool) {
    // Labels cycle through eight library texts by k % 8.
    for (int k = 0; k < count; ++k)
        AddValue(1 + ChartRandom(1000), ChartMsg(msgFirstSampleLabel + k % 8), clDefault);
}

void TPieSeries::PrepareForGallery(bool enabled) {
    TCircledSeries::PrepareForGallery(enabled);
    ClearValues();
    FillSampleValues(8);
    if (TCustomChart* chart = Chart()) {
        chart->SetChart3DPercent(75);
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(0);
        chart->View3DOptions()->SetElevation(305);
    }
    Marks()->Callout()->SetLength(0);
    Marks()->SetDrawEvery(1);
    Gradient()->SetVisible(true);
    SetColorEachPoint(enabled);
}

void TPieSeries::ApplyGallery3D(bool is3D) {
    TCircledSeries::ApplyGallery3D(is3D);
    if (TCustomChart* chart = Chart()) {
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(0);
        chart->View3DOptions()->SetElevation(305);
        // The pie is drawn circled only while the chart is in 2D.
        SetCircled(!chart->View3D());
    }
}
