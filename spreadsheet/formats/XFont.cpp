/*
 * Implements workbook fonts as ten packed attribute bytes plus a face name, and the list that
 * hands them out by position. TXFont derives its hash and equality from those bytes and the name,
 * and publishes them as properties. TXFonts starts with five protected default fonts, matches
 * fonts by exact attribute bytes and case-folded name, and counts uses. ReleaseFont deletes an
 * unused font only after asking every registered TXFontUser, then tells each user the position so
 * it can shift its references.
 */
#include "spreadsheet/formats/XFont.h"

#include "spreadsheet/formats/FormatTypeNames.h"

#include "platform/graphics/Graphics.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/core/Crc.h"
#include "spreadsheet/core/XLSPalette.h"

#include <algorithm>
#include <cstring>

namespace {

// Lower-cases each UTF-16 unit on its own, so FindFont can compare names regardless of case.
std::u16string LowerName(const std::u16string& name) {
    std::u16string out = name;
    for (char16_t& c : out)
        c = static_cast<char16_t>(UnicodeLower(c));
    return out;
}

} // namespace

// Hashes bytes 0 to 9 of attrs_, then the name low byte first; the result is also kept in hash_,
// which reflects the font as of this call.
uint32_t TXFont::HashValue() {
    std::vector<uint8_t> bytes(attrs_.begin(), attrs_.end());
    for (char16_t c : Name) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    hash_ = CRC32Bytes(bytes.data(), static_cast<int>(bytes.size()));
    return hash_;
}

// Returns false for an item that is not a TXFont.
bool TXFont::IsEqual(const THashItem* other) const {
    auto* font = dynamic_cast<const TXFont*>(other);
    return font && font->attrs_ == attrs_ && font->Name == Name;
}

TXFont::TXFont() {
    Reset();
}

// Members start at their in-class defaults, then Assign copies attributes and name; unlike the
// default constructor it does not call Reset.
TXFont::TXFont(const TXFont& source) : THashItem(), TPersistent() {
    Assign(source);
}

TXFont::~TXFont() = default;

// Zeroes all attribute bytes first, so charset, style, sub/superscript and underline end at 0.
// Then it sets family 2, colour index 8 and 200 twentieths, that is 10 points.
void TXFont::Reset() {
    THashItem::Reset();
    FontHandle.reset();
    attrs_ = {};
    SetFamily(2);
    SetColor(8);
    SetSize20(200);
    Name = u"Arial";
    Index = 0;
    UsageCount = 0;
    ChartFont = false;
}

void TXFont::Assign(const TXFont& source) {
    attrs_ = source.attrs_;
    Name = source.Name;
}

// Falls back to the base class for any source that is not a TXFont.
void TXFont::Assign(TPersistent* source) {
    if (auto* font = dynamic_cast<TXFont*>(source))
        Assign(*font);
    else
        TPersistent::Assign(source);
}

// Color and Style go through lambdas that convert the raw attribute byte to the published enum or
// set type and back.
void TXFont::DeclareProperties(TPropertyList& p) {
    p.Add("Name", &TXFont::Name).NoDefaultValue().Stored(&TXFont::NameStored);
    p.Add("Charset", &TXFont::Charset, &TXFont::SetCharset).Default(0);
    p.Add("Family", &TXFont::Family, &TXFont::SetFamily).Default(2);
    p.AddFn<TXFont>(
         "Color", [](TXFont* f) { return static_cast<TExcelColor>(f->Color()); },
         [](TXFont* f, TExcelColor v) { f->SetColor(v); })
        .Default(xcBlack);
    p.Add("Size20", &TXFont::Size20, &TXFont::SetSize20).Default(200);
    p.AddFn<TXFont>(
         "Style", [](TXFont* f) { return TSet<TXFontStyle>::FromBits(f->Style()); },
         [](TXFont* f, TSet<TXFontStyle> v) { f->SetStyle(static_cast<TXFontStyles>(v.Bits())); })
        .Default(0);
    p.Add("SubSuperscript", &TXFont::SubSuperscript, &TXFont::SetSubSuperscript).Default(xssNone);
    p.Add("Underline", &TXFont::Underline, &TXFont::SetUnderline).Default(xulNone);
}

uint32_t TXFont::GetColorRGB() const {
    return ExcelPaletteColor(Color());
}

void TXFont::SetColorRGB(uint32_t rgb) {
    SetColor(static_cast<uint8_t>(NearestExcelColor(rgb)));
}

