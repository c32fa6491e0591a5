/*
 * Owns a list of cell formats together with the number formats, fills and borders they refer to,
 * and registers itself with the workbook's font list. A master list starts with default number
 * formats, fills, borders and 22 entries; DefaultCount marks that prefix, which Share never frees.
 * Entries are shared by count: callers edit a scratch copy, and Share drops one use of their
 * current entry and returns an equal entry or a new one. ChangeFont does this for a font change
 * and keeps font counts in step, and FontDeleted renumbers entries after a font leaves its list.
 */
#include "spreadsheet/formats/CellFormats.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Strings.h"

namespace {

// Per-record values of a default body: Font and NumberFormat go to words 0 and 2, Word4 to bytes
// 4..5 and Word8 to bytes 8..9.
struct TDefaultFormat {
    uint16_t Font;
    uint16_t NumberFormat;
    uint16_t Word4;
    uint16_t Word8;
};

// The default format records; the rest of each body is the same for all of them.
constexpr TDefaultFormat kDefaultFormats[21] = {
    {0, 0, 0xFFF5, 0x0000},  {1, 0, 0xFFF5, 0xF400},  {1, 0, 0xFFF5, 0xF400},
    {2, 0, 0xFFF5, 0xF400},  {2, 0, 0xFFF5, 0xF400},  {0, 0, 0xFFF5, 0xF400},
    {0, 0, 0xFFF5, 0xF400},  {0, 0, 0xFFF5, 0xF400},  {0, 0, 0xFFF5, 0xF400},
    {0, 0, 0xFFF5, 0xF400},  {0, 0, 0xFFF5, 0xF400},  {0, 0, 0xFFF5, 0xF400},
    {0, 0, 0xFFF5, 0xF400},  {0, 0, 0xFFF5, 0xF400},  {0, 0, 0xFFF5, 0xF400},
    {0, 0, 0x0001, 0x0000},  {0, 42, 0xFFF5, 0x0000}, {0, 43, 0xFFF5, 0x0000},
    {0, 44, 0xFFF5, 0x0000}, {0, 45, 0xFFF5, 0x0000}, {0, 9, 0xFFF5, 0x0000},
};

TCellFormat::TData DefaultBody(const TDefaultFormat& d) {
    TCellFormat::TData body{};
    auto word = [&body](int offset, uint16_t v) {
        body[static_cast<size_t>(offset)] = static_cast<uint8_t>(v);
        body[static_cast<size_t>(offset + 1)] = static_cast<uint8_t>(v >> 8);
    };
    word(0, d.Font);
    word(2, d.NumberFormat);
    word(4, d.Word4);
    // Unlike TCellFormat's constructor, bytes 10..17 stay zero here, so the border colours are 0
    // rather than 64.
    body[6] = 0x20;
    word(8, d.Word8);
    word(18, 0x20C0);
    return body;
}

} // namespace

void TFill::SetGradient(bool on) {
    if (on && !gradient_)
        gradient_ = std::make_unique<TGradientFill>();
    else if (!on)
        gradient_.reset();
}

void TFills::SetDefaults() {
    Clear();
    Add(std::make_unique<TFill>(efpNone));
    Add(std::make_unique<TFill>(efpGray125));
}

void TBorders::SetDefaults() {
    Clear();
    Add(std::make_unique<TBorder>());
}

TCellFormats::TCellFormats(TXFonts& fonts, bool isMaster)
    : fonts_(fonts), numberFormats_(std::make_unique<TNumberFormats>()),
      mask_(std::make_unique<TExcelMask>()), fills_(std::make_unique<TFills>()),
      borders_(std::make_unique<TBorders>()), isMaster_(isMaster) {
    fonts_.AddUser(this);
    if (isMaster_)
        SetDefaults();
}

TCellFormats::~TCellFormats() {
    fonts_.RemoveUser(this);
    items_.clear(); // entries first: they release their number formats
}

TCellFormat* TCellFormats::Formats(int position) const {
    if (position < 0 || position >= Count())
        throw EListError("List index out of bounds (" + IntToStr(position) + ")");
    return items_[static_cast<size_t>(position)].get();
}

