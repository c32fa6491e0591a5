// The chart control's life, parts, stored form, palette and the answers other chart parts ask
// of it.

#include "chart/control/Chart.h"

#include "chart/control/ChartPalettes.h"
#include "chart/core/ChartValueList.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Writer.h"

#include <algorithm>

// The parts are made with repaint off, so no part repaints a chart that is only half built. The
// setting is put back to what it was, not forced on.
TCustomChart::TCustomChart(TComponent* owner) : TCustomAxisPanel(owner) {
    const bool repaint = RepaintEnabled();
    SetRepaintEnabled(false);
    title_ = std::make_unique<TChartTitle>(this);
    subTitle_ = std::make_unique<TChartTitle>(this);
    foot_ = std::make_unique<TChartFootTitle>(this);
    subFoot_ = std::make_unique<TChartFootTitle>(this);
    walls_ = std::make_unique<TChartWalls>(this);
    legend_ = std::make_unique<TChartLegend>(this, this);
    // The right button matches the property's declared default (mbRight), so a fresh chart writes
    // no ScrollMouseButton.
    SetScrollMouseButton(mbRight);
    SetRepaintEnabled(repaint);
}

// Holds no function until one is assigned, so the test in CreatedAtDesignTime skips the call by
// default.
std::function<void(TCustomChart*)> ChartDesignCreationHook;

// The chart counts as designed when it or its owner is in design state. A chart built at run time
// returns here with its title untouched.
void TCustomChart::CreatedAtDesignTime(TClass chartClass) {
    TComponent* owner = Owner();
    const bool designed = ComponentState().Contains(csDesigning) ||
                          (owner != nullptr && owner->ComponentState().Contains(csDesigning));
    if (!designed)
        return;
    const bool repaint = RepaintEnabled();
    SetRepaintEnabled(false);
    title_->Text()->Clear();
    title_->Text()->Add(chartClass->ClassName());
    SetRepaintEnabled(repaint);
    // A chart without an owner counts as not being loaded, so the hook hears of it.
    if (ChartDesignCreationHook &&
        (owner == nullptr || !owner->ComponentState().Contains(csLoading)))
        ChartDesignCreationHook(this);
}

// The saved scales are cleared and repaint is turned off before the parts go. The resets fix the
// order in which the parts are freed, and all of it happens before the axis panel's destructor
// runs.
TCustomChart::~TCustomChart() {
    savedAxisScales_.clear();
    SetRepaintEnabled(false);
    subTitle_.reset();
    title_.reset();
    subFoot_.reset();
    foot_.reset();
    walls_.reset();
    legend_.reset();
}

// ScrollMouseButton is written only when it differs from mbRight, the value the constructor sets.
void TChart::DeclareProperties(TPropertyList& p) {
    using C = TChart;
    p.Add("BackWall", &C::BackWall, &C::SetBackWall);
    p.Add("BottomWall", &C::BottomWall, &C::SetBottomWall);
    p.Add("Foot", &C::Foot, &C::SetFoot);
    p.Add("Frame", &C::Frame, &C::SetFrame);
    p.Add("LeftWall", &C::LeftWall, &C::SetLeftWall);
    p.Add("Legend", &C::Legend, &C::SetLegend);
    p.Add("RightWall", &C::RightWall, &C::SetRightWall);
    p.Add("ScrollMouseButton", &C::ScrollMouseButton, &C::SetScrollMouseButton).Default(mbRight);
    p.Add("SubFoot", &C::SubFoot, &C::SetSubFoot);
    p.Add("SubTitle", &C::SubTitle, &C::SetSubTitle);
    p.Add("Title", &C::Title, &C::SetTitle);
    p.Add("OnAllowScroll", &C::OnAllowScroll);
    p.Add("OnClickAxis", &C::OnClickAxis);
    p.Add("OnClickBackground", &C::OnClickBackground);
    p.Add("OnClickLegend", &C::OnClickLegend);
    p.Add("OnClickSeries", &C::OnClickSeries);
    p.Add("OnClickTitle", &C::OnClickTitle);
    p.Add("OnGetLegendPos", &C::OnGetLegendPos);
    p.Add("OnGetLegendRect", &C::OnGetLegendRect);
    p.Add("OnGetLegendText", &C::OnGetLegendText);
}

