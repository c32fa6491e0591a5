/*
 * Keeps a form's translation tables and keeps them consistent with the form. The constructor
 * refuses a second localiser on the same owner and seeds default lists: string-list class names,
 * one language name, the dialog captions and the platform locale settings. Loaded then normalises
 * what was read from the form description, in order: dialog list length, tab delimiters, locale
 * list length, the default-language range and excluded entries. After that it builds the string
 * tables, links to the dispatcher, applies the language or the charsets and takes over resource
 * strings. Notification and RenameComponentEntries keep entry keys in step with components that
 * are removed or renamed.
 */
#include "i18n/lang/LocCustomLang.h"

#include "i18n/lang/LocExtendedItems.h"
#include "i18n/lang/LocLangDispatcher.h"
#include "i18n/lang/LocPropInfoList.h"
#include "i18n/text/LocCharSets.h"
#include "i18n/text/LocText.h"
#include "platform/classes/Properties.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"

namespace {

// The owner, once it is known to hold no localiser yet.
TComponent* CheckSingleLocaliser(TComponent* owner) {
    // Runs in the base-class initialiser, before the TComponent constructor receives the owner; a
    // null owner passes unchecked.
    if (owner != nullptr)
        for (int i = 0; i < owner->ComponentCount(); ++i)
            if (dynamic_cast<TLocCustomLang*>(owner->Components(i)) != nullptr)
                throw Exception("Only one TLocCustomLang component per Form/DataModule allowed!");
    return owner;
}

// The kinds whose entries name a component and a property of the kind's own.
struct TPlainKind {
    // Index of the list in lists_.
    int Kind;
    // Property name passed to IsPropertyExcluded for every entry of that list.
    const char* Property;
};
// Entries of these lists start with the component name as field 0, so one property per list is
// enough to test them.
constexpr TPlainKind PlainKinds[] = {{stCaptions, "Caption"},
                                     {stHints, "Hint"},
                                     {stDisplayLabels, "DisplayLabel"},
                                     {stFonts, "Font"},
                                     {stCharSets, "CharSet"}};

// Lists that Notification and PurgeDoNotTranslateEntries clean, with the kind they count as.
constexpr std::pair<int, int> ComponentListKinds[] = {
    {stCaptions, 0},   {stHints, 1},        {stDisplayLabels, 2}, {stFonts, 3},
    {stMultiLines, 4}, {stOtherStrings, 7}, {stCharSets, 3},      {stCollections, 9}};

} // namespace

// The three owned objects exist from construction on, so the other methods never see them null.
TLocCustomLang::TLocCustomLang(TComponent* owner)
    : TComponent(CheckSingleLocaliser(owner)), extended_(std::make_unique<TLocExtendedItems>(this)),
      resourceStringTable_(std::make_unique<TLocStringsCollection>(this, this)),
      userStringTable_(std::make_unique<TLocStringsCollection>(this, this)) {
    // Compared case-insensitively by IsStringsTypeClass.
    stringsTypes_.Add("TIB_STRINGLIST");
    stringsTypes_.Add("TSTRINGLIST");
    // One language name to match numOfLanguages_ = 1, with Language set to it.
    langNames_.Add("Language N1");
    language_ = langNames_.Get(0);
    // Only BasicDialogWordCount entries; UpdateDialogCaptions in Loaded extends the list when
    // needAllDlgs_ is set.
    FillDialogCaptions();
    // Taken before any language switches the locale, so DefaultLocaleEntry can rebuild the
    // platform values later.
    CaptureLocaleDefaults();
    for (const std::string& name : DefaultExcludedProperties())
        excludedProperties_.Add(name);
    // noOwnerFont_ becomes true when the owner publishes no Font property of class TFont.
    if (owner != nullptr)
        noOwnerFont_ = !HasPublishedProperty(owner, "Font", ClassPropertyKinds, "TFont");
}

TLocCustomLang::~TLocCustomLang() {
    // Resource strings are released before unlinking from the dispatcher.
    ReleaseResourceStrings();
    // Unlinks only when Loaded linked, and swallows Exception so the destructor never throws it.
    if (langDispatcher_ != nullptr && linkedToDispatcher_) {
        try {
            langDispatcher_->UnlinkLocaliser(this);
        } catch (const Exception&) {
        }
    }
}

// An owner of class TForm1 gives the key "TForm1"; with no owner the key is empty.
std::string TLocCustomLang::OwnerKey() const {
    return Owner() ? Owner()->ClassName() : std::string();
}

