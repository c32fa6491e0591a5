// The series class: construction, chart and axis binding, depth, colours, pixels, drawing
// hooks and the mouse. The point operations are in SeriesPoints.cpp, the data sources, linked
// series and the function in SeriesSources.cpp.

#include "chart/core/ChartSeries.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/PlotFunction.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/PlotCanvas.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

TChartSeries::TChartSeries(TComponent* owner) : TCustomChartSeries(owner), dataSources_(this) {
    // X is kept ascending and Y is mandatory by default. X and Y are the first two value lists,
    // which ValueListByName skips when it searches by name.
    xValues_ = AddValueList(ChartMsg(msgValueX));
    xValues_->SetOrder(loAscending);
    yValues_ = AddValueList(ChartMsg(msgValueY));
    notMandatory_ = xValues_;
    mandatory_ = yValues_;
    marks_ = std::make_unique<TSeriesMarks>(this);
    // The marks also serve as the mark points, so chart changes made through SetParentChart reach
    // them.
    SetMarkPoints(marks_.get());
}

TChartSeries::~TChartSeries() {
    Destroying();
    // function_ is cleared before DropFunction, so code reached from there sees no function. Then
    // the sources, the values and the chart link go, in that order.
    if (function_ != nullptr) {
        TPlotFunction* function = function_;
        function_ = nullptr;
        DropFunction(function);
    }
    ReleaseSources();
    ClearValues();
    SetParentChart(nullptr);
}

void TChartSeries::BeforeDestruction() {
    TCustomChartSeries::BeforeDestruction();
    // Leaves the chart while the series is still whole. The destructor's later call returns at
    // once, because the chart is already null.
    SetParentChart(nullptr);
}

void TChartSeries::DeclareProperties(TPropertyList& p) {
    using S = TChartSeries;
    p.Add("ColorEachPoint", &S::ColorEachPoint, &S::SetColorEachPoint).Default(false);
    p.Add("ColorSource", &S::ColorSource, &S::SetColorSource);
    p.Add("Cursor", &S::Cursor, &S::SetCursor).Default(crDefault);
    p.Add("Depth", &S::Depth, &S::SetDepth).Default(-1);
    p.Add("HorizAxis", &S::HorizAxis, &S::SetHorizAxis).Default(aBottomAxis);
    p.Add("Marks", &S::Marks, &S::SetMarks);
    // The chart the series is on; never stored, the description nests the series in its chart.
    // A component that is no chart leaves the series where it is.
    p.AddFn<S>(
         "ParentChart",
         [](S* s) -> TComponent* {
             TChartHost* chart = s->ParentChart();
             return chart != nullptr ? chart->ChartComponent() : nullptr;
         },
         [](S* s, TComponent* component) {
             // Null detaches. A component that is not a chart host is ignored here, whereas the
             // element's setter raises for it.
             if (component == nullptr)
                 s->SetParentChart(nullptr);
             else if (auto* chart = dynamic_cast<TChartHost*>(component))
                 s->SetParentChart(chart);
         })
        .Stored(false);
    p.Add("DataSource", &S::DataSource, &S::SetDataSource);
    // The formats are stored when they differ from their defaults, empty ones included.
    p.Add("PercentFormat", &S::PercentFormat, &S::SetPercentFormat)
        .NoDefaultValue()
        .Stored(&S::PercentFormatStored);
    p.Add("SeriesColor", &S::SeriesColor, &S::SetSeriesColor, TColorTypeInfo())
        .Stored(&S::SeriesColorStored);
    p.Add("ValueFormat", &S::ValueFormat, &S::SetValueFormat)
        .NoDefaultValue()
        .Stored(&S::ValueFormatStored);
    p.Add("VertAxis", &S::VertAxis, &S::SetVertAxis).Default(aLeftAxis);
    p.Add("XLabelsSource", &S::XLabelsSource, &S::SetXLabelsSource);
    p.Add("XValues", &S::XValues, &S::SetXValues);
    p.Add("YValues", &S::YValues, &S::SetYValues);
    p.Add("AfterDrawValues", &S::AfterDrawValues);
    p.Add("BeforeDrawValues", &S::BeforeDrawValues);
    p.Add("OnAfterAdd", &S::OnAfterAdd);
    p.Add("OnBeforeAdd", &S::OnBeforeAdd);
    p.Add("OnClearValues", &S::OnClearValues);
    p.Add("OnClick", &S::OnClick);
    p.Add("OnDblClick", &S::OnDblClick);
    p.Add("OnGetMarkText", &S::OnGetMarkText);
    p.Add("OnMouseEnter", &S::OnMouseEnter);
    p.Add("OnMouseLeave", &S::OnMouseLeave);
}