// Only another chart's parts are copied. Any other source goes straight to the axis panel's
// Assign. The palette comes first, and an index equal to this chart's does nothing (see
// ApplyColorPalette).
void TCustomChart::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TCustomChart*>(source)) {
        ApplyColorPalette(other->colorPaletteIndex_);
        foot_->Assign(other->foot_.get());
        legend_->Assign(other->legend_.get());
        SetScrollMouseButton(other->ScrollMouseButton());
        subFoot_->Assign(other->subFoot_.get());
        subTitle_->Assign(other->subTitle_.get());
        title_->Assign(other->title_.get());
        walls_->Assign(other->walls_.get());
    }
    TCustomAxisPanel::Assign(source);
}

// BackColor has a reader but no writer and is never stored, so it is only read from older
// descriptions. Reading ColorPaletteIndex applies the palette, not just the number.
void TCustomChart::DefineProperties(TFiler* filer) {
    TCustomAxisPanel::DefineProperties(filer);
    filer->DefineProperty(
        "BackColor", [this](TReader* r) { ReadBackColor(r); }, nullptr, false);
    filer->DefineProperty(
        "ColorPaletteIndex", [this](TReader* r) { ApplyColorPalette(r->ReadInteger()); },
        [this](TWriter* w) { w->WriteInteger(colorPaletteIndex_); },
        ColorPaletteIndexStored(filer));
}

// For example, with an ancestor at index 2 and this chart at 2, the index is not written. Without
// an ancestor, 0 is not written and 3 is.
bool TCustomChart::ColorPaletteIndexStored(const TFiler* filer) const {
    if (const auto* ancestor = dynamic_cast<const TCustomChart*>(filer->Ancestor()))
        return ancestor->colorPaletteIndex_ != colorPaletteIndex_;
    return colorPaletteIndex_ > 0;
}

// An identifier is first taken as a named colour, and otherwise parsed by StringToColor. Any other
// value is read as an integer colour. The back wall's brush is made solid only on a chart with a
// parent that is not loading, so while loading the brush style is left as read.
void TCustomChart::ReadBackColor(TReader* reader) {
    TColor color = clNone;
    if (reader->NextValue() == vaIdent) {
        const std::string ident = reader->ReadIdent();
        if (!IdentToColor(ident, color))
            color = StringToColor(ident);
    } else {
        color = static_cast<TColor>(reader->ReadInteger());
    }
    BackWall()->SetColor(color);
    if (Parent() != nullptr && !ComponentState().Contains(csLoading))
        BackWall()->Brush()->SetStyle(bsSolid);
}

// The tools follow the axis panel's children, one by one in list order.
void TCustomChart::GetChildren(const TGetChildProc& proc, TComponent* root) {
    TCustomAxisPanel::GetChildren(proc, root);
    for (int i = 0; i < Tools()->Count(); ++i)
        proc(Tools()->Items(i));
}

// legend_ is tested because the destructor resets it before the axis panel's own destruction,
// which may still notify.
void TCustomChart::Notification(TComponent* component, TOperation operation) {
    TCustomAxisPanel::Notification(component, operation);
    if (operation == opRemove && legend_)
        legend_->ForgetSeries(component);
}

// The legend forgets the series before the axis panel detaches it, with the same null test as
// Notification.
void TCustomChart::DetachSeries(TChartSeries* series) {
    if (legend_)
        legend_->ForgetSeries(series);
    TCustomAxisPanel::DetachSeries(series);
}

// An index equal to the current one returns at once, so applying the current palette again neither
// recolours series nor repaints.
void TCustomChart::ApplyColorPalette(int index) {
    if (index == colorPaletteIndex_)
        return;
    UsePalette(*this, index);
}

// ---- queries ------------------------------------------------------------------------------------

