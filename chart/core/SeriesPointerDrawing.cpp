// Drawing a series pointer: shadow, transparency, the shape of each style flat or solid, and
// the gradient over it.

#include "chart/core/SeriesPointer.h"

#include "chart/core/ChartHost.h"
#include "chart/draw/DrawRoutines.h"
#include "chart/draw/PlotBlend.h"
#include "chart/draw/PlotCanvas.h"

#include <algorithm>

namespace {

// The pointer's box: its centre and its edges, all inclusive.
struct TMarkerBox {
    int x, y, left, top, right, bottom;
    TRect Rect() const { return {left, top, right, bottom}; }
};

// A transparent region over the pointer: what lay under it is mixed back when the region ends,
// also when drawing raises.
class TPointerBlend {
public:
    TPointerBlend(TCanvas3D& canvas, const TRect& area, TPlotTransparency percent)
        : percent_(percent), blend_(canvas.BeginTransparency(area, percent)) {}
    ~TPointerBlend() {
        if (blend_)
            blend_->DoBlend(percent_);
    }
    TPointerBlend(const TPointerBlend&) = delete;
    TPointerBlend& operator=(const TPointerBlend&) = delete;

private:
    TPlotTransparency percent_;
    std::unique_ptr<TPlotBlend> blend_;
};

// Puts back the canvas' brush colour and style and its pen style that a shadow changes.
class TShadowAttributes {
public:
    explicit TShadowAttributes(TCanvas3D& canvas)
        : canvas_(canvas), brushColor_(canvas.Brush()->Color()),
          brushStyle_(canvas.Brush()->Style()), penStyle_(canvas.Pen()->Style()) {}
    ~TShadowAttributes() {
        canvas_.Brush()->SetColor(brushColor_);
        canvas_.Brush()->SetStyle(brushStyle_);
        canvas_.Pen()->SetStyle(penStyle_);
    }
    TShadowAttributes(const TShadowAttributes&) = delete;
    TShadowAttributes& operator=(const TShadowAttributes&) = delete;

private:
    TCanvas3D& canvas_;
    TColor brushColor_;
    TBrushStyle brushStyle_;
    TPenStyle penStyle_;
};

// The gradient ending in a point's colour while it fills, with no repaint asked for; its own
// end colour and change handler come back afterwards, so drawing never alters what is stored.
class TGradientEndColor {
public:
    TGradientEndColor(TPlotGradient& gradient, TColor color)
        : gradient_(gradient), saved_(gradient.EndColor()), onChange_(gradient.OnChange) {
        gradient_.OnChange = nullptr;
        gradient_.SetEndColor(color);
    }
    ~TGradientEndColor() {
        gradient_.SetEndColor(saved_);
        gradient_.OnChange = onChange_;
    }
    TGradientEndColor(const TGradientEndColor&) = delete;
    TGradientEndColor& operator=(const TGradientEndColor&) = delete;

private:
    TPlotGradient& gradient_;
    TColor saved_;
    TNotifyEvent onChange_;
};

// Removes the clip set for the gradient, also when filling raises.
class TPointerClip {
public:
    explicit TPointerClip(TCanvas3D& canvas) : canvas_(canvas) {}
    ~TPointerClip() { canvas_.RemoveClip(); }
    TPointerClip(const TPointerClip&) = delete;
    TPointerClip& operator=(const TPointerClip&) = delete;

private:
    TCanvas3D& canvas_;
};

// Where a pointer is drawn along one axis of a canvas from lo to hi (exclusive): the centre
// at most a canvas size beyond the canvas, and a half size that takes each edge where it was, or
// past the far side of the canvas when it lay further. A pointer the canvas shows (some part of
// it, or a line through it) is drawn the same; coordinates, pens and the shadow's bitmap stay
// within what the platform draws.
struct TAxisPlace {
    int centre;
    int half;
};

TAxisPlace PlaceOnAxis(long long centre, long long half, int lo, int hi) {
    const long long span = std::max(hi - lo, 1);
    const long long first = lo - span, last = hi + span;
    const long long placed = std::clamp(centre, first, last);
    long long reach = std::min(half, 3 * span);
    if (centre > last)
        reach = placed - std::clamp(centre - half, first, placed);
    else if (centre < first)
        reach = std::clamp(centre + half, placed, last) - placed;
    return {static_cast<int>(placed), static_cast<int>(reach)};
}

// Whether a box, its outline reach (half the pen) and its shadow's offsets around it, lies
// wholly off the canvas.
bool OffCanvas(long long x, long long y, long long halfWidth, long long halfHeight,
               long long outline, const TRect& canvas) {
    return x + halfWidth + outline < canvas.Left || x - halfWidth - outline >= canvas.Right ||
           y + halfHeight + outline < canvas.Top || y - halfHeight - outline >= canvas.Bottom;
}

// What the canvas can show: its device's clip box, or (a device without pixels, a metafile) any
// window there could be.
TRect Window(TCanvas3D& canvas) {
    TCanvas* device = canvas.GetDeviceContext();
    const TRect clip = device != nullptr ? device->ClipRect() : TRect{};
    if (clip.Right <= clip.Left || clip.Bottom <= clip.Top)
        return {-32768, -32768, 32768, 32768};
    return clip;
}

bool IsTriangle(TSeriesPointerStyle style) {
    return style == psTriangle || style == psDownTriangle || style == psLeftTriangle ||
           style == psRightTriangle;
}

// The corners of the polygon styles, unprojected.
TPointList PolygonOf(const TMarkerBox& b, TSeriesPointerStyle style) {
    switch (style) {
    case psTriangle:
    case psDownTriangle: {
        const int h = style == psTriangle ? b.bottom - b.y : b.top - b.y;
        return {{b.left, b.y + h}, {b.right, b.y + h}, {b.x, b.y - h}};
    }
    case psLeftTriangle:
        return {{b.left, b.y}, {b.right, b.bottom}, {b.right, b.top}};
    case psRightTriangle:
        return {{b.right, b.y}, {b.left, b.bottom}, {b.left, b.top}};
    case psDiamond:
        return {{b.left, b.y}, {b.x, b.top}, {b.right, b.y}, {b.x, b.bottom}};
    case psHexagon: {
        const int d = (b.bottom - b.y) / 2;
        return {{b.x, b.top},    {b.right, b.y - d}, {b.right, b.y + d},
                {b.x, b.bottom}, {b.left, b.y + d},  {b.left, b.y - d}};
    }
    default:
        return {};
    }
}

TPointList Placed(TCanvas3D& canvas, bool is3D, const TPointList& points, int z) {
    return is3D ? canvas.ProjectPoints(points, z) : points;
}

void DrawCross(TCanvas3D& canvas, bool is3D, const TMarkerBox& b, int z) {
    if (is3D) {
        canvas.VerticalLineAtDepth(b.x, b.top, b.bottom + 1, z);
        canvas.HorizontalLineAtDepth(b.left, b.right + 1, b.y, z);
    } else {
        canvas.VerticalLine(b.x, b.top, b.bottom + 1);
        canvas.HorizontalLine(b.left, b.right + 1, b.y);
    }
}

void DrawDiagonalCross(TCanvas3D& canvas, bool is3D, const TMarkerBox& b, int z) {
    if (is3D) {
        canvas.SegmentAtDepth(b.left, b.top, b.right + 1, b.bottom + 1, z);
        canvas.SegmentAtDepth(b.right, b.top, b.left - 1, b.bottom + 1, z);
    } else {
        canvas.Segment(b.left, b.top, b.right + 1, b.bottom + 1);
        canvas.Segment(b.right, b.top, b.left - 1, b.bottom + 1);
    }
}

} // namespace

