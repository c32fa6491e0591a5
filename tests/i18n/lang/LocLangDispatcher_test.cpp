// The language dispatcher: its language names and count, the links of its localisers, the
// veto of a language switch, and the texts of the translation test mode.

#include "LocLangFixture.h"

#include "i18n/lang/LocLang.h"
#include "i18n/lang/LocLangDispatcher.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/CodePage.h"
#include "tests/support/ProjectFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Measuring the test mode's texts needs the application (fonts).
class DispatcherApplication : public ::testing::Environment {
public:
    // Runs once before any test: the application is built only after the fonts are limited to the
    // project's own set. argc and argv are static so they outlive this call, because the
    // application built from them lives until TearDown.
    void SetUp() override {
        UseProjectFontsOnly("i18n-lang-fonts");
        static int argc = 1;
        static char program[] = "test_i18n_lang";
        static char* argv[] = {program, nullptr};
        app_ = std::make_unique<TApplication>(argc, argv);
    }
    // Destroys the application after the last test.
    void TearDown() override { app_.reset(); }

private:
    // Holds the application only between SetUp and TearDown; it is null otherwise.
    std::unique_ptr<TApplication> app_;
};
// Initialising a namespace-scope constant registers the environment before the tests run, and
// gtest takes ownership of the object passed to AddGlobalTestEnvironment.
[[maybe_unused]] ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new DispatcherApplication);

// Forms of one program, each with a localiser of two languages.
struct TForms {
    // Builds the dispatcher without an owner, then `count` forms named Form1, Form2, … Each form
    // gets a TLocLang that it owns. The localisers are not linked yet; each test links them with
    // SetLangDispatcher once it has set up the dispatcher.
    explicit TForms(int count) {
        RegisterFixtureClasses();
        dispatcher = std::make_unique<TLocLangDispatcher>(nullptr);
        for (int i = 0; i < count; ++i) {
            forms.push_back(std::make_unique<TdlgConnect>(nullptr));
            forms.back()->SetName("Form" + std::to_string(i + 1));
            localisers.push_back(new TLocLang(forms.back().get()));
        }
    }
    // Declared first so it is destroyed last: the forms, and the localisers they own, go while the
    // dispatcher still exists.
    std::unique_ptr<TLocLangDispatcher> dispatcher;
    std::vector<std::unique_ptr<TdlgConnect>> forms;
    // These pointers do not own anything; the forms own the localisers. A pointer becomes invalid
    // once its form is reset, so later steps use only the localisers of forms that are still
    // alive.
    std::vector<TLocLang*> localisers;
};

// A form whose dispatcher reports each localiser linked to it.
class TDispatchingForm : public TTestCaptioned {
    Q4_CLASS(TDispatchingForm, TTestCaptioned)
    explicit TDispatchingForm(TComponent* owner) : TTestCaptioned(owner) {}
    // Registers DispatcherLink by name, so a stored "OnLinkToDispatcher = DispatcherLink" can be
    // resolved on reading and written back as the same name.
    static void DeclareMethods(TMethodTable& m) {
        m.Add("DispatcherLink", &TDispatchingForm::DispatcherLink);
    }
    // Records one "<dispatcher name> <localiser name>" entry per link, for example "Dispatcher1
    // locLang1". The dispatcher arrives as a TObject and is cast to reach its Name.
    void DispatcherLink(TObject* dispatcher, TLocCustomLang* localiser) {
        Linked.push_back(static_cast<TComponent*>(dispatcher)->Name() + " " + localiser->Name());
    }
    std::vector<std::string> Linked;
};

// A dispatcher whose texts are measured by a rule of the test: every byte is 5 wide, the
// padding character `thin` is 0 wide.
class TMeasuredDispatcher : public TLocLangDispatcher {
public:
    explicit TMeasuredDispatcher(char thin) : TLocLangDispatcher(nullptr), thin_(thin) {}
    using TLocLangDispatcher::ExpandWidth;
    // Counts the calls to MeasureTestText, so a test can bound how often ExpandWidth measures.
    int measured = 0;

protected:
    // Adds 5 for each byte and 0 for each `thin` byte. With thin '\0', "AB\0C" measures 15 and
    // "A*B" measures 15.
    int64_t MeasureTestText(const std::string& text) override {
        ++measured;
        int64_t width = 0;
        for (char c : text)
            width += c == thin_ ? 0 : 5;
        return width;
    }

private:
    char thin_;
};

} // namespace

