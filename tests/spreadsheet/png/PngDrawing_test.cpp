// The PNG picture as a picture: transparency kinds, the three ways of drawing, single pixels,
// resizing, bitmaps both ways and the clipboard.

#include "PngFixtures.h"

#include "spreadsheet/png/PngErrors.h"
#include "spreadsheet/png/PngHeaderChunk.h"
#include "spreadsheet/png/PngPaletteChunks.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

using namespace pngfix;

namespace {

// Four bytes in R, G, B, A order, matching the sample order of colour type 6 rows.
std::string Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b), static_cast<char>(a)};
}

// The bitmap is filled with one solid colour so that any pixel the drawing leaves alone shows that
// colour.
std::unique_ptr<TBitmap> Background(int w, int h, TColor colour) {
    auto bitmap = std::make_unique<TBitmap>(w, h, pf24bit);
    bitmap->Canvas()->Brush()->SetColor(colour);
    bitmap->Canvas()->FillRect(Rect(0, 0, w, h));
    return bitmap;
}

std::vector<TColor> Pixels(TBitmap& bitmap) {
    std::vector<TColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            pixels.push_back(bitmap.Canvas()->Pixel(x, y));
    return pixels;
}

// Red and green pixels, with a tRNS chunk making green transparent when asked.
std::string RedGreen(bool transparentGreen) {
    // The row is filter byte 0 followed by one red pixel and one green pixel. The tRNS payload is
    // three 16-bit samples.
    return Png(Ihdr(2, 1, 8, 2), std::string("\0\xff\0\0\0\xff\0", 7),
               transparentGreen ? Chunk("tRNS", std::string("\0\0\0\xff\0\0", 6)) : "");
}

TEST(PngDrawing, RgbWithTransparencyChunkLeavesTheKeyColourPixelsAlone) {
    for (bool keyed : {false, true}) {
        SCOPED_TRACE(keyed);
        TPngPicture png;
        Load(png, RedGreen(keyed));
        EXPECT_EQ(png.TransparencyKind(),
                  keyed ? TPngTransparencyKind::SingleColour : TPngTransparencyKind::None);
        auto target = Background(4, 2, clBlue);
        // A 2x1 image drawn into 4x2 turns each pixel into a 2x2 block, so the list below repeats
        // each colour twice in each of the two rows.
        png.Draw(target->Canvas(), Rect(0, 0, 4, 2)); // stretched twice
        TColor second = keyed ? clBlue : RGB(0, 255, 0);
        EXPECT_EQ(Pixels(*target), (std::vector<TColor>{clRed, clRed, second, second, clRed, clRed,
                                                        second, second}));
    }
}

