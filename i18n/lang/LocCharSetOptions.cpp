// Per-language charsets, UTF-8 storage of the lists and the smaller language options.

#include "i18n/lang/LocCustomLang.h"
#include "i18n/lang/LocExtendedItems.h"
#include "i18n/lang/LocLangDispatcher.h"
#include "i18n/lang/LocTemporary.h"
#include "i18n/text/LocCharSets.h"
#include "i18n/text/LocText.h"
#include "platform/classes/Properties.h"
#include "platform/rtl/CodePage.h"

// Gets the charset of one language (1-based). With no owner, or while TempHolder is set, it reads
// the first CharSets entry with the active language switched to the requested one; TTemporary puts
// the old value back on return. Otherwise it reads the owner's entry for that language. If the
// name is empty, it asks the dispatcher for a charset source, but only once, while none is set,
// and then reads that source's owner entry. A name that CharSetOfName cannot resolve gives a
// negative value, which becomes DEFAULT_CHARSET.
uint8_t TLocCustomLang::LanguageCharSet(int language) {
    std::string name;
    if (Owner() == nullptr || TempHolder) {
        TTemporary<int> active(activeLanguage_, language);
        name = GetTextAt(&lists_[stCharSets], 0, false);
    } else {
        name = GetEntryText(&lists_[stCharSets], OwnerKey(), language);
    }
    if (name.empty() && charSetSource_ == nullptr && langDispatcher_ != nullptr) {
        // Another form's localiser on the same dispatcher supplies the charsets.
        SetCharSetSource(langDispatcher_->CharSetSourceFor(this));
    }
    if (name.empty() && charSetSource_ != nullptr)
        name = charSetSource_->GetEntryText(&charSetSource_->lists_[stCharSets],
                                            charSetSource_->OwnerKey(), language);
    int charSet = CharSetOfName(name);
    return charSet < 0 ? DEFAULT_CHARSET : static_cast<uint8_t>(charSet);
}

void TLocCustomLang::RebuildLangCharSets() {
    // Slot i-1 holds language i, so with 3 languages, languages 1..3 fill slots 0..2. With zero
    // languages the vector stays empty.
    langCharSets_.assign(static_cast<size_t>(numOfLanguages_), DEFAULT_CHARSET);
    for (int i = 1; i <= numOfLanguages_; ++i)
        langCharSets_[static_cast<size_t>(i - 1)] = LanguageCharSet(i);
}

void TLocCustomLang::UpdateCharSets() {
    // The rebuild comes first so that currentCharSet_ follows the present CharSets list; for
    // example, active language 2 takes slot 1.
    RebuildLangCharSets();
    // An active language outside the languages has no charset of its own.
    currentCharSet_ =
        activeLanguage_ >= 1 && activeLanguage_ <= static_cast<int>(langCharSets_.size())
            ? langCharSets_[static_cast<size_t>(activeLanguage_ - 1)]
            : DEFAULT_CHARSET;
}

// Returns the property's text in stored form. A null object or a missing property gives an empty
// string.
std::string TLocCustomLang::StoredPropertyText(TObject* object, std::string_view property) {
    if (object == nullptr)
        return {};
    const TPropInfo* info = GetPropInfo(object, property);
    if (info == nullptr)
        return {};
    // Program text is Unicode; stored texts are UTF-8 or the active language's code page. A
    // character property holds a Windows-1251 byte or one UTF-16 unit.
    std::string text;
    if (info->Kind() == tkChar)
        text = Cp1251ToUtf8(std::string(1, static_cast<char>(GetOrdProp(object, property))));
    else if (info->Kind() == tkWChar)
        text = Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(GetOrdProp(object, property))));
    else if (info->Kind() == tkWString)
        text = Utf16ToUtf8(GetWideStrProp(object, property));
    else
        text = GetStrProp(object, property);
    // Non-UTF-8 storage uses currentCharSet_, so it is only right once UpdateCharSets has run for
    // the active language.
    return storeAsUTF8_ ? text : Utf8ToAnsiByCharSet(text, currentCharSet_);
}

void TLocCustomLang::SetStoreAsUTF8(bool value) {
    // While loading, the flag only records the form the lists were read in; nothing is converted.
    if (IsLoading()) {
        storeAsUTF8_ = value;
        return;
    }
    if (value == storeAsUTF8_)
        return;
    // Texts are converted before the flag changes, so the lists and the flag agree afterwards.
    ConvertStoredTexts(value);
    storeAsUTF8_ = value;
}

std::string TLocCustomLang::ConvertLanguageText(const std::string& text, int language,
                                                bool toUtf8) {
    // Uses the cached charset when the language is in range. Otherwise it computes it through
    // LanguageCharSet on every call, for example for language 0 or before the cache is built.
    const uint8_t charSet = language >= 1 && language <= static_cast<int>(langCharSets_.size())
                                ? langCharSets_[static_cast<size_t>(language - 1)]
                                : LanguageCharSet(language);
    return toUtf8 ? AnsiToUtf8ByCharSet(text, charSet) : Utf8ToAnsiByCharSet(text, charSet);
}

std::string TLocCustomLang::ConvertEntryLine(const std::string& line, bool toUtf8) {
    // Keeps field 0 (the key) as it is, converts fields 1..numOfLanguages_ and ends each with a
    // delimiter. For example, with 2 languages "K|a|b" becomes "K|" + conv(a) + "|" + conv(b) +
    // "|". Fields past the language count are not carried over.
    std::string rebuilt = GetField(line, Delim(), 0) + Delim();
    for (int l = 1; l <= numOfLanguages_; ++l)
        rebuilt += ConvertLanguageText(GetField(line, Delim(), l), l, toUtf8) + Delim();
    return rebuilt;
}

