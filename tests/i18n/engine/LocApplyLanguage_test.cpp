// Applying a language to a sample form: which text an entry gives, which entries are skipped,
// string lists updated in place, fonts, locale settings and collection items.

#include "EngineFixture.h"

#include "i18n/lang/LocExtendedItems.h"

#include "platform/classes/Properties.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/stdctrls/CheckListBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ComboBoxEx.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListControl.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Memo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <variant>

namespace {

// A list control of a kind the platform does not have, which forgets its current item whenever
// its items change: only the translation's own keeping of the item index brings it back.
class TForgetfulList : public TCustomListControl {
    Q4_CLASS(TForgetfulList, TCustomListControl)
public:
    // Each change of the items clears the current item, so after a translation replaces the items,
    // ItemIndex reads -1 unless the index is set again after the change.
    explicit TForgetfulList(TComponent* owner) : TCustomListControl(owner) {
        items_->OnChange = [this](TObject*) { index_ = -1; };
    }
    // The handler captures this, so it is cleared before items_ is destroyed along with the other
    // members.
    ~TForgetfulList() override { items_->OnChange = nullptr; }
    // Publishing Items lets the test reach the strings through GetPropVariant, as it does for the
    // platform's own list controls.
    static void DeclareProperties(TPropertyList& p) {
        p.Add("Items", &TForgetfulList::Items, &TForgetfulList::SetItems);
    }
    TStrings* Items() const { return items_.get(); }
    // Copies the given strings into the owned list; the pointer itself is not kept.
    void SetItems(TStrings* v) { items_->Assign(*v); }
    int ItemIndex() const override { return index_; }
    // Out-of-range values give no current item, not a clamped one: with two items, 2 gives -1.
    // This is the index the test expects when the translated list is shorter.
    void SetItemIndex(int v) override { index_ = v >= 0 && v < items_->Count() ? v : -1; }

private:
    std::unique_ptr<TStringList> items_ = std::make_unique<TStringList>();
    int index_ = -1;
};

} // namespace

// Entries are "key|language 1|language 2|", with the form keyed by its class name. The form's own
// caption is "Sample" and the label's is "Label" wherever an entry leaves them alone.
TEST(LocApplyLanguageTest, AnEntryGivesItsTextByTheLanguageRules) {
    const char* const onlyTwo[] = {"TfrmSample||Form two|", "Label1||Two|"};
    const char* const onlyOne[] = {"TfrmSample|Form one||", "Label1|One||"};
    struct Case {
        const char* name;
        const char* const* entries;
        std::function<void(TLocLang*)> setup;
        int language;
        const char* label;
        const char* form;
    } cases[] = {
        {"own column", onlyTwo, nullptr, 2, "Two", "Form two"},
        {"empty column, no change", onlyTwo, nullptr, 1, "Label", "Sample"},
        {"empty column, no change either way", onlyOne, nullptr, 2, "Label", "Sample"},
        {"empty column, language 1's text", onlyOne,
         [](TLocLang* l) { l->TranslateType = ttGetDefault; }, 2, "One", "Form one"},
        {"empty column, the default language's text", onlyTwo,
         [](TLocLang* l) {
             // With the default language switched on, an empty language-1 column takes language
             // 2's text: "Two" and "Form two" in that case.
             l->SetUseDefaultLanguage(true);
             l->SetDefaultLanguage(2);
         },
         1, "Two", "Form two"},
        {"component not translated", onlyTwo,
         [](TLocLang* l) { l->DoNotTranslate()->Add("Label1"); }, 2, "Label", "Form two"},
        {"owner's name does not keep the owner", onlyTwo,
         [](TLocLang* l) { l->DoNotTranslate()->Add("frmSample"); }, 2, "Two", "Form two"},
        {"owner not translated by class", onlyTwo,
         [](TLocLang* l) { l->DoNotTranslate()->Add("TfrmSample"); }, 2, "Two", "Sample"},
    };
    // A fresh form for each case, so a DoNotTranslate entry or an option never carries over into
    // the next case.
    for (const Case& c : cases) {
        TSampleForm s;
        auto* label = s.Add<TLabel>("Label1");
        label->SetCaption("Label");
        s.Entries(stCaptions, {c.entries[0], c.entries[1]});
        if (c.setup)
            c.setup(s.loc);
        // When the case's language is already active, ApplyLanguage is called directly. Setting
        // the same language again is not relied on to apply the entries.
        if (c.language == s.loc->ActiveLanguage())
            s.loc->ApplyLanguage();
        else
            s.loc->SetActiveLanguage(c.language);
        EXPECT_EQ(label->Caption(), c.label) << c.name;
        EXPECT_EQ(s.form->Caption(), c.form) << c.name;
    }
}

