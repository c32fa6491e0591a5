/*
 * Builds the default record tables of the workbook globals and of a sheet, and runs the store that
 * turns them into raw record blocks. SetDefaults creates one block per table row in a separate
 * pool and points current_ at every non-internal one, so Record works before any file is read.
 * StoreRecord then moves pool blocks into the store in table order up to the record being placed,
 * copying the earlier ones and repointing current_ before each pool block is freed. Internal rows
 * only mark a position: they get a block but never a current pointer.
 */
#include "spreadsheet/records/RecordStorage.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

// Builds a little-endian body from fields of the given byte widths.
class TBody {
public:
    TBody& Byte(uint8_t v) { return Put(v, 1); }
    TBody& Word(uint16_t v) { return Put(v, 2); }
    TBody& Long(uint32_t v) { return Put(v, 4); }
    // The double's 8 bytes are taken as one 64-bit integer and written low byte first like the
    // rest.
    TBody& Double(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return Put(bits, 8);
    }
    TBody& Fill(int count, uint8_t v) {
        bytes.insert(bytes.end(), static_cast<size_t>(count), v);
        return *this;
    }
    std::vector<uint8_t> bytes;

private:
    // Writes the lowest width bytes of v, least significant first: Word(0x06B6) appends B6 then
    // 06.
    TBody& Put(uint64_t v, int width) {
        for (int k = 0; k < width; ++k)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * k)));
        return *this;
    }
};

TDefaultRecord W(uint16_t id, uint16_t value) {
    return {id, TBody().Word(value).bytes};
}

TDefaultRecord Empty(uint16_t id) {
    return {id, {}};
}

// A zero-length row flagged internal, used only as a position marker.
TDefaultRecord Internal(uint16_t id) {
    return {id, {}, true};
}

// A 16-byte body; the two tables differ only in the type and build words.
TDefaultRecord Bof(uint16_t type, uint16_t build) {
    return {recBOF,
            TBody().Word(0x0600).Word(type).Word(build).Word(1997).Long(0x80C9).Long(0x0106).bytes};
}

// Four hex digits of an id, for exception messages.
std::string Hex4(uint16_t id) {
    return IntToHex(static_cast<uint32_t>(id), 4);
}

} // namespace

// Built once on first call and kept for the program's life, which the store's table_ reference
// relies on. Row order is the order defaults are placed, and no id repeats, so Slot's first match
// is the only one.
const std::vector<TDefaultRecord>& TRecordStorageGlobals::Table() {
    static const std::vector<TDefaultRecord> table = {
        Bof(0x0005, 0x1002),
        {recWRITEACCESS, TBody().Byte(0).Word(0).Fill(109, 0x20).bytes},
        W(recCODEPAGE, 1200),
        W(recDSF, 0),
        Empty(recTABID),
        W(recFNGROUPCOUNT, 14),
        W(recWINDOWPROTECT, 0),
        W(recPROTECT, 0),
        W(recPASSWORD, 0),
        W(recPROT4REV, 0),
        {recWINDOW1, TBody()
                         .Word(100)
                         .Word(100)
                         .Word(10000)
                         .Word(7000)
                         .Word(0x0038)
                         .Word(0)
                         .Word(0)
                         .Word(1)
                         .Word(600)
                         .bytes},
        W(recBACKUP, 0),
        W(recHIDEOBJ, 0),
        W(rec1904, 0),
        W(recPRECISION, 1),
        W(recREFRESHALL, 0),
        W(recBOOKBOOL, 0),
        Internal(0x8001),
        Internal(0x8002),
        {recCOUNTRY, TBody().Word(1).Word(46).bytes},
        {recRECALCID, TBody().Word(recRECALCID).Word(0).Long(0xFFFFFF).bytes},
        Internal(0x8003),
        Internal(0x8004),
        Internal(0x8005),
        Empty(recEOF),
    };
    return table;
}

