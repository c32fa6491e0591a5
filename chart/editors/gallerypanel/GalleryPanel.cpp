/*
 * Implements the panel that lays sample charts out in a grid of NumRows by NumCols cells and
 * tracks which one is selected. FillPage makes one sample per registered type of a page and kind,
 * and FillSubStyles one per sub-style of a series class. Both go through CreateChart, which builds
 * the chart with repainting off in NewChart and turns it back on in FinishChart. Clicks, focus and
 * keys route to SelectChart and GalleryKeyDown. UpdateSelection gives the selected sample its
 * raised gradient look and the others the plain look. OnChangeChart fires after each selection
 * update and OnSelectedChart on a double click or Enter. The Smooth preference is read at
 * construction and written back at destruction only if it changed.
 */
#include "chart/editors/gallerypanel/GalleryPanel.h"

#include "chart/control/SeriesFactory.h"
#include "chart/control/SeriesTypes.h"
#include "chart/core/PlotFunction.h"
#include "chart/editors/gallerypanel/GallerySettings.h"
#include "chart/series/LineSeries.h"
#include "chart/util/ChartUtils.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/graphics/Color.h"

#include <algorithm>
#include <sstream>

TChartGalleryPanel::TChartGalleryPanel(TComponent* owner) : TCustomPanelNoCaption(owner) {
    // The panel shows its parent's background and colour; samples take the panel's colour in
    // NewChart.
    SetControlStyle(ControlStyle() + TControlStyle{csParentBackground});
    SetParentColor(true);
    // initialSmooth_ keeps the starting value, so the destructor writes the preference only after
    // a change.
    smooth_ = initialSmooth_ = ReadGalleryBoolean("SmoothGallery", false);
}

TChartGalleryPanel::~TChartGalleryPanel() {
    if (subGalleryForm_ != nullptr) {
        subGalleryForm_->Free();
        subGalleryForm_ = nullptr;
    }
    // The charts go before the component base frees what the panel owns.
    selectedChart_ = nullptr;
    // The selection is dropped before the charts it points at are freed.
    charts_.Clear();
    if (smooth_ != initialSmooth_)
        WriteGalleryBoolean("SmoothGallery", smooth_);
}

void TChartGalleryPanel::DeclareProperties(TPropertyList& p) {
    using P = TChartGalleryPanel;
    p.Add("DisplaySub", &P::DisplaySub, &P::SetDisplaySub).Default(true);
    p.Add("FocusRotation", &P::FocusRotation, &P::SetFocusRotation).Default(true);
    p.Add("NumRows", &P::NumRows, &P::SetNumRows).Default(3);
    p.Add("NumCols", &P::NumCols, &P::SetNumCols).Default(4);
    // Smooth has no default: its starting value comes from the preference.
    p.Add("Smooth", &P::Smooth, &P::SetSmooth);
    p.Add("View3D", &P::View3D, &P::SetView3D).Default(true);
    p.Add("OnChangeChart", &P::OnChangeChart);
    p.Add("OnSelectedChart", &P::OnSelectedChart);
    p.Add("OnSubSelected", &P::OnSubSelected);
}

// ---- the grid -----------------------------------------------------------------------------------

void TChartGalleryPanel::SetNumRows(int rows) {
    // No range check: a zero or negative count sets the cells to 0 and leaves the charts where
    // they were.
    numRows_ = rows;
    LayoutCharts();
}

void TChartGalleryPanel::SetNumCols(int cols) {
    numCols_ = cols;
    LayoutCharts();
}

void TChartGalleryPanel::CalcChartWidthHeight() {
    const int inset = BevelWidth() + BorderWidth();
    if (numRows_ > 0 && numCols_ > 0) {
        // Cells divide what is left after the inset: a height of 302 with an inset of 2 and 3 rows
        // gives cells 100 high.
        cellHeight_ = (Height() - inset) / numRows_;
        cellWidth_ = (Width() - inset) / numCols_;
    } else {
        cellHeight_ = 0;
        cellWidth_ = 0;
    }
}

