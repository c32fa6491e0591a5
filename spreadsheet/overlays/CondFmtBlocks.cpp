/*
 * Gives property access to the raw font, border and pattern blocks of a conditional format,
 * reading and writing little-endian fields at fixed offsets in each Data array. Most setters skip
 * an unchanged value, write the field and update the Assigned flags that tell which parts the
 * format sets; the font setters also rewrite companion words beside the value. Assign copies the
 * bytes and flags from a block of the same type and hands any other source to TPersistent.
 * DeclareProperties registers each getter and setter pair under a property name.
 */
#include "spreadsheet/overlays/CondFmtBlocks.h"

#include "platform/classes/Properties.h"
#include "spreadsheet/formats/FormatTypeNames.h"

namespace {

uint32_t Get32(const uint8_t* d, int at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

void Put32(uint8_t* d, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        d[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint16_t Get16(const uint8_t* d, int at) {
    return static_cast<uint16_t>(d[at] | d[at + 1] << 8);
}

void Put16(uint8_t* d, int at, uint16_t v) {
    d[at] = static_cast<uint8_t>(v);
    d[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Font block offsets.
constexpr int kHeight = 64, kOptions = 68, kWeight = 72, kEscapement = 74, kUnderline = 76,
              kColor = 80, kStyleUnchanged = 88, kEscUnchanged = 92, kUnderlineUnchanged = 96,
              kOne = 116;

// Style bits at their TXFontStyles positions, built from the xfs indexes.
constexpr uint8_t kBold = 1 << xfsBold, kItalic = 1 << xfsItalic, kStrike = 1 << xfsStrikeOut;

// Bits of a side's style in the style word, and of its colour in the colour word.
constexpr int kStyleShift[] = {0, 4, 8, 12};
// Colours are 7-bit fields at bits 0, 7, 16 and 23 of the 32-bit word at offset 2.
constexpr int kColorShift[] = {0, 7, 16, 23};

} // namespace

// Height and colour start at 0xFFFFFFFF, which the getters read as 0 and 64; the weight starts at
// 400 and the companion words get their starting values.
TCondFmtFont::TCondFmtFont() {
    Put32(Data.data(), kHeight, 0xFFFFFFFF);
    Put16(Data.data(), kWeight, 400);
    Put32(Data.data(), kColor, 0xFFFFFFFF);
    Put32(Data.data(), kStyleUnchanged, 0x9A);
    Put32(Data.data(), kEscUnchanged, 1);
    Put32(Data.data(), kUnderlineUnchanged, 1);
    Put16(Data.data(), kOne, 1);
}

void TCondFmtFont::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TCondFmtFont*>(source)) {
        Data = other->Data;
        Assigned = other->Assigned;
        return;
    }
    TPersistent::Assign(source);
}

uint32_t TCondFmtFont::Height20() const {
    const uint32_t h = Get32(Data.data(), kHeight);
    // 0xFFFFFFFF and 0 both stand for no height, in both directions.
    return h == 0xFFFFFFFF ? 0 : h;
}

void TCondFmtFont::SetHeight20(uint32_t value) {
    const uint32_t stored = value == 0 ? 0xFFFFFFFF : value;
    Put32(Data.data(), kHeight, stored);
    Assigned = stored != 0xFFFFFFFF;
}

TXFontStyles TCondFmtFont::FontStyle() const {
    // Italic and strikeout come from option bits 0x02 and 0x80, bold from a weight of 700 or more.
    const uint32_t options = Get32(Data.data(), kOptions);
    return static_cast<TXFontStyles>(((options & 0x02) ? kItalic : 0) |
                                     ((options & 0x80) ? kStrike : 0) |
                                     (Get16(Data.data(), kWeight) >= 700 ? kBold : 0));
}

void TCondFmtFont::SetFontStyle(TXFontStyles value) {
    if (value == FontStyle())
        return;
    // Rebuilds both words from scratch: italic and bold each clear flag bit 0x02 and strikeout bit
    // 0x80, so bold plus strikeout gives options 0x80, flags 0x18 and weight 700.
    uint32_t options = 0, flags = 0x9A;
    if (value & kItalic) {
        options = 0x02;
        flags = 0x98;
    }
    if (value & kStrike) {
        options |= 0x80;
        flags &= ~0x80u;
    }
    if (value & kBold)
        flags &= ~0x02u;
    Put32(Data.data(), kOptions, options);
    Put32(Data.data(), kStyleUnchanged, flags);
    Put16(Data.data(), kWeight, (value & kBold) ? 700 : 400);
    Assigned = true;
}

TXSubSuperscript TCondFmtFont::Escapment() const {
    return static_cast<TXSubSuperscript>(Get16(Data.data(), kEscapement));
}

void TCondFmtFont::SetEscapment(TXSubSuperscript value) {
    if (value == Escapment())
        return;
    Put16(Data.data(), kEscapement, value);
    // Writes 0 to the companion word, which the constructor set to 1.
    Put32(Data.data(), kEscUnchanged, 0);
    Assigned = true;
}

TXUnderline TCondFmtFont::Underline() const {
    switch (Data[kUnderline]) {
    case 1:
        return xulSingle;
    case 2:
        return xulDouble;
    case 0x21:
        return xulSingleAccount;
    case 0x22:
        return xulDoubleAccount;
    default:
        return xulNone;
    }
}

void TCondFmtFont::SetUnderline(TXUnderline value) {
    // Indexed by the enum value, in the order Underline decodes; values past xulDoubleAccount are
    // ignored.
    static constexpr uint8_t kCodes[] = {0, 1, 2, 0x21, 0x22};
    if (value == Underline() || value > xulDoubleAccount)
        return;
    Data[kUnderline] = kCodes[value];
    Put32(Data.data(), kUnderlineUnchanged, 0);
    Assigned = true;
}

int TCondFmtFont::Color() const {
    const uint32_t c = Get32(Data.data(), kColor);
    // 64 stands for the unset word; stored colours are read from the low byte.
    return c == 0xFFFFFFFF ? 64 : static_cast<int>(c & 0xFF);
}

void TCondFmtFont::SetColor(int value) {
    // Other values keep 7 bits, so 200 is stored as 72.
    const uint32_t stored = value == 64 ? 0xFFFFFFFF : static_cast<uint32_t>(value & 0x7F);
    if (stored == Get32(Data.data(), kColor))
        return;
    Put32(Data.data(), kColor, stored);
    Assigned = true;
}

void TCondFmtFont::DeclareProperties(TPropertyList& p) {
    using T = TCondFmtFont;
    p.AddFn<T>(
        "Height20", [](T* t) { return static_cast<int64_t>(t->Height20()); },
        [](T* t, int64_t v) { t->SetHeight20(static_cast<uint32_t>(v)); });
    p.AddFn<T>(
        "FontStyle", [](T* t) { return TSet<TXFontStyle>::FromBits(t->FontStyle()); },
        [](T* t, TSet<TXFontStyle> v) { t->SetFontStyle(static_cast<TXFontStyles>(v.Bits())); });
    p.AddFn<T>(
        "Escapment", [](T* t) { return t->Escapment(); },
        [](T* t, TXSubSuperscript v) { t->SetEscapment(v); });
    p.AddFn<T>(
        "Underline", [](T* t) { return t->Underline(); },
        [](T* t, TXUnderline v) { t->SetUnderline(v); });
    p.AddFn<T>(
        "Color", [](T* t) { return static_cast<TExcelColor>(t->Color()); },
        [](T* t, TExcelColor v) { t->SetColor(v); });
}

TCondFmtBorder::TCondFmtBorder() {
    // Each of the four 7-bit colour fields starts at 64, e.g. (0x20402040 >> 23) & 0x7F = 64.
    Put32(Data.data(), 2, 0x20402040);
}

void TCondFmtBorder::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TCondFmtBorder*>(source)) {
        Data = other->Data;
        LeftAssigned = other->LeftAssigned;
        TopAssigned = other->TopAssigned;
        RightAssigned = other->RightAssigned;
        BottomAssigned = other->BottomAssigned;
        return;
    }
    TPersistent::Assign(source);
}

TCellBorderStyle TCondFmtBorder::Style(int side) const {
    // Four bits per side in the word at offset 0, side 0 lowest.
    return static_cast<TCellBorderStyle>((Get16(Data.data(), 0) >> kStyleShift[side]) & 0x0F);
}

void TCondFmtBorder::SetStyle(int side, TCellBorderStyle value) {
    if (value == Style(side))
        return;
    const uint16_t word = Get16(Data.data(), 0);
    Put16(Data.data(), 0,
          static_cast<uint16_t>((word & ~(0x0F << kStyleShift[side])) |
                                ((value & 0x0F) << kStyleShift[side])));
    // Side order is left, right, top, bottom, as in the property names; a side counts as assigned
    // unless its style is cbsNone.
    bool* flags[] = {&LeftAssigned, &RightAssigned, &TopAssigned, &BottomAssigned};
    *flags[side] = value != cbsNone;
}

int TCondFmtBorder::Color(int side) const {
    // Field values above 64 read as 64.
    return std::min<int>((Get32(Data.data(), 2) >> kColorShift[side]) & 0x7F, 64);
}

void TCondFmtBorder::SetColor(int side, int value) {
    // Border colours leave the Assigned flags alone.
    if (value == Color(side))
        return;
    const uint32_t word = Get32(Data.data(), 2);
    Put32(Data.data(), 2,
          (word & ~(0x7Fu << kColorShift[side])) |
              (static_cast<uint32_t>(value & 0x7F) << kColorShift[side]));
}

void TCondFmtBorder::DeclareProperties(TPropertyList& p) {
    using T = TCondFmtBorder;
    static const char* const kStyles[] = {"LeftStyle", "RightStyle", "TopStyle", "BottomStyle"};
    static const char* const kColors[] = {"LeftColor", "RightColor", "TopColor", "BottomColor"};
    // Eight properties, a style and a colour for each side, each lambda capturing its side index.
    for (int side = 0; side < 4; ++side) {
        p.AddFn<T>(
            kStyles[side], [side](T* t) { return t->Style(side); },
            [side](T* t, TCellBorderStyle v) { t->SetStyle(side, v); });
        p.AddFn<T>(
            kColors[side], [side](T* t) { return static_cast<TExcelColor>(t->Color(side)); },
            [side](T* t, TExcelColor v) { t->SetColor(side, v); });
    }
}

void TCondFmtPattern::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TCondFmtPattern*>(source)) {
        Data = other->Data;
        PatternAssigned = other->PatternAssigned;
        BackColorAssigned = other->BackColorAssigned;
        ForeColorAssigned = other->ForeColorAssigned;
        return;
    }
    TPersistent::Assign(source);
}

