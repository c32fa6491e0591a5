/*
 * Draws a shadow offset by HorizSize and VertSize under rectangles, ellipses and polygons. When
 * smoothing is on and the canvas is a buffered TPlotCanvas3D not writing a metafile, SmoothCanvas
 * hands that canvas to SmoothShape; when smoothing is on without it, ellipses get a radial
 * gradient and flat rectangles a brightening line fade; otherwise the shadow is a solid fill. Each
 * Draw method returns at once when Nothing is true, picks the smooth canvas, lets Prepare set the
 * brush and pen, then draws inside WithTransparency. Settings are plain fields that Assign copies;
 * SetDefaults changes current and default values together.
 */
#include "chart/draw/Shadow.h"

#include "chart/draw/DrawRoutines.h"
#include "chart/draw/PlotBlend.h"
#include "chart/draw/PlotCanvas3D.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

TPlotShadow::TPlotShadow(TNotifyEvent onChange) : OnChange(std::move(onChange)) {}

void TPlotShadow::DeclareProperties(TPropertyList& p) {
    p.Add("Clip", &TPlotShadow::Clip, &TPlotShadow::SetClip).Default(false);
    p.Add("Color", &TPlotShadow::Color, &TPlotShadow::SetColor, TColorTypeInfo())
        .Stored(&TPlotShadow::ColorStored);
    p.Add("HorizSize", &TPlotShadow::HorizSize, &TPlotShadow::SetHorizSize)
        .Stored(&TPlotShadow::HorizSizeStored);
    p.Add("Smooth", &TPlotShadow::Smooth, &TPlotShadow::SetSmooth).Default(true);
    p.Add("SmoothBlur", &TPlotShadow::SmoothBlur, &TPlotShadow::SetSmoothBlur).Default(0);
    p.Add("Transparency", &TPlotShadow::Transparency, &TPlotShadow::SetTransparency).Default(0);
    p.Add("VertSize", &TPlotShadow::VertSize, &TPlotShadow::SetVertSize)
        .Stored(&TPlotShadow::VertSizeStored);
    p.Add("Visible", &TPlotShadow::Visible, &TPlotShadow::SetVisible)
        .Stored(&TPlotShadow::VisibleStored);
}

void TPlotShadow::Assign(TPersistent* source) {
    // The default color and size are not copied and stay this shadow's own.
    auto* s = dynamic_cast<TPlotShadow*>(source);
    if (s == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    color_ = s->color_;
    horizSize_ = s->horizSize_;
    smooth_ = s->smooth_;
    smoothBlur_ = s->smoothBlur_;
    transparency_ = s->transparency_;
    vertSize_ = s->vertSize_;
    visible_ = s->visible_;
}

int TPlotShadow::Size() const {
    // The larger magnitude of the two offsets: HorizSize -4 and VertSize 3 give 4.
    return std::max(std::abs(horizSize_), std::abs(vertSize_));
}

void TPlotShadow::SetSize(int size) {
    SetHorizSize(size);
    SetVertSize(size);
}

void TPlotShadow::SetDefaults(TColor color, int size) {
    // Current and default values are set together, so after this call they are equal.
    color_ = defaultColor_ = color;
    horizSize_ = vertSize_ = defaultSize_ = size;
}

// ---- shared steps -----------------------------------------------------------------------------

TPlotCanvas3D* TPlotShadow::SmoothCanvas(TCanvas3D& canvas) const {
    auto* c = dynamic_cast<TPlotCanvas3D*>(&canvas);
    // Null means there is no smooth route and the fallbacks below are used.
    if (c == nullptr || c->MetafileOutput() || c->Buffer() == nullptr || !c->GetBufferedDisplay())
        return nullptr;
    return c;
}

void TPlotShadow::Prepare(TCanvas3D& canvas, TPlotCanvas3D* smooth) const {
    // The smooth route leaves brush and pen as the caller set them; every other route gets a solid
    // brush of the shadow color and no outline pen.
    if (smooth_ && smooth != nullptr)
        return;
    // Clearing the brush bitmap keeps a pattern left from earlier drawing out of the shadow.
    canvas.Brush()->SetBitmap(nullptr);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color_);
    canvas.Pen()->SetStyle(psClear);
}

