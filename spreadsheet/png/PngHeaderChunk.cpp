/*
 * Parses and writes the IHDR header and holds the image it describes. Reading validates the fields
 * and the pixel memory size. Only then does BuildImageMemory allocate a zeroed image with a
 * starting palette, for the chunks read after it to fill. The Surface bitmap belongs to the
 * owner's canvas, so the owner is told before the surface is freed. CopyFrom rebuilds the image
 * from the copied header and then copies the pixel planes across.
 */
#include "spreadsheet/png/PngHeaderChunk.h"

#include "spreadsheet/png/PngErrors.h"
#include "spreadsheet/png/PngPicture.h"

#include "platform/rtl/Streams.h"

#include <cmath>
#include <cstring>

bool ValidColourTypeAndDepth(std::uint8_t colourType, std::uint8_t bitDepth) {
    // Grey has 5 depths, palette 4, and the three others 2 each, which gives the fifteen valid
    // pairs.
    switch (colourType) {
    case COLOR_GRAYSCALE:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case COLOR_PALETTE:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case COLOR_RGB:
    case COLOR_GRAYSCALEALPHA:
    case COLOR_RGBALPHA:
        return bitDepth == 8 || bitDepth == 16;
    default:
        return false;
    }
}

int HeldBitCount(std::uint8_t colourType, std::uint8_t bitDepth) {
    // RGB and RGBA are held at 24 bits whatever their depth. Depth 2 is held as 4, and depths 8
    // and 16 as 8. For example, 16-bit grey gives 8 and a 2-bit palette image gives 4.
    if (colourType == COLOR_RGB || colourType == COLOR_RGBALPHA)
        return 24;
    if (bitDepth == 2)
        return 4;
    return bitDepth >= 8 ? 8 : bitDepth;
}

const TPngPalette& DefaultPngPalette() {
    // Entries are stored blue, green, red, then zero, with a step of 51 so that level 5 reaches
    // 255. The 216 cube entries plus 40 greys make 256.
    static const TPngPalette palette = [] {
        TPngPalette p;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p.push_back({static_cast<std::uint8_t>(b * 51),
                                 static_cast<std::uint8_t>(g * 51),
                                 static_cast<std::uint8_t>(r * 51), 0});
        for (int i = 0; i < 40; ++i) {
            // Adding 19 (about half of 39) rounds to nearest: i=0 gives 0 and i=39 gives 9964/39,
            // which is 255.
            auto v = static_cast<std::uint8_t>((i * 255 + 19) / 39);
            p.push_back({v, v, v, 0});
        }
        return p;
    }();
    return palette;
}

TChunkIHDR::TChunkIHDR(TPngPicture* owner) : TChunk(owner, TypeNameOfClass) {}

TChunkIHDR::~TChunkIHDR() {
    ReleaseSurface();
}

void TChunkIHDR::ReleaseSurface() {
    if (!Surface)
        return;
    // The owner lets go of the surface before it is destroyed.
    if (OwnerImage())
        OwnerImage()->SurfaceGoes(*Surface);
    Surface.reset();
}

void TChunkIHDR::ReleaseImage() {
    ReleaseSurface();
    Image.Release();
}

TPngPalette TChunkIHDR::MakeGreyPalette(int bits) const {
    // For example, bits 1 gives levels 0 and 255, and bits 4 gives steps of 17. With no owner, the
    // raw level is used without gamma.
    int n = bits >= 8 ? 256 : 1 << bits;
    TPngPalette palette(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        auto level = static_cast<int>(std::lround(j * 255.0 / (n - 1)));
        std::uint8_t v = OwnerImage() ? OwnerImage()->GammaMap()[level] : level;
        palette[j] = {v, v, v, 0};
    }
    return palette;
}

void TChunkIHDR::CopyPaletteToDibInfo(const TPngPalette& palette) {
    std::size_t n = std::min<std::size_t>(palette.size(), 256);
    for (std::size_t i = 0; i < n; ++i)
        Image.ColourTable[i] = palette[i];
    Image.ColoursUsed = static_cast<int>(n);
}

