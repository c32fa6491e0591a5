/*
 * Edits a picture's filter list in place. AfterConstruction finds the form's parts by name and
 * puts a TFormCreator on the options tab. FormShow needs EditedFilters and SourceGraphic set
 * beforehand; it lists every filter, storing the filter object in its entry, so list positions
 * track the filter order. ShowSelection rebuilds the options and region pages for the selected
 * entry. Every change (tick, move, delete, region, option) ends in RefreshPreview, which redraws
 * the source through the filters. updating_ holds off RegionChange while the region page is being
 * loaded.
 */
#include "chart/editors/FiltersEditor.h"

#include "chart/editors/EditorRoutines.h"
#include "chart/editors/FilterOptions.h"
#include "chart/imaging/Filters.h"
#include "chart/imaging/PlotFilter.h"
#include "chart/imaging/Resample.h"
#include "chart/panel/Draw3D.h"
#include "chart/util/ChartUtils.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Timer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/CheckListBox.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/UpDown.h"

#include <algorithm>

TFiltersEditor::TFiltersEditor(TComponent* owner) : TForm(owner) {}

TFiltersEditor::~TFiltersEditor() = default;

// Registers each handler under the name the form's stored event bindings use; a renamed handler
// must keep its string here.
void TFiltersEditor::DeclareMethods(TMethodTable& m) {
    using E = TFiltersEditor;
    m.Add("FormShow", &E::FormShow);
    m.Add("FiltersClick", &E::FiltersClick);
    m.Add("FiltersClickCheck", &E::FiltersClickCheck);
    m.Add("BAddClick", &E::BAddClick);
    m.Add("BDeleteClick", &E::BDeleteClick);
    m.Add("BMoveUpClick", &E::BMoveUpClick);
    m.Add("BMoveDownClick", &E::BMoveDownClick);
    m.Add("RegionChange", &E::RegionChange);
    m.Add("CBPreviewClick", &E::CBPreviewClick);
    m.Add("CBScaledClick", &E::CBScaledClick);
    m.Add("Scaled1Click", &E::Scaled1Click);
    m.Add("ImageResize", &E::ImageResize);
    m.Add("Timer1Timer", &E::Timer1Timer);
}

void TFiltersEditor::AfterConstruction() {
    updating_ = true;
    TForm::AfterConstruction();
    // Each lookup raises EComponentError when the form has no part of that name and class.
    // updating_ stays set until the first ShowSelection clears it.
    list_ = FormPart<TCheckListBox>(this, "Filters");
    props_ = FormPart<TPageControl>(this, "PageProps");
    options_ = FormPart<TTabSheet>(this, "Properties");
    region_ = FormPart<TTabSheet>(this, "TabRegion");
    delete_ = FormPart<TSpeedButton>(this, "BDelete");
    up_ = FormPart<TSpeedButton>(this, "BMoveUp");
    down_ = FormPart<TSpeedButton>(this, "BMoveDown");
    preview_ = FormPart<TCheckBox>(this, "CBPreview");
    scaled1_ = FormPart<TCheckBox>(this, "CBScaled");
    image_ = FormPart<TDraw3D>(this, "Image");
    menu_ = FormPart<TPopupMenu>(this, "MenuFilters");
    previewMenu_ = FormPart<TPopupMenu>(this, "PopupMenu1");
    scaledItem_ = FormPart<TMenuItem>(this, "Scaled1");
    timer_ = FormPart<TTimer>(this, "Timer1");
    LoadArrowGlyphs(*up_->Glyph(), *down_->Glyph());
    builder_ = std::make_unique<TFormCreator>(options_);
}

TPlotFilter* TFiltersEditor::Selected() const {
    const int index = list_->ItemIndex();
    // The entry's object is the filter itself, stored there by FormShow or AddFilter.
    return index >= 0 ? static_cast<TPlotFilter*>(list_->Items()->GetObject(index)) : nullptr;
}

const TBitmap* TFiltersEditor::PreviewBitmap() const {
    // Null when the background holds no graphic or holds one that is not a bitmap.
    return dynamic_cast<const TBitmap*>(image_->BackImage()->Graphic());
}

