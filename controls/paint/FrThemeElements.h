#pragma once
// The desktop theme's elements that the framed controls draw. The theme service has no drawing
// of its own here, so each element is our own stand-in, painted in the colours of the theme table
// (platform/graphics/Themes.h). Without the theme service an element falls back to the plain face.

#include "platform/graphics/Types.h"

class TCanvas;

// The theme's rebar background over r (a tool bar's band): the theme's two rebar colours as a
// gradient from the top down. Without the theme service r is filled with clBtnFace.
void PaintThemedRebarBackground(TCanvas* canvas, const TRect& r);
// The theme's rebar chevron over r, drawn over the band's background: a double arrow pointing
// right, centred in r. Pressed, the face sinks: a darker band framed in the chevron's border
// colour, the arrow a pixel right and down.
void PaintThemedRebarChevron(TCanvas* canvas, const TRect& r, bool pressed);
// The theme's combo-box drop-down button (normal state) over r: a pale face graded from the top
// down in a one-pixel frame with cut corners, and a down-pointing arrow of 7, 5, 3 and 1 pixels
// from two rows above the middle row, centred on the middle column (r.Left + width div 2).
void PaintThemedComboDropDownButton(TCanvas* canvas, const TRect& r);
