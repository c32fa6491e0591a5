/*
 * Keeps an anti-alias canvas for the tool's chart, holding it in held_ until a chart takes it over
 * through Install, after which canvas_ only points at a canvas the chart owns. The canvas reports
 * its own destruction through AntiAliasCanvasDestroyed, which clears canvas_. SetAntiAlias creates
 * or disables the canvas and then installs it, and after each draw the filters run over the canvas
 * buffer.
 */
#include "chart/tools/AntiAliasTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/imaging/PlotFilter.h"
#include "chart/tools/ToolTexts.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Bitmap.h"

TAntiAliasTool::TAntiAliasTool(TComponent* owner)
    : TPlotCustomTool(owner), filters_(std::make_unique<TFilterItems>(this)) {
    SetAntiAlias(true);
}

TAntiAliasTool::~TAntiAliasTool() {
    // A canvas the tool still holds goes with it; one a chart owns stays with that chart.
    if (held_)
        held_.reset();
    else if (canvas_ != nullptr)
        canvas_->SetTool(nullptr);
    canvas_ = nullptr;
}

void TAntiAliasTool::DeclareProperties(TPropertyList& p) {
    using T = TAntiAliasTool;
    p.Hide("Brush");
    p.Add("AntiAlias", &T::AntiAlias, &T::SetAntiAlias).Default(true);
    // Written as "FilterItems", in the pictures' filter format.
    p.Add("Filters", &T::Filters, &T::SetFilters).Stored(false);
}

void TAntiAliasTool::DefineProperties(TFiler* filer) {
    TPlotCustomTool::DefineProperties(filer);
    filer->DefineProperty(
        "FilterItems", [this](TReader* r) { filters_->ReadItems(*r); },
        [this](TWriter* w) { filters_->WriteItems(*w); }, filters_->Count() > 0);
}

void TAntiAliasTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TAntiAliasTool*>(source)) {
        filters_->Assign(other->filters_.get());
        SetAntiAlias(other->AntiAlias());
    }
    TPlotCustomTool::Assign(source);
}

std::string TAntiAliasTool::ToolTitleText() const {
    return ToolText(ttAntiAliasTitle);
}

std::string TAntiAliasTool::ToolSummaryText() const {
    return ToolText(ttAntiAliasSummary);
}

void TAntiAliasTool::SetFilters(TFilterItems* value) {
    filters_->Assign(value);
}

bool TAntiAliasTool::AntiAlias() const {
    // Anti-aliasing reads as off both when there is no canvas and when the canvas is disabled.
    return canvas_ != nullptr && !canvas_->Disabled();
}

void TAntiAliasTool::MakeCanvas(bool disabled) {
    held_ = std::make_unique<TAntiAliasCanvas>();
    held_->SetDisabled(disabled);
    held_->SetTool(this);
    canvas_ = held_.get();
}

void TAntiAliasTool::SetAntiAlias(bool value) {
    // The first call creates the canvas; later calls only switch the existing one on or off.
    if (canvas_ == nullptr)
        MakeCanvas(!value);
    canvas_->SetDisabled(!value);
    Install();
}

void TAntiAliasTool::SetActive(bool value) {
    TPlotCustomTool::SetActive(value);
    // Deactivating the tool also disables its canvas; activating it enables the canvas again.
    SetAntiAlias(value);
}

void TAntiAliasTool::SetParentChart(TChartHost* chart) {
    TPlotCustomTool::SetParentChart(chart);
    Install();
}

void TAntiAliasTool::Install() {
    TCustomAxisPanel* chart = Panel();
    // A disabled canvas is not installed, and it is not installed again on a chart already drawing
    // with it.
    if (!Active() || !AntiAlias() || chart == nullptr || chart->DrawCanvas() == canvas_)
        return;
    if (!held_) {
        // The canvas draws another chart (the tool moved): that chart keeps it, and this chart
        // gets a canvas of its own.
        canvas_->SetTool(nullptr);
        MakeCanvas(false);
    }
    // The chart frees the canvas it drew with; an anti-alias canvas tells its tool.
    chart->ReplaceDrawCanvas(std::move(held_));
}

void TAntiAliasTool::AntiAliasCanvasDestroyed(TAntiAliasCanvas* canvas) {
    if (canvas == canvas_)
        canvas_ = nullptr;
}

void TAntiAliasTool::ChartToolEvent(TChartToolEventKind kind) {
    TCustomAxisPanel* chart = Panel();
    // Filters run only after a full draw and only when there is at least one filter.
    if (kind != ctkAfterDraw || chart == nullptr || filters_->Count() == 0)
        return;
    auto* canvas = dynamic_cast<TPlotCanvas3D*>(chart->DrawCanvas());
    if (canvas != nullptr && canvas->Buffer() != nullptr)
        filters_->ApplyTo(*canvas->Buffer());
}
