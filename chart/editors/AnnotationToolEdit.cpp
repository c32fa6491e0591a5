/*
 * Binds the annotation tool's editor form to a tool. Once built, the form looks its controls up by
 * name and fills them from the tool when it is shown. From then on each control's handler writes
 * its one property straight back to the tool. The updating_ flag is set during construction and
 * loading, and by TUpdatingScope during refreshes, so handlers fired while controls are being
 * filled write nothing. Choices that switch other controls on or off (custom place, auto size)
 * write first and then call RefreshPosition or RefreshSize, which set the dependent controls'
 * enabled state and reload them from the tool under the guard.
 */
#include "chart/editors/AnnotationToolEdit.h"

#include "chart/editors/ButtonPen.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/MarginsEditor.h"
#include "chart/editors/PointerEditor.h"
#include "chart/editors/ShapeEditor.h"
#include "chart/editors/StringsEditor.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/util/ChartUtils.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/UpDown.h"

#include <algorithm>
#include <string>

namespace {

// The memo's lines as the tool keeps them: separated by carriage returns, no line feeds and no
// break after the last line (which would count as one more, empty, line of the box).
std::string ToolTextOf(const TStrings& lines) {
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) {
        // Carriage returns go only between lines, so the lines "a" and "b" give "a\rb" and a
        // single empty line gives an empty text.
        if (i > 0)
            text += '\r';
        std::string line = lines.Get(i);
        // Any line feed left inside a line is dropped, so it never reaches the tool as part of the
        // text.
        line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
        text += line;
    }
    return text;
}

int AlignmentIndex(TAlignment alignment) {
    // Follows the combo's order of left, center, right; any alignment other than left or center
    // lands on index 2.
    return alignment == taLeftJustify ? 0 : alignment == taCenter ? 1 : 2;
}

} // namespace

TAnnotationToolEdit::TAnnotationToolEdit(TComponent* owner) : TForm(owner) {}

void TAnnotationToolEdit::DeclareMethods(TMethodTable& m) {
    using E = TAnnotationToolEdit;
    m.Add("FormShow", &E::FormShow);
    m.Add("MemoTextChange", &E::MemoTextChange);
    m.Add("CBTextAlignChange", &E::CBTextAlignChange);
    m.Add("CBCursorChange", &E::CBCursorChange);
    m.Add("CBVisibleClick", &E::CBVisibleClick);
    m.Add("CBClipClick", &E::CBClipClick);
    m.Add("Button1Click", &E::Button1Click);
    m.Add("CBPosChange", &E::CBPosChange);
    m.Add("CBCustPosClick", &E::CBCustPosClick);
    m.Add("ECustLeftChange", &E::ECustLeftChange);
    m.Add("ECustTopChange", &E::ECustTopChange);
    m.Add("CBUnitsChange", &E::CBUnitsChange);
    m.Add("CBAutoSizeClick", &E::CBAutoSizeClick);
    m.Add("ECustWidthChange", &E::ECustWidthChange);
    m.Add("ECustHeightChange", &E::ECustHeightChange);
    m.Add("EXChange", &E::EXChange);
    m.Add("EYChange", &E::EYChange);
    m.Add("EZChange", &E::EZChange);
    m.Add("EArrowDistChange", &E::EArrowDistChange);
    m.Add("CBHeadChange", &E::CBHeadChange);
    m.Add("Edit1Change", &E::Edit1Change);
    m.Add("BCalloutPointerClick", &E::BCalloutPointerClick);
}

