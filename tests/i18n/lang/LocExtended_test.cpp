// Extended translations: identifiers resolved to published properties, values applied by type,
// and design-time collection.

#include "LocLangFixture.h"

#include "i18n/lang/LocExtendedItems.h"
#include "i18n/lang/LocLang.h"
#include "platform/rtl/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Turns the readable "|" into the \x01 delimiter. Every value ends with one, so "a|b|" holds two
// languages.
std::string L(std::string s) {
    std::replace(s.begin(), s.end(), '|', '\x01');
    return s;
}

// A form named dlgConnect with a two-language localiser and one child, OKBtn, that the identifiers
// name.
struct TExtendedFixture {
    TExtendedFixture() {
        RegisterFixtureClasses();
        form.SetName("dlgConnect");
        loc = new TLocLang(&form);
        TStringList names{"Russian", "English"};
        loc->SetLangNames(&names);
        button = new TTestCaptioned(&form);
        button->SetName("OKBtn");
    }
    TLocExtendedItem* Item(const std::string& identifier, const std::string& values) {
        TLocExtendedItem* item = loc->ExtendedTranslations()->Add();
        item->IdentifierText = identifier;
        item->Values = L(values);
        return item;
    }
    // Switches the language inside a loading bracket. Each test then applies the translations
    // itself with ApplyExtendedTranslations.
    void Activate(int language) {
        loc->SetLoading(true);
        loc->SetActiveLanguage(language);
        loc->SetLoading(false);
    }
    TdlgConnect form{nullptr};
    TLocLang* loc = nullptr;
    TTestCaptioned* button = nullptr;
};

} // namespace

TEST(LocExtendedTest, ValuesAreAppliedByPropertyType) {
    TExtendedFixture f;
    // An identifier starting with the form's class name addresses the form itself, which is why
    // item 0 reports IsRoot below.
    f.Item("TdlgConnect.Caption", Utf8ToCp1251("Связь|Link|"));
    f.Item("OKBtn.Count", "12|abc|");
    f.Item("OKBtn.Tag64", "5000000000|-5000000000|");
    f.Item("OKBtn.Lines", "a,b,c|x|");
    // "Missing" names no component, so nothing is set for it and its kind is tkUnknown.
    f.Item("Missing.Caption", "m|m|");
    // Five lines are set first so the check shows that "a,b,c" replaces all of them.
    f.button->Lines.SetText("1\r\n2\r\n3\r\n4\r\n5\r\n");

    f.loc->ApplyExtendedTranslations();
    EXPECT_EQ(f.form.Caption, "Связь");
    EXPECT_EQ(f.button->Count, 12);
    // 5000000000 does not fit 32 bits, so this goes through the 64-bit integer property.
    EXPECT_EQ(f.button->Tag64, 5000000000);
    EXPECT_EQ(f.button->Lines.ToVector(), (std::vector<std::string>{"a", "b", "c"}));

    f.Activate(2);
    f.loc->ApplyExtendedTranslations();
    EXPECT_EQ(f.form.Caption, "Link");
    EXPECT_EQ(f.button->Count, 12); // "abc" is no integer: the property stays
    EXPECT_EQ(f.button->Tag64, -5000000000);
    EXPECT_EQ(f.button->Lines.ToVector(), std::vector<std::string>{"x"});

    EXPECT_EQ(f.loc->ExtendedPropertyKind("OKBtn.Lines"), tkClass);
    EXPECT_EQ(f.loc->ExtendedPropertyKind("OKBtn.Tag64"), tkInt64);
    EXPECT_EQ(f.loc->ExtendedPropertyKind("Missing.Caption"), tkUnknown);
    EXPECT_EQ(f.loc->ReadPropertyText("OKBtn.Tag64"), "-5000000000");
    EXPECT_EQ(f.loc->ReadPropertyText("TdlgConnect.Caption"), "Link");
    EXPECT_TRUE(f.loc->ExtendedTranslations()->Items(0)->IsRoot());
    // The identifier lookup ignores case.
    EXPECT_EQ(f.loc->ExtendedTranslations()->FindByIdentifier("okbtn.count"),
              f.loc->ExtendedTranslations()->Items(1));
}

