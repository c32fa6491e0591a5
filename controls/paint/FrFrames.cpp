/*
 * Draws the one-pixel lines and single pixels that make up bevels, grooves, rounded outlines and
 * panel borders. PaintSides is the basic step: most painters reduce to it, directly, through
 * PaintBevel's nested loop or through TwoLines. Each painter returns the rectangle shrunk by the
 * lines it drew on the chosen sides. Style dispatchers map a frame style to colours, either system
 * colours or shades of a face from DarkenColor and LightenColor. PaintPanelBorder chains the outer
 * style, the border rings and the inner style, and the last helpers invalidate controls so their
 * frames or transparent children repaint.
 */
#include "controls/paint/FrFrames.h"

#include "controls/paint/FrColors.h"
#include "controls/paint/FrGradient.h"
#include "platform/classes/Properties.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Canvas.h"

namespace {

// Sets all four pen attributes, so a width, dash style or mix mode left by earlier drawing on the
// same canvas cannot change these lines.
void UsePen(TCanvas* canvas, TColor color) {
    TPen* pen = canvas->Pen();
    pen->SetColor(color);
    pen->SetWidth(1);
    pen->SetStyle(psSolid);
    pen->SetMode(pmCopy);
}

// The platform's LineTo leaves out the end point, so a line to (x2, y2) stops one pixel short. The
// exclusive right and bottom edges used throughout rely on this.
void Line(TCanvas* canvas, int x1, int y1, int x2, int y2) {
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

// Moves each chosen edge inward by `by` and leaves the other edges where they are. A painter on
// two sides therefore returns a rectangle shrunk on those two only.
TRect Shrink(TRect r, TSides sides, int by) {
    if (sides.Contains(sdLeft))
        r.Left += by;
    if (sides.Contains(sdTop))
        r.Top += by;
    if (sides.Contains(sdRight))
        r.Right -= by;
    if (sides.Contains(sdBottom))
        r.Bottom -= by;
    return r;
}

// Two nested one-line bevels: the outer pair, then the inner pair.
TRect TwoLines(TCanvas* canvas, const TRect& r, TColor outerUL, TColor outerLR, TColor innerUL,
               TColor innerLR, TSides sides) {
    const TRect inner = PaintBevel(canvas, r, outerUL, outerLR, sides, 1);
    return PaintBevel(canvas, inner, innerUL, innerLR, sides, 1);
}

// Two lines per side where the outer line of the upper-left sides is `u` and of the lower-right
// sides `lr`, each followed inside by the other colour, with the corners joined.
TRect PaintGroove(TCanvas* canvas, const TRect& r, TColor u, TColor lr, TSides sides) {
    const bool left = sides.Contains(sdLeft), top = sides.Contains(sdTop),
               right = sides.Contains(sdRight), bottom = sides.Contains(sdBottom);
    // Corner pixels are set directly, in colours resolved to RGB.
    const TColor ru = ColorToRGB(u), rr = ColorToRGB(lr);
    // The lines below leave (Right - 1, Top) and (Left, Bottom - 1) uncovered, because the right
    // side's outer line starts one row down and the top's outer line ends one column early. These
    // pixels are filled with the colour of whichever side is present.
    if (right)
        canvas->SetPixel(r.Right - 1, r.Top, rr);
    else if (top)
        canvas->SetPixel(r.Right - 1, r.Top, ru);
    if (bottom)
        canvas->SetPixel(r.Left, r.Bottom - 1, rr);
    else if (left)
        canvas->SetPixel(r.Left, r.Bottom - 1, ru);
    // Where a neighbouring side is missing, the inner line would start one pixel in from the edge;
    // these pixels carry that inner line out to the edge.
    if (top && !left)
        canvas->SetPixel(r.Left, r.Top + 1, rr);
    if (left && !top)
        canvas->SetPixel(r.Left + 1, r.Top, rr);
    if (bottom && !right)
        canvas->SetPixel(r.Right - 1, r.Bottom - 2, ru);
    if (right && !bottom)
        canvas->SetPixel(r.Right - 2, r.Bottom - 1, ru);
    // The lower-right colour is drawn on the rectangle shifted one pixel right and down, then the
    // upper-left colour on it shifted back, so the second pass wins where lines cross. Example: r
    // = (0, 0, 10, 10) draws lr on (1, 1, 10, 10) and u on (0, 0, 9, 9), and returns (2, 2, 8, 8).
    const TRect moved = Rect(r.Left + 1, r.Top + 1, r.Right, r.Bottom);
    PaintSides(canvas, moved, lr, lr, sides);
    PaintSides(canvas, Rect(moved.Left - 1, moved.Top - 1, moved.Right - 1, moved.Bottom - 1), u, u,
               sides);
    return Shrink(r, sides, 2);
}

} // namespace

// Upper-left lines go first, so the two corners they share with lower-right lines, top-right and
// bottom-left, end up in `lowerRight`. Example: r = (0, 0, 4, 3) with all sides draws left at
// column 0 rows 0..2, top at row 0 columns 0..3, right at column 3 and bottom at row 2, and
// returns (1, 1, 3, 2).
TRect PaintSides(TCanvas* canvas, const TRect& r, TColor upperLeft, TColor lowerRight,
                 TSides sides) {
    if (upperLeft != clNone) {
        UsePen(canvas, upperLeft);
        if (sides.Contains(sdLeft))
            Line(canvas, r.Left, r.Top, r.Left, r.Bottom);
        if (sides.Contains(sdTop))
            Line(canvas, r.Left, r.Top, r.Right, r.Top);
    }
    if (lowerRight != clNone) {
        UsePen(canvas, lowerRight);
        if (sides.Contains(sdRight))
            Line(canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
        if (sides.Contains(sdBottom))
            Line(canvas, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
    }
    return Shrink(r, sides, 1);
}

// A count of 0 or less draws nothing and returns r unchanged.
TRect PaintBevel(TCanvas* canvas, const TRect& r, TColor upperLeft, TColor lowerRight, TSides sides,
                 int count) {
    canvas->Pen()->SetWidth(1);
    TRect inner = r;
    for (int i = 0; i < count; ++i)
        inner = PaintSides(canvas, inner, upperLeft, lowerRight, sides);
    return inner;
}

// Lowered puts shadow over highlight outside and dark shadow over light inside. Raised puts light
// over dark shadow outside and highlight over shadow inside.
TRect PaintCtl3DSides(TCanvas* canvas, const TRect& r, TSides sides, bool lowered) {
    return lowered
               ? TwoLines(canvas, r, clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight, sides)
               : TwoLines(canvas, r, cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow, sides);
}

TRect PaintButtonSides(TCanvas* canvas, const TRect& r, TSides sides, bool down) {
    return down ? TwoLines(canvas, r, clBtnText, clBtnText, clBtnShadow, clBtnShadow, sides)
                : TwoLines(canvas, r, clBtnHighlight, cl3DDkShadow, cl3DLight, clBtnShadow, sides);
}

TRect PaintButtonSides(TCanvas* canvas, const TRect& r, bool down) {
    return PaintButtonSides(canvas, r, AllSides, down);
}

// Shade amounts are on the 0..240 lightness scale: darkening by 100 takes a lightness of 120 down
// to 20.
TRect PaintColorButtonSides(TCanvas* canvas, const TRect& r, TColor face, TSides sides, bool down) {
    if (down)
        return TwoLines(canvas, r, DarkenColor(face, 100), DarkenColor(face, 100),
                        DarkenColor(face, 50), DarkenColor(face, 50), sides);
    return TwoLines(canvas, r, LightenColor(face, 100), DarkenColor(face, 100),
                    LightenColor(face, 40), DarkenColor(face, 50), sides);
}

TRect PaintColorButtonSides(TCanvas* canvas, const TRect& r, TColor face, bool down) {
    return PaintColorButtonSides(canvas, r, face, AllSides, down);
}

// fsNone and fsFlatRounded fall to the default and return r with nothing drawn. Groove and bump
// are the same groove with the colours swapped.
TRect PaintFrameStyleSides(TCanvas* canvas, const TRect& r, TFrameStyle style, TSides sides) {
    switch (style) {
    case fsFlat:
        return PaintSides(canvas, r, cl3DDkShadow, cl3DDkShadow, sides);
    case fsStatus:
        return PaintSides(canvas, r, clBtnShadow, clBtnHighlight, sides);
    case fsPopup:
        return PaintSides(canvas, r, clBtnHighlight, clBtnShadow, sides);
    case fsLowered:
    case fsRaised:
        return PaintCtl3DSides(canvas, r, sides, style == fsLowered);
    case fsButtonDown:
    case fsButtonUp:
        return PaintButtonSides(canvas, r, sides, style == fsButtonDown);
    case fsFlatBold:
        return PaintBevel(canvas, r, clBtnShadow, clBtnShadow, sides, 2);
    case fsGroove:
        return PaintGroove(canvas, r, clBtnShadow, clBtnHighlight, sides);
    case fsBump:
        return PaintGroove(canvas, r, clBtnHighlight, clBtnShadow, sides);
    default:
        return r;
    }
}

TRect PaintFrameStyleSides(TCanvas* canvas, const TRect& r, TFrameStyle style) {
    return PaintFrameStyleSides(canvas, r, style, AllSides);
}

// fsBump and fsFlatRounded both take the default, a groove with the light shade outside.
TRect PaintColorFrameStyleSides(TCanvas* canvas, const TRect& r, TColor face, TFrameStyle style,
                                TSides sides) {
    auto d = [face](int n) { return DarkenColor(face, static_cast<std::uint8_t>(n)); };
    auto l = [face](int n) { return LightenColor(face, static_cast<std::uint8_t>(n)); };
    switch (style) {
    case fsNone:
        return r;
    case fsFlat:
        return PaintSides(canvas, r, d(50), d(50), sides);
    case fsGroove:
        return PaintGroove(canvas, r, d(50), l(100), sides);
    case fsLowered:
        return TwoLines(canvas, r, d(50), l(100), d(100), l(50), sides);
    case fsRaised:
        return TwoLines(canvas, r, l(50), d(100), l(100), d(50), sides);
    case fsButtonDown:
    case fsButtonUp:
        return PaintColorButtonSides(canvas, r, face, sides, style == fsButtonDown);
    case fsStatus:
        return PaintSides(canvas, r, d(50), l(100), sides);
    case fsPopup:
        return PaintSides(canvas, r, l(100), d(50), sides);
    case fsFlatBold:
        return PaintBevel(canvas, r, d(50), d(50), sides, 2);
    default:
        return PaintGroove(canvas, r, l(100), d(50), sides);
    }
}

TRect PaintColorFrameStyleSides(TCanvas* canvas, const TRect& r, TColor face, TFrameStyle style) {
    return PaintColorFrameStyleSides(canvas, r, face, style, AllSides);
}

// Draws the same colour on all four sides, one pixel in.
TRect PaintBox(TCanvas* canvas, const TRect& r, TColor color) {
    return PaintSides(canvas, r, color, color, AllSides);
}

TRect PaintBoxCorners(TCanvas* canvas, const TRect& r, TColor color, int length) {
    // Each corner: a stroke of `length` pixels along the side and one of length - 1 more along
    // the other side, so that the corner pixel is drawn once. Lines are drawn left to right and
    // top to bottom, each leaving out its end point.
    UsePen(canvas, color);
    // Example: length 3 at the top-left of (0, 0, 10, 10) draws column 0 rows 1..2 and row 0
    // columns 0..2. The returned rectangle shrinks by 1 even though only the corners were drawn.
    const int w = length;
    Line(canvas, r.Left, r.Top + 1, r.Left, r.Top + w);
    Line(canvas, r.Left, r.Top, r.Left + w, r.Top);
    Line(canvas, r.Right - 1, r.Top + 1, r.Right - 1, r.Top + w);
    Line(canvas, r.Right - w, r.Top, r.Right, r.Top);
    Line(canvas, r.Left, r.Bottom - w, r.Left, r.Bottom - 1);
    Line(canvas, r.Left, r.Bottom - 1, r.Left + w, r.Bottom - 1);
    Line(canvas, r.Right - 1, r.Bottom - w, r.Right - 1, r.Bottom - 1);
    Line(canvas, r.Right - w, r.Bottom - 1, r.Right, r.Bottom - 1);
    return Shrink(r, AllSides, 1);
}

TRect PaintDottedFocusBox(TCanvas* canvas, const TRect& r) {
    // Each pixel combined with itself by exclusive-or: black.
    for (int x = r.Left + 1; x < r.Right; x += 2) {
        // Example: r = (0, 0, 6, 4) sets columns 1, 3 and 5 on rows 0 and 3, then rows 1 and 3 on
        // columns 0 and 5.
        canvas->SetPixel(x, r.Top, clBlack);
        canvas->SetPixel(x, r.Bottom - 1, clBlack);
    }
    for (int y = r.Top + 1; y < r.Bottom; y += 2) {
        canvas->SetPixel(r.Left, y, clBlack);
        canvas->SetPixel(r.Right - 1, y, clBlack);
    }
    return Shrink(r, AllSides, 1);
}

TRect PaintRoundedFlatSides(TCanvas* canvas, const TRect& r, TColor color, TSides sides) {
    const bool left = sides.Contains(sdLeft), top = sides.Contains(sdTop),
               right = sides.Contains(sdRight), bottom = sides.Contains(sdBottom);
    // Each chosen edge is inset by 2. The straight lines run along this span, and the span is also
    // the result, so a following painter starts inside the diagonal corner pixels. Example: (0, 0,
    // 10, 10) with all sides puts the left line on rows 2..7 and the corner pixels at (1, 1), (8,
    // 1), (8, 8) and (1, 8), and returns (2, 2, 8, 8).
    const TRect span = Rect(left ? r.Left + 2 : r.Left, top ? r.Top + 2 : r.Top,
                            right ? r.Right - 2 : r.Right, bottom ? r.Bottom - 2 : r.Bottom);
    UsePen(canvas, color);
    if (left)
        Line(canvas, r.Left, span.Top, r.Left, span.Bottom);
    if (top)
        Line(canvas, span.Left, r.Top, span.Right, r.Top);
    if (right)
        Line(canvas, r.Right - 1, span.Top, r.Right - 1, span.Bottom);
    if (bottom)
        Line(canvas, span.Left, r.Bottom - 1, span.Right, r.Bottom - 1);
    const TColor rgb = ColorToRGB(color);
    if (left && top)
        canvas->SetPixel(r.Left + 1, r.Top + 1, rgb);
    if (top && right)
        canvas->SetPixel(r.Right - 2, r.Top + 1, rgb);
    if (right && bottom)
        canvas->SetPixel(r.Right - 2, r.Bottom - 2, rgb);
    if (bottom && left)
        canvas->SetPixel(r.Left + 1, r.Bottom - 2, rgb);
    return span;
}

namespace {

// Flat styles use the adjusted flat colour, and popup and status repeat the border's own highlight
// and shadow BevelWidth times. Every other style goes to the system-colour styles.
TRect PaintOuterBorder(TCanvas* canvas, const TRect& r, const TPanelBorder& b, TColor flat) {
    switch (b.Outer) {
    case fsFlat:
        return PaintBevel(canvas, r, flat, flat, b.Sides, 1);
    case fsFlatBold:
        return PaintBevel(canvas, r, flat, flat, b.Sides, 2);
    case fsFlatRounded: {
        // filled means something is painted inside the rounded outline: a border ring or an inner
        // style.
        const bool filled = b.BorderWidth > 0 || b.Inner != fsNone;
        // When opaque, the first ring in the parent's colour stays visible only at the cut corners
        // once the outline is drawn over it. The second ring is the border colour, or the back
        // colour when nothing follows. When transparent, only the border ring is drawn, and only
        // if filled.
        if (!b.Transparent) {
            const TRect in = PaintBevel(canvas, r, b.ParentColor, b.ParentColor, b.Sides, 1);
            const TColor ring = filled ? b.BorderColor : b.BackColor;
            PaintBevel(canvas, in, ring, ring, b.Sides, 1);
        } else if (filled) {
            PaintBevel(canvas, Shrink(r, b.Sides, 1), b.BorderColor, b.BorderColor, b.Sides, 1);
        }
        // Drawn last, over the outer ring; the result is r inset by 2, past both rings.
        return PaintRoundedFlatSides(canvas, r, flat, b.Sides);
    }
    case fsPopup:
        return PaintBevel(canvas, r, b.HighlightColor, b.ShadowColor, b.Sides, b.BevelWidth);
    case fsStatus:
        return PaintBevel(canvas, r, b.ShadowColor, b.HighlightColor, b.Sides, b.BevelWidth);
    default:
        return PaintFrameStyleSides(canvas, r, b.Outer, b.Sides);
    }
}

TRect PaintInnerBorder(TCanvas* canvas, const TRect& r, const TPanelBorder& b, TColor flat) {
    switch (b.Inner) {
    case fsFlat:
        // Each line stops one pixel short of both ends, so the four corner pixels of this ring
        // stay unpainted.
        if (b.SquareInner) {
            UsePen(canvas, flat);
            if (b.Sides.Contains(sdLeft))
                Line(canvas, r.Left, r.Top + 1, r.Left, r.Bottom - 1);
            if (b.Sides.Contains(sdTop))
                Line(canvas, r.Left + 1, r.Top, r.Right - 1, r.Top);
            if (b.Sides.Contains(sdRight))
                Line(canvas, r.Right - 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
            if (b.Sides.Contains(sdBottom))
                Line(canvas, r.Left + 1, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
            return Shrink(r, b.Sides, 1);
        }
        return PaintBevel(canvas, r, flat, flat, b.Sides, 1);
    case fsFlatBold:
        return PaintBevel(canvas, r, flat, flat, b.Sides, 2);
    // Draws the border-colour ring, then the back-colour ring unless transparent, then the rounded
    // outline over the first ring.
    case fsFlatRounded: {
        const TRect in = PaintBevel(canvas, r, b.BorderColor, b.BorderColor, b.Sides, 1);
        if (!b.Transparent)
            PaintBevel(canvas, in, b.BackColor, b.BackColor, b.Sides, 1);
        return PaintRoundedFlatSides(canvas, r, flat, b.Sides);
    }
    case fsStatus:
        return PaintBevel(canvas, r, b.ShadowColor, b.HighlightColor, b.Sides, b.BevelWidth);
    case fsPopup:
        return PaintBevel(canvas, r, b.HighlightColor, b.ShadowColor, b.Sides, b.BevelWidth);
    default:
        return PaintFrameStyleSides(canvas, r, b.Inner, b.Sides);
    }
}

// These are the styles whose lines take the flat colour, and so the only ones for which
// PaintPanelBorder applies FlatColorAdjustment.
bool IsFlat(TFrameStyleEx style) {
    return style == fsFlat || style == fsFlatBold || style == fsFlatRounded;
}

} // namespace

const TTypeInfo* FrameStyleTypeInfo() {
    // Built once from TFrameStyleEx's names, keeping the first fsFlatBold + 1 of them (fsNone
    // through fsFlatBold, eleven names), so fsFlatRounded has no name in it.
    static const TTypeInfo info = [] {
        const std::vector<std::string>& all =
            Q4TypeInfo(static_cast<TFrameStyleEx*>(nullptr))->Names;
        return TTypeInfo::Enumeration("TFrameStyle", {all.begin(), all.begin() + fsFlatBold + 1});
    }();
    return &info;
}

TFrameStyle CheckedFrameStyle(TFrameStyleEx style) {
    // Among the declared values only fsFlatRounded lies above fsFlatBold. Any value outside the
    // range, for example one cast from an int, is refused as well.
    if (style < fsNone || style > fsFlatBold)
        throw EPropertyConvertError("Invalid property value");
    return style;
}

TRect PaintPanelBorder(TCanvas* canvas, const TRect& r, const TPanelBorder& border) {
    // The adjustment applies only when a flat style takes part, and an amount of 0 passes the
    // colour through unchanged, system colour included. Example: FlatColorAdjustment -20 darkens
    // FlatColor by 20 on the 0..240 scale.
    const TColor flat = IsFlat(border.Outer) || IsFlat(border.Inner)
                            ? AdjustColorLightness(border.FlatColor, border.FlatColorAdjustment)
                            : border.FlatColor;
    // The order matters because each stage draws inside the previous result: the outer style, then
    // BorderWidth rings of BorderColor, then the inner style.
    TRect inner = PaintOuterBorder(canvas, r, border, flat);
    if (border.BorderWidth > 0)
        inner = PaintBevel(canvas, inner, border.BorderColor, border.BorderColor, border.Sides,
                           border.BorderWidth);
    return PaintInnerBorder(canvas, inner, border, flat);
}

void PaintNonClientFrame(TCanvas* canvas, int width, int height, bool keepFace, TSides sides,
                         TColor frameColor, TColor face, TFrameStyle style) {
    const TRect r = Rect(0, 0, width, height);
    // The clearing ring covers all four sides to two pixels, whatever `sides` holds; the frame
    // below then draws over it.
    if (!keepFace)
        PaintBevel(canvas, r, face, face, AllSides, 2);
    // Flat styles take frameColor. The painters' returned rectangles go unused because only the
    // ring is painted.
    if (style == fsFlat)
        PaintBevel(canvas, r, frameColor, frameColor, sides, 1);
    else if (style == fsFlatBold)
        PaintBevel(canvas, r, frameColor, frameColor, sides, 2);
    else if (face == clWindow)
        PaintFrameStyleSides(canvas, r, style, sides);
    else
        PaintColorFrameStyleSides(canvas, r, face, style, sides);
}

void PaintGradientHighlightFrame(TCanvas* canvas, const TRect& r, TGradientDirection direction,
                                 TColor stop, TColor start) {
    if (!FullColorSupported)
        return;
    // Clipping out the interior, inset by 2, leaves the gradient visible only in the two-pixel
    // ring. SaveDC and RestoreDC restore the caller's clip afterwards.
    const int saved = canvas->SaveDC();
    canvas->ExcludeClipRect(Rect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2));
    PaintGradient(canvas, r, direction, 1, stop, start);
    canvas->RestoreDC(saved);
}

void RedrawNonClientFrame(TWinControl* control) {
    // A null or hidden control is left alone.
    if (control != nullptr && control->Showing())
        control->Invalidate();
}

void InvalidateTransparentChildren(TWinControl* container) {
    // Only direct children are checked, and container must not be null.
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        const TPropInfo* info = GetPropInfo(child, "Transparent");
        // The property must exist and be of enumeration kind before its ordinal is read; any
        // non-zero ordinal counts as set.
        if (info != nullptr && info->Kind() == tkEnumeration &&
            GetOrdProp(child, "Transparent") != 0)
            child->Invalidate();
    }
}
