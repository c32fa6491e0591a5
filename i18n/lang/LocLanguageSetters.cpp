// The setters of the localiser's published properties and their loading and run-time rules.

#include "i18n/lang/LocCustomLang.h"
#include "i18n/lang/LocExtendedItems.h"
#include "i18n/lang/LocLangDispatcher.h"
#include "i18n/text/LocText.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

namespace {

// Sets the screen cursor for the life of the guard, when asked to and the screen shows the
// default cursor.
class TCursorGuard {
public:
    // The cursor is changed only when one is given (not -1), a screen exists and shows the default
    // cursor, and the component is not being designed; otherwise the guard does nothing and
    // restores nothing.
    TCursorGuard(int16_t cursor, bool designing) {
        if (cursor != -1 && Screen != nullptr && Screen->Cursor() == crDefault && !designing) {
            saved_ = Screen->Cursor();
            Screen->SetCursor(cursor);
            active_ = true;
        }
    }
    // Puts back the saved cursor, which the constructor's check makes crDefault, on every way out
    // of the scope, including early returns and exceptions.
    ~TCursorGuard() {
        if (active_ && Screen != nullptr)
            Screen->SetCursor(saved_);
    }
    // Copies are refused so the cursor is restored only once.
    TCursorGuard(const TCursorGuard&) = delete;
    TCursorGuard& operator=(const TCursorGuard&) = delete;

private:
    TCursor saved_ = crDefault;
    bool active_ = false;
};

// Returns the position of the first name that matches by AnsiSameText, or -1.
int IndexOfName(const TStrings& names, std::string_view name) {
    for (int i = 0; i < names.Count(); ++i)
        if (AnsiSameText(names.Get(i), name))
            return i;
    return -1;
}

} // namespace

void TLocCustomLang::SetActiveLanguage(int value) {
    if (value == activeLanguage_)
        return;
    // Out-of-range values are ignored while loading and otherwise raise ELanguageError, prefixed
    // by the owner's class name when there is an owner: value 5 with 3 languages gives "5 - is not
    // a valid property value!\rValue must be within [1..3]!".
    if (value < 1 || value > numOfLanguages_) {
        if (IsLoading())
            return;
        const std::string tail =
            "%d - is not a valid property value!\rValue must be within [1..%d]!";
        if (Owner() != nullptr)
            throw ELanguageError(
                Format("%s: " + tail, {Owner()->ClassName(), value, numOfLanguages_}));
        throw ELanguageError(Format(tail, {value, numOfLanguages_}));
    }
    // Clears the single-kind setting that SetListOfType makes before its own apply.
    OnlyStringsType = -1;
    // The guard keeps the changed cursor until the method returns, also when the handler refuses.
    TCursorGuard cursor(ChangingCursor, IsDesigning());
    if ((langDispatcher_ != nullptr || !IsLoading()) && IsDesigning())
        CollectTexts();
    // The handler may refuse by clearing allow. It is not asked while loading or while
    // DispatcherSwitching is set, and a refusal leaves activeLanguage_ unchanged.
    if (!IsLoading() && !DispatcherSwitching && OnLanguageChanging) {
        bool allow = true;
        OnLanguageChanging(this, value, allow);
        if (!allow)
            return;
    }
    activeLanguage_ = value;
    // While loading, only the number is stored: the name is not updated and nothing is applied.
    if (!IsLoading() && langNames_.Count() >= value)
        language_ = langNames_.Get(value - 1);
    if (!IsLoading())
        ApplyLanguage();
}

void TLocCustomLang::SetLanguage(const std::string& value) {
    if (value == language_)
        return;
    // An unknown name is appended to langNames_ while loading and is an error otherwise.
    if (IndexOfName(langNames_, value) < 0) {
        if (!IsLoading())
            throw ELanguageError("Language name shall be included in LangNames property!");
        langNames_.Add(value);
    }
    const std::string previous = language_;
    language_ = value;
    // Outside loading and TempHolder, the name is turned into its 1-based index, and
    // SetActiveLanguage does the switch, the handler call and the apply.
    if (!IsLoading() && !TempHolder) {
        const int language = IndexOfName(langNames_, value) + 1;
        SetActiveLanguage(language);
        // A refused change keeps the name of the language still shown.
        if (activeLanguage_ != language)
            language_ = previous;
    }
}

