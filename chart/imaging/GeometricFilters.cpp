// The geometric filters, the filter registration and the hooks the drawing layer waits for.

#include "chart/draw/ChartTypes.h"
#include "chart/draw/DrawLibrary.h"
#include "chart/draw/Gradient.h"
#include "chart/imaging/Filters.h"
#include "chart/imaging/ImageFiltered.h"
#include "chart/imaging/Resample.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A new bitmap of the given size in the pixel format of like (24-bit without one), filled with
// colour.
std::unique_ptr<TBitmap> NewBitmap(int w, int h, const TBitmap* like = nullptr,
                                   TColor fill = clWhite) {
    // Both sides are at least one pixel, and the format follows like (24-bit without one), so that
    // CopyPixel can move whole pixels between like and the new bitmap.
    auto b = std::make_unique<TBitmap>(std::max(w, 1), std::max(h, 1),
                                       like != nullptr ? like->PixelFormat() : pf24bit);
    if (like != nullptr)
        b->SetAlphaFormat(like->AlphaFormat());
    // Only a colour other than white is painted; with white the bitmap comes back as it was made.
    if (fill != clWhite) {
        b->Canvas()->Brush()->SetColor(fill);
        b->Canvas()->FillRect({0, 0, w, h});
        b->Canvas()->Flush();
    }
    return b;
}

// Copies one pixel of pixelBytes between two bitmaps of the same pixel format.
void CopyPixel(const TBitmap& from, int fx, int fy, TBitmap& to, int tx, int ty, int pixelBytes) {
    std::memcpy(to.ScanLine(ty) + tx * pixelBytes, from.ScanLine(fy) + fx * pixelBytes,
                static_cast<std::size_t>(pixelBytes));
}

// bitmap takes result's size, pixel format and pixels.
void Replace(TBitmap& bitmap, const TBitmap& result) {
    bitmap.Assign(result);
}

} // namespace

// ---- rows and columns ---------------------------------------------------------------------------

void TFlipFilter::Apply(TBitmap& bitmap, const TRect& r) {
    // Swaps the byte runs of row Top + k and row Bottom - k: for rows 0 to 4 that is 0 with 4 and
    // 1 with 3, and the middle row stays.
    BuildLines(bitmap);
    const int left = r.Left * pixelBytes_;
    // The rectangle is inclusive, so n bytes cover Right - Left + 1 pixels: Left 2, Right 5 at 3
    // bytes a pixel give 12.
    const int n = (r.Right - r.Left + 1) * pixelBytes_;
    for (int k = 0; k < (r.Bottom - r.Top + 1) / 2; ++k)
        std::swap_ranges(lines_[r.Top + k] + left, lines_[r.Top + k] + left + n,
                         lines_[r.Bottom - k] + left);
}

// Reverses each row inside the rectangle by swapping whole pixels from both ends inwards; with an
// odd width the middle pixel stays.
void TReverseFilter::Apply(TBitmap& bitmap, const TRect& r) {
    BuildLines(bitmap);
    for (int y = r.Top; y <= r.Bottom; ++y)
        for (int k = 0; k < (r.Right - r.Left + 1) / 2; ++k)
            std::swap_ranges(lines_[y] + (r.Left + k) * pixelBytes_,
                             lines_[y] + (r.Left + k + 1) * pixelBytes_,
                             lines_[y] + (r.Right - k) * pixelBytes_);
}

