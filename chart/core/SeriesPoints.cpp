// The point operations of a series: adding with the X order kept and every parallel list (value
// lists, colours, labels, mark positions) in step, deleting, swapping and sorting, point
// colours, batches, the visible and paging ranges, and sample data.

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/PlotFunction.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/ChartMessages.h"
#include "chart/util/ChartRandom.h"
#include "chart/util/ChartUtils.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>

// Raises EChartIndexError for any index outside 0 .. Count() - 1.
void TChartSeries::CheckPointIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EChartIndexError(index, Count());
}

// ---- adding -------------------------------------------------------------------------------------

void TChartSeries::InsertPointColor(int index, TColor color) {
    // Colour storage exists only once some point has a colour other than clDefault. It starts with
    // Count() - 1 defaults because callers have already added the new point's values.
    if (!colors_) {
        if (color == clDefault)
            return; // a series without colours of its own carries no colour storage
        colors_.emplace(static_cast<size_t>(Count() - 1), clDefault);
    }
    auto& colors = *colors_;
    // The colour list can be shorter than the point list: with 2 colours and index 5 it is padded
    // to 5, and the insert makes it 6.
    if (index > static_cast<int>(colors.size()))
        colors.resize(static_cast<size_t>(index), clDefault);
    colors.insert(colors.begin() + index, color);
}

int TChartSeries::AddXYValue(double x, double y, const std::string& label, TColor color) {
    // The values are staged first so that OnBeforeAdd can look at them; a veto returns -1 and
    // stores nothing.
    xValues_->SetTempValue(x);
    yValues_->SetTempValue(y);
    if (OnBeforeAdd && !OnBeforeAdd(this))
        return -1;
    // The X list chooses the index, and every other list, colour and label is inserted at that
    // same index to stay in step.
    const int index = xValues_->InsertTempValue();
    yValues_->InsertValueAt(index, yValues_->TempValue());
    for (int i = 2; i < valueLists_.Count(); ++i)
        valueLists_[i]->InsertValueAt(index, valueLists_[i]->TempValue());
    InsertPointColor(index, color);
    // Labels stay unstored until one is non-empty; after that every point gets an entry, empty or
    // not, so indices keep lining up.
    if (!label.empty() || !labels_.Empty())
        labels_.Insert(index, label);
    // Inside a BeginUpdate batch nothing is announced per point; EndUpdate sends one notice
    // instead.
    if (updateDepth_ == 0)
        PointAdded(this, index);
    return index;
}

// A Y-mandatory series takes Count() as X (0, 1, 2 and so on) and value as Y; otherwise value is X
// and the Y list's count is Y.
int TChartSeries::AddValue(double value, const std::string& label, TColor color) {
    if (yMandatory_)
        return AddXYValue(Count(), value, label, color);
    return AddXYValue(value, yValues_->Count(), label, color);
}

int TChartSeries::AddNullValue(const std::string& label) {
    // A null point is marked by the colour clNone, and its value is defaultNullValue_.
    return AddValue(defaultNullValue_, label, clNone);
}

int TChartSeries::AddNullPoint(double x, double y, const std::string& label) {
    return AddXYValue(x, y, label, clNone);
}

// Copies only values, without colours, labels or notices; the caller does the rest.
int TChartSeries::CopyValuesFrom(TChartSeries* source, int index) {
    source->CheckPointIndex(index);
    double x = source->xValues_->ValueAt(index);
    double y = source->yValues_->ValueAt(index);
    // When the two series' orientations differ, x and y trade places so that each value lands in
    // the list with the same role.
    if (source->yMandatory_ != yMandatory_)
        std::swap(x, y);
    const int result = xValues_->AppendValue(x);
    yValues_->InsertValueAt(result, y);
    for (int i = 2; i < valueLists_.Count(); ++i) {
        // Value lists the source lacks give 0.
        const double v =
            i < source->valueLists_.Count() ? source->valueLists_[i]->ValueAt(index) : 0;
        valueLists_[i]->InsertValueAt(result, v);
    }
    return result;
}

// The colour and label follow AddXYValue's rules, so that a series that already has colours or
// labels keeps them in step with its points whatever the source holds.
void TChartSeries::CopyPointFrom(TChartSeries* source, int index) {
    const int result = CopyValuesFrom(source, index);
    InsertPointColor(result, source->OwnPointColor(index));
    const std::string& label = source->labels_.Get(index);
    if (!label.empty() || !labels_.Empty())
        labels_.Insert(result, label);
    if (updateDepth_ == 0)
        PointAdded(this, result);
}