// Copies the given names unless they are this list itself. It then derives numOfLanguages_ from
// the count and pulls activeLanguage_ and language_ back inside that count.
void TLocCustomLang::SetLangNames(TStrings* value) {
    if (value != nullptr && value != &langNames_)
        langNames_.Assign(*value);
    // An empty list still names the one language a localiser always has.
    if (langNames_.Count() == 0)
        langNames_.Add("Language N1");
    numOfLanguages_ = langNames_.Count();
    if (activeLanguage_ > numOfLanguages_)
        activeLanguage_ = numOfLanguages_;
    if (langNames_.Count() >= activeLanguage_)
        language_ = langNames_.Get(activeLanguage_ - 1);
}

void TLocCustomLang::SetNumOfLanguages(int value) {
    if (value == numOfLanguages_)
        return;
    CheckNumOfLanguages(value);
    // Shrinking cuts each line of each list just after its (value + 1)th delimiter, the first one
    // closing the key. With value 2 and ";" as delimiter, "Key;a;b;c;" becomes "Key;a;b;". Lines
    // with fewer delimiters stay as they are.
    if (value < numOfLanguages_) {
        for (TStringList& list : lists_)
            for (int i = 0; i < list.Count(); ++i) {
                const std::string line = list.Get(i);
                size_t at = std::string::npos;
                int seen = 0;
                for (size_t k = 0; k < line.size() && seen <= value; ++k)
                    if (line[k] == Delim() && ++seen == value + 1)
                        at = k;
                if (at != std::string::npos)
                    list.Put(i, line.substr(0, at + 1));
            }
    }
    numOfLanguages_ = value;
    // At design time entries are padded at once. At run time they are padded only after the names
    // are fixed, and the string collections are refreshed as well.
    if (IsDesigning() && !IsLoading())
        PadAllEntries();
    // Names are added as "Language N" plus their position, or dropped from the end, until they
    // match the count.
    while (langNames_.Count() < numOfLanguages_)
        langNames_.Add("Language N" + IntToStr(langNames_.Count() + 1));
    while (langNames_.Count() > numOfLanguages_)
        langNames_.Delete(langNames_.Count() - 1);
    if (activeLanguage_ > numOfLanguages_) {
        activeLanguage_ = numOfLanguages_;
        language_ = langNames_.Get(activeLanguage_ - 1);
    }
    if (!IsDesigning() && !IsLoading()) {
        PadAllEntries();
        RefreshStringCollections();
    }
}

void TLocCustomLang::SetLangDelim(uint8_t value) {
    if (value == langDelim_)
        return;
    // Stored texts are rewritten from the old delimiter to the new one, except while loading, when
    // only the field changes.
    if (!IsLoading())
        ReplaceDelimiter(static_cast<char>(langDelim_), static_cast<char>(value));
    langDelim_ = value;
}

void TLocCustomLang::SetOptions(TLocLangOptions value) {
    if (value == options_)
        return;
    options_ = value;
    // Turning on loUseExtCommonStrings at design time empties the dialog captions and locales
    // lists.
    if (options_.Contains(loUseExtCommonStrings) && IsDesigning()) {
        lists_[stDlgsCaptions].Clear();
        lists_[stLocales].Clear();
    }
}

void TLocCustomLang::SetLangDispatcher(TLocLangDispatcher* value) {
    if (value == langDispatcher_)
        return;
    // The old dispatcher is unlinked only if this localiser was linked to it.
    if (langDispatcher_ != nullptr && linkedToDispatcher_) {
        linkedToDispatcher_ = false;
        langDispatcher_->UnlinkLocaliser(this);
    }
    langDispatcher_ = value;
    if (value != nullptr) {
        value->FreeNotification(this);
        // While loading, the language count and default-language settings are copied from the
        // dispatcher without linking. Afterwards, with an owner and without TempHolder, the
        // localiser is linked instead.
        if (IsLoading()) {
            numOfLanguages_ = value->NumOfLanguages();
            defaultLanguage_ = value->DefaultLanguage();
            useDefaultLanguage_ = value->UseDefaultLanguage();
        } else if (Owner() != nullptr && !TempHolder) {
            value->LinkLocaliser(this);
            linkedToDispatcher_ = true;
        }
    }
    // The test mode comes with the dispatcher.
    UpdateResourceStrings();
}

