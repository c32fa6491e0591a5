// Loading and saving PNG files chunk by chunk: the refusal of malformed files (each with its own
// error and text), chunks kept, dropped and rewritten, and the unit's registration.

#include "PngFixtures.h"

#include "spreadsheet/png/PngAncillaryChunks.h"
#include "spreadsheet/png/PngErrors.h"
#include "spreadsheet/png/PngHeaderChunk.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"

#include <functional>

using namespace pngfix;

namespace {

// A valid 2 x 1 RGB file: one row, filter None.
const std::string kRow = std::string("\0\x10\x20\x30\x40\x50\x60", 7);

// Builds a 2 x 1 RGB file of 8-bit samples whose only image data is kRow, with any extra chunks
// given; the chunk lists loaded in later tests show those extra chunks between IHDR and IDAT.
std::string ValidFile(const std::string& extra = "") {
    return Png(Ihdr(2, 1, 8, 2), kRow, extra);
}

// One refusal case. The label is passed to SCOPED_TRACE, the file is loaded whole, and the class
// name is compared as text with Exception::ClassName() alongside the exact message.
struct TRefusal {
    const char* what;
    std::string file;
    const char* errorClass;
    const char* message;
};

// Flips one byte of the first chunk of the given type (inside its data when it has any).
std::string FlipByteIn(const std::string& file, const std::string& type) {
    std::string out = file;
    std::size_t at = out.find(type);
    // The length is taken from the byte just before the type, the low byte of the big-endian
    // length field, so this only reads the length of chunks under 256 bytes.
    std::size_t length = static_cast<unsigned char>(out[at - 1]);
    // For a 13-byte IHDR this flips the byte at at + 4 + 6, in the middle of the data; for an
    // empty chunk such as IEND, at + 4 is the first CRC byte, which is why the IEND case below
    // uses this helper yet expects a CRC error.
    out[at + 4 + (length ? length / 2 : 0)] ^= 0x01;
    return out;
}

// Flips one byte of the CRC of the first chunk of the given type.
std::string FlipCrcOf(const std::string& file, const std::string& type) {
    std::string out = file;
    const std::size_t at = out.find(type);
    const std::size_t length = static_cast<unsigned char>(out[at - 1]);
    // at + 4 + length is where the 4-byte CRC starts, so + 3 flips its last byte.
    out[at + 4 + length + 3] ^= 0x01;
    return out;
}

TEST(PngPicture, MalformedFilesRaiseTheirOwnErrorWithItsText) {
    // A correctly compressed IDAT for kRow, used to build files by hand around other first chunks
    // or headers.
    const std::string idat = Chunk("IDAT", Zlib(kRow));
    // Truncation arithmetic: an empty chunk takes 12 bytes (length, type, CRC), so size - 12
    // removes exactly the IEND chunk and size - 10 leaves two bytes of its length. A flipped IHDR
    // byte still parses as a header, so only the CRC check catches it, while a flipped IDAT byte
    // breaks the deflate stream first.
    std::vector<TRefusal> cases = {
        {"bad signature", "\x89PNG\r\n\x1a\x0b" + ValidFile().substr(8), "EPNGInvalidFileHeader",
         pngtext::InvalidFileHeader},
        {"shorter than a signature", "\x89PNG", "EPNGInvalidFileHeader",
         pngtext::InvalidFileHeader},
        {"first chunk not IHDR", Signature + Chunk("tEXt", std::string("a\0b", 3)) + idat + Iend(),
         "EPNGIHDRNotFirst", pngtext::IHDRNotFirst},
        {"width 65536", Png(Ihdr(65536, 1, 8, 2), kRow), "EPNGSizeExceeds", pngtext::SizeExceeds},
        {"height 70000", Png(Ihdr(1, 70000, 8, 0), kRow), "EPNGSizeExceeds", pngtext::SizeExceeds},
        {"interlace 2", Png(Ihdr(2, 1, 8, 2, 2), kRow), "EPNGUnknownInterlace",
         pngtext::UnknownInterlace},
        {"compression 1", Png(Ihdr(2, 1, 8, 2, 0, 1), kRow), "EPNGUnknownCompression",
         pngtext::UnknownCompression},
        {"IHDR of 12 bytes", Signature + Chunk("IHDR", std::string(12, '\1')) + idat + Iend(),
         "EPngInvalidIHDR", pngtext::InvalidIHDR},
        {"width 0", Png(Ihdr(0, 1, 8, 2), kRow), "EPngInvalidIHDR", pngtext::InvalidIHDR},
        {"RGB of 4 bits", Png(Ihdr(2, 1, 4, 2), kRow), "EPngInvalidIHDR", pngtext::InvalidIHDR},
        {"palette of 16 bits", Png(Ihdr(2, 1, 16, 3), kRow), "EPngInvalidIHDR",
         pngtext::InvalidIHDR},
        {"colour type 5", Png(Ihdr(2, 1, 8, 5), kRow), "EPngInvalidIHDR", pngtext::InvalidIHDR},
        {"a second IHDR", Png(Ihdr(2, 1, 8, 2), kRow, Ihdr(2, 1, 8, 2)), "EPngInvalidIHDR",
         pngtext::InvalidIHDR},
        // Taken, it would decode the first header's rows as Adam7 (the second pixel black).
        {"a second IHDR saying Adam7", Png(Ihdr(2, 1, 8, 2), kRow, Ihdr(2, 1, 8, 2, 1)),
         "EPngInvalidIHDR", pngtext::InvalidIHDR},
        {"unknown critical chunk", ValidFile(Chunk("ABCD", "x")), "EPNGUnknownCriticalChunk",
         pngtext::UnknownCriticalChunk},
        {"ends before IEND", ValidFile().substr(0, ValidFile().size() - 12), "EPngUnexpectedEnd",
         pngtext::UnexpectedEnd},
        {"ends inside a length", ValidFile().substr(0, ValidFile().size() - 10),
         "EPngUnexpectedEnd", pngtext::UnexpectedEnd},
        {"chunk longer than the file", Signature + Ihdr(2, 1, 8, 2) + BigEndian32(1000) + "tEXt",
         "EPngUnexpectedEnd", pngtext::UnexpectedEnd},
        {"length above 2^31", Signature + Ihdr(2, 1, 8, 2) + BigEndian32(0x80000000u) + "tEXt",
         "EPngUnexpectedEnd", pngtext::UnexpectedEnd},
        {"no IDAT", Signature + Ihdr(2, 1, 8, 2) + Iend(), "EPNGNoImageData", pngtext::NoImageData},
        {"flipped byte in IHDR", FlipByteIn(ValidFile(), "IHDR"), "EPngInvalidCRC",
         pngtext::InvalidCRC},
        // Damaged compressed data are reported by inflate as it meets them, before the CRC.
        {"flipped byte in IDAT", FlipByteIn(ValidFile(), "IDAT"), "EPNGZLIBError",
         "Could not decompress the image because it contains invalid compressed data.\r\n "
         "Description: data error (-3)"},
        {"flipped byte in IDAT's CRC", FlipCrcOf(ValidFile(), "IDAT"), "EPngInvalidCRC",
         pngtext::InvalidCRC},
        // A stream that asks for a preset dictionary is refused, not inflated again and again.
        {"IDAT asking for a dictionary",
         Signature + Ihdr(2, 1, 8, 2) + Chunk("IDAT", std::string("\x78\x20\0\0\0\1xyz", 9)) +
             Iend(),
         "EPNGZLIBError",
         "Could not decompress the image because it contains invalid compressed data.\r\n "
         "Description: need dictionary (2)"},
        {"flipped byte in IEND's CRC", FlipByteIn(ValidFile(), "IEND"), "EPngInvalidCRC",
         pngtext::InvalidCRC},
        {"flipped byte in tEXt", FlipByteIn(ValidFile(Chunk("tEXt", "Title\0x")), "tEXt"),
         "EPngInvalidCRC", pngtext::InvalidCRC},
        {"palette of 4 bytes", Png(Ihdr(2, 1, 8, 3), kRow, Chunk("PLTE", "abcd")),
         "EPNGInvalidPalette", pngtext::InvalidPalette},
        {"palette of 257 entries",
         Png(Ihdr(2, 1, 8, 3), kRow, Chunk("PLTE", std::string(771, 'a'))), "EPNGInvalidPalette",
         pngtext::InvalidPalette},
        {"tRNS of 257 bytes", Png(Ihdr(2, 1, 8, 3), kRow, Chunk("tRNS", std::string(257, 'a'))),
         "EPNGInvalidPalette", pngtext::InvalidPalette},
        {"IDAT continued by another chunk",
         Signature + Ihdr(2, 1, 8, 2) + Chunk("IDAT", Zlib(kRow).substr(0, 4)) +
             Chunk("tEXt", std::string("a\0b", 3)) + Iend(),
         "EPNGMissingMultipleIDAT", pngtext::MissingMultipleIDAT},
        {"IDAT not zlib", Signature + Ihdr(2, 1, 8, 2) + Chunk("IDAT", "garbage!") + Iend(),
         "EPNGZLIBError",
         "Could not decompress the image because it contains invalid compressed data.\r\n "
         "Description: data error (-3)"},
    };
    // Every case gets a fresh picture. A load that returns is a failure; an exception not derived
    // from Exception escapes and fails the test.
    for (const TRefusal& c : cases) {
        SCOPED_TRACE(c.what);
        TPngPicture png;
        try {
            Load(png, c.file);
            ADD_FAILURE() << "loaded";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.ClassName(), c.errorClass);
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(PngPicture, HugeHeaderIsRefusedBeforeAnyPixelMemoryIsTaken) {
    TPngPicture png;
    try {
        // Both sides are under 65536, so the size check passes, unlike the width 65536 and height
        // 70000 cases above; the refusal must then come from the pixel memory the header asks for.
        Load(png, Png(Ihdr(64000, 64000, 8, 6), kRow));
        FAIL() << "loaded";
    } catch (const EPNGOutMemory& e) {
        EXPECT_EQ(e.Message(), pngtext::OutMemory);
    }
    // The header chunk that was being read stays, without pixels; drawing it draws nothing.
    ASSERT_TRUE(png.HasHeader());
    EXPECT_FALSE(png.RequireHeader()->Image.Allocated());
    TBitmap target(4, 4, pf24bit);
    target.Canvas()->Brush()->SetColor(clBlue);
    target.Canvas()->FillRect(Rect(0, 0, 4, 4));
    png.Draw(target.Canvas(), Rect(0, 0, 4, 4));
    // The blue fill is untouched, so Draw with an unallocated image writes nothing to the target.
    EXPECT_EQ(target.Canvas()->Pixel(2, 2), clBlue);
    // With a header present but no pixels, PixelColour returns 0 rather than raising
    // EPNGHeaderNotPresent as it does with no header at all.
    EXPECT_EQ(png.PixelColour(2, 2), 0);
}

TEST(PngPicture, ErrorKeepsTheChunksReadSoFar) {
    TPngPicture png;
    std::string file = ValidFile(Chunk("tEXt", std::string("a\0b", 3)));
    // Cutting 12 bytes removes only IEND, so the load fails at the end of the file after every
    // other chunk has been read.
    EXPECT_THROW(Load(png, file.substr(0, file.size() - 12)), EPngUnexpectedEnd);
    EXPECT_EQ(ChunkTypes(png), "IHDR tEXt IDAT");
}

// cHRM is dropped when it is read, so it is neither listed nor saved. The unknown chunk's whole
// bytes, CRC included, must appear in the saved file.
TEST(PngPicture, UnknownAncillaryChunkIsWrittenBackUnchangedAndChrmIsDropped) {
    const std::string unknown = Chunk("prVt", std::string("\0\1\2private", 10));
    TPngPicture png;
    Load(png, ValidFile(Chunk("cHRM", std::string(32, '\7')) + unknown));
    EXPECT_EQ(ChunkTypes(png), "IHDR prVt IDAT IEND");
    std::string saved = Save(png);
    EXPECT_NE(saved.find(unknown), std::string::npos);
    EXPECT_EQ(saved.find("cHRM"), std::string::npos);
}

TEST(PngPicture, TextChunksSurviveLoadingAndSaving) {
    // zTXt data is the keyword, its NUL, a compression method byte of 0, and then the zlib stream.
    std::string ztxt = std::string("Comment\0\0", 9) + Zlib("packed words");
    TPngPicture png;
    // The tEXt data is 16 bytes: the 5-byte keyword, its NUL, and a 10-byte text in which the
    // three bytes after "Pump " pass through as they are, with no conversion.
    Load(png, ValidFile(Chunk("tEXt", std::string("Title\0Pump \xe2\x84\x96 3", 16)) +
                        Chunk("zTXt", ztxt)));
    auto* text = png.Chunks().ItemFromClass<TChunktEXt>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Keyword, "Title");
    EXPECT_EQ(text->Text, "Pump \xe2\x84\x96 3");
    auto* packed = png.Chunks().ItemFromClass<TChunkzTXt>();
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->Keyword, "Comment");
    EXPECT_EQ(packed->Text, "packed words");

    packed->Text.clear(); // an empty compressed text is written as one space
    TPngPicture again;
    Load(again, Save(png));
    // The tEXt text must come back byte for byte after a save and a load.
    EXPECT_EQ(again.Chunks().ItemFromClass<TChunktEXt>()->Text, "Pump \xe2\x84\x96 3");
    EXPECT_EQ(again.Chunks().ItemFromClass<TChunkzTXt>()->Text, " ");
}

TEST(PngPicture, CompressedTextIsCappedAndBadCompressedTextReadsEmpty) {
    // One byte over the cap, compressed at level 9; the assertion keeps the chunk small so the
    // test is about inflated size, not file size.
    std::string bomb = Zlib(std::string(TChunkzTXt::MaxTextBytes + 1, 'a'), 9);
    ASSERT_LT(bomb.size(), 4096u);
    TPngPicture png;
    // None of the three zTXt chunks makes the load raise: an over-cap text and an undecodable text
    // both read as empty, while a text of exactly MaxTextBytes is kept whole, so the cap is
    // inclusive.
    Load(png, ValidFile(Chunk("zTXt", std::string("Big\0\0", 5) + bomb) +
                        Chunk("zTXt", std::string("Bad\0\0notzlib", 12)) +
                        Chunk("zTXt", std::string("Fit\0\0", 5) +
                                          Zlib(std::string(TChunkzTXt::MaxTextBytes, 'b')))));
    std::vector<std::string> texts;
    // Walks the list in order, so the expected vector also checks that the chunks keep their file
    // order.
    for (int i = 0; i < png.Chunks().Count(); ++i) {
        if (auto* z = dynamic_cast<TChunkzTXt*>(png.Chunks().Item(i)))
            texts.push_back(z->Keyword + ":" + std::to_string(z->Text.size()));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Big:0", "Bad:0",
                                               "Fit:" + std::to_string(TChunkzTXt::MaxTextBytes)}));
}