TExcelFillPattern TCondFmtPattern::FillPattern() const {
    // The pattern is the top 6 bits of the word at offset 0.
    return static_cast<TExcelFillPattern>(Get16(Data.data(), 0) >> 10);
}

void TCondFmtPattern::SetFillPattern(TExcelFillPattern value) {
    PatternAssigned = value != efpNone;
    // Keeps the low 10 bits: pattern 1 over word 0x0123 gives 0x0523.
    Put16(Data.data(), 0,
          static_cast<uint16_t>((Get16(Data.data(), 0) & 0x03FF) | ((value & 0x3F) << 10)));
}

namespace {

int PatternColor(uint16_t word, int shift) {
    const int c = (word >> shift) & 0x7F;
    // A zero field reads as 64 and fields above 64 are clamped, so 0, 64 and 100 all read as 64.
    return c == 0 ? 64 : std::min(c, 64);
}

uint16_t WithPatternColor(uint16_t word, int shift, int value, bool& assigned) {
    // 0 and 64 store 0 and leave the colour unassigned; foreground 10 clears bits 7..13 and stores
    // 10 << 7 = 0x500.
    assigned = value != 0 && value != 64;
    return static_cast<uint16_t>((word & ~(0x7F << shift)) |
                                 ((assigned ? value & 0x7F : 0) << shift));
}

} // namespace

