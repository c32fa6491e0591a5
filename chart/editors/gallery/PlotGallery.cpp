/*
 * A modal dialog that lists the registered series types by gallery page and lets the user pick one
 * sample chart. FormCreate binds the named parts and fills the kind tabs and the palette list.
 * FormShow selects the first kind and runs TabTypesChange, which rebuilds the page tabs and runs
 * TabPagesChange. That fills the panel and runs CBPaletteChange to colour the new samples. The
 * caller sets the 3D box, palette and function visibility before ShowModal, then reads the panel's
 * selection and SelectedPalette after it.
 */
#include "chart/editors/gallery/PlotGallery.h"

#include "chart/control/ChartPalettes.h"
#include "chart/control/SeriesTypes.h"
#include "chart/draw/ChartMessages.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/gallerypanel/GalleryPanel.h"
#include "chart/editors/gallerypanel/GallerySettings.h"
#include "chart/util/ChartUtils.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/TabControl.h"

#include <algorithm>
#include <optional>

TPlotGallery::TPlotGallery(TComponent* owner) : TForm(owner) {
    // The description names the gallery panel.
    RegisterClasses<TChartGalleryPanel, TTabControl>();
}

// Binds the handler names used in the form's description to these methods.
void TPlotGallery::DeclareMethods(TMethodTable& m) {
    using G = TPlotGallery;
    m.Add("FormCreate", &G::FormCreate);
    m.Add("FormShow", &G::FormShow);
    m.Add("FormDestroy", &G::FormDestroy);
    m.Add("TabTypesChange", &G::TabTypesChange);
    m.Add("TabPagesChange", &G::TabPagesChange);
    m.Add("CBPaletteChange", &G::CBPaletteChange);
    m.Add("CB3DClick", &G::CB3DClick);
    m.Add("CBSmoothClick", &G::CBSmoothClick);
    m.Add("ChartGalleryPanel1SelectedChart", &G::ChartGalleryPanel1SelectedChart);
}

void TPlotGallery::FormCreate(TObject*) {
    gallery_ = FormPart<TChartGalleryPanel>(this, "ChartGalleryPanel1");
    tabTypes_ = FormPart<TTabControl>(this, "TabTypes");
    tabPages_ = FormPart<TTabControl>(this, "TabPages");
    cb3D_ = FormPart<TCheckBox>(this, "CB3D");
    cbSmooth_ = FormPart<TCheckBox>(this, "CBSmooth");
    cbPalette_ = FormPart<TComboBox>(this, "CBPalette");
    tabTypes_->Tabs()->Clear();
    // Tab index 0 is Series and 1 is Functions; the handlers test for index 1.
    tabTypes_->Tabs()->Add(ChartMsg(msgSeries));
    tabTypes_->Tabs()->Add(ChartMsg(msgGalleryFunctions));
    cbPalette_->Items()->Clear();
    TColorPalettes::FillNames(*cbPalette_->Items(), false);
    // Once sorted, the list order no longer matches palette numbers: each item's object carries
    // its palette, which SelectPalette and SelectedPalette look up.
    cbPalette_->SetSorted(true);
}

void TPlotGallery::SelectPalette(int palette) {
    TStrings* items = cbPalette_->Items();
    int found = -1;
    // Stops at the first item whose object carries palette; if none does, the index stays -1 and
    // no item is selected.
    for (int i = 0; i < items->Count() && found < 0; ++i)
        if (TColorPalettes::PaletteIndexOf(items->Objects(i)) == palette)
            found = i;
    cbPalette_->SetItemIndex(found);
}

int TPlotGallery::SelectedPalette() const {
    const int index = cbPalette_->ItemIndex();
    return index < 0 ? -1 : TColorPalettes::PaletteIndexOf(cbPalette_->Items()->Objects(index));
}

void TPlotGallery::HideFunctions() {
    // Removes tab 1 only while it is still there, so a second call removes nothing more.
    if (tabTypes_->Tabs()->Count() > 1)
        tabTypes_->Tabs()->Delete(1);
    gallery_->SetFunctionsPage(false);
}