void TChartGalleryPanel::LayoutCharts() {
    CalcChartWidthHeight();
    if (numRows_ <= 0 || numCols_ <= 0)
        return;
    const int inset = BevelWidth() + BorderWidth();
    for (int i = 0; i < charts_.Count(); ++i) {
        // Charts fill the grid row by row: index 5 in 4 columns is column 1, row 1.
        const int col = i % numCols_, row = i / numCols_;
        const int left = inset + col * cellWidth_, top = inset + row * cellHeight_;
        // A one-pixel gap between the cells.
        const int width = std::min(cellWidth_, Width() - inset) - 1;
        const int height = std::min(cellHeight_, Height() - inset) - 1;
        charts_.Items(i)->SetBounds(left, top, std::max(0, width), std::max(0, height));
    }
}

TGalleryChart* TChartGalleryPanel::ChartAt(int col, int row) const {
    // Rows past the filled ones are caught by the count check below.
    if (col < 0 || row < 0 || numCols_ <= 0 || col >= numCols_)
        return nullptr;
    // Column 2 of row 1 in 4 columns is index 6.
    const int index = row * numCols_ + col;
    return index < charts_.Count() ? charts_.Items(index) : nullptr;
}

void TChartGalleryPanel::Resize() {
    TCustomPanelNoCaption::Resize();
    LayoutCharts();
}

// ---- settings -----------------------------------------------------------------------------------

void TChartGalleryPanel::SetSmooth(bool on) {
    // Ignored while loading; a change reaches every sample.
    if (InLoading() || on == smooth_)
        return;
    smooth_ = on;
    for (TGalleryChart* chart : charts_)
        chart->SetSmooth(on);
}

void TChartGalleryPanel::SetView3D(bool on) {
    // Only a change restyles the samples: the first series of each gets the gallery 3D look, and
    // the margins switch between 4 and 5.
    if (on == view3D_)
        return;
    view3D_ = on;
    for (TGalleryChart* chart : charts_) {
        if (chart->SeriesCount() > 0)
            chart->SeriesAt(0)->ApplyGallery3D(on);
        chart->ResetMargins();
    }
}

// ---- filling ------------------------------------------------------------------------------------

void TChartGalleryPanel::SetChartEnabled(TGalleryChart* chart, bool enabled) {
    if (!enabled) {
        // The no-drop cursor is what marks a sample as disabled: ChartEnabled, the chart's hover
        // frame and the arrow keys all test the cursor.
        chart->SetCursor(crNoDrop);
        chart->OnClick = nullptr;
        chart->OnDblClick = nullptr;
        chart->Title()->Font()->SetColor(clGray);
        chart->LeftWall()->Pen()->SetColor(clGray);
        chart->BottomWall()->Pen()->SetColor(clGray);
        for (TChartAxis* axis : {chart->LeftAxis(), chart->BottomAxis()}) {
            axis->Axis()->SetWidth(1);
            axis->Axis()->SetColor(clWhite);
        }
    } else {
        chart->SetCursor(crHandPoint);
        // A click or the focus selects the sample. A double click sets it as selected without
        // restyling and reports it at once through OnSelectedChart.
        chart->OnClick = [this, chart](TObject*) { SelectChart(chart); };
        chart->OnEnter = [this, chart](TObject*) { SelectChart(chart); };
        chart->OnDblClick = [this, chart](TObject*) {
            selectedChart_ = chart;
            if (OnSelectedChart)
                OnSelectedChart(this);
        };
    }
    chart->SetSavedCursor(chart->Cursor());
}

TGalleryChart* TChartGalleryPanel::NewChart() {
    auto* chart = new TGalleryChart(this);
    // No painting while the chart is being built; FinishChart turns it back on.
    chart->SetRepaintEnabled(false);
    chart->SetColor(Color());
    // The chart is listed before it is laid out, so LayoutCharts below places it in the next free
    // cell.
    charts_.Add(chart);
    chart->SetParent(this);
    chart->SetName(UniqueComponentName(this, "PlotGalleryChart"));
    LayoutCharts();
    return chart;
}