TEST(PngDrawing, PaletteTransparencyIsOneColourOrAnAlphaChannel) {
    // The three palette entries are (200,100,50), black and (16,32,48), and the row is filter 0
    // followed by indices 0, 1 and 2.
    const std::string plte = Chunk("PLTE", std::string("\xc8\x64\x32\x00\x00\x00\x10\x20\x30", 9));
    const std::string row = std::string("\0\0\1\2", 4);
    struct TCase {
        std::string trns;
        TPngTransparencyKind kind;
        std::vector<TColor> drawn; // over white
    };
    const std::vector<TCase> cases = {
        {"", TPngTransparencyKind::None, {RGB(200, 100, 50), 0, RGB(16, 32, 48)}},
        {std::string("\xff\x00", 2),
         TPngTransparencyKind::SingleColour,
         {RGB(200, 100, 50), clWhite, RGB(16, 32, 48)}},
        // alpha 0 and 128: blended, (s * 128 + 127 * 255 + 255) div 256 for entry 0
        {std::string("\x80\x00", 2),
         TPngTransparencyKind::AlphaChannel,
         {RGB(227, 177, 152), clWhite, RGB(16, 32, 48)}},
        // One translucent entry and none transparent: blended, not keyed on black.
        {std::string("\xff\x80", 2),
         TPngTransparencyKind::AlphaChannel,
         {RGB(200, 100, 50), RGB(127, 127, 127), RGB(16, 32, 48)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TPngPicture png;
        Load(png, Png(Ihdr(3, 1, 8, 3), row, plte + (c.trns.empty() ? "" : Chunk("tRNS", c.trns))));
        EXPECT_EQ(png.TransparencyKind(), c.kind);
        auto target = Background(3, 1, clWhite);
        png.Draw(target->Canvas(), Rect(0, 0, 3, 1));
        EXPECT_EQ(Pixels(*target), c.drawn);
    }
}

TEST(PngDrawing, SettingThePaletteRecoloursIndexedImagesOnly) {
    TPngPicture png;
    Load(png, Png(Ihdr(2, 1, 8, 3), std::string("\0\0\1", 3),
                  Chunk("PLTE", std::string("\xff\0\0\0\xff\0", 6))));
    // Each entry's first three bytes are taken as blue, green, red, as the colours read back show.
    png.SetPalette({{0x30, 0x20, 0x10, 0}, {0x60, 0x50, 0x40, 0}});
    EXPECT_EQ(png.PixelColour(1, 0), RGB(0x40, 0x50, 0x60));
    auto target = Background(2, 1, clWhite);
    png.Draw(target->Canvas(), Rect(0, 0, 2, 1));
    EXPECT_EQ(Pixels(*target), (std::vector<TColor>{RGB(0x10, 0x20, 0x30), RGB(0x40, 0x50, 0x60)}));
    TPngPicture again;
    Load(again, Save(png));
    EXPECT_EQ(again.PixelColour(0, 0), RGB(0x10, 0x20, 0x30));

    Load(png, RedGreen(false)); // not indexed: the palette is ignored
    png.SetPalette({{0x30, 0x20, 0x10, 0}});
    EXPECT_TRUE(png.Palette().empty());
    EXPECT_EQ(png.PixelColour(0, 0), clRed);
}

TEST(PngDrawing, AlphaBlendingFollowsTheIntegerFormula) {
    // Source (200, 100, 50) with alpha 0, 255, 128 and 1, over black and over (10, 20, 30).
    const std::string pixels = Rgba(200, 100, 50, 0) + Rgba(200, 100, 50, 255) +
                               Rgba(200, 100, 50, 128) + Rgba(200, 100, 50, 1);
    TPngPicture png;
    Load(png, Png(Ihdr(4, 1, 8, 6), RawRows(pixels, 4, 1, 4)));
    // At alpha 0 the result is the background. At alpha 255 over black, (200 * 255 + 255) / 256 is
    // 200. At alpha 1 over black, 200 becomes (200 + 255) / 256 = 1.
    auto blend = [](int s, int d, int a) { return (s * a + (255 - a) * d + 255) / 256; };
    for (TColor background : {clBlack, RGB(10, 20, 30)}) {
        SCOPED_TRACE(background);
        auto target = Background(4, 1, background);
        png.Draw(target->Canvas(), Rect(0, 0, 4, 1));
        int r = GetRValue(background), g = GetGValue(background), b = GetBValue(background);
        std::vector<TColor> expected = {
            background, RGB(200, 100, 50),
            RGB(blend(200, r, 128), blend(100, g, 128), blend(50, b, 128)),
            RGB(blend(200, r, 1), blend(100, g, 1), blend(50, b, 1))};
        EXPECT_EQ(Pixels(*target), expected);
    }
    EXPECT_EQ(blend(200, 0, 128), (200 * 128 + 255) / 256);
}

TEST(PngDrawing, AlphaImageStretchedTwiceMapsEachPixelToATwoByTwoBlock) {
    const std::string pixels = Rgba(255, 0, 0, 255) + Rgba(0, 255, 0, 255) + Rgba(0, 0, 255, 255) +
                               Rgba(255, 255, 255, 255);
    TPngPicture png;
    Load(png, Png(Ihdr(2, 2, 8, 6), RawRows(pixels, 2, 2, 4)));
    auto target = Background(6, 5, clBlack);
    png.Draw(target->Canvas(), Rect(5, 4, 1, 0)); // corners swapped: the rectangle (1,0)-(5,4)
    const TColor r = clRed, g = RGB(0, 255, 0), b = clBlue, w = clWhite, k = clBlack;
    EXPECT_EQ(Pixels(*target), (std::vector<TColor>{k, r, r, g, g, k, //
                                                    k, r, r, g, g, k, //
                                                    k, b, b, w, w, k, //
                                                    k, b, b, w, w, k, //
                                                    k, k, k, k, k, k}));
}

TEST(PngDrawing, ResizingKeepsTheTopLeftCornerAndMakesNewPixelsBlackAndOpaque) {
    std::string pixels;
    for (int i = 0; i < 100; ++i)
        pixels += Rgba(static_cast<std::uint8_t>(i), 7, 9, static_cast<std::uint8_t>(100 + i));
    TPngPicture png;
    Load(png, Png(Ihdr(10, 10, 8, 6), RawRows(pixels, 10, 10, 4)));
    // Widening to 20 and cutting to 5 rows keeps columns 0 to 9 of rows 0 to 4.
    png.ResizeImage(20, 5);
    EXPECT_EQ(png.Width(), 20);
    EXPECT_EQ(png.Height(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 20; ++x) {
            bool old = x < 10;
            // The pixel at (9,4) came from source index 49, so it is RGB(49,7,9) with alpha 149.
            // The added columns are black at alpha 255.
            EXPECT_EQ(png.PixelColour(x, y), old ? RGB(y * 10 + x, 7, 9) : clBlack)
                << x << "," << y;
            EXPECT_EQ(png.AlphaRow(y)[x], old ? 100 + y * 10 + x : 255) << x << "," << y;
        }
    }
    TPngPicture again;
    Load(again, Save(png));
    EXPECT_EQ(again.Width(), 20);
    EXPECT_EQ(again.PixelColour(9, 4), RGB(49, 7, 9));
    // A zero width and a negative height must both throw EPNGInvalidNewSize.
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, -1}}) {
        try {
            png.ResizeImage(w, h);
            ADD_FAILURE();
        } catch (const EPNGInvalidNewSize& e) {
            EXPECT_EQ(e.Message(), pngtext::InvalidNewSize);
        }
    }
}

