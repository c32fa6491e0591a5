#include "chart/imaging/PlotFilter.h"

#include "chart/imaging/Convolution.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>

// ---- convolution --------------------------------------------------------------------------------

TConvolveFilter::TConvolveFilter(TCollection* collection) : TPlotFilter(collection) {}

void TConvolveFilter::Apply(TBitmap& bitmap, const TRect& rect) {
    ConvolveOnce(bitmap, rect);
}

bool TConvolveFilter::ConvolveOnce(TBitmap& bitmap, const TRect& rect) {
    BuildLines(bitmap);
    if (lines_.empty())
        return false;
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    const TRect r{std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, w - 1),
                  std::min(rect.Bottom, h - 1)};
    return Convolve3x3(lines_, pixelBytes_, r, Weights);
}

void TBlurFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Amount", &TBlurFilter::Amount).Default(1);
    p.Add("Steps", &TBlurFilter::Steps).Default(1);
}

void TBlurFilter::Apply(TBitmap& bitmap, const TRect& r) {
    Weights = {1, 1, 1, 1, static_cast<float>(Amount), 1, 1, 1, 1};
    BuildLines(bitmap);
    reuseLines_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{reuseLines_};
    // A pass that changes nothing has reached the blur's fixed point: the passes left would change
    // nothing either, so a stored step count far beyond the editor's range ends early.
    for (int i = 0; i < Steps; ++i)
        if (!ConvolveOnce(bitmap, r))
            break;
}
