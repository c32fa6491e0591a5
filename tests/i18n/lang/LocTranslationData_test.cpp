// The stored-table reader and writer: headers, inherited forms' merge, escapes and UTF-16 blocks.

#include "LocLangFixture.h"

#include "i18n/lang/LocExtendedItems.h"
#include "i18n/lang/LocLang.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Turns '|' into byte 1, the delimiter between an entry's fields, so entries can be written
// readably: "a|b|" becomes "a\x01b\x01".
std::string L(std::string s) {
    std::replace(s.begin(), s.end(), '|', '\x01');
    return s;
}

// Each fixture gives a fresh form with two named languages, so each test starts from lists no
// other test has touched.
struct TReadFixture {
    TReadFixture() {
        RegisterFixtureClasses();
        loc = new TLocLang(&form);
        TStringList names{"Russian", "English"};
        loc->SetLangNames(&names);
    }
    void Read(const std::string& block) {
        TStringStream stream(block);
        loc->ReadTranslationData(stream);
    }
    std::vector<std::string> List(int kind) { return loc->GetStringsOfType(kind)->ToVector(); }
    TdlgConnect form{nullptr};
    TLocLang* loc = nullptr;
};

// Writes each code unit low byte first, for example 0x041F as bytes 0x1F then 0x04; surrogate
// pairs get no special handling.
std::string Utf16Le(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

} // namespace

TEST(LocTranslationDataTest, HeadersSelectListsWhateverTheirCase) {
    TReadFixture f;
    // Filled beforehand to show that a list whose header is absent keeps its entries.
    f.loc->GetStringsOfType(stHints)->Add(L("kept|a|b|"));
    // Text before the first header is ignored, headers match in any case, and "stCaptions " with
    // its trailing space is not a header, so it becomes an entry. Lines under a kind without a
    // list are dropped, a repeated header clears its list again, lines may end with CR LF, LF or
    // CR, and a header with no entries clears its list.
    f.Read(
        L("ignored before any header\r\nSTCAPTIONS\r\nLabel1|a|b|\r\nstCaptions \r\n"
          "stListView_TreeView_Items\r\nnowhere\r\nstDisplayLabels\r\nx|1|2|\r\nstdisplaylabels\n"
          "y|3|4|\rstFonts\r\n"));
    EXPECT_EQ(f.List(stCaptions), (std::vector<std::string>{L("Label1|a|b|"), "stCaptions "}));
    EXPECT_EQ(f.List(stHints), std::vector<std::string>{L("kept|a|b|")}); // no header: unchanged
    EXPECT_EQ(f.List(stDisplayLabels), std::vector<std::string>{L("y|3|4|")}); // second wins
    EXPECT_TRUE(f.List(stFonts).empty());
}

TEST(LocTranslationDataTest, TheFormsOwnEntryGoesFirstAndLineBreaksAreEscaped) {
    TReadFixture f;
    // The form's own entry comes after Label1 in the block but is listed first. Bytes 0x19 0x1A in
    // the stored form stand for a line break.
    f.Read(L("stCaptions\r\nLabel1|a|b|\r\nTdlgConnect|Form|Form|\r\nstMultiLines\r\n"
             "Memo1.Lines|one\x19\x1Atwo|x|\r\n"));
    EXPECT_EQ(f.List(stCaptions),
              (std::vector<std::string>{L("TdlgConnect|Form|Form|"), L("Label1|a|b|")}));
    EXPECT_EQ(f.List(stMultiLines), std::vector<std::string>{L("Memo1.Lines|one\r\ntwo|x|")});
    TStringStream written;
    // Writing escapes CR LF back to 0x19 0x1A.
    f.loc->WriteTranslationData(written);
    const std::string block = written.DataString();
    EXPECT_NE(block.find(L("Memo1.Lines|one\x19\x1Atwo|x|\r\n")), std::string::npos);
    // "stCharSets\r\n" is 12 bytes, so the block ends with that header and nothing follows it.
    EXPECT_EQ(block.rfind("stCharSets\r\n"), block.size() - 12);
}

