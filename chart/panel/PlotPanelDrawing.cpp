// The chart panel's drawing: the paint, the drawing cycle with its back buffer, drawing between
// paints, the plot rectangle inside margins, frame and shadow, and the panel frame.

#include "chart/panel/PlotPanel.h"

#include "platform/graphics/Bitmap.h"

#include <algorithm>

namespace {

// Marks the panel as drawing for the guard's life, also when the drawing raises.
class TDrawingScope {
public:
    // The earlier value is kept so that a nested scope leaves drawing_ true until the outer scope
    // ends.
    explicit TDrawingScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~TDrawingScope() { flag_ = was_; }
    TDrawingScope(const TDrawingScope&) = delete;
    TDrawingScope& operator=(const TDrawingScope&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

// ---- painting -----------------------------------------------------------------------------------

void TCustomPlotPanel::Paint() {
    // Printing draws through other calls, so a paint does nothing meanwhile.
    if (isPrinting_)
        return;
    TCanvas3D& dc = *drawCanvas_;
    // Drawing into other canvases may leave another canvas attached, so each paint reattaches the
    // window's canvas.
    dc.AttachCanvas(Canvas());
    const TRect client{0, 0, ClientWidth(), ClientHeight()};
    // A buffer of another size than the window (resized since) is drawn again.
    auto* buffered = dynamic_cast<TPlotCanvas3D*>(&dc);
    // A canvas without a buffer, or with none made yet, counts as fitting. Example: a 400 x 250
    // buffer with a 400 x 260 client area is marked stale.
    const bool fits = buffered == nullptr || buffered->Buffer() == nullptr ||
                      (buffered->Buffer()->Width() == client.Width() &&
                       buffered->Buffer()->Height() == client.Height());
    if (!fits)
        dc.SetBufferStale();
    // When the buffer cannot be copied to the window, the whole drawing cycle runs.
    if (!dc.RepaintFromBuffer())
        DrawPanel(Canvas(), client);
}

void TCustomPlotPanel::Invalidate() {
    // While the panel draws, a change the drawing itself makes is part of that drawing.
    if (!repaintEnabled_ || drawing_)
        return;
    drawCanvas_->SetBufferStale();
    TCustomPanelNoCaption::Invalidate();
}

void TCustomPlotPanel::DrawPanel(TCanvas* canvas, const TRect& rect) {
    TDrawingScope scope(drawing_);
    TCanvas3D& dc = *drawCanvas_;
    // A panel without a colour leaves what it does not draw to what lies under it.
    if (auto* buffered = dynamic_cast<TPlotCanvas3D*>(&dc))
        buffered->SetSeeThrough(Color() == clNone);
    try {
        // The order matters: BeginDrawing yields panelBounds_, which CalcPlotRect uses;
        // RecalcPlotSize then clamps the result and sets the sizes the chart uses. DrawOverChart
        // comes last so the zoom band sits on top.
        panelBounds_ = dc.BeginDrawing(canvas, view3DOptions_.get(), view3D_, rect);
        CalcPlotRect();
        RecalcPlotSize();
        DrawToRect(panelBounds_);
        DrawOverChart();
    } catch (...) {
        // Nothing half drawn is kept: the next paint draws again.
        dc.SetBufferStale();
        // BeginDrawing may have attached the target canvas, so the window's canvas is put back.
        dc.AttachCanvas(Canvas());
        throw;
    }
    // The scope restores drawing_ only after FinishDrawing, so an Invalidate made while the buffer
    // is shown is ignored too.
    dc.FinishDrawing(canvas, Canvas(), rect);
}

bool TCustomPlotPanel::DrawOverBuffer(const TRect& area,
                                      const std::function<void(TCanvas3D&)>& draw) {
    auto* dc = dynamic_cast<TPlotCanvas3D*>(drawCanvas_.get());
    // If any of these tests fails, the panel falls back to a full repaint. While drawing_ is set,
    // Invalidate itself returns at once, and the drawing in progress covers the change.
    if (dc == nullptr || dc->Buffer() == nullptr || dc->BufferStale() ||
        !dc->GetBufferedDisplay() || drawing_) {
        // The next drawing shows it.
        Invalidate();
        return false;
    }
    // The previous canvas is restored both after a normal return and when draw raises.
    TCanvas* previous = dc->Canvas();
    dc->AttachCanvas(dc->Buffer()->Canvas());
    try {
        draw(*dc);
    } catch (...) {
        dc->AttachCanvas(previous);
        throw;
    }
    dc->AttachCanvas(previous);
    TRect dirty = area;
    // Example: area (10, 10, 50, 30) repaints (9, 9, 51, 31).
    InflateRect(dirty, 1, 1);
    InvalidateRect(dirty);
    return true;
}

bool TCustomPlotPanel::ClippingAllowed() {
    if (drawCanvas_->RendersTrue3D())
        return false;
    const bool metafile = drawCanvas_->MetafileOutput();
    // In short: on screen, clipping is allowed; when printing, it depends on ClipWhenPrinting; for
    // a metafile, on ClipWhenMetafiling.
    return (!isPrinting_ && !metafile) || (isPrinting_ && ClipWhenPrinting) ||
           (metafile && ClipWhenMetafiling);
}

// ---- the plot rectangle -------------------------------------------------------------------------

int TCustomPlotPanel::FrameWidth() const {
    // Example: BorderWidth 2, both bevels of width 1 and a visible pen of width 1 give 5.
    int width = BorderWidth();
    if (BevelInner() != bvNone)
        width += BevelWidth();
    if (BevelOuter() != bvNone)
        width += BevelWidth();
    if (border_->Visible())
        width += border_->Width();
    return width;
}

void TCustomPlotPanel::CalcPlotRect() {
    // The frame is computed even for a fixed rectangle.
    const int frame = FrameWidth();
    if (fixedPlotRect_)
        return;
    const TRect& b = panelBounds_;
    auto pixels = [&](int side, int extent) {
        const int m = margins_[static_cast<std::size_t>(side)];
        // Percent margins are taken with integer division: on bounds (0, 0, 400, 250) with frame
        // 0, margins 3, 4, 3, 4 give (12, 10, 388, 240).
        return marginUnits_ == muPixels ? m : m * extent / 100;
    };
    const int w = b.Right - b.Left, h = b.Bottom - b.Top;
    plotRect_ = {b.Left + pixels(0, w) + frame, b.Top + pixels(1, h) + frame,
                 b.Right - pixels(2, w) - frame, b.Bottom - pixels(3, h) - frame};
    if (shadow_->Visible()) {
        const int hs = shadow_->HorizSize(), vs = shadow_->VertSize();
        // A shadow of size 0 or less widens the left side instead of the right: with hs = -3, Left
        // grows by 6. Vertical sizes below 1 act the same way on Top.
        if (hs <= 0)
            plotRect_.Left -= 2 * hs;
        else
            plotRect_.Right -= 2 * hs;
        if (vs < 1)
            plotRect_.Top -= 2 * vs;
        else
            plotRect_.Bottom -= 2 * vs;
    }
}

void TCustomPlotPanel::RecalcPlotSize() {
    TRect& r = plotRect_;
    if (!fixedPlotRect_) {
        // Only Left and Top are clamped to the bounds.
        r.Left = std::max(r.Left, panelBounds_.Left);
        r.Top = std::max(r.Top, panelBounds_.Top);
        // An inverted side becomes 1 pixel wide, while an empty one takes the whole control width:
        // Left = Right = 50 gives Right = 50 + Width(). Heights work the same way.
        if (r.Right < r.Left)
            r.Right = r.Left + 1;
        else if (r.Right == r.Left)
            r.Right = r.Left + Width();
        if (r.Bottom < r.Top)
            r.Bottom = r.Top + 1;
        else if (r.Bottom == r.Top)
            r.Bottom = r.Top + Height();
    }
    plotWidth_ = r.Right - r.Left;
    plotHeight_ = r.Bottom - r.Top;
    // The centres truncate: Left 12 and Right 387 give 199.
    plotXCenter_ = (r.Left + r.Right) / 2;
    plotYCenter_ = (r.Top + r.Bottom) / 2;
}

// ---- the frame ----------------------------------------------------------------------------------

void DrawBevelFrame(TCanvas3D& canvas, TPanelBevel bevel, TRect& rect, int round, int width) {
    if (bevel == bvNone)
        return;
    // bvSpace draws highlight on every side.
    const TColor topLeft = bevel == bvLowered ? clBtnShadow : clBtnHighlight;
    const TColor bottomRight = bevel == bvRaised ? clBtnShadow : clBtnHighlight;
    if (round <= 0) {
        canvas.BevelFrame(rect, topLeft, bottomRight, width);
        return;
    }
    // A rounded bevel is a single outline in the top-left colour, inset by 1, after which rect
    // shrinks by width more.
    canvas.Pen()->SetColor(topLeft);
    InflateRect(rect, -1, -1);
    canvas.RoundRect(rect, round, round);
    InflateRect(rect, -width, -width);
}

void TCustomPlotPanel::DrawPanelFrame(TRect rect) {
    TCanvas3D& dc = *drawCanvas_;
    dc.FreezeRotation();
    dc.Brush()->SetStyle(bsClear);
    if (border_->Visible()) {
        const bool dots = border_->SmallDots();
        int a = 1;
        if (!dots) {
            // A wide pen is moved inside the rectangle. Example: width 4 gives a = 3, so Left and
            // Top move in by 2 and Right and Bottom by 1, and a becomes 1; the ++a below then
            // shrinks rect by 2 in all.
            a = border_->Width() - 1;
            if (a > 0) {
                rect.Left += a - a / 2;
                rect.Top += a - a / 2;
                rect.Right -= a / 2;
                rect.Bottom -= a / 2;
                a /= 2;
            }
        }
        dc.SelectPenColored(border_.get(), border_->Color());
        if (borderRound_ <= 0) {
            dc.Rectangle(rect);
            if (!dots)
                ++a;
        } else {
            // For a rounded border, the right and bottom edges move in by one pixel.
            --rect.Right;
            --rect.Bottom;
            dc.RoundRect(rect, borderRound_, borderRound_);
        }
        InflateRect(rect, -a, -a);
    }
    // While printing, the bevels and the border width are drawn only when PrintPanelBackground is
    // true.
    if (!isPrinting_ || PrintPanelBackground) {
        dc.Pen()->SetStyle(psSolid);
        dc.Pen()->SetWidth(1);
        dc.Pen()->SetMode(pmCopy);
        DrawBevelFrame(dc, BevelOuter(), rect, borderRound_, BevelWidth());
        if (BorderWidth() != 0)
            dc.BevelFrame(rect, Color(), Color(), BorderWidth());
        DrawBevelFrame(dc, BevelInner(), rect, borderRound_, BevelWidth());
    }
    dc.ThawRotation();
}