void TAnnotationToolEdit::AfterConstruction() {
    // Set before the base construction, so change and click handlers fired while the controls are
    // created write nothing.
    updating_ = true;
    TForm::AfterConstruction();
    pages_ = FormPart<TPageControl>(this, "PageControl1");
    memo_ = FormPart<TMemo>(this, "MemoText");
    textAlign_ = FormPart<TComboBox>(this, "CBTextAlign");
    cursor_ = FormPart<TComboBox>(this, "CBCursor");
    visible_ = FormPart<TCheckBox>(this, "CBVisible");
    clip_ = FormPart<TCheckBox>(this, "CBClip");
    position_ = FormPart<TComboBox>(this, "CBPos");
    custom_ = FormPart<TCheckBox>(this, "CBCustPos");
    leftEdit_ = FormPart<TEdit>(this, "ECustLeft");
    left_ = FormPart<TUpDown>(this, "UDLeft");
    topEdit_ = FormPart<TEdit>(this, "ECustTop");
    top_ = FormPart<TUpDown>(this, "UDTop");
    units_ = FormPart<TComboBox>(this, "CBUnits");
    autoSize_ = FormPart<TCheckBox>(this, "CBAutoSize");
    widthEdit_ = FormPart<TEdit>(this, "ECustWidth");
    width_ = FormPart<TUpDown>(this, "UDWidth");
    heightEdit_ = FormPart<TEdit>(this, "ECustHeight");
    height_ = FormPart<TUpDown>(this, "UDHeight");
    calloutPen_ = FormPart<TButtonPen>(this, "BCalloutPen");
    x_ = FormPart<TEdit>(this, "EX");
    y_ = FormPart<TEdit>(this, "EY");
    z_ = FormPart<TEdit>(this, "EZ");
    distance_ = FormPart<TUpDown>(this, "UDArrowDist");
    head_ = FormPart<TComboBox>(this, "CBHead");
    headSize_ = FormPart<TUpDown>(this, "UDHeadSize");
    SetAlign(alClient);
    // The shape editor's pages join this page control, which then serves their first showing.
    shapeEditor_ = EmbedShapePages(pages_, nullptr);
    // The margins editor is created with this form as owner and shown inside the margins tab.
    marginsEditor_ = TCustomForm::Create<TMarginsEditor>(this);
    EmbedFormInTab(marginsEditor_, FormPart<TTabSheet>(this, "TabMargins"));
    // The editor opens on the text page, whichever page the shape pages or the design left active.
    pages_->SetActivePage(FormPart<TTabSheet>(this, "TabText"));
}

void TAnnotationToolEdit::SetTool(TAnnotationTool* tool) {
    tool_ = tool;
    // Keeping the tool in Tag as well lets FormShow recover it with TagObject, so a tool set
    // before showing is the one loaded.
    SetTag(TagOf(tool));
}

void TAnnotationToolEdit::FormShow(TObject*) {
    // The tool comes from Tag, not from tool_; a Tag holding no tool leaves tool_ null, and
    // Guarded then keeps every handler from writing.
    tool_ = TagObject<TAnnotationTool>(this);
    if (tool_ != nullptr)
        LoadTool(tool_);
    TranslateKeepingCursorNames();
}

void TAnnotationToolEdit::TranslateKeepingCursorNames() {
    TStringList names;
    // Translation would rewrite the cursor combo's items too. Copying them and the chosen index
    // first, then putting both back, keeps cursor names as they are and the selection intact.
    names.Assign(*cursor_->Items());
    const int chosen = cursor_->ItemIndex();
    TranslateControl(this);
    cursor_->Items()->Assign(names);
    cursor_->SetItemIndex(chosen);
}

void TAnnotationToolEdit::LoadTool(TAnnotationTool* tool) {
    SetTool(tool); // a later show finds the tool loaded last
    if (tool != nullptr) {
        // While every control is set, the scope keeps updating_ true, so the handlers fired by
        // SetText, SetChecked and SetPosition write nothing back.
        TUpdatingScope scope(*this);
        LoadControls();
    }
    // The editor is filled: from now on the handlers write.
    updating_ = false;
}

