/*
 * Builds and configures a chart axis: its axis-line pen, its title, its tick and grid pens, and
 * the settings for its range, labels and placement, several of which are checked as they are set.
 * The constructor links the axis to the chart found through the custom-axes collection it is
 * given, and the destructor clears each series' custom-axis reference to it before telling the
 * chart it is gone. The range setters keep Automatic in step with its two ends and reject a
 * minimum above the maximum except while the chart is loading. The queries work out a label style
 * and date-time use from the chart's active series, and test a click against the title, which may
 * be turned. The depth axis starts hidden and keeps the chart's two depth axes inverted alike.
 */
#include "chart/core/ChartAxis.h"

#include "chart/core/ChartSeries.h"
#include "chart/draw/ChartMessages.h"

#include <cmath>

// ---- TChartAxisPen ------------------------------------------------------------------------------

TChartAxisPen::TChartAxisPen(TNotifyEvent onChange) : TChartPen() {
    // The axis line starts two pixels wide; the declared Width default of 2 matches this, so a pen
    // left at this width is not written out.
    SetWidth(2);
    OnChange = std::move(onChange);
}

void TChartAxisPen::DeclareProperties(TPropertyList& p) {
    p.Add("LineMode", &TChartAxisPen::LineMode, &TChartAxisPen::SetLineMode).Default(lmLine);
    p.Add("Width", &TPen::Width, &TPen::SetWidth).Default(2);
}

void TChartAxisPen::Assign(TPersistent* source) {
    // The line mode is copied only from another axis pen; for any other source, the base class
    // alone copies what it knows.
    if (auto* other = dynamic_cast<TChartAxisPen*>(source))
        lineMode_ = other->lineMode_;
    TChartPen::Assign(source);
}

void TChartAxisPen::SetLineMode(TPenLineMode value) {
    // Setting the same mode again returns early, so Changed (and whatever OnChange does) fires
    // only on a real change.
    if (lineMode_ == value)
        return;
    lineMode_ = value;
    Changed();
}

// ---- TChartAxisTitle ----------------------------------------------------------------------------

TChartAxisTitle::TChartAxisTitle(TChartHost* chart) : TAxisTextShape(chart) {}

void TChartAxisTitle::DeclareProperties(TPropertyList& p) {
    using T = TChartAxisTitle;
    p.Add("Angle", &T::Angle, &T::SetAngle).Stored(&T::AngleStored);
    p.Add("Brush", &T::Brush, &T::SetBrush);
    p.Add("Caption", &T::Caption, &T::SetCaption);
    p.Add("Pen", &T::Pen, &T::SetPen);
}

void TChartAxisTitle::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TChartAxisTitle*>(source)) {
        angle_ = other->angle_;
        caption_ = other->caption_;
    }
    TAxisTextShape::Assign(source);
}

// A negative angle is kept as its turn within a circle (-90 as 270), as LabelsAngle is.
void TChartAxisTitle::SetAngle(int value) {
    // In C++, % keeps the sign of the dividend, so -90 % 360 is -90 and needs the extra 360 to
    // become 270; 450 becomes 90.
    value %= 360;
    if (value < 0)
        value += 360;
    // The comparison runs after the turn is normalised, so -90 and 270 count as the same angle and
    // cause no repaint.
    if (angle_ == value)
        return;
    angle_ = value;
    Repaint();
}

void TChartAxisTitle::SetCaption(const std::string& value) {
    if (caption_ == value)
        return;
    caption_ = value;
    Repaint();
}

// ---- TChartCustomAxes ---------------------------------------------------------------------------

TChartCustomAxes::TChartCustomAxes(TChartHost* chart, TPersistent* owner)
    : TCollection(TChartAxis::StaticClass(), owner), chart_(chart) {}

// ---- TChartAxis ---------------------------------------------------------------------------------

namespace {

// An axis created outside a TChartCustomAxes collection (or with no collection) has no chart, and
// every chart-dependent step below is skipped.
TChartHost* ChartOf(TCollection* collection) {
    auto* axes = dynamic_cast<TChartCustomAxes*>(collection);
    return axes ? axes->Chart() : nullptr;
}

// Every rejected setting leaves through this throw, before the setter's field is touched, so the
// axis keeps its previous value.
[[noreturn]] void RaiseAxis(int message) {
    throw AxisException(ChartMsg(message));
}

} // namespace