TChartValueList* TChartSeries::AddValueList(const std::string& name) {
    return valueLists_.Add(std::make_unique<TChartValueList>(this, name));
}

void TChartSeries::SetXMandatory() {
    // Swaps the roles: X becomes mandatory and Y the other list. MandatoryValueToPixel then maps
    // through the horizontal axis.
    mandatory_ = xValues_;
    notMandatory_ = yValues_;
    yMandatory_ = false;
}

void TChartSeries::Notification(TComponent* component, TOperation operation) {
    TCustomChartSeries::Notification(component, operation);
    // Only the removal of one of the series' own data sources matters. While the series is being
    // destroyed the entry is just dropped; otherwise RemoveDataSourceItem handles it.
    if (operation != opRemove || component == this || dataSources_.IndexOf(component) < 0)
        return;
    // A series going away with its owner still forgets the sources that go first.
    if (ComponentState().Contains(csDestroying))
        dataSources_.Remove(component);
    else
        RemoveDataSourceItem(component);
}

void TChartSeries::DefineProperties(TFiler* filer) {
    // The inherited identifier and style come first, then data sources, custom axes and point
    // data.
    TCustomChartSeries::DefineProperties(filer);
    DefineDataSources(filer);
    DefineCustomAxes(filer);
    DefinePointData(filer);
}

void TChartSeries::SetMarks(TSeriesMarks* marks) {
    // Copies into the owned marks, so marks_ itself is never replaced. Null, or the marks
    // themselves, are ignored.
    if (marks != nullptr && marks != marks_.get())
        marks_->Assign(marks);
}

// ---- chart binding ------------------------------------------------------------------------------

void TChartSeries::SetParentChart(TChartHost* chart) {
    // Detaching goes through the old host, which calls RemovedFromChart. Registering with a new
    // host calls AddedToChart, which binds the axes. Only with no new chart does this bind the
    // axes itself, which clears both bound axes.
    if (chart == ParentChart())
        return;
    if (ParentChart())
        ParentChart()->DetachSeries(this); // calls RemovedFromChart, which clears the chart
    TCustomChartSeries::SetParentChart(chart);
    if (markPoints_)
        markPoints_->SetParentChart(chart);
    if (chart)
        chart->RegisterSeries(this); // calls AddedToChart
    else
        BindAxes();
}

void TChartSeries::AddedToChart() {
    if (color_ == clDefault) {
        // TakeAutomaticColor sets autoColor_ first, so SetSeriesColor returns early and color_
        // stays clDefault. That is why the listeners are told here instead.
        TakeAutomaticColor(ParentChart()->FreeSeriesColor(true, this));
        ParentChart()->NotifySeries(this, sekChangeColor);
    }
    BindAxes();
    ReloadFromSource();
}

void TChartSeries::RemovedFromChart() {
    if (TChartHost* chart = ParentChart()) {
        // Restores the saved chart cursor only while this series' own cursor is still showing.
        if (cursor_ != crDefault && chart->ChartCursor() == cursor_)
            chart->SetChartCursor(savedChartCursor_);
    }
    UnlinkFromSources();
    // Clears the link through the element setter rather than this class' setter, so DetachSeries
    // is not called a second time.
    TCustomChartElement::SetParentChart(nullptr);
    if (markPoints_)
        markPoints_->SetParentChart(nullptr);
    BindAxes();
}

// ---- axes ---------------------------------------------------------------------------------------

void TChartSeries::BindAxes() {
    TChartHost* chart = ParentChart();
    // Detached, both bound axes are null. A custom choice with no custom axis set falls back to
    // bottom or left, and so do the aBoth values.
    if (!chart) {
        horizAxisBound_ = vertAxisBound_ = nullptr;
        return;
    }
    if (horizAxis_ == aTopAxis)
        horizAxisBound_ = chart->TopAxis();
    else if (horizAxis_ == aCustomHorizAxis && customHorizAxis_)
        horizAxisBound_ = customHorizAxis_;
    else
        horizAxisBound_ = chart->BottomAxis();
    if (vertAxis_ == aRightAxis)
        vertAxisBound_ = chart->RightAxis();
    else if (vertAxis_ == aCustomVertAxis && customVertAxis_)
        vertAxisBound_ = customVertAxis_;
    else
        vertAxisBound_ = chart->LeftAxis();
}

