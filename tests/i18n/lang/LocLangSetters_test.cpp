// The setters' loading and run-time rules, their error texts, and the mended faults of the
// language settings.

#include "LocLangFixture.h"

#include "i18n/lang/LocLang.h"
#include "i18n/text/LocText.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The language delimiter as a character. LangDelim 1 stands for '\x01', and setting LangDelim 2
// switches the stored entries to '\x02'.
const char D = '\x01';
// Turns a readable entry into a stored one: "K|A||" becomes "K\x01A\x01\x01". An entry is a key
// followed by one field for each language, and each field ends with D.
std::string L(std::string s) {
    std::replace(s.begin(), s.end(), '|', D);
    return s;
}

// A localiser of two languages, "Russian" and "English", on a form.
struct TTwoLanguages {
    // The form is named dlgConnect, so it is of class TdlgConnect, and that class name is what the
    // owned localiser's errors begin with. The form owns the localiser.
    TTwoLanguages() {
        RegisterFixtureClasses();
        form.SetName("dlgConnect");
        loc = new TLocLang(&form);
        loc->SetName("locLang1");
        TStringList names{"Russian", "English"};
        loc->SetLangNames(&names);
    }
    // Declared before `loc`, and the form deletes the localiser it owns.
    TdlgConnect form{nullptr};
    TLocLang* loc = nullptr;
};

