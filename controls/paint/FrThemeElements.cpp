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
    for (int j = 0; j < count; ++j)
        for (int i = 0; rows[j][i] != '\0'; ++i)
            if (rows[j][i] == '#')
                canvas->FillRect(Rect(x + i, y + j, x + i + 1, y + j + 1));
}

} // namespace

void PaintThemedRebarBackground(TCanvas* canvas, const TRect& r) {
    TColor top = clBtnFace, bottom = clBtnFace;
    if (GetThemeColor(tcRebar, RP_BACKGROUND, 0, TMT_GRADIENTCOLOR1, top) &&
        GetThemeColor(tcRebar, RP_BACKGROUND, 0, TMT_GRADIENTCOLOR2, bottom)) {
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
        PaintGradient(canvas, inside, gdHorizontalEnd, 1, DarkenColor(bottom, 24),
                      DarkenColor(top, 24));
    }
    // The double arrow, two pixels thick.
    static const char* const arrow[] = {
        "##.##..", ".##.##.", "..##.##", ".##.##.", "##.##..",
    };
    const int shift = pressed ? 1 : 0;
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
