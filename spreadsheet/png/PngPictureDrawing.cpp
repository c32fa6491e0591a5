// TPngPicture as a picture: transparency, drawing, single pixels and resizing.

#include "spreadsheet/png/PngPicture.h"

#include "spreadsheet/png/PngErrors.h"
#include "spreadsheet/png/PngHeaderChunk.h"
#include "spreadsheet/png/PngPaletteChunks.h"
#include "spreadsheet/png/PngRowFormat.h"

#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <cstring>
#include <limits>

TPngTransparencyKind TPngPicture::TransparencyKind() const {
    const TChunkIHDR* header = RequireHeader();
    // The kind follows the colour type. Grey and RGB with tRNS have one transparent colour.
    // Palette images with tRNS may instead have alpha per entry. Every other colour type counts as
    // alpha.
    const TChunktRNS* trns = chunks_.ItemFromClass<TChunktRNS>();
    switch (header->ColourType) {
    case COLOR_GRAYSCALE:
    case COLOR_RGB:
        return trns ? TPngTransparencyKind::SingleColour : TPngTransparencyKind::None;
    case COLOR_PALETTE:
        if (!trns)
            return TPngTransparencyKind::None;
        return trns->SingleTransparent ? TPngTransparencyKind::SingleColour
                                       : TPngTransparencyKind::AlphaChannel;
    default:
        return TPngTransparencyKind::AlphaChannel;
    }
}

TColor TPngPicture::TransparentColourOf() const {
    const TChunktRNS* trns = chunks_.ItemFromClass<TChunktRNS>();
    // Unlike TransparencyKind, this needs no header.
    return trns ? trns->TransparentColour() : 0;
}

bool TPngPicture::Transparent() const {
    // HasHeader is checked first, so an empty picture answers false instead of raising.
    return HasHeader() && TransparencyKind() != TPngTransparencyKind::None;
}

std::uint8_t* TPngPicture::RowPointer(int y) const {
    // The caller may change the row: the canvas's surface is drawn again before its next use.
    std::uint8_t* row = RequireHeader()->Image.Row(y);
    surfaceStale_ = true;
    return row;
}

std::uint8_t* TPngPicture::AlphaRow(int y) const {
    return RequireHeader()->Image.AlphaRow(y);
}

std::uint8_t* TPngPicture::LowByteRow(int y) const {
    return RequireHeader()->Image.LowByteRow(y);
}

TPngColourEntry TPngPicture::PaletteColour(int index) const {
    // A PLTE chunk takes precedence. Without one, the colour table is indexed with the index
    // masked to 0..255.
    if (const TChunkPLTE* plte = chunks_.ItemFromClass<TChunkPLTE>())
        return plte->PaletteEntry(index);
    return RequireHeader()->Image.ColourTable[static_cast<std::size_t>(index) & 255];
}

TPngPalette TPngPicture::Palette() const {
    return RequireHeader()->Image.Palette;
}

void TPngPicture::SetPalette(const TPngPalette& palette) {
    InstallPalette(palette, true);
}

void TPngPicture::InstallPalette(const TPngPalette& palette, bool copyToColourTable) {
    TChunkIHDR* header = RequireHeader();
    // A non-indexed image is left as it is; not even the stale flag is set.
    if (!header->Image.IsIndexed)
        return;
    if (copyToColourTable)
        header->CopyPaletteToDibInfo(palette);
    header->Image.Palette = palette;
    // The canvas surface is rendered again with the new colours before its next use.
    surfaceStale_ = true;
}

// ---- drawing ------------------------------------------------------------------------------------

void TPngPicture::RenderImageRows(const TPngImageMemory& image, TBitmap& target) {
    int w = image.Width(), h = image.Height();
    // Bit counts other than 24 are read as packed indexes into the colour table, so greyscale
    // images also go through it. The target must be at least the image's size and 32-bit.
    int bits = image.BitCount();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = target.ScanLine(y);
        const std::uint8_t* row = image.Row(y);
        for (int x = 0; x < w; ++x, out += 4) {
            if (bits == 24) {
                std::memcpy(out, row + 3 * x, 3);
            } else {
                const TPngColourEntry& e = image.ColourTable[PackedSample(row, x, bits)];
                out[0] = e.Blue, out[1] = e.Green, out[2] = e.Red;
            }
            // The fourth byte is always 255; transparency is applied by Draw, not here.
            out[3] = 255;
        }
    }
}

std::unique_ptr<TBitmap> TPngPicture::RenderBitmap() const {
    const TPngImageMemory& image = RequireHeader()->Image;
    // A new 32-bit bitmap is made on every call.
    auto bitmap = std::make_unique<TBitmap>(image.Width(), image.Height(), pf32bit);
    RenderImageRows(image, *bitmap);
    return bitmap;
}