void TMosaicFilter::Apply(TBitmap& bitmap, const TRect& r) {
    // With a step below 1 the starts list could never pass the end.
    if (Amount < 1)
        return;
    BuildLines(bitmap);
    // Blocks start every Amount pixels while the start is below (end - Amount); the last block
    // runs to the end.
    auto starts = [this](int from, int to) {
        std::vector<int> s{from};
        while (s.back() < to - Amount)
            s.push_back(s.back() + Amount);
        return s;
    };
    // From 0 to 9 with Amount 4 the starts are 0, 4 and 8, so the blocks are 0-3, 4-7 and 8-9.
    const std::vector<int> xs = starts(r.Left, r.Right);
    const std::vector<int> ys = starts(r.Top, r.Bottom);
    for (std::size_t by = 0; by < ys.size(); ++by) {
        const int y1 = by + 1 < ys.size() ? ys[by + 1] - 1 : r.Bottom;
        for (std::size_t bx = 0; bx < xs.size(); ++bx) {
            const int x1 = bx + 1 < xs.size() ? xs[bx + 1] - 1 : r.Right;
            const TRect block{xs[bx], ys[by], x1, y1};
            // Only the first three bytes of a pixel are averaged; a fourth byte keeps its value.
            long sum[3] = {0, 0, 0};
            for (int y = block.Top; y <= block.Bottom; ++y)
                for (int x = block.Left; x <= block.Right; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += lines_[y][x * pixelBytes_ + c];
            // count is the block's pixel count; each channel becomes its sum times 1 / count,
            // rounded to even.
            const double count = (x1 - xs[bx] + 1.0) * (y1 - ys[by] + 1.0);
            for (int y = block.Top; y <= block.Bottom; ++y)
                for (int x = block.Left; x <= block.Right; ++x)
                    for (int c = 0; c < 3; ++c)
                        lines_[y][x * pixelBytes_ + c] =
                            static_cast<std::uint8_t>(RoundEven(sum[c] * (1 / count)));
        }
    }
}

void TBevelFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Bright", &TBevelFilter::Bright).Default(64);
    p.Add("Size", &TBevelFilter::Size).Default(15);
}

void TBevelFilter::Apply(TBitmap& bitmap, const TRect& r) {
    BuildLines(bitmap);
    auto shift = [](std::uint8_t* p, int d) {
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>(std::clamp(p[c] + d, 0, 255));
    };
    // Rings past the middle change nothing; a huge size stops there.
    const int rings = std::min(Size, std::max(r.Right - r.Left, r.Bottom - r.Top) / 2 + 1);
    // Ring k lightens row Top + k and column Left + k and darkens row Bottom - k and column Right
    // - k; a rectangle 0..9 each way takes at most 5 rings.
    for (int k = 0; k < rings; ++k) {
        // Rows are shifted only while the ring lies above the middle, so the top and bottom edges
        // never land on the same row.
        if (k < (r.Bottom - r.Top) / 2)
            for (int x = r.Left + k; x <= r.Right - k; ++x) {
                shift(lines_[r.Top + k] + x * pixelBytes_, Bright);
                shift(lines_[r.Bottom - k] + x * pixelBytes_, -Bright);
            }
        // The columns start one row below row Top + k, so the top corners take only the top row's
        // shift.
        if (k < (r.Right - r.Left) / 2)
            for (int y = r.Top + k + 1; y <= r.Bottom - k; ++y) {
                shift(lines_[y] + (r.Left + k) * pixelBytes_, Bright);
                shift(lines_[y] + (r.Right - k) * pixelBytes_, -Bright);
            }
    }
}

// ---- size changes -------------------------------------------------------------------------------

void TResizeFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Height", &TResizeFilter::Height).Default(0);
    p.Add("Width", &TResizeFilter::Width).Default(0);
}

// The rectangle is ignored: the whole bitmap is resampled into a new Width x Height 24-bit bitmap
// that replaces it; a zero or negative size leaves it alone.
void TResizeFilter::Apply(TBitmap& bitmap, const TRect&) {
    if (Width <= 0 || Height <= 0)
        return;
    auto result = NewBitmap(Width, Height);
    ResampleBitmap(bitmap, *result);
    Replace(bitmap, *result);
}

void TCropFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Left", &TCropFilter::Left).Default(0);
    p.Add("Smooth", &TCropFilter::Smooth).Default(false);
    p.Add("Top", &TCropFilter::Top).Default(0);
}

