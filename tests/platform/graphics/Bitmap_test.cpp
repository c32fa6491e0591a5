/*
 * Exercises the raster graphics layer: bitmap storage and its padded scan-line rows, canvases
 * bound to bitmaps, BMP and other file round trips, the picture class's extension registry, icons,
 * image lists and PNG snapshots. Most checks draw a few pixels through a canvas and compare the
 * bitmap as text through Ascii with the kInk table, one character per pixel and one line per row,
 * so a failed expectation prints the picture itself. Files are written into a folder under the
 * build directory that TempPath makes on demand.
 */
#include "GraphicsTestSupport.h"

#include "platform/graphics/GraphicsErrors.h"
#include "platform/graphics/GraphicsQt_p.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/Snapshot.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace gfxtest;

namespace {

// Creates the graphics-files folder under the build directory if needed and joins the name to it;
// the file itself need not exist, and a missing one is used on purpose below.
std::string TempPath(const std::string& name) {
    QString dir = QStringLiteral(Q4_BINARY_DIR "/graphics-files");
    QDir().mkpath(dir);
    return (dir + "/" + QString::fromStdString(name)).toStdString();
}

// Only these four colours have a character, so pictures compared through Ascii are drawn in them
// alone, with fuchsia used only where it is masked out before the comparison.
const std::map<TColor, char> kInk = {{clWhite, '.'}, {clBlack, '#'}, {clRed, 'r'}, {clBlue, 'b'}};

} // namespace

TEST(Bitmap, ScanLinesHaveTheClassicRowLayouts) {
    struct Case {
        TPixelFormat format;
        int bytesPerPixel;
    };
    for (Case c : {Case{pf24bit, 3}, Case{pf32bit, 4}, Case{pfDevice, 4}}) {
        TBitmap bmp(5, 3, c.format);
        // Pixel (1,2) begins bytesPerPixel bytes into row 2, e.g. offset 3 for pf24bit, so px
        // points at its first colour byte.
        bmp.Canvas()->SetPixel(1, 2, RGB(0x11, 0x22, 0x33));
        const std::uint8_t* row = bmp.ScanLine(2);
        const std::uint8_t* px = row + c.bytesPerPixel;
        EXPECT_EQ(px[0], 0x33) << int(c.format); // blue, green, red
        EXPECT_EQ(px[1], 0x22);
        EXPECT_EQ(px[2], 0x11);
        // For pf24bit five pixels take 5 x 3 = 15 bytes, so the row must be at least 16; for the
        // 4-byte formats 20 is already a multiple of four.
        EXPECT_EQ(bmp.BytesPerScanLine() % 4, 0); // rows padded to four bytes
        EXPECT_GE(bmp.BytesPerScanLine(), 5 * c.bytesPerPixel);
        // Writing through the row is what the canvas then reads.
        bmp.ScanLine(0)[0] = 0xFF;
        bmp.ScanLine(0)[1] = 0x00;
        bmp.ScanLine(0)[2] = 0x00;
        EXPECT_EQ(bmp.Canvas()->Pixel(0, 0), clBlue);
    }
    TBitmap bmp(2, 2);
    // Valid rows are 0 to Height-1, so row 2 of a 2-row bitmap and row -1 both raise instead of
    // returning a pointer.
    EXPECT_THROW(bmp.ScanLine(2), EInvalidGraphicOperation);
    EXPECT_THROW(bmp.ScanLine(-1), EInvalidGraphicOperation);
}