// A new dispatcher has the single name "Language N1", and raising the count appends generated
// names. Names are matched regardless of case, so "language n3" selects 3. Lowering the count to 2
// pulls the active language down to 2. Counts of 0 and 1850000000 are refused and leave the count
// at 2.
TEST(LocLangDispatcherTest, TheNumberOfLanguagesNamesEachLanguage) {
    TLocLangDispatcher dispatcher(nullptr);
    EXPECT_EQ(dispatcher.LangNames()->ToVector(), std::vector<std::string>{"Language N1"});
    dispatcher.SetNumOfLanguages(3);
    EXPECT_EQ(dispatcher.LangNames()->ToVector(),
              (std::vector<std::string>{"Language N1", "Language N2", "Language N3"}));
    dispatcher.SetLanguage("language n3");
    EXPECT_EQ(dispatcher.ActiveLanguage(), 3);
    dispatcher.SetNumOfLanguages(2);
    EXPECT_EQ(dispatcher.LangNames()->ToVector(),
              (std::vector<std::string>{"Language N1", "Language N2"}));
    // The active language stays among the languages.
    EXPECT_EQ(dispatcher.ActiveLanguage(), 2);
    EXPECT_EQ(dispatcher.Language(), "Language N2");
    EXPECT_THROW(dispatcher.SetNumOfLanguages(0), ELanguageError);
    EXPECT_THROW(dispatcher.SetNumOfLanguages(1850000000), ELanguageError); // no name per language
    EXPECT_EQ(dispatcher.NumOfLanguages(), 2);
}

TEST(LocLangDispatcherTest, FewerLanguagesKeepTheDispatcherAndItsLocalisersOnOneLanguage) {
    // Left on language 3 of 2, the dispatcher would report a language it no longer has, named
    // by a line just deleted, while its localisers (which keep theirs within their languages)
    // showed language 2.
    TForms f(2);
    f.dispatcher->SetNumOfLanguages(3);
    // The localisers are linked after the count becomes 3, so they take the dispatcher's three
    // languages.
    for (TLocLang* loc : f.localisers)
        loc->SetLangDispatcher(f.dispatcher.get());
    f.dispatcher->SetActiveLanguage(3);
    // Shrinking the dispatcher must also shrink every linked localiser and move both sides to the
    // same last language.
    f.dispatcher->SetNumOfLanguages(2);
    EXPECT_EQ(f.dispatcher->ActiveLanguage(), 2);
    EXPECT_EQ(f.dispatcher->Language(), "Language N2");
    for (TLocLang* loc : f.localisers) {
        EXPECT_EQ(loc->NumOfLanguages(), 2);
        EXPECT_EQ(loc->ActiveLanguage(), 2);
        EXPECT_EQ(loc->Language(), "Language N2");
    }
}

// The name check uses the LangNames list; once that list is emptied, any name is taken as the
// language.
TEST(LocLangDispatcherTest, LanguageNamesAreCheckedUnlessThereAreNone) {
    TLocLangDispatcher dispatcher(nullptr);
    try {
        dispatcher.SetLanguage("Klingon");
        ADD_FAILURE() << "nothing raised";
    } catch (const ELanguageError& e) {
        EXPECT_EQ(e.Message(), "Language name shall be included in LangNames property!");
    }
    dispatcher.LangNames()->Clear();
    dispatcher.SetLanguage("Klingon");
    EXPECT_EQ(dispatcher.Language(), "Klingon");
    // An active language outside the languages is refused before anyone is asked.
    int asked = 0;
    dispatcher.OnLanguageChanging = [&](TObject*, int, bool&) { ++asked; };
    EXPECT_THROW(dispatcher.SetActiveLanguage(5), ELanguageError);
    EXPECT_EQ(asked, 0);
    // The refused switch leaves language 1 in place.
    EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
}

