/*
 * Edits a shadow through a form whose controls are looked up by name after construction, and each
 * handler writes its control's value straight into the shadow. LoadShadow points the editor at a
 * shadow, records it in the form's Tag and fills the controls with updating_ raised, so the
 * Guarded handlers write nothing back. FormShow takes the Tag's shadow, reloads it and only then
 * lowers updating_. The lightness slider works on hls_, the shadow's colour split into hue,
 * lightness and saturation, which is refreshed on each load and each click of the colour button.
 * The free functions either run the form modally or embed it in a tab sheet.
 */
#include "chart/editors/ShadowEditor.h"

#include "chart/draw/Shadow.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/util/ChartUtils.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/TrackBar.h"
#include "platform/stdctrls/UpDown.h"

TPlotShadowEditor::TPlotShadowEditor(TComponent* owner) : TForm(owner) {}

void TPlotShadowEditor::DeclareMethods(TMethodTable& m) {
    using E = TPlotShadowEditor;
    m.Add("FormShow", &E::FormShow);
    m.Add("Edit1Change", &E::Edit1Change);
    m.Add("EVertSizeChange", &E::EVertSizeChange);
    m.Add("EShadowTranspChange", &E::EShadowTranspChange);
    m.Add("TBBlurChange", &E::TBBlurChange);
    m.Add("TBColorChange", &E::TBColorChange);
    m.Add("BShadowColorClick", &E::BShadowColorClick);
    m.Add("CBSmoothClick", &E::CBSmoothClick);
    m.Add("CBVisibleClick", &E::CBVisibleClick);
    m.Add("CBClipClick", &E::CBClipClick);
    m.Add("BOKClick", &E::BOKClick);
}

// updating_ goes up before the inherited construction, so any handler fired while the controls are
// built and set up writes nothing; FormShow is what lowers it.
void TPlotShadowEditor::AfterConstruction() {
    updating_ = true;
    TForm::AfterConstruction();
    // Each control is found by its name on the form, so these names must match the form
    // description.
    visible_ = FormPart<TCheckBox>(this, "CBVisible");
    horiz_ = FormPart<TUpDown>(this, "UDShadowSize");
    vert_ = FormPart<TUpDown>(this, "UDShaVert");
    transparency_ = FormPart<TUpDown>(this, "UDShadowTransp");
    color_ = FormPart<TButtonColor>(this, "BShadowColor");
    lightness_ = FormPart<TTrackBar>(this, "TBColor");
    smooth_ = FormPart<TCheckBox>(this, "CBSmooth");
    blur_ = FormPart<TTrackBar>(this, "TBBlur");
    clip_ = FormPart<TCheckBox>(this, "CBClip");
}

// Loading runs with the handlers held off: a slider set from the colour must not build the
// colour again from its coarser scale.
void TPlotShadowEditor::LoadShadow(TPlotShadow* shadow) {
    shadow_ = shadow;
    SetTag(TagOf(shadow)); // a later show finds the shadow loaded last
    // With no shadow only the colour button is unlinked; the other controls keep their last
    // values, and updating_ is left as it was.
    if (shadow == nullptr) {
        color_->LinkProperty(nullptr, "");
        return;
    }
    // The caller's state is restored rather than cleared, so a load made while already guarded, as
    // during construction or FormShow, stays guarded.
    const bool was = updating_;
    updating_ = true;
    horiz_->SetPosition(shadow->HorizSize());
    vert_->SetPosition(shadow->VertSize());
    transparency_->SetPosition(shadow->Transparency());
    smooth_->SetChecked(shadow->Smooth());
    visible_->SetChecked(shadow->Visible());
    // EnableSizes reads the visible box, so it has to come after that box is set.
    EnableSizes();
    blur_->SetPosition(shadow->SmoothBlur());
    // TBColorChange rebuilds the colour from this stored hue and saturation together with the
    // slider's lightness.
    hls_ = ColorRGBToHLS(shadow->Color());
    lightness_->SetPosition(hls_.Lightness);
    clip_->SetChecked(shadow->Clip());
    // EnableSmoothing reads Smooth from the shadow itself, not from the box.
    EnableSmoothing();
    color_->LinkProperty(shadow, "Color");
    updating_ = was;
}