void TChartSeries::PointAdded(TChartSeries* sender, int index) {
    // OnAfterAdd is not called while the series is being destroyed; linked series and the repaint
    // still are.
    if (OnAfterAdd && !ComponentState().Contains(csDestroying))
        OnAfterAdd(sender, index);
    NotifyLinked(lePointAdded, index);
    if (Active())
        Repaint();
}

// ---- removing and reordering --------------------------------------------------------------------

void TChartSeries::ClearPointLists() {
    for (int i = 0; i < valueLists_.Count(); ++i)
        valueLists_[i]->RemoveAll();
    // Dropping the storage, rather than emptying it, makes OwnPointColor return clDefault again
    // and lets later adds skip colour storage.
    colors_.reset();
    labels_.Clear();
    if (markPoints_) {
        markPoints_->ClearPositions();
        markPoints_->ClearItems();
    }
}

void TChartSeries::ClearValues() {
    // -1 marks the visible range as empty until it is computed again.
    firstVisible_ = lastVisible_ = -1;
    ClearPointLists();
    if (function_ != nullptr)
        function_->ClearState();
    if (OnClearValues)
        OnClearValues(this);
    NotifyLinked(leCleared, 0);
    // No repaint while the chart itself is being destroyed.
    if (Active() && ParentChart() && !ParentChart()->ChartDestroying())
        Repaint();
}

void TChartSeries::DeletePoint(int index) {
    if (index < 0 || index >= Count())
        throw ChartException(Format(ChartMsg(msgSeriesDelete), {index, Count() - 1}));
    for (int i = 0; i < valueLists_.Count(); ++i)
        valueLists_[i]->DeleteValue(index);
    // Colours may stop short of the point, so there is only something to erase when the index is
    // within them.
    if (colors_ && index < static_cast<int>(colors_->size()))
        colors_->erase(colors_->begin() + index);
    labels_.Delete(index);
    if (markPoints_)
        markPoints_->DeletePoint(index);
    NotifyLinked(lePointsDeleted, index);
    if (Active())
        Repaint();
}

// The range is cut to the colours stored: with 3 colours, first 2 and count 5, only one is erased.
// Empty storage is dropped as in ClearPointLists.
void TChartSeries::DeletePointColors(int first, int count) {
    if (!colors_)
        return;
    auto& colors = *colors_;
    const int last = std::min(static_cast<int>(colors.size()), first + count);
    if (first < last)
        colors.erase(colors.begin() + first, colors.begin() + last);
    if (colors.empty())
        colors_.reset();
}

void TChartSeries::DeletePoints(int start, int count, bool renumber) {
    if (start < 0)
        throw EChartIndexError(start, Count());
    // A start past the end is not an error: nothing is removed or announced.
    if (start >= Count())
        return;
    // A count of 0 removes nothing but still tells the linked series and renumbers; a negative
    // one is taken as 0.
    count = std::clamp(count, 0, Count() - start);
    for (int i = 0; i < valueLists_.Count(); ++i)
        valueLists_[i]->DeleteRange(start, count);
    DeletePointColors(start, count);
    labels_.DeleteRange(start, count);
    // Only the positions go: custom mark items stay where they are, as DeletePoint does not do.
    // Removing them too would keep custom mark texts on their points; left as it was designed.
    if (markPoints_)
        markPoints_->DeletePositions(start, count);
    // -1 tells linked series that a range went rather than a single point.
    NotifyLinked(lePointsDeleted, -1);
    if (Active())
        Repaint();
    if (renumber)
        notMandatory_->FillIndexSequence();
}

void TChartSeries::SwapPoints(int a, int b) {
    CheckPointIndex(a);
    CheckPointIndex(b);
    for (int i = 0; i < valueLists_.Count(); ++i)
        valueLists_[i]->SwapValues(a, b);
    // The colours are padded with clDefault first so that both indices exist.
    if (colors_) {
        auto& colors = *colors_;
        if (std::max(a, b) >= static_cast<int>(colors.size()))
            colors.resize(static_cast<size_t>(std::max(a, b)) + 1, clDefault);
        std::swap(colors[static_cast<size_t>(a)], colors[static_cast<size_t>(b)]);
    }
    if (!labels_.Empty())
        labels_.Exchange(a, b);
}

void TChartSeries::ApplyValueOrder() {
    // Sorting follows the mandatory list's order; an unordered list keeps its points as they are.
    if (mandatory_->Order() != loNone)
        mandatory_->SortByOrder();
    // A non-mandatory list without a value source is renumbered 0, 1, 2 and so on after the sort.
    if (notMandatory_->ValueSource().empty())
        notMandatory_->FillIndexSequence();
    Repaint();
}

// ---- colours ------------------------------------------------------------------------------------

TColor TChartSeries::OwnPointColor(int index) const {
    // An index beyond the stored colours, or a series with none, gives clDefault.
    if (colors_ && index >= 0 && index < static_cast<int>(colors_->size()))
        return (*colors_)[static_cast<size_t>(index)];
    return clDefault;
}