int TCondFmtPattern::BackColor() const {
    return PatternColor(Get16(Data.data(), 2), 0);
}

void TCondFmtPattern::SetBackColor(int value) {
    Put16(Data.data(), 2, WithPatternColor(Get16(Data.data(), 2), 0, value, BackColorAssigned));
}

int TCondFmtPattern::ForeColor() const {
    return PatternColor(Get16(Data.data(), 2), 7);
}

void TCondFmtPattern::SetForeColor(int value) {
    Put16(Data.data(), 2, WithPatternColor(Get16(Data.data(), 2), 7, value, ForeColorAssigned));
}

void TCondFmtPattern::DeclareProperties(TPropertyList& p) {
    using T = TCondFmtPattern;
    p.AddFn<T>(
        "FillPattern", [](T* t) { return t->FillPattern(); },
        [](T* t, TExcelFillPattern v) { t->SetFillPattern(v); });
    p.AddFn<T>(
        "BackColor", [](T* t) { return static_cast<TExcelColor>(t->BackColor()); },
        [](T* t, TExcelColor v) { t->SetBackColor(v); });
    p.AddFn<T>(
        "ForeColor", [](T* t) { return static_cast<TExcelColor>(t->ForeColor()); },
        [](T* t, TExcelColor v) { t->SetForeColor(v); });
}
