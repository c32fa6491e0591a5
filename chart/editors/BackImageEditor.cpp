/*
 * Binds the form's controls to one picture and writes each user change straight into it.
 * LoadBackImage stores the picture and sets the controls while loading_ is set, so the click and
 * change handlers those settings fire do nothing. RefreshControls then shows or enables controls
 * by whether the picture is a back image and whether it holds a graphic, and RefreshPreview shows
 * that graphic, filtered for a plot picture. Handlers are published by name in DeclareMethods and
 * controls are looked up by name in AfterConstruction, so both sets of names must match the
 * written form.
 */
#include "chart/editors/BackImageEditor.h"

#include "chart/editors/BrushDialog.h"
#include "chart/editors/EditorMessages.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/FiltersEditor.h"
#include "chart/imaging/PlotFilter.h"
#include "chart/panel/BackImage.h"
#include "chart/util/ChartUtils.h"
#include "platform/graphics/Picture.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/UpDown.h"

#include <string>

// Compares the class of a graphic made by each registered format with the class of the picture's
// graphic, and returns the first match's extension; it is empty when there is no graphic or no
// format matches.
std::string GraphicExtensionOf(const TPicture& picture) {
    const TGraphic* graphic = picture.Graphic();
    if (graphic == nullptr)
        return {};
    for (const TGraphicFormat& format : TPicture::FileFormats())
        if (format.create()->ClassType() == graphic->ClassType())
            return format.extension;
    return {};
}

TBackImageEditor::TBackImageEditor(TComponent* owner) : TForm(owner) {}

// The written form's events refer to these names, so a renamed entry leaves its event without a
// handler.
void TBackImageEditor::DeclareMethods(TMethodTable& m) {
    using E = TBackImageEditor;
    m.Add("FormShow", &E::FormShow);
    m.Add("BBrowseClick", &E::BBrowseClick);
    m.Add("CBTranspClick", &E::CBTranspClick);
    m.Add("Button1Click", &E::Button1Click);
    m.Add("RGBitmapClick", &E::RGBitmapClick);
    m.Add("ELeftChange", &E::ELeftChange);
    m.Add("ETopChange", &E::ETopChange);
}

// Runs after the base form has built its controls, so each named control must already exist on the
// form.
void TBackImageEditor::AfterConstruction() {
    TForm::AfterConstruction();
    preview_ = FormPart<TImage>(this, "Image1");
    size_ = FormPart<TLabel>(this, "LabelSize");
    extension_ = FormPart<TLabel>(this, "LabelExt");
    browse_ = FormPart<TButton>(this, "BBrowse");
    transparent_ = FormPart<TCheckBox>(this, "CBTransp");
    style_ = FormPart<TRadioGroup>(this, "RGBitmap");
    position_ = FormPart<TGroupBox>(this, "GBPosition");
    left_ = FormPart<TUpDown>(this, "UDLeft");
    top_ = FormPart<TUpDown>(this, "UDTop");
}

// picture may be null; then the style and position controls are hidden and the transparency box is
// disabled and unchecked.
void TBackImageEditor::LoadBackImage(TPicture* picture) {
    picture_ = picture;
    loading_ = true;
    if (auto* back = dynamic_cast<TBackImage*>(picture)) {
        // Radio items follow the order of the mode enumeration, so an item index and a mode value
        // convert directly in both directions, as RGBitmapClick does.
        style_->SetItemIndex(static_cast<int>(back->Mode()));
        left_->SetPosition(back->Left());
        top_->SetPosition(back->Top());
    }
    RefreshControls();
    // Transparency is set here as well because RefreshControls only touches the check box while it
    // is visible.
    const TGraphic* graphic = picture != nullptr ? picture->Graphic() : nullptr;
    transparent_->SetEnabled(graphic != nullptr);
    transparent_->SetChecked(graphic != nullptr && graphic->Transparent());
    loading_ = false;
}

