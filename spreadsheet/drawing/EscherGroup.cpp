/*
 * Holds the workbook-wide picture store and the register of drawings. TMSOPicture loads an image
 * into memory: BMP files over 255 bytes become PNG, a DIB loses its file header, and the final
 * bytes are hashed with MD4 into Digest. TEscherGroup is a collection of these pictures. It keeps
 * one DGG entry per drawing id and a ClusterCounter that spaces shape ids 1024 apart. AddDrawing
 * gives a new drawing the next id and cluster. RegisterDrawing records a drawing read from a file
 * and raises the counter to that drawing's cluster. The other methods look entries up by id.
 */
#include "spreadsheet/drawing/EscherGroup.h"

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Streams.h"
#include "spreadsheet/core/MD4Hash.h"
#include "spreadsheet/drawing/EscherDrawing.h"
#include "spreadsheet/png/PngPicture.h"

#include <algorithm>
#include <random>

// The extension is taken without its dot and upper-cased, then looked up in the table, so
// "photo.jpg" gives ptJPEG; JPG and JPEG map alike, and anything else throws.
uint8_t PictureTypeOfFile(const std::string& fileName) {
    std::string ext = ExtractFileExt(fileName);
    if (!ext.empty() && ext[0] == '.')
        ext.erase(0, 1);
    ext = AnsiUpperCase(ext);
    static const std::pair<const char*, uint8_t> kTypes[] = {
        {"WMF", ptWMF},   {"EMF", ptEMF}, {"PICT", ptPICT}, {"JPG", ptJPEG},
        {"JPEG", ptJPEG}, {"PNG", ptPNG}, {"BMP", ptDIB}};
    for (const auto& [name, type] : kTypes)
        if (ext == name)
            return type;
    throw Exception("Unknown picture type " + ext);
}

void TMSOPicture::SetFilename(const std::string& value) {
    // The name is compared case-insensitively against every picture in the collection before the
    // file is opened.
    for (int i = 0; i < Collection()->Count(); ++i)
        if (AnsiSameText(static_cast<TMSOPicture*>(Collection()->Items(i))->filename_, value))
            throw Exception("A picture with this name already exists.");
    const uint8_t type = PictureTypeOfFile(value);
    TFileStream file(value, fmOpenRead);
    LoadFromStream(file, value, type);
}

void TMSOPicture::LoadFromStream(TStream& stream, const std::string& fileName, uint8_t type) {
    // Reads from the stream's current position to its end; a position past the end gives an empty
    // buffer.
    std::vector<uint8_t> bytes(
        static_cast<size_t>(std::max<int64_t>(stream.Size() - stream.Position(), 0)));
    if (!bytes.empty())
        stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    std::string name = fileName;
    // The conversion checks the name's extension, not `type`; "a.bmp" becomes "a.png" with type
    // ptPNG.
    if (AnsiUpperCase(ExtractFileExt(fileName)) == ".BMP" && bytes.size() > 255) {
        TBitmap bitmap;
        bitmap.LoadFromBytes(bytes);
        TPngPicture png;
        png.Assign(bitmap);
        bytes = png.SaveToBytes();
        name = name.substr(0, name.size() - 3) + "png";
        type = ptPNG;
    }
    if (type == ptDIB) {
        // The file header is cut off below: a shorter file has none to cut.
        if (bytes.size() < 14)
            throw Exception("Invalid bitmap file");
        bytes.erase(bytes.begin(), bytes.begin() + 14);
    }
    filename_ = name;
    PictureType = type;
    RefCount = 0;
    Data = std::move(bytes);
    // The digest is taken over the stored bytes, after any conversion and cut.
    TMD4Hash md4;
    md4.Init();
    md4.Update(Data.data(), static_cast<int>(Data.size()));
    md4.Final(Digest.data());
}

void TMSOPicture::DeclareProperties(TPropertyList& p) {
    p.AddFn<TMSOPicture>(
        "Filename", [](TMSOPicture* t) { return t->Filename(); },
        [](TMSOPicture* t, std::string v) { t->SetFilename(v); });
}

TEscherGroup::TEscherGroup(TPersistent* owner) : TCollection(TMSOPicture::StaticClass(), owner) {
    // Adds a random value from 0 to 65534 to the tick count; the generator is static, so it is
    // seeded once and shared by every group.
    NewTextId = [] {
        static std::mt19937 rng(std::random_device{}());
        return static_cast<uint32_t>(std::uniform_int_distribution<int>(0, 65534)(rng)) +
               static_cast<uint32_t>(GetTickCount());
    };
}

TEscherGroup::~TEscherGroup() = default;

void TEscherGroup::AddDrawing(TEscherDrawing& drawing) {
    // The defaults are set only when the first drawing is added; FirstDrawing marks that this has
    // happened.
    if (FirstDrawing == 0) {
        DefaultProperties.AddValue(0x00BF, 0x00080008);
        DefaultProperties.AddValue(0x0181, 0x08000041);
        DefaultProperties.AddValue(0x01C0, 0x08000040);
        SplitMenuColors = {0x0800000D, 0x0800000C, 0x08000017, 0x100000F7};
        FirstDrawing = 1;
    }
    // The new id is one above the highest in use, and at least 1, so entries 1 and 3 give 4.
    uint32_t id = 1;
    for (const TDGGData& e : DGG)
        id = std::max(id, e.DrawingId + 1);
    DGG.push_back({id, 0, &drawing, true});
    // Each added drawing takes the next block of 1024; a counter at 2048 starts the new drawing's
    // shape ids at 3072.
    ClusterCounter += 1024;
    drawing.DrawingId = static_cast<uint16_t>(id);
    drawing.CurrentShapeId = ClusterCounter;
    ++SavedDrawings;
}

void TEscherGroup::RegisterDrawing(TEscherDrawing& drawing) {
    // Mended: the clusters a drawing read uses are taken, so that a drawing made afterwards
    // gets the next one. Left behind, the next drawing got the first cluster again and two
    // drawings of the workbook held the same shape ids (corrupted data).
    if (drawing.CurrentShapeId > 0)
        ClusterCounter = std::max(ClusterCounter, drawing.CurrentShapeId / 1024 * 1024);
    for (TDGGData& e : DGG)
        if (e.DrawingId == drawing.DrawingId) {
            e.Drawing = &drawing;
            e.Changed = false;
            return;
        }
    // Otherwise a new entry records the drawing's current shape count.
    DGG.push_back(
        {drawing.DrawingId, static_cast<uint32_t>(drawing.ShapeCount()), &drawing, false});
    SavedDrawings = std::max<uint32_t>(SavedDrawings, static_cast<uint32_t>(DGG.size()));
}

void TEscherGroup::FlagDrawingChanged(uint32_t id) {
    for (TDGGData& e : DGG)
        if (e.DrawingId == id) {
            e.Changed = true;
            return;
        }
    // An id not in the register throws.
    throw Exception("Can not update FIDCL for DgId #" + std::to_string(id));
}

void TEscherGroup::RemoveDrawing(uint32_t id) {
    for (auto it = DGG.begin(); it != DGG.end(); ++it)
        if (it->DrawingId == id) {
            DGG.erase(it);
            --SavedDrawings;
            return;
        }
    // An id that is not found is an error only while entries exist; an empty register ignores it.
    if (!DGG.empty())
        throw Exception("Can not delete FIDCL for DgId #" + std::to_string(id));
}

// Returns null when no entry has this id.
const TDGGData* TEscherGroup::Entry(uint32_t id) const {
    for (const TDGGData& e : DGG)
        if (e.DrawingId == id)
            return &e;
    return nullptr;
}