TChartAxis::TChartAxis(TCollection* collection) : TCollectionItem(nullptr) {
    chart_ = ChartOf(collection);
    // The collection is joined only once the chart already holds six axes; the first six are kept
    // outside it, which matches IsCustom counting only indices above 5.
    if (chart_ && chart_->AxisCount() >= 6)
        SetCollection(collection);
    // This runs before the pens exist, so it can depend only on the axis flags; Assign and the
    // depth-axis constructor call it again after changing those flags.
    SelectPositionFunctions();
    items_ = std::make_unique<TAxisItems>(this);
    // All seven pens share this one callback, so a change to any of them goes through PenChanged
    // with that pen as sender.
    auto changed = [this](TObject* sender) { PenChanged(sender); };
    title_ = std::make_unique<TChartAxisTitle>(chart_);
    ticks_ = std::make_unique<TDarkGrayPen>(changed);
    minorTicks_ = std::make_unique<TDarkGrayPen>(changed);
    ticksInner_ = std::make_unique<TDarkGrayPen>(changed);
    grid_ = std::make_unique<TAxisGridPen>(changed);
    minorGrid_ = std::make_unique<TChartHiddenPen>(changed);
    axisPen_ = std::make_unique<TChartAxisPen>(changed);
    // The chart learns of the axis last, once every owned member exists.
    if (chart_)
        chart_->AxisCreated(this);
}

TChartAxis::~TChartAxis() {
    axisPen_.reset();
    minorGrid_.reset();
    grid_.reset();
    ticksInner_.reset();
    minorTicks_.reset();
    ticks_.reset();
    title_.reset();
    items_.reset();
    if (chart_) {
        // Any series whose custom horizontal or vertical axis is this one is set back to none, so
        // no series is left pointing at the destroyed axis.
        for (int i = 0; i < chart_->SeriesCount(); ++i) {
            TChartSeries* series = chart_->SeriesAt(i);
            if (series->CustomHorizAxis() == this)
                series->SetCustomHorizAxis(nullptr);
            if (series->CustomVertAxis() == this)
                series->SetCustomVertAxis(nullptr);
        }
        // The chart is told only after the series are cleared, so it never sees a series that
        // still refers to this axis.
        chart_->AxisDestroyed(this);
    }
}