void TChartSeries::SetHorizAxis(THorizAxis value) {
    horizAxis_ = value;
    // While the series or its chart is loading, customHorizAxis_ survives a standard value.
    // Otherwise any value other than aCustomHorizAxis forgets it.
    const bool loading =
        ComponentState().Contains(csLoading) || (ParentChart() && ParentChart()->ChartLoading());
    if (value != aCustomHorizAxis && !loading)
        customHorizAxis_ = nullptr;
    BindAxes();
    Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis value) {
    vertAxis_ = value;
    // Same rule as the horizontal setter, applied to customVertAxis_.
    const bool loading =
        ComponentState().Contains(csLoading) || (ParentChart() && ParentChart()->ChartLoading());
    if (value != aCustomVertAxis && !loading)
        customVertAxis_ = nullptr;
    BindAxes();
    Repaint();
}

void TChartSeries::SetCustomHorizAxis(TChartAxis* axis) {
    // The field is set before SetHorizAxis, which keeps it because the value is then
    // aCustomHorizAxis. A null axis falls back to the bottom axis.
    customHorizAxis_ = axis;
    SetHorizAxis(axis ? aCustomHorizAxis : aBottomAxis);
}

void TChartSeries::SetCustomVertAxis(TChartAxis* axis) {
    customVertAxis_ = axis;
    SetVertAxis(axis ? aCustomVertAxis : aLeftAxis);
}

TChartValueList* TChartSeries::ValueListByName(const std::string& name) const {
    // Searches from the third list on, ignoring case. A miss answers the mandatory list, and so do
    // the names of the X and Y lists.
    for (int i = 2; i < valueLists_.Count(); ++i)
        if (SameText(valueLists_[i]->Name(), name))
            return valueLists_[i];
    return mandatory_;
}

TChartValueList* TChartSeries::ValueListForAxis(TChartAxis* axis) {
    // A horizontal axis answers X and a vertical one Y, but only for an axis the series uses.
    if (!axis || !UsesAxis(axis))
        return nullptr;
    return axis->Horizontal() ? xValues_ : yValues_;
}

bool TChartSeries::UsesAxis(TChartAxis* axis) const {
    // With aBothHorizAxis or aBothVertAxis, any axis of that direction counts; otherwise only the
    // bound axis does.
    if (!HasAxes() || !axis)
        return false;
    if (axis->Horizontal())
        return horizAxis_ == aBothHorizAxis || axis == horizAxisBound_;
    return vertAxis_ == aBothVertAxis || axis == vertAxisBound_;
}

// ---- depth --------------------------------------------------------------------------------------

void TChartSeries::SetZOrder(int value) {
    if (SetField(zOrder_, value)) {
        // -1 means automatic. The internal order is 0 until AssignZOrder places the series.
        internalZOrder_ = value == -1 ? 0 : value;
        zOrderComputed_ = false;
    }
}

void TChartSeries::AssignZOrder() {
    zOrderComputed_ = false;
    TChartHost* chart = ParentChart();
    if (!chart)
        return;
    // An automatic series in 3D takes the next slot: with MaxZOrder 2 it gets 3, and the maximum
    // becomes 3. In 2D it sits at 0. A fixed order only raises the maximum, so a fixed 5 with
    // maximum 3 makes the maximum 5.
    if (zOrder_ == -1) {
        if (chart->View3D()) {
            internalZOrder_ = chart->MaxZOrder() + 1;
            chart->SetMaxZOrder(internalZOrder_);
        } else {
            internalZOrder_ = 0;
        }
    } else {
        chart->SetMaxZOrder(std::max(chart->MaxZOrder(), zOrder_));
    }
}