// Returns the message of an ELanguageError thrown by `f`; other exception types pass through. If
// nothing is thrown, "(nothing raised)" is returned, so a missing throw shows up as a mismatch of
// texts.
template <class F> std::string ErrorText(F f) {
    try {
        f();
    } catch (const ELanguageError& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

} // namespace

// Errors of an owned localiser begin with the owner's class name, while `loose` has no prefix. The
// messages use '\r' as a line break. NumOfLanguages allows 1..1024, and ResourceLanguageIndex must
// lie within the languages.
TEST(LocLangSettersTest, ErrorsCarryTheirTextsLetterForLetter) {
    TTwoLanguages two;
    TLocLang loose(nullptr);
    TStringList names{"Russian", "English"};
    loose.SetLangNames(&names);
    struct Case {
        std::function<void()> set;
        std::string text;
    } cases[] = {
        {[&] { two.loc->SetActiveLanguage(0); },
         "TdlgConnect: 0 - is not a valid property value!\rValue must be within [1..2]!"},
        {[&] { two.loc->SetActiveLanguage(3); },
         "TdlgConnect: 3 - is not a valid property value!\rValue must be within [1..2]!"},
        {[&] { loose.SetActiveLanguage(3); },
         "3 - is not a valid property value!\rValue must be within [1..2]!"},
        {[&] { two.loc->SetLanguage("French"); },
         "Language name shall be included in LangNames property!"},
        {[&] { two.loc->SetNumOfLanguages(0); },
         "0 - is not a valid property value !\rValue must be more than ZERO !"},
        {[&] { two.loc->SetNumOfLanguages(-2); },
         "-2 - is not a valid property value !\rValue must be more than ZERO !"},
        {[&] { two.loc->SetNumOfLanguages(1025); },
         "1025 - is not a valid property value !\rValue must not be more than 1024 !"},
        {[&] { two.loc->SetNumOfLanguages(1850000000); },
         "1850000000 - is not a valid property value !\rValue must not be more than 1024 !"},
        {[&] { two.loc->SetResourceLanguageIndex(0); },
         "0 - is not a valid property value!\rValue must be within [1..2]!"},
        {[&] { two.loc->SetResourceLanguageIndex(3); },
         "3 - is not a valid property value!\rValue must be within [1..2]!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorText(c.set), c.text);
    // Every refused value has left the settings as they were.
    EXPECT_EQ(two.loc->ActiveLanguage(), 1);
    EXPECT_EQ(two.loc->Language(), "Russian");
    EXPECT_EQ(two.loc->NumOfLanguages(), 2);

    // One localiser per owner; one without owner can always be created.
    try {
        // A second localiser on the same form throws a plain Exception rather than an
        // ELanguageError, and the ComponentCount check shows that it does not stay among the
        // form's components.
        TLocLang second(&two.form);
        ADD_FAILURE() << "a second localiser was accepted";
    } catch (const ELanguageError&) {
        ADD_FAILURE() << "wrong error class";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Only one TLocCustomLang component per Form/DataModule allowed!");
    }
    EXPECT_EQ(two.form.ComponentCount(), 1);
    // This works even though `loose` already exists without an owner.
    TLocLang another(nullptr);
}

// While loading, an active language out of range is ignored, an unknown name is appended to
// LangNames and becomes Language (the active index stays 1), and an index of 7 is taken without a
// check. A count of 0 is still refused.
TEST(LocLangSettersTest, WhileLoadingBadValuesAreIgnoredOrTaken) {
    TTwoLanguages two;
    two.loc->SetLoading(true);
    two.loc->SetActiveLanguage(3);
    EXPECT_EQ(two.loc->ActiveLanguage(), 1);
    two.loc->SetLanguage("French");
    EXPECT_EQ(two.loc->LangNames()->ToVector(),
              (std::vector<std::string>{"Russian", "English", "French"}));
    EXPECT_EQ(two.loc->Language(), "French");
    EXPECT_EQ(two.loc->ActiveLanguage(), 1);
    EXPECT_THROW(two.loc->SetNumOfLanguages(0), ELanguageError);
    two.loc->SetResourceLanguageIndex(7);
    EXPECT_EQ(two.loc->ResourceLanguageIndex(), 7);
}

TEST(LocLangSettersTest, ChoosingALanguageAppliesIt) {
    TTwoLanguages two;
    int asked = 0, changed = 0;
    two.loc->OnChangeLanguage = [&](TObject*) { ++changed; };
    // The name is matched without regard to case, and the language is applied.
    two.loc->SetLanguage("english");
    EXPECT_EQ(two.loc->ActiveLanguage(), 2);
    EXPECT_EQ(two.loc->Language(), "English");
    EXPECT_EQ(changed, 1);

    // A handler that refuses the change keeps the language, and nothing is applied.
    two.loc->OnLanguageChanging = [&](TObject*, int language, bool& allow) {
        ++asked;
        EXPECT_EQ(language, 1);
        allow = false;
    };
    // The handler receives the language asked for, and after its refusal both the index and the
    // name stay on English.
    two.loc->SetActiveLanguage(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(two.loc->ActiveLanguage(), 2);
    EXPECT_EQ(two.loc->Language(), "English");
}

TEST(LocLangSettersTest, FewerLanguagesCutEveryEntryAndTheNames) {
    TTwoLanguages two;
    two.loc->SetNumOfLanguages(3);
    EXPECT_EQ(two.loc->LangNames()->ToVector(),
              (std::vector<std::string>{"Russian", "English", "Language N3"}));
    two.loc->SetActiveLanguage(3);
    TStrings* captions = two.loc->GetStringsOfType(stCaptions);
    captions->Add(L("K|A||C|"));
    captions->Add(L("short|A|"));
    // Cutting from 3 languages to 2 drops the third field: "K|A||C|" becomes "K|A||". "short|A|"
    // has only one field, so it is left as it is. The third name goes too.
    two.loc->SetNumOfLanguages(2);
    // The active language was cut away: the last one that is left takes its place.
    EXPECT_EQ(two.loc->ActiveLanguage(), 2);
    EXPECT_EQ(two.loc->Language(), "English");
    EXPECT_EQ(captions->Get(0), L("K|A||"));
    EXPECT_EQ(captions->Get(1), L("short|A|"));
    EXPECT_EQ(two.loc->LangNames()->ToVector(), (std::vector<std::string>{"Russian", "English"}));
    // Padded at run time: dialog words get a text for each language.
    EXPECT_EQ(two.loc->GetStringsOfType(stDlgsCaptions)->Get(0),
              L("Warning|" + Utf8ToCp1251("Предупреждение") + "||"));
}

TEST(LocLangSettersTest, AnEmptyNameListKeepsOneLanguage) {
    TTwoLanguages two;
    two.loc->SetLoading(true);
    // Raises the active language to 2 so that the reset to 1 can be seen.
    two.loc->SetActiveLanguage(2);
    two.loc->SetLoading(false);
    ASSERT_EQ(two.loc->ActiveLanguage(), 2);
    TStringList none;
    // Unlike the dispatcher, whose emptied list stays empty, a localiser given no names falls back
    // to one generated name, language 1 and charset 1.
    two.loc->SetLangNames(&none);
    EXPECT_EQ(two.loc->NumOfLanguages(), 1);
    EXPECT_EQ(two.loc->ActiveLanguage(), 1);
    EXPECT_EQ(two.loc->LangNames()->ToVector(), std::vector<std::string>{"Language N1"});
    EXPECT_EQ(two.loc->Language(), "Language N1");
    two.loc->UpdateCharSets();
    EXPECT_EQ(two.loc->CurrentCharSet(), 1);
}

// The basic dialog words start with the texts the message dialogs show (in Russian), held in
// the Windows code page like every stored text.
TEST(LocLangSettersTest, BasicDialogWordsStartWithTheMessageDialogsTexts) {
    // Fifteen words, in this order. Each entry holds the English key and a single Russian field,
    // even though there are two languages.
    TTwoLanguages two;
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"Warning", "Предупреждение"},
        {"Error", "Ошибка"},
        {"Information", "Информация"},
        {"Confirm", "Подтверждение"},
        {"Yes", "&Да"},
        {"No", "&Нет"},
        {"OK", "ОК"},
        {"Cancel", "Отмена"},
        {"Abort", "&Прервать"},
        {"Retry", "&Повторить"},
        {"Ignore", "Пр&опустить"},
        {"All", "&Все"},
        {"No To All", "Н&ет для всех"},
        {"Yes To All", "Д&а для всех"},
        {"Help", "&Справка"}};
    // The count must match exactly, so any word added to or removed from the basic set fails here.
    TStrings* dialogs = two.loc->GetStringsOfType(stDlgsCaptions);
    ASSERT_EQ(dialogs->Count(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(dialogs->Get(static_cast<int>(i)),
                  expected[i].first + std::string(1, D) + Utf8ToCp1251(expected[i].second) + D);
}

TEST(LocLangSettersTest, DelimiterOptionsAndDialogWords) {
    TTwoLanguages two;
    two.loc->GetStringsOfType(stHints)->Add(L("rb1|a|b|"));
    // Changing the delimiter rewrites the existing entries from '\x01' to '\x02'; setting it back
    // to 1 restores them.
    two.loc->SetLangDelim(2);
    EXPECT_EQ(two.loc->GetStringsOfType(stHints)->Get(0), "rb1\x02"
                                                          "a\x02"
                                                          "b\x02");
    two.loc->SetLangDelim(1);

    // Asking for all dialog words fills the list to DialogWordCount entries, with the English text
    // in the language field. Turning the option off goes back to the basic count and keeps the
    // Russian texts.
    two.loc->SetNeedAllDlgs(true);
    TStrings* dialogs = two.loc->GetStringsOfType(stDlgsCaptions);
    ASSERT_EQ(dialogs->Count(), DialogWordCount);
    EXPECT_EQ(dialogs->Get(15), L("Open|&Open|"));
    EXPECT_EQ(dialogs->Get(85), L("Find|Find|"));
    two.loc->SetNeedAllDlgs(false);
    EXPECT_EQ(dialogs->Count(), BasicDialogWordCount);
    EXPECT_EQ(dialogs->Get(14), L("Help|" + Utf8ToCp1251("&Справка") + "|"));

    two.loc->SetDefaultLanguage(2);
    EXPECT_EQ(two.loc->DefaultLanguage(), 2);
    // The values 0 and 3 lie outside 1..2, and both are ignored without an error.
    two.loc->SetDefaultLanguage(0);
    two.loc->SetDefaultLanguage(3);
    EXPECT_EQ(two.loc->DefaultLanguage(), 2);
    two.loc->SetUseDefaultLanguage(true);
    // With the default in use, language 1's empty field falls back to language 2's "en". Language
    // 2 is itself the default, so its empty field stays "".
    EXPECT_EQ(two.loc->TextWithDefault(L("K||en|"), D, 1), "en");
    EXPECT_EQ(two.loc->TextWithDefault(L("K|ru||"), D, 2), "");

    two.loc->GetStringsOfType(stLocales)->Add(L("Date Separator|.|"));
    // Turning locales on keeps a list that already has entries. Only an empty list is filled with
    // the LocaleItemCount standard items.
    two.loc->SetChangeLocales(true);
    EXPECT_EQ(two.loc->GetStringsOfType(stLocales)->Count(), 1);
    two.loc->SetChangeLocales(false);
    two.loc->GetStringsOfType(stLocales)->Clear();
    two.loc->SetChangeLocales(true);
    ASSERT_EQ(two.loc->GetStringsOfType(stLocales)->Count(), LocaleItemCount);
    EXPECT_EQ(two.loc->GetStringsOfType(stLocales)->Get(2), L("Decimal Separator|,|"));
    EXPECT_EQ(GetField(two.loc->GetStringsOfType(stLocales)->Get(14), D, 0), "Long Day Names");
}

// Stored values that the mended rules keep across a write and a read.
TEST(LocLangSettersTest, StoredSettingsSurviveARoundTrip) {
    TTwoLanguages two;
    two.loc->SetDefaultLanguage(2);
    two.loc->ExcludedProperties()->Clear();
    const std::string text = ComponentToText(&two.form);
    EXPECT_NE(text.find("DefaultLanguage = 2"), std::string::npos);
    // The cleared list is written as "()", which reads back as empty.
    EXPECT_NE(text.find("ExcludedProperties.Strings = ()"), std::string::npos);

    TdlgConnect again(nullptr);
    ReadComponentDescription(text, &again);
    auto* loc = dynamic_cast<TLocLang*>(again.FindComponent("locLang1"));
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->DefaultLanguage(), 2);
    EXPECT_EQ(loc->NumOfLanguages(), 2);
    EXPECT_EQ(loc->ExcludedProperties()->Count(), 0);
    EXPECT_EQ(ComponentToText(&again), text);

    // A stored default language beyond the languages read falls back to the first.
    std::string bad = text;
    // 19 is the length of "DefaultLanguage = 2" (15 + 3 + 1). Five is beyond the two languages, so
    // the value read is 1.
    bad.replace(bad.find("DefaultLanguage = 2"), 19, "DefaultLanguage = 5");
    TdlgConnect third(nullptr);
    ReadComponentDescription(bad, &third);
    EXPECT_EQ(dynamic_cast<TLocLang*>(third.FindComponent("locLang1"))->DefaultLanguage(), 1);
}

TEST(LocLangSettersTest, LoadingMigratesTabDelimitersAndCompletesLocales) {
    RegisterFixtureClasses();
    // The entries use tabs as delimiters, the way older descriptions stored them. Only 11 locale
    // items are given, and charsets get an empty section.
    std::string block = "stCaptions\r\nTdlgConnect\tRu\tEn\t\r\nstLocales\r\n";
    const char* const items[] = {"Currency String",   "Thousand Separator", "Decimal Separator",
                                 "Date Separator",    "Short Date Format",  "Long Date Format",
                                 "Time Separator",    "Time AM String",     "Time PM String",
                                 "Short Time Format", "Long Time Format"};
    for (const char* item : items)
        block += std::string(item) + "\tx\ty\t\r\n";
    block += "stCharSets\r\n";
    std::string text = ConnectDialogText(block);
    // 13 is the length of "LangDelim = 1". The value 9 is the tab's code, which loading must
    // convert back to '\x01' and LangDelim 1.
    text.replace(text.find("LangDelim = 1"), 13, "LangDelim = 9");
    TdlgConnect dialog(nullptr);
    ReadComponentDescription(text, &dialog);
    auto* loc = dynamic_cast<TLocLang*>(dialog.FindComponent("locLang1"));
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->LangDelim(), 1);
    EXPECT_EQ(loc->GetStringsOfType(stCaptions)->Get(0), L("TdlgConnect|Ru|En|"));
    TStrings* locales = loc->GetStringsOfType(stLocales);
    // The 11 stored items are completed to 15, starting with "Short Month Names" at index 11. The
    // added entries carry language fields, and language 1's field is filled.
    ASSERT_EQ(locales->Count(), 15);
    EXPECT_EQ(locales->Get(0), L("Currency String|x|y|"));
    EXPECT_EQ(GetField(locales->Get(11), D, 0), "Short Month Names");
    EXPECT_EQ(CountDelimiters(locales->Get(14), "\x01"), 2);
    EXPECT_FALSE(GetField(locales->Get(12), D, 1).empty());
}

TEST(LocLangSettersTest, CharsetsComeFromTheFormsEntry) {
    TTwoLanguages two;
    TStrings* charSets = two.loc->GetStringsOfType(stCharSets);
    charSets->Add(L("TdlgConnect|DEFAULT_CHARSET|RUSSIAN_CHARSET|"));
    // The charset entry is looked up by the form's class name. RUSSIAN_CHARSET gives 204 for
    // language 2, and DEFAULT_CHARSET gives 1.
    EXPECT_EQ(two.loc->LanguageCharSet(2), 204);
    EXPECT_EQ(two.loc->LanguageCharSet(1), 1);
    charSets->Put(0, L("TdlgConnect|EASTEUROPE_CHARSET|russian_charset|"));
    // LangCharSets changes only on UpdateCharSets. The lower-case "russian_charset" gives 1, and
    // CurrentCharSet follows active language 1, which gives 238.
    two.loc->UpdateCharSets();
    EXPECT_EQ(two.loc->LangCharSets(), (std::vector<uint8_t>{238, 1}));
    EXPECT_EQ(two.loc->CurrentCharSet(), 238);

    // Without an entry of its own a localiser takes the charsets of its charset source.
    TTestCaptioned otherForm(nullptr);
    TLocLang source(&otherForm);
    TStringList names{"A", "B"};
    source.SetLangNames(&names);
    source.GetStringsOfType(stCharSets)->Add(L("TTestCaptioned|GREEK_CHARSET|THAI_CHARSET|"));
    charSets->Clear();
    // The source's entry is keyed by its own form's class. With no entry of its own, `two.loc`
    // takes THAI_CHARSET for language 2, which gives 222.
    two.loc->SetCharSetSource(&source);
    EXPECT_EQ(two.loc->LanguageCharSet(2), 222);
}

TEST(LocLangSettersTest, Utf8StorageConvertsTextsBackAndForth) {
    TTwoLanguages two;
    const std::string ru = Utf8ToCp1251("Привет"), pl = "\xAF\xF3\xB3w"; // "Żółw" in 1250
    two.loc->GetStringsOfType(stCharSets)
        ->Add(L("TdlgConnect|RUSSIAN_CHARSET|EASTEUROPE_CHARSET|"));
    two.loc->GetStringsOfType(stFonts)->Add(L("TdlgConnect|") + ru + L("|x|"));
    two.loc->GetStringsOfType(stStrings)->Add(L("Greeting|") + ru + D + pl + D);
    const std::vector<std::string> before = two.loc->GetStringsOfType(stStrings)->ToVector();
    const std::vector<std::string> fonts = two.loc->GetStringsOfType(stFonts)->ToVector();

    // Each language's field is converted by that language's charset (Russian for 1, East European
    // for 2), while the font entries are left as they are. Lookup by name ignores case and still
    // returns the original bytes of language 2.
    two.loc->SetStoreAsUTF8(true);
    EXPECT_EQ(two.loc->GetStringsOfType(stStrings)->Get(0), L("Greeting|Привет|Żółw|"));
    EXPECT_EQ(two.loc->GetStringsOfType(stFonts)->ToVector(), fonts);
    EXPECT_EQ(two.loc->UserStringTable().TextByName("greeting", 2), pl);
    // Turning the option off must restore the stored bytes exactly.
    two.loc->SetStoreAsUTF8(false);
    EXPECT_EQ(two.loc->GetStringsOfType(stStrings)->ToVector(), before);
    EXPECT_EQ(two.loc->GetStringsOfType(stFonts)->ToVector(), fonts);
}

TEST(LocLangSettersTest, StringTablesFollowTheStringsList) {
    TTwoLanguages two;
    TStrings* strings = two.loc->GetStringsOfType(stStrings);
    strings->Add(L("b|zz|aa|"));
    strings->Add(L("a|yy|bb|"));
    two.loc->HandleResourceStrings = true;
    // After the refresh, the user table finds "b" under "B". The resource table maps a text from
    // the resource language (1) to another language: "zz" to "aa".
    two.loc->RefreshStringCollections();
    EXPECT_EQ(two.loc->UserStringTable().TextByName("B", 2), "aa");
    EXPECT_EQ(two.loc->ResourceStringTable().TranslateText("zz", 2), "aa");
    // With language 2 as the resource language, the lookup starts from language 2's texts, so "bb"
    // maps to "yy". Items keep the order of the list.
    two.loc->SetResourceLanguageIndex(2);
    EXPECT_EQ(two.loc->ResourceStringTable().Items(0)->StringName, "b");
    EXPECT_EQ(two.loc->ResourceStringTable().TranslateText("bb", 1), "yy");
}

TEST(LocLangSettersTest, DesignTimeRemovalAndRenamingOfComponents) {
    TTwoLanguages two;
    two.form.SetDesigning(true);
    auto* label = new TTestCaptioned(&two.form);
    label->SetName("Label1");
    auto* grid = new TTestCaptioned(&two.form);
    grid->SetName("Grid");
    TLocLang* loc = two.loc;
    loc->GetStringsOfType(stCaptions)->Add(L("TdlgConnect|Ru|En|"));
    loc->GetStringsOfType(stCaptions)->Add(L("Label1|a|b|"));
    loc->GetStringsOfType(stCaptions)->Add(L("Label10|a|b|"));
    loc->GetStringsOfType(stOtherStrings)->Add(L("Label1.Hint|a|b|"));
    loc->GetStringsOfType(stCollections)->Add(L("Grid.Columns[0].Title|a|b|"));
    loc->DoNotTranslate()->Add("Grid");
    loc->SmartExcludeProps()->Add("Label1.Caption");

    // Renaming touches only keys equal to the name or beginning with "Label1." ("Label10" stays),
    // including the smart exclusions.
    loc->RenameComponentEntries("Label1", "lbPort");
    EXPECT_EQ(loc->GetStringsOfType(stCaptions)->Get(1), L("lbPort|a|b|"));
    EXPECT_EQ(loc->GetStringsOfType(stCaptions)->Get(2), L("Label10|a|b|"));
    EXPECT_EQ(loc->GetStringsOfType(stOtherStrings)->Get(0), L("lbPort.Hint|a|b|"));
    EXPECT_EQ(loc->SmartExcludeProps()->Get(0), "lbPort.Caption");
    // Renaming the form changes the class-name key "TdlgConnect" into "TdlgLink".
    loc->RenameComponentEntries("dlgConnect", "dlgLink");
    EXPECT_EQ(loc->GetStringsOfType(stCaptions)->Get(0), L("TdlgLink|Ru|En|"));

    // Deleting a component at design time drops its collection entries and its DoNotTranslate
    // entry.
    delete grid;
    EXPECT_EQ(loc->GetStringsOfType(stCollections)->Count(), 0);
    EXPECT_EQ(loc->DoNotTranslate()->Count(), 0);
    // The name is matched to the renamed entries, so the delete removes the lbPort captions and
    // hints and leaves Label10 alone.
    label->SetName("lbPort");
    delete label;
    EXPECT_EQ(loc->GetStringsOfType(stCaptions)->ToVector(),
              (std::vector<std::string>{L("TdlgLink|Ru|En|"), L("Label10|a|b|")}));
    EXPECT_EQ(loc->GetStringsOfType(stOtherStrings)->Count(), 0);
}