TEST(PngPicture, SettingsAndCopies) {
    TPngPicture png;
    // 1000 reads back as 65535 while 100000 is kept, so a size this small is not taken as given.
    png.SetIdatBlockSize(1000);
    EXPECT_EQ(png.IdatBlockSize(), 65535u);
    png.SetIdatBlockSize(100000);
    EXPECT_EQ(png.IdatBlockSize(), 100000u);
    // Defaults of a fresh picture: deflate level 7 and only the Sub row filter.
    EXPECT_EQ(png.DeflateLevel(), 7);
    EXPECT_EQ(png.RowFilters(), RowFilterBit(rfSub));

    Load(png, ValidFile(Chunk("tIME", std::string("\x07\xea\x0c\x0a\x13\x2d\x00", 7)) +
                        Chunk("pHYs", std::string("\0\0\x0b\x13\0\0\x0b\x13\1", 9))));
    TPngPicture copy;
    // Assign copies the block size and every chunk with its fields, so the copy saves to the same
    // bytes and shows kRow's second pixel.
    copy.Assign(&png);
    EXPECT_EQ(copy.IdatBlockSize(), 100000u);
    EXPECT_EQ(ChunkTypes(copy), "IHDR tIME pHYs IDAT IEND");
    EXPECT_EQ(copy.Chunks().ItemFromClass<TChunktIME>()->Year, 2026);
    EXPECT_EQ(copy.Chunks().ItemFromClass<TChunkpHYs>()->PPUnitX, 2835u);
    EXPECT_EQ(Save(copy), Save(png));
    EXPECT_EQ(copy.PixelColour(1, 0), RGB(0x40, 0x50, 0x60));

    // Standalone chunks made for the picture but not put in its list; CopyFrom between two
    // different kinds raises EPngError with the IncompatibleChunks text.
    TChunkIHDR header(&png);
    TChunkIEND end(&png);
    try {
        header.CopyFrom(end);
        FAIL();
    } catch (const EPngError& e) {
        EXPECT_EQ(e.Message(), pngtext::IncompatibleChunks);
    }
}