void TChartAxis::DeclareProperties(TPropertyList& p) {
    using A = TChartAxis;
    p.Add("Automatic", &A::Automatic, &A::SetAutomatic).Default(true);
    p.Add("AutomaticMaximum", &A::AutomaticMaximum, &A::SetAutomaticMaximum).Default(true);
    p.Add("AutomaticMinimum", &A::AutomaticMinimum, &A::SetAutomaticMinimum).Default(true);
    p.Add("Axis", &A::Axis, &A::SetAxis);
    p.Add("AxisValuesFormat", &A::AxisValuesFormat, &A::SetAxisValuesFormat)
        .NoDefaultValue()
        .Stored(&A::AxisValuesFormatStored);
    p.Add("DateTimeFormat", &A::DateTimeFormat, &A::SetDateTimeFormat);
    p.Add("ExactDateTime", &A::ExactDateTime, &A::SetExactDateTime).Default(true);
    p.Add("Grid", &A::Grid, &A::SetGrid);
    p.Add("GridCentered", &A::GridCentered, &A::SetGridCentered).Default(false);
    p.Add("Increment", &A::Increment, &A::SetIncrement);
    p.Add("Inverted", &A::Inverted, &A::SetInverted).Default(false);
    p.Add("Horizontal", &A::Horizontal, &A::SetHorizontal).Stored(&A::HorizontalStored);
    // OtherSide is written under the same test as Horizontal, so the two are stored together or
    // not at all.
    p.Add("OtherSide", &A::OtherSide, &A::SetOtherSide).Stored(&A::HorizontalStored);
    p.Add("Labels", &A::Labels, &A::SetLabels).Default(true);
    p.Add("LabelsAlign", &A::LabelsAlign, &A::SetLabelsAlign).Default(alDefault);
    p.Add("LabelsAlternate", &A::LabelsAlternate, &A::SetLabelsAlternate).Default(false);
    p.Add("LabelsAngle", &A::LabelsAngle, &A::SetLabelsAngle).Default(0);
    p.Add("LabelsExponent", &A::LabelsExponent, &A::SetLabelsExponent).Default(false);
    p.Add("LabelsFont", &A::LabelsFont, &A::SetLabelsFont);
    p.Add("LabelsMultiLine", &A::LabelsMultiLine, &A::SetLabelsMultiLine).Default(false);
    p.Add("LabelsOnAxis", &A::LabelsOnAxis, &A::SetLabelsOnAxis).Default(true);
    p.Add("LabelsSeparation", &A::LabelsSeparation, &A::SetLabelsSeparation).Default(10);
    p.Add("LabelsSize", &A::LabelsSize, &A::SetLabelsSize).Default(0);
    p.Add("LabelStyle", &A::LabelStyle, &A::SetLabelStyle).Stored(&A::LabelStyleStored);
    p.Add("Logarithmic", &A::Logarithmic, &A::SetLogarithmic).Default(false);
    p.Add("LogarithmicBase", &A::LogarithmicBase, &A::SetLogarithmicBase)
        .Default(10)
        .Stored(&A::LogarithmicBaseStored);
    p.Add("Maximum", &A::Maximum, &A::SetMaximum).Stored(&A::MaximumStored);
    p.Add("MaximumOffset", &A::MaximumOffset, &A::SetMaximumOffset).Default(0);
    p.Add("MaximumRound", &A::MaximumRound, &A::SetMaximumRound).Default(false);
    p.Add("Minimum", &A::Minimum, &A::SetMinimum).Stored(&A::MinimumStored);
    p.Add("MinimumOffset", &A::MinimumOffset, &A::SetMinimumOffset).Default(0);
    p.Add("MinimumRound", &A::MinimumRound, &A::SetMinimumRound).Default(false);
    p.Add("MinorGrid", &A::MinorGrid, &A::SetMinorGrid);
    p.Add("MinorTickCount", &A::MinorTickCount, &A::SetMinorTickCount).Default(3);
    p.Add("MinorTickLength", &A::MinorTickLength, &A::SetMinorTickLength).Default(2);
    p.Add("MinorTicks", &A::MinorTicks, &A::SetMinorTicks);
    p.Add("StartPosition", &A::StartPosition, &A::SetStartPosition).Stored(&A::StartPositionStored);
    p.Add("EndPosition", &A::EndPosition, &A::SetEndPosition)
        .Default(100)
        .Stored(&A::EndPositionStored);
    p.Add("PositionPercent", &A::PositionPercent, &A::SetPositionPercent)
        .Stored(&A::PositionPercentStored);
    p.Add("PositionUnits", &A::PositionUnits, &A::SetPositionUnits).Default(muPercent);
    p.Add("RoundFirstLabel", &A::RoundFirstLabel, &A::SetRoundFirstLabel).Default(true);
    p.Add("TickInnerLength", &A::TickInnerLength, &A::SetTickInnerLength).Default(0);
    p.Add("TickLength", &A::TickLength, &A::SetTickLength).Default(4);
    p.Add("Ticks", &A::Ticks, &A::SetTicks);
    p.Add("TicksInner", &A::TicksInner, &A::SetTicksInner);
    p.Add("TickOnLabelsOnly", &A::TickOnLabelsOnly, &A::SetTickOnLabelsOnly).Default(true);
    p.Add("Title", &A::Title, &A::SetTitle);
    p.Add("TitleSize", &A::TitleSize, &A::SetTitleSize).Default(0);
    p.Add("Visible", &A::Visible, &A::SetVisible).Default(true);
    // Stored against the axis' own default alone (see ZPositionStored).
    p.Add("ZPosition", &A::ZPosition, &A::SetZPosition)
        .NoDefaultValue()
        .Stored(&A::ZPositionStored);
    p.Add("OnDrawLabel", &A::OnDrawLabel);
}

