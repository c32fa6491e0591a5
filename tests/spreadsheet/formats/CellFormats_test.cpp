/*
 * Tests the cell format list: the 22 default entries and the number format, fill and border lists
 * it starts with, how each attribute is packed into the 20-byte entry, and the sharing of entries.
 * Entries are shared between users: Share takes the entry a user has now and the wanted copy,
 * drops a use of the old entry and returns an equal entry if one exists or adds one, while entries
 * below DefaultCount are never released. Number formats carry usage counts: built-ins start at -1
 * or at 1 when a default entry uses them, and a custom format is freed when its last user goes.
 * The fixture's Change helper copies an entry, changes the copy and shares it.
 */
#include "spreadsheet/formats/CellFormats.h"

#include "spreadsheet/core/XLSPalette.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Formats : ::testing::Test {
    TXFonts fonts;
    // true fills the lists with the defaults; false leaves them empty.
    TCellFormats formats{fonts, true};

    // A copy of an entry with one attribute changed, shared into the list.
    template <class F> TCellFormat* Change(TCellFormat* current, F apply) {
        // The scratch copy belongs to the list so that setters such as SetNumberFormat can reach
        // the number formats; a format with no parent raises.
        TCellFormat scratch(&formats);
        scratch.Assign(*current);
        apply(scratch);
        return formats.Share(current, scratch);
    }
};

} // namespace

TEST_F(Formats, MasterListDefaults) {
    ASSERT_EQ(formats.Count(), 22);
    EXPECT_EQ(formats.DefaultCount, 22);
    EXPECT_EQ(formats.NumberFormats().Count(), 59);
    // CurrentId is the highest id in use, so the first custom number format gets 59.
    EXPECT_EQ(formats.NumberFormats().CurrentId, 58);
    ASSERT_EQ(formats.Fills().Count(), 2);
    EXPECT_EQ(formats.Fills().Items(0)->Pattern, efpNone);
    EXPECT_EQ(formats.Fills().Items(1)->Pattern, efpGray125);
    EXPECT_EQ(formats.Borders().Count(), 1);

    const TCellFormat& e15 = *formats.Formats(15);
    EXPECT_EQ(e15.Word(4), 0x0001);
    EXPECT_EQ(formats.Formats(0)->Word(4), 0xFFF5);
    EXPECT_EQ(formats.Formats(3)->FontIndex(), 2);
    EXPECT_EQ(formats.Formats(3)->Word(8), 0xF400);
    EXPECT_EQ(formats.Formats(20)->GetNumberFormatIndex(), 9);
    // Built-in number formats used by a default entry count one use; an unused one such as 41
    // keeps -1.
    for (int id : {42, 43, 44, 45, 9})
        EXPECT_EQ(formats.NumberFormats().FormatById(id)->UsageCount, 1) << id;
    EXPECT_EQ(formats.NumberFormats().FormatById(41)->UsageCount, -1);
    EXPECT_EQ(formats.NumberFormats().FormatById(13)->Value, u"# ?\?/??");
    EXPECT_EQ(formats.NumberFormats().FormatById(30)->Value, u"");

    // Entry 21 holds the constructor defaults, byte for byte.
    const TCellFormat::TData fresh = {0, 0, 0,    0,    0x01, 0,    0x20, 0, 0,    0,
                                      0, 0, 0x40, 0x20, 0x40, 0x20, 0x10, 0, 0xC0, 0x20};
    EXPECT_EQ(formats.Formats(21)->Data(), fresh);
    // Each entry's Index matches its place in the list.
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(formats.Formats(i)->Index, i);

    // Defaults can be added only to an empty list.
    EXPECT_EQ(ErrorMessage([&] { formats.AddDefaultFormats(); }),
              "Add default formats when not empty.");
    TCellFormats plain(fonts, false);
    EXPECT_EQ(plain.Count(), 0);
    EXPECT_EQ(plain.NumberFormats().Count(), 0);
}