namespace {

// Runs draw between BeginTransparency and EndTransparency when the shadow has a transparency.
template <class F>
void WithTransparency(TCanvas3D& canvas, const TRect& bounds, TPlotTransparency t, F draw) {
    // No transparency means no blend pair at all.
    if (t == 0) {
        draw();
        return;
    }
    auto blend = canvas.BeginTransparency(bounds, t);
    try {
        draw();
    } catch (...) {
        canvas.EndTransparency(std::move(blend));
        throw;
    }
    canvas.EndTransparency(std::move(blend));
}

bool Projects(TCanvas3D& canvas) {
    // Only a TPlotCanvas3D in 3D mode takes the AtDepth calls; every other canvas draws flat.
    auto* c = dynamic_cast<TPlotCanvas3D*>(&canvas);
    return c != nullptr && c->Is3D();
}

TRect Moved(const TRect& r, int h, int v) {
    return {r.Left + h, r.Top + v, r.Right + h, r.Bottom + v};
}

} // namespace

// ---- the three forms --------------------------------------------------------------------------

void TPlotShadow::DrawRectShadow(TCanvas3D& canvas, const TRect& r, int roundSize, int depth) {
    if (Nothing())
        return;
    // The caller's pen comes back, also after the preparation cleared it.
    TPen* pen = canvas.Pen();
    const TPenStyle oldStyle = pen->Style();
    const TColor oldColor = pen->Color();
    TPlotCanvas3D* smooth = SmoothCanvas(canvas);
    Prepare(canvas, smooth);
    // The moved rectangle projected at its depth is the area the transparency blends.
    const TRect bounds = canvas.ProjectedBounds(Moved(r, horizSize_, vertSize_), depth);
    WithTransparency(canvas, bounds, transparency_, [&] {
        if (!smooth_)
            Plain(canvas, r, roundSize, depth);
        else if (smooth != nullptr)
            SmoothShape(*smooth, r, roundSize > 0 ? 1 : 0, roundSize, {});
        else if (canvas.RendersTrue3D())
            Plain(canvas, r, roundSize, depth);
        else
            Fading(canvas, r, depth);
    });
    pen->SetStyle(oldStyle);
    pen->SetColor(oldColor);
}

void TPlotShadow::DrawEllipseShadow(TCanvas3D& canvas, const TRect& r, int depth) {
    if (Nothing())
        return;
    TPlotCanvas3D* smooth = SmoothCanvas(canvas);
    Prepare(canvas, smooth);
    const TRect moved = Moved(r, horizSize_, vertSize_);
    const TRect bounds = canvas.ProjectedBounds(moved, depth);
    WithTransparency(canvas, bounds, transparency_, [&] {
        if (smooth_ && smooth != nullptr) {
            // The ellipse as it is drawn at its depth.
            SmoothShape(*smooth, canvas.ProjectRect(r, depth), 2, 0, {});
        } else if (smooth_) {
            // Without the smooth route the ellipse is clipped and filled with a radial gradient
            // between a darker and a brighter shade of the color.
            const TRect projected = canvas.ProjectRect(moved, depth);
            canvas.ClipToEllipse(projected, false);
            canvas.FillGradientRect(projected, ColorDarker(color_, 128), ColorBrighter(color_, 32),
                                    gdRadial, 50, 0, 0);
            canvas.RemoveClip();
        } else {
            canvas.EllipseAtDepth(moved.Left, moved.Top, moved.Right, moved.Bottom, depth);
        }
    });
}