TEST(Bitmap, ACanvasSelectingABitmapDrawsIntoItsPixels) {
    TBitmap first(4, 2, pf32bit), second(4, 2, pf32bit);
    TCanvas canvas;
    EXPECT_FALSE(canvas.HandleAllocated());
    canvas.Brush()->SetColor(clRed);
    // Selecting a bitmap gives the canvas a handle; the red brush set while it had none is kept
    // and used for the fill.
    SelectBitmap(canvas, &first);
    EXPECT_TRUE(canvas.HandleAllocated());
    canvas.FillRect(TRect{0, 0, 2, 2});
    // The same canvas, its brush kept, moves on to the second bitmap; the first keeps its pixels.
    SelectBitmap(canvas, &second);
    canvas.FillRect(TRect{2, 0, 4, 2});
    EXPECT_EQ(Ascii(first, kInk), "rr..\nrr..\n");
    EXPECT_EQ(Ascii(second, kInk), "..rr\n..rr\n");
    EXPECT_EQ(canvas.Pixel(3, 1), clRed);
    // Selecting nullptr drops the handle, and the fill that follows changes neither bitmap.
    SelectBitmap(canvas, nullptr);
    EXPECT_FALSE(canvas.HandleAllocated());
    canvas.FillRect(TRect{0, 0, 4, 2});
    EXPECT_EQ(Ascii(second, kInk), "..rr\n..rr\n");
}

TEST(Bitmap, ResizingKeepsPixelsAndFormatChangesKeepColours) {
    TBitmap bmp(3, 2);
    EXPECT_EQ(Ascii(bmp, kInk), "...\n...\n"); // new bitmaps are white
    bmp.Canvas()->SetPixel(2, 1, clRed);
    // Growing from 3x2 to 5x3 keeps the red pixel at (2,1) and fills the new area white.
    bmp.SetSize(5, 3);
    EXPECT_EQ(Ascii(bmp, kInk), ".....\n..r..\n.....\n");
    bmp.SetPixelFormat(pf24bit);
    EXPECT_EQ(bmp.PixelFormat(), pf24bit);
    EXPECT_EQ(bmp.Canvas()->Pixel(2, 1), clRed);
    bmp.SetWidth(0);
    EXPECT_TRUE(bmp.Empty());
    // The bitmap is made monochrome and resized, the dark grey pixel is set, and the trip through
    // pfDevice and then pf1bit gives black for it and white for the untouched pixel.
    bmp.SetMonochrome(true);
    bmp.SetSize(2, 1);
    bmp.Canvas()->SetPixel(0, 0, RGB(40, 40, 40));
    bmp.SetPixelFormat(pfDevice);
    bmp.SetPixelFormat(pf1bit); // dark becomes black, light white
    EXPECT_EQ(Ascii(bmp, kInk), "#.\n");
}

// An empty bitmap sized one side at a time: a side alone holds no pixels, but the bitmap keeps
// it, and the second side gives it its white pixels (either side first). A side set back to 0
// leaves an empty bitmap that still knows the other side.
TEST(Bitmap, SizedOneSideAtATime) {
    for (bool widthFirst : {true, false}) {
        SCOPED_TRACE(widthFirst ? "width first" : "height first");
        TBitmap bmp;
        if (widthFirst)
            bmp.SetWidth(3);
        else
            bmp.SetHeight(2);
        EXPECT_TRUE(bmp.Empty());
        EXPECT_EQ(bmp.Width(), widthFirst ? 3 : 0);
        EXPECT_EQ(bmp.Height(), widthFirst ? 0 : 2);
        // With one side still zero there are no rows at all, so even row 0 raises.
        EXPECT_THROW(bmp.ScanLine(0), EInvalidGraphicOperation);
        if (widthFirst)
            bmp.SetHeight(2);
        else
            bmp.SetWidth(3);
        EXPECT_FALSE(bmp.Empty());
        EXPECT_EQ(bmp.Width(), 3);
        EXPECT_EQ(bmp.Height(), 2);
        bmp.Canvas()->SetPixel(2, 1, clRed);
        EXPECT_EQ(Ascii(bmp, kInk), "...\n..r\n");
    }
    TBitmap bmp(3, 2);
    bmp.SetWidth(0);
    EXPECT_TRUE(bmp.Empty());
    EXPECT_EQ(bmp.Height(), 2);
    EXPECT_THROW(bmp.ScanLine(1), EInvalidGraphicOperation);
    // The height 2 was kept through the empty state, so width 4 alone gives a 4x2 white bitmap.
    bmp.SetWidth(4);
    EXPECT_EQ(Ascii(bmp, kInk), "....\n....\n");
}