TEST(LocLangDispatcherTest, LinkedLocalisersTakeTheDispatchersLanguages) {
    TForms f(2);
    TStringList names{"Russian", "English", "German"};
    // Linking afterwards gives each localiser these three names; the default language of 2 does
    // not change the active one, so both still show "Russian".
    f.dispatcher->SetLangNames(&names);
    f.dispatcher->SetDefaultLanguage(2);
    for (TLocLang* loc : f.localisers)
        loc->SetLangDispatcher(f.dispatcher.get());
    f.dispatcher->LinkLocaliser(f.localisers[0]); // a second link changes nothing
    ASSERT_EQ(f.dispatcher->Localisers().size(), 2u);
    for (TLocLang* loc : f.localisers) {
        EXPECT_EQ(loc->NumOfLanguages(), 3);
        EXPECT_EQ(loc->LangNames()->ToVector(), names.ToVector());
        EXPECT_EQ(loc->Language(), "Russian");
    }
    f.dispatcher->SetUseDefaultLanguage(true);
    // Default-language settings made on the dispatcher reach its linked localisers. The value 7
    // lies outside 1..3 and is dropped without an exception, so 3 remains.
    f.dispatcher->SetDefaultLanguage(3);
    f.dispatcher->SetDefaultLanguage(7); // outside the languages: ignored
    EXPECT_TRUE(f.localisers[1]->UseDefaultLanguage());
    EXPECT_EQ(f.localisers[1]->DefaultLanguage(), 3);
    EXPECT_EQ(f.dispatcher->DefaultLanguage(), 3);

    // A form that goes takes its localiser out of the list; the dispatcher going leaves the
    // others without a dispatcher.
    f.forms[0].reset();
    // Resetting form 1 destroys its localiser, which leaves the dispatcher's list.
    EXPECT_EQ(f.dispatcher->Localisers(), std::vector<TLocCustomLang*>{f.localisers[1]});
    f.dispatcher.reset();
    EXPECT_EQ(f.localisers[1]->LangDispatcher(), nullptr);
}

TEST(LocLangDispatcherTest, AVetoFromAnyLocaliserLeavesEveryLanguageAsItWas) {
    TForms f(3);
    f.dispatcher->SetNumOfLanguages(2);
    for (TLocLang* loc : f.localisers)
        loc->SetLangDispatcher(f.dispatcher.get());
    std::vector<int> asked(3, 0);
    for (int i = 0; i < 3; ++i)
        f.localisers[static_cast<size_t>(i)]->OnLanguageChanging = [&, i](TObject* sender, int v,
                                                                          bool& allow) {
            EXPECT_EQ(sender, f.localisers[static_cast<size_t>(i)]);
            EXPECT_EQ(v, 2);
            ++asked[static_cast<size_t>(i)];
            // Only the second localiser refuses the switch.
            allow = i != 1;
        };
    int changed = 0, dispatcherAsked = 0;
    f.dispatcher->OnLanguageChanging = [&](TObject*, int, bool&) { ++dispatcherAsked; };
    f.dispatcher->OnLanguageChanged = [&](TObject*) { ++changed; };
    // The dispatcher's own handler is asked first, then the localisers in link order, each as the
    // sender of its own event and with the new language 2. The refusal at index 1 stops the round,
    // so index 2 is never asked, no language changes and OnLanguageChanged is not raised.
    f.dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(dispatcherAsked, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(f.dispatcher->ActiveLanguage(), 1);
    for (TLocLang* loc : f.localisers)
        EXPECT_EQ(loc->ActiveLanguage(), 1);

    // The dispatcher's own handler refuses before any localiser is asked.
    f.dispatcher->OnLanguageChanging = [](TObject*, int, bool& allow) { allow = false; };
    f.dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 0}));
    // Switching to the language in use asks nobody.
    f.dispatcher->SetActiveLanguage(1);
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(changed, 0);
}

