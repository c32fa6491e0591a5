/*
 * Paints the theme's control elements with plain canvas fills and gradients in colours taken from
 * the theme table. Colours mostly come through ThemeColorOr, so a missing theme colour falls back
 * to a system colour per colour, while the rebar background and the disabled edit face fall back
 * to solid clBtnFace as a whole. A frame is drawn first and returns its inside rectangle, which
 * the face gradient then fills. Arrows are drawn last, pixel by pixel from text rows, so they lie
 * on top of the face.
 */
#include "controls/paint/FrThemeElements.h"

#include "controls/paint/FrColors.h"
#include "controls/paint/FrFrames.h"
#include "controls/paint/FrGradient.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Themes.h"

namespace {

// The theme's colour, or `fallback` without the theme service.
TColor ThemeColorOr(TThemeClass themeClass, int part, int property, TColor fallback) {
    TColor color = fallback;
    // On failure the fallback is returned directly, whatever the lookup left in color.
    if (!GetThemeColor(themeClass, part, 1, property, color))
        return fallback;
    return color;
}

void FillSolid(TCanvas* canvas, const TRect& r, TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(r);
}

// Rows of pixels given as text, '#' filled, with the top-left at (x, y).
void FillPattern(TCanvas* canvas, int x, int y, const char* const* rows, int count, TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    // Each row is scanned up to its terminating NUL, so rows may differ in length; only '#' gets a
    // one-pixel FillRect, and any other character leaves the pixel as it was. For example,
    // "##.##.." fills the columns x, x+1, x+3 and x+4.
    for (int j = 0; j < count; ++j)
        for (int i = 0; rows[j][i] != '\0'; ++i)
            if (rows[j][i] == '#')
                canvas->FillRect(Rect(x + i, y + j, x + i + 1, y + j + 1));
}

} // namespace

void PaintThemedRebarBackground(TCanvas* canvas, const TRect& r) {
    TColor top = clBtnFace, bottom = clBtnFace;
    // Both gradient colours must be found; if either lookup fails, the whole background is solid
    // clBtnFace rather than half themed.
    if (GetThemeColor(tcRebar, RP_BACKGROUND, 0, TMT_GRADIENTCOLOR1, top) &&
        GetThemeColor(tcRebar, RP_BACKGROUND, 0, TMT_GRADIENTCOLOR2, bottom)) {
        // PaintGradient takes the stop colour before the start one, and with gdHorizontalEnd the
        // start colour lands on the top row and the stop colour on the bottom row, so bottom is
        // passed first. Band 1 gives a thickness of one, so every row has its own step.
        PaintGradient(canvas, r, gdHorizontalEnd, 1, bottom, top);
        return;
    }
    FillSolid(canvas, r, clBtnFace);
}

void PaintThemedRebarChevron(TCanvas* canvas, const TRect& r, bool pressed) {
    if (pressed) {
        const TColor top = ThemeColorOr(tcRebar, RP_BACKGROUND, TMT_GRADIENTCOLOR1, clBtnFace);
        const TColor bottom = ThemeColorOr(tcRebar, RP_BACKGROUND, TMT_GRADIENTCOLOR2, clBtnFace);
        const TRect inside =
            PaintBox(canvas, r, ThemeColorOr(tcRebar, RP_CHEVRON, TMT_BORDERCOLOR, clBtnShadow));
        // The same two colours in the same order, each darkened by 24, so the sunken face keeps
        // the background's top-to-bottom direction.
        PaintGradient(canvas, inside, gdHorizontalEnd, 1, DarkenColor(bottom, 24),
                      DarkenColor(top, 24));
    }
    // The double arrow, two pixels thick.
    static const char* const arrow[] = {
        "##.##..", ".##.##.", "..##.##", ".##.##.", "##.##..",
    };
    const int shift = pressed ? 1 : 0;
    // The pattern is 7 wide and 5 tall, so -3 and -2 put its middle column and row on r's middle:
    // width 12 gives x = r.Left + 3, columns r.Left + 3 to r.Left + 9, middle at r.Left + 6.
    const int x = r.Left + (r.Right - r.Left) / 2 - 3 + shift;
    const int y = r.Top + (r.Bottom - r.Top) / 2 - 2 + shift;
    FillPattern(canvas, x, y, arrow, 5,
                ThemeColorOr(tcRebar, RP_CHEVRON, TMT_TEXTCOLOR, clBtnText));
}

