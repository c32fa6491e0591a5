/*
 * Saves the pixels under a rectangle when a blend is made and, when DoBlend runs, mixes them back
 * over whatever was drawn there since. Both steps read from the canvas's own off-screen buffer
 * when the canvas is drawing into it, and from its device context otherwise. On metafile output
 * neither step touches pixels. DoBlend passes 100 - transparency to MixBitmaps, so transparency 0
 * leaves the new drawing exactly as drawn.
 */
#include "chart/draw/PlotBlend.h"

#include "chart/draw/DrawLibrary.h"
#include "chart/draw/DrawRoutines.h"
#include "chart/draw/PlotCanvas3D.h"
#include "chart/draw/PlotFont.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>

// Records the text alignment first so that DoBlend can compare against it; SetRectangle then
// captures the pixels.
TPlotBlend::TPlotBlend(TPlotCanvas& canvas, const TRect& r)
    : canvas_(canvas), alignment_(canvas.GetTextAlignment()) {
    SetRectangle(r);
}

TPlotBlend::~TPlotBlend() = default;

namespace {

// The off-screen buffer the canvas draws into. A buffer kept while the chart is drawn unbuffered
// into another canvas (a bitmap of it) is the screen's: the drawing is not there.
TBitmap* OffscreenOf(TPlotCanvas& canvas) {
    auto* c = dynamic_cast<TPlotCanvas3D*>(&canvas);
    TBitmap* buffer = c != nullptr ? c->Buffer() : nullptr;
    return buffer != nullptr && canvas.Canvas() == buffer->Canvas() ? buffer : nullptr;
}

} // namespace

// Example: (-5, 10, -2, 20) becomes (0, 10, 0, 20) and then gets a width of one pixel. A rect
// lying wholly past the canvas's right or bottom edge is clipped to zero size and marked invalid,
// and no bitmap is made.
void TPlotBlend::SetRectangle(const TRect& r) {
    TRect n = NormalizeRect(r);
    n.Left = std::max(n.Left, 0);
    n.Top = std::max(n.Top, 0);
    n.Right = std::max(n.Right, 0);
    n.Bottom = std::max(n.Bottom, 0);
    if (n.Right - n.Left <= 0)
        n.Right = n.Left + 1;
    if (n.Bottom - n.Top <= 0)
        n.Bottom = n.Top + 1;
    const TRect& bounds = canvas_.Bounds();
    n.Right = std::min(n.Right, bounds.Right);
    n.Bottom = std::min(n.Bottom, bounds.Bottom);
    rect_ = n;
    valid_ = n.Width() > 0 && n.Height() > 0;
    if (!valid_)
        return;
    // The bitmap is made even for metafile output, so Saved() is non-null whenever the size is
    // valid.
    saved_ = std::make_unique<TBitmap>(n.Width(), n.Height(), pf24bit);
    // A metafile has no pixels to save.
    if (canvas_.MetafileOutput())
        return;
    TBitmap* offscreen = OffscreenOf(canvas_);
    TCanvas* from = offscreen != nullptr ? offscreen->Canvas() : canvas_.GetDeviceContext();
    saved_->Canvas()->BitBlt(0, 0, n.Width(), n.Height(), from, n.Left, n.Top, cmSrcCopy);
}

void TPlotBlend::DoBlend(TPlotTransparency transparency) {
    if (canvas_.MetafileOutput() || !valid_)
        return;
    TBitmap* offscreen = OffscreenOf(canvas_);
    if (offscreen != nullptr) {
        // Mixed in place: the saved pixels go into the buffer at the rectangle's position.
        MixBitmaps(*saved_, *offscreen, rect_.Left, rect_.Top, 100 - transparency);
    } else {
        // Without a buffer, the screen pixels are copied out, mixed with the saved ones and drawn
        // back.
        TBitmap target(rect_.Width(), rect_.Height(), pf24bit);
        target.Canvas()->BitBlt(0, 0, rect_.Width(), rect_.Height(), canvas_.GetDeviceContext(),
                                rect_.Left, rect_.Top, cmSrcCopy);
        MixBitmaps(*saved_, target, 0, 0, 100 - transparency);
        canvas_.GetDeviceContext()->Draw(rect_.Left, rect_.Top, &target);
    }
    if (canvas_.GetTextAlignment() != alignment_) {
        if (TPlotFont* font = canvas_.CurrentFont())
            canvas_.SelectFont(font);
        canvas_.SetTextAlignment(alignment_);
    }
}

void MixBitmaps(TBitmap& source, TBitmap& destination, int x, int y, double percent) {
    // Both become 24-bit, but for a destination with opacity of its own (a see-through chart's
    // back buffer), which keeps it.
    source.SetPixelFormat(pf24bit);
    if (destination.PixelFormat() != pf32bit || destination.AlphaFormat() == afIgnored)
        destination.SetPixelFormat(pf24bit);
    // Negative offsets are moved to 0 and the area shrinks to the overlap, so nothing is written
    // outside the destination.
    x = std::max(x, 0);
    y = std::max(y, 0);
    const int w = std::min(source.Width(), destination.Width() - x);
    const int h = std::min(source.Height(), destination.Height() - y);
    if (w <= 0 || h <= 0)
        return;
    if (UseAlphaBlendMixing) {
        // Transparency 80 gives percent 20 and an opacity of 255 - 51 = 204 for the saved pixels.
        const int alpha = 255 - RoundEven(percent * 2.55);
        destination.Canvas()->AlphaBlend(x, y, w, h, source.Canvas(), 0, 0, w, h,
                                         static_cast<std::uint8_t>(std::clamp(alpha, 0, 255)));
        return;
    }
    // Pending drawing is flushed before the scan lines are read directly.
    source.Canvas()->Flush();
    destination.Canvas()->Flush();
    const int keep = 100 - RoundEven(percent);
    const int srcStep = source.PixelFormat() == pf24bit ? 3 : 4;
    const int dstStep = destination.PixelFormat() == pf24bit ? 3 : 4;
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* s = source.ScanLine(row);
        std::uint8_t* d = destination.ScanLine(y + row) + x * dstStep;
        for (int col = 0; col < w; ++col, s += srcStep, d += dstStep) {
            if (d[0] == 255 && d[1] == 255 && d[2] == 255)
                d[2] = 254;
            // Only the three colour bytes are mixed; a fourth byte is left as it is. With keep 70,
            // a destination of 200 and a source of 100 give 200 + 70 * -100 / 100 = 130.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(d[c] + keep * (s[c] - d[c]) / 100);
        }
    }
}
