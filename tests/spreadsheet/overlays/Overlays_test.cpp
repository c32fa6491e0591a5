/*
 * Checks four spreadsheet overlays against a formula handler that the fixture builds: conditional
 * formats, hyperlinks, data validations and auto-filters. Each test makes its own collection with
 * a null first argument and the fixture's handler. The tests then inspect raw record blocks
 * through the little-endian Long and Word readers, along with formula round-trips, copies into a
 * second collection and clean-up. SetUp runs the two initialisers and sets the classic column and
 * row limits before it creates the handler. The handler's two callbacks resolve "Sheet1" and
 * "Sheet2" to indices 0 and 1.
 */
#include "spreadsheet/overlays/AutoFilters.h"
#include "spreadsheet/overlays/ConditionalFormats.h"
#include "spreadsheet/overlays/DataValidations.h"
#include "spreadsheet/overlays/Hyperlinks.h"

#include "platform/rtl/CodePage.h"
#include "spreadsheet/core/XLSGlobals.h"
#include "spreadsheet/core/XLSUtils.h"
#include "spreadsheet/formulas/FormulaHandler.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

namespace {

// Reads four bytes as a little-endian value, so bytes 78 56 34 12 give 0x12345678. The top byte is
// cast to uint32_t before its shift because a byte of 0x80 or more, promoted to int and shifted by
// 24, would overflow int.
uint32_t Long(const uint8_t* d, int at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

// Reads a little-endian 16-bit value. Bytes 34 12 give 0x1234, and the cast truncates the int
// result back to 16 bits.
uint16_t Word(const uint8_t* d, int at) {
    return static_cast<uint16_t>(d[at] | d[at + 1] << 8);
}

// A formula handler that knows the sheets "Sheet1" and "Sheet2".
struct Overlays : ::testing::Test {
    void SetUp() override {
        InitializeRecordFormatUnit();
        InitializeUtilitiesUnit();
        MaxCol = MaxColClassic;
        MaxRow = MaxRowClassic;
        handler = std::make_unique<TFormulaHandler>(sst, TFormatSettings::Invariant());
        // UpperText makes the lookup case-insensitive. Any other name gets index -1, so a
        // reference such as Sheet9!A1 resolves to no sheet, while count always reports two sheets.
        handler->OnSheetIndex = [](const std::u16string& name, int& index, int& count) {
            count = 2;
            index = UpperText(name) == u"SHEET1" ? 0 : UpperText(name) == u"SHEET2" ? 1 : -1;
        };
        // Index 0 gives "Sheet1" and every other index gives "Sheet2".
        handler->OnNameText = [](int, int index, std::u16string& text, int, int) {
            text = index == 0 ? u"Sheet1" : u"Sheet2";
        };
    }
    // fonts is declared before sst because sst is built from it, and members are initialised in
    // declaration order.
    TXFonts fonts;
    TSST2 sst{fonts};
    std::unique_ptr<TFormulaHandler> handler;
};

TEST_F(Overlays, ANewConditionalFormat) {
    TConditionalFormats formats(nullptr, handler.get());
    TCondFmtData& c = *formats.Add()->Condition1();
    EXPECT_EQ(c.FmtFont()->Color(), 64);
    EXPECT_EQ(c.FmtFont()->Height20(), 0u);
    EXPECT_EQ(c.FmtFont()->FontStyle(), 0);
    EXPECT_EQ(c.FmtFont()->Underline(), xulNone);
    EXPECT_FALSE(c.FmtFont()->Assigned);
    // Sides 0 to 3 are checked, and each one starts with no style and colour 64, the value the
    // other blocks also report when unset.
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(c.FmtBorder()->Style(side), cbsNone);
        EXPECT_EQ(c.FmtBorder()->Color(side), 64);
    }
    EXPECT_EQ(Long(c.FmtBorder()->Data.data(), 2), 0x20402040u);
    EXPECT_EQ(c.FmtPattern()->FillPattern(), efpNone);
    EXPECT_EQ(c.FmtPattern()->BackColor(), 64);
    EXPECT_EQ(c.FmtPattern()->ForeColor(), 64);
    EXPECT_TRUE(c.CompareCell());
    EXPECT_EQ(c.CompOperator(), coEqual);
    EXPECT_EQ(Long(c.Header.data(), 6), 0x3FFFFFu);
    EXPECT_EQ(Long(c.FmtFont()->Data.data(), 88), 0x9Au);
    EXPECT_EQ(Word(c.FmtFont()->Data.data(), 116), 1);
}

// SetFontStyle writes more than one field. The word at 72 becomes 700 for bold and 400 otherwise,
// and the longs at 68 and 88 change with the style bits. Reading FontStyle back must return the
// bits as set.
TEST_F(Overlays, FontBlock) {
    TCondFmtFont font;
    font.SetFontStyle((1 << xfsBold) | (1 << xfsStrikeOut));
    EXPECT_EQ(Long(font.Data.data(), 68), 0x80u);
    EXPECT_EQ(Word(font.Data.data(), 72), 700);
    EXPECT_EQ(Long(font.Data.data(), 88), 0x18u);
    EXPECT_EQ(font.FontStyle(), (1 << xfsBold) | (1 << xfsStrikeOut));
    font.SetFontStyle(1 << xfsItalic);
    EXPECT_EQ(Long(font.Data.data(), 68), 0x02u);
    EXPECT_EQ(Long(font.Data.data(), 88), 0x98u);
    EXPECT_EQ(Word(font.Data.data(), 72), 400);
    // A height of 0 means "not set", even after other attributes were set.
    font.SetHeight20(240);
    EXPECT_TRUE(font.Assigned);
    // Height 0 writes all ones into the height field at 64 and clears Assigned, even though
    // Assigned was true a moment before.
    font.SetHeight20(0);
    EXPECT_EQ(Long(font.Data.data(), 64), 0xFFFFFFFFu);
    EXPECT_FALSE(font.Assigned);
    font.SetUnderline(xulDoubleAccount);
    EXPECT_EQ(font.Data[76], 0x22);
    EXPECT_EQ(Long(font.Data.data(), 96), 0u);
    EXPECT_EQ(font.Underline(), xulDoubleAccount);
    font.SetColor(10);
    EXPECT_EQ(font.Color(), 10);
    // Colour 64 is stored as all ones at 80, just as a zero height is.
    font.SetColor(64);
    EXPECT_EQ(Long(font.Data.data(), 80), 0xFFFFFFFFu);
    font.SetEscapment(xssSubscript);
    EXPECT_EQ(Word(font.Data.data(), 74), 2);
    EXPECT_EQ(Long(font.Data.data(), 92), 0u);
}

TEST_F(Overlays, BorderAndPatternBlocks) {
    TCondFmtBorder border;
    // Side 2 is the one that TopAssigned tracks, and its style lives in the high byte of the first
    // word. Setting it twice keeps only the second style.
    border.SetStyle(2, cbsThin);
    border.SetStyle(2, cbsDouble);
    EXPECT_EQ(Word(border.Data.data(), 0), 6 << 8);
    EXPECT_TRUE(border.TopAssigned);
    border.SetStyle(2, cbsNone);
    EXPECT_FALSE(border.TopAssigned);
    border.SetColor(2, 10);
    // The colour of side 2 takes the 7 bits at bit 16 of the long at offset 2. Clearing them in
    // 0x20402040 gives 0x20002040, and OR-ing 10 << 16 gives 0x200A2040. Side 0 keeps its 64.
    EXPECT_EQ(Long(border.Data.data(), 2), (0x20402040u & ~(0x7Fu << 16)) | (10u << 16));
    EXPECT_EQ(border.Color(2), 10);
    EXPECT_EQ(border.Color(0), 64);

    TCondFmtPattern pattern;
    pattern.SetFillPattern(efpGray0625);
    // The fill pattern sits at bit 10 of the first pattern word.
    EXPECT_EQ(Word(pattern.Data.data(), 0), 18 << 10);
    EXPECT_TRUE(pattern.PatternAssigned);
    pattern.SetBackColor(10);
    pattern.SetForeColor(12);
    // The back colour fills the low 7 bits and the fore colour starts at bit 7, so 10 | 12 << 7 is
    // 1546.
    EXPECT_EQ(Word(pattern.Data.data(), 2), 10 | 12 << 7);
    // Both 0 and 64 count as unset. The flag is cleared, the getter reports 64 and the stored 7
    // bits are zero.
    for (int unset : {0, 64}) {
        pattern.SetBackColor(unset);
        EXPECT_FALSE(pattern.BackColorAssigned);
        EXPECT_EQ(pattern.BackColor(), 64);
        EXPECT_EQ(Word(pattern.Data.data(), 2) & 0x7F, 0);
    }
}

TEST_F(Overlays, ConditionFormulasAndTheirCopies) {
    TConditionalFormats formats(nullptr, handler.get());
    TConditionalFormat& f = *formats.Add();
    TCondFmtData& c = *f.Condition2();
    // The header is copied before the formulas change so that the comparison below can show they
    // left it untouched.
    const std::array<uint8_t, 12> header = c.Header;
    c.SetFormula1(u"A1>5");
    c.SetFormula2(u"SUM(B1:B3)");
    EXPECT_EQ(c.Formula1(), u"A1>5");
    EXPECT_EQ(c.Formula2(), u"SUM(B1:B3)");
    EXPECT_FALSE(c.Formula1Tokens().empty());
    // The formula setters leave the header, its two length fields included, as it was.
    EXPECT_EQ(c.Header, header);
    // Clearing the first formula empties its token list and leaves the second formula alone.
    c.SetFormula1(u"");
    EXPECT_EQ(c.Formula1(), u"");
    EXPECT_TRUE(c.Formula1Tokens().empty());
    EXPECT_EQ(c.Formula2(), u"SUM(B1:B3)");
    // Turning off cell comparison writes 2 into the first header byte.
    c.SetCompareCell(false);
    EXPECT_EQ(c.Header[0], 2);
    // A copy to another sheet keeps conditions and areas.
    f.Areas()->AddArea(1, 1, 3, 3);
    TConditionalFormats other(nullptr, handler.get());
    TMoveCopyItemList list;
    // Only the part of the area (1,1)-(3,3) inside the source rectangle (2,2)-(5,5) is copied,
    // which is (2,2)-(3,3). Shifted to the destination (10,0), it becomes (10,0)-(11,1).
    formats.CollectItems(list, 2, 2, 5, 5);
    other.InsertCopies(list, 2, 2, 5, 5, 10, 0);
    ASSERT_EQ(other.Count(), 1);
    EXPECT_EQ(other.Items(0)->Condition2()->Formula2(), u"SUM(B1:B3)");
    EXPECT_EQ(other.Items(0)->Areas()->Items(0)->Rect(), (TAreaRect{10, 0, 11, 1}));
}

TEST_F(Overlays, HyperlinkAddresses) {
    THyperlinks links(nullptr, handler.get());
    THyperlink& link = *links.Add();
    struct TCase {
        const char16_t* Address;
        THyperlinkType Type;
        THyperlinkEncoding Encoding;
        const char16_t* Location;
    } cases[] = {
        {u"HTTP://x.org", hltURL, hleURL, u""},
        {u"mailto:a@b", hltURL, hleURL, u""},
        {u"\\\\srv\\s", hltUNC, hleUNC, u""},
        {u"Sheet2!A1", hltWorkbook, hleWorkbook, u"#Sheet2!A1"},
        {u"report.doc", hltFile, hleURL, u""},
        {u"Sheet9!A1", hltFile, hleURL, u""},
        {u"www.example.com", hltURL, hleURL, u""},
    };
    // Changed is reset before each address, so every SetAddress call must raise it again on its
    // own.
    for (const TCase& c : cases) {
        link.Changed = false;
        link.SetAddress(c.Address);
        // The cases show that the scheme is matched without regard to case (HTTP). A reference to
        // a known sheet becomes a workbook link whose Location gets a leading '#'. An unknown
        // sheet such as Sheet9 falls back to a file link.
        EXPECT_EQ(link.HyperlinkType, c.Type) << Utf16ToUtf8(c.Address);
        EXPECT_EQ(link.HyperlinkEncoding, c.Encoding) << Utf16ToUtf8(c.Address);
        EXPECT_EQ(link.Location, c.Location) << Utf16ToUtf8(c.Address);
        EXPECT_TRUE(link.Changed);
    }
}

TEST_F(Overlays, DataValidations) {
    TDataValidations validations(nullptr, handler.get());
    // The header block reads all ones at offset 10 before any validation is added.
    EXPECT_EQ(Long(validations.DVal.data(), 10), 0xFFFFFFFFu);
    TDataValidation& v = *validations.Add();
    // A new validation starts with option bits 13, type number and operator equal.
    EXPECT_EQ(v.Options().Bits(), 13u);
    EXPECT_EQ(v.ValidationType(), vtNumber);
    EXPECT_EQ(v.ValidationOperator(), vopEqual);
    v.SetExpression1(u"A1");
    v.SetExpression2(u"B2*2");
    EXPECT_EQ(v.Expression1(), u"A1");
    EXPECT_EQ(v.Expression2(), u"B2*2");
    // Expressions are compiled in the reference class.
    EXPECT_EQ(v.Expression1Tokens().at(0), 0x24);
    // A text that does not compile raises, keeps the expression and leaves the flag.
    v.Changed = false;
    // A failed compile must leave the earlier expression in place.
    EXPECT_NE(ErrorMessage([&] { v.SetExpression1(u"Nowhere+1"); }), "<no error>");
    EXPECT_EQ(v.Expression1(), u"A1");
    // The empty text is no formula to the encoder either (an empty expression is never stored
    // in a description, so loading one does not meet this).
    EXPECT_EQ(ErrorMessage([&] { v.SetExpression2(u""); }), "Error in formula \rEmpty formula");
    EXPECT_EQ(v.Expression2(), u"B2*2");
    EXPECT_FALSE(v.Changed);
    v.SetOptions({voSupressDropDown});
    v.SetValidationType(vtList);
    v.Areas()->AddArea(0, 0, 4, 4);
    // A validation copied (to another sheet) keeps its options.
    TDataValidations other(nullptr, handler.get());
    // Assign copies options, type and expressions from v into an item of another collection and
    // marks that copy as changed.
    other.Add()->Assign(&v);
    EXPECT_EQ(other.Items(0)->Options(), TValidationOptions{voSupressDropDown});
    EXPECT_EQ(other.Items(0)->ValidationType(), vtList);
    EXPECT_EQ(other.Items(0)->Expression2(), u"B2*2");
    EXPECT_TRUE(other.Items(0)->Changed);
    // Areas follow a move inside the sheet.
    validations.MoveInside(0, 0, 1, 4, 10, 0);
    EXPECT_TRUE(v.Areas()->Intersects(10, 0, 11, 4));
    EXPECT_FALSE(v.Areas()->Intersects(0, 0, 1, 4));
}

// Records the ids that it is asked to delete, so a test can check which drop-down controls Clear
// removed and in what order.
struct TDropDowns : TAutoFilterDropDowns {
    void DeleteControlById(int id) override { deleted.push_back(id); }
    std::vector<int> deleted;
};

TEST_F(Overlays, ClearingAutoFilters) {
    TDropDowns dropDowns;
    TInternalNames& names = handler->InternalNames();
    // Two filter-database names are added, on sheets 1 and 2.
    for (int sheet : {1, 2}) {
        TInternalName* name = names.AddName();
        name->SetBuiltin(TAutoFilters::kFilterDatabase);
        name->SheetIndex = static_cast<uint16_t>(sheet);
    }
    TAutoFilters filters(&dropDowns, &names, [] { return 1; });
    // Without items, the sheet's filter-database name still goes.
    filters.Clear();
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names.Names(0)->SheetIndex, 1);
    filters.Add(std::make_unique<TAutoFilter>(TAutoFilter{0, 7}));
    filters.Add(std::make_unique<TAutoFilter>(TAutoFilter{1, 9}));
    filters.Clear();
    // Clear deletes each filter's drop-down control in insertion order and then empties the
    // collection.
    EXPECT_EQ(dropDowns.deleted, (std::vector<int>{7, 9}));
    EXPECT_EQ(filters.Count(), 0);
}

} // namespace