// Each entry carries one text: key, delimiter, default text, delimiter.
void TLocCustomLang::FillDialogCaptions() {
    TStrings& dialogs = lists_[stDlgsCaptions];
    for (int i = 0; i < BasicDialogWordCount; ++i)
        dialogs.Add(DialogWordKey(i) + Delim() + DialogWordDefaultText(i) + Delim());
}

void TLocCustomLang::CaptureLocaleDefaults() {
    const TFormatSettings& fs = FormatSettings();
    // Joins names with commas: {"Jan","Feb"} gives "Jan,Feb".
    auto joined = [](const auto& names) {
        std::string out;
        for (size_t i = 0; i < names.size(); ++i)
            out += (i ? "," : "") + names[i];
        return out;
    };
    const std::array<std::string, LocaleItemCount> values = {fs.CurrencyString,
                                                             fs.ThousandSeparator,
                                                             std::string(1, fs.DecimalSeparator),
                                                             std::string(1, fs.DateSeparator),
                                                             fs.ShortDateFormat,
                                                             fs.LongDateFormat,
                                                             std::string(1, fs.TimeSeparator),
                                                             fs.TimeAMString,
                                                             fs.TimePMString,
                                                             fs.ShortTimeFormat,
                                                             fs.LongTimeFormat,
                                                             joined(fs.ShortMonthNames),
                                                             joined(fs.LongMonthNames),
                                                             joined(fs.ShortDayNames),
                                                             joined(fs.LongDayNames)};
    // Held as code-page 1251 bytes; DefaultLocaleEntry converts them to UTF-8 when the tables
    // store UTF-8. Slot i pairs with LocaleItemNames()[i].
    for (size_t i = 0; i < values.size(); ++i)
        localeDefaults_[i] = Utf8ToCp1251(values[i]);
}

TStrings* TLocCustomLang::GetStringsOfType(int kind) {
    // Out-of-range kinds give null, which lets ReplaceDelimiter walk StringsTypeCount kinds
    // without indexing past lists_.
    if (kind < 0 || kind >= ListKindCount)
        return nullptr;
    return &lists_[static_cast<size_t>(kind)];
}

bool TLocCustomLang::IsStringsTypeClass(std::string_view className) const {
    for (int i = 0; i < stringsTypes_.Count(); ++i)
        if (AnsiSameText(stringsTypes_.Get(i), className))
            return true;
    return false;
}

// --- Loading
// ----------------------------------------------------------------------------------------

void TLocCustomLang::Loaded() {
    TComponent::Loaded();
    // Temporary holders and ownerless localisers skip all normalisation.
    if (TempHolder || Owner() == nullptr)
        return;
    UpdateDialogCaptions();
    // With this option the locales and dialog captions are shared through the dispatcher, so the
    // local copies are dropped.
    if (options_.Contains(loUseExtCommonStrings)) {
        lists_[stDlgsCaptions].Clear();
        lists_[stLocales].Clear();
    }
    // A tab delimiter (9) becomes byte 1, and every tab in the lists and extended values is
    // rewritten to match.
    if (langDelim_ == 9) {
        langDelim_ = 1;
        ReplaceDelimiter('\t', '\x01');
    }
    // Tab-separated data found under another delimiter is rewritten to the current one.
    if (HasTabDelimitedData())
        ReplaceDelimiter('\t', Delim());
    TStrings& locales = lists_[stLocales];
    // A locale list of 11 entries lacks the four name lists; indices 11 and up are appended from
    // the captured defaults.
    if (locales.Count() == 11)
        for (int i = 11; i < LocaleItemCount; ++i)
            locales.Add(DefaultLocaleEntry(i));
    // A stored default language is taken while loading whatever the number of languages read
    // so far; it must fit the languages that were read.
    if (defaultLanguage_ < 1 || defaultLanguage_ > numOfLanguages_)
        defaultLanguage_ = 1;
    // Purging runs before padding and before the string tables are built, so excluded entries
    // never reach them.
    PurgeExcludedEntries();
    // Design time pads entries to numOfLanguages_; run time builds the user table from Strings,
    // with language index 0.
    if (IsDesigning())
        PadAllEntries();
    else
        BuildStringTable(*userStringTable_, lists_[stStrings], numOfLanguages_, Delim(), 0);
    if (langDispatcher_ != nullptr) {
        langDispatcher_->LinkLocaliser(this);
        // Recorded so the destructor unlinks only a localiser that was linked.
        linkedToDispatcher_ = true;
    }
    if (IsInheritedOwner)
        ApplyLanguage();
    else
        UpdateCharSets();
    // Only the first localiser at run time with HandleResourceStrings takes the resource strings;
    // later ones see ResStringLocaliser set.
    if (!IsDesigning() && HandleResourceStrings && ResStringLocaliser() == nullptr) {
        BuildStringTable(*resourceStringTable_, lists_[stStrings], numOfLanguages_, Delim(),
                         resourceLanguageIndex_);
        RedirectResourceStrings();
    }
    if (IsDesigning())
        RebindExtendedItems();
}

