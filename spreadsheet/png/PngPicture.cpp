/*
 * Holds a PNG image as an ordered list of chunks created for this picture, with item 0 the header
 * that carries the held pixels. Loading checks the signature, then ReadChunks creates one chunk
 * object per stored chunk until IEND or a chunk reports no more, and the picture reports Changed.
 * Saving writes the signature and has each chunk write itself. The gamma map and unmap tables are
 * shared: chunks read samples through the map and write through the unmap, and DropChunks resets
 * both to identity.
 */
#include "spreadsheet/png/PngPicture.h"

#include "spreadsheet/png/PngAncillaryChunks.h"
#include "spreadsheet/png/PngDataChunk.h"
#include "spreadsheet/png/PngErrors.h"
#include "spreadsheet/png/PngHeaderChunk.h"
#include "spreadsheet/png/PngImageCanvas.h"
#include "spreadsheet/png/PngPaletteChunks.h"
#include "spreadsheet/png/PngRowFormat.h"

#include "platform/rtl/Streams.h"

#include <cstring>

namespace {

constexpr std::uint8_t Signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

bool IsType(const TChunkType& type, const char* name) {
    return std::memcmp(type.data(), name, 4) == 0;
}

} // namespace

// The picture owns its canvas, and the canvas holds a reference back to this picture.
TPngPicture::TPngPicture() : imageCanvas_(std::make_unique<TPngImageCanvas>(*this)), chunks_(this) {
    ResetGamma();
}

TPngPicture::~TPngPicture() {
    DropChunks();
}

std::unique_ptr<TGraphic> TPngPicture::CreateNew() const {
    return std::make_unique<TPngPicture>();
}

void TPngPicture::ResetGamma() {
    for (int i = 0; i < 256; ++i)
        gammaMap_[i] = gammaUnmap_[i] = static_cast<std::uint8_t>(i);
}

void TPngPicture::DropChunks() {
    ResetGamma();
    chunks_.SetSize(0);
}

bool TPngPicture::HasHeader() const {
    // Only item 0 decides; a header at any other place does not count.
    return dynamic_cast<TChunkIHDR*>(chunks_.Item(0)) != nullptr;
}

TChunkIHDR* TPngPicture::RequireHeader() const {
    auto* header = dynamic_cast<TChunkIHDR*>(chunks_.Item(0));
    if (!header)
        throw EPNGHeaderNotPresent(pngtext::HeaderNotPresent);
    return header;
}

int TPngPicture::Width() const {
    // Without a header the size is 0 rather than an error.
    return HasHeader() ? static_cast<int>(RequireHeader()->Width) : 0;
}

int TPngPicture::Height() const {
    return HasHeader() ? static_cast<int>(RequireHeader()->Height) : 0;
}

void TPngPicture::SetWidth(int width) {
    // The current height is passed on, so only the width changes.
    ResizeImage(width, Height());
}

void TPngPicture::SetHeight(int height) {
    ResizeImage(Width(), height);
}

std::pair<std::size_t, int> TPngPicture::RowGeometry() const {
    if (!HasHeader())
        return {0, 0};
    const TChunkIHDR* h = RequireHeader();
    return {PackedRowBytes(h->Width, h->ColourType, h->BitDepth),
            PixelStep(h->ColourType, h->BitDepth)};
}

void TPngPicture::CopyFromImage(const TPngPicture& source) {
    // Copying onto itself would drop the chunks before they were read.
    if (&source == this)
        return;
    interlaceKind_ = source.interlaceKind_;
    SetIdatBlockSize(source.idatBlockSize_);
    deflateLevel_ = source.deflateLevel_;
    rowFilters_ = source.rowFilters_;
    // DropChunks resets the gamma tables, so they are copied only after it.
    DropChunks();
    // The held samples went through the source's gamma table; saving the copy must undo the same.
    gammaMap_ = source.gammaMap_;
    gammaUnmap_ = source.gammaUnmap_;
    for (int i = 0; i < source.chunks_.Count(); ++i) {
        // An empty place stays empty in the copy.
        const TChunk* from = source.chunks_.Item(i);
        if (!from) {
            chunks_.Add(nullptr);
            continue;
        }
        // Each copy is created for this picture, so its owner is the copy, not the source.
        TChunk* to = chunks_.Add(from->CreateSame(this));
        to->CopyFrom(*from);
    }
}