void TFiltersEditor::FormShow(TObject*) {
    list_->Clear();
    // Entry i is filter i, ticked by its Enabled flag. With no list the editor has nothing to
    // show.
    const int count = EditedFilters != nullptr ? EditedFilters->Count() : 0;
    for (int i = 0; i < count; ++i) {
        TPlotFilter* filter = EditedFilters->Items(i);
        list_->Items()->AddObject(FilterCaption(filter->ClassType()), filter);
        list_->SetChecked(i, filter->Enabled());
    }
    props_->SetActivePage(options_);
    if (count > 0) {
        list_->SetItemIndex(0);
        ShowSelection();
        RefreshPreview();
    }
    props_->SetVisible(count > 0);
    FillMenu();
}

void TFiltersEditor::FillMenu() {
    menu_->Items()->Clear();
    const std::vector<TClass>& classes = FilterClasses();
    for (int i = 0; i < static_cast<int>(classes.size()); ++i) {
        auto* item = new TMenuItem(menu_);
        item->SetCaption(FilterCaption(classes[i]));
        // The handler looks the class up again by i, not by its place in the menu, so sorting the
        // items below does not change what each one adds.
        item->SetTag(i);
        item->OnClick = [this, i](TObject*) { AddFilter(FilterClasses().at(i)); };
        menu_->Items()->Add(item);
    }
    // Translated, then sorted by caption in plain string order, the menu's own entries swapped
    // in place.
    TranslateControl(this);
    TMenuItem* items = menu_->Items();
    SortByCallbacks(
        0, items->Count() - 1,
        [items](int a, int b) {
            return items->Items(a)->Caption().compare(items->Items(b)->Caption());
        },
        [items](int a, int b) {
            if (a == b)
                return;
            const int low = std::min(a, b);
            const int high = std::max(a, b);
            TMenuItem* first = items->Items(low);
            TMenuItem* second = items->Items(high);
            items->Remove(second);
            items->Insert(low, second);
            items->Remove(first);
            items->Insert(high, first);
        });
}

void TFiltersEditor::UpdateButtons() {
    const int index = list_->ItemIndex();
    // With 3 entries and entry 2 selected, Delete and Up are on and Down is off. With none
    // selected, all three are off.
    delete_->SetEnabled(index >= 0);
    up_->SetEnabled(index > 0);
    down_->SetEnabled(delete_->Enabled() && index < list_->Count() - 1);
}

void TFiltersEditor::ShowSelection() {
    // The region up-downs are set below, and updating_ keeps RegionChange from writing those
    // values back.
    updating_ = true;
    UpdateButtons();
    TPlotFilter* filter = Selected();
    // Remembered so that a filter with both pages keeps the page the user had open.
    TTabSheet* active = props_->ActivePage();
    // Clears the previous filter's controls even when nothing is selected.
    builder_->Start(filter);
    if (filter != nullptr) {
        BuildFilterOptions(filter, *builder_, [this](TObject*) { RefreshPreview(); });
        const bool options = builder_->ControlCount() > 0;
        const bool region = FilterAllowsRegion(filter);
        options_->SetTabVisible(options);
        region_->SetTabVisible(region);
        // Page choice: options only gives Options, region only gives Region, and both give the
        // previous page when it is still visible, else Options.
        if (options || region) {
            TranslateControl(options_);
            props_->Show();
            if (!options)
                active = region_;
            if (region) {
                const TFilterRegion none;
                // A filter without a region shows a default region's values.
                const TFilterRegion* r = filter->HasRegion() ? filter->Region() : &none;
                FormPart<TUpDown>(this, "UDLeft")->SetPosition(r->Left);
                FormPart<TUpDown>(this, "UDTop")->SetPosition(r->Top);
                FormPart<TUpDown>(this, "UDWidth")->SetPosition(r->Width);
                FormPart<TUpDown>(this, "UDHeight")->SetPosition(r->Height);
            } else {
                active = options_;
            }
            props_->SetActivePage(active != nullptr && active->TabVisible() ? active : options_);
        } else {
            props_->Hide();
        }
    }
    // The pages are hidden whenever nothing is selected, whatever the branches above did.
    props_->SetVisible(filter != nullptr && props_->Visible());
    updating_ = false;
}

