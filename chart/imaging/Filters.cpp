/*
 * Carries out the per-pixel and kernel image filters, plus an integer conversion to and from hue,
 * lightness and saturation on a 0..240 scale. Each per-pixel Apply calls BuildLines, then walks
 * the inclusive rectangle with EachPixel, changing only bytes 0..2 (blue, green, red). A fourth
 * byte in 32-bit pixels is therefore left as it was. Brightness, colour and
 * hue-luminance-saturation return before BuildLines when their amounts are all zero. The kernel
 * filters only load fixed weights and then hand over to TConvolveFilter::Apply.
 */
#include "chart/imaging/Filters.h"

#include "chart/draw/ChartTypes.h"
#include "chart/imaging/Resample.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace {

// Saturates instead of wrapping: 250 + 10 gives 255 and 3 - 8 gives 0.
std::uint8_t Clamp(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Calls f(pixel) for each pixel of r in rows of pixels of the given bytes; pixel[0..2] are blue,
// green, red.
template <class F>
void EachPixel(const std::vector<std::uint8_t*>& lines, int pixelBytes, const TRect& r, F f) {
    // Both edges of r are included, and r is not clipped here, so it must lie within the rows in
    // lines.
    for (int y = r.Top; y <= r.Bottom; ++y)
        for (int x = r.Left; x <= r.Right; ++x)
            f(lines[y] + x * pixelBytes);
}

// Called at every Apply, so any Weights set some other way are replaced before the convolution
// runs.
void SetKernel(TConvolveFilter& f, std::array<float, 9> weights) {
    f.Weights = weights;
}

} // namespace

// ---- per pixel ----------------------------------------------------------------------------------

void TInvertFilter::Apply(TBitmap& bitmap, const TRect& r) {
    // lines_ and pixelBytes_ are read by the lambda, so they must be built before the walk starts.
    BuildLines(bitmap);
    EachPixel(lines_, pixelBytes_, r, [](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>(255 - p[c]);
    });
}

void TGrayScaleFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Method", &TGrayScaleFilter::Method).Default(gmSimple);
}

void TGrayScaleFilter::Apply(TBitmap& bitmap, const TRect& r) {
    BuildLines(bitmap);
    EachPixel(lines_, pixelBytes_, r, [this](std::uint8_t* p) {
        const int b = p[0], g = p[1], red = p[2];
        int v;
        // gmSimple truncates, so (10 + 20 + 31) / 3 gives 20. gmEye rounds a weighted sum whose
        // weights add to 1. The last branch uses weights 11, 16 and 5, which add to 32, so the
        // shift by 5 divides by 32: white gives 32 x 255 >> 5 = 255.
        if (Method == gmSimple)
            v = (b + g + red) / 3;
        else if (Method == gmEye)
            v = RoundEven(0.3 * red + 0.59 * g + 0.11 * b);
        else
            v = (11 * red + 16 * g + 5 * b) >> 5;
        p[0] = p[1] = p[2] = Clamp(v);
    });
}

void TAmountFilter::DeclareProperties(TPropertyList& p) {
    // Default(5) must match the constructor's default amount, and Percent's default must match its
    // field initializer.
    p.Add("Amount", &TAmountFilter::Amount).Default(5);
    p.Add("Percent", &TAmountFilter::Percent).Default(true);
}

void TMosaicFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Amount", &TMosaicFilter::Amount).Default(8);
}

void TGammaCorrectionFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Amount", &TGammaCorrectionFilter::Amount).Default(70);
}

void TBrightnessFilter::Apply(TBitmap& bitmap, const TRect& r) {
    // An amount of 0 leaves the bitmap untouched and skips building the rows.
    if (Amount == 0)
        return;
    BuildLines(bitmap);
    // With Percent, Amount is a share of 255: 20 gives 0.2 x 255 = 51 added to each channel;
    // without it, Amount itself is added.
    const int d = Percent ? RoundEven(static_cast<float>(Amount * 0.01f * 255.0f)) : Amount;
    EachPixel(lines_, pixelBytes_, r, [d](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = Clamp(p[c] + d);
    });
}