// The first that applies: the point's own colour, the series colour when points are not coloured
// each, the chart's palette, or else the series' own palette.
TColor TChartSeries::PointColor(int index) const {
    const TColor own = OwnPointColor(index);
    if (own != clDefault)
        return own;
    if (!colorEachPoint_)
        return SeriesColor();
    if (ParentChart())
        return ParentChart()->PaletteColor(index);
    return PaletteColorOf(index);
}

void TChartSeries::SetPointColor(int index, TColor color) {
    CheckPointIndex(index);
    // Unlike InsertPointColor, the point already exists here, so the storage starts with Count()
    // defaults.
    if (!colors_) {
        if (color == clDefault)
            return;
        colors_.emplace(static_cast<size_t>(Count()), clDefault);
    }
    if (index >= static_cast<int>(colors_->size()))
        colors_->resize(static_cast<size_t>(index) + 1, clDefault);
    (*colors_)[static_cast<size_t>(index)] = color;
    Repaint();
}

void TChartSeries::SetXLabel(int index, const std::string& label) {
    CheckPointIndex(index);
    labels_.Put(index, label);
    Repaint();
}

// ---- batches ------------------------------------------------------------------------------------

void TChartSeries::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored; only the outermost one notifies and
    // repaints.
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ > 0)
        return;
    NotifyLinked(leReloaded, 0);
    if (ParentChart())
        ParentChart()->NotifySeries(this, sekDataChanged);
    if (Active())
        Repaint();
}

// ---- visible and paging ranges ------------------------------------------------------------------

void TChartSeries::VisibleEdgeValues(double& low, double& high) const {
    // Needs a chart and a bound axis, which UpdateVisibleRange checks first. Takes the chart
    // rectangle's edges along the axis that does not hold the mandatory values (swapped when
    // inverted), pulls them inward by the axis offsets, and turns them into axis values.
    const TRect r = ParentChart()->ChartRect();
    TChartAxis* axis = yMandatory_ ? horizAxisBound_ : vertAxisBound_;
    const bool offsets = axis->MinimumOffset() != 0 || axis->MaximumOffset() != 0;
    int lowPixel, highPixel;
    if (yMandatory_) {
        lowPixel = axis->Inverted() ? r.Right : r.Left;
        highPixel = axis->Inverted() ? r.Left : r.Right;
        if (offsets) {
            lowPixel += axis->MinimumOffset();
            highPixel -= axis->MaximumOffset();
        }
    } else {
        lowPixel = axis->Inverted() ? r.Top : r.Bottom;
        highPixel = axis->Inverted() ? r.Bottom : r.Top;
        if (offsets) {
            lowPixel -= axis->MaximumOffset();
            highPixel += axis->MinimumOffset();
        }
    }
    low = axis->PixelToValue(lowPixel);
    high = axis->PixelToValue(highPixel);
}

void TChartSeries::UpdateVisibleRange() {
    firstVisible_ = lastVisible_ = -1;
    const int count = Count();
    if (count == 0)
        return;
    const int n = count - 1;
    TChartAxis* axis = yMandatory_ ? horizAxisBound_ : vertAxisBound_;
    // All points count as visible when this calculation is off, the values are unordered, or there
    // is no axis or chart.
    if (!calcVisiblePoints_ || notMandatory_->Order() == loNone || !axis || !ParentChart()) {
        firstVisible_ = 0;
        lastVisible_ = n;
        return;
    }
    double low = 0, high = 0;
    VisibleEdgeValues(low, high);
    const TChartValueList& values = *notMandatory_;
    int first = 0;
    // Finds the first value at or above low: for values 0..9 and low 3.5 it is 4. If every value
    // is below low, the range stays -1, meaning none.
    if (values.ValueAt(0) <= low) {
        while (first <= n && low > values.ValueAt(first))
            ++first;
        if (first > n)
            return;
    }
    int last = n;
    // Last moves to the first value at or above high. Without drawBetweenPoints it then steps back
    // to the last value at or below high: for high 6.5 it reaches 7 and then returns to 6.
    if (values.ValueAt(n) > high) {
        last = first;
        while (last < n && high > values.ValueAt(last))
            ++last;
        if (!drawBetweenPoints_)
            while (last > 0 && high < values.ValueAt(last))
                --last;
    }
    firstVisible_ = first;
    lastVisible_ = last;
}