void TFiltersEditor::FiltersClick(TObject*) {
    ShowSelection();
}

void TFiltersEditor::Timer1Timer(TObject*) {
    // The timer is switched off first, so each enabling runs ShowSelection once.
    timer_->SetEnabled(false);
    ShowSelection();
}

void TFiltersEditor::FiltersClickCheck(TObject*) {
    TPlotFilter* filter = Selected();
    if (filter == nullptr)
        return;
    filter->SetEnabled(list_->Checked(list_->ItemIndex()));
    RefreshPreview();
}

void TFiltersEditor::AddFilter(TClass filterClass) {
    if (EditedFilters == nullptr)
        return;
    // The filter is appended to the list and its entry comes last, so both share an index. Only
    // the entry is ticked here.
    TPlotFilter* filter = EditedFilters->Add(filterClass);
    const int index = list_->Items()->AddObject(FilterCaption(filterClass), filter);
    list_->SetChecked(index, true);
    list_->SetItemIndex(index);
    ShowSelection();
    RefreshPreview();
    // The whole form is translated again, taking in the new entry's caption.
    TranslateControl(this);
}

void TFiltersEditor::BAddClick(TObject*) {
    auto* add = FormPart<TSpeedButton>(this, "BAdd");
    // The menu opens at the Add button's bottom-right corner, in screen coordinates.
    const TPoint corner = add->ClientToScreen({add->Width(), add->Height()});
    menu_->Popup(corner.X, corner.Y);
}

void TFiltersEditor::BDeleteClick(TObject*) {
    TPlotFilter* filter = Selected();
    if (filter == nullptr)
        return;
    const int index = list_->ItemIndex();
    filter->Free();
    list_->Items()->Delete(index);
    // The same position stays selected, or the new last one. With 3 entries, deleting entry 2
    // selects 1; deleting the only entry gives -1 and no selection, and then only the option
    // controls are freed.
    list_->SetItemIndex(std::min(index, list_->Count() - 1));
    if (list_->Count() == 0)
        builder_->Start(nullptr);
    else
        ShowSelection();
    UpdateButtons();
    props_->SetVisible(list_->ItemIndex() >= 0 && props_->Visible());
    RefreshPreview();
}

void TFiltersEditor::MoveSelected(int by) {
    const int index = list_->ItemIndex();
    const int other = index + by;
    // A move past either end, or with nothing selected, does nothing.
    if (index < 0 || other < 0 || other >= list_->Count())
        return;
    list_->Items()->Exchange(index, other);
    // The moved filter takes its new index in the filter list too, so both orders agree. Moving
    // entry 2 up exchanges entries 2 and 1 and gives that filter index 1.
    static_cast<TPlotFilter*>(list_->Items()->GetObject(other))->SetIndex(other);
    list_->SetItemIndex(other);
    UpdateButtons();
    RefreshPreview();
}

void TFiltersEditor::BMoveUpClick(TObject*) {
    MoveSelected(-1);
}

void TFiltersEditor::BMoveDownClick(TObject*) {
    MoveSelected(1);
}

void TFiltersEditor::RegionChange(TObject*) {
    TPlotFilter* filter = Selected();
    // Ignored while ShowSelection loads the up-downs. All four values are written at once,
    // whichever up-down changed.
    if (updating_ || filter == nullptr)
        return;
    TFilterRegion* r = filter->Region();
    r->Left = FormPart<TUpDown>(this, "UDLeft")->Position();
    r->Top = FormPart<TUpDown>(this, "UDTop")->Position();
    r->Width = FormPart<TUpDown>(this, "UDWidth")->Position();
    r->Height = FormPart<TUpDown>(this, "UDHeight")->Position();
    RefreshPreview();
}