// The chunk list belongs to its image and owns its chunks: a chunk put in a place frees the one
// there, places beyond the count are left alone, and new places are empty.
TEST(PngPicture, ChunkListPlacesAndSize) {
    TPngPicture png;
    Load(png, ValidFile(""));
    TPNGList& list = png.Chunks();
    EXPECT_EQ(list.Owner(), &png);
    ASSERT_EQ(ChunkTypes(png), "IHDR IDAT IEND");
    // A chunk of a kind has that kind's type from the start; a plain chunk has none.
    auto text = std::make_unique<TChunktEXt>(&png);
    EXPECT_EQ(text->ChunkTypeText(), "tEXt");
    EXPECT_EQ(TChunkzTXt(&png).ChunkTypeText(), "zTXt");
    EXPECT_EQ(TChunk(&png).ChunkTypeText(), std::string(4, '\0'));
    text->Keyword = "Title";
    TChunk* placed = text.get();
    // Index 2 held IEND, which this frees, and the list keeps the very object that was moved in.
    list.SetItem(2, std::move(text));
    EXPECT_EQ(list.Item(2), placed);
    // Index 3 equals the count, so this is beyond the list and the count stays 3.
    list.SetItem(3, std::make_unique<TChunkIEND>(&png));
    EXPECT_EQ(list.Count(), 3);
    // Growing the list adds empty places (nullptr) at 3 and 4.
    list.SetSize(5);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Item(3), nullptr);
    EXPECT_EQ(list.Item(4), nullptr);
    // Places left empty are refused when the image is saved, before its first byte; a copy
    // keeps them empty and is refused alike.
    TMemoryStream out;
    try {
        png.SaveToStream(out);
        ADD_FAILURE() << "saved an image with empty places";
    } catch (const EPngChunkMissing& e) {
        EXPECT_EQ(e.Index(), 3);
        EXPECT_EQ(e.Message(), "The image has no chunk at position 3 of its list.");
    }
    // The refusal comes before anything is written, so the stream stays empty.
    EXPECT_EQ(out.Size(), 0);
    TPngPicture copy;
    // Assign takes a reference here and copies the empty places as they are, so saving the copy is
    // refused too.
    copy.Assign(png);
    EXPECT_EQ(copy.Chunks().Count(), 5);
    EXPECT_EQ(copy.Chunks().Item(4), nullptr);
    EXPECT_THROW(copy.SaveToBytes(), EPngError);
    list.SetItem(3, std::make_unique<TChunkIEND>(&png));
    list.SetItem(4, std::make_unique<TChunkIEND>(&png));
    // Once every place holds a chunk, the save goes through and writes bytes.
    png.SaveToStream(out);
    EXPECT_GT(out.Size(), 0);
    // Shrinking frees the chunks past the new size, leaving only IHDR.
    list.SetSize(1);
    EXPECT_EQ(ChunkTypes(png), "IHDR");
}