void TChartGalleryPanel::FinishChart(TGalleryChart* chart) {
    if (!isSubGallery_)
        chart->OnKeyDown = [this](TObject*, TKeyCode& key, TShiftState shift) {
            KeyDown(key, shift);
        };
    chart->SetRepaintEnabled(true);
    chart->Invalidate();
}

TGalleryChart* TChartGalleryPanel::AddChart() {
    TGalleryChart* chart = NewChart();
    SetChartEnabled(chart, true);
    FinishChart(chart);
    return chart;
}

TGalleryChart* TChartGalleryPanel::CreateChart(const TPlotSeriesType& type) {
    TClass seriesClass =
        type.SeriesClass() != nullptr ? type.SeriesClass() : TLineSeries::StaticClass();
    TGalleryChart* chart = NewChart();
    // The tag is what GetSelection reports as the sub-style: here the variant index, 0 for a
    // type's own style.
    chart->SetTag(type.VariantIndex());
    std::stringstream lines(type.Description());
    // Each part of the description between line separators becomes one title line.
    for (std::string line; std::getline(lines, line, TChartSeries::LineSeparator);)
        chart->Title()->Text()->Add(line);

    // At least one series, even for a type that asks for none.
    const int count = std::max(1, type.GallerySeriesCount());
    for (int i = 0; i < count; ++i) {
        TChartSeries* series = MakeSeries(chart, chart, seriesClass, type.FunctionClass());
        // A variant other than 0 gives every series its sub-style.
        if (type.VariantIndex() != 0)
            series->ApplySubStyle(series, type.VariantIndex());
    }
    // When validity is checked and there is a current series, a sample whose first series would
    // not accept it as a source is disabled.
    const bool disabled = checkValidity_ && currentSeries_ != nullptr &&
                          !chart->SeriesAt(0)->AcceptsAsSource(currentSeries_);
    SetChartEnabled(chart, !disabled);
    // The first series follows the panel's 3D state before any function setup or series
    // preparation runs.
    chart->SeriesAt(0)->ApplyGallery3D(view3D_);
    if (type.FunctionClass() != nullptr) {
        // A throwaway function object, owned by nothing and freed at once, sets the chart up; an
        // object that is not a TPlotFunction is only freed.
        TObject* made = type.FunctionClass()->CreateComponent(nullptr);
        if (auto* function = dynamic_cast<TPlotFunction*>(made))
            function->SetupForGallery(chart);
        made->Free();
    } else {
        // Each series of a plain sample is prepared and told whether the sample is enabled.
        for (int i = 0; i < chart->SeriesCount(); ++i)
            chart->SeriesAt(i)->PrepareForGallery(!disabled);
    }
    chart->ResetMargins();
    chart->SetSmooth(smooth_);
    FinishChart(chart);
    return chart;
}

void TChartGalleryPanel::ClearCharts() {
    // Cleared first, since Clear frees the chart it points to.
    selectedChart_ = nullptr;
    charts_.Clear();
}

void TChartGalleryPanel::FillPage(const std::string& page) {
    const TPlotSeriesTypes& types = PlotSeriesTypes();
    auto matches = [&](const TPlotSeriesType* type) {
        return type->GalleryPage() == page && (type->FunctionClass() != nullptr) == functionsPage_;
    };
    int count = 0;
    for (int i = 0; i < types.Count(); ++i)
        count += matches(types.Items(i)) ? 1 : 0;
    // With 3 rows of 4 columns, 10 samples (more than 8) give (10 - 1) / 4 + 1 = 3 rows, 13 give
    // 4, and 5 samples give the usual 3.
    if (numCols_ > 0 && count > (numRows_ - 1) * numCols_)
        numRows_ = (count - 1) / numCols_ + 1;
    else
        numRows_ = 3;
    // Cell sizes are computed for the new row count before any sample is made.
    CalcChartWidthHeight();
    ClearCharts();
    for (int i = 0; i < types.Count(); ++i)
        if (matches(types.Items(i)))
            CreateChart(*types.Items(i));
    // Preselects the first function-less sample of the current series' class; otherwise
    // UpdateSelection falls back to the first enabled sample.
    if (currentSeries_ != nullptr)
        for (TGalleryChart* chart : charts_) {
            const TChartSeries* first = chart->SeriesAt(0);
            if (first->ClassType() == currentSeries_->ClassType() && first->Function() == nullptr) {
                selectedChart_ = chart;
                break;
            }
        }
    UpdateSelection();
}