TEST(Bitmap, AssignCopiesPixelsWithoutSharingThem) {
    TBitmap a(4, 4, pf24bit);
    a.Canvas()->SetPixel(1, 1, clRed);
    a.SetTransparent(true);
    a.SetTransparentColor(clRed);
    TBitmap b;
    // Assign brings format, transparency settings and pixels together.
    b.Assign(a);
    EXPECT_EQ(b.PixelFormat(), pf24bit);
    EXPECT_TRUE(b.Transparent());
    EXPECT_EQ(b.TransparentColor(), clRed);
    EXPECT_EQ(b.Canvas()->Pixel(1, 1), clRed);
    // Painting the copy blue leaves the source red: the two bitmaps have separate pixel stores.
    b.Canvas()->SetPixel(1, 1, clBlue);
    EXPECT_EQ(a.Canvas()->Pixel(1, 1), clRed);
    // The write also goes the other way: zeroing the source's first byte leaves the copy's pixel
    // (0,0) white.
    a.ScanLine(0)[0] = 0;
    EXPECT_EQ(b.Canvas()->Pixel(0, 0), clWhite);
}

TEST(Bitmap, TransparentColourAndTransparentDrawing) {
    TBitmap glyph(3, 2);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(Rect(0, 0, 3, 2));
    glyph.Canvas()->SetPixel(1, 0, clRed);
    EXPECT_EQ(glyph.TransparentColor(), clFuchsia); // bottom-left pixel
    glyph.SetTransparent(true);
    auto dest = WhiteBitmap(3, 2);
    // Drawn with Transparent on, every fuchsia pixel leaves the white destination showing and only
    // the red one at (1,0) lands.
    dest->Canvas()->Draw(0, 0, &glyph);
    EXPECT_EQ(Ascii(*dest, kInk), ".r.\n...\n");
    // Setting a colour by hand switches the mode to tmFixed; going back to tmAuto takes the colour
    // from the bottom-left pixel again.
    glyph.SetTransparentColor(clRed);
    EXPECT_EQ(glyph.TransparentMode(), tmFixed);
    glyph.SetTransparentMode(tmAuto);
    EXPECT_EQ(glyph.TransparentColor(), clFuchsia);
}

TEST(Bitmap, BmpFilesRoundTripAtTheirDepth) {
    for (TPixelFormat format : {pf24bit, pf32bit, pf1bit, pf8bit, pf4bit, pf15bit, pf16bit}) {
        TBitmap bmp(7, 5, format); // odd width: rows are padded
        bmp.Canvas()->Brush()->SetColor(clBlack);
        bmp.Canvas()->FillRect(Rect(1, 1, 4, 3));
        if (format != pf1bit)
            bmp.Canvas()->SetPixel(6, 4, clRed);
        std::vector<std::uint8_t> data = bmp.SaveToBytes();
        // A BMP starts with a 14-byte file header and a 40-byte info header; the signature is at
        // offset 0, the file size at offset 2 and the bit count at offset 28, all little-endian.
        ASSERT_GE(data.size(), 54u);
        EXPECT_EQ(data[0], 'B');
        EXPECT_EQ(data[1], 'M');
        int bits = data[28] | (data[29] << 8);
        const int expected = format == pf24bit   ? 24
                             : format == pf32bit ? 32
                             : format == pf1bit  ? 1
                             : format == pf4bit  ? 4
                             : format == pf8bit  ? 8
                                                 : 16; // 5-5-5 words, or 5-6-5 bit fields
        EXPECT_EQ(bits, expected);
        std::uint32_t fileSize = data[2] | (data[3] << 8) | (data[4] << 16) | (data[5] << 24);
        EXPECT_EQ(fileSize, data.size());
        TBitmap back;
        back.LoadFromBytes(data);
        EXPECT_EQ(back.PixelFormat(), format);
        EXPECT_EQ(back.Width(), 7);
        EXPECT_EQ(back.Height(), 5);
        // Width 7 needs row padding at every depth, so comparing the reloaded pixels as text
        // checks that padding is written and skipped correctly.
        EXPECT_EQ(Ascii(back, kInk), Ascii(bmp, kInk)) << expected;
    }
}