void TSeriesPointer::Draw(int x, int y, TColor color, TSeriesPointerStyle style) {
    TChartHost* chart = ParentChart();
    if (chart == nullptr || chart->ChartCanvas() == nullptr)
        return;
    DrawMarker(*chart->ChartCanvas(), chart->View3D(), x, y, horizSize_, vertSize_, color, style);
}

void TSeriesPointer::DrawMarker(TCanvas3D& canvas, bool is3D, int x, int y, int halfWidth,
                                int halfHeight, TColor color, TSeriesPointerStyle style) {
    if (style == psNothing)
        return;
    const TRect bounds = Window(canvas);
    if (!is3D) {
        const long long pen = Pen()->Visible() ? std::max(Pen()->Width(), 1) : 0;
        const long long shadow =
            shadow_->Visible() ? std::abs(shadow_->HorizSize()) + std::abs(shadow_->VertSize()) : 0;
        if (OffCanvas(x, y, halfWidth, halfHeight, pen / 2 + 1 + shadow, bounds))
            return;
    }
    const int span = std::max(bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    const TAxisPlace across = PlaceOnAxis(x, halfWidth, bounds.Left, bounds.Left + span);
    const TAxisPlace down = PlaceOnAxis(y, halfHeight, bounds.Top, bounds.Top + span);
    x = across.centre;
    y = down.centre;
    halfWidth = across.half;
    halfHeight = down.half;
    const TRect box{x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
    const int z0 = StartZ(), z1 = EndZ();
    if (shadow_->Visible() && shadow_->Size() != 0)
        DrawShadow(canvas, is3D, box, style);
    std::unique_ptr<TPointerBlend> blend;
    if (transparency_ > 0) {
        TRect area{box.Left, box.Top, box.Right + 1, box.Bottom + 1};
        if (is3D && style == psRectangle && draw3D_ && canvas.IsOrthogonal()) {
            area.Right += z1 - z0;
            area.Top -= z1 - z0;
        }
        if (is3D)
            area = canvas.ProjectRect(area, z0);
        blend = std::make_unique<TPointerBlend>(canvas, area, transparency_);
    }
    DrawShape(canvas, is3D, x, y, halfWidth, halfHeight, style);
    const bool pyramid = is3D && draw3D_ && (style == psTriangle || style == psDownTriangle);
    if (gradient_->Visible() && !pyramid)
        DrawGradient(canvas, is3D, x, y, halfWidth, halfHeight, color, style);
}

void TSeriesPointer::DrawShadow(TCanvas3D& canvas, bool is3D, TRect box,
                                TSeriesPointerStyle style) {
    const int z0 = StartZ();
    // A smooth shadow is blurred in a bitmap of its size: of a pointer larger than the canvas
    // only the part that can fall on the canvas is cast.
    const int pad = 2 * (std::abs(shadow_->HorizSize()) + std::abs(shadow_->VertSize())) + 2 +
                    (is3D ? std::abs(EndZ()) : 0);
    const TRect bounds = Window(canvas);
    box = {std::max(box.Left, bounds.Left - pad), std::max(box.Top, bounds.Top - pad),
           std::min(box.Right, bounds.Right + pad), std::min(box.Bottom, bounds.Bottom + pad)};
    TShadowAttributes keep(canvas);
    if (style == psRectangle) {
        shadow_->DrawRectShadow(canvas, box, 0, z0);
    } else if (style == psCircle) {
        shadow_->DrawEllipseShadow(canvas, box, z0);
    } else if (style == psHexagon) {
        const TMarkerBox b{(box.Left + box.Right) / 2,
                           (box.Top + box.Bottom) / 2,
                           box.Left,
                           box.Top,
                           box.Right,
                           box.Bottom};
        shadow_->DrawPolygonShadow(canvas, Placed(canvas, is3D, PolygonOf(b, style), z0));
    }
}

void TSeriesPointer::DrawShape(TCanvas3D& canvas, bool is3D, int x, int y, int halfWidth,
                               int halfHeight, TSeriesPointerStyle style) {
    const TMarkerBox box{x, y, x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
    const int z0 = StartZ(), zm = MiddleZ(), z1 = EndZ();
    switch (style) {
    case psRectangle:
        if (!is3D)
            canvas.Rectangle(box.left, box.top, box.right + 1, box.bottom + 1);
        else if (draw3D_)
            canvas.BoxShape(box.left, box.right, box.top, box.bottom, z0, z1, dark3D_);
        else
            canvas.RectangleAtDepth(box.Rect(), z0); // its outline covers the same pixels
        break;
    case psCircle:
        if (!is3D)
            canvas.Ellipse(box.left, box.top, box.right, box.bottom);
        else if (draw3D_ && canvas.RendersTrue3D())
            canvas.SphereShape(x, y, zm, halfWidth);
        else
            canvas.EllipseAtDepth(box.left, box.top, box.right, box.bottom, z0);
        break;
    case psTriangle:
    case psDownTriangle:
        if (is3D && draw3D_) {
            const int h = style == psTriangle ? halfHeight : -halfHeight;
            canvas.PyramidShape(true, box.left, y - h, box.right, y + h, z0, z1, dark3D_);
        } else {
            canvas.Polygon(Placed(canvas, is3D, PolygonOf(box, style), z0));
        }
        break;
    case psCross:
        DrawCross(canvas, is3D, box, z0);
        break;
    case psDiagCross:
        DrawDiagonalCross(canvas, is3D, box, z0);
        break;
    case psStar:
        DrawCross(canvas, is3D, box, z0);
        DrawDiagonalCross(canvas, is3D, box, z0);
        break;
    case psSmallDot:
        if (is3D)
            canvas.SetPixelAtDepth(x, y, zm, canvas.Brush()->Color());
        else
            canvas.SetPixel(x, y, canvas.Brush()->Color());
        break;
    case psDiamond:
    case psLeftTriangle:
    case psRightTriangle:
    case psHexagon:
        canvas.Polygon(Placed(canvas, is3D, PolygonOf(box, style), z0));
        break;
    case psNothing:
        break;
    }
}

void TSeriesPointer::DrawGradient(TCanvas3D& canvas, bool is3D, int x, int y, int halfWidth,
                                  int halfHeight, TColor color, TSeriesPointerStyle style) {
    const TMarkerBox box{x, y, x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
    const int z0 = StartZ();
    const int inset = Pen()->Visible() ? std::clamp(Pen()->Width(), 0, 1 << 24) : 0;
    TRect area{box.left + inset, box.top + inset, box.right, box.bottom};
    std::unique_ptr<TGradientEndColor> ending;
    if (!fullGradient_)
        ending = std::make_unique<TGradientEndColor>(*gradient_, color);

    if (is3D && !canvas.IsOrthogonal() && style == psRectangle && !draw3D_) {
        area.Right -= inset;
        area.Bottom -= inset;
        gradient_->FillQuad(canvas, canvas.ProjectCorners(area, z0));
        return;
    }
    if (is3D)
        area = canvas.ProjectRect(area, z0);
    const TPointList polygon = Placed(canvas, is3D, PolygonOf(box, style), z0);
    if (style == psDiamond) {
        canvas.GradientPolygon(polygon, *gradient_);
        return;
    }
    if (style == psRectangle) {
        canvas.ClipToRect(area);
    } else if (style == psCircle) {
        canvas.ClipToEllipse(is3D ? canvas.ProjectRect(box.Rect(), z0) : box.Rect(), false);
    } else if (IsTriangle(style)) {
        canvas.ClipToPolygon(polygon, false);
        area = PointsBounds(polygon);
    } else if (style == psHexagon) {
        canvas.ClipToPolygon(polygon, false);
    } else {
        return;
    }
    TPointerClip unclip(canvas);
    gradient_->Fill(canvas, area, 0);
}
