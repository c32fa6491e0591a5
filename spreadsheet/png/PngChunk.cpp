/*
 * Reads and writes single PNG chunks and keeps the registry that maps a 4-byte chunk type to the
 * class that handles it. Reading checks the declared size against what the stream still holds,
 * loads the payload and compares the stored CRC with one computed over type and payload. Writing
 * emits length, type, payload and a freshly computed CRC. RegisterStandardChunks fills the shared,
 * mutex-guarded registry. CreateChunkByType looks a type up there and falls back to a plain TChunk
 * that keeps the raw payload.
 */
#include "spreadsheet/png/PngChunk.h"

#include "spreadsheet/png/PngAncillaryChunks.h"
#include "spreadsheet/png/PngDataChunk.h"
#include "spreadsheet/png/PngErrors.h"
#include "spreadsheet/png/PngHeaderChunk.h"
#include "spreadsheet/png/PngPaletteChunks.h"

#include "platform/rtl/Streams.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <typeinfo>
#include <zlib.h>

std::uint32_t ChunkCrc(const TChunkType& type, const std::uint8_t* data, std::size_t size) {
    // The CRC runs over the four type bytes first and then continues over the payload. An empty
    // payload skips crc32_z, because zlib returns the initial value for a null buffer and would
    // discard the type's CRC.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type.data()), 4);
    if (size)
        crc = crc32_z(crc, data, size);
    return static_cast<std::uint32_t>(crc);
}

void WriteBigEndian32(TStream& stream, std::uint32_t v) {
    std::uint8_t bytes[4];
    PutBigEndian32(bytes, v);
    stream.WriteBuffer(bytes, 4);
}

// ---- TChunk -------------------------------------------------------------------------------------

TChunk::TChunk(TPngPicture* owner) : owner_(owner) {}

TChunk::TChunk(TPngPicture* owner, const char* typeName) : owner_(owner) {
    // Only a name of exactly four characters sets the type. A null or other-length name leaves
    // type_ at its zero-filled default.
    if (typeName && std::char_traits<char>::length(typeName) == 4)
        std::copy_n(typeName, 4, type_.begin());
}

TChunk::~TChunk() = default;

std::unique_ptr<TChunk> TChunk::CreateSame(TPngPicture* owner) const {
    // Kinds declared with Q4_PNG_CHUNK override this to make their own class, so CreateSame
    // followed by CopyFrom passes RequireSameClass.
    return std::make_unique<TChunk>(owner);
}

void TChunk::RequireSameClass(const TChunk& source) const {
    // typeid on a reference compares dynamic types, so a TChunkzTXt source is refused by a
    // TChunktEXt even though it derives from it.
    if (typeid(source) != typeid(*this))
        throw EPngError(pngtext::IncompatibleChunks);
}

void TChunk::CopyFrom(const TChunk& source) {
    RequireSameClass(source);
    type_ = source.type_;
    payload_ = source.payload_;
}

bool TChunk::ReadChunk(TStream& stream, const TChunkType& type, std::uint32_t size) {
    // type_ is set before any check, so a chunk that throws still carries the type it was read as.
    type_ = type;
    // Never allocate more than the stream still holds.
    if (static_cast<std::int64_t>(size) + 4 > stream.Size() - stream.Position())
        throw EPngUnexpectedEnd(pngtext::UnexpectedEnd);
    // The check above counts the 4 CRC bytes and works in 64 bits. A size of 100 needs 104 bytes
    // left, so with 103 remaining it throws before this resize.
    payload_.resize(size);
    std::uint8_t crc[4];
    if ((size && stream.Read(payload_.data(), size) != size) || stream.Read(crc, 4) != 4)
        throw EPngUnexpectedEnd(pngtext::UnexpectedEnd);
    if (ChunkCrc(type, payload_.data(), payload_.size()) != ReadBigEndian32(crc))
        throw EPngInvalidCRC(pngtext::InvalidCRC);
    return true;
}

bool TChunk::WriteChunk(TStream& stream) {
    // The length is the payload size at write time, so subclasses that refill payload_ before
    // calling here get those bytes written and checksummed.
    WriteBigEndian32(stream, PayloadSize());
    stream.WriteBuffer(type_.data(), 4);
    if (!payload_.empty())
        stream.WriteBuffer(payload_.data(), static_cast<std::int64_t>(payload_.size()));
    WriteBigEndian32(stream, ChunkCrc(type_, payload_.data(), payload_.size()));
    return true;
}

// ---- registry -----------------------------------------------------------------------------------

namespace {

// Duplicate types may be stored, and lookup takes the first match.
struct TRegisteredChunk {
    TChunkType type;
    TChunkFactory create;
};

struct TChunkRegistry {
    std::mutex lock;
    std::vector<TRegisteredChunk> classes;
};

TChunkRegistry& Registry() {
    static TChunkRegistry registry;
    return registry;
}

template <class T> std::unique_ptr<TChunk> Make(TPngPicture* owner) {
    return std::make_unique<T>(owner);
}

template <class T> void Register() {
    RegisterChunkClass(T::TypeNameOfClass, &Make<T>);
}

} // namespace

void RegisterChunkClass(const char* typeName, TChunkFactory create) {
    TChunkType type{};
    std::memcpy(type.data(), typeName, 4);
    TChunkRegistry& r = Registry();
    // No duplicate check is made: registering a type again appends an entry that CreateChunkByType
    // never reaches, since it returns the earliest one.
    std::lock_guard guard(r.lock);
    r.classes.push_back({type, create});
}

// Calling this twice appends a second set behind the first.
void RegisterStandardChunks() {
    Register<TChunkIEND>();
    Register<TChunkIHDR>();
    Register<TChunkIDAT>();
    Register<TChunkPLTE>();
    Register<TChunkgAMA>();
    Register<TChunktRNS>();
    Register<TChunkpHYs>();
    Register<TChunktIME>();
    Register<TChunktEXt>();
    Register<TChunkzTXt>();
}

void ReleaseChunkClasses() {
    TChunkRegistry& r = Registry();
    std::lock_guard guard(r.lock);
    r.classes.clear();
}

std::vector<std::string> RegisteredChunkTypes() {
    TChunkRegistry& r = Registry();
    std::lock_guard guard(r.lock);
    std::vector<std::string> names;
    for (const TRegisteredChunk& c : r.classes)
        names.emplace_back(c.type.data(), 4);
    return names;
}

std::unique_ptr<TChunk> CreateChunkByType(TPngPicture* image, const TChunkType& type) {
    // The factory is copied out under the lock and called after the lock is released, so creating
    // a chunk never runs while the mutex is held.
    TChunkFactory create = nullptr;
    {
        TChunkRegistry& r = Registry();
        std::lock_guard guard(r.lock);
        for (const TRegisteredChunk& c : r.classes) {
            if (c.type == type) {
                create = c.create;
                break;
            }
        }
    }
    std::unique_ptr<TChunk> chunk = create ? create(image) : std::make_unique<TChunk>(image);
    // The type is stored after creation, so a plain fallback chunk records the type it was looked
    // up under.
    chunk->SetChunkType(type);
    return chunk;
}