void TBackImageEditor::RefreshControls() {
    const bool has = picture_ != nullptr && picture_->Graphic() != nullptr;
    auto* back = dynamic_cast<TBackImage*>(picture_);
    style_->SetVisible(back != nullptr);
    position_->SetVisible(back != nullptr);
    style_->SetEnabled(has);
    const bool custom = back != nullptr && back->Mode() == pbmCustom;
    EnableUpDown(left_, custom);
    EnableUpDown(top_, custom);
    if (transparent_->Visible()) {
        transparent_->SetEnabled(has);
        // The flag is saved and put back rather than cleared, because this also runs inside
        // LoadBackImage, where loading_ must stay set.
        const bool was = loading_;
        loading_ = true;
        transparent_->SetChecked(has && picture_->Graphic()->Transparent());
        loading_ = was;
    }
    size_->SetVisible(has);
    extension_->SetVisible(has);
    if (has) {
        // For example, a 640 by 480 graphic shows "640x480".
        size_->SetCaption(std::to_string(picture_->Width()) + "x" +
                          std::to_string(picture_->Height()));
        extension_->SetCaption(GraphicExtensionOf(*picture_));
    }
    RefreshPreview();
}

// A plot picture with a graphic shows its filtered result; any other picture shows its raw
// graphic. The browse button reads Clear when something is shown and Browse otherwise.
void TBackImageEditor::RefreshPreview() {
    TGraphic* shown = nullptr;
    if (auto* plot = dynamic_cast<TPlotPicture*>(picture_))
        shown = plot->Graphic() != nullptr ? plot->Filtered() : nullptr;
    else if (picture_ != nullptr)
        shown = picture_->Graphic();
    preview_->Picture()->SetGraphic(static_cast<const TGraphic*>(shown));
    browse_->SetCaption(ChartMsg(shown != nullptr ? msgClearImage : msgBrowseImage));
}

// Reloads on each show so the controls reflect changes made to the picture while the form was
// hidden.
void TBackImageEditor::FormShow(TObject*) {
    if (picture_ != nullptr)
        LoadBackImage(picture_);
    TranslateControl(this);
}

// One button serves both ways: it clears a graphic that is present, and otherwise asks for a file.
void TBackImageEditor::BBrowseClick(TObject*) {
    if (picture_ == nullptr)
        return;
    if (picture_->Graphic() != nullptr)
        picture_->SetGraphic(static_cast<const TGraphic*>(nullptr));
    else
        LoadOrClearPicture(this, picture_);
    RefreshControls();
}

void TBackImageEditor::CBTranspClick(TObject*) {
    // Skips the clicks caused by setting the box during loading, and pictures without a graphic.
    if (loading_ || !transparent_->Enabled() || picture_ == nullptr ||
        picture_->Graphic() == nullptr)
        return;
    picture_->Graphic()->SetTransparent(transparent_->Checked());
}

// Runs even for a picture without its own graphic; the preview is redrawn only when the filters
// editor returns true.
void TBackImageEditor::Button1Click(TObject*) {
    if (picture_ != nullptr && EditPictureFilters(this, picture_))
        RefreshPreview();
}

void TBackImageEditor::RGBitmapClick(TObject*) {
    auto* back = dynamic_cast<TBackImage*>(picture_);
    if (loading_ || back == nullptr || style_->ItemIndex() < 0)
        return;
    back->SetMode(static_cast<TPlotBackImageMode>(style_->ItemIndex()));
    RefreshControls();
}

void TBackImageEditor::ELeftChange(TObject*) {
    // Position changes are written only while the form is showing and not loading, so setting the
    // up-downs in code never moves the image.
    if (auto* back = dynamic_cast<TBackImage*>(picture_); back != nullptr && !loading_ && Showing())
        back->SetLeft(left_->Position());
}

void TBackImageEditor::ETopChange(TObject*) {
    if (auto* back = dynamic_cast<TBackImage*>(picture_); back != nullptr && !loading_ && Showing())
        back->SetTop(top_->Position());
}

// The form is made without an owner; EmbedFormInTab places it on the sheet and shows it.
TBackImageEditor* EmbedBackImageEditor(TTabSheet* sheet) {
    auto* editor = TCustomForm::Create<TBackImageEditor>(nullptr);
    EmbedFormInTab(editor, sheet);
    return editor;
}