TEST(Bitmap, FourBitFilesKeepUpToSixteenOwnColoursAndBringMoreToTheClassicOnes) {
    const TColor orange = RGB(255, 192, 0);
    // With 16 the colours are orange and blues 10, 20, up to 150; with 17 one more blue, 160,
    // makes seventeen distinct colours.
    for (int colours : {16, 17}) {
        SCOPED_TRACE(colours);
        TBitmap bmp(colours, 1, pf4bit);
        bmp.Canvas()->SetPixel(0, 0, orange);
        for (int x = 1; x < colours; ++x)
            bmp.Canvas()->SetPixel(x, 0, RGB(0, 0, 10 * x));
        TBitmap back;
        back.LoadFromBytes(bmp.SaveToBytes());
        EXPECT_EQ(back.PixelFormat(), pf4bit);
        // Sixteen colours fit the file's palette as they are; one more and orange is yellow.
        EXPECT_EQ(back.Canvas()->Pixel(0, 0), colours <= 16 ? orange : clYellow);
    }
}

TEST(Bitmap, BrokenFilesRaiseInsteadOfLoading) {
    TBitmap bmp(2, 2);
    // Four byte sequences that are not loadable bitmaps, from empty upward; each must raise
    // EInvalidGraphic, not crash or load.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'B', 'M'},
        {'P', 'K', 3, 4, 0, 0, 0, 0},
        {'B', 'M', 0xFF, 0xFF, 0xFF, 0x7F, 0,    0,    0,    0,    54,   0, 0, 0,  40,
         0,   0,   0,    0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 24, 0},
    };
    for (const auto& data : bad)
        EXPECT_THROW(bmp.LoadFromBytes(data), EInvalidGraphic) << data.size();
    EXPECT_EQ(bmp.Width(), 2); // a failed load leaves the bitmap as it was
    std::vector<std::uint8_t> good = bmp.SaveToBytes();
    // The header still promises full rows, so the loader must notice the five missing bytes.
    good.resize(good.size() - 5); // truncated pixel rows
    TBitmap truncated;
    EXPECT_THROW(truncated.LoadFromBytes(good), EInvalidGraphic);
    // A missing file fails while opening it, with EFOpenError rather than the graphics error.
    EXPECT_THROW(bmp.LoadFromFile(TempPath("no-such-file.bmp")), EFOpenError);
}