// index must lie in 0..LocaleItemCount-1; it is not checked.
std::string TLocCustomLang::DefaultLocaleEntry(int index) const {
    std::string text = localeDefaults_[static_cast<size_t>(index)];
    if (storeAsUTF8_)
        text = AnsiToUtf8ByCharSet(text, DEFAULT_CHARSET);
    return std::string(LocaleItemNames()[static_cast<size_t>(index)]) + Delim() + text + Delim();
}

void TLocCustomLang::UpdateDialogCaptions() {
    TStrings& dialogs = lists_[stDlgsCaptions];
    // Appends the missing words from the current count on, each in the storage form.
    if (needAllDlgs_ && dialogs.Count() < DialogWordCount) {
        for (int i = dialogs.Count(); i < DialogWordCount; ++i) {
            std::string text = DialogWordDefaultText(i);
            if (storeAsUTF8_)
                text = AnsiToUtf8ByCharSet(text, DEFAULT_CHARSET);
            dialogs.Add(DialogWordKey(i) + Delim() + text + Delim());
        }
    } else if (!needAllDlgs_ && dialogs.Count() == DialogWordCount) {
        for (int i = dialogs.Count() - 1; i >= 0; --i)
            if (IsExtraDialogWord(GetField(dialogs.Get(i), Delim(), 0)))
                dialogs.Delete(i);
    }
}

// Looks only at the first line of each list.
bool TLocCustomLang::HasTabDelimitedData() {
    auto first = [this](int kind) {
        const TStrings& list = lists_[static_cast<size_t>(kind)];
        return list.Count() > 0 ? list.Get(0) : std::string();
    };
    auto tabs = [](const std::string& line) { return CountDelimiters(line, "\t"); };
    if (tabs(first(stDlgsCaptions)) > 0 || tabs(first(stLocales)) > 0)
        return true;
    // A key plus one trailing tab per language: with two languages, "Btn\tOK\tJa\t" holds 3 = 2 +
    // 1 tabs.
    for (int kind : {stCaptions, stLocales, stHints})
        if (!first(kind).empty() && tabs(first(kind)) == numOfLanguages_ + 1)
            return true;
    return false;
}

void TLocCustomLang::ReplaceDelimiter(char oldDelimiter, char newDelimiter) {
    for (int kind = 0; kind < StringsTypeCount; ++kind)
        if (TStrings* list = GetStringsOfType(kind))
            for (int i = 0; i < list->Count(); ++i) {
                std::string line = list->Get(i);
                // Replaces every occurrence, including bytes inside texts.
                std::replace(line.begin(), line.end(), oldDelimiter, newDelimiter);
                list->Put(i, line);
            }
    ReplaceInExtendedValues(oldDelimiter, newDelimiter);
}

// --- Exclusions
// ---------------------------------------------------------------------------------------

bool TLocCustomLang::IsPropertyExcluded(std::string_view componentName,
                                        std::string_view propertyPath) {
    auto holds = [](const TStrings& list, std::string_view name) {
        return list.IndexOf(name) >= 0;
    };
    // A dotted path is excluded when any part is: "Font.Name" matches an entry "Font" or "Name".
    // The loop stops at the first empty word.
    if (propertyPath.find('.') == std::string_view::npos) {
        if (holds(excludedProperties_, propertyPath))
            return true;
    } else {
        for (int n = 1;; ++n) {
            std::string part = ExtractWord(n, propertyPath, ".");
            if (part.empty())
                break;
            if (holds(excludedProperties_, part))
                return true;
        }
    }
    const std::string path(propertyPath);
    // Per-component exclusions read "Component.Path"; the Name property is always excluded.
    if (holds(smartExcludeProps_, std::string(componentName) + "." + path) || path == "Name")
        return true;
    // Class-wide exclusions read "!TClass.Path", e.g. "!TButton.Caption" for every TButton the
    // owner holds.
    if (Owner() != nullptr)
        if (TComponent* c = Owner()->FindComponent(componentName))
            return holds(smartExcludeProps_, "!" + c->ClassName() + "." + path);
    return false;
}