// Takes Width x Height pixels from Left, Top and stretches them back over the whole bitmap, whose
// size stays the same.
void TCropFilter::Apply(TBitmap& bitmap, const TRect&) {
    if (Width <= 0 || Height <= 0)
        return;
    // A clipped copy: the part of the area that lies outside the source stays white.
    auto area = NewBitmap(Width, Height, &bitmap);
    area->Canvas()->CopyRect({0, 0, Width, Height}, bitmap.Canvas(),
                             {Left, Top, Left + Width, Top + Height});
    area->Canvas()->Flush();
    // Smooth resamples, which makes the bitmap 24-bit and changes nothing when either side of
    // either bitmap is one pixel; otherwise the canvas stretches the area.
    if (Smooth) {
        ResampleBitmap(*area, bitmap);
    } else {
        bitmap.Canvas()->StretchDraw({0, 0, bitmap.Width(), bitmap.Height()}, area.get());
        bitmap.Canvas()->Flush();
    }
}

void TZoomFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Percent", &TZoomFilter::Percent).Default(10);
    p.Add("Smooth", &TZoomFilter::Smooth).Default(false);
}

void TZoomFilter::Apply(TBitmap& bitmap, const TRect& r) {
    const int w = r.Right - r.Left + 1;
    const int h = r.Bottom - r.Top + 1;
    // Percent is split between both sides: w 200 at Percent 10 gives dx = 10, so the crop keeps
    // 180 pixels and stretches them back to 200.
    const int dx = RoundEven(w * Percent * 0.005);
    const int dy = RoundEven(h * Percent * 0.005);
    TFilterItems items;
    auto* crop = items.Add<TCropFilter>();
    crop->Width = std::max(1, w - 2 * dx);
    crop->Height = std::max(1, h - 2 * dy);
    crop->Smooth = Smooth;
    // When the rectangle is the whole bitmap, the crop works in place at the rectangle's offset.
    if (bitmap.Width() == w && bitmap.Height() == h) {
        crop->Left = r.Left + dx;
        crop->Top = r.Top + dy;
        crop->ApplyTo(bitmap);
        return;
    }
    // Otherwise the rectangle is copied out, cropped from its own corner and drawn back at r.Left,
    // r.Top, so the rest of the bitmap keeps its pixels.
    auto part = NewBitmap(w, h, &bitmap);
    part->Canvas()->CopyRect({0, 0, w, h}, bitmap.Canvas(),
                             {r.Left, r.Top, r.Right + 1, r.Bottom + 1});
    part->Canvas()->Flush();
    crop->Left = dx;
    crop->Top = dy;
    crop->ApplyTo(*part);
    bitmap.Canvas()->Draw(r.Left, r.Top, part.get());
    bitmap.Canvas()->Flush();
}

void TTileFilter::DeclareProperties(TPropertyList& p) {
    p.Add("NumCols", &TTileFilter::NumCols).Default(3);
    p.Add("NumRows", &TTileFilter::NumRows).Default(3);
}

void TTileFilter::Apply(TBitmap& bitmap, const TRect& r) {
    // The clamped counts are written back into the properties, so a stored zero becomes 1.
    NumCols = std::max(NumCols, 1);
    NumRows = std::max(NumRows, 1);
    // Tile sizes round down: 100 pixels in 3 columns give tiles of 33 at x 0, 33 and 66, and
    // column 99 keeps what it had.
    const int tw = (r.Right - r.Left + 1) / NumCols;
    const int th = (r.Bottom - r.Top + 1) / NumRows;
    if (tw < 1 || th < 1)
        return;
    auto tile = NewBitmap(tw, th);
    // The whole bitmap, not only the rectangle, shrinks into one tile, and the tiles are placed
    // from the bitmap's corner at 0, 0.
    ResampleBitmap(bitmap, *tile);
    for (int row = 0; row < NumRows; ++row)
        for (int col = 0; col < NumCols; ++col)
            bitmap.Canvas()->Draw(tw * col, th * row, tile.get());
    bitmap.Canvas()->Flush();
}

void TMirrorFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Direction", &TMirrorFilter::Direction).Default(mdDown);
}

void TMirrorFilter::Apply(TBitmap& bitmap, const TRect&) {
    BuildLines(bitmap);
    const int w = bitmap.Width(), h = bitmap.Height();
    // Down and up stack the picture over or under its flipped copy; left and right set it beside
    // its reversed copy.
    const bool vertical = Direction == mdDown || Direction == mdUp;
    TBitmap turned;
    turned.Assign(bitmap);
    TFilterItems items;
    TPlotFilter* f = vertical ? static_cast<TPlotFilter*>(items.Add<TFlipFilter>())
                              : static_cast<TPlotFilter*>(items.Add<TReverseFilter>());
    f->ApplyTo(turned);
    // Twice as high or twice as wide: 100 x 50 to the right gives 200 x 50, with the picture at x
    // 0 and the reversed copy at x 100.
    auto result = NewBitmap(vertical ? w : 2 * w, vertical ? 2 * h : h, &bitmap);
    const bool plainFirst = Direction == mdDown || Direction == mdRight;
    TCanvas* c = result->Canvas();
    c->Draw(0, 0, plainFirst ? &bitmap : &turned);
    c->Draw(vertical ? 0 : w, vertical ? h : 0, plainFirst ? &turned : &bitmap);
    c->Flush();
    Replace(bitmap, *result);
}

void TRotateFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Angle", &TRotateFilter::Angle);
    p.Add("AutoSize", &TRotateFilter::AutoSize).Default(true);
    p.Add("BackColor", &TRotateFilter::BackColor).Default(clWhite);
}

void TRotateFilter::Apply(TBitmap& bitmap, const TRect&) {
    // Reduced below 360 in one step, so that a huge stored angle cannot keep the loop going.
    double angle = Angle > 360 ? std::fmod(Angle, 360.0) : Angle;
    if (angle == 0 || angle == 360)
        return;
    // A half turn is a flip plus a reverse, exact and at the same size.
    if (angle == 180) {
        TFilterItems items;
        items.Add<TFlipFilter>()->ApplyTo(bitmap);
        items.Add<TReverseFilter>()->ApplyTo(bitmap);
        return;
    }
    BuildLines(bitmap);
    const int w = bitmap.Width(), h = bitmap.Height();
    // The sine and cosine of 360 - angle drive both the AutoSize box and the mapping from each
    // destination pixel back to its source.
    const float a = static_cast<float>((360 - angle) * (3.14159265358979f / 180));
    const float c = std::cos(a), s = std::sin(a);
    int nw = w, nh = h;
    // Quarter turns swap width and height whatever AutoSize says.
    if (angle == 90 || angle == 270) {
        nw = h;
        nh = w;
    } else if (AutoSize) {
        // The sign of s * c picks the bounding-box form: w 100, h 50 at 30 degrees gives c 0.866,
        // s -0.5, so nw = |86.6 + 25| = 112 and nh = |-50 - 43.3| = 93. Without AutoSize the size
        // is kept and the corners are cut off.
        if (s * c > 0) {
            nw = std::abs(RoundEven(w * c + h * s));
            nh = std::abs(RoundEven(w * s + h * c));
        } else {
            nw = std::abs(RoundEven(w * c - h * s));
            nh = std::abs(RoundEven(w * s - h * c));
        }
    }
    // clNone cannot be painted, so that case starts white.
    auto result = NewBitmap(nw, nh, &bitmap, BackColor == clNone ? clWhite : BackColor);
    // Without a back colour the uncovered corners are see-through (the bitmap's transparent
    // colour is its bottom-left pixel's).
    if (BackColor == clNone)
        result->SetTransparent(true);
    // A one-pixel bitmap skips the mapping and comes back as the fill alone.
    if (w > 1 || h > 1) {
        // Each destination pixel fetches its source, so the result has no holes; a pixel whose
        // source falls outside keeps the fill.
        for (int j = 0; j < nh; ++j)
            for (int i = 0; i < nw; ++i) {
                int sx, sy;
                if (angle == 90) { // clockwise: source (x, y) lands at (h - 1 - y, x)
                    sx = j;
                    sy = h - 1 - i;
                } else if (angle == 270) { // (x, y) lands at (y, w - 1 - x)
                    sx = w - 1 - j;
                    sy = i;
                } else {
                    // Offsets from the destination's centre are turned back, moved to the source's
                    // centre and rounded to the nearest pixel.
                    const float o = static_cast<float>(i - nw / 2);
                    const float l = static_cast<float>(j - nh / 2);
                    sx = RoundEven(o * c - l * s + w / 2);
                    sy = RoundEven(o * s + l * c + h / 2);
                }
                if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                    CopyPixel(bitmap, sx, sy, *result, i, j, pixelBytes_);
            }
    }
    Replace(bitmap, *result);
}