bool TCustomChart::AxesInUse() const {
    // The result comes case by case. With no series, anyActive stays false and the result is true.
    // Inactive series are ignored even if they have axes. Two active series without axes give
    // false, and the first active series with axes gives true at once.
    bool anyActive = false;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* series = SeriesAt(i);
        if (!series->Active())
            continue;
        if (series->HasAxes())
            return true;
        anyActive = true;
    }
    return !anyActive;
}

// The series passed in is skipped, so its own colour counts as free for it; with null, every
// series is checked. Both background colours are compared whether or not the back wall is
// transparent.
bool TCustomChart::ColorIsFree(TColor color, bool checkBackground, TChartSeries* series) {
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* other = SeriesAt(i);
        if (other != series && other->SeriesColor() == color)
            return false;
    }
    return !(checkBackground && (color == Color() || color == BackWall()->Color()));
}

TColor TCustomChart::BackColorOf() {
    return BackWall()->Transparent() ? Color() : BackWall()->Color();
}

// Any axis other than left, bottom or right falls back to the back wall. An invisible wall gives
// 0.
int TCustomChart::WallSizeOfAxis(TChartAxis* axis) {
    if (!View3D() || !View3DWalls())
        return 0;
    TCustomChartWall* wall = BackWall();
    if (axis == LeftAxis())
        wall = LeftWall();
    else if (axis == BottomAxis())
        wall = BottomWall();
    else if (axis == RightAxis())
        wall = RightWall();
    return wall->Visible() ? wall->Size() : 0;
}