TEST(LocTranslationDataTest, AnInheritedFormMergesItsEntriesIntoTheAncestors) {
    TReadFixture f;
    // When the owner is inherited, a read entry merges into the ancestor's entry of the same name,
    // compared without case. An empty field keeps the old text, and new fields replace or extend
    // it: "Label1|X|Y|" plus "label1||Z|W|" gives "Label1|X|Z|W|". Entries not yet present are
    // appended.
    f.loc->IsInheritedOwner = true;
    f.loc->GetStringsOfType(stCaptions)->Add(L("Label1|X|Y|"));
    f.loc->GetStringsOfType(stCaptions)->Add(L("Other|o|p|"));
    f.Read(L("stCaptions\r\nlabel1||Z|W|\r\nNew|n|m|\r\n"));
    EXPECT_EQ(f.List(stCaptions),
              (std::vector<std::string>{L("Label1|X|Z|W|"), L("Other|o|p|"), L("New|n|m|")}));
    // A localiser that only holds a file's contents loads plainly.
    f.loc->TempHolder = true;
    f.Read(L("stCaptions\r\nlabel1||Z|\r\n"));
    EXPECT_EQ(f.List(stCaptions), std::vector<std::string>{L("label1||Z|")});
}

TEST(LocTranslationDataTest, Utf16BlocksAreConvertedPerLanguageCharset) {
    TReadFixture f;
    // Each language column has its own charset, so the second column's text is converted with the
    // East European code page rather than Windows-1251.
    f.loc->GetStringsOfType(stCharSets)->Add(L("TdlgConnect|RUSSIAN_CHARSET|EASTEUROPE_CHARSET|"));
    // "_Unicode" headers: the second pass converts each language's text with its charset.
    f.Read(Utf16Le(u"stCaptions_Unicode\r\nLabel1\x01Привет\x01Żółw\x01\r\nLast\x01no\x01cr\x01"));
    // The last line, without its CR, is read by the first pass and dropped by the second,
    // which clears the list at its header again.
    EXPECT_EQ(f.List(stCaptions),
              std::vector<std::string>{Utf8ToCp1251("Label1\x01Привет\x01") + "\xAF\xF3\xB3w\x01"});
    EXPECT_EQ(f.List(stCharSets),
              std::vector<std::string>{L("TdlgConnect|RUSSIAN_CHARSET|EASTEUROPE_CHARSET|")});

    // Without a "_Unicode" header only the first pass runs, in the Windows code page.
    TReadFixture g;
    // Without a "_Unicode" header the whole block goes through Windows-1251, where the Polish
    // letters ż, ó and ł each become '?'.
    g.Read(Utf16Le(u"stHints\r\nrb1\x01Да\x01Żółw\x01\r\n") + "\x01");
    EXPECT_EQ(g.List(stHints), std::vector<std::string>{Utf8ToCp1251("rb1\x01Да\x01???w\x01")});
}

TEST(LocTranslationDataTest, ShortBlocksChangeNothingAndEveryPrefixReads) {
    TReadFixture f;
    const std::vector<std::string> dialogs = f.List(stDlgsCaptions);
    // Empty and one-byte blocks leave the lists exactly as they were.
    f.Read("");
    f.Read("s");
    EXPECT_EQ(f.List(stDlgsCaptions), dialogs);
    const std::string block = ConnectTranslationBlock();
    // Every truncated prefix of a real block, from zero bytes to the full length, must read into a
    // fresh localiser without failing.
    for (size_t size = 0; size <= block.size(); ++size) {
        TReadFixture g;
        g.Read(block.substr(0, size));
    }
    f.Read(block);
    // The full block yields 15 dialog captions.
    EXPECT_EQ(f.List(stDlgsCaptions).size(), 15u);
}