TEST(PngPicture, OperationsWithoutAHeaderRaise) {
    TPngPicture png;
    // These three queries answer on a picture with no header instead of raising.
    EXPECT_TRUE(png.Empty());
    EXPECT_EQ(png.Width(), 0);
    EXPECT_FALSE(png.Transparent());
    const std::vector<std::function<void()>> needHeader = {
        [&] { png.PixelColour(0, 0); },  [&] { png.ResizeImage(2, 2); },
        [&] { png.TransparencyKind(); }, [&] { png.Palette(); },
        [&] { png.RowPointer(0); },
    };
    // Each call must raise EPNGHeaderNotPresent with its text; a call that returns, or raises
    // another type, fails the test.
    for (const auto& call : needHeader) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const EPNGHeaderNotPresent& e) {
            EXPECT_EQ(e.Message(), pngtext::HeaderNotPresent);
        }
    }
}

TEST(PngPicture, UnitRegistersThePictureKindAndTheChunkClasses) {
    // The registered chunk types must come back in exactly this order.
    EXPECT_EQ(RegisteredChunkTypes(),
              (std::vector<std::string>{"IEND", "IHDR", "IDAT", "PLTE", "gAMA", "tRNS", "pHYs",
                                        "tIME", "tEXt", "zTXt"}));
    auto format = TPicture::FormatForExtension("png");
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->description, "Portable Network Graphics");
    // The registered format's create() must make a TPngPicture.
    EXPECT_NE(dynamic_cast<TPngPicture*>(format->create().get()), nullptr);

    // Finalizing removes both the "png" format and every chunk type. Initializing again afterwards
    // restores the format for the tests that run later in the same process.
    FinalizePngUnit();
    EXPECT_FALSE(TPicture::FormatForExtension("png").has_value());
    EXPECT_TRUE(RegisteredChunkTypes().empty());
    InitializePngUnit();
    EXPECT_TRUE(TPicture::FormatForExtension("png").has_value());
}