void TChartAxis::Assign(TPersistent* source) {
    auto* a = dynamic_cast<TChartAxis*>(source);
    if (!a) {
        // A source that is not an axis goes to the base class, which decides what to do with it.
        TCollectionItem::Assign(source);
        return;
    }
    axisPen_->Assign(a->axisPen_.get());
    items_->CopyFrom(*a->items_);
    labelsAlign_ = a->labelsAlign_;
    labelsAlternate_ = a->labelsAlternate_;
    labelsAngle_ = a->labelsAngle_;
    labelsExponent_ = a->labelsExponent_;
    labelsMultiLine_ = a->labelsMultiLine_;
    labelsSeparation_ = a->labelsSeparation_;
    labelsSize_ = a->labelsSize_;
    labelStyle_ = a->labelStyle_;
    labelsOnAxis_ = a->labelsOnAxis_;
    ticks_->Assign(a->ticks_.get());
    ticksInner_->Assign(a->ticksInner_.get());
    titleSize_ = a->titleSize_;
    grid_->Assign(a->grid_.get());
    minorTicks_->Assign(a->minorTicks_.get());
    minorGrid_->Assign(a->minorGrid_.get());
    tickLength_ = a->tickLength_;
    minorTickLength_ = a->minorTickLength_;
    minorTickCount_ = a->minorTickCount_;
    tickInnerLength_ = a->tickInnerLength_;
    axisValuesFormat_ = a->axisValuesFormat_;
    increment_ = a->increment_;
    maximum_ = a->maximum_;
    maximumOffset_ = a->maximumOffset_;
    maximumRound_ = a->maximumRound_;
    minimum_ = a->minimum_;
    minimumOffset_ = a->minimumOffset_;
    minimumRound_ = a->minimumRound_;
    automatic_ = a->automatic_;
    automaticMaximum_ = a->automaticMaximum_;
    automaticMinimum_ = a->automaticMinimum_;
    title_->Assign(a->title_.get());
    dateTimeFormat_ = a->dateTimeFormat_;
    logarithmic_ = a->logarithmic_;
    logarithmicBase_ = a->logarithmicBase_;
    inverted_ = a->inverted_;
    exactDateTime_ = a->exactDateTime_;
    roundFirstLabel_ = a->roundFirstLabel_;
    tickOnLabelsOnly_ = a->tickOnLabelsOnly_;
    isDepthAxis_ = a->isDepthAxis_;
    startPosition_ = a->startPosition_;
    endPosition_ = a->endPosition_;
    positionPercent_ = a->positionPercent_;
    positionUnits_ = a->positionUnits_;
    visible_ = a->visible_;
    horizontal_ = a->horizontal_;
    otherSide_ = a->otherSide_;
    // The fields above are assigned directly, without the setters' checks, so horizontal_,
    // logarithmic_ or isDepthAxis_ may have changed; the position functions are chosen again for
    // them here.
    SelectPositionFunctions();
}

bool TChartAxis::IsCustom() const {
    if (!chart_)
        return false;
    for (int i = 0; i < chart_->AxisCount(); ++i)
        if (chart_->AxisAt(i) == this)
            return i > 5;
    return false;
}

void TChartAxis::Repaint() {
    if (chart_)
        chart_->Invalidate();
}

// With no chart, the axis never counts as loading, so the range checks in the setters always
// apply.
bool TChartAxis::ChartLoading() const {
    return chart_ && chart_->ChartLoading();
}

// ---- range settings -----------------------------------------------------------------------------

void TChartAxis::SetAutomatic(bool value) {
    SetField(automatic_, value);
    // During loading, the two ends keep whatever the stream sets for them; otherwise switching
    // Automatic sets both ends to match it.
    if (!ChartLoading()) {
        automaticMinimum_ = value;
        automaticMaximum_ = value;
    }
}

// One automatic end: switching it off ends Automatic; on, with the other end on too, sets it.
void TChartAxis::SetAutomaticEnd(bool& end, bool otherEnd, bool value) {
    // Example: with the minimum end automatic, switching the maximum end off clears Automatic, and
    // switching it back on sets Automatic again because the other end is on.
    SetField(end, value);
    if (!value)
        automatic_ = false;
    else if (otherEnd)
        automatic_ = true;
}

void TChartAxis::SetAutomaticMaximum(bool value) {
    SetAutomaticEnd(automaticMaximum_, automaticMinimum_, value);
}

void TChartAxis::SetAutomaticMinimum(bool value) {
    SetAutomaticEnd(automaticMinimum_, automaticMaximum_, value);
}

void TChartAxis::SetMinimum(double value) {
    // The check is skipped while loading so that either end can be read first, whatever the other
    // end holds at that moment; equal ends pass.
    if (!ChartLoading() && value > maximum_)
        RaiseAxis(msgAxisMinMax);
    SetField(minimum_, value);
}