void TAnnotationToolEdit::LoadControls() {
    // Reached only from LoadTool with a non-null tool, so tool_ can be dereferenced here.
    TAnnotationTool* tool = tool_;
    TTextShape* shape = tool->Shape();
    shapeEditor_->LoadShape(shape);
    marginsEditor_->LoadMargins(shape->Margins());
    memo_->SetText(tool->Text());
    // The position combo's items follow TAnnotationPosition's order, so the enum value is the item
    // index.
    position_->SetItemIndex(static_cast<int>(tool->Position()));
    // Index 1 is pixels and 0 percent, the same order CBUnitsChange reads back.
    units_->SetItemIndex(tool->PositionUnits() == muPixels ? 1 : 0);
    textAlign_->SetItemIndex(AlignmentIndex(tool->TextAlignment()));
    visible_->SetChecked(tool->Active());
    custom_->SetChecked(shape->CustomPosition());
    left_->SetPosition(shape->Left());
    top_->SetPosition(shape->Top());
    autoSize_->SetChecked(tool->AutoSize());
    width_->SetPosition(tool->Width());
    height_->SetPosition(tool->Height());
    clip_->SetChecked(tool->ClipText());
    LoadCallout();
    FillCursorCombo(cursor_, tool->Cursor());
    // Run last, so the enabled state of the place and size controls matches the flags just loaded.
    RefreshPosition();
    RefreshSize();
}

void TAnnotationToolEdit::LoadCallout() {
    TAnnotationCallout* callout = tool_->Callout();
    calloutPen_->LinkPen(callout->Arrow());
    // Coordinates are shown as integer text; EXChange, EYChange and EZChange parse them back.
    x_->SetText(IntToStr(callout->XPosition()));
    y_->SetText(IntToStr(callout->YPosition()));
    z_->SetText(IntToStr(callout->ZPosition()));
    distance_->SetPosition(callout->Distance());
    head_->SetItemIndex(static_cast<int>(callout->ArrowHead()));
    headSize_->SetPosition(callout->ArrowHeadSize());
}

void TAnnotationToolEdit::RefreshPosition() {
    // The guard matters because SetChecked and SetPosition below fire the check box's and
    // up-downs' handlers, which would otherwise write the same values back.
    TUpdatingScope scope(*this);
    const bool custom = tool_->Shape()->CustomPosition();
    for (TControl* control :
         std::initializer_list<TControl*>{leftEdit_, topEdit_, left_, top_, units_})
        control->SetEnabled(custom);
    custom_->SetChecked(custom);
    if (custom) {
        left_->SetPosition(tool_->Shape()->Left());
        top_->SetPosition(tool_->Shape()->Top());
    }
}

void TAnnotationToolEdit::RefreshSize() {
    // Same scheme as RefreshPosition: width and height are editable only when the box does not
    // size itself, and are then reloaded from the tool.
    TUpdatingScope scope(*this);
    const bool automatic = tool_->AutoSize();
    for (TControl* control :
         std::initializer_list<TControl*>{widthEdit_, heightEdit_, width_, height_})
        control->SetEnabled(!automatic);
    autoSize_->SetChecked(automatic);
    if (!automatic) {
        width_->SetPosition(tool_->Width());
        height_->SetPosition(tool_->Height());
    }
}

void TAnnotationToolEdit::MemoTextChange(TObject*) {
    if (!Guarded())
        tool_->SetText(ToolTextOf(*memo_->Lines()));
}

void TAnnotationToolEdit::CBTextAlignChange(TObject*) {
    if (Guarded())
        return;
    const int index = textAlign_->ItemIndex();
    // Index 0 is left and 1 center; anything else, including -1 for no choice, is right.
    tool_->SetTextAlignment(index == 0 ? taLeftJustify : index == 1 ? taCenter : taRightJustify);
}

void TAnnotationToolEdit::CBCursorChange(TObject*) {
    if (!Guarded())
        tool_->SetCursor(PlotCursorFromName(tool_->Cursor(), cursor_->GetText()));
}

void TAnnotationToolEdit::CBVisibleClick(TObject*) {
    if (!Guarded())
        tool_->SetActive(visible_->Checked());
}

void TAnnotationToolEdit::CBClipClick(TObject*) {
    if (!Guarded())
        tool_->SetClipText(clip_->Checked());
}

void TAnnotationToolEdit::Button1Click(TObject*) {
    // The memo's change handler takes the edited lines to the tool.
    RunTextEditor(this, memo_->Lines());
}