void TPlotShadow::DrawPolygonShadow(TCanvas3D& canvas, const TPointList& points) {
    // An empty point list draws nothing.
    if (Nothing() || points.empty())
        return;
    TPlotCanvas3D* smooth = SmoothCanvas(canvas);
    Prepare(canvas, smooth);
    TPointList moved = points;
    for (TPoint& p : moved) {
        p.X += horizSize_;
        p.Y += vertSize_;
    }
    // The bounds of the moved points serve as both the blend area and the smooth shape's
    // rectangle.
    const TRect bounds = PointsBounds(moved);
    WithTransparency(canvas, bounds, transparency_, [&] {
        if (smooth_ && smooth != nullptr)
            SmoothShape(*smooth, bounds, 3, 0, moved);
        else
            canvas.Polygon(moved);
    });
}

// ---- renderings -------------------------------------------------------------------------------

void TPlotShadow::Plain(TCanvas3D& canvas, const TRect& r, int roundSize, int depth) const {
    const int h = horizSize_;
    const int v = vertSize_;
    // A rounded rectangle is drawn whole at its offset; square ones get only the strips that show
    // beside the shape.
    if (roundSize > 0) {
        canvas.RoundRect(Moved(r, h, v), roundSize, roundSize);
        return;
    }
    auto strip = [&](TRect s) {
        s = NormalizeRect(s);
        if (Projects(canvas))
            canvas.RectangleAtDepth(s, depth);
        else
            canvas.Rectangle(s);
    };
    // Example: r (0, 0, 10, 10) with h 3 and v 2 gives a bottom strip (3, 10, 13, 13) and a right
    // strip (10, 2, 14, 13); negative offsets give reversed rectangles, which NormalizeRect puts
    // right.
    if (v != 0) {
        if (v > 0)
            strip({r.Left + h, r.Bottom, r.Right + h, r.Bottom + 1 + v});
        else
            strip({r.Left + h, r.Top + 1, r.Right + h, r.Top + v});
    }
    if (h != 0) {
        if (h > 0)
            strip({r.Right, r.Top + v, r.Right + 1 + h, r.Bottom + v + 1});
        else
            strip({r.Left + 1, r.Top + v, r.Left + h, r.Bottom + v + 1});
    }
}

void TPlotShadow::Fading(TCanvas3D& canvas, const TRect& r, int depth) const {
    TPen* pen = canvas.Pen();
    pen->SetStyle(psSolid);
    const bool projects = Projects(canvas);
    const int h = horizSize_;
    const int v = vertSize_;
    const TColor rgb = ColorToRGB(color_);
    const double grey = (GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb)) / 3.0;
    // The step spreads the way from the color's grey level to white over the rows: black with 5
    // rows gives (255 - 0) / 5 = 51 per row.
    auto stepOf = [grey](int count) { return RoundEven((255 - grey) / count); };
    if (v > 0) {
        pen->SetColor(color_);
        const int step = stepOf(v);
        for (int i = 1; i <= v; ++i) {
            // Rows start at the bottom edge, and each one reaches one pixel further right, so the
            // rows end in a diagonal at the corner.
            const int y = r.Bottom + i - 1;
            const int x0 = r.Left + h;
            const int x1 = r.Right + h + i - v - 1;
            if (projects)
                canvas.HorizontalLineAtDepth(x0, x1, y, depth);
            else
                canvas.HorizontalLine(x0, x1, y);
            // Each later row is brighter by one step, so the shadow fades out away from the shape.
            pen->SetColor(ColorBrighter(pen->Color(), step));
        }
    }
    if (h > 0) {
        pen->SetColor(color_);
        const int step = stepOf(h);
        for (int i = 1; i <= h; ++i) {
            const int x = r.Right + i - 1;
            const int y0 = r.Top + v;
            const int y1 = r.Bottom + v + i - h - 1;
            // A dot one pixel left of and above each column's end is drawn in that column's color,
            // before the color is brightened.
            const int px = r.Right + i - 2;
            const int py = r.Bottom + v + i - h - 2;
            if (projects) {
                canvas.VerticalLineAtDepth(x, y0, y1, depth);
                canvas.SetPixelAtDepth(px, py, depth, pen->Color());
            } else {
                canvas.VerticalLine(x, y0, y1);
                canvas.SetPixel(px, py, pen->Color());
            }
            pen->SetColor(ColorBrighter(pen->Color(), step));
        }
    }
}
