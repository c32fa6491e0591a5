/*
 * Tests the spreadsheet core's free helpers and formula values: error-code texts, clipping areas
 * to the sheet, colour indexes and palette matching, unit conversions, byte sets, text search and
 * case, flagged strings, and the TFormulaValue setters, cell counts and comparisons. Each test
 * calls the helpers directly and checks the results against fixed values. The area test sets the
 * globals MaxCol and MaxRow first, and its expected clipped corners are exactly those limits.
 */
#include "spreadsheet/core/FormulaValue.h"
#include "spreadsheet/core/XLSGlobals.h"
#include "spreadsheet/core/XLSUtils.h"

#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <array>

TEST(XLSUtils, ErrorCodeTexts) {
    const std::pair<int, const char16_t*> cases[] = {
        {0x00, u"#NULL!"}, {0x07, u"#DIV/0!"}, {0x0F, u"#VALUE!"}, {0x17, u"#REF!"},
        {0x1D, u"#NAME?"}, {0x24, u"#NUM!"},   {0x2A, u"#N/A"},    {3, u"#???"}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(ErrorCodeText(code), text) << code;
}

TEST(XLSUtils, AreasAreNormalizedAndClipped) {
    MaxCol = 255;
    MaxRow = 65535;
    int c1 = 5, r1 = 9, c2 = 2, r2 = 3;
    // NormalizeArea swaps values so each first corner holds the smaller column and row:
    // (5,9)-(2,3) becomes (2,3)-(5,9).
    NormalizeArea(c1, r1, c2, r2);
    EXPECT_EQ((std::array{c1, r1, c2, r2}), (std::array{2, 3, 5, 9}));

    c1 = -4, r1 = -1, c2 = 300, r2 = 70000;
    // Coordinates outside the sheet are clamped to 0 and to MaxCol and MaxRow, and true reports
    // that some area remains.
    EXPECT_TRUE(ClipToSheet(c1, r1, c2, r2));
    EXPECT_EQ((std::array{c1, r1, c2, r2}), (std::array{0, 0, 255, 65535}));

    c1 = 256, r1 = 0, c2 = 300, r2 = 1;
    // An area that starts past MaxCol lies wholly off the sheet, so the call returns false and
    // leaves its arguments as they were.
    EXPECT_FALSE(ClipToSheet(c1, r1, c2, r2));
    EXPECT_EQ(c1, 256); // unchanged
    // Rows now run from 0 to -1, so the area again lies off the sheet.
    c1 = 0, r2 = -1;
    EXPECT_FALSE(ClipToSheet(c1, r1, c2, r2));
}

TEST(XLSUtils, Colours) {
    EXPECT_EQ(ClampColorIndex(64), 64);
    EXPECT_EQ(ClampColorIndex(10), 10);
    // Indexes above 64 are clamped to 64.
    EXPECT_EQ(ClampColorIndex(65), 64);
    EXPECT_EQ(ClampColorIndex(0x10005), 0x10005); // only the low 16 bits count

    std::array<uint32_t, 64> palette{};
    palette[3] = 0xFFFFFF; // below 8: never chosen
    palette[20] = 0x00FF00;
    palette[30] = 0xFFFFFF;
    palette[40] = 0xFFFFFF;
    EXPECT_EQ(NearestPaletteColor(0xFFFFFF, palette), 30); // the first of equal ones
    EXPECT_EQ(NearestPaletteColor(0x10EE10, palette), 20);
    // Entries from 8 up are zero except 20, 30 and 40, so the nearest to almost-black is the first
    // zero entry, 8.
    EXPECT_EQ(NearestPaletteColor(0x000001, palette), 8);
}

TEST(XLSUtils, UnitsAndSets) {
    EXPECT_DOUBLE_EQ(EMUToCm(360000), 1.0);
    EXPECT_EQ(CmToEMU(2.5), 900000);
    // At 360000 EMU per centimetre, 2.5 cm gives 900000, and a negative length keeps its sign.
    EXPECT_EQ(CmToEMU(-0.5), -180000);
    uint8_t set[32] = {};
    // The set holds 256 bits: byte 65 is bit 65 % 8 = 1 of entry 65 / 8 = 8.
    set[65 / 8] |= 1 << (65 % 8);
    EXPECT_TRUE(ByteInSet(65, set));
    EXPECT_FALSE(ByteInSet(66, set));
    // 321 lies outside the set, although its low 8 bits are 65.
    EXPECT_FALSE(ByteInSet(65 + 256, set));
    EXPECT_FALSE(TempDirectory().empty());
}

TEST(XLSUtils, Texts) {
    // Matches do not overlap: "aaaa" holds two "aa", so the result is "bb".
    EXPECT_EQ(ReplaceAllText(u"aaaa", u"aa", u"b"), u"bb");
    EXPECT_EQ(ReplaceAllText(u"xAx", u"a", u"b"), u"xAx"); // case-sensitive
    EXPECT_EQ(ReplaceAllText(u"abc", u"", u"z"), u"abc");
    // Positions count from 1 and are -1 when the character is absent. LastCharPos returns the last
    // match, so 'b' in "abcb" gives 2 and 4.
    EXPECT_EQ(CharPos('b', "abcb"), 2);
    EXPECT_EQ(CharPos('z', "abc"), -1);
    EXPECT_EQ(LastCharPos(u'b', u"abcb"), 4);
    EXPECT_EQ(LastCharPos(u'z', u"abc"), -1);
    EXPECT_EQ(UpperText(u"abc\u0436\u00e9"), u"ABC\u0416\u00c9");
}

TEST(XLSUtils, FlaggedTexts) {
    // A flag byte of 1 marks two-byte little-endian code units, so U+0416 is written as 16 04.
    const std::string wide = WideToFlagged(u"A\u0416");
    EXPECT_EQ(wide, std::string("\x01"
                                "A\x00\x16\x04",
                                5));
    // The second argument is the number of characters to read, so 0 gives an empty text.
    EXPECT_EQ(FlaggedToWide(wide, 2), u"A\u0416");
    EXPECT_EQ(FlaggedToWide(std::string("\x00"
                                        "ab",
                                        3),
                            2),
              u"ab");
    EXPECT_EQ(FlaggedToWide(std::string("\x00"
                                        "ab",
                                        3),
                            0),
              u"");
    EXPECT_EQ(FlaggedToWide(std::string("\x01"
                                        "A",
                                        2),
                            3),
              u""); // no whole code unit
    EXPECT_EQ(FlaggedAnsiToWide(""), u"");
    EXPECT_EQ(FlaggedAnsiToWide(std::string("\x00\xC0", 2)), u"\u0410"); // code page 1251
    EXPECT_EQ(FlaggedAnsiToWide(std::string("\x01"
                                            "A\x00"
                                            "B",
                                            4)),
              u"A");                                   // odd byte dropped
    EXPECT_EQ(FlaggedAnsiToWide("\xC0z"), u"\u0410z"); // no flag
}

TEST(FormulaValue, SettersKeepOtherFields) {
    TFormulaValue v;
    // Each setter changes the kind and its own fields only, so Col2 keeps the area's 3.
    SetAreaValue(v, 1, 2, 3, 4);
    SetStringValue(v, u"x");
    EXPECT_EQ(v.Kind, fvString);
    EXPECT_EQ(v.Col2, 3);
    EXPECT_EQ(ValueText(v), u"x");
    SetRef3dValue(v, 5, 6, 7);
    EXPECT_EQ((std::array<int, 4>{v.Kind, v.Col1, v.Row1, v.Col2}),
              (std::array<int, 4>{fvRef3d, 5, 6, 7}));
    // ValueText gives text only for string values.
    EXPECT_EQ(ValueText(v), u"");
}

TEST(FormulaValue, AreaCellCount) {
    TFormulaValue v;
    SetArea3dValue(v, 1, 1, 3, 10, 0);
    // (1,1) to (3,10) spans 3 × 10 = 30 cells, both ends included.
    EXPECT_EQ(AreaCellCount(v), 30);
    SetAreaValue(v, 0, 0, 0, 0);
    EXPECT_EQ(AreaCellCount(v), 1);
    SetNumberValue(v, 5);
    // A value that is not an area counts as one cell.
    EXPECT_EQ(AreaCellCount(v), 1);
}

TEST(FormulaValue, CompareValues) {
    TFormulaValue a, b;
    double diff = 99;
    SetBooleanValue(a, true);
    SetBooleanValue(b, true);
    EXPECT_TRUE(CompareValues(a, b, diff));
    EXPECT_EQ(diff, 0);
    SetBooleanValue(b, false);
    // diff is a minus b, with true counting 1 and false 0.
    EXPECT_TRUE(CompareValues(a, b, diff));
    EXPECT_EQ(diff, 1);

    SetNumberValue(a, 5);
    SetNumberValue(b, 7.5);
    EXPECT_TRUE(CompareValues(a, b, diff));
    EXPECT_EQ(diff, -2.5);

    SetStringValue(a, u"abc");
    SetStringValue(b, u"ABC");
    // String comparison ignores case.
    EXPECT_TRUE(CompareValues(a, b, diff));
    EXPECT_EQ(diff, 0);
    SetStringValue(b, u"abd");
    EXPECT_TRUE(CompareValues(a, b, diff));
    EXPECT_LT(diff, 0);

    SetNumberValue(b, 1);
    diff = 99;
    // Values of different kinds compare false and leave diff alone, and so do two equal error
    // values.
    EXPECT_FALSE(CompareValues(a, b, diff)); // string and number
    EXPECT_EQ(diff, 99);
    SetErrorValue(a, 3);
    SetErrorValue(b, 3);
    EXPECT_FALSE(CompareValues(a, b, diff));

    SetEmptyValue(a);
    SetEmptyValue(b);
    diff = 99;
    EXPECT_TRUE(CompareValues(a, b, diff));
    EXPECT_EQ(diff, 99); // two empty values leave diff as it was

    SetRefValue(a, 0, 0);
    SetRefValue(b, 0, 0);
    // Reference values cannot be compared and raise an error.
    EXPECT_EQ(ErrorMessage([&] { CompareValues(a, b, diff); }), "Illegal value in comparision");
}
