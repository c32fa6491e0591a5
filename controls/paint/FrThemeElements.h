#pragma once
// The desktop theme's elements that the framed controls draw. The theme service has no drawing
// of its own here, so each element is our own stand-in, painted in the colours of the theme table
// (platform/graphics/Themes.h). Without the theme service an element falls back to the plain face.

#include "platform/graphics/Types.h"

class TCanvas;

// The states a tool-bar button element is drawn in.
enum TThemedToolbarState {
    ttsNormal,
    ttsHot,
    ttsPressed,
    ttsDisabled,
    ttsChecked,
    ttsHotChecked,
};
// The states a push-button element is drawn in (defaulted: the button Enter would click).
enum TThemedPushButtonState { tpsNormal, tpsHot, tpsPressed, tpsDisabled, tpsDefaulted };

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

// The theme's tool-bar button over r (TP_BUTTON, or TP_SPLITBUTTON for the main part of a split
// button, drawn alike). Normal draws nothing: the bar shows through. The other states draw a
// one-pixel frame whose corner pixels are left out, in the theme's tool-bar border colour:
// disabled only that frame, lightened; hot a face graded from the theme's first gradient colour
// at the top to its second at the bottom; pressed the frame darkened round that face turned
// upside down and darkened (sunken); checked the darkened frame round the theme's checked fill
// with a shadow row under the frame's top; hot-checked the darkened frame round a face graded
// from the first gradient colour down to the checked fill.
void PaintThemedToolbarButton(TCanvas* canvas, const TRect& r, TThemedToolbarState state);
// The theme's drop-down part of a split tool-bar button over r (the part's 14 pixels): the
// button element's face for the state (normal and disabled: none) and its arrow, rows of 5, 3
// and 1 pixels centred on the column r.Left + (width - 1) div 2 with the tip on the row
// r.Top + height div 2 + 1, in the theme's arrow colour (lightened when disabled); pressed, the
// arrow a pixel right and down.
void PaintThemedSplitButtonDropDown(TCanvas* canvas, const TRect& r, TThemedToolbarState state);
// The theme's tool-bar separator over r: an etched line, the theme's separator colour beside its
// light colour, three pixels in from both ends. Across a row (vertical false) the line stands
// upright in the middle column pair (dark at r.Left + (width - 2) div 2); along a column
// (vertical true, the vertical-separator element) it lies in the middle row pair.
void PaintThemedToolbarSeparator(TCanvas* canvas, const TRect& r, bool vertical);
// The theme's edit-text element in its disabled state over r (the face of a popup panel): a
// one-pixel frame in the theme's edit border colour round the theme's disabled edit face.
// Without the theme service r is filled with clBtnFace.
void PaintThemedDisabledEditText(TCanvas* canvas, const TRect& r);
// The theme's push button over r: a one-pixel outline with cut corners round a face graded
// from the top down, its colours by state (pale while disabled, greyer and flatter pressed, an
// orange rim below while hot, a blue one below when defaulted).
void PaintThemedPushButton(TCanvas* canvas, const TRect& r, TThemedPushButtonState state);