// While the test mode is inactive, TestModeText returns false. Flip-case swaps the case of
// Cyrillic Windows-1251 letters as well as Latin ones. Expand-chars puts the padding after each
// byte: "ab" gives "a#b#".
TEST(LocLangDispatcherTest, TestModeDistortsTextsOnlyWhenActive) {
    TLocLangDispatcher dispatcher(nullptr);
    std::string out;
    EXPECT_FALSE(dispatcher.TestModeText("abc", out));
    dispatcher.TestModeInfo()->SetActive(true);
    dispatcher.TestModeInfo()->SetKind(tmkFlipCase);
    EXPECT_TRUE(dispatcher.TestModeText(Utf8ToCp1251("Abc Жд"), out));
    EXPECT_EQ(Cp1251ToUtf8(out), "aBC жД");
    dispatcher.TestModeInfo()->SetKind(tmkExpandChars);
    dispatcher.TestModeInfo()->SetPaddingChar('#');
    EXPECT_TRUE(dispatcher.TestModeText("ab", out));
    EXPECT_EQ(out, "a#b#");
    // Takes the field after the key, up to the next delimiter, and distorts only that field: "xy"
    // gives "x#y#", and an empty field stays "".
    EXPECT_EQ(dispatcher.TestModeLanguage1Text("Key\x01xy\x01", '\x01'), "x#y#");
    EXPECT_EQ(dispatcher.TestModeLanguage1Text("Key\x01\x01", '\x01'), "");
}

// The default padding must be '*', which the tracer counts as 5 wide because thin is '\0'. For
// "abcd" at 100%: W = 20 and the target is 20 + 20 * 100 / 100 = 40, so four stars are added,
// giving "A**BC**D". At 50% the target is 30, so two stars. For "a" at 300% the target is 5 + 15 =
// 20, so three stars. A percentage of 0 or below only capitalises the text.
TEST(LocLangDispatcherTest, ExpandWidthFillsTheCapitalisedTextToTheWidthAsked) {
    struct Case {
        const char* text;
        int percent;
        const char* expected;
    } cases[] = {
        {"abcd", 100, "A**BC**D"}, // before the last, two further left, then near the end
        {"abcd", 50, "A*BC*D"},    {"a", 300, "***A"}, {"abc", 0, "ABC"}, {"abc", -50, "ABC"},
    };
    // A fresh dispatcher for each case, so neither the settings nor the count of measurements
    // carry over between cases.
    for (const Case& c : cases) {
        TMeasuredDispatcher dispatcher('\0');
        dispatcher.TestModeInfo()->SetExpandWidthPercent(c.percent);
        EXPECT_EQ(dispatcher.ExpandWidth(c.text), c.expected) << c.text << " " << c.percent;
    }
}

TEST(LocLangDispatcherTest, ExpandWidthEndsWhenThePaddingDrawsNothing) {
    TMeasuredDispatcher dispatcher('\0');
    // A padding of '\0' is as thin as the tracer's rule, so one inserted byte adds no width. The
    // loop stops after that byte, which yields "AB\0C" within three measurements.
    dispatcher.TestModeInfo()->SetPaddingChar('\0');
    const std::string out = dispatcher.ExpandWidth("abc");
    EXPECT_EQ(out, std::string("AB\0C", 4));
    EXPECT_LE(dispatcher.measured, 3);
    // A huge percentage is cut short, and W + W * percent / 100 does not overflow.
    TMeasuredDispatcher wide('\0');
    // With W = 15, the product 15 * 2000000000 = 30000000000 is beyond the range of int. The
    // result stops at 3 bytes plus MaxTestModeFill padding bytes.
    wide.TestModeInfo()->SetExpandWidthPercent(2000000000);
    EXPECT_EQ(wide.ExpandWidth("abc").size(), 3u + static_cast<size_t>(MaxTestModeFill));
}

// This test uses the real measurement with the application's font, not the tracer's rule. Removing
// the stars must leave the capitalised word, and at least one star must have been added.
TEST(LocLangDispatcherTest, ExpandWidthMeasuresWithTheScreenFont) {
    TLocLangDispatcher dispatcher(nullptr);
    dispatcher.TestModeInfo()->SetActive(true);
    std::string out;
    const std::string text = Utf8ToCp1251("Отмена");
    ASSERT_TRUE(dispatcher.TestModeText(text, out));
    std::string letters = out;
    std::erase(letters, '*');
    EXPECT_EQ(Cp1251ToUtf8(letters), "ОТМЕНА") << Cp1251ToUtf8(out);
    EXPECT_NE(out.find('*'), std::string::npos);
    TBitmap bitmap;
    bitmap.SetSize(1, 1);
    bitmap.Canvas()->Font()->SetName("Tahoma");
    bitmap.Canvas()->Font()->SetSize(8);
    // TextWidth takes UTF-8 here, so the Windows-1251 texts are converted back before measuring.
    const int before = bitmap.Canvas()->TextWidth(Cp1251ToUtf8(text));
    EXPECT_GT(before, 0);
    // The padded text must be drawn at least twice as wide as the original in the same font.
    EXPECT_GE(bitmap.Canvas()->TextWidth(Cp1251ToUtf8(out)), 2 * before);
}