void PaintThemedComboDropDownButton(TCanvas* canvas, const TRect& r) {
    const TColor top = ThemeColorOr(tcComboBox, CP_DROPDOWNBUTTON, TMT_GRADIENTCOLOR1, clBtnFace);
    const TColor bottom =
        ThemeColorOr(tcComboBox, CP_DROPDOWNBUTTON, TMT_GRADIENTCOLOR2, clBtnFace);
    const TRect inside = PaintBox(
        canvas, r, ThemeColorOr(tcComboBox, CP_DROPDOWNBUTTON, TMT_BORDERCOLOR, clBtnShadow));
    PaintGradient(canvas, inside, gdHorizontalEnd, 1, bottom, top);
    // Cut corners: the frame's corner pixels take the face's colour.
    for (const TPoint& p : {TPoint{r.Left, r.Top}, TPoint{r.Right - 1, r.Top},
                            TPoint{r.Left, r.Bottom - 1}, TPoint{r.Right - 1, r.Bottom - 1}})
        FillSolid(canvas, Rect(p.X, p.Y, p.X + 1, p.Y + 1), p.Y == r.Top ? top : bottom);
    static const char* const arrow[] = {"#######", ".#####.", "..###..", "...#..."};
    const int x = r.Left + (r.Right - r.Left) / 2 - 3;
    const int y = r.Top + (r.Bottom - r.Top) / 2 - 2;
    FillPattern(canvas, x, y, arrow, 4,
                ThemeColorOr(tcComboBox, CP_DROPDOWNBUTTON, TMT_TEXTCOLOR, clBtnText));
}

namespace {

// A one-pixel frame round r whose four corner pixels are left as they were; returns the inside.
TRect PaintCutCornerFrame(TCanvas* canvas, const TRect& r, TColor color) {
    // Each side stops one pixel short of both ends, so the four corner pixels are never painted.
    FillSolid(canvas, Rect(r.Left + 1, r.Top, r.Right - 1, r.Top + 1), color);
    FillSolid(canvas, Rect(r.Left + 1, r.Bottom - 1, r.Right - 1, r.Bottom), color);
    FillSolid(canvas, Rect(r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1), color);
    FillSolid(canvas, Rect(r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1), color);
    return Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
}

// A gradient over r with `top` at the top and `bottom` at the bottom.
void PaintFace(TCanvas* canvas, const TRect& r, TColor top, TColor bottom) {
    PaintGradient(canvas, r, gdHorizontalEnd, 1, bottom, top);
}

} // namespace

void PaintThemedToolbarButton(TCanvas* canvas, const TRect& r, TThemedToolbarState state) {
    // Normal returns before any theme lookup; under 2 pixels on a side there is no room for a
    // frame on both sides.
    if (state == ttsNormal || r.Width() < 2 || r.Height() < 2)
        return;
    const TColor border = ThemeColorOr(tcToolbar, TP_BUTTON, TMT_BORDERCOLOR, clBtnShadow);
    const TColor top = ThemeColorOr(tcToolbar, TP_BUTTON, TMT_GRADIENTCOLOR1, clBtnHighlight);
    const TColor bottom = ThemeColorOr(tcToolbar, TP_BUTTON, TMT_GRADIENTCOLOR2, clBtnFace);
    const TColor checked = ThemeColorOr(tcToolbar, TP_BUTTON, TMT_FILLCOLOR, clBtnFace);
    // The darker frame shared by the pressed, checked and hot-checked states.
    const TColor dark = DarkenColor(border, 40);
    switch (state) {
    case ttsDisabled:
        PaintCutCornerFrame(canvas, r, LightenColor(border, 60));
        return;
    case ttsHot:
        PaintFace(canvas, PaintCutCornerFrame(canvas, r, border), top, bottom);
        return;
    case ttsPressed:
        // The face colours are swapped, darkened bottom above and darkened top below, which makes
        // the button look sunken.
        PaintFace(canvas, PaintCutCornerFrame(canvas, r, dark), DarkenColor(bottom, 16),
                  DarkenColor(top, 8));
        return;
    case ttsChecked: {
        const TRect inside = PaintCutCornerFrame(canvas, r, dark);
        FillSolid(canvas, inside, checked);
        FillSolid(canvas, Rect(inside.Left, inside.Top, inside.Right, inside.Top + 1),
                  DarkenColor(checked, 24));
        return;
    }
    case ttsHotChecked:
        PaintFace(canvas, PaintCutCornerFrame(canvas, r, dark), top, checked);
        return;
    // Already returned at the top; listed so the switch names every state.
    case ttsNormal:
        return;
    }
}

