// The picture's ImageCanvas draws on the held image: what it draws is in the pixels, in the
// saved file and in what the picture draws; it sees the pixels changed by other means; it is
// one object for the picture's life and follows the image through loads and resizes.

#include "PngFixtures.h"

#include "spreadsheet/png/PngErrors.h"
#include "spreadsheet/png/PngHeaderChunk.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

using namespace pngfix;

namespace {

std::string Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
}

// A 4 x 2 RGB image, every pixel (10, 20, 30).
std::string Grey4x2() {
    std::string pixels;
    for (int i = 0; i < 8; ++i)
        pixels += Rgb(10, 20, 30);
    return Png(Ihdr(4, 2, 8, 2), RawRows(pixels, 4, 2, 3));
}

void Fill(TCanvas* canvas, TColor colour, const TRect& r) {
    canvas->Brush()->SetColor(colour);
    canvas->FillRect(r);
}

TEST(PngImageCanvas, DrawingReachesThePixelsTheFileAndThePicture) {
    TPngPicture png;
    Load(png, Grey4x2());
    int changes = 0;
    png.OnChange = [&](TObject*) { ++changes; };
    Fill(png.ImageCanvas(), clRed, Rect(1, 0, 3, 2));
    EXPECT_EQ(changes, 1);
    const TColor old = RGB(10, 20, 30);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(png.PixelColour(x, y), x == 1 || x == 2 ? clRed : old) << x << "," << y;
    TPngPicture back;
    Load(back, Save(png));
    EXPECT_EQ(back.PixelColour(2, 1), clRed);
    EXPECT_EQ(back.PixelColour(3, 1), old);
    TBitmap target(4, 2, pf32bit);
    png.Draw(target.Canvas(), Rect(0, 0, 4, 2));
    EXPECT_EQ(target.Canvas()->Pixel(1, 1), clRed);
    EXPECT_EQ(target.Canvas()->Pixel(0, 1), old);
}

TEST(PngImageCanvas, ReadsWhatOtherCallsChanged) {
    TPngPicture png;
    Load(png, Grey4x2());
    TCanvas* canvas = png.ImageCanvas();
    EXPECT_EQ(canvas->Pixel(0, 0), RGB(10, 20, 30));
    png.SetPixelColour(0, 0, clBlue);
    EXPECT_EQ(png.ImageCanvas()->Pixel(0, 0), clBlue);
    std::uint8_t* row = png.RowPointer(1);
    row[0] = 1, row[1] = 2, row[2] = 3; // blue, green, red
    EXPECT_EQ(png.ImageCanvas()->Pixel(0, 1), RGB(3, 2, 1));
    // A copy of the surface taken through the canvas sees the current pixels too.
    TBitmap copy(4, 2, pf32bit);
    copy.Canvas()->BitBlt(0, 0, 4, 2, png.ImageCanvas(), 0, 0, cmSrcCopy);
    EXPECT_EQ(copy.Canvas()->Pixel(0, 0), clBlue);
}

TEST(PngImageCanvas, OneCanvasFollowsTheImageThroughLoadsAndResizes) {
    TPngPicture png;
    TCanvas* canvas = png.ImageCanvas();
    EXPECT_FALSE(canvas->HandleAllocated()); // no image yet: it draws nowhere
    Fill(canvas, clRed, Rect(0, 0, 4, 2));
    Load(png, Grey4x2());
    EXPECT_EQ(png.ImageCanvas(), canvas);
    // Drawn through the kept pointer, without asking the picture again.
    Fill(canvas, clLime, Rect(3, 1, 4, 2));
    EXPECT_EQ(png.PixelColour(3, 1), clLime);
    png.ResizeImage(8, 3);
    Fill(canvas, clBlue, Rect(6, 2, 8, 3));
    EXPECT_EQ(png.PixelColour(7, 2), clBlue);
    EXPECT_EQ(png.PixelColour(3, 1), clLime);
    EXPECT_EQ(png.PixelColour(5, 2), clBlack);
    png.DropChunks();
    EXPECT_EQ(png.ImageCanvas(), canvas);
    EXPECT_FALSE(canvas->HandleAllocated());
}

// Indexed images hold the colour table entry nearest to what is drawn; the canvas then shows
// that entry. Alpha and the low bytes of 16-bit samples: drawing leaves the alpha plane alone,
// and a drawn 16-bit sample is written whole (v * 257).
TEST(PngImageCanvas, IndexedAlphaAndSixteenBitImages) {
    {
        TPngPicture png; // 4-bit grey: levels 0, 17, ..., 255
        Load(png, Png(Ihdr(2, 1, 4, 0), std::string("\0\x00", 2)));
        TCanvas* canvas = png.ImageCanvas();
        canvas->SetPixel(1, 0, RGB(130, 140, 120));
        EXPECT_EQ(png.RowPointer(0)[0], 0x08);
        EXPECT_EQ(png.PixelColour(1, 0), RGB(136, 136, 136));
        EXPECT_EQ(png.ImageCanvas()->Pixel(1, 0), RGB(136, 136, 136));
    }
    {
        TPngPicture png; // RGBA, alpha 100 and 200
        Load(png, Png(Ihdr(2, 1, 8, 6), RawRows(std::string("\1\2\3\x64\4\5\6\xc8", 8), 2, 1, 4)));
        Fill(png.ImageCanvas(), clWhite, Rect(0, 0, 2, 1));
        EXPECT_EQ(png.PixelColour(1, 0), clWhite);
        EXPECT_EQ(png.AlphaRow(0)[0], 100);
        EXPECT_EQ(png.AlphaRow(0)[1], 200);
    }
    {
        TPngPicture png; // 16-bit RGB, one pixel 0x1234 0x5678 0x9ABC
        Load(png, Png(Ihdr(2, 1, 16, 2),
                      RawRows(std::string("\x12\x34\x56\x78\x9a\xbc\x12\x34\x56\x78\x9a\xbc", 12),
                              2, 1, 6)));
        png.ImageCanvas()->SetPixel(0, 0, RGB(0x40, 0x50, 0x60));
        png.SetRowFilters(RowFilterBit(rfNone));
        const std::string data = ImageData(Save(png)); // the filter byte, then the samples
        EXPECT_EQ(data.substr(1, 6), std::string("\x40\x40\x50\x50\x60\x60", 6));
        EXPECT_EQ(data.substr(7, 6), std::string("\x12\x34\x56\x78\x9a\xbc", 6));
    }
}

} // namespace