// Clearing empties the lists and keeps DefaultCount: the entries put back in the default places
// (as a reader of a stored workbook does) are never released by the sharing steps.
TEST_F(Formats, ClearKeepsTheDefaultPlaces) {
    formats.Clear();
    EXPECT_EQ(formats.Count(), 0);
    EXPECT_EQ(formats.NumberFormats().Count(), 0);
    EXPECT_EQ(formats.Fills().Count(), 0);
    EXPECT_EQ(formats.Borders().Count(), 0);
    EXPECT_EQ(formats.DefaultCount, 22);
    // Refilling the 22 default places as a reader would: Share then leaves place 3 where it is and
    // appends the changed copy as entry 22.
    for (int i = 0; i < 22; ++i)
        formats.Add()->UsageCount = 1;
    TCellFormat* defaultPlace = formats.Formats(3);
    TCellFormat scratch(&formats);
    scratch.Assign(*defaultPlace);
    scratch.SetFillPatternForeColor(10);
    TCellFormat* changed = formats.Share(defaultPlace, scratch);
    EXPECT_EQ(formats.Count(), 23);
    EXPECT_EQ(formats.Formats(3), defaultPlace);
    EXPECT_EQ(changed->Index, 22);
}

TEST_F(Formats, RotationEncoding) {
    struct Case {
        int16_t set;
        uint8_t stored;
        int16_t read;
    } cases[] = {{-45, 135, -45}, {200, 90, 90},   {300, 255, 255}, {255, 255, 255}, {0, 0, 0},
                 {90, 90, 90},    {-90, 180, -90}, {-91, 180, -90}, {45, 45, 45}};
    TCellFormat f(&formats);
    for (const Case& c : cases) {
        f.SetRotation(c.set);
        EXPECT_EQ(f.Data()[7], c.stored) << c.set;
        EXPECT_EQ(f.GetRotation(), c.read) << c.set;
    }
}

TEST_F(Formats, FieldsStayInTheirBits) {
    TCellFormat f(&formats);
    f.SetBorderLeftColor(0x7F);
    f.SetBorderRightColor(10);
    f.SetBorderDiagLines(cdlUp);
    // Word 12 holds the left colour in bits 0-6, the right colour in bits 7-13 and the up diagonal
    // in bit 15: 0x7F | 0x500 | 0x8000.
    EXPECT_EQ(f.Word(12), 0x7F | 10 << 7 | 0x8000);
    f.SetBorderTopColor(1);
    f.SetBorderBottomColor(2);
    f.SetBorderDiagColor(3);
    f.SetBorderDiagStyle(cbsDouble);
    f.SetFillPattern(efpGray0625);
    // Bytes 14-17, read little-endian, hold the top, bottom and diagonal colours at bits 0, 7 and
    // 14, the diagonal style at bit 21 and the fill pattern at bit 26.
    const uint32_t long14 = f.Data()[14] | f.Data()[15] << 8 | f.Data()[16] << 16 |
                            static_cast<uint32_t>(f.Data()[17]) << 24;
    EXPECT_EQ(long14, 1u | 2u << 7 | 3u << 14 | 6u << 21 | 18u << 26);
    EXPECT_EQ(f.GetBorderDiagStyle(), cbsDouble);
    EXPECT_EQ(f.GetFillPattern(), efpGray0625);
    f.SetBorderBottomStyle(cbsSlantedDashDot);
    f.SetBorderLeftStyle(cbsThin);
    // The left style thin (1) lands in the low bits and slanted dash-dot (13) in the top four
    // bits, which gives 0xD001.
    EXPECT_EQ(f.Word(10), 0xD001);
    EXPECT_EQ(f.GetBorderBottomStyle(), cbsSlantedDashDot);
    f.SetIndent(15);
    f.SetMergeCell(true);
    f.SetFormatOptions(foShrinkToFit);
    // Indent 15 fills the low four bits, and the merge and shrink flags add 0x30.
    EXPECT_EQ(f.Data()[8], 0x3F);
    f.SetProtection(cpHidden);
    EXPECT_EQ(f.Word(4), 0x0002);
    f.SetHorizAlignment(7);
    f.SetVertAlignment(4);
    // The horizontal alignment fills the low bits and the vertical one starts at bit 4: 7 | 4 << 4
    // = 0x47.
    EXPECT_EQ(f.Data()[6], 0x47);
    EXPECT_EQ(f.Data()[18] | f.Data()[19] << 8, 0x20C0); // the pattern colours untouched
}

