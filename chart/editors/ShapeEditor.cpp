/*
 * Edits a framed shape through a form whose main controls write straight to the shape, while its
 * text, gradient, shadow and picture pages get their own embedded editors only when each page is
 * first shown. LoadShape fills the controls and any editors already made with updating_ raised, so
 * the Guarded handlers write nothing back. FormShow opens the format page and reloads the shape.
 * PC1Change builds an editor for a page that has no controls yet and loads it from the shape, so
 * each page's editor is made once. CreateShapeEditor can host the whole form inside a parent,
 * while EmbedShapePages moves its pages into another page control and chains its change handler
 * there.
 */
#include "chart/editors/ShapeEditor.h"

#include "chart/draw/ChartBrush.h"
#include "chart/draw/ChartPen.h"
#include "chart/editors/BackImageEditor.h"
#include "chart/editors/BrushDialog.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/ButtonPen.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/FontEditor.h"
#include "chart/editors/GradientEditor.h"
#include "chart/editors/ShadowEditor.h"
#include "chart/panel/BackImage.h"
#include "chart/panel/PlotShape.h"
#include "chart/util/ChartUtils.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/UpDown.h"

TFormPlotShape::TFormPlotShape(TComponent* owner) : TForm(owner) {}

void TFormPlotShape::DeclareMethods(TMethodTable& m) {
    using E = TFormPlotShape;
    m.Add("FormShow", &E::FormShow);
    m.Add("PC1Change", &E::PC1Change);
    m.Add("BColorClick", &E::BColorClick);
    m.Add("Button6Click", &E::Button6Click);
    m.Add("CBTransparentClick", &E::CBTransparentClick);
    m.Add("EShadowTranspChange", &E::EShadowTranspChange);
    m.Add("CBBevelChange", &E::CBBevelChange);
    m.Add("EBevWidthChange", &E::EBevWidthChange);
    m.Add("CBRoundClick", &E::CBRoundClick);
    m.Add("ERoundSizeChange", &E::ERoundSizeChange);
    m.Add("CBVisibleChecked", &E::CBVisibleChecked);
}

// updating_ goes up before the inherited construction and stays up until LoadShape lowers it, so
// no handler writes to a shape while the form is being built.
void TFormPlotShape::AfterConstruction() {
    updating_ = true;
    TForm::AfterConstruction();
    color_ = FormPart<TButtonColor>(this, "BBackColor");
    transparent_ = FormPart<TCheckBox>(this, "CBTransparent");
    transparency_ = FormPart<TUpDown>(this, "UDShadowTransp");
    bevel_ = FormPart<TComboBox>(this, "CBBevel");
    bevelWidth_ = FormPart<TUpDown>(this, "UDBevW");
    round_ = FormPart<TCheckBox>(this, "CBRound");
    roundSize_ = FormPart<TUpDown>(this, "UDRoundSize");
    // The frame pen button is the control named "Button4" on the form.
    frame_ = FormPart<TButtonPen>(this, "Button4");
    PositionDialog(this);
}

// Loading runs with the handlers held off, so that it writes nothing back.
void TFormPlotShape::LoadShape(TPlotCustomShape* shape) {
    // Raised even for a null shape and lowered at the end either way, so after any load the
    // handlers are live.
    updating_ = true;
    shape_ = shape;
    if (shape != nullptr) {
        // The box is ticked only for fosRoundRectangle; every other style shows it unticked.
        round_->SetChecked(shape->ShapeStyle() == fosRoundRectangle);
        roundSize_->SetPosition(shape->RoundSize());
        transparent_->SetChecked(shape->Transparent());
        // The bevel's value is used as the item index, so the combo's items must follow the bevel
        // values' order.
        bevel_->SetItemIndex(static_cast<int>(shape->Bevel()));
        bevelWidth_->SetPosition(shape->BevelWidth());
        transparency_->SetPosition(shape->Transparency());
        // Only editors already made are reloaded here; a page not yet opened loads from the shape
        // when PC1Change builds its editor.
        if (gradientEditor_ != nullptr)
            gradientEditor_->EditGradient(shape->Gradient());
        if (fontEditor_ != nullptr)
            fontEditor_->LoadFont(shape->Font());
        if (shadowEditor_ != nullptr)
            shadowEditor_->LoadShadow(shape->Shadow());
        if (pictureEditor_ != nullptr)
            pictureEditor_->LoadBackImage(shape->Picture());
        frame_->LinkPen(shape->Pen());
        color_->LinkProperty(shape, "Color");
        EnableBevel();
    }
    updating_ = false;
}

void TFormPlotShape::EnableBevel() {
    // The first item disables the width; any later item, say index 2, enables it.
    EnableUpDown(bevelWidth_, bevel_->ItemIndex() > 0);
}

void TFormPlotShape::EnableRound() {
    EnableUpDown(roundSize_, round_->Checked());
}

void TFormPlotShape::FormShow(TObject*) {
    // The format page is activated on each show, so the other pages build their editors only once
    // picked.
    FormPart<TPageControl>(this, "PC1")->SetActivePage(FormPart<TTabSheet>(this, "TabFormat"));
    if (shape_ != nullptr)
        LoadShape(shape_);
    TranslateControl(this);
}

