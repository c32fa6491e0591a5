// TPngPicture's ImageCanvas: the surface it draws on and how its drawing reaches the held pixels.

#include "spreadsheet/png/PngPicture.h"

#include "spreadsheet/png/PngErrors.h"
#include "spreadsheet/png/PngHeaderChunk.h"
#include "spreadsheet/png/PngImageCanvas.h"
#include "spreadsheet/png/PngRowFormat.h"

TCanvas* TPngPicture::ImageCanvas() {
    // The canvas is prepared on every call, so it draws on the current header's surface with the
    // held pixels rendered.
    PrepareImageCanvas();
    return imageCanvas_.get();
}

void TPngPicture::SurfaceGoes(const TBitmap& surface) {
    // The canvas lets go only when the surface being freed is the one it holds; any other surface
    // is ignored.
    if (canvasSurface_ != &surface)
        return;
    // The canvas deselects the bitmap before the header destroys it, so it never keeps a freed
    // surface.
    SelectBitmap(*imageCanvas_, nullptr);
    canvasSurface_ = nullptr;
}

void TPngPicture::PrepareImageCanvas() {
    auto* header = dynamic_cast<TChunkIHDR*>(chunks_.Item(0));
    // With no header, or no pixels yet, the canvas is detached and draws nowhere.
    if (!header || !header->Image.Allocated()) {
        if (canvasSurface_) {
            SelectBitmap(*imageCanvas_, nullptr);
            canvasSurface_ = nullptr;
        }
        return;
    }
    const TPngImageMemory& image = header->Image;
    // The surface is made on first use and again after the header releases it, as ResizeImage
    // does.
    if (!header->Surface) {
        // Four bytes a pixel beside the held planes, under the same limit.
        if (std::uint64_t{4} * static_cast<std::uint64_t>(image.Width()) *
                static_cast<std::uint64_t>(image.Height()) >
            TPngImageMemory::MaxBytes())
            throw EPNGOutMemory(pngtext::OutMemory);
        header->Surface = std::make_unique<TBitmap>(image.Width(), image.Height(), pf32bit);
        // An empty bitmap means allocation failed. It is dropped so that a later call tries again.
        if (header->Surface->Empty()) {
            header->Surface.reset();
            throw EPNGOutMemory(pngtext::OutMemory);
        }
        // A new surface holds no picture yet, so it must be rendered.
        surfaceStale_ = true;
    }
    if (canvasSurface_ != header->Surface.get()) {
        SelectBitmap(*imageCanvas_, header->Surface.get());
        canvasSurface_ = header->Surface.get();
    }
    if (surfaceStale_) {
        // Pending canvas output is flushed before the rendered rows overwrite the surface.
        imageCanvas_->Flush();
        RenderImageRows(image, *header->Surface);
        surfaceStale_ = false;
    }
}

void TPngPicture::TakeImageCanvasDrawing() {
    auto* header = dynamic_cast<TChunkIHDR*>(chunks_.Item(0));
    // Only drawing on this header's current surface is taken back.
    if (!header || !header->Surface || canvasSurface_ != header->Surface.get())
        return;
    imageCanvas_->Flush();
    TPngImageMemory& image = header->Image;
    const int bits = image.BitCount();
    // What a pixel of an indexed image can hold: the colour table's first 2^bits entries.
    TPngPalette table;
    // Indexed images map drawn colours onto the first 2^bits table entries; 24-bit images need no
    // table.
    if (bits < 24)
        table.assign(image.ColourTable.begin(), image.ColourTable.begin() + (1 << bits));
    bool changed = false;
    for (int y = 0; y < image.Height(); ++y) {
        std::uint8_t* out = header->Surface->ScanLine(y);
        std::uint8_t* row = image.Row(y);
        std::uint8_t* low = image.LowByteRow(y);
        for (int x = 0; x < image.Width(); ++x, out += 4) {
            const auto at = static_cast<std::size_t>(x);
            if (bits == 24) {
                // Pixels equal to what is held are skipped, so changed reflects real differences
                // only.
                if (std::equal(out, out + 3, row + 3 * at))
                    continue;
                std::copy(out, out + 3, row + 3 * at);
                if (low) // 16-bit samples v * 257
                    std::copy(out, out + 3, low + 3 * at);
            } else {
                // The held colour is compared through the colour table. A differing pixel takes
                // the nearest of the allowed entries.
                const TPngColourEntry& held = image.ColourTable[PackedSample(row, at, bits)];
                if (out[0] == held.Blue && out[1] == held.Green && out[2] == held.Red)
                    continue;
                const unsigned index = NearestPaletteIndex(table, out[2], out[1], out[0]);
                SetPackedSample(row, at, bits, index);
                if (low)
                    low[at] = static_cast<std::uint8_t>(index);
                // The surface shows what the image now holds.
                out[0] = table[index].Blue, out[1] = table[index].Green, out[2] = table[index].Red;
            }
            changed = true;
        }
    }
    // Changed is raised once for the whole pass, and only when a pixel differed.
    if (changed)
        Changed();
}