std::string TLocCustomLang::ConvertEntryTexts(const std::string& line, bool toUtf8) {
    // Each text between the delimiters, whatever their number; the key and the delimiters
    // stay where they are.
    std::string rebuilt;
    size_t start = 0;
    // The field index is the language number, so the n-th text after the key is converted with
    // language n's charset. For example, "K|a|b" keeps "K" and converts a as language 1 and b as
    // language 2; no trailing delimiter is added.
    for (int field = 0;; ++field) {
        const size_t end = line.find(Delim(), start);
        // When no delimiter follows, substr with npos takes the rest of the line.
        const std::string text = line.substr(start, end == std::string::npos ? end : end - start);
        rebuilt += field == 0 ? text : ConvertLanguageText(text, field, toUtf8);
        if (end == std::string::npos)
            return rebuilt;
        rebuilt += Delim();
        start = end + 1;
    }
}

// Values carry no key, so field l-1 is language l. The result always has numOfLanguages_ fields,
// each followed by a delimiter.
std::string TLocCustomLang::ConvertValues(const std::string& values, bool toUtf8) {
    std::string rebuilt;
    for (int l = 1; l <= numOfLanguages_; ++l)
        rebuilt += ConvertLanguageText(GetField(values, Delim(), l - 1), l, toUtf8) + Delim();
    return rebuilt;
}

void TLocCustomLang::ConvertListTexts(TStrings& list, int kind, bool toUtf8) {
    if (kind == stFonts || kind == stCharSets)
        return; // charset and font names are never converted
    for (int i = 0; i < list.Count(); ++i)
        list.Put(i, ConvertEntryTexts(list.Get(i), toUtf8));
}

void TLocCustomLang::ConvertStoredTexts(bool toUtf8) {
    // Rebuilt so the conversion uses the charsets of the current CharSets list, not a stale cache.
    RebuildLangCharSets();
    // Font and charset names are skipped; LanguageCharSet must go on reading the CharSets list as
    // it is.
    for (int kind = 0; kind < ListKindCount; ++kind) {
        if (kind == stFonts || kind == stCharSets)
            continue;
        TStrings& list = lists_[static_cast<size_t>(kind)];
        for (int i = 0; i < list.Count(); ++i)
            list.Put(i, ConvertEntryLine(list.Get(i), toUtf8));
    }
    // At run time the string tables built from the Strings list are rebuilt with the converted
    // texts. The resource table is rebuilt only when this localiser handles resource strings.
    if (!IsDesigning()) {
        BuildStringTable(*userStringTable_, lists_[stStrings], numOfLanguages_, Delim(), 0);
        if (HandleResourceStrings && ResStringLocaliser() == this)
            BuildStringTable(*resourceStringTable_, lists_[stStrings], numOfLanguages_, Delim(),
                             resourceLanguageIndex_);
        UpdateResourceStrings();
    }
    for (int i = 0; i < extended_->Count(); ++i) {
        TLocExtendedItem* item = extended_->Items(i);
        item->Values = ConvertValues(item->Values, toUtf8);
    }
}

// Unlike SetStoreAsUTF8, this converts even while loading.
void TLocCustomLang::TakeStorageForm(bool utf8) {
    if (utf8 == storeAsUTF8_)
        return;
    ConvertStoredTexts(utf8);
    storeAsUTF8_ = utf8;
}

std::string TLocCustomLang::FileTextToStored(const std::string& text, bool fileUtf8, int language) {
    // Same form or empty text needs no work. Otherwise the cache is rebuilt if it is shorter than
    // the language count, and the text is converted toward the stored form.
    if (fileUtf8 == storeAsUTF8_ || text.empty())
        return text;
    if (static_cast<int>(langCharSets_.size()) < numOfLanguages_)
        RebuildLangCharSets();
    return ConvertLanguageText(text, language, storeAsUTF8_);
}

void TLocCustomLang::SetDefaultLanguage(int value) {
    // While loading the number of languages may not have been read yet: Loaded checks it.
    if (IsLoading() || (value >= 1 && value <= numOfLanguages_))
        defaultLanguage_ = value;
}

std::string TLocCustomLang::TextWithDefault(std::string_view text, char delimiter,
                                            int language) const {
    std::string field = GetField(text, delimiter, language);
    // Falls back only when the field is empty, the option is set and the language is not already
    // the default. For example, language 3 with an empty field and default 1 returns field 1.
    if (field.empty() && useDefaultLanguage_ && language != defaultLanguage_)
        field = GetField(text, delimiter, defaultLanguage_);
    return field;
}

void TLocCustomLang::SetAutoSkipEmpties(bool value) {
    if (value == autoSkipEmpties_)
        return;
    autoSkipEmpties_ = value;
    // Switching it on collects the texts at once, except while loading.
    if (value && !IsLoading())
        CollectTexts();
}

void TLocCustomLang::SetChangeLocales(bool value) {
    if (value == changeLocales_)
        return;
    changeLocales_ = value;
    TStrings& locales = lists_[stLocales];
    // Default locale entries are added only when switching on with an empty list; existing entries
    // are kept, and switching off leaves the list alone.
    if (value && locales.Count() == 0)
        for (int i = 0; i < LocaleItemCount; ++i)
            locales.Add(DefaultLocaleEntry(i));
}