// Bytes 3 to 6 hold the size in twentieths of a point, copied in the machine's byte order; memcpy
// avoids an unaligned read at offset 3.
int32_t TXFont::Size20() const {
    int32_t v;
    std::memcpy(&v, attrs_.data() + 3, 4);
    return v;
}

void TXFont::SetSize20(int32_t v) {
    std::memcpy(attrs_.data() + 3, &v, 4);
}

// Example: 12 points stores 240; 0 or a negative value leaves the size as it was.
void TXFont::SetSizePoints(int points) {
    if (points > 0)
        SetSize20(points * 20);
}

// All four underline kinds map to the single platform underline flag.
void TXFont::CopyToFont(TFont& target) const {
    target.SetCharset(Charset());
    target.SetName(Utf16ToUtf8(Name));
    target.SetSize(SizePoints());
    TFontStyles style;
    if (Underline() != xulNone)
        style.Include(fsUnderline);
    // Style bits are tested by enum value: bold 1, italic 2, strike-out 4.
    if (Style() & (1 << xfsBold))
        style.Include(fsBold);
    if (Style() & (1 << xfsItalic))
        style.Include(fsItalic);
    if (Style() & (1 << xfsStrikeOut))
        style.Include(fsStrikeOut);
    target.SetStyle(style);
    target.SetColor(Color() == xcAutomatic ? 0 : static_cast<TColor>(GetColorRGB()));
}

// Each default font is reset alike (Arial, 10 points), with Index 0 to 4; DefaultCount 5 makes
// ReleaseFont leave them.
TXFonts::TXFonts() : hashList_(std::make_unique<TObjectHashTrie>()) {
    for (int i = 0; i < 5; ++i)
        AddFont();
    DefaultCount = 5;
}

TXFont* TXFonts::Fonts(int position) const {
    if (position < 0 || position >= Count())
        throw EListError("List index out of bounds (" + IntToStr(position) + ")");
    return items_[static_cast<size_t>(position)].get();
}

// Index is set to the new position, and DeleteFont keeps it equal to the position by lowering
// later indices.
TXFont* TXFonts::AddFont() {
    items_.push_back(std::make_unique<TXFont>());
    items_.back()->Index = Count() - 1;
    return items_.back().get();
}

// Lower-cases the wanted name once and each candidate's name on every comparison. Chart fonts are
// never matched, so they are never shared this way.
int TXFonts::FindFont(const TXFont& font) const {
    const std::u16string wanted = LowerName(font.Name);
    for (int i = 0; i < Count(); ++i) {
        const TXFont& f = *items_[static_cast<size_t>(i)];
        if (!f.ChartFont && f.Attributes() == font.Attributes() && LowerName(f.Name) == wanted)
            return i;
    }
    return -1;
}

// A new font gets only attributes and name; its UsageCount stays 0 and ChartFont false, so
// counting uses is left to the caller.
TXFont* TXFonts::FindOrAddFont(const TXFont& font) {
    const int i = FindFont(font);
    if (i >= 0)
        return Fonts(i);
    TXFont* added = AddFont();
    added->Assign(font);
    return added;
}

void TXFonts::DeleteFont(int position) {
    Fonts(position); // range check
    items_.erase(items_.begin() + position);
    for (size_t i = static_cast<size_t>(position); i < items_.size(); ++i)
        --items_[i]->Index;
}

// DefaultCount drops to 0, so no remaining or later font is protected from ReleaseFont; the users
// and the hash trie stay.
void TXFonts::Clear() {
    items_.clear();
    DefaultCount = 0;
}

// Example: a count of 2 drops to 1 and the font stays. From 1 it drops to 0, and the font is
// deleted only if no user's UsesFont returns true. Chart fonts and defaults keep their count
// untouched.
void TXFonts::ReleaseFont(int position) {
    TXFont* font = Fonts(position);
    if (font->ChartFont || position < DefaultCount)
        return;
    if (--font->UsageCount >= 1)
        return;
    // A user that still refers to the font keeps it in place, with its lowered count.
    for (const TXFontUser* user : users_)
        if (user->UsesFont(position))
            return;
    DeleteFont(position);
    // Users are told after the erase, with the position the font had.
    for (TXFontUser* user : users_)
        user->FontDeleted(position);
}

// Stores the raw pointer without ownership or a duplicate check; a user must be removed before it
// is destroyed, since ReleaseFont calls every entry.
void TXFonts::AddUser(TXFontUser* user) {
    users_.push_back(user);
}

// Removes every copy of the pointer.
void TXFonts::RemoveUser(TXFontUser* user) {
    users_.erase(std::remove(users_.begin(), users_.end(), user), users_.end());
}