TEST_F(Formats, UsedAttributeFlags) {
    TCellFormat f(&formats);
    EXPECT_FALSE(f.AlignmentUsed() || f.BorderUsed() || f.PatternUsed());
    f.SetVertAlignment(2);
    EXPECT_TRUE(f.AlignmentUsed()); // vertical alignment counts here
    // SetFormatOptions(0) clears the alignment flag that the vertical alignment set.
    f.SetFormatOptions(0);
    EXPECT_FALSE(f.AlignmentUsed()); // ... but not for the option setter
    f.SetFormatOptions(foWrapText);
    EXPECT_TRUE(f.AlignmentUsed());
    EXPECT_EQ(f.GetFormatOptions(), foWrapText);

    f.SetBorderTopStyle(cbsThin);
    EXPECT_TRUE(f.BorderUsed());
    f.SetBorderTopColor(10); // colours leave the flag alone
    f.SetBorderTopStyle(cbsNone);
    EXPECT_FALSE(f.BorderUsed());
    f.SetBorderDiagStyle(cbsHair);
    EXPECT_TRUE(f.BorderUsed());
    EXPECT_TRUE(f.HasBorder());

    f.SetFillPattern(efpSolid);
    EXPECT_TRUE(f.PatternUsed());
    f.SetFillPattern(efpNone);
    EXPECT_FALSE(f.PatternUsed());
}

TEST_F(Formats, PatternColours) {
    ResetExcelPalette();
    TCellFormat f(&formats);
    EXPECT_EQ(f.GetFillPatternBackColor(), 64); // 65 stored
    EXPECT_EQ(f.GetFillPatternBackColorRGB(), ExcelPaletteColor(64));
    // Setting a fore colour on a format with no pattern also sets the pattern to solid and the
    // back colour to white.
    f.SetFillPatternForeColor(10);
    EXPECT_EQ(f.GetFillPattern(), efpSolid);
    EXPECT_EQ(f.GetFillPatternBackColor(), xcWhite);
    EXPECT_TRUE(f.PatternUsed());
    EXPECT_EQ(f.GetCellColorRGB(), 0x0000FFu);
    // With both colours at 64 the pattern no longer counts as used.
    f.SetFillPatternForeColor(64);
    f.SetFillPatternBackColor(64);
    EXPECT_FALSE(f.PatternUsed());
    EXPECT_EQ(ErrorMessage([&] { f.SetCellColorRGB(0xFF); }), "Not implemented: SetCellColorRGB");
    f.SetBorderTopColorRGB(0xFF); // does nothing
    EXPECT_EQ(f.GetBorderTopColor(), 64);
}

TEST_F(Formats, NumberFormatList) {
    TNumberFormats& nf = formats.NumberFormats();
    // The first custom format takes CurrentId + 1; adding the same text again returns that entry
    // and raises its count.
    TNumberFormat* a = nf.AddFormat(u"0.000");
    EXPECT_EQ(a->Id, 59);
    EXPECT_EQ(nf.AddFormat(u"0.000"), a);
    EXPECT_EQ(a->UsageCount, 2);
    EXPECT_EQ(nf.AddFormat(u"#,##0.0")->Id, 60);
    // IndexOfText and IndexOfId give a place in the list, or -1 when not found.
    EXPECT_EQ(nf.IndexOfText(u""), 0);
    EXPECT_EQ(nf.IndexOfText(u"0.00"), 2);
    EXPECT_EQ(nf.IndexOfText(u"0.0000"), -1);
    EXPECT_EQ(nf.IndexOfId(-1), -1);

    // An explicit id raises CurrentId to it, while a lower id (80) is inserted in order and leaves
    // CurrentId alone.
    nf.AddWithId(u"0.0", 100, 1);
    nf.AddWithId(u"00", 80, 2); // inserted in id order
    EXPECT_EQ(nf.FormatById(80)->Value, u"00");
    EXPECT_EQ(nf.CurrentId, 100);
    // Adding at a used id adds its usage (1 + 3) and replaces the text, whose hash is worked out
    // again.
    nf.AddWithId(u"0.0x", 100, 3);
    EXPECT_EQ(nf.FormatById(100)->UsageCount, 4);
    EXPECT_EQ(nf.FormatById(100)->Hash, NumberFormatHash(u"0.0x"));
    nf.AddWithId(u"General", 3, 2);
    EXPECT_EQ(nf.FormatById(3)->UsageCount, 2); // a built-in's -1 becomes the usage

    nf.Release(59);
    EXPECT_EQ(a->UsageCount, 1);
    // At zero uses the format leaves the list.
    nf.Release(59);
    EXPECT_EQ(nf.IndexOfId(59), -1);
    nf.Release(58); // built in: ignored
    // AddUse on built-in id 3 leaves its count at 2.
    nf.AddUse(3);
    EXPECT_EQ(nf.FormatById(3)->UsageCount, 2);
    // Unknown ids raise from both AddUse and Release.
    EXPECT_EQ(ErrorMessage([&] { nf.AddUse(77); }), "Can not find number format# 77");
    EXPECT_EQ(ErrorMessage([&] { nf.Release(59); }), "Can not find number format# 59");
}