namespace {} // namespace

void TChartGalleryPanel::FillSubStyles(TClass seriesClass) {
    // The template series and entry live only while the sub-styles are listed.
    TFreeingPtr<TObject> made(seriesClass->CreateComponent(nullptr));
    auto* templateSeries = dynamic_cast<TChartSeries*>(made.get());
    // A class that makes no series leaves the panel as it was.
    if (templateSeries == nullptr)
        return;
    std::string caption;
    // The entry holds caption's address; the callback sets caption to each sub-style's name before
    // CreateChart reads the entry.
    const TPlotSeriesType templateType(seriesClass, nullptr, &caption, nullptr, 1, 0);
    ClearCharts();
    templateSeries->ListSubStyles([&](const std::string& name) {
        caption = name;
        // Sub-styles are numbered in the order they are listed: the first is 0, since charts_ is
        // empty after ClearCharts.
        const int style = charts_.Count();
        TGalleryChart* chart = CreateChart(templateType);
        TChartSeries* first = chart->SeriesAt(0);
        first->ApplySubStyle(first, style);
        // Overwrites the variant index CreateChart stored, so GetSelection reports the sub-style.
        chart->SetTag(style);
    });
}

// ---- selection ----------------------------------------------------------------------------------

bool TChartGalleryPanel::ChartEnabled(const TGalleryChart* chart) {
    // A null chart or a no-drop cursor counts as disabled.
    return chart != nullptr && chart->Cursor() != crNoDrop;
}

void TChartGalleryPanel::SelectChart(TGalleryChart* chart) {
    // The looks are redone only when the selection changes.
    if (chart != selectedChart_) {
        selectedChart_ = chart;
        UpdateSelection();
    }
    if (!displaySub_ || chart == nullptr)
        return;
    const TRect spot = chart->ArrowHotSpot();
    const TPoint p = chart->MousePos();
    // Edges count as inside: with the spot {4, 88, 16, 100}, a click at (16, 100) opens the
    // sub-gallery.
    if (p.X >= spot.Left && p.X <= spot.Right && p.Y >= spot.Top && p.Y <= spot.Bottom)
        ShowSubGallery();
}

void TChartGalleryPanel::TurnChart(TGalleryChart* chart, int rotation) {
    // Without focus rotation, samples keep their angle.
    if (!focusRotation_)
        return;
    chart->View3DOptions()->SetRotation(rotation);
    // The first series' gallery 3D look is applied again after the turn.
    if (chart->SeriesCount() > 0)
        chart->SeriesAt(0)->ApplyGallery3D(view3D_);
}

void TChartGalleryPanel::ApplySelectedLook(TGalleryChart* chart) {
    TPlotGradient* gradient = chart->Gradient();
    gradient->SetVisible(true);
    gradient->SetDirection(gdFromTopLeft);
    gradient->SetStartColor(clSilver);
    gradient->SetEndColor(clWhite);
    // The selected sample turns to 345 degrees, unselected ones back to 335.
    TurnChart(chart, 345);
    TPlotFont* font = chart->Title()->Font();
    font->SetStyle(TFontStyles{fsBold});
    font->SetColor(clBlack);
    font->SetSize(10);
    TPlotShadow* shadow = font->Shadow();
    shadow->SetVisible(true);
    shadow->SetSize(2);
    shadow->SetColor(clGray);
    shadow->SetSmoothBlur(5);
    chart->SetBevelOuter(bvRaised);
    // The focus is taken only when the chart is on screen and can be focused.
    if (chart->Showing() && chart->CanFocus())
        chart->SetFocus();
}