TEST(LocLangDispatcherTest, ADispatcherRoundTripsThroughItsDescription) {
    RegisterFixtureClasses();
    TLocLangDispatcher dispatcher(nullptr);
    dispatcher.SetName("Dispatcher1");
    TStringList names{"Russian", "English", "German"};
    dispatcher.SetLangNames(&names);
    dispatcher.SetActiveLanguage(3);
    dispatcher.SetFileName("shared.ini");
    dispatcher.TestModeInfo()->SetActive(true);
    dispatcher.TestModeInfo()->SetKind(tmkFlipCase);
    dispatcher.TestModeInfo()->SetPaddingChar('#');
    // The description written here must read back into an equal dispatcher and must also write out
    // again as exactly this text.
    const std::string text = ComponentToText(&dispatcher);
    // The active language is stored before the number of languages it needs.
    EXPECT_LT(text.find("ActiveLanguage = 3"), text.find("NumOfLanguages = 3")) << text;

    TLocLangDispatcher copy(nullptr);
    ReadComponentDescription(text, &copy);
    EXPECT_EQ(copy.ActiveLanguage(), 3);
    EXPECT_EQ(copy.NumOfLanguages(), 3);
    EXPECT_EQ(copy.LangNames()->ToVector(), names.ToVector());
    EXPECT_EQ(copy.Language(), "German");
    EXPECT_EQ(copy.FileName(), "shared.ini");
    EXPECT_TRUE(copy.TestModeInfo()->Active());
    EXPECT_EQ(copy.TestModeInfo()->Kind(), tmkFlipCase);
    EXPECT_EQ(copy.TestModeInfo()->PaddingChar(), '#');
    EXPECT_EQ(ComponentToText(&copy), text);

    // A dispatcher without names takes any language, and its description reads back so in both
    // forms (the emptied list, left out, came back with "Language N1" and refused the language).
    TLocLangDispatcher unnamed(nullptr);
    unnamed.SetName("Dispatcher2");
    unnamed.LangNames()->Clear();
    unnamed.SetLanguage("Klingon");
    const std::string unnamedText = ComponentToText(&unnamed);
    // Each description is read in both its text form and its binary form, so both readers must
    // keep an empty name list empty.
    for (const std::string& description : {unnamedText, ObjectTextToBinary(unnamedText)}) {
        TLocLangDispatcher read(nullptr);
        ReadComponentDescription(description, &read);
        EXPECT_EQ(read.LangNames()->Count(), 0);
        EXPECT_EQ(read.Language(), "Klingon");
    }
}

TEST(LocLangDispatcherTest, TheLinkEventIsStoredAndCalledWhenALocaliserLinks) {
    RegisterFixtureClasses();
    RegisterClasses<TDispatchingForm>();
    const std::string text = "object Form1: TDispatchingForm\r\n"
                             "  object Dispatcher1: TLocLangDispatcher\r\n"
                             "    OnLinkToDispatcher = DispatcherLink\r\n"
                             "  end\r\n"
                             "  object locLang1: TLocLang\r\n"
                             "    LangDispatcher = Dispatcher1\r\n"
                             "  end\r\n"
                             "end\r\n";
    TDispatchingForm form(nullptr);
    // Reading resolves "LangDispatcher = Dispatcher1" for locLang1. That link must call the form's
    // DispatcherLink exactly once, and the handler's name must be written out again.
    ReadComponentDescription(text, &form);
    EXPECT_EQ(form.Linked, std::vector<std::string>{"Dispatcher1 locLang1"});
    EXPECT_NE(ComponentToText(&form).find("OnLinkToDispatcher = DispatcherLink"),
              std::string::npos);
}