TEST_F(Formats, NumberFormatTextsGoThroughTheParser) {
    TCellFormat f(&formats);
    // New text goes into the number format list as id 59; the empty text maps to id 0.
    f.SetNumberFormat(u"0.0%");
    EXPECT_EQ(f.GetNumberFormatIndex(), 59);
    EXPECT_EQ(f.GetNumberFormat(), u"0.0%");
    EXPECT_FALSE(f.IsDateTime());
    f.SetNumberFormat(u"");
    EXPECT_EQ(f.GetNumberFormatIndex(), 0);
    // A text over 255 characters raises and leaves the index as it was.
    EXPECT_EQ(ErrorMessage([&] { f.SetNumberFormat(std::u16string(256, u'0')); }),
              "Format string more than 255 characthers");
    EXPECT_EQ(f.GetNumberFormatIndex(), 0);
    f.SetNumberFormat(std::u16string(255, u'0'));
    EXPECT_EQ(f.GetNumberFormatIndex(), 60);

    TCellFormat loose(nullptr);
    EXPECT_EQ(ErrorMessage([&] { loose.SetNumberFormat(u"0"); }), "CellFormat has no parent");
    EXPECT_EQ(loose.GetNumberFormat(), u"");

    // Ids 14 and 20 count as date or time, and 22 does not.
    for (int id : {14, 20})
        EXPECT_TRUE((f.SetNumberFormatIndex(id), f.IsDateTime())) << id;
    f.SetNumberFormatIndex(22);
    EXPECT_FALSE(f.IsDateTime());
}

TEST_F(Formats, SharingCopiesOnWriteAndFindsEqualEntries) {
    // Two users of a fresh entry 22.
    TCellFormat* shared = Change(formats.Formats(15), [](TCellFormat& s) { s.SetIndent(2); });
    ASSERT_EQ(shared->Index, 22);
    TCellFormat* other = formats.Share(formats.Formats(15), *shared);
    ASSERT_EQ(other, shared);
    EXPECT_EQ(shared->UsageCount, 2);

    // The shared entry has two users, so changing it makes a copy at index 23 and leaves the
    // original for the other user.
    TCellFormat* red = Change(shared, [](TCellFormat& s) { s.SetBorderTopColor(xcRed); });
    EXPECT_EQ(formats.Count(), 24);
    EXPECT_EQ(shared->UsageCount, 1);
    EXPECT_EQ(shared->GetBorderTopColor(), 0); // the other user's entry is unchanged
    EXPECT_EQ(red->Index, 23);

    // Changing the colour back finds the shared entry again, and the red copy, left with no user,
    // is removed.
    TCellFormat* back = Change(red, [](TCellFormat& s) { s.SetBorderTopColor(0); });
    EXPECT_EQ(back, shared); // found again
    EXPECT_EQ(shared->UsageCount, 2);
    EXPECT_EQ(formats.Count(), 23); // the red entry went with its last user

    // A default entry is never released.
    TCellFormat* e15 = formats.Formats(15);
    // Changing a default entry leaves it in its place.
    Change(e15, [](TCellFormat& s) { s.SetIndent(5); });
    EXPECT_EQ(formats.Formats(15), e15);
}

TEST_F(Formats, SharedNumberFormatsAreCountedPerEntry) {
    // The two entries each count one use of format 59, and deleting each entry releases its use.
    TCellFormat* a = Change(formats.Formats(15), [](TCellFormat& s) { s.SetNumberFormat(u"0.0"); });
    TNumberFormat* nf = formats.NumberFormats().FormatById(59);
    EXPECT_EQ(nf->UsageCount, 1);
    TCellFormat* b = Change(formats.Formats(15), [](TCellFormat& s) {
        s.SetIndent(3);
        s.SetNumberFormat(u"0.0");
    });
    ASSERT_NE(a, b);
    EXPECT_EQ(nf->UsageCount, 2);
    formats.Delete(b->Index);
    EXPECT_EQ(nf->UsageCount, 1);
    formats.Delete(a->Index);
    EXPECT_EQ(formats.NumberFormats().IndexOfId(59), -1); // freed with the last entry
}