void TAnnotationToolEdit::CBPosChange(TObject*) {
    // An index below 0 means no entry is chosen, which has no position to cast to.
    if (Guarded() || position_->ItemIndex() < 0)
        return;
    tool_->SetPosition(static_cast<TAnnotationPosition>(position_->ItemIndex()));
    RefreshPosition();
}

void TAnnotationToolEdit::CBCustPosClick(TObject*) {
    if (Guarded())
        return;
    tool_->Shape()->SetCustomPosition(custom_->Checked());
    RefreshPosition();
}

void TAnnotationToolEdit::ECustLeftChange(TObject*) {
    if (!Guarded() && tool_->Shape()->CustomPosition())
        tool_->SetLeft(left_->Position());
}

void TAnnotationToolEdit::ECustTopChange(TObject*) {
    if (!Guarded() && tool_->Shape()->CustomPosition())
        tool_->SetTop(top_->Position());
}

void TAnnotationToolEdit::CBUnitsChange(TObject*) {
    if (Guarded())
        return;
    // Pixels keep the current numbers unchanged; only the switch to percent adjusts them.
    if (units_->ItemIndex() == 1) {
        tool_->SetPositionUnits(muPixels);
        return;
    }
    // Example: a left of 250 becomes 100 on switching to percent, while 60 stays 60.
    tool_->SetPositionUnits(muPercent);
    // A percentage beyond the whole chart is brought back to its edge; the edits' change
    // handlers take the new values to a custom place.
    for (TUpDown* upDown : {left_, top_})
        if (upDown->Position() > 100)
            upDown->SetPosition(100);
}

void TAnnotationToolEdit::CBAutoSizeClick(TObject*) {
    if (Guarded())
        return;
    tool_->SetAutoSize(autoSize_->Checked());
    RefreshSize();
}

void TAnnotationToolEdit::ECustWidthChange(TObject*) {
    // As with the place edits, width and height are written only while the box has a fixed size.
    if (!Guarded() && !tool_->AutoSize())
        tool_->SetWidth(width_->Position());
}

void TAnnotationToolEdit::ECustHeightChange(TObject*) {
    if (!Guarded() && !tool_->AutoSize())
        tool_->SetHeight(height_->Position());
}

void TAnnotationToolEdit::EXChange(TObject*) {
    // The callout's handlers also need the form to be showing, not just loaded.
    if (!GuardedUnlessShowing())
        tool_->Callout()->SetXPosition(StrToIntDef(x_->GetText(), tool_->Callout()->XPosition()));
}

void TAnnotationToolEdit::EYChange(TObject*) {
    if (!GuardedUnlessShowing())
        tool_->Callout()->SetYPosition(StrToIntDef(y_->GetText(), tool_->Callout()->YPosition()));
}

void TAnnotationToolEdit::EZChange(TObject*) {
    if (!GuardedUnlessShowing())
        tool_->Callout()->SetZPosition(StrToIntDef(z_->GetText(), tool_->Callout()->ZPosition()));
}

void TAnnotationToolEdit::EArrowDistChange(TObject*) {
    if (!GuardedUnlessShowing())
        tool_->Callout()->SetDistance(distance_->Position());
}

void TAnnotationToolEdit::CBHeadChange(TObject*) {
    // An index of -1, meaning no head chosen, is skipped; other indexes follow TArrowHeadStyle's
    // order.
    if (!GuardedUnlessShowing() && head_->ItemIndex() >= 0)
        tool_->Callout()->SetArrowHead(static_cast<TArrowHeadStyle>(head_->ItemIndex()));
}

void TAnnotationToolEdit::Edit1Change(TObject*) {
    // This writes the arrow head size, taken from the head-size up-down.
    if (!GuardedUnlessShowing())
        tool_->Callout()->SetArrowHeadSize(headSize_->Position());
}

void TAnnotationToolEdit::BCalloutPointerClick(TObject*) {
    // Checks only for a tool, not the updating flag, so the callout pointer dialog opens even
    // while handlers are held off.
    if (tool_ != nullptr)
        RunCalloutPointerEditor(this, tool_->Callout());
}