void TLocCustomLang::PurgeExcludedEntries() {
    auto excluded = [this](const char* name) { return excludedProperties_.IndexOf(name) >= 0; };
    if (excluded("Caption"))
        lists_[stCaptions].Clear();
    if (excluded("Hint"))
        lists_[stHints].Clear();
    if (excluded("DisplayLabel"))
        lists_[stDisplayLabels].Clear();
    // Excluding Font also clears the charset list.
    if (excluded("Font")) {
        lists_[stFonts].Clear();
        lists_[stCharSets].Clear();
    }
    if (excluded("Charset"))
        lists_[stCharSets].Clear();
    const std::string d(1, Delim());
    // Deletes from the end so the remaining indices stay valid.
    auto purge = [](TStrings& list, const std::function<bool(const std::string&)>& drop) {
        for (int i = list.Count() - 1; i >= 0; --i)
            if (drop(list.Get(i)))
                list.Delete(i);
    };
    for (const TPlainKind& k : PlainKinds)
        purge(lists_[static_cast<size_t>(k.Kind)], [&](const std::string& line) {
            return IsPropertyExcluded(GetField(line, Delim(), 0), k.Property);
        });
    // These entries read "Component.Property" before the first delimiter; words 1 and 2 give the
    // two names.
    for (int kind : {stMultiLines, stOtherStrings})
        purge(lists_[static_cast<size_t>(kind)], [&](const std::string& line) {
            return IsPropertyExcluded(ExtractWord(1, line, "." + d), ExtractWord(2, line, "." + d));
        });
    // For "Grid.Columns[0].Title" words 2 and 4 are Columns and Title; the entry goes when either
    // is excluded.
    purge(lists_[stCollections], [&](const std::string& line) {
        const std::string seps = ".[" + d;
        const std::string component = ExtractWord(1, line, seps);
        return IsPropertyExcluded(component, ExtractWord(2, line, seps)) ||
               IsPropertyExcluded(component, ExtractWord(4, line, seps));
    });
}

// Has effect only at design time, because DeleteComponentEntries returns otherwise.
void TLocCustomLang::PurgeDoNotTranslateEntries() {
    if (Owner() == nullptr)
        return;
    auto dropEntriesOf = [this](TComponent* component) {
        for (auto [kind, asKind] : ComponentListKinds)
            DeleteComponentEntries(&lists_[static_cast<size_t>(kind)], component, asKind, opRemove);
    };
    // Each line is tried as a component name, then as the owner's key, then as "!TClass" for every
    // component of that class.
    for (int i = 0; i < doNotTranslate_.Count(); ++i) {
        const std::string line = doNotTranslate_.Get(i);
        if (TComponent* c = Owner()->FindComponent(line))
            dropEntriesOf(c);
        else if (line == OwnerKey())
            dropEntriesOf(Owner());
        else if (StartsStr("!T", line))
            for (int k = 0; k < Owner()->ComponentCount(); ++k)
                if (Owner()->Components(k)->ClassName() == line.substr(1))
                    dropEntriesOf(Owner()->Components(k));
    }
}

// --- Components leaving and renamed
// -------------------------------------------------------------------

void TLocCustomLang::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Nothing is cleaned while this localiser is itself being destroyed.
    if (ComponentState().Contains(csDestroying))
        return;
    if (operation == opRemove && component == langDispatcher_) {
        langDispatcher_ = nullptr;
        linkedToDispatcher_ = false;
        UpdateResourceStrings(); // no test mode without a dispatcher
        return;
    }
    if (operation == opRemove && component == charSetSource_) {
        charSetSource_ = nullptr;
        return;
    }
    // Other localisers own no entries here.
    if (dynamic_cast<TLocCustomLang*>(component) != nullptr)
        return;
    if (operation == opRemove) {
        // Only removal drops the name from doNotTranslate_; for any other operation
        // DeleteComponentEntries returns without change.
        int at = doNotTranslate_.IndexOf(component->Name());
        if (at >= 0)
            doNotTranslate_.Delete(at);
    }
    for (auto [kind, asKind] : ComponentListKinds)
        DeleteComponentEntries(&lists_[static_cast<size_t>(kind)], component, asKind, operation);
    // Kind 7 makes smart-exclude keys match on "Name.".
    DeleteComponentEntries(&smartExcludeProps_, component, 7, operation);
    // Unnamed components are skipped, since the prefix "." would match nothing useful. Extended
    // identifiers are compared case-insensitively.
    if (operation == opRemove && !component->Name().empty()) {
        const std::string prefix = component->Name() + ".";
        for (int i = extended_->Count() - 1; i >= 0; --i)
            if (StartsText(prefix, extended_->Items(i)->Identifier()))
                extended_->Delete(i);
    }
}