// ---- registration and hooks ---------------------------------------------------------------------

const std::vector<TClass>& FilterClasses() {
    static const std::vector<TClass> classes = {
        TInvertFilter::StaticClass(),    TGrayScaleFilter::StaticClass(),
        TMosaicFilter::StaticClass(),    TFlipFilter::StaticClass(),
        TReverseFilter::StaticClass(),   TBrightnessFilter::StaticClass(),
        TContrastFilter::StaticClass(),  TColorFilter::StaticClass(),
        THueLumSatFilter::StaticClass(), TBlurFilter::StaticClass(),
        TSharpenFilter::StaticClass(),   TGammaCorrectionFilter::StaticClass(),
        TEmbossFilter::StaticClass(),    TSoftenFilter::StaticClass(),
        TCropFilter::StaticClass(),      TResizeFilter::StaticClass(),
        TRotateFilter::StaticClass(),    TMirrorFilter::StaticClass(),
        TTileFilter::StaticClass(),      TBevelFilter::StaticClass(),
        TZoomFilter::StaticClass()};
    return classes;
}

namespace {
int starts = 0;
} // namespace

void StartChartImaging() {
    // Only the first call registers: after Start, Start the count is 2, and the first Stop only
    // brings it back to 1.
    if (starts++ > 0)
        return;
    for (TClass c : FilterClasses())
        RegisterClass(c);
    RegisterClass(TImageFiltered::StaticClass());
    // The drawing layer rotates gradient bitmaps through a TRotateFilter set to the gradient's
    // angle.
    GradientRotateHook() = [](const TCustomPlotGradient& gradient, TBitmap& bitmap) {
        TFilterItems items;
        auto* rotate = items.Add<TRotateFilter>();
        rotate->Angle = gradient.Angle();
        rotate->ApplyTo(bitmap);
    };
    // Shadows are blurred only inside the given rectangle, in steps passes, and the canvas is
    // refreshed because the blur writes through row pointers.
    ShadowBlurHook() = [](TBitmap& bitmap, int left, int top, int right, int bottom, int steps) {
        TFilterItems items;
        auto* blur = items.Add<TBlurFilter>();
        blur->Steps = steps;
        blur->Apply(bitmap, {left, top, right, bottom});
        bitmap.Canvas()->Refresh();
    };
}

void StopChartImaging() {
    // A Stop without a matching Start does nothing; the hooks are cleared before the classes they
    // use are unregistered.
    if (starts == 0 || --starts > 0)
        return;
    GradientRotateHook() = nullptr;
    ShadowBlurHook() = nullptr;
    for (TClass c : FilterClasses())
        UnRegisterClass(c);
    UnRegisterClass(TImageFiltered::StaticClass());
}