void TPlotShadowEditor::EnableSizes() {
    // Both offsets can be changed only while the visible box is ticked.
    EnableUpDown(horiz_, visible_->Checked());
    EnableUpDown(vert_, visible_->Checked());
}

void TPlotShadowEditor::EnableSmoothing() {
    const bool smooth = shadow_ != nullptr && shadow_->Smooth();
    blur_->SetEnabled(smooth);
    clip_->SetEnabled(smooth);
}

// A non-zero Tag, as left by LoadShadow, takes the place of a shadow given through SetShadow; with
// neither, the controls are not loaded, yet updating_ still drops.
void TPlotShadowEditor::FormShow(TObject*) {
    if (Tag() != 0)
        shadow_ = TagObject<TPlotShadow>(this);
    if (shadow_ != nullptr)
        LoadShadow(shadow_);
    TranslateControl(this);
    updating_ = false;
}

void TPlotShadowEditor::Edit1Change(TObject*) {
    if (!Guarded())
        shadow_->SetHorizSize(horiz_->Position());
}

void TPlotShadowEditor::EVertSizeChange(TObject*) {
    if (!Guarded())
        shadow_->SetVertSize(vert_->Position());
}

void TPlotShadowEditor::EShadowTranspChange(TObject*) {
    if (!Guarded())
        shadow_->SetTransparency(static_cast<TPlotTransparency>(transparency_->Position()));
}

void TPlotShadowEditor::TBBlurChange(TObject*) {
    if (!Guarded())
        shadow_->SetSmoothBlur(blur_->Position());
}

void TPlotShadowEditor::TBColorChange(TObject*) {
    if (Guarded())
        return;
    // Only the lightness moves: with the hue and saturation kept from the last load or colour
    // click, sliding changes how light or dark the same hue is; the button is repainted to show
    // it.
    shadow_->SetColor(ColorHLSToRGB(hls_.Hue, lightness_->Position(), hls_.Saturation));
    color_->Invalidate();
}

void TPlotShadowEditor::BShadowColorClick(TObject*) {
    // Takes hue and saturation from the shadow's colour as it stands when the click arrives, so
    // later slider moves start from that colour.
    if (shadow_ != nullptr)
        hls_ = ColorRGBToHLS(shadow_->Color());
}

// Unlike the size and slider handlers, this one and the two below check only for a shadow, not for
// updating_.
void TPlotShadowEditor::CBSmoothClick(TObject*) {
    if (shadow_ == nullptr)
        return;
    shadow_->SetSmooth(smooth_->Checked());
    EnableSmoothing();
}

void TPlotShadowEditor::CBVisibleClick(TObject*) {
    if (shadow_ == nullptr)
        return;
    shadow_->SetVisible(visible_->Checked());
    EnableSizes();
}

void TPlotShadowEditor::CBClipClick(TObject*) {
    if (shadow_ != nullptr)
        shadow_->SetClip(clip_->Checked());
}

void TPlotShadowEditor::BOKClick(TObject*) {
    SetModalResult(mrCancel);
}

bool RunShadowEditor(TComponent* owner, TPlotShadow* shadow) {
    // The shadow is only set here; FormShow loads it when ShowModal shows the form.
    auto* editor = CreateEditorDialog<TPlotShadowEditor>(owner);
    editor->SetShadow(shadow);
    const bool ok = editor->ShowModal() == mrOk;
    editor->Free();
    return ok;
}

TPlotShadowEditor* EmbedShadowEditor(TTabSheet* sheet) {
    // Made without an owner, and its OK button is hidden before the form goes into the sheet.
    auto* editor = TCustomForm::Create<TPlotShadowEditor>(nullptr);
    FormPart<TButton>(editor, "BOK")->Hide();
    EmbedFormInTab(editor, sheet);
    return editor;
}
