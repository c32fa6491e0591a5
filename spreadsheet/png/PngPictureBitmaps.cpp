// TPngPicture and bitmaps: assignment both ways, and the clipboard (which carries a bitmap).

#include "spreadsheet/png/PngPicture.h"

#include "spreadsheet/png/PngAncillaryChunks.h"
#include "spreadsheet/png/PngDataChunk.h"
#include "spreadsheet/png/PngErrors.h"
#include "spreadsheet/png/PngHeaderChunk.h"
#include "spreadsheet/png/PngPaletteChunks.h"
#include "spreadsheet/png/PngRowFormat.h"

#include "platform/graphics/GraphicsErrors.h"

#include <algorithm>
#include <cstring>

namespace {

// Creates a chunk of type T for owner, hands it to the list (it is added at the end) and returns
// it as a T*. The pointer stays valid only while the list still holds the chunk.
template <class T> T* AddChunk(TPNGList& list, TPngPicture* owner) {
    return static_cast<T*>(list.Add(std::make_unique<T>(owner)));
}

// Gives the bits a pixel takes in memory. 15-bit pixels are stored in 16 bits, and any format not
// listed here counts as 32.
int BitsPerPixel(TPixelFormat format) {
    switch (format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf15bit:
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    default:
        return 32;
    }
}

// Pixel x of a bitmap row as blue, green, red.
void BitmapPixel(const std::uint8_t* row, TPixelFormat format, int x, std::uint8_t bgr[3]) {
    // 24-bit rows hold three bytes a pixel. Every format that reaches the last branch is read as
    // four bytes a pixel, of which only the first three (blue, green, red) are taken.
    if (format == pf24bit) {
        std::memcpy(bgr, row + 3 * x, 3);
    } else if (format == pf15bit || format == pf16bit) {
        // The two bytes are little-endian. 16-bit pixels split as 5-6-5 red, green, blue; 15-bit
        // pixels split as 5-5-5 above bit 15. For example, a 16-bit v of 0xF800 gives r 31, g 0
        // and b 0.
        unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
        bool six = format == pf16bit;
        unsigned r = v >> (six ? 11 : 10) & 31, g = v >> 5 & (six ? 63 : 31), b = v & 31;
        // Each field is scaled to 0..255, so 31 becomes 255 and 16 becomes 4080 / 31 = 131.
        bgr[0] = static_cast<std::uint8_t>(b * 255 / 31);
        bgr[1] = static_cast<std::uint8_t>(g * 255 / (six ? 63 : 31));
        bgr[2] = static_cast<std::uint8_t>(r * 255 / 31);
    } else {
        std::memcpy(bgr, row + 4 * x, 3);
    }
}

// The index of colour in the table, adding it while there is room; the nearest entry otherwise.
unsigned TableIndex(TPngPalette& table, std::size_t capacity, const TPngColourEntry& colour) {
    // An exact match is looked for first, so a repeated colour always reuses its index.
    auto it = std::find(table.begin(), table.end(), colour);
    if (it != table.end())
        return static_cast<unsigned>(it - table.begin());
    // While the table has room (capacity is 2^bpp, at most 256), a new colour takes the next
    // index, in the order colours are first seen.
    if (table.size() < capacity) {
        table.push_back(colour);
        return static_cast<unsigned>(table.size() - 1);
    }
    // When the table is full, the smallest squared RGB distance wins. On a tie the lower index
    // stays, because only a strictly smaller distance replaces best.
    unsigned best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < table.size(); ++i) {
        int dr = table[i].Red - colour.Red, dg = table[i].Green - colour.Green,
            db = table[i].Blue - colour.Blue;
        if (dr * dr + dg * dg + db * db < bestDistance) {
            bestDistance = dr * dr + dg * dg + db * db;
            best = static_cast<unsigned>(i);
        }
    }
    return best;
}

// Fills the held image with the bitmap's pixels; an indexed image gets the bitmap's colours as
// its colour table (black and white for one bit per pixel), in the order they first appear.
void FetchBitmapPixels(const TBitmap& bitmap, TChunkIHDR& header, int bpp) {
    TPngImageMemory& image = header.Image;
    TPixelFormat format = bitmap.PixelFormat();
    std::size_t capacity = std::size_t{1} << std::min(bpp, 8);
    TPngPalette table;
    // Seeding the table puts black at index 0 and white at index 1 for 1-bit bitmaps, whichever
    // colour appears first.
    if (bpp == 1)
        table = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint8_t* src = bitmap.ScanLine(y);
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            std::uint8_t bgr[3];
            BitmapPixel(src, format, x, bgr);
            // A direct-colour row takes the bitmap's blue, green and red bytes unchanged, so any
            // fourth byte of a 32-bit bitmap is lost.
            if (bpp >= 16)
                std::memcpy(row + 3 * x, bgr, 3);
            else
                SetPackedSample(row, static_cast<std::size_t>(x), bpp,
                                TableIndex(table, capacity, {bgr[0], bgr[1], bgr[2], 0}));
        }
    }
    // Padding with default entries gives the colour table exactly 2^bpp entries. BuildFromBitmap
    // copies that many into the palette.
    if (bpp < 16) {
        table.resize(capacity);
        header.CopyPaletteToDibInfo(table);
    }
}

} // namespace

