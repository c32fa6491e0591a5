// The legend's settings, its style in effect and whether it is drawn.

#include "chart/control/ChartLegend.h"

#include "chart/control/LegendGradient.h"
#include "chart/core/ChartSeries.h"
#include "chart/draw/ChartMessages.h"
#include "chart/draw/ChartPen.h"

// Changes to the dividing-line pen and the symbol call Changed(). A change to the items only
// invalidates the chart when one is attached. chart_ can be null, because MoveToChart accepts no
// chart.
TCustomChartLegend::TCustomChartLegend(TCustomPlotPanel* parent, TChartHost* chart)
    : TPlotCustomShapePosition(parent), chart_(chart),
      dividingLines_(std::make_unique<TChartHiddenPen>([this](TObject*) { Changed(); })),
      symbol_([this] { Changed(); }), title_(std::make_unique<TLegendTitle>(parent)),
      items_([this] {
          if (chart_ != nullptr)
              chart_->Invalidate();
      }) {}

TCustomChartLegend::~TCustomChartLegend() = default;

// The title is re-parented together with the legend so both draw on the same panel. Swapping
// chart_ changes which series ActiveSeriesCount, SetCheckBoxesStyle and SetSeries look at. Nothing
// here calls Changed().
void TCustomChartLegend::MoveToChart(TCustomPlotPanel* parent, TChartHost* chart) {
    SetParent(parent);
    title_->SetParent(parent);
    chart_ = chart;
}

// Each Default repeats the initial value of its member in the class, so a changed default must be
// changed in both places. Visible has no fixed default: VisibleStored compares it against what
// SetVisibleByDefault set.
void TChartLegend::DeclareProperties(TPropertyList& p) {
    using S = TChartLegend;
    p.Add("Alignment", &S::Alignment, &S::SetAlignment).Default(laRight);
    p.Add("CheckBoxes", &S::CheckBoxes, &S::SetCheckBoxes).Default(false);
    p.Add("CheckBoxesStyle", &S::CheckBoxesStyle, &S::SetCheckBoxesStyle).Default(cbsCheck);
    p.Add("ColorWidth", &S::ColorWidth, &S::SetColorWidth).Default(20);
    p.Add("CurrentPage", &S::CurrentPage, &S::SetCurrentPage).Default(true);
    p.Add("DividingLines", &S::DividingLines, &S::SetDividingLines);
    p.Add("FirstValue", &S::FirstValue, &S::SetFirstValue).Default(0);
    p.Add("FontSeriesColor", &S::FontSeriesColor, &S::SetFontSeriesColor).Default(false);
    p.Add("HorizMargin", &S::HorizMargin, &S::SetHorizMargin).Default(0);
    p.Add("Inverted", &S::Inverted, &S::SetInverted).Default(false);
    p.Add("LeftPercent", &S::LeftPercent, &S::SetLeftPercent).Default(0);
    p.Add("LegendStyle", &S::LegendStyle, &S::SetLegendStyle).Default(lsAuto);
    p.Add("MaxNumRows", &S::MaxNumRows, &S::SetMaxNumRows).Default(10);
    p.Add("PositionUnits", &S::PositionUnits, &S::SetPositionUnits).Default(muPixels);
    p.Add("ResizeChart", &S::ResizeChart, &S::SetResizeChart).Default(true);
    p.Add("Symbol", &S::Symbol, &S::SetSymbol);
    p.Add("Title", &S::Title, &S::SetTitle);
    p.Add("TextStyle", &S::TextStyle, &S::SetTextStyle).Default(ltsLeftValue);
    p.Add("TopPercent", &S::TopPercent, &S::SetTopPercent).Default(0);
    p.Add("TopPos", &S::TopPos, &S::SetTopPos).Default(10);
    p.Add("VertMargin", &S::VertMargin, &S::SetVertMargin).Default(0);
    p.Add("VertSpacing", &S::VertSpacing, &S::SetVertSpacing).Default(0);
    p.Add("Visible", &S::Visible, &S::SetVisible).Stored(&S::VisibleStored);
}

