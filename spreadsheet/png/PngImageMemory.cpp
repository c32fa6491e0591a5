/*
 * Sizes, allocates and addresses the planes of a held PNG image. Allocate checks the total against
 * a process-wide limit held in an atomic. It then allocates each plane zeroed, and only after that
 * replaces the held planes, so a refused or failed allocation leaves the previous image as it was.
 * Row and LowByteRow map a top-down row number onto the bottom-up pixel layout, while the alpha
 * plane is addressed top row first. NearestPaletteIndex picks a palette entry by squared RGB
 * distance.
 */
#include "spreadsheet/png/PngImageMemory.h"

#include "spreadsheet/png/PngErrors.h"

#include <atomic>
#include <limits>

namespace {

// One limit for every image; the atomic lets SetMaxBytes and the size checks run on different
// threads without a data race.
std::atomic<std::uint64_t> gMaxBytes{std::uint64_t{1} << 30};

} // namespace

std::uint64_t TPngImageMemory::MaxBytes() {
    return gMaxBytes.load();
}

void TPngImageMemory::SetMaxBytes(std::uint64_t bytes) {
    gMaxBytes.store(bytes);
}

std::uint64_t TPngImageMemory::StrideFor(int bitCount, std::uint64_t width) {
    // Bits are rounded up to whole 32-bit words: 24 bits × 5 pixels = 120 bits, (120 + 31) / 32 =
    // 4 words, 16 bytes.
    return (static_cast<std::uint64_t>(bitCount) * width + 31) / 32 * 4;
}

std::uint64_t TPngImageMemory::BytesFor(std::uint64_t width, std::uint64_t height, int bitCount,
                                        bool alpha, bool lowBytes) {
    // Width and height are at most 2^31, so no product below overflows 64 bits.
    std::uint64_t rows = StrideFor(bitCount, width) * height;
    // The alpha plane takes one unpadded byte per pixel, while the low-byte plane repeats the
    // padded pixel rows exactly.
    return rows + (alpha ? width * height : 0) + (lowBytes ? rows : 0);
}

void TPngImageMemory::CheckSize(std::uint64_t width, std::uint64_t height, int bitCount, bool alpha,
                                bool lowBytes) {
    if (BytesFor(width, height, bitCount, alpha, lowBytes) > MaxBytes())
        throw EPNGOutMemory(pngtext::OutMemory);
}

TPngImageMemory::Plane TPngImageMemory::ZeroedPlane(std::uint64_t bytes) {
    auto* p =
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(bytes ? bytes : 1), 1));
    if (!p)
        throw EPNGOutMemory(pngtext::OutMemory);
    return Plane(p);
}

void TPngImageMemory::Allocate(int width, int height, int bitCount, bool alpha, bool lowBytes) {
    CheckSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), bitCount,
              alpha, lowBytes);
    std::uint64_t stride = StrideFor(bitCount, static_cast<std::uint64_t>(width));
    std::uint64_t rows = stride * static_cast<std::uint64_t>(height);
    Plane pixels = ZeroedPlane(rows);
    Plane alphaPlane = alpha ? ZeroedPlane(static_cast<std::uint64_t>(width) * height) : nullptr;
    Plane low = lowBytes ? ZeroedPlane(rows) : nullptr;
    pixels_ = std::move(pixels);
    alpha_ = std::move(alphaPlane);
    lowBytes_ = std::move(low);
    width_ = width;
    height_ = height;
    bitCount_ = bitCount;
    stride_ = static_cast<std::size_t>(stride);
}

void TPngImageMemory::Release() {
    pixels_.reset();
    alpha_.reset();
    lowBytes_.reset();
    width_ = height_ = bitCount_ = 0;
    stride_ = 0;
    ColourTable = {};
    ColoursUsed = 0;
    IsIndexed = false;
    Palette.clear();
}

std::uint8_t* TPngImageMemory::Row(int y) const {
    if (!pixels_ || y < 0 || y >= height_)
        return nullptr;
    // Rows are stored bottom-up: with height 10, image row 0 starts at stride × 9 and row 9 at
    // offset 0.
    return pixels_.get() + stride_ * static_cast<std::size_t>(height_ - 1 - y);
}

std::uint8_t* TPngImageMemory::AlphaRow(int y) const {
    if (!alpha_ || y < 0 || y >= height_)
        return nullptr;
    return alpha_.get() + static_cast<std::size_t>(width_) * static_cast<std::size_t>(y);
}

std::uint8_t* TPngImageMemory::LowByteRow(int y) const {
    if (!lowBytes_ || y < 0 || y >= height_)
        return nullptr;
    return lowBytes_.get() + stride_ * static_cast<std::size_t>(height_ - 1 - y);
}

void TPngImageMemory::Adopt(TPngImageMemory&& other) {
    pixels_ = std::move(other.pixels_);
    alpha_ = std::move(other.alpha_);
    lowBytes_ = std::move(other.lowBytes_);
    width_ = other.width_;
    height_ = other.height_;
    bitCount_ = other.bitCount_;
    stride_ = other.stride_;
    // This image keeps its own colour table, palette and IsIndexed; Release clears those of other
    // and zeroes its size.
    other.Release();
}

unsigned NearestPaletteIndex(const TPngPalette& palette, int red, int green, int blue) {
    unsigned best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int dr = palette[i].Red - red, dg = palette[i].Green - green, db = palette[i].Blue - blue;
        // With components in 0–255 the distance stays at most 3 × 255² = 195075, well inside an
        // int.
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<unsigned>(i);
        }
    }
    return best;
}
