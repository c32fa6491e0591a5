/*
 * Builds the page buttons' gradients: each starts from a given colour, ends at silver and is
 * visible, and each class declares defaults equal to those starting values, so only changes from
 * them are stored.
 */
#include "chart/tools/PageButtonGradient.h"

TPageButtonGradient::TPageButtonGradient(TColor start, TNotifyEvent onChange) : TPlotGradient() {
    // Set before anyone listens, so the owner is not told of its own defaults.
    SetStartColor(start);
    SetEndColor(clSilver);
    SetVisible(true);
    OnChange = std::move(onChange);
}

void TPageButtonGradient::DeclareProperties(TPropertyList& p) {
    using G = TPageButtonGradient;
    // These defaults match what the constructor sets, not a plain gradient's own.
    p.Add("EndColor", &G::EndColor, &G::SetEndColor, TColorTypeInfo()).Default(clSilver);
    p.Add("Visible", &G::Visible, &G::SetVisible).Default(true);
}

void TEnabledButtonGradient::DeclareProperties(TPropertyList& p) {
    using G = TEnabledButtonGradient;
    p.Add("StartColor", &G::StartColor, &G::SetStartColor, TColorTypeInfo()).Default(clBlack);
}

void TDisabledButtonGradient::DeclareProperties(TPropertyList& p) {
    using G = TDisabledButtonGradient;
    p.Add("StartColor", &G::StartColor, &G::SetStartColor, TColorTypeInfo()).Default(clWhite);
}