void TContrastFilter::Apply(TBitmap& bitmap, const TRect& r) {
    BuildLines(bitmap);
    // Pushes each channel away from 128. With Percent and Amount 50, v = 200 gives RoundEven(100)
    // x 72 / 256 = 28, so 228. Without Percent, Amount 100 gives the same 28. The integer division
    // truncates toward zero on both sides of 128.
    const double f = Amount * 0.01;
    EachPixel(lines_, pixelBytes_, r, [&](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c) {
            const int v = p[c];
            p[c] = Percent ? Clamp(v + RoundEven(v * f) * (v - 128) / 256)
                           : Clamp(v + Amount * (v - 128) / 256);
        }
    });
}

void TColorFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Blue", &TColorFilter::Blue).Default(0);
    p.Add("Green", &TColorFilter::Green).Default(0);
    p.Add("Red", &TColorFilter::Red).Default(0);
}

void TColorFilter::Apply(TBitmap& bitmap, const TRect& r) {
    if (Red == 0 && Green == 0 && Blue == 0)
        return;
    BuildLines(bitmap);
    EachPixel(lines_, pixelBytes_, r, [this](std::uint8_t* p) {
        p[0] = Clamp(p[0] + Blue);
        p[1] = Clamp(p[1] + Green);
        p[2] = Clamp(p[2] + Red);
    });
}

void TGammaCorrectionFilter::Apply(TBitmap& bitmap, const TRect& r) {
    BuildLines(bitmap);
    // The floor of 0.001 keeps 1 / g finite when Amount is 0. Amount 70 gives an exponent of about
    // 1.43, so 128 maps to 95.
    const double g = std::max(std::abs(Amount) / 100.0, 0.001);
    std::uint8_t table[256];
    // Entry 0 is set directly and stays 0 for every exponent; the table is built once per Apply,
    // and each channel is then a single lookup.
    table[0] = 0;
    for (int i = 1; i < 256; ++i)
        table[i] = Clamp(RoundEven(255 * std::pow(i / 255.0, 1 / g)));
    EachPixel(lines_, pixelBytes_, r, [&](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = table[p[c]];
    });
}

// ---- hue, luminance, saturation on the 0..240 scale ---------------------------------------------

namespace {

constexpr int kHls = 240;
constexpr int kRgb = 255;
// Grey pixels get this hue, 160, since they have no hue of their own.
constexpr int kUndefinedHue = kHls * 2 / 3;

// Integer conversion that rounds each division by first adding half the divisor. Pure red (255, 0,
// 0) gives l = 61455 / 510 = 120, s = 61327 / 255 = 240, and rd = 0, gd = bd = 40, so h = 0.
void RgbToHls(int r, int g, int b, int& h, int& l, int& s) {
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    l = ((mx + mn) * kHls + kRgb) / (2 * kRgb);
    if (mx == mn) {
        s = 0;
        h = kUndefinedHue;
        return;
    }
    // Saturation divides by mx + mn up to half lightness and by 510 - mx - mn above it; neither
    // can be zero once mx differs from mn.
    if (l <= kHls / 2)
        s = ((mx - mn) * kHls + (mx + mn) / 2) / (mx + mn);
    else
        s = ((mx - mn) * kHls + (2 * kRgb - mx - mn) / 2) / (2 * kRgb - mx - mn);
    const int rd = ((mx - r) * (kHls / 6) + (mx - mn) / 2) / (mx - mn);
    const int gd = ((mx - g) * (kHls / 6) + (mx - mn) / 2) / (mx - mn);
    const int bd = ((mx - b) * (kHls / 6) + (mx - mn) / 2) / (mx - mn);
    // When channels tie for the maximum, red is checked first, then green.
    if (r == mx)
        h = bd - gd;
    else if (g == mx)
        h = kHls / 3 + rd - bd;
    else
        h = 2 * kHls / 3 + gd - rd;
    // Brings h back onto the wheel; a hue of exactly 240 is kept, not wrapped.
    if (h < 0)
        h += kHls;
    if (h > kHls)
        h -= kHls;
}

// Wraps the hue once, then reads the hue wheel piece by piece: rising over the first sixth, flat
// at n2 up to half, falling until two thirds, and n1 after that.
double HueToRgb(double n1, double n2, double hue) {
    if (hue < 0)
        hue += kHls;
    if (hue > kHls)
        hue -= kHls;
    if (hue < kHls / 6.0)
        return n1 + ((n2 - n1) * hue + kHls / 12.0) / (kHls / 6.0);
    if (hue < kHls / 2.0)
        return n2;
    if (hue < kHls * 2 / 3.0)
        return n1 + ((n2 - n1) * (kHls * 2 / 3.0 - hue) + kHls / 12.0) / (kHls / 6.0);
    return n1;
}

void HlsToRgb(int h, int l, int s, int& r, int& g, int& b) {
    if (s == 0) {
        r = g = b = std::min(255, RoundEven(l * kRgb / static_cast<double>(kHls)));
        return;
    }
    // For red (0, 120, 240), m2 = 57720 / 240 = 240.5 and m1 = -0.5. Red reads n2 and rounds to
    // 256, which min caps at 255. Green and blue both round to 0.
    const double m2 =
        l <= kHls / 2 ? (l * (kHls + s) + kHls / 2.0) / kHls : l + s - (l * s + kHls / 2.0) / kHls;
    const double m1 = 2.0 * l - m2;
    auto channel = [&](double hue) {
        return std::min(255, RoundEven((HueToRgb(m1, m2, hue) * kRgb + kHls / 2.0) / kHls));
    };
    // Red, green and blue read the wheel at h + 80, h and h - 80.
    r = channel(h + kHls / 3.0);
    g = channel(h);
    b = channel(h - kHls / 3.0);
}

} // namespace

void THueLumSatFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Hue", &THueLumSatFilter::Hue).Default(0);
    p.Add("Luminance", &THueLumSatFilter::Luminance).Default(0);
    p.Add("Saturation", &THueLumSatFilter::Saturation).Default(0);
}

void THueLumSatFilter::Apply(TBitmap& bitmap, const TRect& r) {
    if (Hue == 0 && Luminance == 0 && Saturation == 0)
        return;
    BuildLines(bitmap);
    // Pictures have runs of one colour (flat areas, drawn parts): a pixel like the one before it
    // takes the result made for that one.
    std::uint8_t lastIn[3] = {0, 0, 0};
    std::uint8_t lastOut[3] = {0, 0, 0};
    // Stops the zero-filled cache from matching a first black pixel before any result has been
    // stored.
    bool haveLast = false;
    EachPixel(lines_, pixelBytes_, r, [&](std::uint8_t* p) {
        if (haveLast && p[0] == lastIn[0] && p[1] == lastIn[1] && p[2] == lastIn[2]) {
            std::copy(lastOut, lastOut + 3, p);
            return;
        }
        // The input is recorded before p is overwritten, and the output only after it is written.
        std::copy(p, p + 3, lastIn);
        int h, l, s;
        // Bytes are blue, green, red, so they are passed in reverse order.
        RgbToHls(p[2], p[1], p[0], h, l, s);
        // The hue goes round the wheel in the conversion back (a hue of 250 is 10).
        if (Hue != 0)
            h = std::clamp(h + Hue, 0, 255);
        if (Luminance != 0)
            l = std::clamp(l + Luminance, 0, 255);
        if (Saturation != 0)
            s = std::clamp(s + Saturation, 0, 255);
        int red, green, blue;
        // Lightness and saturation go back as clamped, up to 255; a channel the conversion
        // takes below 0 (a saturation past 240) is 0.
        HlsToRgb(h, l, s, red, green, blue);
        // Clamp turns a channel that the conversion took below 0 into 0.
        p[0] = Clamp(blue);
        p[1] = Clamp(green);
        p[2] = Clamp(red);
        std::copy(p, p + 3, lastOut);
        haveLast = true;
    });
}

// ---- kernels ------------------------------------------------------------------------------------

void TSharpenFilter::Apply(TBitmap& bitmap, const TRect& r) {
    // The weights add to 2 - 8 x 0.125 = 1, so sums are not rescaled, and every weight is a
    // multiple of 1/8.
    const float e = -0.125f;
    SetKernel(*this, {e, e, e, e, 2, e, e, e, e});
    TConvolveFilter::Apply(bitmap, r);
}

void TEmbossFilter::Apply(TBitmap& bitmap, const TRect& r) {
    // The weights add to -1.
    SetKernel(*this, {0, -1, 0, -1, 1, 1, 0, -1, 0});
    TConvolveFilter::Apply(bitmap, r);
}

void TSoftenFilter::Apply(TBitmap& bitmap, const TRect& r) {
    // Averages the centre pixel with its right, lower and lower-right neighbours; the weights add
    // to 4.
    SetKernel(*this, {0, 0, 0, 0, 1, 1, 0, 1, 1});
    TConvolveFilter::Apply(bitmap, r);
}