void TChartGalleryPanel::ApplyPlainLook(TGalleryChart* chart) {
    // Only a chart showing the selected look (a visible gradient) is set back, so plain samples
    // are not restyled on every update.
    if (!chart->HasGradient() || !chart->Gradient()->Visible())
        return;
    chart->Gradient()->SetVisible(false);
    chart->SetBevelOuter(bvNone);
    TPlotFont* font = chart->Title()->Font();
    font->SetStyle(TFontStyles{});
    font->SetColor(clNavy);
    font->SetSize(8);
    font->Shadow()->SetVisible(false);
    TurnChart(chart, 335);
}

void TChartGalleryPanel::UpdateSelection() {
    // Without a selection, the first enabled sample is taken; if none is enabled there is no
    // selection and no OnChangeChart.
    if (selectedChart_ == nullptr)
        for (TGalleryChart* chart : charts_)
            if (ChartEnabled(chart)) {
                selectedChart_ = chart;
                break;
            }
    if (selectedChart_ != nullptr) {
        ApplySelectedLook(selectedChart_);
        // Fires on every update that has a selection, even when the selection did not change.
        if (OnChangeChart)
            OnChangeChart(this);
    }
    for (TGalleryChart* chart : charts_)
        if (chart != selectedChart_)
            ApplyPlainLook(chart);
}

bool TChartGalleryPanel::GetSelection(TClass& seriesClass, TClass& functionClass,
                                      int& subStyle) const {
    // Returns false without a selection, or when the selected sample has no series; the outputs
    // then keep their values.
    if (selectedChart_ == nullptr || selectedChart_->SeriesCount() == 0)
        return false;
    const TChartSeries* first = selectedChart_->SeriesAt(0);
    seriesClass = first->ClassType();
    functionClass = first->Function() != nullptr ? first->Function()->ClassType() : nullptr;
    // The Tag: the variant index for a page sample, the sub-style index for a sub-style sample.
    subStyle = selectedChart_->Tag();
    return true;
}

void TChartGalleryPanel::ConfirmSelection() {
    if (OnSelectedChart)
        OnSelectedChart(this);
}

// ---- keys ---------------------------------------------------------------------------------------

void TChartGalleryPanel::WndProc(TMessage& message) {
    TCustomPanelNoCaption::WndProc(message);
    // The arrows reach the gallery inside dialogs too.
    if (message.Msg == WM_GETDLGCODE)
        message.Result |= DLGC_WANTARROWS;
}

void TChartGalleryPanel::KeyDown(TKeyCode& key, TShiftState shift) {
    // The base handling runs first, then the gallery's.
    TCustomPanelNoCaption::KeyDown(key, shift);
    GalleryKeyDown(key, shift);
}

void TChartGalleryPanel::GalleryKeyDown(TKeyCode& key, TShiftState shift) {
    // Enter confirms and Alt+Down opens the sub-gallery whatever is selected; the arrows move
    // from the selected sample.
    if (key == VK_RETURN) {
        ConfirmSelection();
        return;
    }
    if (key == VK_DOWN && shift.Contains(ssAlt)) {
        if (displaySub_)
            ShowSubGallery();
        return;
    }
    // The arrows need a selection that is in the list and a grid with columns.
    const int index = charts_.IndexOf(selectedChart_);
    if (index < 0 || numCols_ <= 0)
        return;
    // Index 6 in 4 columns is column 2, row 1; Right makes column 3, which is index 7.
    int col = index % numCols_, row = index / numCols_;
    switch (key) {
    case VK_LEFT:
        if (col > 0)
            --col;
        break;
    case VK_UP:
        if (row > 0)
            --row;
        break;
    case VK_RIGHT:
        if (col < numCols_)
            ++col;
        break;
    case VK_DOWN:
        if (row < numRows_)
            ++row;
        break;
    default:
        return;
    }
    // A move to a cell without a chart (past the last column or row) keeps the selection.
    TGalleryChart* chart = ChartAt(col, row);
    // Only an enabled (hand cursor) sample is taken; a disabled neighbour stops the move.
    if (chart != nullptr && chart->Cursor() == crHandPoint)
        SelectChart(chart);
}