int TCellFormats::Find(const TCellFormat& format) const {
    // A linear scan that compares all 20 bytes; the first equal entry wins, and the result is -1
    // when none matches.
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)]->Equal(format))
            return i;
    return -1;
}

TCellFormat* TCellFormats::Add() {
    items_.push_back(std::make_unique<TCellFormat>(this));
    items_.back()->Index = Count() - 1;
    return items_.back().get();
}

void TCellFormats::Delete(int position) {
    // An entry whose number format the list lacks is refused before anything changes: freed, it
    // would have no use of it to give back.
    numberFormats_->CheckId(Formats(position)->GetNumberFormatIndex());
    // Later entries are renumbered: removing entry 3 of 6 moves entries 4 and 5 to indexes 3 and
    // 4.
    items_.erase(items_.begin() + position);
    for (size_t i = static_cast<size_t>(position); i < items_.size(); ++i)
        --items_[i]->Index;
}

void TCellFormats::Clear() {
    // Entries go first so that their destructors release their number format uses before that list
    // is emptied.
    items_.clear();
    numberFormats_->Clear();
    fills_->Clear();
    borders_->Clear();
}

void TCellFormats::SetDefaults() {
    if (!isMaster_)
        return;
    numberFormats_->SetDefaults();
    fills_->SetDefaults();
    borders_->SetDefaults();
    AddDefaultFormats();
    // One more entry with the constructor defaults after the 21 records, so DefaultCount becomes
    // 22.
    Add();
    DefaultCount = Count();
}

void TCellFormats::AddDefaultFormats() {
    if (!items_.empty())
        throw Exception("Add default formats when not empty.");
    for (const TDefaultFormat& d : kDefaultFormats) {
        auto entry = std::make_unique<TCellFormat>(this);
        entry->LoadRecord(DefaultBody(d).data());
        // Count() is read before push_back, so Index equals the entry's position; the list is
        // known to be empty at the start.
        entry->Index = Count();
        if (d.NumberFormat != 0)
            numberFormats_->Items(d.NumberFormat)->UsageCount = 1;
        items_.push_back(std::move(entry));
    }
}

TCellFormat* TCellFormats::Share(TCellFormat* current, const TCellFormat& scratch) {
    // Default entries are never freed or recounted. Example: a current entry used twice drops to
    // 1; one used once is deleted, which shifts later indexes before Find runs.
    if (current && current->Index >= DefaultCount) {
        // Deleted before its count changes, so that a refused delete leaves the count as it was.
        if (current->UsageCount <= 1)
            Delete(current->Index);
        else
            --current->UsageCount;
    }
    const int found = Find(scratch);
    if (found >= 0) {
        TCellFormat* entry = Formats(found);
        ++entry->UsageCount;
        return entry;
    }
    TCellFormat* entry = Add();
    // Assign counts one use of the scratch copy's number format for the new entry.
    entry->Assign(scratch);
    entry->UsageCount = 1;
    return entry;
}

TCellFormat* TCellFormats::ChangeFont(TCellFormat* current, const TXFont& wanted) {
    const int old = current->FontIndex();
    // The copy first: an entry that cannot be copied raises before any font is counted.
    TCellFormat scratch(this);
    scratch.Assign(*current);
    // A font already in the list is counted once more; a missing one is added with a count of 1,
    // and its index is used.
    int position = fonts_.FindFont(wanted);
    if (position < 0) {
        TXFont* added = fonts_.AddFont();
        added->Assign(wanted);
        added->UsageCount = 1;
        position = added->Index;
    } else {
        ++fonts_.Fonts(position)->UsageCount;
    }
    scratch.SetFontIndex(position);
    TCellFormat* entry = Share(current, scratch);
    // The old font goes last, once no entry refers to it any more.
    if (old < fonts_.Count())
        fonts_.ReleaseFont(old);
    return entry;
}

bool TCellFormats::UsesFont(int index) const {
    for (const auto& entry : items_)
        if (entry->FontIndex() == index)
            return true;
    return false;
}

void TCellFormats::FontDeleted(int index) {
    // Only entries above the removed index move down by one (after font 7 goes, 8 becomes 7);
    // entries that name index itself are unchanged.
    for (const auto& entry : items_)
        if (entry->FontIndex() > index)
            entry->SetFontIndex(entry->FontIndex() - 1);
}