void TPngPicture::BuildFromBitmap(const TBitmap& bitmap, bool transparent, TColor colour) {
    // A negative bitmap height is used by its size.
    int width = bitmap.Width(), height = std::abs(bitmap.Height());
    int bpp = BitsPerPixel(bitmap.PixelFormat());
    // The old chunks are dropped even for an empty bitmap, which leaves an empty picture.
    DropChunks();
    if (width <= 0 || height <= 0) {
        Changed();
        return;
    }
    auto* header = AddChunk<TChunkIHDR>(chunks_, this);
    header->Width = static_cast<std::uint32_t>(width);
    header->Height = static_cast<std::uint32_t>(height);
    // 1-, 4- and 8-bit bitmaps become palette images of the same depth. 15-bit and deeper bitmaps
    // become 8-bit RGB images.
    header->BitDepth = static_cast<std::uint8_t>(bpp < 16 ? bpp : 8);
    header->ColourType = bpp < 16 ? COLOR_PALETTE : COLOR_RGB;
    // The pixels are allocated from the size, depth and colour type set just above, so those must
    // be set first.
    header->BuildImageMemory();
    FetchBitmapPixels(bitmap, *header, bpp);
    // Chunks are added in the order IHDR, PLTE (indexed only), tRNS (transparent only), IDAT,
    // IEND.
    if (header->Image.IsIndexed) {
        auto* plte = AddChunk<TChunkPLTE>(chunks_, this);
        // For example, a 4-bit bitmap gives 16 entries; FetchBitmapPixels padded the colour table
        // to exactly that many.
        plte->EntryCount = 1 << bpp;
        TPngPalette palette(header->Image.ColourTable.begin(),
                            header->Image.ColourTable.begin() + plte->EntryCount);
        // The palette is not copied into the colour table, which already holds these colours.
        InstallPalette(palette, false);
    }
    if (transparent)
        AddChunk<TChunktRNS>(chunks_, this)->SetTransparentColour(ColorToRGB(colour));
    AddChunk<TChunkIDAT>(chunks_, this);
    AddChunk<TChunkIEND>(chunks_, this);
    Changed();
}

TPixelFormat TPngPicture::BitmapPixelFormat() const {
    // An image with alpha gets a 24-bit bitmap; Draw blends it onto that bitmap.
    if (TransparencyKind() == TPngTransparencyKind::AlphaChannel)
        return pf24bit;
    const TChunkIHDR* header = RequireHeader();
    // 2-bit samples widen to 4-bit pixels. 8- and 16-bit grey or RGB become 24-bit; 8- and 16-bit
    // palette images become 8-bit. Any other combination raises an Exception.
    switch (header->BitDepth) {
    case 1:
        return pf1bit;
    case 2:
    case 4:
        return pf4bit;
    case 8:
    case 16:
        if (header->ColourType == COLOR_GRAYSCALE || header->ColourType == COLOR_RGB)
            return pf24bit;
        if (header->ColourType == COLOR_PALETTE)
            return pf8bit;
        break;
    default:
        break;
    }
    throw Exception("");
}

void TPngPicture::Assign(TPersistent* source) {
    // A null source empties the picture instead of reaching the base class.
    if (!source) {
        DropChunks();
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TPngPicture::Assign(const TGraphic& source) {
    if (auto* png = dynamic_cast<const TPngPicture*>(&source)) {
        CopyFromImage(*png);
        Changed();
    } else if (auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
        // The bitmap's transparent flag and colour are passed on, so a transparent bitmap yields a
        // tRNS chunk. BuildFromBitmap calls Changed itself.
        BuildFromBitmap(*bitmap, bitmap->Transparent(), ColorToRGB(bitmap->TransparentColor()));
    } else {
        TGraphic::Assign(source);
    }
}

void TPngPicture::AssignTo(TPersistent* dest) {
    // A PNG target becomes a chunk copy of this picture; Changed is not called on it here.
    if (auto* png = dynamic_cast<TPngPicture*>(dest)) {
        png->CopyFromImage(*this);
        return;
    }
    auto* bitmap = dynamic_cast<TBitmap*>(dest);
    // A picture without a header goes to the base class even when the target is a bitmap.
    if (bitmap && HasHeader()) {
        // Pixel format and size are set before Draw, so the rectangle covers the bitmap exactly
        // and the image is drawn one to one.
        bitmap->SetPixelFormat(BitmapPixelFormat());
        bitmap->SetSize(Width(), Height());
        Draw(bitmap->Canvas(), Rect(0, 0, Width(), Height()));
        // Only a single transparent colour carries over. An alpha image is blended into the
        // bitmap's pixels and the bitmap is not marked transparent.
        if (TransparencyKind() == TPngTransparencyKind::SingleColour) {
            bitmap->SetTransparentColor(TransparentColourOf());
            bitmap->SetTransparent(true);
        }
        return;
    }
    TGraphic::AssignTo(dest);
}

void TPngPicture::SaveToClipboardFormat(std::uint16_t& format, std::vector<std::uint8_t>& data,
                                        TPngPalette& palette) const {
    // The clipboard copy is always 24-bit, drawn as Draw would draw the picture.
    TBitmap bitmap(Width(), Height(), pf24bit);
    Draw(bitmap.Canvas(), Rect(0, 0, Width(), Height()));
    format = CF_BITMAP;
    data = bitmap.SaveToBytes();
    // Palette needs a header, so a picture without one gives an empty palette.
    palette = HasHeader() ? Palette() : TPngPalette{};
}

void TPngPicture::LoadFromClipboardFormat(std::uint16_t format,
                                          const std::vector<std::uint8_t>& data,
                                          const TPngPalette& /*palette*/) {
    // Only CF_BITMAP data is accepted, and the palette argument is ignored.
    if (format != CF_BITMAP)
        throw EInvalidGraphic("Unsupported clipboard format");
    TBitmap bitmap;
    bitmap.LoadFromBytes(data);
    // A pasted bitmap never gains a transparent colour.
    BuildFromBitmap(bitmap, false, 0);
}
