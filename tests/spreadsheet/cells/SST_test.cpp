#include "spreadsheet/cells/SST.h"

#include "spreadsheet/cells/SSTStringTooLong.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct Strings : ::testing::Test {
    TXFonts fonts;
    TSST2 sst{fonts};
};

// `n` characters that differ from place to place, 8-bit or (with `wide`) 16-bit.
std::u16string Varied(size_t n, bool wide) {
    std::u16string s(n, u' ');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char16_t>((wide ? 0x0410 : u'a') + (i * 7 + i / 26) % 26);
    return s;
}

// The error a call raises when a text is too long; none when it raises none.
template <typename F> std::optional<ESSTStringTooLong> TooLong(F&& call) {
    try {
        call();
    } catch (const ESSTStringTooLong& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

TEST_F(Strings, KeyLengthAndDataOffsetByOptions) {
    // Options, characters, runs, extended bytes -> key length, data offset. The key holds every
    // run whole (8 bytes each): on 4 bytes a run, strings differing in a later run were shared.
    struct Case {
        std::u16string text;
        int runs;
        int ext;
        uint8_t options;
        int key;
        int offset;
    } cases[] = {
        {u"abcde", 0, 0, 0, 5, 11}, {u"ab\u0416de", 0, 0, 1, 10, 11},
        {u"abc", 0, 4, 4, 7, 16},   {u"\u0416", 0, 3, 5, 5, 16},
        {u"abc", 2, 0, 8, 19, 14},  {u"\u0416bc", 2, 0, 9, 22, 14},
        {u"abc", 1, 2, 12, 13, 20}, {u"\u0416", 1, 2, 13, 12, 20},
    };
    for (const Case& c : cases) {
        std::vector<TSSTRun> runs;
        for (int i = 0; i < c.runs; ++i)
            runs.push_back({static_cast<uint32_t>(i), 0});
        TSSTEntry* e = sst.AddString(c.text, runs, std::string(static_cast<size_t>(c.ext), 'x'));
        EXPECT_EQ(TSST2::Options(e), c.options) << c.key;
        EXPECT_EQ(sst.KeyLength(e), c.key) << int(c.options);
        EXPECT_EQ(sst.KeyOffset(e), c.offset) << int(c.options);
        EXPECT_EQ(sst.AsWideString(e), c.text);
    }
}

TEST_F(Strings, RunsAreWholeInTheKey) {
    // Two rich strings that differ only in their second run's font are two entries (keyed on the
    // first half of the run table they were one, and the second cell showed the first's fonts).
    TXFont bold;
    bold.SetStyle(1 << xfsBold);
    const int f = fonts.FindOrAddFont(bold)->Index;
    TSSTEntry* a = sst.AddString(u"abc", {{0, 0}, {1, 0}});
    TSSTEntry* b = sst.AddString(u"abc", {{0, 0}, {1, static_cast<uint32_t>(f)}});
    EXPECT_NE(a, b);
    EXPECT_EQ(sst.StringCount, 2);
    EXPECT_EQ(sst.Run(b, 1).Font, static_cast<uint32_t>(f));
    EXPECT_EQ(sst.Run(b, 1).Position, 1u);
    EXPECT_EQ(ErrorMessage([&] { sst.Run(b, 2); }), "FormatIndedx out of range");
    TSSTEntry* plain = sst.AddString(u"abc");
    EXPECT_EQ(ErrorMessage([&] { sst.Run(plain, 0); }), "String is not formatted");
    EXPECT_EQ(TSST2::GetRunCount(plain), 0);
}

TEST_F(Strings, EqualStringsShareAndWidthsDiffer) {
    TSSTEntry* a = sst.AddString(u"Name");
    EXPECT_EQ(sst.AddString(u"Name"), a);
    EXPECT_EQ(TSST2::RefCount(a), 2);
    EXPECT_EQ(sst.StringCount, 1);
    EXPECT_FALSE(sst.Release(a));
    EXPECT_EQ(sst.StringCount, 1);
    EXPECT_TRUE(sst.Release(a));
    EXPECT_EQ(sst.StringCount, 0);
    TSSTEntry* again = sst.AddString(u"Name");
    EXPECT_EQ(TSST2::RefCount(again), 1);
}

TEST_F(Strings, WideningEightBitCharacters) {
    TSSTEntry* e = sst.AddString(u"A\u00E9");
    EXPECT_EQ(TSST2::Options(e), 0);
    EXPECT_EQ(sst.AsWideString(e), u"A\u00E9");
}

TEST_F(Strings, ReleasingRichStringsReleasesTheirFonts) {
    TXFont italic;
    italic.SetStyle(1 << xfsItalic);
    TXFont* f = fonts.FindOrAddFont(italic);
    const uint32_t index = static_cast<uint32_t>(f->Index);
    TSSTEntry* e = sst.AddString(u"xy", {{0, 2}, {1, index}});
    EXPECT_EQ(f->UsageCount, 1);
    EXPECT_EQ(fonts.Fonts(2)->UsageCount, 0); // a default font is not counted
    EXPECT_TRUE(sst.Release(e));
    EXPECT_EQ(fonts.Count(), 5); // the italic font went; the default font stays
}

TEST_F(Strings, ReleasedRichStringsTakeTheirFontsAlongInEitherOrder) {
    // Released first, the string in front used to leave its font behind for good (usage 0,
    // kept only because a run named a font behind it), and every workbook saved afterwards
    // carried a font record nothing used.
    for (bool frontFirst : {true, false}) {
        SCOPED_TRACE(frontFirst ? "front first" : "back first");
        TXFonts list;
        TSST2 table(list);
        TXFont a, b;
        a.SetStyle(1 << xfsBold);
        b.SetStyle(1 << xfsItalic);
        const uint32_t fa = static_cast<uint32_t>(list.FindOrAddFont(a)->Index);
        const uint32_t fb = static_cast<uint32_t>(list.FindOrAddFont(b)->Index);
        ASSERT_EQ(fa, 5u);
        ASSERT_EQ(fb, 6u);
        TSSTEntry* front = table.AddString(u"one", {{0, fa}});
        TSSTEntry* back = table.AddString(u"two", {{0, 0}, {1, fb}});
        TSSTEntry* first = frontFirst ? front : back;
        TSSTEntry* second = frontFirst ? back : front;
        EXPECT_TRUE(table.Release(first));
        ASSERT_EQ(list.Count(), 6);
        // The font left names what the remaining string's run names, and that string is still
        // found by its texts and runs as they now are.
        const TSSTRun run = table.Run(second, TSST2::GetRunCount(second) - 1);
        EXPECT_EQ(run.Font, 5u);
        EXPECT_EQ(list.Fonts(5)->Style(), frontFirst ? 1 << xfsItalic : 1 << xfsBold);
        EXPECT_EQ(list.Fonts(5)->UsageCount, 1);
        const std::vector<TSSTRun> runs =
            frontFirst ? std::vector<TSSTRun>{{0, 0}, {1, 5}} : std::vector<TSSTRun>{{0, 5}};
        EXPECT_EQ(table.AddString(frontFirst ? u"two" : u"one", runs), second);
        EXPECT_FALSE(table.Release(second));
        EXPECT_TRUE(table.Release(second));
        EXPECT_EQ(list.Count(), 5);
        EXPECT_EQ(table.StringCount, 0);
    }
}

TEST_F(Strings, ReleasingAFontKeysTheStringsBehindItAgain) {
    // Two fonts go from the middle of a list of many rich strings: every string behind them is
    // found again under its moved runs, and none is lost or merged with another.
    std::vector<uint32_t> font;
    for (int i = 0; i < 12; ++i) {
        TXFont f;
        f.SetSize20(220 + 20 * i);
        font.push_back(static_cast<uint32_t>(fonts.FindOrAddFont(f)->Index));
    }
    std::vector<TSSTEntry*> entries;
    for (int i = 0; i < 12; ++i)
        entries.push_back(sst.AddString(u"same", {{0, font[static_cast<size_t>(i)]}}));
    EXPECT_TRUE(sst.Release(entries[3]));
    EXPECT_TRUE(sst.Release(entries[7]));
    ASSERT_EQ(fonts.Count(), 15);
    for (int i = 0; i < 12; ++i) {
        if (i == 3 || i == 7)
            continue;
        const uint32_t now = font[static_cast<size_t>(i)] - (i > 3) - (i > 7);
        EXPECT_EQ(sst.Run(entries[static_cast<size_t>(i)], 0).Font, now) << i;
        EXPECT_EQ(fonts.Fonts(static_cast<int>(now))->Size20(), 220 + 20 * i) << i;
        EXPECT_EQ(sst.AddString(u"same", {{0, now}}), entries[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(sst.StringCount, 10);
}

TEST_F(Strings, AnUnknownTypeChangesNothing) {
    TSSTEntry* e = sst.AddString(u"abc");
    e[10] = 2; // no such type
    EXPECT_EQ(ErrorMessage([&] { sst.Release(e); }), "Unknown SST string type.");
    EXPECT_EQ(ErrorMessage([&] { sst.KeyOffset(e); }), "STT: Unhandled string type.");
    EXPECT_EQ(TSST2::RefCount(e), 1);
    EXPECT_EQ(sst.StringCount, 1);
    e[10] = 0;
}

TEST_F(Strings, TextsUpToTheCountsLimitKeepEveryCharacter) {
    // Lengths about a byte count, a record body (8224 bytes) and the 16-bit count.
    for (size_t n : {255u, 256u, 8223u, 8224u, 8225u, 65534u, 65535u})
        for (bool wide : {false, true}) {
            const std::u16string text = Varied(n, wide);
            TSSTEntry* e = sst.AddString(text);
            EXPECT_EQ(static_cast<size_t>(TSST2::CharCount(e)), n) << n << wide;
            EXPECT_EQ(TSST2::Options(e), wide ? 1 : 0) << n;
            EXPECT_EQ(static_cast<size_t>(sst.KeyLength(e)), n * (wide ? 2 : 1)) << n;
            EXPECT_TRUE(sst.AsWideString(e) == text) << n << wide;
        }
    EXPECT_EQ(sst.StringCount, 14);
}

TEST_F(Strings, ALongerTextIsRefusedAndSharesNothing) {
    // Stored under its count modulo 65536, such a text read back as its first few characters
    // (or as nothing) and was found equal to the short text it began with.
    TSSTEntry* shortText = sst.AddString(u"abcde");
    struct Case {
        std::u16string text;
        size_t length;
    } cases[] = {
        {u"abcde" + std::u16string(65536, u'z'), 65541},
        {Varied(65536, false), 65536},
        {Varied(70000, true), 70000},
    };
    for (const Case& c : cases) {
        const auto e = TooLong([&] { sst.AddString(c.text); });
        ASSERT_TRUE(e) << c.length;
        EXPECT_EQ(e->Part(), ESSTStringTooLong::spCharacters);
        EXPECT_EQ(e->Length(), c.length);
        EXPECT_EQ(e->Limit(), 65535u);
    }
    EXPECT_EQ(ErrorMessage([&] { sst.AddString(Varied(70000, false)); }),
              "A text of 70000 characters is too long for a shared string (65535 at most)");
    EXPECT_EQ(TSST2::RefCount(shortText), 1);
    EXPECT_EQ(sst.StringCount, 1);
    EXPECT_EQ(sst.AsWideString(shortText), u"abcde");

    // The run count is 16-bit too; the fonts the runs name are not counted.
    TXFont bold;
    bold.SetStyle(1 << xfsBold);
    TXFont* f = fonts.FindOrAddFont(bold);
    const std::vector<TSSTRun> runs(65536, TSSTRun{0, static_cast<uint32_t>(f->Index)});
    const auto e = TooLong([&] { sst.AddString(u"x", runs); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Part(), ESSTStringTooLong::spRuns);
    EXPECT_EQ(e->Length(), 65536u);
    EXPECT_EQ(f->UsageCount, 0);
    EXPECT_EQ(sst.StringCount, 1);
}