TEST(PngDrawing, SinglePixelsOutsideAreZeroAndIgnored) {
    TPngPicture png;
    Load(png, RedGreen(false));
    std::string before = Save(png);
    // Reads outside the image return 0, and writes outside it change nothing. (0,1) is outside
    // because the image has one row.
    EXPECT_EQ(png.PixelColour(-1, 0), 0);
    EXPECT_EQ(png.PixelColour(2, 0), 0);
    png.SetPixelColour(-1, 0, clWhite);
    png.SetPixelColour(0, 1, clWhite);
    EXPECT_EQ(Save(png), before);
    png.SetPixelColour(1, 0, RGB(1, 2, 3));
    EXPECT_EQ(png.PixelColour(1, 0), RGB(1, 2, 3));

    // Indexed images take the nearest palette entry.
    Load(png, Png(Ihdr(2, 1, 4, 0), std::string("\0\x00", 2)));
    // 4-bit grey has 16 levels in steps of 17, and the chosen level 8 is stored as an index.
    png.SetPixelColour(1, 0, RGB(130, 140, 120)); // nearest grey: 8 * 17 = 136
    EXPECT_EQ(png.PixelColour(1, 0), RGB(136, 136, 136));
    // Pixel 0 keeps level 0 in the high nibble and pixel 1 gets 8 in the low nibble.
    EXPECT_EQ(png.RowPointer(0)[0], 0x08);
}

TEST(PngDrawing, BitmapsBecomePngImages) {
    TBitmap rgb(3, 2, pf24bit);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            rgb.Canvas()->SetPixel(x, y, RGB(x * 100, y * 200, 7));
    TPngPicture png;
    png.Assign(&rgb);
    // A 24-bit bitmap becomes an 8-bit RGB image with no palette and no transparency chunk.
    EXPECT_EQ(ChunkTypes(png), "IHDR IDAT IEND");
    EXPECT_EQ(png.RequireHeader()->ColourType, COLOR_RGB);
    EXPECT_EQ(png.RequireHeader()->BitDepth, 8);
    // Pixel (2,1) was set to RGB(200, 200, 7).
    EXPECT_EQ(png.PixelColour(2, 1), RGB(200, 200, 7));

    TBitmap indexed(2, 2, pf8bit);
    indexed.Canvas()->Brush()->SetColor(clYellow);
    indexed.Canvas()->FillRect(Rect(0, 0, 2, 2));
    indexed.Canvas()->SetPixel(1, 1, clNavy);
    indexed.SetTransparentColor(clYellow);
    indexed.SetTransparent(true);
    // An 8-bit bitmap with a transparent colour becomes a palette image whose tRNS marks the
    // yellow entry.
    png.Assign(&indexed);
    EXPECT_EQ(ChunkTypes(png), "IHDR PLTE tRNS IDAT IEND");
    EXPECT_EQ(png.RequireHeader()->ColourType, COLOR_PALETTE);
    EXPECT_EQ(png.TransparencyKind(), TPngTransparencyKind::SingleColour);
    EXPECT_EQ(png.TransparentColourOf(), clYellow);
    EXPECT_EQ(png.PixelColour(1, 1), clNavy);

    // Written and read again, the palette image keeps its colours and its transparent entry.
    TPngPicture again;
    Load(again, Save(png));
    EXPECT_EQ(again.PixelColour(1, 1), clNavy);
    EXPECT_EQ(again.PixelColour(0, 0), clYellow);
    EXPECT_EQ(again.TransparentColourOf(), clYellow);
}