TEST(LocTranslationDataTest, ExtendedValuesTravelAsBytesOrUtf16) {
    TReadFixture f;
    // A UTF-16 block: four bytes ahead of the text.
    std::string block = std::string("\x00\x00\x00\x00", 4) + Utf16Le(u"Связь\x01Link\x01");
    std::string text = ConnectDialogText("stCaptions\r\n");
    // The extended item is placed just before the TranslationData property in the description.
    text.insert(text.find("    TranslationData"),
                "    ExtendedTranslations = <\r\n      item\r\n        Identifier = "
                "'TdlgConnect.Caption'\r\n        PropertyType = tkLString\r\n        ValuesEx = " +
                    HexBlock(block, "          ") + "\r\n      end>\r\n");
    TdlgConnect dialog(nullptr);
    ReadComponentDescription(text, &dialog);
    auto* loc = dynamic_cast<TLocLang*>(dialog.FindComponent("locLang1"));
    ASSERT_NE(loc, nullptr);
    ASSERT_EQ(loc->ExtendedTranslations()->Count(), 1);
    TLocExtendedItem* read = loc->ExtendedTranslations()->Items(0);
    // Reading fills both the wide text and its code-page form.
    EXPECT_EQ(read->WideValues, u"Связь\x01Link\x01");
    EXPECT_EQ(read->Values, Utf8ToCp1251("Связь\x01Link\x01"));
    EXPECT_EQ(read->PropertyType, tkLString);
    // Written back as the bytes of Values.
    const std::string again = ComponentToText(&dialog);
    // The write-back is a byte block, which opens with "{".
    EXPECT_NE(again.find("ValuesEx = {"), std::string::npos);
    TdlgConnect third(nullptr);
    ReadComponentDescription(again, &third);
    auto* loc3 = dynamic_cast<TLocLang*>(third.FindComponent("locLang1"));
    // Reading the written text again restores the same byte values.
    EXPECT_EQ(loc3->ExtendedTranslations()->Items(0)->Values, read->Values);
}

// With the delimiter byte 0 every entry holds NULs: the block is read whole, not cut at the
// first of them, and each list comes back as written in both description forms.
TEST(LocTranslationDataTest, ANulDelimiterIsReadAsTheEntriesDelimiter) {
    RegisterFixtureClasses();
    TdlgConnect dialog(nullptr);
    ReadComponentDescription(ConnectDialogText(), &dialog);
    auto* loc = dynamic_cast<TLocLang*>(dialog.FindComponent("locLang1"));
    ASSERT_NE(loc, nullptr);
    // Changing the delimiter rewrites the stored entries: "CancelBtn", "Cancel" and "Cancel", each
    // followed by a NUL, make 9+1+6+1+6+1 = 24 bytes.
    loc->SetLangDelim(0);
    ASSERT_EQ(loc->GetStringsOfType(stCaptions)->Get(1),
              std::string("CancelBtn\0Cancel\0Cancel\0", 24));
    const std::string text = ComponentToText(&dialog);
    TMemoryStream stream;
    WriteComponentToStream(stream, &dialog);
    const std::string binary(reinterpret_cast<const char*>(stream.Memory()),
                             static_cast<size_t>(stream.Size()));
    // The lists must survive both the text form and the binary stream form of the description.
    for (const std::string& description : {text, binary}) {
        TdlgConnect copy(nullptr);
        ReadComponentDescription(description, &copy);
        auto* read = dynamic_cast<TLocLang*>(copy.FindComponent("locLang1"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->LangDelim(), 0);
        for (int kind = 0; kind < StringsTypeCount; ++kind) {
            // Kinds with no list are skipped, since they have nothing to compare.
            if (loc->GetStringsOfType(kind) == nullptr)
                continue;
            SCOPED_TRACE(StringsTypeName(kind));
            EXPECT_EQ(read->GetStringsOfType(kind)->ToVector(),
                      loc->GetStringsOfType(kind)->ToVector());
        }
    }
}