void TPngPicture::Draw(TCanvas* canvas, const TRect& r) const {
    // A load that failed may leave a header whose pixels were never made.
    if (!canvas || Empty() || !RequireHeader()->Image.Allocated())
        return;
    switch (TransparencyKind()) {
    case TPngTransparencyKind::AlphaChannel:
        DrawAlphaBlended(canvas, r);
        break;
    case TPngTransparencyKind::SingleColour: {
        std::unique_ptr<TBitmap> bitmap = RenderBitmap();
        // The rendered bitmap is stretched onto r, leaving out pixels of the tRNS colour.
        canvas->TransparentBlt(r.Left, r.Top, r.Width(), r.Height(), bitmap->Canvas(), 0, 0,
                               bitmap->Width(), bitmap->Height(), TransparentColourOf());
        break;
    }
    case TPngTransparencyKind::None: {
        std::unique_ptr<TBitmap> bitmap = RenderBitmap();
        // The rendered bitmap is copied stretched onto r, with no transparency.
        canvas->StretchBlt(r.Left, r.Top, r.Width(), r.Height(), bitmap->Canvas(), 0, 0,
                           bitmap->Width(), bitmap->Height(), cmSrcCopy);
        break;
    }
    }
}

namespace {

// Source column (or row) of each destination column when n destination pixels show size source
// pixels: trunc(i / (n / size)).
std::vector<int> SourceIndices(int n, int size) {
    // For example, n 4 and size 2 give a scale of 2 and the map 0, 0, 1, 1. n 3 and size 5 give a
    // scale of 0.6 and the map 0, 1, 3. The min keeps rounding inside the source.
    std::vector<int> map(static_cast<std::size_t>(n));
    double scale = static_cast<double>(n) / size;
    for (int i = 0; i < n; ++i)
        map[i] = n == size ? i : std::min(static_cast<int>(i / scale), size - 1);
    return map;
}

inline std::uint8_t Blend(int s, int d, int a) {
    // Adding 255 and shifting by 8 approximates a division by 255. For example, s 255, d 0 and a
    // 128 give 32895 >> 8 = 128, while a 0 and d 200 give 200.
    return static_cast<std::uint8_t>((s * a + (255 - a) * d + 255) >> 8);
}

} // namespace

void TPngPicture::DrawAlphaBlended(TCanvas* canvas, const TRect& rect) const {
    // Reversed corners are swapped, so width and height are never negative.
    TRect r{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
            std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom)};
    int w = r.Width(), h = r.Height();
    if (w == 0 || h == 0)
        return;
    const TChunkIHDR* header = RequireHeader();
    const TPngImageMemory& image = header->Image;
    // The work bitmap is held to the same four-bytes-a-pixel limit as the canvas surface.
    if (std::uint64_t{4} * static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) >
        TPngImageMemory::MaxBytes())
        throw EPNGOutMemory(pngtext::OutMemory);
    TBitmap work(w, h, pf32bit);
    if (work.Empty())
        throw EPNGOutMemory(pngtext::OutMemory);
    // The destination's current pixels are copied in, so the blend mixes with what the canvas
    // already shows.
    work.Canvas()->BitBlt(0, 0, w, h, canvas, r.Left, r.Top, cmSrcCopy);

    // Scaling is nearest-neighbour: each destination pixel takes one source pixel.
    std::vector<int> columns = SourceIndices(w, image.Width());
    std::vector<int> rows = SourceIndices(h, image.Height());
    const TChunktRNS* trns = chunks_.ItemFromClass<TChunktRNS>();
    int bits = image.BitCount();
    bool grey = header->ColourType == COLOR_GRAYSCALEALPHA;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* d = work.ScanLine(y);
        const std::uint8_t* src = image.Row(rows[y]);
        const std::uint8_t* alpha = image.AlphaRow(rows[y]);
        for (int x = 0; x < w; ++x, d += 4) {
            int sx = columns[x];
            int a = 255;
            std::uint8_t s[3];
            if (bits == 24) {
                a = alpha ? alpha[sx] : 255;
                // A fully transparent pixel leaves the background untouched.
                if (a == 0)
                    continue;
                std::memcpy(s, src + 3 * sx, 3);
            } else if (grey) {
                // Grey with alpha has one grey byte a pixel, repeated into all three channels.
                a = alpha[sx];
                s[0] = s[1] = s[2] = src[sx];
            } else {
                unsigned index = PackedSample(src, static_cast<std::size_t>(sx), bits);
                // A palette pixel's alpha is the tRNS value for its index; without tRNS it is
                // opaque.
                a = trns ? trns->AlphaValues[index] : 255;
                TPngColourEntry e = PaletteColour(static_cast<int>(index));
                s[0] = e.Blue, s[1] = e.Green, s[2] = e.Red;
            }
            for (int c = 0; c < 3; ++c)
                d[c] = a == 255 ? s[c] : Blend(s[c], d[c], a);
        }
    }
    // The blended result replaces the same rectangle of the canvas.
    canvas->BitBlt(r.Left, r.Top, w, h, work.Canvas(), 0, 0, cmSrcCopy);
}