// A transparent colour that no palette entry has makes no entry transparent: the picture draws
// opaque, black pixels included (taken as one transparent colour, the colour of no entry would
// be black, and black pixels would vanish).
TEST(PngDrawing, ATransparentColourNoEntryHasLeavesEveryPixelOpaque) {
    TBitmap indexed(2, 1, pf8bit);
    indexed.Canvas()->SetPixel(0, 0, clBlack);
    indexed.Canvas()->SetPixel(1, 0, clYellow);
    indexed.SetTransparentColor(clBlue);
    indexed.SetTransparent(true);
    TPngPicture png;
    png.Assign(&indexed);
    EXPECT_EQ(ChunkTypes(png), "IHDR PLTE tRNS IDAT IEND");
    const TChunktRNS& trns = *png.Chunks().ItemFromClass<TChunktRNS>();
    // No entry is yellow's blue, so every tRNS alpha stays 255.
    for (std::uint8_t alpha : trns.Payload())
        EXPECT_EQ(alpha, 255);
    // The empty string selects drawing from an Assign copy. The saved bytes select drawing from a
    // reloaded file, and each must draw both pixels opaque.
    for (const std::string& bytes : {std::string(), Save(png)}) {
        TPngPicture drawn;
        if (bytes.empty())
            drawn.Assign(&png);
        else
            Load(drawn, bytes);
        auto target = Background(2, 1, clRed);
        drawn.Draw(target->Canvas(), Rect(0, 0, 2, 1));
        EXPECT_EQ(Pixels(*target), (std::vector<TColor>{clBlack, clYellow}));
    }
}

// A bitmap of 15 or 16 bits per pixel becomes an 8-bit RGB picture (a palette image of that
// depth does not exist), with its colours; a transparent colour is given at the image's depth.
TEST(PngDrawing, HighColourBitmapsBecomeRgbImages) {
    for (TPixelFormat format : {pf15bit, pf16bit}) {
        SCOPED_TRACE(format);
        TBitmap bitmap(2, 1, format);
        bitmap.Canvas()->SetPixel(0, 0, clRed);
        bitmap.Canvas()->SetPixel(1, 0, clBlue);
        bitmap.SetTransparentColor(clBlue);
        bitmap.SetTransparent(true);
        TPngPicture png;
        png.Assign(&bitmap);
        EXPECT_EQ(ChunkTypes(png), "IHDR tRNS IDAT IEND");
        EXPECT_EQ(png.RequireHeader()->ColourType, COLOR_RGB);
        EXPECT_EQ(png.RequireHeader()->BitDepth, 8);
        EXPECT_EQ(png.PixelColour(0, 0), clRed);
        EXPECT_EQ(png.PixelColour(1, 0), clBlue);
        // The tRNS payload holds three 16-bit samples, red 0, green 0 and blue 255, which is the
        // blue key colour.
        EXPECT_EQ(png.Chunks().ItemFromClass<TChunktRNS>()->Payload(),
                  Bytes(std::string("\0\0\0\0\0\xff", 6)));
    }
}

TEST(PngDrawing, AlphaImageAssignedToABitmapIsBlendedOverItsContent) {
    TPngPicture png;
    Load(png, Png(Ihdr(2, 1, 8, 6), RawRows(Rgba(0, 0, 0, 128) + Rgba(10, 20, 30, 255), 2, 1, 4)));
    EXPECT_EQ(png.BitmapPixelFormat(), pf24bit);
    TBitmap bitmap;
    // The new bitmap starts white, so the half-transparent black pixel blends to (127 * 255 + 255)
    // / 256 = 127.
    png.AssignTo(&bitmap);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(bitmap.Width(), 2);
    int over = (127 * 255 + 255) / 256; // black at 128 over the new bitmap's white
    EXPECT_EQ(Pixels(bitmap), (std::vector<TColor>{RGB(over, over, over), RGB(10, 20, 30)}));

    // A keyed image hands its key colour to the bitmap.
    Load(png, RedGreen(true));
    png.AssignTo(&bitmap);
    EXPECT_TRUE(bitmap.Transparent());
    EXPECT_EQ(bitmap.TransparentColor(), RGB(0, 255, 0));
}

