/*
 * Holds the helpers the editors share: an error for a missing form part, placing, scaling and
 * embedding forms, confirmation boxes, arrow glyphs, and conversion of cursors to and from names.
 * The cursor routines cover the platform's "cr" names plus the chart's own hand cursor, which is
 * checked before the platform conversion in both directions.
 */
#include "chart/editors/EditorRoutines.h"

#include "chart/editors/EditorMessages.h"
#include "platform/classes/Resources.h"
#include "platform/forms/Dialogs.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/UpDown.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char* const PlotHandName = "crPlotHand";

bool StartsWithCr(const std::string& text) {
    // Requires more than the two-letter prefix, so "crArrow" counts and a bare "cr" does not.
    return text.size() > 2 && text.compare(0, 2, "cr") == 0;
}

void LoadGlyph(TBitmap& glyph, const char* name) {
    TResourceStream stream(name, RT_BITMAP);
    glyph.LoadFromStream(stream);
}

} // namespace

void ThrowMissingPart(const TComponent* form, const char* name) {
    // For example, a missing part named LStyle gives "<class name> has no LStyle".
    throw EComponentError(form->ClassName() + " has no " + name);
}

void PositionDialog(TCustomForm* form) {
    // An owned dialog is centred on its owner's form; an unowned one is centred on the screen.
    form->SetPosition(form->Owner() != nullptr ? poOwnerFormCenter : poScreenCenter);
}

// Returns the control's form when it has one, and otherwise the component itself, so the result is
// never null for a non-null argument.
TComponent* ParentFormOf(TComponent* control) {
    auto* c = dynamic_cast<TControl*>(control);
    if (c == nullptr)
        return control;
    TCustomForm* form = GetParentForm(c);
    return form != nullptr ? form : control;
}

TCustomForm* ParentFormOfControl(TControl* control) {
    // The search starts at the parent, so a form that is itself a child is not returned as its own
    // parent.
    for (TWinControl* p = control != nullptr ? control->Parent() : nullptr; p != nullptr;
         p = p->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(p))
            return form;
    return nullptr;
}

void ScaleToParentForm(TCustomForm* form) {
    TCustomForm* parent = ParentFormOfControl(form);
    if (parent != nullptr && parent->PixelsPerInch() != form->PixelsPerInch())
        form->SetPixelsPerInch(parent->PixelsPerInch());
}

void ShowControls(bool visible, std::initializer_list<TControl*> controls) {
    for (TControl* c : controls)
        if (c != nullptr)
            c->SetVisible(visible);
}

void EnableUpDown(TUpDown* upDown, bool enabled) {
    upDown->SetEnabled(enabled);
    if (TWinControl* edit = upDown->Associate())
        edit->SetEnabled(enabled);
}

bool ConfirmDialog(const std::string& message, TControl* listBox) {
    // The cursor is reset so that a busy cursor is not left over the question.
    if (Screen != nullptr)
        Screen->SetCursor(crDefault);
    const TMsgDlgButtons buttons{mbYes, mbNo};
    if (listBox == nullptr)
        return MessageDlg(message, mtConfirmation, buttons) == mrYes;
    const TPoint at = listBox->ClientOrigin();
    // The box is placed 20 pixels right of and 30 below the list's client origin.
    return MessageDlgPos(message, mtConfirmation, buttons, 0, at.X + 20, at.Y + 30) == mrYes;
}

bool ConfirmDelete(const std::string& name, TControl* listBox) {
    return ConfirmDialog(Format(ChartMsg(msgDeleteConfirm), {name}), listBox);
}

void EmbedFormInTab(TCustomForm* form, TWinControl* sheet) {
    // The form stands on the sheet's background and colour.
    form->SetControlStyle(form->ControlStyle() + TControlStyle{csParentBackground});
    form->SetParentColor(true);
    form->SetPosition(poDesigned);
    form->SetBorderStyle(bsNone);
    form->SetBorderIcons({});
    form->SetParent(sheet);
    // The sheet is made visible only for the show and the sizing, then returned to its former
    // state.
    const bool wasVisible = sheet->Visible();
    sheet->SetVisible(true);
    form->SetLeft(4);
    // The top margin is half the height difference, capped at 4: with a sheet of 300 and a form of
    // 296 it is 2, and with a form of 290 it is 4.
    form->SetTop(std::min(4, std::abs(sheet->ClientHeight() - form->ClientHeight()) / 2));
    ScaleToParentForm(form);
    form->Show();
    sheet->SetVisible(wasVisible);
}

void LoadArrowGlyphs(TBitmap& up, TBitmap& down) {
    LoadGlyph(up, "PlotArrowUp");
    LoadGlyph(down, "PlotArrowDown");
}

// Names without the "cr" prefix are refused without conversion, and a conversion error gives
// false; cursor changes only on success.
bool PlotIdentToCursor(const std::string& ident, TCursor& cursor) {
    if (SameText(ident, PlotHandName)) {
        cursor = crPlotHand;
        return true;
    }
    if (!StartsWithCr(ident))
        return false;
    try {
        cursor = StringToCursor(ident);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

bool PlotCursorToIdent(TCursor cursor, std::string& ident) {
    if (cursor == crPlotHand) {
        ident = PlotHandName;
        return true;
    }
    const std::string name = CursorToString(cursor);
    if (!StartsWithCr(name))
        return false;
    ident = name;
    return true;
}

TCursor PlotCursorFromName(TCursor def, const std::string& name) {
    TCursor cursor = def;
    // name is given without the prefix, for example "Arrow"; an unknown name returns def.
    return PlotIdentToCursor("cr" + name, cursor) ? cursor : def;
}

std::string RemoveCursorPrefix(const std::string& ident) {
    return StartsWithCr(ident) ? ident.substr(2) : ident;
}

// The items are the cursor names with the "cr" prefix removed, plus "PlotHand" last; the selection
// stays -1 when the cursor has no name.
void FillCursorCombo(TComboBox* combo, TCursor cursor) {
    combo->Clear();
    GetCursorValues(
        [combo](const std::string& name) { combo->Items()->Add(RemoveCursorPrefix(name)); });
    combo->Items()->Add(RemoveCursorPrefix(PlotHandName));
    std::string ident;
    combo->SetItemIndex(
        PlotCursorToIdent(cursor, ident) ? combo->Items()->IndexOf(RemoveCursorPrefix(ident)) : -1);
}