TEST(Picture, FormatsByExtension) {
    TBitmap bmp(4, 3);
    bmp.Canvas()->SetPixel(0, 0, clRed);
    std::string bmpPath = TempPath("picture.bmp");
    std::string pngPath = TempPath("picture.PNG");
    bmp.SaveToFile(bmpPath);

    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TObject*) { ++changes; };
    picture.LoadFromFile(bmpPath);
    // The graphic class follows the file extension: .bmp gives TBitmap, and OnChange fires at
    // least once for the load.
    EXPECT_EQ(picture.Graphic()->ClassName(), "TBitmap");
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_GE(changes, 1);
    TRasterImage png("png");
    png.Assign(bmp);
    png.SaveToFile(pngPath);
    picture.LoadFromFile(pngPath); // extensions match in any case
    EXPECT_EQ(picture.Graphic()->ClassName(), "TRasterImage");
    // Bitmap() gives pixel access through a canvas even when the loaded graphic is not a TBitmap.
    EXPECT_EQ(picture.Bitmap()->Canvas()->Pixel(0, 0), clRed);

    try {
        picture.LoadFromFile(TempPath("picture.xyz"));
        FAIL();
    } catch (const EInvalidGraphic& e) {
        // The message names the extension with its dot.
        EXPECT_EQ(e.Message(), "Unknown picture file extension (.xyz)");
    }
    // A format registered later is found; unregistering removes it.
    TPicture::RegisterFileFormat(".xyz", "Test pictures",
                                 [] { return std::make_unique<TBitmap>(); });
    // Lookups ignore case and the leading dot: registered as ".xyz", found as "XYZ" and removed as
    // "xyz".
    ASSERT_TRUE(TPicture::FormatForExtension("XYZ").has_value());
    EXPECT_EQ(TPicture::FormatForExtension("XYZ")->description, "Test pictures");
    // The filter string holds each format as "description (*.ext)|*.ext".
    EXPECT_NE(TPicture::GraphicFilter().find("Test pictures (*.xyz)|*.xyz"), std::string::npos);
    TPicture::UnregisterFileFormat("xyz");
    EXPECT_FALSE(TPicture::FormatForExtension("xyz").has_value());
    // Removing the test format leaves the built-in ones such as jpg and ico in place.
    EXPECT_TRUE(TPicture::FormatForExtension("jpg").has_value());
    EXPECT_TRUE(TPicture::FormatForExtension("ico").has_value());
}

TEST(RasterImage, RefusesAnImageTooWideToWriteBackInItsFormat) {
    // Every raster format this program writes holds at most 65500 pixels a side; an image beyond
    // that is refused when it is read rather than failing later when it is saved.
    for (auto [width, height] : {std::pair{70000, 1}, std::pair{1, 70000}}) {
        TBitmap wide(width, height);
        const std::vector<std::uint8_t> bytes = wide.SaveToBytes();
        for (const char* format : {"png", "jpg"}) {
            TRasterImage image(format);
            EXPECT_THROW(image.LoadFromBytes(bytes), EInvalidGraphic) << format << ' ' << width;
            EXPECT_EQ(image.Width(), 0) << format; // left as it was
        }
    }
    // Exactly 65500 is accepted, and survives a PNG save and reload.
    TBitmap widest(65500, 1);
    TRasterImage png("png");
    png.LoadFromBytes(widest.SaveToBytes());
    TRasterImage again("png");
    again.LoadFromBytes(png.SaveToBytes());
    EXPECT_EQ(again.Width(), 65500);
}

TEST(Picture, DataStreamRoundTrip) {
    TBitmap bmp(3, 2);
    bmp.Canvas()->SetPixel(2, 1, clBlue);
    TPicture source;
    source.SetGraphic(&bmp);
    TMemoryStream stream;
    // The stored form: class name, then the bitmap's size-prefixed file.
    std::string name = "TBitmap";
    std::uint8_t len = static_cast<std::uint8_t>(name.size());
    stream.WriteBuffer(&len, 1);
    stream.WriteBuffer(name.data(), len);
    source.Graphic()->WriteData(stream);
    stream.SetPosition(8);
    std::uint32_t size = stream.ReadValue<std::uint32_t>();
    EXPECT_EQ(size, stream.Size() - 12);
    // ReadData starts at the size field and reads the size itself before the file.
    stream.SetPosition(8);
    TBitmap copy;
    copy.ReadData(stream);
    EXPECT_EQ(Ascii(copy, kInk), "...\n..b\n");
}

TEST(Icon, LoadsAndBlendsByAlpha) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 0, 255, 0));
    TIcon icon;
    // Pixel 0 is opaque red, pixel 1 fully transparent blue; the save and reload must keep the
    // alpha.
    TGraphicsQt::SetImage(icon, image);
    std::vector<std::uint8_t> data = icon.SaveToBytes();
    TIcon back;
    back.LoadFromBytes(data);
    auto dest = WhiteBitmap(2, 1);
    // Alpha 0 draws nothing, so the second pixel stays white on the destination.
    dest->Canvas()->Draw(0, 0, &back);
    EXPECT_EQ(Ascii(*dest, kInk), "r.\n");
    // An icon's size comes from its image, so setting Width raises.
    EXPECT_THROW(back.SetWidth(5), EInvalidGraphicOperation);
}