// ---- single pixels ------------------------------------------------------------------------------

TColor TPngPicture::PixelColour(int x, int y) const {
    const TChunkIHDR* header = RequireHeader();
    const TPngImageMemory& image = header->Image;
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height())
        return 0;
    const std::uint8_t* row = image.Row(y);
    int bits = image.BitCount();
    switch (header->ColourType) {
    case COLOR_PALETTE: {
        // The colour table already holds the colours through the gamma table.
        TPngColourEntry e = PaletteColour(static_cast<int>(PackedSample(row, x, bits)));
        return RGB(e.Red, e.Green, e.Blue);
    }
    case COLOR_GRAYSCALE: {
        // The sample is widened by multiplying it by 2^bits + 1 before the gamma lookup. For
        // example, 4-bit 15 gives 255 and 4-bit 8 gives 136; an 8-bit v gives v * 257 & 255, which
        // is v.
        unsigned v = PackedSample(row, static_cast<std::size_t>(x), bits);
        std::uint8_t level =
            bits == 1 ? gammaMap_[v ? 255 : 0] : gammaMap_[(v * ((1u << bits) + 1)) & 255];
        return RGB(level, level, level);
    }
    case COLOR_GRAYSCALEALPHA:
        // A grey-with-alpha row holds the grey level itself.
        return RGB(row[x], row[x], row[x]);
    default:
        // Every other colour type is read as RGB, with blue first in the row.
        return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
}

void TPngPicture::SetPixelColour(int x, int y, TColor colour) {
    TChunkIHDR* header = RequireHeader();
    TPngImageMemory& image = header->Image;
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height())
        return;
    colour = ColorToRGB(colour);
    std::uint8_t* row = image.Row(y);
    std::uint8_t* low = image.LowByteRow(y);
    int bits = image.BitCount();
    switch (header->ColourType) {
    case COLOR_GRAYSCALE:
    // Greyscale and palette images both store the index of the nearest entry of image.Palette.
    case COLOR_PALETTE: {
        const TPngPalette& palette = image.Palette;
        unsigned index =
            NearestPaletteIndex(palette, GetRValue(colour), GetGValue(colour), GetBValue(colour));
        SetPackedSample(row, static_cast<std::size_t>(x), bits, index);
        if (low) // a 16-bit sample v * 257
            low[x] = static_cast<std::uint8_t>(index);
        break;
    }
    case COLOR_GRAYSCALEALPHA:
        // The grey level is taken from the red part of the colour, and the alpha plane is not
        // touched.
        row[x] = GetRValue(colour);
        if (low)
            low[x] = row[x];
        break;
    default:
        row[3 * x] = GetBValue(colour);
        row[3 * x + 1] = GetGValue(colour);
        row[3 * x + 2] = GetRValue(colour);
        if (low)
            std::memcpy(low + 3 * x, row + 3 * x, 3);
        break;
    }
    // The surface is marked stale before Changed, so anything that redraws on Changed sees fresh
    // pixels.
    surfaceStale_ = true;
    Changed();
}

// ---- resizing -----------------------------------------------------------------------------------

void TPngPicture::ResizeImage(int width, int height) {
    // The size is checked before RequireHeader, so a bad size raises EPNGInvalidNewSize even
    // without a header.
    if (width < 1 || height < 1)
        throw EPNGInvalidNewSize(pngtext::InvalidNewSize);
    TChunkIHDR* header = RequireHeader();
    TPngImageMemory& old = header->Image;
    TPngImageMemory next;
    // The new image has the same bit count and the same alpha and low-byte planes as the old one.
    next.Allocate(width, height, old.BitCount(), old.AlphaPlane() != nullptr,
                  old.LowBytePlane() != nullptr);
    if (next.AlphaPlane())
        std::memset(next.AlphaPlane(), 255, static_cast<std::size_t>(width) * height);
    // Only the overlap is copied: the fewer rows and the shorter stride. Low-byte rows use the
    // same byte count as pixel rows.
    int rows = std::min(height, old.Height());
    std::size_t bytes = std::min(next.RowStride(), old.RowStride());
    std::size_t alphaBytes = static_cast<std::size_t>(std::min(width, old.Width()));
    for (int y = 0; y < rows; ++y) {
        std::memcpy(next.Row(y), old.Row(y), bytes);
        if (next.AlphaPlane() && old.AlphaPlane())
            std::memcpy(next.AlphaRow(y), old.AlphaRow(y), alphaBytes);
        if (next.LowBytePlane() && old.LowBytePlane())
            std::memcpy(next.LowByteRow(y), old.LowByteRow(y), bytes);
    }
    header->ReleaseSurface();   // the canvas gets a surface of the new size when next used
    old.Adopt(std::move(next)); // the colour table and palette stay
    // The header's size is set after Adopt, to match the new pixels.
    header->Width = static_cast<std::uint32_t>(width);
    header->Height = static_cast<std::uint32_t>(height);
    Changed();
}
