/*
 * The alternate series gallery: a page combo, a sorted list of the plain series types, and a
 * gallery panel showing the sub-styles of the type selected in the list. The list box shows the
 * series of a hidden chart the form owns, one series per listed type, so refilling the list means
 * rebuilding that chart's series. FormShow and each page change lead into FillList, which ends in
 * ChartListBox1Click. That refills the panel through ShowSubStyles only when the selected class
 * differs from the one shown. RunPlotGalleryForm shows the form modally and reads the panel's
 * selection, the sub-style being the chosen sample's Tag.
 */
#include "chart/editors/gallery/PlotGalleryForm.h"

#include "chart/control/Chart.h"
#include "chart/control/SeriesFactory.h"
#include "chart/control/SeriesTypes.h"
#include "chart/draw/ChartMessages.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/gallerypanel/GalleryPanel.h"
#include "chart/editors/gallerypanel/GallerySettings.h"
#include "chart/editors/listbox/ChartListBox.h"
#include "chart/util/ChartUtils.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"

#include <memory>

namespace {

// The plain types the list offers: no function, the type's own style (not a further variant).
bool ListedType(const TPlotSeriesType& type) {
    return type.FunctionClass() == nullptr && type.VariantIndex() == 0;
}

} // namespace

TPlotGalleryForm::TPlotGalleryForm(TComponent* owner) : TForm(owner) {
    // The description names the list box and the gallery panel.
    RegisterClasses<TChartListBox, TChartGalleryPanel>();
}

void TPlotGalleryForm::DeclareMethods(TMethodTable& m) {
    using G = TPlotGalleryForm;
    m.Add("FormCreate", &G::FormCreate);
    m.Add("FormShow", &G::FormShow);
    m.Add("FormDestroy", &G::FormDestroy);
    m.Add("FormKeyDown", &G::FormKeyDown);
    m.Add("CBPageChange", &G::CBPageChange);
    m.Add("CB3DClick", &G::CB3DClick);
    m.Add("CBSmoothClick", &G::CBSmoothClick);
    m.Add("ChartListBox1Click", &G::ChartListBox1Click);
    m.Add("ChartGalleryPanel1SelectedChart", &G::ChartGalleryPanel1SelectedChart);
}

void TPlotGalleryForm::FormCreate(TObject*) {
    gallery_ = FormPart<TChartGalleryPanel>(this, "ChartGalleryPanel1");
    typeList_ = FormPart<TChartListBox>(this, "ChartListBox1");
    cbPage_ = FormPart<TComboBox>(this, "CBPage");
    cb3D_ = FormPart<TCheckBox>(this, "CB3D");
    cbSmooth_ = FormPart<TCheckBox>(this, "CBSmooth");
    // The hidden chart is owned by the form and is also freed in FormDestroy, which first detaches
    // the list from it.
    hiddenChart_ = new TChart(this);
    typeList_->SetChart(hiddenChart_);
    typeList_->SetSorted(true);

    // The pages of the plain types, each once and sorted, after "(all)".
    TStringList pages;
    // Because the list is sorted, IndexOf finds a page that was already added, so each page is
    // kept once.
    pages.SetSorted(true);
    const TPlotSeriesTypes& types = PlotSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TPlotSeriesType& type = *types.Items(i);
        if (type.FunctionClass() == nullptr && pages.IndexOf(type.GalleryPage()) < 0)
            pages.Add(type.GalleryPage());
    }
    TStrings* items = cbPage_->Items();
    items->Clear();
    // "(all)" is item 0, which CBPageChange maps to the empty page.
    items->Add(ChartMsg(msgAllPages));
    items->AddStrings(pages);
    // Standard is chosen first; with no such page, IndexOf gives -1 and no item is selected.
    cbPage_->SetItemIndex(items->IndexOf(ChartMsg(msgStandard)));
    cbSmooth_->SetChecked(ReadGalleryBoolean("SmoothGallery", false));
}

void TPlotGalleryForm::FormShow(TObject*) {
    CBPageChange(cbPage_);
}

void TPlotGalleryForm::CBPageChange(TObject*) {
    // An empty page lists every plain type.
    FillList(cbPage_->ItemIndex() == 0 ? std::string() : cbPage_->GetText());
}