TEST(ImageList, MaskedImagesDrawAndNotifyTheirLinks) {
    // Two 4x2 glyphs side by side; fuchsia is the see-through colour.
    TBitmap strip(8, 2);
    TCanvas* c = strip.Canvas();
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(Rect(0, 0, 8, 2));
    c->SetPixel(0, 0, clRed);
    c->SetPixel(5, 1, clBlack);

    // Images are 4x2, so the 8-wide strip splits into two.
    TImageList list(4, 2);
    TChangeLink link;
    int linkChanges = 0;
    link.OnChange = [&](TCustomImageList* sender) {
        EXPECT_EQ(sender, &list);
        ++linkChanges;
    };
    list.RegisterChanges(&link);
    // AddMasked returns the index of the first image it added, 0 here, and notifies the registered
    // link once for the whole strip.
    EXPECT_EQ(list.AddMasked(strip, clFuchsia), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(linkChanges, 1);

    auto dest = WhiteBitmap(8, 2);
    list.Draw(dest->Canvas(), 0, 0, 0);
    list.Draw(dest->Canvas(), 4, 0, 1);
    // Index 7 does not exist; Draw ignores it and leaves the picture as it was.
    list.Draw(dest->Canvas(), 0, 0, 7); // out of range: nothing
    EXPECT_EQ(Ascii(*dest, kInk), "r.......\n.....#..\n");

    // Disabled: embossed in the highlight and shadow colours.
    auto greyed = WhiteBitmap(6, 3);
    greyed->Canvas()->Brush()->SetColor(clBtnFace);
    greyed->Canvas()->FillRect(Rect(0, 0, 6, 3));
    // Drawn disabled, the black pixel of image 1 at (1,1) becomes the shadow colour, the highlight
    // colour appears one pixel right and down at (2,2), and the masked area keeps the button face.
    list.Draw(greyed->Canvas(), 0, 0, 1, false);
    EXPECT_EQ(greyed->Canvas()->Pixel(1, 1), ColorToRGB(clBtnShadow));
    EXPECT_EQ(greyed->Canvas()->Pixel(2, 2), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(greyed->Canvas()->Pixel(0, 0), ColorToRGB(clBtnFace));

    TBitmap one;
    // The extracted copy shows the masked pixels as white.
    ASSERT_TRUE(list.GetBitmap(1, &one));
    EXPECT_EQ(Ascii(one, kInk), "....\n.#..\n");
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(linkChanges, 2);
    EXPECT_THROW(list.Delete(5), EInvalidOperation);

    // A link that goes away first is forgotten by the list; a list that goes away first leaves
    // the link unattached.
    {
        // This link is destroyed at the closing brace while still registered, so the Clear below
        // must not notify it.
        TChangeLink temporary;
        list.RegisterChanges(&temporary);
    }
    list.Clear();
    EXPECT_EQ(linkChanges, 3);
    auto other = std::make_unique<TImageList>();
    TChangeLink orphan;
    other->RegisterChanges(&orphan);
    // Destroying the list while the orphan is registered leaves the link with no Sender.
    other.reset();
    EXPECT_EQ(orphan.Sender(), nullptr);
}

TEST(Snapshot, WritesAReadablePng) {
    TBitmap bmp(5, 4);
    bmp.Canvas()->SetPixel(1, 2, clRed);
    // Given a name without an extension, SaveSnapshot returns the path of the PNG it wrote.
    std::string path = SaveSnapshot(bmp, TempPath("snapshot"));
    ASSERT_FALSE(path.empty());
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(5, 4));
    EXPECT_EQ(At(back, 1, 2), clRed);
    // An empty image writes nothing and gives back an empty path.
    EXPECT_EQ(SaveSnapshot(QImage(), "never"), "");
}