void PaintThemedSplitButtonDropDown(TCanvas* canvas, const TRect& r, TThemedToolbarState state) {
    // Disabled skips the button element, so no lightened frame is drawn; Normal still goes through
    // and draws nothing.
    if (state != ttsDisabled)
        PaintThemedToolbarButton(canvas, r, state);
    TColor ink = ThemeColorOr(tcToolbar, TP_SPLITBUTTONDROPDOWN, TMT_TEXTCOLOR, clBtnText);
    if (state == ttsDisabled)
        ink = LightenColor(ink, 100);
    static const char* const arrow[] = {"#####", ".###.", "..#.."};
    const int shift = state == ttsPressed ? 1 : 0;
    // The arrow is 5 wide, so -2 puts its middle column on r.Left + (width - 1) div 2: width 14
    // gives x = r.Left + 4 and the middle at r.Left + 6. The tip, row 2, lands on r.Top + height
    // div 2 + 1.
    const int x = r.Left + (r.Right - r.Left - 1) / 2 - 2 + shift;
    const int y = r.Top + (r.Bottom - r.Top) / 2 - 1 + shift;
    FillPattern(canvas, x, y, arrow, 3, ink);
}

void PaintThemedToolbarSeparator(TCanvas* canvas, const TRect& r, bool vertical) {
    const TColor dark = ThemeColorOr(tcToolbar, TP_SEPARATOR, TMT_BORDERCOLOR, clBtnShadow);
    const TColor light = ThemeColorOr(tcToolbar, TP_SEPARATOR, TMT_FILLCOLOR, clBtnHighlight);
    if (vertical) {
        // The dark and light rows form a pair; (height - 2) div 2 centres it, so height 8 puts
        // them on r.Top + 3 and r.Top + 4.
        const int y = r.Top + (r.Bottom - r.Top - 2) / 2;
        FillSolid(canvas, Rect(r.Left + 3, y, r.Right - 3, y + 1), dark);
        FillSolid(canvas, Rect(r.Left + 3, y + 1, r.Right - 3, y + 2), light);
    } else {
        const int x = r.Left + (r.Right - r.Left - 2) / 2;
        FillSolid(canvas, Rect(x, r.Top + 3, x + 1, r.Bottom - 3), dark);
        FillSolid(canvas, Rect(x + 1, r.Top + 3, x + 2, r.Bottom - 3), light);
    }
}

void PaintThemedPushButton(TCanvas* canvas, const TRect& r, TThemedPushButtonState state) {
    // Fixed colours, not theme lookups, so the push button looks the same with any theme table;
    // each state overrides only the colours that differ.
    TColor frame = RGB(0, 60, 116);
    TColor top = RGB(255, 255, 255), bottom = RGB(214, 208, 197);
    switch (state) {
    case tpsDisabled:
        frame = RGB(201, 199, 186);
        top = bottom = RGB(245, 244, 234);
        break;
    case tpsPressed:
        top = RGB(226, 225, 218);
        bottom = RGB(240, 240, 234);
        break;
    case tpsHot:
        bottom = RGB(248, 179, 48);
        break;
    case tpsDefaulted:
        bottom = RGB(105, 130, 238);
        break;
    case tpsNormal:
        break;
    }
    PaintFace(canvas, PaintRoundedFlatSides(canvas, r, frame, AllSides), top, bottom);
}

void PaintThemedDisabledEditText(TCanvas* canvas, const TRect& r) {
    TColor frame = clBtnFace, face = clBtnFace;
    // Edit-text state 4; the lookups short-circuit, so a missing border colour skips the face
    // lookup and both fall back to solid clBtnFace.
    if (!GetThemeColor(tcEdit, EP_EDITTEXT, 4, TMT_BORDERCOLOR, frame) ||
        !GetThemeColor(tcEdit, EP_EDITTEXT, 4, TMT_FILLCOLOR, face)) {
        FillSolid(canvas, r, clBtnFace);
        return;
    }
    FillSolid(canvas, PaintBox(canvas, r, frame), face);
}
