/*
 * Runs a series gallery dialog and turns its choice into chart changes. RunGallery picks one of
 * two dialogs by the "GalleryMode" preference. CreateSeriesFromGallery runs it, applies the chosen
 * 3D view and palette to the chart, and makes the chosen series with its sub-style.
 * AddSeriesFromGallery and ChangeSeriesTypeFromGallery build on that to add a series or to replace
 * one. StartChartGallery and StopChartGallery are counted: only the first start and the matching
 * last stop set or clear the list box hooks and start or stop the series library.
 */
#include "chart/editors/gallery/GalleryRoutines.h"

#include "chart/control/Chart.h"
#include "chart/control/SeriesFactory.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/gallery/PlotGallery.h"
#include "chart/editors/gallery/PlotGalleryForm.h"
#include "chart/editors/gallerypanel/GalleryPanel.h"
#include "chart/editors/gallerypanel/GallerySettings.h"
#include "chart/editors/listbox/ChartListBox.h"
#include "chart/series/SeriesLibrary.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/stdctrls/CheckBox.h"

#include <memory>

namespace {

// The standard dialog, freed however the run ends.
bool RunStandardGallery(TComponent* owner, TChartSeries* currentSeries, bool showFunctions,
                        int& palette, int& styleIndex, bool checkValidity, TClass& functionClass,
                        bool& view3D, TClass& seriesClass) {
    TFreeingPtr<TPlotGallery> dialog(TCustomForm::Create<TPlotGallery>(owner));
    PositionDialog(dialog.get());
    // The dialog is set up before ShowModal, because its show handler fills the page tabs and
    // samples from these settings: the 3D box, the current series, the hidden Functions tab, the
    // validity check and the palette.
    dialog->CB3D()->SetChecked(view3D);
    TChartGalleryPanel* gallery = dialog->Gallery();
    gallery->SetCurrentSeries(currentSeries);
    if (!showFunctions)
        dialog->HideFunctions();
    gallery->SetCheckValidity(checkValidity);
    dialog->SelectPalette(palette);
    if (dialog->ShowModal() != mrOk)
        return false;
    // The palette is taken on OK even when no sample is selected; it is -1 when the combo has no
    // item selected.
    palette = dialog->SelectedPalette();
    if (!gallery->GetSelection(seriesClass, functionClass, styleIndex))
        return false;
    // The result is 3D only when the box is checked and the chosen sample itself is drawn in 3D.
    view3D = dialog->CB3D()->Checked() && gallery->SelectedChart()->View3D();
    return true;
}

// How many StartChartGallery calls have not yet been matched by a StopChartGallery.
int galleryStarts = 0;

} // namespace

bool RunGallery(TComponent* owner, TChartSeries* currentSeries, bool showFunctions, int& palette,
                int& styleIndex, bool checkValidity, TClass& functionClass, bool& view3D,
                TClass& seriesClass) {
    // The alternate dialog offers every plain type: it takes no palette, current series or
    // validity check.
    if (ReadGalleryInteger("GalleryMode", 0) != 0)
        return RunPlotGalleryForm(owner, view3D, seriesClass, functionClass, styleIndex);
    return RunStandardGallery(owner, currentSeries, showFunctions, palette, styleIndex,
                              checkValidity, functionClass, view3D, seriesClass);
}

TChartSeries* CreateSeriesFromGallery(TComponent* owner, TChartSeries* currentSeries,
                                      TCustomChart* chart, int& styleIndex, bool checkValidity,
                                      bool showFunctions) {
    if (chart == nullptr)
        return nullptr;
    // Both in-out values start from the chart, so the alternate dialog, which leaves palette
    // alone, reapplies the chart's own palette.
    bool view3D = chart->View3D();
    int palette = chart->ColorPaletteIndex();
    TClass seriesClass = nullptr;
    TClass functionClass = nullptr;
    if (!RunGallery(owner, currentSeries, showFunctions, palette, styleIndex, checkValidity,
                    functionClass, view3D, seriesClass))
        return nullptr;
    // The 3D view and palette are applied on OK even when no series is made below.
    chart->SetView3D(view3D);
    if (palette >= 0)
        chart->ApplyColorPalette(palette);
    // Changing a series to its own class with no sub-style (-1) has nothing to do, so the result
    // is null, as it is for a cancel.
    if (currentSeries != nullptr && !showFunctions && seriesClass == currentSeries->ClassType() &&
        styleIndex == -1)
        return nullptr;
    // A replacement gets the old series' owner; a new series gets the chart's owner.
    TComponent* seriesOwner = currentSeries != nullptr ? currentSeries->Owner() : chart->Owner();
    TChartSeries* series = MakeSeries(seriesOwner, chart, seriesClass, functionClass);
    if (styleIndex != -1)
        series->ApplySubStyle(series, styleIndex);
    return series;
}

TChartSeries* AddSeriesFromGallery(TComponent* owner, TCustomChart* chart,
                                   TChartSeries* currentSeries) {
    if (chart == nullptr)
        return nullptr;
    // Adding uses no sub-style, no validity check, and shows the Functions tab.
    int styleIndex = -1;
    return CreateSeriesFromGallery(owner, currentSeries, chart, styleIndex, false, true);
}

TClass ChangeSeriesTypeFromGallery(TComponent* owner, TChartSeries*& series) {
    if (series == nullptr)
        return nullptr;
    int styleIndex = -1;
    // Without a chart parent the cast gives null, and CreateSeriesFromGallery then makes nothing.
    auto* chart = dynamic_cast<TCustomChart*>(series->ParentChart());
    if (TChartSeries* made =
            CreateSeriesFromGallery(owner, series, chart, styleIndex, true, false)) {
        try {
            ReplaceSeries(series, made);
        } catch (...) {
            // The old series stays; the one made for it goes.
            made->Free();
            throw;
        }
        // The take-over copied the old settings over the sub-style: it is applied again.
        if (styleIndex != -1)
            series->ApplySubStyle(series, styleIndex);
    }
    // The class of the series that series refers to on return; after a cancel it is still the old
    // series.
    return series->ClassType();
}

void StartChartGallery() {
    // Only the first of nested starts does the work; later ones just count.
    if (galleryStarts++ > 0)
        return;
    StartChartSeries();
    RegisterClasses<TChartGalleryPanel, TGalleryChart>();
    // The series list box adds series and changes their type through the galleries.
    AddSeriesHook() = AddSeriesFromGallery;
    ChangeSeriesTypeHook() = ChangeSeriesTypeFromGallery;
}

void StopChartGallery() {
    // A stop without a start does nothing; the hooks go only when the count falls to zero.
    if (galleryStarts > 0 && --galleryStarts == 0) {
        AddSeriesHook() = nullptr;
        ChangeSeriesTypeHook() = nullptr;
        StopChartSeries();
    }
}