void TChartSeries::CalcZRange() {
    TChartHost* chart = ParentChart();
    const int slot = chart ? chart->SeriesDepth3D() : 0;
    // The internal order, which the chart sets from the effective one so that the first series
    // lies deepest, also for a fixed Z order.
    startZ_ = slot * internalZOrder_;
    // Example: slot 10, internal order 2 and Depth -1 give startZ 20, endZ 30 and middle 25. Depth
    // 4 gives endZ 24 and middle 22. A detached series gets a slot of 0.
    endZ_ = startZ_ + (depth_ == -1 ? slot : depth_);
    middleZ_ = (startZ_ + endZ_) / 2;
    if (markPoints_)
        markPoints_->SetZPosition(middleZ_);
}

bool TChartSeries::SharesZOrder() {
    TChartHost* chart = ParentChart();
    // True only when the chart applies Z order and another active series without Z values sits at
    // the same effective order.
    if (!chart || !chart->ApplyZOrder())
        return false;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* other = chart->SeriesAt(i);
        if (other != this && other->Active() && !other->HasZValues() &&
            other->EffectiveZOrder() == EffectiveZOrder())
            return true;
    }
    return false;
}

bool TChartSeries::FirstInZOrder() const {
    if (!Active())
        return false;
    TChartHost* chart = ParentChart();
    if (!chart)
        return true;
    // Walks the series in list order. This series is first unless an earlier active series has the
    // same effective order. An inactive series is never first; a detached one always is.
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* other = chart->SeriesAt(i);
        if (other == this)
            return true;
        if (other->Active() && other->EffectiveZOrder() == EffectiveZOrder())
            return false;
    }
    return true;
}

// ---- colours and settings -----------------------------------------------------------------------

void TChartSeries::SetSeriesColor(TColor value) {
    // Setting the automatic colour while still on clDefault changes nothing, so the series stays
    // automatic. Any other value becomes both color_ and autoColor_ and is announced.
    if (color_ == clDefault && value == autoColor_)
        return;
    SetField(color_, value);
    autoColor_ = value;
    if (ParentChart())
        ParentChart()->NotifySeries(this, sekChangeColor);
}

void TChartSeries::TakeAutomaticColor(TColor value) {
    autoColor_ = value;
    SetSeriesColor(value);
}

void TChartSeries::SetColorSource(const std::string& value) {
    // An unchanged name skips the reload; the same holds for XLabelsSource.
    if (colorSource_ == value)
        return;
    colorSource_ = value;
    ReloadFromSource();
}

void TChartSeries::SetXLabelsSource(const std::string& value) {
    if (xLabelsSource_ == value)
        return;
    xLabelsSource_ = value;
    ReloadFromSource();
}

void TChartSeries::SetXValues(TChartValueList* value) {
    // Copies into the owned list; xValues_ keeps pointing at the same object.
    xValues_->Assign(value);
    Repaint();
}

void TChartSeries::SetYValues(TChartValueList* value) {
    yValues_->Assign(value);
    Repaint();
}

// List edits repaint, source changes reload from the source, and order changes reach linked series
// together with the index.
void TChartSeries::ValueListChanged(TChartValueList&) {
    Repaint();
}

void TChartSeries::ValueSourceChanged(TChartValueList&) {
    ReloadFromSource();
}

void TChartSeries::ValueOrderChanged(TChartValueList&, int index) {
    NotifyLinked(leOrderChanged, index);
}

// ---- pixels -------------------------------------------------------------------------------------

int TChartSeries::XValueToPixel(double value) const {
    // Without a bound axis, which is the case while detached, the conversions answer 0.
    return horizAxisBound_ ? horizAxisBound_->PixelOfX(value) : 0;
}

int TChartSeries::YValueToPixel(double value) const {
    return vertAxisBound_ ? vertAxisBound_->PixelOfY(value) : 0;
}

int TChartSeries::MandatoryValueToPixel(double value) const {
    // Uses the vertical axis while Y is mandatory (the default), and the horizontal axis after
    // SetXMandatory.
    return yMandatory_ ? YValueToPixel(value) : XValueToPixel(value);
}

double TChartSeries::XPixelToValue(int pixel) const {
    return horizAxisBound_ ? horizAxisBound_->PixelToValue(pixel) : 0;
}

double TChartSeries::YPixelToValue(int pixel) const {
    return vertAxisBound_ ? vertAxisBound_->PixelToValue(pixel) : 0;
}

int TChartSeries::PixelX(int index) {
    return XValueToPixel(XValueAt(index));
}

int TChartSeries::PixelY(int index) {
    return YValueToPixel(YValueAt(index));
}