void TPlotGallery::FormShow(TObject*) {
    // The Smooth box shows the panel's state, which the panel read from the preference when it was
    // made.
    cbSmooth_->SetChecked(gallery_->Smooth());
    tabTypes_->SetTabIndex(0);
    TabTypesChange(tabTypes_);
    LoadSize();
    TranslateControl(this);
}

void TPlotGallery::LoadSize() {
    // A stored width of 60 gives 100; a size that is not stored leaves the form's own.
    if (!ReadGalleryBoolean("RememberGallerySize", true))
        return;
    if (const std::optional<int> width = ReadGalleryOption("GalleryWidth"))
        SetWidth(std::max(100, *width));
    if (const std::optional<int> height = ReadGalleryOption("GalleryHeight"))
        SetHeight(std::max(100, *height));
}

void TPlotGallery::FormDestroy(TObject*) {
    if (!ReadGalleryBoolean("RememberGallerySize", true))
        return;
    // Written on every close, a cancel included, while remembering is on.
    WriteGalleryInteger("GalleryWidth", Width());
    WriteGalleryInteger("GalleryHeight", Height());
}

void TPlotGallery::RebuildPageTabs() {
    TStrings* pages = tabPages_->Tabs();
    pages->Clear();
    const bool functions = tabTypes_->TabIndex() == 1;
    const TPlotSeriesTypes& types = PlotSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TPlotSeriesType* type = types.Items(i);
        // Types with no gallery samples are skipped, as are function types on the Series tab and
        // plain types on the Functions tab.
        if (type->GallerySeriesCount() <= 0 || (type->FunctionClass() != nullptr) != functions)
            continue;
        // Each page is added once, in the order its first type was registered.
        if (pages->IndexOf(type->GalleryPage()) < 0)
            pages->Add(type->GalleryPage());
    }
}

void TPlotGallery::TabTypesChange(TObject*) {
    RebuildPageTabs();
    TStrings* pages = tabPages_->Tabs();
    const int standard = pages->IndexOf(ChartMsg(msgStandard));
    // Standard goes first by swapping with the first page: pages A, B, Standard become Standard,
    // B, A. If it is already first (0) or absent (-1), the order stays.
    if (standard > 0)
        pages->Exchange(0, standard);
    tabPages_->SetTabIndex(0);
    TabPagesChange(tabPages_);
}

void TPlotGallery::TabPagesChange(TObject*) {
    // The panel must know the kind and the 3D state before FillPage builds its samples.
    gallery_->SetFunctionsPage(tabTypes_->TabIndex() == 1);
    gallery_->SetView3D(cb3D_->Checked());
    // With no page tabs (index -1), the panel is left empty.
    if (tabPages_->TabIndex() < 0)
        gallery_->ClearCharts();
    else
        gallery_->FillPage(tabPages_->Tabs()->Strings(tabPages_->TabIndex()));
    // The freshly made samples get the selected palette.
    CBPaletteChange(cbPalette_);
}

void TPlotGallery::CBPaletteChange(TObject*) {
    const int palette = SelectedPalette();
    // Without a selected palette, the samples keep their own colours.
    if (palette < 0)
        return;
    for (TGalleryChart* chart : gallery_->Charts()) {
        chart->ApplyColorPalette(palette);
        // After the palette, the first series of each sample has its gallery 3D look applied again
        // with the box's state.
        if (chart->SeriesCount() > 0)
            chart->SeriesAt(0)->ApplyGallery3D(cb3D_->Checked());
    }
}

void TPlotGallery::CB3DClick(TObject*) {
    if (gallery_ != nullptr)
        gallery_->SetView3D(cb3D_->Checked());
}

void TPlotGallery::CBSmoothClick(TObject*) {
    if (gallery_ == nullptr)
        return;
    gallery_->SetSmooth(cbSmooth_->Checked());
    // The choice is also stored at once as the preference for the next gallery.
    WriteGalleryBoolean("SmoothGallery", cbSmooth_->Checked());
}

void TPlotGallery::ChartGalleryPanel1SelectedChart(TObject*) {
    // A double click or Enter on a sample closes the dialog with OK.
    SetModalResult(mrOk);
}