// ---- loading and saving -------------------------------------------------------------------------

void TPngPicture::ReadChunks(TStream& stream) {
    bool dataRead = false;
    for (;;) {
        std::uint8_t head[8];
        if (stream.Read(head, 4) != 4 || stream.Read(head + 4, 4) != 4)
            throw EPngUnexpectedEnd(pngtext::UnexpectedEnd);
        std::uint32_t length = ReadBigEndian32(head);
        TChunkType type;
        std::memcpy(type.data(), head + 4, 4);
        // The first chunk must be IHDR, so every later chunk finds a header at item 0.
        if (chunks_.Count() == 0 && !IsType(type, "IHDR"))
            throw EPNGIHDRNotFirst(pngtext::IHDRNotFirst);
        // Lengths above 2^31 − 1 are refused, as the PNG format allows no larger chunk.
        if (length > 0x7FFFFFFFu)
            throw EPngUnexpectedEnd(pngtext::UnexpectedEnd);
        if (IsType(type, "cHRM") || (IsType(type, "IDAT") && dataRead)) {
            // The data and the 4-byte CRC are passed over unchecked, and the chunk takes no place
            // in the list, so it is not saved again.
            stream.Seek(static_cast<std::int64_t>(length) + 4, soCurrent);
            continue;
        }
        // One header per image: a second one would set the interlace method the first
        // header's rows are decoded with, and be saved as a second header.
        if (IsType(type, "IHDR") && chunks_.Count() > 0)
            throw EPngInvalidIHDR(pngtext::InvalidIHDR);
        TChunk* chunk = chunks_.Add(CreateChunkByType(this, type));
        // An unknown type gives a chunk with an empty type name; a clear 0x20 bit in the first
        // letter marks it critical and raises, while an unknown ancillary chunk is kept.
        if (chunk->ChunkTypeName().empty() && !(static_cast<std::uint8_t>(type[0]) & 0x20))
            throw EPNGUnknownCriticalChunk(pngtext::UnknownCriticalChunk);
        bool more = chunk->ReadChunk(stream, type, length);
        if (IsType(type, "IDAT"))
            dataRead = true;
        // A chunk answering false ends the loop as IEND does, but image data must still have been
        // read.
        if (!more || IsType(type, "IEND"))
            break;
    }
    if (!dataRead)
        throw EPNGNoImageData(pngtext::NoImageData);
}

void TPngPicture::LoadFromStream(TStream& stream) {
    DropChunks();
    std::uint8_t signature[8];
    if (stream.Read(signature, 8) != 8 || std::memcmp(signature, Signature, 8) != 0)
        throw EPNGInvalidFileHeader(pngtext::InvalidFileHeader);
    ReadChunks(stream);
    // Changed is reached only when every chunk has been read; a throw skips it.
    Changed();
}

void TPngPicture::SaveToStream(TStream& stream) const {
    // Every place is checked before anything is written, so an empty place raises before any byte
    // reaches the stream.
    for (int i = 0; i < chunks_.Count(); ++i)
        if (!chunks_.Item(i))
            throw EPngChunkMissing(i);
    stream.WriteBuffer(Signature, 8);
    for (int i = 0; i < chunks_.Count(); ++i)
        chunks_.Item(i)->WriteChunk(stream);
}

void TPngPicture::LoadFromBytes(const std::vector<std::uint8_t>& data) {
    TMemoryStream stream;
    // An empty vector leaves the stream empty, so loading fails at the signature check.
    if (!data.empty())
        stream.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    stream.SetPosition(0);
    LoadFromStream(stream);
}

std::vector<std::uint8_t> TPngPicture::SaveToBytes() const {
    TMemoryStream stream;
    SaveToStream(stream);
    return stream.Bytes();
}

// ---- unit ---------------------------------------------------------------------------------------

void InitializePngUnit() {
    ReleaseChunkClasses();
    RegisterStandardChunks();
    TPicture::RegisterFileFormat("PNG", "Portable Network Graphics",
                                 [] { return std::make_unique<TPngPicture>(); });
}

void FinalizePngUnit() {
    TPicture::UnregisterFileFormat("PNG");
    ReleaseChunkClasses();
}