void TChartAxis::SetMaximum(double value) {
    if (!ChartLoading() && value < minimum_)
        RaiseAxis(msgAxisMaxMin);
    SetField(maximum_, value);
}

void TChartAxis::SetMinMax(double a, double b) {
    // All three flags are cleared directly, so a range set this way is fixed whatever the flags
    // were before.
    automatic_ = automaticMinimum_ = automaticMaximum_ = false;
    // The ends may come in either order: (5, 2) becomes minimum 2 and maximum 5.
    if (a > b)
        std::swap(a, b);
    SetField(minimum_, a);
    SetField(maximum_, b);
    // A range narrower than 1e-10 is widened: (3, 3) gives maximum 3 + 1e-10, so the span is never
    // zero.
    if (maximum_ - minimum_ < 1e-10)
        SetField(maximum_, minimum_ + 1e-10);
    // The chart hears of the range set. A custom axis would take this range when this axis
    // were its master, but no axis property names a master axis, so no custom axis has one and
    // nothing is passed on: the range stays this axis' own.
    if (chart_)
        chart_->AxisRangeSet(this);
}

// Puts back a saved scale as given, without the minimum/maximum check or the Automatic coupling
// that the single setters apply.
void TChartAxis::RestoreScales(bool automatic, bool automaticMinimum, bool automaticMaximum,
                               double minimum, double maximum) {
    SetField(automatic_, automatic);
    SetField(automaticMinimum_, automaticMinimum);
    SetField(automaticMaximum_, automaticMaximum);
    SetField(minimum_, minimum);
    SetField(maximum_, maximum);
}

void TChartAxis::SetIncrement(double value) {
    // A zero increment is accepted; only a negative one is rejected.
    if (value < 0)
        RaiseAxis(msgAxisIncrement);
    SetField(increment_, value);
}

void TChartAxis::SetLogarithmic(bool value) {
    if (value) {
        if (IsDateTime())
            RaiseAxis(msgDateTimeLogarithmic);
        // The range is brought up to date before it is checked, so the test sees the ends the axis
        // would use; a minimum of 0 passes, a negative end throws.
        AdjustRange();
        if (minimum_ < 0 || maximum_ < 0)
            RaiseAxis(msgLogarithmicMinMax);
    }
    // The position functions change only when the flag really flips; a throw above leaves the axis
    // linear.
    if (SetField(logarithmic_, value))
        SelectPositionFunctions();
}

void TChartAxis::SetLogarithmicBase(double value) {
    // Bases at or below 0, and a base of exactly 1, have no usable logarithm, so they are
    // rejected.
    if (value <= 0 || value == 1)
        RaiseAxis(msgAxisLogBase);
    SetField(logarithmicBase_, value);
}

void TChartAxis::SetLabelsSeparation(int value) {
    if (value < 0)
        RaiseAxis(msgLabelsSeparation);
    SetField(labelsSeparation_, value);
}

// ---- placement and labels -----------------------------------------------------------------------

void TChartAxis::SetHorizontal(bool value) {
    if (SetField(horizontal_, value))
        SelectPositionFunctions();
}

void TChartAxis::SetZPosition(double value) {
    // Zero is stored as 0.01, so a stored zPosition_ is never 0; any other value is kept as is.
    SetField(zPosition_, value == 0 ? 0.01 : value);
}

void TChartAxis::SetStartZPosition(double value) {
    SetZPosition(value);
    // The default is read back after SetZPosition, so it holds the converted value (0.01 for 0)
    // and ZPositionStored is false right after a start position is set.
    defaultZPosition_ = zPosition_;
    // The grid receives the raw value for both its position and its default.
    grid_->SetZPosition(value);
    grid_->SetDefaultZPosition(value);
}

// Written whenever it differs from what the axis starts with, the depth axes' too: every value,
// the 0.01 that 0 becomes and a custom other-side axis' 100 among them, reads back as it was set.
bool TChartAxis::ZPositionStored() const {
    return zPosition_ != defaultZPosition_;
}

// A negative angle is kept as its turn within a circle (-90 as 270): the axis texts set the lines
// of a text apart only at 0, 90, 180 and 270 degrees, and wrote the lines of a label turned by -90
// over one another.
void TChartAxis::SetLabelsAngle(int value) {
    value %= 360;
    if (value < 0)
        value += 360;
    SetField(labelsAngle_, value);
}