// Fields are copied directly rather than through their setters, so no per-field change notice is
// raised. series_ is not copied. A source that is not a legend reaches only the base Assign.
void TCustomChartLegend::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TCustomChartLegend*>(source)) {
        alignment_ = other->alignment_;
        checkBoxes_ = other->checkBoxes_;
        checkBoxesStyle_ = other->checkBoxesStyle_;
        symbol_.Assign(&other->symbol_);
        title_->Assign(other->title_.get());
        currentPage_ = other->currentPage_;
        dividingLines_->Assign(other->dividingLines_.get());
        firstValue_ = other->firstValue_;
        fontSeriesColor_ = other->fontSeriesColor_;
        horizMargin_ = other->horizMargin_;
        inverted_ = other->inverted_;
        leftPercent_ = other->leftPercent_;
        legendStyle_ = other->legendStyle_;
        maxNumRows_ = other->maxNumRows_;
        positionUnits_ = other->positionUnits_;
        resizeChart_ = other->resizeChart_;
        textStyle_ = other->textStyle_;
        topPercent_ = other->topPercent_;
        topPos_ = other->topPos_;
        vertMargin_ = other->vertMargin_;
        vertSpacing_ = other->vertSpacing_;
    }
    TPlotCustomShapePosition::Assign(source);
}

std::unique_ptr<TPlotGradient> TCustomChartLegend::NewGradient() {
    return std::make_unique<TChartLegendGradient>();
}

// Gives 0 when the legend has no chart.
int TCustomChartLegend::ActiveSeriesCount() const {
    int count = 0;
    for (int i = 0; chart_ != nullptr && i < chart_->SeriesCount(); ++i)
        if (chart_->SeriesAt(i)->Active())
            ++count;
    return count;
}

// With lsAuto: check boxes on gives lsSeries even with no series. With two active series and no
// check boxes it gives lsSeries. With one active series it gives lsValues.
TLegendStyle TCustomChartLegend::EffectiveStyle() const {
    if (legendStyle_ != lsAuto)
        return legendStyle_;
    return checkBoxes_ || ActiveSeriesCount() > 1 ? lsSeries : lsValues;
}

// A legend with check boxes showing stays drawn even when every series has been switched off.
bool TCustomChartLegend::ToBeDrawn() const {
    return Visible() && (CheckBoxesShown() || ActiveSeriesCount() > 0);
}

// Setting the current style returns early, without calling Changed().
void TCustomChartLegend::SetCheckBoxesStyle(TCheckBoxesStyle style) {
    if (style == checkBoxesStyle_)
        return;
    checkBoxesStyle_ = style;
    // Only series that are active and shown in the legend are considered, in chart order. The
    // first one stays active and every later one is switched off. Example: A inactive, B active, C
    // active gives B kept and C switched off. Series hidden from the legend are left alone.
    if (style == cbsRadio && chart_ != nullptr) {
        bool kept = false;
        for (int i = 0; i < chart_->SeriesCount(); ++i) {
            TChartSeries* series = chart_->SeriesAt(i);
            if (!series->Active() || !series->ShowInLegend())
                continue;
            if (kept)
                series->SetActive(false);
            kept = true;
        }
    }
    Changed();
}

// The series reports its destruction to the chart's component, which lets ForgetSeries clear
// series_. A null series skips the registration.
void TCustomChartLegend::SetSeries(TChartSeries* series) {
    if (series != nullptr && chart_ != nullptr)
        series->FreeNotification(chart_->ChartComponent());
    SetValue(series_, series);
}

// Matches by pointer identity, so any component may be passed.
void TCustomChartLegend::ForgetSeries(const TComponent* series) {
    if (series != nullptr && series == series_)
        series_ = nullptr;
}

// Copies the pen's settings; the legend keeps its own pen object.
void TCustomChartLegend::SetDividingLines(TChartHiddenPen* pen) {
    dividingLines_->Assign(pen);
}

void TCustomChartLegend::SetFirstValue(int index) {
    // The check runs before any change, so a negative index leaves firstValue_ as it was.
    if (index < 0)
        throw LegendException(ChartMsg(msgLegendFirstValue));
    SetValue(firstValue_, index);
}
