/*
 * Binds a form's units choice and four up-downs to a TMargins object. The margins are set directly
 * or carried in the form's Tag, LoadMargins copies them into the controls when the form is shown,
 * and each control's handler writes its value straight back to the margins. The loading_ flag and
 * a null margins pointer together keep the handlers from writing: loading_ is true from
 * construction until AfterConstruction has found the controls, and again while the positions load.
 * EmbedMarginsEditor creates an instance with no owner and places it in a tab sheet.
 */
#include "chart/editors/MarginsEditor.h"

#include "chart/draw/Margins.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/util/ChartUtils.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/UpDown.h"

TMarginsEditor::TMarginsEditor(TComponent* owner) : TForm(owner) {}

void TMarginsEditor::DeclareMethods(TMethodTable& m) {
    using E = TMarginsEditor;
    m.Add("FormShow", &E::FormShow);
    m.Add("RGUnitsClick", &E::RGUnitsClick);
    m.Add("ELeftChange", &E::ELeftChange);
    m.Add("ETopChange", &E::ETopChange);
    m.Add("ERightChange", &E::ERightChange);
    m.Add("EBottomChange", &E::EBottomChange);
}

void TMarginsEditor::AfterConstruction() {
    // The handlers dereference the five control pointers, so the guard must stay up until all of
    // them are found below.
    loading_ = true;
    TForm::AfterConstruction();
    units_ = FormPart<TRadioGroup>(this, "RGUnits");
    left_ = FormPart<TUpDown>(this, "UDLeft");
    top_ = FormPart<TUpDown>(this, "UDTop");
    right_ = FormPart<TUpDown>(this, "UDRight");
    bottom_ = FormPart<TUpDown>(this, "UDBottom");
    loading_ = false;
}

void TMarginsEditor::SetMargins(TMargins* margins) {
    margins_ = margins;
    SetTag(TagOf(margins));
}

void TMarginsEditor::LoadMargins(TMargins* margins) {
    SetMargins(margins);
    if (margins == nullptr)
        return;
    // The choice is written back through its handler, which maps anything else to pixels.
    units_->SetItemIndex(margins->Units() == maPercentFont   ? 0
                         : margins->Units() == maPercentSize ? 1
                                                             : 2);
    RGUnitsClick(units_);
    // Raised only after the units write-back above, so that call is not guarded; the four
    // positions then load without each change handler writing a margin.
    loading_ = true;
    left_->SetPosition(margins->Left());
    top_->SetPosition(margins->Top());
    right_->SetPosition(margins->Right());
    bottom_->SetPosition(margins->Bottom());
    loading_ = false;
}

void TMarginsEditor::FormShow(TObject*) {
    // Margins given only through SetMargins are loaded here too, because SetMargins also puts them
    // in the Tag.
    if (TMargins* margins = TagObject<TMargins>(this))
        LoadMargins(margins);
    TranslateControl(this);
}

void TMarginsEditor::RGUnitsClick(TObject*) {
    if (Guarded())
        return;
    // Indexes 0 and 1 are the two percentage units; any other index, including -1 for no choice,
    // selects pixels.
    switch (units_->ItemIndex()) {
    case 0:
        margins_->SetUnits(maPercentFont);
        break;
    case 1:
        margins_->SetUnits(maPercentSize);
        break;
    default:
        margins_->SetUnits(maPixels);
        break;
    }
}

void TMarginsEditor::ELeftChange(TObject*) {
    if (!Guarded() && Showing())
        margins_->SetLeft(left_->Position());
}

void TMarginsEditor::ETopChange(TObject*) {
    if (!Guarded() && Showing())
        margins_->SetTop(top_->Position());
}

void TMarginsEditor::ERightChange(TObject*) {
    if (!Guarded() && Showing())
        margins_->SetRight(right_->Position());
}

void TMarginsEditor::EBottomChange(TObject*) {
    if (!Guarded() && Showing())
        margins_->SetBottom(bottom_->Position());
}

TMarginsEditor* EmbedMarginsEditor(TWinControl* sheet, TMargins* margins) {
    // No owner is given; calling SetMargins before embedding puts the margins in the Tag, which is
    // how FormShow loads them once the sheet shows the form.
    auto* editor = TCustomForm::Create<TMarginsEditor>(nullptr);
    editor->SetMargins(margins);
    EmbedFormInTab(editor, sheet);
    return editor;
}