// Works on the active page of whichever page control sent the change, so that it also serves a
// page control that took the pages over.
void TFormPlotShape::PC1Change(TObject* sender) {
    auto* pages = dynamic_cast<TPageControl*>(sender);
    TTabSheet* page = pages != nullptr ? pages->ActivePage() : nullptr;
    // A page that already has controls already has its editor, so nothing is built twice; without
    // a shape nothing is built.
    if (page == nullptr || page->ControlCount() > 0 || shape_ == nullptr)
        return;
    if (page->Name() == "TabText") {
        fontEditor_ = EmbedFontEditor(page);
        fontEditor_->LoadFont(shape_->Font());
    } else if (page->Name() == "TabGradient") {
        // The gradient editor gets the gradient at creation instead of through a later load.
        gradientEditor_ = TPlotGradientEditor::CreateEmbedded(nullptr, shape_->Gradient());
        EmbedFormInTab(gradientEditor_, page);
    } else if (page->Name() == "TabShadow" && shape_->Shadow() != nullptr) {
        shadowEditor_ = EmbedShadowEditor(page);
        shadowEditor_->LoadShadow(shape_->Shadow());
    } else if (page->Name() == "TabImage") {
        pictureEditor_ = EmbedBackImageEditor(page);
        pictureEditor_->LoadBackImage(shape_->Picture());
    }
}

void TFormPlotShape::BColorClick(TObject*) {
    transparent_->SetChecked(false);
}

void TFormPlotShape::Button6Click(TObject*) {
    if (shape_ != nullptr)
        EditChartBrush(this, shape_->Brush());
}

void TFormPlotShape::CBTransparentClick(TObject*) {
    if (!Guarded())
        shape_->SetTransparent(transparent_->Checked());
}

void TFormPlotShape::EShadowTranspChange(TObject*) {
    if (!Guarded())
        shape_->SetTransparency(transparency_->Position());
}

void TFormPlotShape::CBBevelChange(TObject*) {
    if (Guarded())
        return;
    // An item index of -1, nothing chosen, is taken as the first bevel value.
    shape_->SetBevel(static_cast<TPanelBevel>(std::max(0, bevel_->ItemIndex())));
    EnableBevel();
}

void TFormPlotShape::EBevWidthChange(TObject*) {
    if (!Guarded())
        shape_->SetBevelWidth(bevelWidth_->Position());
}

// Also runs when loading turns the box over: the size's enabling follows it then too, and the
// style, which the box was just set from, is left as it is.
void TFormPlotShape::CBRoundClick(TObject*) {
    if (shape_ == nullptr)
        return;
    if (!updating_)
        shape_->SetShapeStyle(round_->Checked() ? fosRoundRectangle : fosRectangle);
    EnableRound();
}

void TFormPlotShape::ERoundSizeChange(TObject*) {
    if (!Guarded())
        shape_->SetRoundSize(roundSize_->Position());
}

void TFormPlotShape::CBVisibleChecked(TObject* sender) {
    // Works only when the sender is a check box, and then uses that box's state, not a control of
    // this form.
    if (auto* box = dynamic_cast<TCheckBox*>(sender); box != nullptr && !Guarded())
        shape_->SetVisible(box->Checked());
}

TFormPlotShape* CreateShapeEditor(TComponent* owner, TPlotCustomShape* shape, TWinControl* parent) {
    // Without a parent the form is only created, and it loads the shape when the caller shows it;
    // with one, Show runs FormShow, which loads it.
    auto* editor = TCustomForm::Create<TFormPlotShape>(owner);
    editor->SetShape(shape);
    if (parent != nullptr) {
        editor->SetBorderStyle(bsNone);
        editor->SetParent(parent);
        TranslateControl(editor);
        editor->SetAlign(alClient);
        editor->Show();
    }
    return editor;
}

TFormPlotShape* EmbedShapePages(TPageControl* pages, TPlotCustomShape* shape) {
    // Made without an owner; the returned form keeps the embedded editors that the moved pages
    // build.
    auto* editor = TCustomForm::Create<TFormPlotShape>(nullptr);
    editor->SetShape(shape);
    editor->SetBorderStyle(bsNone);
    editor->SetParent(pages);
    // Scaled to the new parent's form before its pages are moved out.
    ScaleToParentForm(editor);
    auto* own = FormPart<TPageControl>(editor, "PC1");
    // Moving a page takes it out of the form's own control, so taking page 0 each time moves every
    // page in order: pages A, B, C arrive as A, B, C.
    while (own->PageCount() > 0)
        own->Pages(0)->SetPageControl(pages);
    // The form itself, now without pages, stays out of sight behind them.
    editor->Hide();
    // The page control's own change handler (its editor's) keeps running, before the pages'.
    pages->OnChange = [editor, own = pages->OnChange](TObject* sender) {
        if (own)
            own(sender);
        editor->PC1Change(sender);
    };
    // The first page, if any, is activated before the shape is loaded into the form's controls.
    if (pages->PageCount() > 0)
        pages->SetActivePageIndex(0);
    editor->LoadShape(shape);
    TranslateControl(editor);
    return editor;
}