void TFiltersEditor::CBPreviewClick(TObject*) {
    // The Scaled box is usable only while the preview is on, and switching the preview off empties
    // the panel.
    scaled1_->SetEnabled(preview_->Checked());
    if (preview_->Checked())
        RefreshPreview();
    else
        image_->BackImage()->SetGraphic(static_cast<const TGraphic*>(nullptr));
}

void TFiltersEditor::CBScaledClick(TObject*) {
    // Keeps the preview menu's Scaled item ticked like the box.
    scaledItem_->SetChecked(scaled1_->Checked());
    RefreshPreview();
}

void TFiltersEditor::Scaled1Click(TObject*) {
    scaledItem_->SetChecked(!scaledItem_->Checked());
    // The box follows, and its click refreshes the preview.
    scaled1_->SetChecked(scaledItem_->Checked());
}

// A scaled preview depends on the panel's size, so it is remade on each resize.
void TFiltersEditor::ImageResize(TObject*) {
    // Laid out while the form is read, before its parts are known: nothing to show yet.
    if (preview_ != nullptr)
        RefreshPreview();
}

void TFiltersEditor::RefreshPreview() {
    if (!preview_->Checked())
        return;
    image_->BackImage()->SetMode(pbmCustom);
    // Until the new result is there the preview shows none: a filter that fails half way
    // leaves it empty rather than showing an earlier result.
    image_->BackImage()->SetGraphic(static_cast<const TGraphic*>(nullptr));
    // Without a source picture the preview stays empty.
    if (SourceGraphic != nullptr)
        MakePreview();
}

void TFiltersEditor::MakePreview() {
    const int w = SourceGraphic->Width();
    const int h = SourceGraphic->Height();
    // The work bitmap is kept between refreshes and resized to the source each time.
    if (!filtered_)
        filtered_ = std::make_unique<TBitmap>();
    filtered_->SetPixelFormat(pf32bit);
    filtered_->SetSize(w, h);
    // A picture with see-through parts lands on a clean ground, not on the previous result.
    TCanvas* canvas = filtered_->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(Rect(0, 0, w, h));
    canvas->Draw(0, 0, SourceGraphic);
    if (EditedFilters != nullptr)
        EditedFilters->ApplyTo(*filtered_);
    const int width = image_->Width();
    const int height = image_->Height();
    // Shown at the source's size when Scaled is off, when the panel is under 2 pixels either way,
    // or when the bitmap is empty. Otherwise it is stretched to the panel's full width and height,
    // so its shape follows the panel.
    if (!scaledItem_->Checked() || width < 2 || height < 2 || filtered_->Empty()) {
        image_->BackImage()->SetGraphic(filtered_.get());
        return;
    }
    // A 24-bit copy at the panel's size is resampled and handed over to the background.
    auto scaled = std::make_unique<TBitmap>(width, height, pf24bit);
    ResampleBitmap(*filtered_, *scaled, rqBest);
    image_->BackImage()->SetGraphic(std::move(scaled));
}

bool RunFiltersEditor(TComponent* owner, TGraphic* graphic, TFilterItems* filters) {
    // The fields are set before ShowModal because FormShow reads them, and the editor is freed
    // afterwards.
    auto* editor = TCustomForm::Create<TFiltersEditor>(owner);
    editor->SourceGraphic = graphic;
    editor->EditedFilters = filters;
    // Changes are already in filters whatever the result; only OK reports true.
    const bool ok = editor->ShowModal() == mrOk;
    editor->Free();
    return ok;
}

bool EditPictureFilters(TComponent* editor, TPicture* picture) {
    // A picture without a graphic of its own still has filters: a shape's or a wall's apply
    // them to what lies under it.
    auto* plot = dynamic_cast<TPlotPicture*>(picture);
    // Any other picture class has no filters to edit.
    if (plot == nullptr)
        return false;
    const bool ok = RunFiltersEditor(editor, plot->Graphic(), plot->Filters());
    // Only OK repaints the picture.
    if (ok)
        plot->Repaint();
    return ok;
}