// The form's font entry has no language-1 text. The default language's Tahoma is still not taken
// for language 1; only making language 2 active sets it.
TEST(LocApplyLanguageTest, TheDefaultLanguageDoesNotReachTheOwnersFontName) {
    TSampleForm s;
    s.form->Font()->SetName("Arial");
    s.loc->SetUseDefaultLanguage(true);
    s.loc->SetDefaultLanguage(2);
    s.Entries(stFonts, {"TfrmSample||Tahoma|"});
    s.loc->ApplyLanguage();
    EXPECT_EQ(s.form->Font()->Name(), "Arial");
    s.loc->SetActiveLanguage(2);
    EXPECT_EQ(s.form->Font()->Name(), "Tahoma");
}

// "Gone" names no component, so the apply takes its entry out of the captions list and keeps it in
// the holding list. Label1's entry stays and is applied.
TEST(LocApplyLanguageTest, EntriesOfMissingComponentsMoveToTheHoldingList) {
    TSampleForm s;
    s.Add<TLabel>("Label1")->SetCaption("Label");
    s.Entries(stCaptions, {"TfrmSample|Form|Form|", "Gone|A|B|", "Label1|L1|L2|"});
    s.loc->SetActiveLanguage(2);
    EXPECT_EQ(s.Lines(stCaptions),
              (std::vector<std::string>{"TfrmSample|Form|Form|", "Label1|L1|L2|"}));
    ASSERT_TRUE(s.loc->HasHoldingList());
    EXPECT_EQ(s.loc->HoldingList().Get(0), Entry("Gone|A|B|"));
    EXPECT_EQ(CaptionOf(s.form.get(), "Label1"), "L2");
}

// Each control's current object and settings must survive: the same list box keeps its item index,
// the memo its word wrap, and the sorted box its sorting.
TEST(LocApplyLanguageTest, StringListsAreUpdatedInPlace) {
    TSampleForm s;
    auto* box = s.Add<TListBox>("ListBox1");
    box->Items()->SetText("one\r\ntwo\r\nthree\r\nfour\r\nfive");
    box->SetItemIndex(1);
    auto* memo = s.Add<TMemo>("Memo1");
    memo->Lines()->SetText("x\r\ny");
    ASSERT_TRUE(memo->WordWrap());
    auto* sorted = s.Add<TListBox>("Sorted1");
    sorted->SetSorted(true);
    sorted->Items()->SetText("b\r\nc");
    // Items are comma-separated, and quotes keep a space inside one item ("dos tres"). The sorted
    // box's "z,a" comes out as a, z because it stays sorted.
    s.Entries(stMultiLines, {"ListBox1.Items|one,two,three,four,five|uno,\"dos tres\",cuatro|",
                             "Memo1.Lines|x,y|a,\"b c\"|", "Sorted1.Items|b,c|z,a|"});
    s.loc->SetActiveLanguage(2);
    EXPECT_EQ(box->Items()->ToVector(), (std::vector<std::string>{"uno", "dos tres", "cuatro"}));
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(memo->Lines()->ToVector(), (std::vector<std::string>{"a", "b c"}));
    EXPECT_TRUE(memo->WordWrap());
    EXPECT_TRUE(sorted->Sorted());
    EXPECT_EQ(sorted->Items()->ToVector(), (std::vector<std::string>{"a", "z"}));
}