void TPlotGalleryForm::FillList(const std::string& page) {
    {
        TStrings* rows = typeList_->Items();
        rows->BeginUpdate();
        // Ends the list's update however the block is left, a throw from MakeSeries included.
        struct TEndUpdate {
            TStrings* rows;
            ~TEndUpdate() { rows->EndUpdate(); }
        } endUpdate{rows};
        // The previous page's entries go with the hidden chart's series.
        hiddenChart_->DestroySeries();
        const TPlotSeriesTypes& types = PlotSeriesTypes();
        for (int i = 0; i < types.Count(); ++i) {
            const TPlotSeriesType& type = *types.Items(i);
            if (!ListedType(type) || (!page.empty() && type.GalleryPage() != page))
                continue;
            // The series itself is the list entry; its class is what the panel's sub-styles are
            // made from.
            TChartSeries* series = MakeSeries(hiddenChart_, hiddenChart_, type.SeriesClass());
            // The first entry of the class names it, on one line.
            const TPlotSeriesType* named = types.Find(type.SeriesClass());
            // A two-line description becomes one title, with a space where the break was.
            series->SetTitle(ReplaceCharacter((named ? named : &type)->Description(),
                                              TChartSeries::LineSeparator, ' '));
        }
    }
    // Brings the panel in line with whatever the refilled list now selects.
    ChartListBox1Click(typeList_);
}

void TPlotGalleryForm::ChartListBox1Click(TObject*) {
    TChartSeries* series = typeList_->SelectedSeries();
    // With no selection, or the same class as already shown, the panel keeps its samples and its
    // selection.
    if (series == nullptr || series->ClassType() == shownClass_)
        return;
    ShowSubStyles(series->ClassType());
    shownClass_ = series->ClassType();
    // The focus stays on the list, the state in which the arrow keys move the gallery's selection.
    if (typeList_->CanFocus())
        typeList_->SetFocus();
}

void TPlotGalleryForm::ShowSubStyles(TClass seriesClass) {
    // The panel is its own sub panel and offers no sub-gallery, so no drop-down arrow is drawn;
    // the rows start back at 3.
    gallery_->SetNumRows(3);
    gallery_->SetDisplaySub(false);
    gallery_->SetSubPanel(gallery_);
    gallery_->ClearCharts();
    gallery_->SelectChart(nullptr);
    gallery_->FillSubStyles(seriesClass);
    const int count = gallery_->Charts().Count();
    const int cols = gallery_->NumCols();
    // Rows grow to fit every sample: 14 samples in 4 columns overflow 3 rows of 12, giving 14 / 4
    // + 1 = 4 rows.
    if (cols > 0 && gallery_->NumRows() * cols < count)
        gallery_->SetNumRows(count / cols + 1);
    // With the selection cleared, this picks the first enabled sample.
    gallery_->UpdateSelection();
}

void TPlotGalleryForm::FormKeyDown(TObject*, TKeyCode& key, TShiftState shift) {
    // The arrows move the gallery's selection while the type list has the focus.
    gallery_->GalleryKeyDown(key, shift);
}

void TPlotGalleryForm::CB3DClick(TObject*) {
    gallery_->SetView3D(cb3D_->Checked());
}

void TPlotGalleryForm::CBSmoothClick(TObject*) {
    // The panel writes the preference when it goes.
    gallery_->SetSmooth(cbSmooth_->Checked());
}

void TPlotGalleryForm::ChartGalleryPanel1SelectedChart(TObject*) {
    SetModalResult(mrOk);
}

void TPlotGalleryForm::FormDestroy(TObject*) {
    if (hiddenChart_ == nullptr)
        return;
    // The list lets go of the chart before it is freed; the null makes a second call do nothing.
    typeList_->SetChart(nullptr);
    hiddenChart_->Free();
    hiddenChart_ = nullptr;
}

bool RunPlotGalleryForm(TComponent* owner, bool& view3D, TClass& seriesClass, TClass& functionClass,
                        int& subStyle) {
    // Frees the form however the run ends.
    const auto freeForm = [](TCustomForm* form) { form->Free(); };
    std::unique_ptr<TPlotGalleryForm, decltype(freeForm)> dialog(
        TCustomForm::Create<TPlotGalleryForm>(owner), freeForm);
    PositionDialog(dialog.get());
    // The 3D box starts from the caller's value; the other settings come from FormCreate.
    dialog->CB3D()->SetChecked(view3D);
    TranslateControl(dialog.get());
    if (dialog->ShowModal() != mrOk)
        return false;
    TChartGalleryPanel* gallery = dialog->Gallery();
    // subStyle is the selected sample's Tag, which is the index FillSubStyles gave it.
    if (!gallery->GetSelection(seriesClass, functionClass, subStyle))
        return false;
    // The result is 3D only when the box is checked and the chosen sample is drawn in 3D.
    view3D = dialog->CB3D()->Checked() && gallery->SelectedChart()->View3D();
    return true;
}