// Pages count from 1. With 10 per page and 25 points, page 3 gives 20..24, and page 5, past the
// end, falls back to 10..19.
void TChartSeries::PageRange(int& first, int& last) const {
    const int count = Count();
    first = last = -1;
    if (count == 0)
        return;
    const int perPage = ParentChart() ? ParentChart()->MaxPointsPerPage() : 0;
    if (perPage <= 0) {
        first = 0;
        last = count - 1;
        return;
    }
    const int page = ParentChart()->CurrentPage();
    first = perPage * (page - 1);
    if (first >= count)
        first = perPage * std::max(0, count / perPage - 1);
    last = first + perPage - 1;
    if (last >= count)
        last = count % perPage + first - 1;
}

// ---- sample data --------------------------------------------------------------------------------

void TChartSeries::FillSampleValues(int count) {
    if (count < 0)
        throw ChartException(ChartMsg(msgFillSample));
    // A count of 0 takes sampleCount_, or DefaultSampleCount when that is not positive.
    if (count == 0)
        count = sampleCount_ > 0 ? sampleCount_ : DefaultSampleCount();
    ClearValues();
    SetChartRandSeed(static_cast<std::uint32_t>(ChartRandom(7774444)));
    BeginUpdate();
    // EndUpdate runs on failure too so that the update depth stays balanced; manualData_ is
    // cleared only on success.
    try {
        AddSampleValues(count, false);
        ApplyValueOrder();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    manualData_ = false;
}

// Where sample values start and how far they spread: from the chart's current extremes when it
// holds points, else X over 0 .. count - 1 (dates from today) and Y over 0 .. 1000.
void TChartSeries::SampleRange(int count, double& x, double& stepX, double& y, double& rangeY) {
    double minX = 0, maxX = count - 1, minY = 0, maxY = 1000;
    TChartHost* chart = ParentChart();
    bool chartHasPoints = false;
    if (chart)
        for (int i = 0; i < chart->SeriesCount() && !chartHasPoints; ++i)
            chartHasPoints = chart->SeriesAt(i)->Count() > 0;
    if (chartHasPoints && horizAxisBound_ && vertAxisBound_) {
        TChartAxis* valueAxis = yMandatory_ ? vertAxisBound_ : horizAxisBound_;
        TChartAxis* positionAxis = yMandatory_ ? horizAxisBound_ : vertAxisBound_;
        minY = chart->CalcAxisExtreme(valueAxis, true, !yMandatory_);
        maxY = chart->CalcAxisExtreme(valueAxis, false, !yMandatory_);
        // A flat value range is widened: 50..50 becomes 50..100, and 0..0 becomes 0..1000.
        if (maxY == minY) {
            if (minY == 0)
                maxY = 1000;
            else
                maxY = 2 * minY;
        }
        minX = chart->CalcAxisExtreme(positionAxis, true, yMandatory_);
        maxX = chart->CalcAxisExtreme(positionAxis, false, yMandatory_);
        if (maxX == minX)
            maxX = minX == 0 ? count - 1 : 2 * minX;
    } else if (notMandatory_->DateTime()) {
        minX = Date();
        maxX = minX + count - 1;
    }
    // X values 0..9 over 10 points give a step of 1; a single point has step 0.
    stepX = count > 1 ? (maxX - minX) / (count - 1) : 0;
    // The value range is kept within the int range.
    rangeY = std::clamp(maxY - minY, -2147483647.0, 2147483647.0);
    x = minX;
    // The first Y lies a random share of the range above its minimum.
    y = minY + ChartRandom(100) * rangeY / 100;
}

void TChartSeries::AddSampleValues(int count, bool onlyMandatory) {
    double x = 0, stepX = 0, y = 0, rangeY = 0;
    SampleRange(count, x, stepX, y, rangeY);
    // Each step moves Y by a random amount of about ±q/2 (±125 for a range of 1000), and fabs
    // keeps it non-negative.
    const double q = rangeY / 4;
    for (int i = 0; i < count; ++i) {
        y = std::fabs(y + q * ChartRandom(100) / 100 - q / 2);
        if (onlyMandatory)
            AddValue(y);
        else if (yMandatory_)
            AddXYValue(x, y);
        else
            AddXYValue(y, x);
        x += stepX;
    }
}

void TChartSeries::PrepareForGallery(bool enabled) {
    FillSampleValues(4);
    // A sample chart is too small to show its marks; a type that wants them shows them again.
    Marks()->SetVisible(false);
    Marks()->Font()->SetSize(7);
    Marks()->Callout()->SetLength(4);
    Marks()->SetDrawEvery(2);
    SetColorEachPoint(true);
    if (!enabled) {
        SetSeriesColor(clSilver);
    } else if (TChartHost* chart = ParentChart()) {
        // The chart's first series gets palette colour 0, any other series colour 3.
        const bool first = chart->SeriesCount() > 0 && chart->SeriesAt(0) == this;
        SetSeriesColor(chart->PaletteColor(first ? 0 : 3));
    }
}