// Every list control keeps its current item through a translation that replaces its items, with
// its widget made or not; an item the translated list no longer has leaves none current.
TEST(LocApplyLanguageTest, ListControlsKeepTheirItemIndexThroughATranslation) {
    // Each entry builds the control on the form under the same name, List1, so one set of entries
    // fits every kind.
    const std::vector<std::pair<const char*, std::function<TCustomListControl*(TSampleForm&)>>>
        controls = {
            {"list box", [](TSampleForm& s) { return s.Add<TListBox>("List1"); }},
            {"check list box", [](TSampleForm& s) { return s.Add<TCheckListBox>("List1"); }},
            {"combo box", [](TSampleForm& s) { return s.Add<TComboBox>("List1"); }},
            {"list-only combo box",
             [](TSampleForm& s) {
                 auto* combo = s.Add<TComboBox>("List1");
                 combo->SetStyle(csDropDownList);
                 return combo;
             }},
            {"image combo box", [](TSampleForm& s) { return s.Add<TComboBoxEx>("List1"); }},
            {"list control of another kind",
             [](TSampleForm& s) { return s.Add<TForgetfulList>("List1"); }},
        };
    struct Case {
        const char* entry;
        int before;
        std::vector<std::string> items;
        int after;
    };
    // Each case gives the entry, the index set before, the items expected after and the index
    // expected after. Index 2 with only two translated items ends at -1; -1 before stays -1. A
    // longer list keeps index 1.
    const Case cases[] = {
        {"List1.Items|one,two,three|uno,dos,tres|", 2, {"uno", "dos", "tres"}, 2},
        {"List1.Items|one,two,three|uno,dos,tres|", 0, {"uno", "dos", "tres"}, 0},
        {"List1.Items|one,two,three|uno,dos,tres,cuatro|", 1, {"uno", "dos", "tres", "cuatro"}, 1},
        {"List1.Items|one,two,three|uno,dos|", 2, {"uno", "dos"}, -1},
        {"List1.Items|one,two,three|uno,dos,tres|", -1, {"uno", "dos", "tres"}, -1},
    };
    for (const auto& [name, make] : controls)
        for (const Case& c : cases)
            for (bool widget : {false, true}) {
                SCOPED_TRACE(std::string(name) + ", " + c.entry + " at " +
                             std::to_string(c.before) + (widget ? ", with widget" : ""));
                TSampleForm s;
                TCustomListControl* list = make(s);
                // The items are read through the published property, the same way for every kind.
                // std::get throws if the property yields another alternative.
                TStrings* items = std::get<TStrings*>(GetPropVariant(list, "Items"));
                items->SetText("one\r\ntwo\r\nthree");
                if (widget)
                    list->HandleNeeded();
                list->SetItemIndex(c.before);
                // Confirms the start state, so that a wrong index afterwards comes from the
                // translation alone.
                ASSERT_EQ(list->ItemIndex(), c.before);
                s.Entries(stMultiLines, {c.entry});
                s.loc->SetActiveLanguage(2);
                EXPECT_EQ(items->ToVector(), c.items);
                EXPECT_EQ(list->ItemIndex(), c.after);
            }
}