void TLocCustomLang::SetResourceLanguageIndex(uint16_t value) {
    if (value == resourceLanguageIndex_)
        return;
    // The range check is skipped while loading. Resorting the resource string table by the new
    // index is skipped both while loading and at design time.
    if (!IsLoading() && (value < 1 || value > numOfLanguages_))
        throw ELanguageError(
            Format("%d - is not a valid property value!\rValue must be within [1..%d]!",
                   {static_cast<int>(value), numOfLanguages_}));
    resourceLanguageIndex_ = value;
    if (!IsLoading() && !IsDesigning()) {
        resourceStringTable_->SetSortID(value);
        resourceStringTable_->Sort();
        UpdateResourceStrings();
    }
}

void TLocCustomLang::SetListOfType(int kind, TStrings* value) {
    TStrings* list = GetStringsOfType(kind);
    // A kind without a list, a null value, or the list itself is ignored. Dialog captions are only
    // assigned; other kinds set OnlyStringsType to the kind and then apply.
    if (list == nullptr || value == nullptr || value == list)
        return;
    list->Assign(*value);
    if (kind == stDlgsCaptions)
        return;
    OnlyStringsType = kind;
    ApplyLanguage();
}

// Like the other list setters below, it assigns the new list unless it is null or the list itself.
// Outside loading, it then recollects or purges even when nothing was assigned.
void TLocCustomLang::SetStringsTypes(TStrings* value) {
    if (value != nullptr && value != &stringsTypes_)
        stringsTypes_.Assign(*value);
    if (!IsLoading())
        CollectTexts();
}

void TLocCustomLang::SetSmartExcludeProps(TStrings* value) {
    if (value != nullptr && value != &smartExcludeProps_)
        smartExcludeProps_.Assign(*value);
    if (!IsLoading())
        CollectTexts();
}

void TLocCustomLang::SetDoNotTranslate(TStrings* value) {
    if (value != nullptr && value != &doNotTranslate_)
        doNotTranslate_.Assign(*value);
    if (!IsLoading())
        PurgeDoNotTranslateEntries();
}

void TLocCustomLang::SetExcludedProperties(TStrings* value) {
    if (value != nullptr && value != &excludedProperties_)
        excludedProperties_.Assign(*value);
    if (!IsLoading()) {
        PurgeExcludedEntries();
        CollectTexts();
    }
}

// Stored only when the list differs from DefaultExcludedProperties in count, or in any entry at
// the same position, compared exactly and in order.
bool TLocCustomLang::ExcludedPropertiesStored() const {
    if (excludedProperties_.Count() != static_cast<int>(DefaultExcludedProperties().size()))
        return true;
    for (int i = 0; i < excludedProperties_.Count(); ++i)
        if (excludedProperties_.Get(i) != DefaultExcludedProperties()[static_cast<size_t>(i)])
            return true;
    return false;
}

void TLocCustomLang::SetNeedAllDlgs(bool value) {
    if (value == needAllDlgs_)
        return;
    needAllDlgs_ = value;
    // Outside loading, the dialog captions are updated for the new setting.
    if (!IsLoading())
        UpdateDialogCaptions();
}

void TLocCustomLang::SetExtendedTranslations(TLocExtendedItems* value) {
    if (value != nullptr && value != extended_.get())
        extended_->Assign(value);
}

void TLocCustomLang::SetCharSetSource(TLocCustomLang* value) {
    if (value == charSetSource_)
        return;
    charSetSource_ = value;
    if (value != nullptr)
        value->FreeNotification(this);
}