void TChunkIHDR::BuildImageMemory() {
    // The old surface and pixels are freed before the new allocation, so a rebuild never holds
    // both.
    ReleaseImage();
    int bits = HeldBitCount(ColourType, BitDepth);
    bool alpha = ColourType == COLOR_GRAYSCALEALPHA || ColourType == COLOR_RGBALPHA;
    Image.Allocate(static_cast<int>(Width), static_cast<int>(Height), bits, alpha, BitDepth == 16);
    Image.IsIndexed = bits <= 8;
    if (Image.IsIndexed) {
        TPngPalette palette =
            ColourType == COLOR_PALETTE ? DefaultPngPalette() : MakeGreyPalette(bits);
        // The 256-entry default palette is cut to 2 or 16 entries. A 2-bit grey image, held at 4
        // bits, gets a 16-level ramp.
        palette.resize(std::size_t{1} << bits);
        Image.Palette = palette;
        CopyPaletteToDibInfo(palette);
    }
}

bool TChunkIHDR::ReadChunk(TStream& stream, const TChunkType& type, std::uint32_t size) {
    // The base read runs first, so a CRC or truncation error is raised before any field is parsed.
    bool result = TChunk::ReadChunk(stream, type, size);
    if (payload_.size() < 13)
        throw EPngInvalidIHDR(pngtext::InvalidIHDR);
    const std::uint8_t* p = payload_.data();
    Width = ReadBigEndian32(p);
    Height = ReadBigEndian32(p + 4);
    BitDepth = p[8];
    ColourType = p[9];
    CompressionMethod = p[10];
    FilterMethod = p[11];
    InterlaceMethod = p[12];
    if (Width > 65535 || Height > 65535)
        throw EPNGSizeExceeds(pngtext::SizeExceeds);
    if (Width == 0 || Height == 0 || !ValidColourTypeAndDepth(ColourType, BitDepth))
        throw EPngInvalidIHDR(pngtext::InvalidIHDR);
    if (CompressionMethod != 0)
        throw EPNGUnknownCompression(pngtext::UnknownCompression);
    if (InterlaceMethod > 1)
        throw EPNGUnknownInterlace(pngtext::UnknownInterlace);
    // The memory check comes after the field checks and before any allocation, so an oversized
    // image fails without allocating.
    TPngImageMemory::CheckSize(Width, Height, HeldBitCount(ColourType, BitDepth),
                               ColourType == COLOR_GRAYSCALEALPHA || ColourType == COLOR_RGBALPHA,
                               BitDepth == 16);
    if (OwnerImage())
        OwnerImage()->SetInterlaceKind(InterlaceMethod);
    BuildImageMemory();
    return result;
}

bool TChunkIHDR::WriteChunk(TStream& stream) {
    if (BitDepth == 2)
        BitDepth = 4;
    payload_.assign(13, 0);
    PutBigEndian32(payload_.data(), Width);
    PutBigEndian32(payload_.data() + 4, Height);
    payload_[8] = BitDepth;
    payload_[9] = ColourType;
    payload_[10] = CompressionMethod;
    payload_[11] = FilterMethod;
    payload_[12] = OwnerImage() ? OwnerImage()->InterlaceKind() : InterlaceMethod;
    return TChunk::WriteChunk(stream);
}

void TChunkIHDR::CopyFrom(const TChunk& source) {
    RequireSameClass(source);
    const auto& s = static_cast<const TChunkIHDR&>(source);
    SetChunkType(s.ChunkType());
    payload_ = s.payload_;
    Width = s.Width;
    Height = s.Height;
    BitDepth = s.BitDepth;
    ColourType = s.ColourType;
    CompressionMethod = s.CompressionMethod;
    FilterMethod = s.FilterMethod;
    InterlaceMethod = s.InterlaceMethod;
    // A source with no allocated image leaves this chunk with none, even if it held pixels before.
    if (!s.Image.Allocated()) {
        ReleaseImage();
        return;
    }
    BuildImageMemory();
    // BuildImageMemory used the same header fields as the source, so the row strides match. Rows
    // are stride times Height bytes, and the alpha plane is copied as Width times Height bytes.
    std::size_t rows = Image.RowStride() * Height;
    std::memcpy(Image.Pixels(), s.Image.Pixels(), rows);
    if (Image.AlphaPlane() && s.Image.AlphaPlane())
        std::memcpy(Image.AlphaPlane(), s.Image.AlphaPlane(), std::size_t{Width} * Height);
    if (Image.LowBytePlane() && s.Image.LowBytePlane())
        std::memcpy(Image.LowBytePlane(), s.Image.LowBytePlane(), rows);
    // The source's table and palette replace the defaults that BuildImageMemory put in, so a PLTE
    // read into the source carries over.
    Image.ColourTable = s.Image.ColourTable;
    Image.ColoursUsed = s.Image.ColoursUsed;
    Image.Palette = s.Image.Palette;
}
