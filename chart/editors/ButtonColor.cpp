/*
 * Shows a colour swatch as a button's symbol and edits that colour on click. The colour is read
 * from GetColorProc when set, else from the linked object's ordinal property, else from ownColor_;
 * StoreColor writes to the linked property or to ownColor_.
 */
#include "chart/editors/ButtonColor.h"

#include "chart/draw/PlotCanvas3D.h"
#include "platform/classes/Properties.h"
#include "platform/forms/Dialogs.h"

TButtonColor::TButtonColor(TComponent* owner) : TPlotButton(owner) {}

TColor TButtonColor::SymbolColor() const {
    if (GetColorProc)
        return GetColorProc();
    // A linked value passes through ColorToRGB, so the swatch shows the actual RGB of a system
    // colour.
    if (LinkedObject() != nullptr && LinkedProperty() != nullptr)
        return ColorToRGB(
            static_cast<TColor>(GetOrdProp(LinkedObject(), LinkedProperty()->Name())));
    return ownColor_;
}

void TButtonColor::SetOwnColor(TColor color) {
    ownColor_ = color;
    Invalidate();
}

void TButtonColor::StoreColor(TColor color) {
    if (LinkedObject() != nullptr && LinkedProperty() != nullptr)
        SetOrdProp(LinkedObject(), LinkedProperty()->Name(), color);
    else
        ownColor_ = color;
}

void TButtonColor::Click() {
    TColor color = SymbolColor();
    // Nothing is stored, and the button's click event is not raised, when the dialog is cancelled
    // or returns the same colour.
    if (!EditColorVar(this, color))
        return;
    StoreColor(color);
    Repaint();
    TPlotButton::Click();
}

void TButtonColor::DrawSymbol(TPlotCanvas3D& canvas) {
    const TColor color = SymbolColor();
    // clNone draws no swatch, leaving the button blank.
    if (color == clNone)
        return;
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    // A disabled button draws its swatch without an outline.
    canvas.Pen()->SetStyle(Enabled() ? psSolid : psClear);
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetWidth(1);
    canvas.Rectangle(SymbolRect());
}

// The custom colours the dialog shows are shared by every colour dialog of the program and keep
// what the user adds to them: the platform's dialog holds that shared list itself.
TColor EditColor(TComponent*, TColor color) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(color);
    return dialog.Execute() ? dialog.Color() : color;
}

bool EditColorVar(TComponent* owner, TColor& color) {
    const TColor chosen = EditColor(owner, color);
    // Picking the colour that was already set counts as no edit, even after OK.
    if (chosen == color)
        return false;
    color = chosen;
    return true;
}