void TChartSeries::PointPixels(int index, int& x, int& y) {
    x = PixelX(index);
    y = PixelY(index);
}

bool TChartSeries::PointInChartRect(int index) {
    if (!ParentChart())
        return false;
    const TRect r = ParentChart()->ChartRect();
    const int x = PixelX(index), y = PixelY(index);
    // Inclusive on all four edges. A detached series has no point inside the rectangle.
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

// ---- drawing ------------------------------------------------------------------------------------

void TChartSeries::DoBeforeDrawValues() {
    // The tools hear the event before the user's handler; DoAfterDrawValues keeps the same order.
    if (ParentChart())
        ParentChart()->NotifySeriesTools(this, ctkBeforeDrawSeries);
    if (BeforeDrawValues)
        BeforeDrawValues(this);
}

void TChartSeries::DoAfterDrawValues() {
    if (ParentChart())
        ParentChart()->NotifySeriesTools(this, ctkAfterDrawSeries);
    if (AfterDrawValues)
        AfterDrawValues(this);
}

void TChartSeries::DrawVisiblePoints() {
    // Nothing is drawn while firstVisible_ is negative. Each point is wrapped in a canvas group
    // named by its index; without a chart there is no canvas and no group.
    if (firstVisible_ < 0)
        return;
    TCanvas3D* canvas = ParentChart() ? ParentChart()->ChartCanvas() : nullptr;
    // Each point's group is closed also when drawing the point raises.
    struct TPointGroup {
        TCanvas3D* canvas;
        TPointGroup(TCanvas3D* c, int i) : canvas(c) {
            if (canvas)
                canvas->BeginGroup(std::to_string(i));
        }
        ~TPointGroup() {
            if (canvas)
                canvas->EndGroup();
        }
        TPointGroup(const TPointGroup&) = delete;
        TPointGroup& operator=(const TPointGroup&) = delete;
    };
    auto drawOne = [&](int i) {
        const TPointGroup group(canvas, i);
        DrawPoint(i);
    };
    if (DrawsAscending()) {
        for (int i = firstVisible_; i <= lastVisible_; ++i)
            drawOne(i);
    } else {
        for (int i = lastVisible_; i >= firstVisible_; --i)
            drawOne(i);
    }
}

void TChartSeries::DrawMarks() {
    if (marks_)
        marks_->DrawMarks();
}

void TChartSeries::DrawLegendShape(int, const TRect& rect) {
    if (ParentChart())
        ParentChart()->DrawLegendSymbolRect(rect);
}

bool TChartSeries::DrawsAscending() const {
    // A Y-mandatory series follows the horizontal axis: a normal axis draws ascending and an
    // inverted one descending, and inverted rotation swaps both. An X-mandatory series draws
    // ascending unless the vertical axis is inverted.
    if (yMandatory_) {
        const bool inverted = horizAxisBound_ && horizAxisBound_->Inverted();
        const bool rotated = ParentChart() && ParentChart()->RotationInverted();
        return rotated ? inverted : !inverted;
    }
    return !(vertAxisBound_ && vertAxisBound_->Inverted());
}

bool TChartSeries::NormalRotation() const {
    return !(ParentChart() && ParentChart()->RotationInverted());
}

void TChartSeries::ListSubStyles(const TSubStyleProc& add) {
    add(ChartMsg(msgNormal));
}

bool TChartSeries::CheckMouse(int x, int y) {
    // Does nothing unless a cursor or an enter or leave handler is set. Off every point, a series
    // the mouse was over fires leave once. On a point, the chart cursor is saved only if it
    // differs from the series cursor, so repeated calls keep the original, and enter fires once
    // per entry. Returns whether the mouse is over a point.
    if (cursor_ == crDefault && !OnMouseEnter && !OnMouseLeave)
        return false;
    if (PointAt(x, y) == -1) {
        if (mouseOver_) {
            mouseOver_ = false;
            if (OnMouseLeave)
                OnMouseLeave(this);
        }
        return false;
    }
    if (cursor_ != crDefault && ParentChart()) {
        if (ParentChart()->ChartCursor() != cursor_)
            savedChartCursor_ = ParentChart()->ChartCursor();
        ParentChart()->SetChartCursor(cursor_);
    }
    if (!mouseOver_) {
        mouseOver_ = true;
        if (OnMouseEnter)
            OnMouseEnter(this);
    }
    return true;
}