TEST(PngDrawing, BitmapPixelFormatFollowsDepthAndColourType) {
    struct TCase {
        int depth, colourType;
        TPixelFormat format;
    };
    for (TCase c :
         {TCase{1, 0, pf1bit}, TCase{2, 3, pf4bit}, TCase{4, 0, pf4bit}, TCase{8, 0, pf24bit},
          TCase{16, 2, pf24bit}, TCase{8, 3, pf8bit}, TCase{16, 4, pf24bit}}) {
        SCOPED_TRACE(c.depth * 10 + c.colourType);
        TPngPicture png;
        // The row length is 1 filter byte plus channels times bytes per sample, at least 1 byte.
        // Colour type 2 has 3 channels, colour type 4 has 2 and the rest have 1.
        int channels = c.colourType == 2 ? 3 : c.colourType == 4 ? 2 : 1;
        Load(png, Png(Ihdr(1, 1, c.depth, c.colourType),
                      std::string(1 + channels * std::max(1, c.depth / 8), '\0')));
        // Depths 1 to 4 give 1-bit or 4-bit formats, an 8-bit palette gives 8-bit, and other 8-
        // and 16-bit images give 24-bit.
        EXPECT_EQ(png.BitmapPixelFormat(), c.format);
    }
}

TEST(PngDrawing, ClipboardCarriesTheImageAsABitmap) {
    TPngPicture png;
    Load(png, RedGreen(false));
    std::uint16_t format = 0;
    std::vector<std::uint8_t> data;
    TPngPalette palette;
    // The image leaves as a bitmap, so transparency is lost and the pasted picture reports none.
    png.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, CF_BITMAP);
    TPngPicture pasted;
    pasted.LoadFromClipboardFormat(format, data, palette);
    EXPECT_EQ(pasted.PixelColour(0, 0), clRed);
    EXPECT_EQ(pasted.PixelColour(1, 0), RGB(0, 255, 0));
    EXPECT_FALSE(pasted.Transparent());
}

TEST(PngDrawing, PictureOverACheckerboardLooksRight) {
    // A 64 x 64 RGBA picture (a colour ramp fading out to the right)
    // drawn twice its size over a checkerboard, then saved as a PNG for a person to look at.
    std::string pixels;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels += Rgba(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 160,
                           static_cast<std::uint8_t>(255 - x * 4));
    TPngPicture png;
    Load(png, Png(Ihdr(64, 64, 8, 6), RawRows(pixels, 64, 64, 4)));
    auto target = Background(160, 160, clWhite);
    // Lays down 16-pixel grey squares, and each band of rows starts 16 pixels further along than
    // the one before.
    for (int y = 0; y < 160; y += 16)
        for (int x = (y / 16 % 2) * 16; x < 160; x += 32) {
            target->Canvas()->Brush()->SetColor(RGB(200, 200, 200));
            target->Canvas()->FillRect(Rect(x, y, x + 16, y + 16));
        }
    // The 128-pixel target is twice the 64-pixel source, so target (143,16) maps to source column
    // 63.
    png.Draw(target->Canvas(), Rect(16, 16, 144, 144));
    TPngPicture shot;
    shot.Assign(target.get());
    shot.SaveToFile(Q4_BINARY_DIR "/png-drawing-checkerboard.png");
    // Left edge: the ramp's opaque start; right edge: source (252, 0, 160) at alpha 3 over white.
    EXPECT_EQ(target->Canvas()->Pixel(16, 16), RGB(0, 0, 160));
    // Source column 63 has red 252, green 0 at row 0 and alpha 3. Its target pixel falls on a
    // white square, so each channel becomes (s * 3 + 252 * 255 + 255) / 256.
    auto blend = [](int s) { return (s * 3 + 252 * 255 + 255) / 256; };
    EXPECT_EQ(target->Canvas()->Pixel(143, 16), RGB(blend(252), blend(0), blend(160)));
}

} // namespace