// ---- queries ------------------------------------------------------------------------------------

bool TChartAxis::IsDateTime() const {
    if (!chart_)
        return false;
    for (int i = 0; i < chart_->SeriesCount(); ++i) {
        TChartSeries* series = chart_->SeriesAt(i);
        if (!series->Active())
            continue;
        // The first active series that returns a value list for this axis decides the answer;
        // later series are not looked at, and if none match, the result is false.
        if (TChartValueList* list = series->ValueListForAxis(const_cast<TChartAxis*>(this)))
            return list->DateTime();
    }
    return false;
}

bool TChartAxis::TitleClicked(int x, int y) const {
    // A hidden title or an empty caption can never be hit.
    if (!title_->Visible() || title_->Caption().empty())
        return false;
    const TRect& r = title_->ShapeRect;
    if (title_->Angle() == 0)
        return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
    // Turn the point back by the angle about the rectangle's centre and test it upright.
    const double a = title_->Angle() * DegToRad;
    const double cx = (r.Left + r.Right) / 2;
    const double cy = (r.Top + r.Bottom) / 2;
    const double dx = x - cx, dy = y - cy;
    // The point is turned back by the title's angle about the rectangle's centre. At 90 degrees, a
    // point 10 pixels right of the centre (dx 10, dy 0) maps to ux = cx, uy = cy + 10, and is then
    // tested against the upright ShapeRect.
    const double ux = dx * std::cos(a) - dy * std::sin(a) + cx;
    const double uy = dx * std::sin(a) + dy * std::cos(a) + cy;
    return ux >= r.Left && ux <= r.Right && uy >= r.Top && uy <= r.Bottom;
}

TAxisLabelStyle TChartAxis::AutoLabelStyle() const {
    if (!chart_)
        return talNone;
    TAxisLabelStyle result = talNone;
    auto* self = const_cast<TChartAxis*>(this);
    for (int i = 0; i < chart_->SeriesCount(); ++i) {
        TChartSeries* s = chart_->SeriesAt(i);
        if (!s->Active() || !s->UsesAxis(self))
            continue;
        // Any active series that uses the axis raises the answer from talNone to at least
        // talValue.
        result = talValue;
        // A horizontal axis looks at the labels of series with mandatory Y values, and a vertical
        // axis at the labels of the others; series with Z values never give text.
        const bool matching = horizontal_ ? s->YMandatory() : !s->YMandatory();
        if (!s->HasZValues() && matching) {
            // The first non-empty point label in such a series makes the style talText at once.
            for (int p = 0; p < s->Labels().Count(); ++p)
                if (!s->Labels().Get(p).empty())
                    return talText;
        }
    }
    return result;
}

// ---- TChartDepthAxis ----------------------------------------------------------------------------

TChartDepthAxis::TChartDepthAxis(TCollection* collection) : TChartAxis(collection) {
    SetDepthAxisFlag(true);
    SetVisible(false);
    // The base constructor chose the position functions before the depth flag was set, so they are
    // chosen again with the flag on.
    SelectPositionFunctions();
}

void TChartDepthAxis::DeclareProperties(TPropertyList& p) {
    // Redeclares Visible with a default of false to match the constructor, so a hidden depth axis
    // is not written out.
    p.Add("Visible", &TChartAxis::Visible, &TChartAxis::SetVisible).Default(false);
}

TAxisLabelStyle TChartDepthAxis::AutoLabelStyle() const {
    TChartHost* chart = ParentChart();
    // Without a chart, the depth axis falls back to text labels, unlike the base axis, which falls
    // back to talNone.
    if (!chart)
        return talText;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->SeriesAt(i);
        // An active series with Z values, or whose lowest and highest Z differ, makes the depth
        // labels numeric.
        if (s->Active() && (s->HasZValues() || s->HighestZ() != s->LowestZ()))
            return talValue;
    }
    return talText;
}

void TChartDepthAxis::SetInverted(bool value) {
    TChartAxis::SetInverted(value);
    TChartHost* chart = ParentChart();
    if (!chart)
        return;
    for (TChartAxis* other : {chart->DepthAxis(), chart->DepthTopAxis()})
        if (other && other != this && other->Inverted() != value)
            other->TChartAxis::SetInverted(value);
}