void TLocCustomLang::DeleteComponentEntries(TStrings* list, TComponent* component, int kind,
                                            TOperation operation) {
    // Acts only on removal at design time, and only on a list whose first line is non-empty.
    if (operation != opRemove || !IsDesigning() || list == nullptr || list->Count() == 0 ||
        list->Get(0).empty())
        return;
    std::string prefix = component == Owner() ? OwnerKey() : component->Name();
    // Kinds 4, 7 and 9 key by "Component.", the rest by the delimiter: "Edit1\x01" spares entries
    // of Edit10.
    prefix += (kind == 4 || kind == 7 || kind == 9) ? '.' : Delim();
    // A thrown Exception stops deletion and leaves the lines not yet visited.
    try {
        for (int i = list->Count() - 1; i >= 0; --i)
            if (StartsStr(prefix, list->Get(i)))
                list->Delete(i);
    } catch (const Exception&) {
    }
}

void TLocCustomLang::RenameComponentEntries(const std::string& oldName,
                                            const std::string& newName) {
    std::string from = oldName, to = newName;
    // The owner's entries are keyed by class name, so renaming Form1 to Main rewrites TForm1 as
    // TMain.
    if (Owner() != nullptr && oldName == Owner()->Name()) {
        from = "T" + oldName;
        to = "T" + newName;
    }
    const std::string seps = "." + std::string(1, Delim());
    auto rename = [&](TStrings& list) {
        for (int i = 0; i < list.Count(); ++i) {
            const std::string line = list.Get(i);
            // The key runs up to the first '.' or delimiter, or the whole line when neither
            // occurs; it is compared case-insensitively.
            const size_t end = line.find_first_of(seps);
            // Only the first from.size() bytes are replaced: "Button1\x01OK\x01" becomes
            // "OkButton\x01OK\x01".
            if (SameText(line.substr(0, end), from))
                list.Put(i, to + line.substr(from.size()));
        }
    };
    for (TStringList& list : lists_)
        rename(list);
    rename(doNotTranslate_);
    rename(smartExcludeProps_);
    for (int i = 0; i < extended_->Count(); ++i) {
        TLocExtendedItem* item = extended_->Items(i);
        if (StartsText(from + ".", item->IdentifierText))
            item->IdentifierText = to + item->IdentifierText.substr(from.size());
    }
}

// --- Entries
// ---------------------------------------------------------------------------------------------

std::string TLocCustomLang::GetEntryText(TStrings* list, std::string_view key, int language) {
    // A missing list or key gives an empty string, the same as an empty text.
    if (list == nullptr)
        return {};
    for (int i = 0; i < list->Count(); ++i) {
        const std::string line = list->Get(i);
        // The first entry whose field 0 matches wins; language counts from 1, since field 0 is the
        // key.
        if (CompareTextLocale(GetField(line, Delim(), 0), key) != 0)
            continue;
        std::string text = GetField(line, Delim(), language);
        // Font and charset entries are never UTF-8, so they are returned as stored.
        if (storeAsUTF8_ && !text.empty() && list != &lists_[stCharSets] &&
            list != &lists_[stFonts])
            text = Utf8ToAnsiByCharSet(text, LanguageCharSet(language));
        return text;
    }
    return {};
}

void TLocCustomLang::PadAllEntries() {
    for (int kind : {stStrings, stDlgsCaptions, stLocales})
        PadEntries(lists_[static_cast<size_t>(kind)], numOfLanguages_, Delim());
}

void TLocCustomLang::RefreshStringCollections() {
    // The tables are built only at run time, matching Loaded.
    if (IsDesigning())
        return;
    BuildStringTable(*userStringTable_, lists_[stStrings], numOfLanguages_, Delim(), 0);
    if (HandleResourceStrings && Owner() != nullptr)
        BuildStringTable(*resourceStringTable_, lists_[stStrings], numOfLanguages_, Delim(),
                         resourceLanguageIndex_);
    UpdateResourceStrings();
}

bool TLocCustomLang::TestModeText(const std::string& text, std::string& distorted) {
    // Without a dispatcher test mode is off and distorted is left unchanged.
    return langDispatcher_ != nullptr && langDispatcher_->TestModeText(text, distorted);
}