TEST(PngPicture, PictureLoadsAPngFileThroughTheRegistry) {
    std::string path = testing::TempDir() + "/registry.png";
    TPngPicture png;
    Load(png, ValidFile());
    // The file is written to disk and read back through TPicture, which must pick TPngPicture from
    // the registry; kRow's first pixel is then checked.
    png.SaveToFile(path);
    TPicture picture;
    picture.LoadFromFile(path);
    auto* loaded = dynamic_cast<TPngPicture*>(picture.Graphic());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->PixelColour(0, 0), RGB(0x10, 0x20, 0x30));
}

} // namespace

namespace {

// A component with one streamed property, Picture. SetPicture copies the given picture into the
// holder's own picture through Assign, so the holder keeps ownership of its picture.
class TPictureHolder : public TComponent {
    Q4_CLASS(TPictureHolder, TComponent)
public:
    explicit TPictureHolder(TComponent* owner) : TComponent(owner) {}
    static void DeclareProperties(TPropertyList& p) {
        p.Add("Picture", &TPictureHolder::GetPicture, &TPictureHolder::SetPicture);
    }
    TPicture* GetPicture() { return picture.get(); }
    void SetPicture(TPicture* v) { picture->Assign(*v); }
    std::unique_ptr<TPicture> picture = std::make_unique<TPicture>();
};

TEST(PngPicture, PictureInADescriptionReadsBackAsAPngPicture) {
    // Registering the class lets ReadComponentDescription find it when reading the text back.
    RegisterClasses<TPictureHolder>();
    TPictureHolder holder(nullptr);
    holder.SetName("Holder");
    auto png = std::make_unique<TPngPicture>();
    Load(*png, ValidFile());
    holder.picture->SetGraphic(std::move(png));
    std::string text = ComponentToText(&holder);
    // The PNG picture is written into the component text under Picture.Data.
    EXPECT_NE(text.find("Picture.Data"), std::string::npos);

    TPictureHolder again(nullptr);
    // Reading the text back must rebuild the graphic as a TPngPicture with kRow's pixels.
    ReadComponentDescription(text, &again);
    auto* loaded = dynamic_cast<TPngPicture*>(again.picture->Graphic());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->PixelColour(1, 0), RGB(0x40, 0x50, 0x60));
}

} // namespace