// Its SETUP row lays out the 34-byte body TPrintSettings reads by offset.
const std::vector<TDefaultRecord>& TRecordStorageSheet::Table() {
    static const std::vector<TDefaultRecord> table = {
        Bof(0x0010, 6319),
        W(recCALCMODE, 1),
        W(recCALCCOUNT, 100),
        W(recREFMODE, 1),
        W(recITERATION, 0),
        {recDELTA, TBody().Double(0.001).bytes},
        W(recSAVERECALC, 1),
        W(recPRINTGRIDLINES, 0),
        W(recPRINTHEADERS, 0),
        W(recGRIDSET, 1),
        {recGUTS, TBody().Word(0).Word(0).Word(0).Word(0).bytes},
        {recDEFAULTROWHEIGHT, TBody().Word(0).Word(255).bytes},
        W(recWSBOOL, 0x04C1),
        Internal(0x8101),
        Internal(0x8102),
        Internal(0x8103),
        W(recHCENTER, 0),
        W(recVCENTER, 0),
        {recSETUP, TBody()
                       .Word(0)
                       .Word(100)
                       .Word(1)
                       .Word(1)
                       .Word(1)
                       .Word(0x06B6)
                       .Word(600)
                       .Word(600)
                       .Double(0.5)
                       .Double(0.5)
                       .Word(0)
                       .bytes},
        W(recPROTECT, 0),
        W(recDEFCOLWIDTH, 8),
        {recDIMENSIONS, TBody().Long(0).Long(0).Word(0).Word(0).Word(0).bytes},
        Internal(0x8104),
        Internal(0x8105),
        {recWINDOW2, TBody().Word(0x04B6).Word(0).Word(0).Long(64).Word(0).Word(0).Long(0).bytes},
        Internal(0x8106),
        {recSELECTION,
         TBody().Byte(3).Word(1).Word(1).Word(0).Word(1).Word(1).Word(1).Byte(1).Byte(1).bytes},
        Empty(recEOF),
    };
    return table;
}

// current_ starts with one null pointer per table row.
TRecordStorageDefault::TRecordStorageDefault(const std::vector<TDefaultRecord>& table)
    : table_(table), current_(table.size(), nullptr) {}

TRecordStorageDefault::~TRecordStorageDefault() = default;

// Linear search for the first row with the id, or -1 when the table lacks it.
int TRecordStorageDefault::Slot(uint16_t id) const {
    for (size_t i = 0; i < table_.size(); ++i)
        if (table_[i].Id == id)
            return static_cast<int>(i);
    return -1;
}

bool TRecordStorageDefault::IsInternal(uint16_t id) const {
    const int slot = Slot(id);
    return slot >= 0 && table_[static_cast<size_t>(slot)].Internal;
}

// Record throws for every id after this until SetDefaults runs again.
void TRecordStorageDefault::Clear() {
    TBaseRecordStorage::Clear();
    defaults_.Clear();
    std::fill(current_.begin(), current_.end(), nullptr);
}

TRawRecord* TRecordStorageDefault::NewDefault(uint16_t id, uint16_t length) {
    return defaults_.AddRecord(IdAndLength(id, length), nullptr);
}