// Both labels have entries for language 2, but only the one with its own font takes them.
TEST(LocApplyLanguageTest, FontsAndCharsetsSkipControlsThatUseTheirParentsFont) {
    TSampleForm s;
    auto* own = s.Add<TLabel>("Own");
    own->Font()->SetName("Arial");
    auto* inherits = s.Add<TLabel>("Inherits");
    ASSERT_TRUE(inherits->ParentFont());
    const std::string inheritedName = inherits->Font()->Name();
    s.Entries(stFonts, {"Own|Arial|Verdana|", "Inherits|Arial|Verdana|"});
    // Inherits is spelled in upper case here, so its unchanged charset can only come from the
    // parent-font skip.
    s.Entries(stCharSets, {"Own|DEFAULT_CHARSET|russian_charset|",
                           "Inherits|DEFAULT_CHARSET|RUSSIAN_CHARSET|"});
    s.loc->SetActiveLanguage(2);
    EXPECT_EQ(own->Font()->Name(), "Verdana");
    EXPECT_EQ(own->Font()->Charset(), RUSSIAN_CHARSET); // names of components ignore case
    EXPECT_EQ(inherits->Font()->Name(), inheritedName);
    EXPECT_EQ(inherits->Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_TRUE(inherits->ParentFont());
}

// Font entries are held in the code page (UTF-8 storage converts every other list but them): a
// name of Cyrillic letters reaches the component and the form as those letters, both ways.
TEST(LocApplyLanguageTest, FontNamesAreStoredInTheCodePage) {
    // The same checks run with code-page storage and with UTF-8 storage.
    for (bool utf8 : {false, true}) {
        TSampleForm s;
        s.loc->SetStoreAsUTF8(utf8);
        auto* label = s.Add<TLabel>("Label1");
        label->SetParentFont(false);
        label->Font()->SetName("Arial");
        s.Entries(stFonts, {"TfrmSample|Arial|Шрифт формы|", "Label1|Arial|Шрифт|"});
        s.loc->SetActiveLanguage(2);
        EXPECT_EQ(label->Font()->Name(), "Шрифт") << utf8;
        EXPECT_EQ(s.form->Font()->Name(), "Шрифт формы") << utf8;

        // At design time CollectTexts writes each component's current font name into the active
        // language's column, language 2. Column 1 keeps Arial.
        s.form->SetDesigning(true);
        label->Font()->SetName("Другой");
        s.form->Font()->SetName("Иной");
        s.loc->CollectTexts();
        EXPECT_EQ(s.Lines(stFonts),
                  (std::vector<std::string>{"TfrmSample|Arial|Иной|", "Label1|Arial|Другой|"}))
            << utf8;
    }
}

// FormatSettings is global, so it is saved first and restored at the end.
TEST(LocApplyLanguageTest, LocaleEntriesSetTheFormatSettingsOnlyWhenAsked) {
    const TFormatSettings saved = FormatSettings();
    TSampleForm s;
    // A separator entry gives its first character (",x" gives ','). Month names fill from index 0,
    // so two names set only indexes 0 and 1.
    s.Entries(stLocales, {"Decimal Separator|.|,x|", "Long Month Names|Jan|Январь,Февраль|"});
    FormatSettings().DecimalSeparator = '.';
    s.loc->SetActiveLanguage(2);
    // ChangeLocales is still off, so the locale entries are not applied.
    EXPECT_EQ(FormatSettings().DecimalSeparator, '.');
    // Language 1 is made active first, so that setting 2 again is a change and applies with
    // ChangeLocales on.
    s.loc->SetActiveLanguage(1);
    s.loc->SetChangeLocales(true);
    s.loc->SetActiveLanguage(2);
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
    EXPECT_EQ(FormatSettings().LongMonthNames[1], "Февраль");
    EXPECT_EQ(FormatSettings().LongMonthNames[2], saved.LongMonthNames[2]);
    FormatSettings() = saved;
}

// The locale entries a localiser adds itself carry the platform settings it captured when made;
// in UTF-8 tables as in code-page ones, Russian names come back as written once applied, both
// for all fifteen entries added by ChangeLocales and for the four a load adds to eleven.
TEST(LocApplyLanguageTest, AddedLocaleEntriesKeepRussianNamesInEitherStorageForm) {
    const TFormatSettings saved = FormatSettings();
    for (bool utf8 : {false, true}) {
        for (bool appendedByLoad : {false, true}) {
            // These names are set only while the localiser is made, which captures them; they are
            // restored at once. Only the captured entries can bring them back later.
            FormatSettings().LongMonthNames[1] = "Февраль";
            FormatSettings().ShortMonthNames[11] = "дек";
            FormatSettings().LongDayNames[1] = "понедельник";
            FormatSettings().ShortDayNames[6] = "сб";
            TSampleForm s;
            FormatSettings() = saved;
            s.loc->SetStoreAsUTF8(utf8);
            s.loc->SetChangeLocales(true);
            TStrings* locales = s.loc->GetStringsOfType(stLocales);
            ASSERT_EQ(locales->Count(), LocaleItemCount);
            if (appendedByLoad) {
                // Entries 11 up to the end are deleted, leaving eleven. Loaded must append the
                // four missing ones with the captured values.
                for (int i = LocaleItemCount - 1; i >= 11; --i)
                    locales->Delete(i);
                s.loc->Loaded();
                ASSERT_EQ(locales->Count(), LocaleItemCount);
            }
            // Going to 2 and back to 1 applies language 1's column, which holds the captured
            // settings.
            s.loc->SetActiveLanguage(2);
            s.loc->SetActiveLanguage(1);
            const std::string where = std::string(utf8 ? "UTF-8" : "code page") +
                                      (appendedByLoad ? ", added by a load" : "");
            EXPECT_EQ(FormatSettings().LongMonthNames[1], "Февраль") << where;
            EXPECT_EQ(FormatSettings().ShortMonthNames[11], "дек") << where;
            EXPECT_EQ(FormatSettings().LongDayNames[1], "понедельник") << where;
            EXPECT_EQ(FormatSettings().ShortDayNames[6], "сб") << where;
            EXPECT_EQ(FormatSettings().LongMonthNames[2], saved.LongMonthNames[2]) << where;
            FormatSettings() = saved;
        }
    }
}

// Of four entries: index 0 is translated; index 5 names no column and moves to the holding list;
// "x" is no number and stays; and index 2's empty language-2 column leaves "Date". That leaves
// three lines.
TEST(LocApplyLanguageTest, CollectionEntriesSetItemsAndSkipKeysThatNameNone) {
    TSampleForm s;
    auto* view = s.Add<TListView>("ListView1");
    for (const char* caption : {"Name", "Size", "Date"})
        view->Columns()->Add()->SetCaption(caption);
    s.Entries(stCollections,
              {"ListView1.Columns[0].Caption|Name|Имя|", "ListView1.Columns[5].Caption|X|Y|",
               "ListView1.Columns[x].Caption|X|Y|", "ListView1.Columns[2].Caption|Date||"});
    EXPECT_NO_THROW(s.loc->SetActiveLanguage(2));
    EXPECT_EQ(static_cast<TListColumn*>(view->Columns()->Items(0))->Caption(), "Имя");
    EXPECT_EQ(static_cast<TListColumn*>(view->Columns()->Items(2))->Caption(), "Date");
    // The item that does not exist went to the holding list; the key without a number stays.
    EXPECT_EQ(s.Lines(stCollections).size(), 3u);
    EXPECT_EQ(s.loc->HoldingList().Get(0), Entry("ListView1.Columns[5].Caption|X|Y|"));
}

// An extended translation naming a collection item by an index that is no number resolves to
// nothing, like one naming an item that does not exist: the apply goes on past it to the end.
TEST(LocApplyLanguageTest, ExtendedItemsWithAnIndexThatIsNoNumberAreSkipped) {
    TSampleForm s;
    auto* view = s.Add<TListView>("ListView1");
    for (const char* caption : {"Name", "Size"})
        view->Columns()->Add()->SetCaption(caption);
    // Only the last identifier names an existing item. The two before it must not stop the apply
    // from reaching it.
    for (const char* identifier : {"ListView1.Columns[x].Caption", "ListView1.Columns[].Caption",
                                   "ListView1.Columns[1].Caption"}) {
        TLocExtendedItem* item = s.loc->ExtendedTranslations()->Add();
        item->IdentifierText = identifier;
        item->Values = Entry("X|Y|");
    }
    int changed = 0;
    s.loc->OnChangeLanguage = [&](TObject*) { ++changed; };
    EXPECT_NO_THROW(s.loc->SetActiveLanguage(2));
    EXPECT_EQ(static_cast<TListColumn*>(view->Columns()->Items(1))->Caption(), "Y");
    EXPECT_EQ(static_cast<TListColumn*>(view->Columns()->Items(0))->Caption(), "Name");
    // One change notification shows the apply ran to its end rather than stopping at the bad
    // index.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(s.loc->ExtendedPropertyKind("ListView1.Columns[x].Caption"), tkUnknown);
    // At design time such an item goes, as one whose item is missing does.
    s.form->SetDesigning(true);
    // Collecting at design time drops the two items whose index is no number, leaving only
    // Columns[1].
    EXPECT_NO_THROW(s.loc->CollectExtendedTranslations());
    ASSERT_EQ(s.loc->ExtendedTranslations()->Count(), 1);
    EXPECT_EQ(s.loc->ExtendedTranslations()->Items(0)->IdentifierText,
              "ListView1.Columns[1].Caption");
}

// The caption entry alone would change the caption, so a caption still at "Label" after these
// calls shows the setter applied hints only.
TEST(LocApplyLanguageTest, AListSetterAppliesItsKindAloneUntilTheNextLanguageChange) {
    TSampleForm s;
    auto* label = s.Add<TLabel>("Label1");
    label->SetCaption("Label");
    label->SetHint("Hint");
    s.Entries(stCaptions, {"Label1|Label|Caption two|"});
    TStringList hints;
    hints.Add(Entry("Label1|Hint|Hint two|"));
    // While loading, the language change sets the language without applying entries.
    s.loc->SetLoading(true);
    s.loc->SetActiveLanguage(2);
    s.loc->SetLoading(false);
    s.loc->SetListOfType(stHints, &hints);
    EXPECT_EQ(label->Hint(), "Hint two");
    EXPECT_EQ(label->Caption(), "Label");
    s.loc->SetActiveLanguage(1);
    s.loc->SetActiveLanguage(2);
    EXPECT_EQ(label->Caption(), "Caption two");
}

TEST(LocApplyLanguageTest, TheTranslationHookSeesAndMayChangeEveryTextSet) {
    TSampleForm s;
    auto* label = s.Add<TLabel>("Label1");
    label->SetCaption("Label");
    auto* box = s.Add<TListBox>("ListBox1");
    box->Items()->SetText("one\r\ntwo");
    s.Entries(stCaptions, {"Label1|Метка|Mark|"});
    s.Entries(stMultiLines, {"ListBox1.Items|one,two|uno,dos|"});
    std::vector<std::string> seen;
    // TranslationHook is global; it gets a property for a caption and null for each line of a
    // string list. It may rewrite the text, here wrapping it in angle brackets.
    TranslationHook = [&](TObject* object, const TPropInfo* property, std::string& text) {
        seen.push_back(std::string(object == label ? "label " : "box ") +
                       (property ? "property " : "line ") + text);
        text = "<" + text + ">";
    };
    s.loc->SetActiveLanguage(2);
    // Cleared straight after the apply, so the switch back to language 1 runs without the hook.
    TranslationHook = nullptr;
    EXPECT_EQ(seen,
              (std::vector<std::string>{"label property Mark", "box line uno", "box line dos"}));
    EXPECT_EQ(label->Caption(), "<Mark>");
    EXPECT_EQ(box->Items()->ToVector(), (std::vector<std::string>{"<uno>", "<dos>"}));
    // Without the hook the texts go in as stored (program text, Cyrillic included).
    s.loc->SetActiveLanguage(1);
    EXPECT_EQ(label->Caption(), "Метка");
}