// Texts of string and character properties are set through the routine that sets every text,
// so the translation hook sees them (and may change them) as it sees the lists' texts.
TEST(LocExtendedTest, TextPropertiesPassTheTranslationHook) {
    struct THookGuard {
        ~THookGuard() { TranslationHook = nullptr; }
    } guard;
    std::vector<std::string> seen;
    // The hook records every text it sees and brackets only Caption, so the brackets in the
    // property prove the hooked text is the one that gets set.
    TranslationHook = [&](TObject*, const TPropInfo* property, std::string& text) {
        seen.push_back(property->Name() + "=" + text);
        if (property->Name() == "Caption")
            text = "[" + text + "]";
    };
    TExtendedFixture f;
    f.Item("OKBtn.Caption", Utf8ToCp1251("Готово|Done|"));
    f.Item("OKBtn.Mark", Utf8ToCp1251("ж|xy|"));
    f.Item("OKBtn.Count", "7|8|");
    f.loc->ApplyExtendedTranslations();
    // Count is an integer property and never reaches the hook.
    EXPECT_EQ(seen, (std::vector<std::string>{"Caption=Готово", "Mark=ж"}));
    EXPECT_EQ(f.button->Caption, "[Готово]");
    EXPECT_EQ(f.button->Mark, Utf8ToCp1251("ж")[0]);
    EXPECT_EQ(f.loc->ReadPropertyText("OKBtn.Mark"), Utf8ToCp1251("ж"));
    EXPECT_EQ(f.loc->ExtendedPropertyKind("OKBtn.Mark"), tkChar);

    f.Activate(2);
    f.loc->ApplyExtendedTranslations();
    EXPECT_EQ(f.button->Caption, "[Done]");
    EXPECT_EQ(f.button->Mark, Utf8ToCp1251("ж")[0]); // two characters do not fit a character
}

TEST(LocExtendedTest, EmptyTextsFallBackToTheDefaultLanguage) {
    TExtendedFixture f;
    // Both items have an empty second language.
    f.Item("OKBtn.Caption", "OK||");
    f.Item("OKBtn.Hint", "hint||");
    f.Activate(2);
    f.button->Caption = "before";
    f.loc->ApplyExtendedTranslations();
    // With the default language off, an empty translation leaves the property as it was.
    EXPECT_EQ(f.button->Caption, "before");
    f.loc->SetUseDefaultLanguage(true);
    f.loc->ApplyExtendedTranslations();
    // With UseDefaultLanguage on, the empty column takes language 1's text, "OK".
    EXPECT_EQ(f.button->Caption, "OK");
    f.loc->SetUseDefaultLanguage(false);
    // The ttGetDefault translate type also takes language 1's text for the empty column.
    f.loc->TranslateType = ttGetDefault;
    f.loc->ApplyExtendedTranslations();
    EXPECT_EQ(f.button->Hint, "hint");
    // Placing "t" in column 2 of two leaves column 1 empty, which gives "|t|".
    EXPECT_EQ(f.loc->BuildLanguageValues("t", 2), L("|t|"));
}

TEST(LocExtendedTest, DesignTimeCollectionKeepsValuesInStepWithTheForm) {
    TExtendedFixture f;
    // At design time, collecting refreshes column 1 from the current property values and keeps the
    // English column: "old" becomes "new". It drops "Ghost", which names no component, leaving 2
    // items.
    f.form.SetDesigning(true);
    auto* gone = new TTestCaptioned(&f.form);
    gone->SetName("Gone");
    f.Item("OKBtn.Caption", "old|en|");
    f.Item("Gone.Caption", "g|g|");
    f.Item("Ghost.Caption", "h|h|");
    f.button->Caption = "new";
    f.loc->CollectExtendedTranslations();
    ASSERT_EQ(f.loc->ExtendedTranslations()->Count(), 2);
    EXPECT_EQ(f.loc->ExtendedTranslations()->Items(0)->Values, L("new|en|"));

    delete gone; // its items go with it
    ASSERT_EQ(f.loc->ExtendedTranslations()->Count(), 1);
    // Renaming rewrites the component part of each identifier.
    f.loc->RenameComponentEntries("OKBtn", "btnOK");
    EXPECT_EQ(f.loc->ExtendedTranslations()->Items(0)->IdentifierText, "btnOK.Caption");
    // Changing the delimiter rewrites the stored values with byte 2.
    f.loc->SetLangDelim(2);
    EXPECT_EQ(f.loc->ExtendedTranslations()->Items(0)->Values, "new\x02"
                                                               "en\x02");
}