// The value is written low byte first: 0x04C1 becomes C1 04.
TRawRecord* TRecordStorageDefault::NewWordDefault(uint16_t id, uint16_t value) {
    const uint8_t body[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    return defaults_.AddRecord(IdAndLength(id, 2), body);
}

// Starts from empty, so calling it again discards placed records. Every row gets a pool block with
// its default body; empty bodies skip the copy.
void TRecordStorageDefault::SetDefaults() {
    Clear();
    for (const TDefaultRecord& row : table_) {
        TRawRecord* record = NewDefault(row.Id, static_cast<uint16_t>(row.Body.size()));
        if (!row.Body.empty())
            std::memcpy(record->Body(), row.Body.data(), row.Body.size());
        if (!row.Internal)
            MoveDefault(record);
    }
}

// The id is the low 16 bits of idAndLength and the length the high 16. An id already placed only
// has its body overwritten, and the length must match; null data or zero length leaves the body.
// Otherwise pool blocks up to and including the matched one move into the store in order, so
// defaults ahead of a read record stay before it. Example: placing SETUP first on a fresh sheet
// moves BOF through VCENTER ahead of it.
void TRecordStorageDefault::StoreRecord(uint32_t idAndLength, const void* data) {
    const auto id = static_cast<uint16_t>(idAndLength);
    const auto length = static_cast<uint16_t>(idAndLength >> 16);
    const int placed = IndexOfId(id);
    if (placed >= 0) {
        TRawRecord* record = Items(placed);
        if (record->Length() != length)
            throw Exception("Size missmatch on default record");
        if (data && length > 0)
            std::memcpy(record->Body(), data, length);
        return;
    }
    const int found = defaults_.IndexOfId(id);
    if (found < 0)
        throw Exception("Excpected default record " + Hex4(id) + " not found.");
    for (int i = 0; i <= found; ++i) {
        std::unique_ptr<TRawRecord> old = defaults_.Release(i);
        // A slot released by an earlier call stays empty and is skipped.
        if (!old)
            continue;
        auto block = i == found ? std::make_unique<TRawRecord>(id, length, data)
                                : std::make_unique<TRawRecord>(*old);
        TRawRecord* raw = block.get();
        // The new block is repointed before old goes out of scope at the end of the iteration, so
        // current_ never keeps a freed pool block.
        Add(std::move(block));
        // A placeholder has no pointer of its own to move.
        if (!IsInternal(raw->Id()))
            MoveDefault(raw);
    }
}

// Unknown ids and internal rows throw.
void TRecordStorageDefault::MoveDefault(TRawRecord* record) {
    const int slot = Slot(record->Id());
    if (slot < 0 || IsInternal(record->Id()))
        throw Exception("[int] Unknown move default record " + Hex4(record->Id()));
    current_[static_cast<size_t>(slot)] = record;
}

// Any id whose low byte is 0x09 is filed under recBOF, so 0x0209 and 0x0409 both land in the BOF
// row. The length is passed on unchanged, and the message shows the id as given.
void TRecordStorageDefault::SetDefaultRecord(uint32_t idAndLength, const void* data) {
    uint16_t id = static_cast<uint16_t>(idAndLength);
    if ((id & 0xFF) == 0x09)
        id = recBOF; // the beginning-of-file family is kept as one record
    const int slot = Slot(id);
    if (slot < 0 || table_[static_cast<size_t>(slot)].Internal)
        throw Exception("[int] Unknown default record " + Hex4(static_cast<uint16_t>(idAndLength)));
    StoreRecord(IdAndLength(id, static_cast<uint16_t>(idAndLength >> 16)), data);
}

// Places a zero-length marker for an internal row, which also places every default ahead of it.
void TRecordStorageDefault::AddInternal(uint16_t id) {
    const int slot = Slot(id);
    if (slot < 0 || !table_[static_cast<size_t>(slot)].Internal)
        throw Exception("[int] Unknown int. default record " + Hex4(id));
    StoreRecord(IdAndLength(id, 0), nullptr);
}

// Throws for ids outside the table, for internal rows and after Clear, since none of those has a
// current block.
TRawRecord& TRecordStorageDefault::Record(uint16_t id) const {
    const int slot = Slot(id);
    TRawRecord* record = slot < 0 ? nullptr : current_[static_cast<size_t>(slot)];
    if (!record)
        throw Exception("Excpected default record " + Hex4(id) + " not found.");
    return *record;
}

bool TRecordStorageDefault::Flag(uint16_t id) const {
    return Record(id).WordAt(0) == 1;
}

void TRecordStorageDefault::SetFlag(uint16_t id, bool value) {
    Record(id).SetWordAt(0, static_cast<uint16_t>((value ? 1 : 0) & 0x7F));
}

uint16_t TRecordStorageDefault::Word(uint16_t id) const {
    return Record(id).WordAt(0);
}

void TRecordStorageDefault::SetWord(uint16_t id, uint16_t value) {
    Record(id).SetWordAt(0, value);
}

// Each constructor binds its static table and fills the pool at once.
TRecordStorageGlobals::TRecordStorageGlobals() : TRecordStorageDefault(Table()) {
    SetDefaults();
}

TRecordStorageSheet::TRecordStorageSheet() : TRecordStorageDefault(Table()) {
    SetDefaults();
}