// Only carriage returns are replaced: "A\r\nB" becomes "A \nB".
std::string TCustomChart::PointLegendText(TChartSeries* series, int valueIndex) {
    if (series == nullptr || valueIndex < 0)
        return {};
    std::string text = LegendValueText(series, valueIndex);
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

// A series' own legend, set while it draws, overrides the chart's, so texts and symbols follow it.
TCustomChartLegend* TCustomChart::CurrentLegend() const {
    return legendBeingDrawn_ != nullptr ? legendBeingDrawn_ : legend_.get();
}

std::string TCustomChart::LegendValueText(TChartSeries* series, int valueIndex) {
    if (series == nullptr || valueIndex < 0)
        return {};
    return series->LegendItemText(valueIndex, CurrentLegend()->TextStyle());
}

// The text is taken by value, so the handler may change the copy that is returned.
std::string TCustomChart::LegendItemText(int index, std::string text) {
    if (OnGetLegendText)
        OnGetLegendText(this, CurrentLegend()->EffectiveStyle(), index, text);
    return text;
}

// Null tells the caller to frame the symbol with the series' own pen.
TChartPen* TCustomChart::LegendSymbolPen() {
    TLegendSymbol* symbol = CurrentLegend()->Symbol();
    return symbol->DefaultPen() ? nullptr : symbol->Pen();
}

// With a visible gradient, the symbol draws itself, taking the canvas brush's current colour as
// its colour.
void TCustomChart::DrawLegendSymbolRect(const TRect& rect) {
    TLegendSymbol* symbol = CurrentLegend()->Symbol();
    if (!symbol->Gradient()->Visible()) {
        TCustomAxisPanel::DrawLegendSymbolRect(rect);
        return;
    }
    TCanvas3D& canvas = *DrawCanvas();
    symbol->Draw(canvas, canvas.Brush()->Color(), rect);
}

void TCustomChart::FillSeriesSourceItems(TChartSeries* series,
                                         const std::function<void(const std::string&)>& add) {
    // A data source that is not a series yields no names.
    auto* source = series != nullptr ? dynamic_cast<TChartSeries*>(series->DataSource()) : nullptr;
    if (source == nullptr)
        return;
    for (int i = 0; i < source->ValueListCount(); ++i)
        add(source->ValueList(i)->Name());
}

// ---- drawing steps ------------------------------------------------------------------------------

namespace {

// Titles and legend are drawn flat: the rotation is frozen for the step, also when one raises.
class TFrozenRotation {
public:
    // The rotation is frozen on construction and thawed on destruction, so it is thawed even when
    // drawing raises.
    explicit TFrozenRotation(TCanvas3D& canvas) : canvas_(canvas) { canvas_.FreezeRotation(); }
    ~TFrozenRotation() { canvas_.ThawRotation(); }
    TFrozenRotation(const TFrozenRotation&) = delete;
    TFrozenRotation& operator=(const TFrozenRotation&) = delete;

private:
    TCanvas3D& canvas_;
};

// A canvas drawing group that closes also when what is drawn in it raises.
class TCanvasGroup {
public:
    // The group begins here and ends in the destructor, so a raising draw still closes it.
    TCanvasGroup(TCanvas3D& canvas, const std::string& name) : canvas_(canvas) {
        canvas_.BeginGroup(name);
    }
    ~TCanvasGroup() { canvas_.EndGroup(); }
    TCanvasGroup(const TCanvasGroup&) = delete;
    TCanvasGroup& operator=(const TCanvasGroup&) = delete;

private:
    TCanvas3D& canvas_;
};

} // namespace

void TCustomChart::DrawTitle(TChartTitle* title, const char* group) {
    TCanvasGroup scope(*DrawCanvas(), group);
    title->Draw();
}

// The titles are drawn in a fixed order: title, subtitle, foot, subfoot. The flag picks either the
// placed titles (after the series) or the docked ones (before them).
void TCustomChart::DrawTitles(bool customPositioned) {
    const std::pair<TChartTitle*, const char*> titles[] = {{title_.get(), "title"},
                                                           {subTitle_.get(), "subtitle"},
                                                           {foot_.get(), "foot"},
                                                           {subFoot_.get(), "subfoot"}};
    for (const auto& [title, group] : titles)
        if (title->CustomPosition() == customPositioned)
            DrawTitle(title, group);
}

void TCustomChart::DrawLegend() {
    TCanvasGroup scope(*DrawCanvas(), "Legend");
    legend_->Draw();
}

// Docked items take their strips in drawing order. A vertical legend is drawn before the titles
// and a horizontal one after them. A placed or hidden legend is not drawn before the series at
// all. The rotation scope closes before the front walls, so they draw with the view's rotation.
void TCustomChart::PaintTitlesAndLegend(bool beforeSeries) {
    {
        TFrozenRotation flat(*DrawCanvas());
        const bool legendShown = legend_->ToBeDrawn();
        if (beforeSeries) {
            if (legend_->CustomPosition() || !legendShown) {
                DrawTitles(false);
            } else if (legend_->Vertical()) {
                DrawLegend();
                DrawTitles(false);
            } else {
                DrawTitles(false);
                DrawLegend();
            }
        } else {
            if (legend_->CustomPosition() && legendShown)
                DrawLegend();
            DrawTitles(true);
        }
    }
    // The front walls come only after the series, in 3D, and when axes are in use.
    if (!beforeSeries && AxesInUse() && View3D())
        walls_->PaintFrontWalls();
}

// The depth sizes are always computed, even when no room is taken after them. Room is taken only
// in orthogonal 3D without a fixed plot rectangle.
void TCustomChart::ReserveWallRoom() {
    ComputeDepthSizes();
    if (!View3D() || !View3DOptions()->Orthogonal() || FixedPlotRect())
        return;
    // Without axes the back wall takes no room, but the depth still does.
    const int size = AxesInUse() ? BackWall()->Size() : 0;
    TRect plot = PlotRect();
    const int depthX = std::abs(Depth3DX());
    // For example, with Depth3DX -15, a back wall of size 5, a visible right wall of size 3 and an
    // angle of 45, Right drops by 20 and then by 4 more. Angles above 90 take the room from the
    // left instead.
    if (View3DOptions()->OrthoAngle() <= 90) {
        plot.Right -= depthX + size;
        if (RightWall()->Visible())
            plot.Right -= RightWall()->Size() + 1;
    } else {
        plot.Left += depthX + size;
        if (LeftWall()->Visible())
            plot.Left += LeftWall()->Size() + 1;
    }
    plot.Top += size + std::abs(Depth3DY());
    SetPlotRect(plot);
    SetFixedPlotRect(false);
    RecalcPlotSize();
}

// Walls are painted only while AxesInUse holds, so charts whose active series all lack axes get
// none.
void TCustomChart::PaintWalls() {
    if (AxesInUse())
        walls_->PaintWalls();
}
