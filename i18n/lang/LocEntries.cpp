// Reading and writing single entries: look-ups with the language options, writing one text into
// an entry, deleting a property's entries, and the property helpers the engine sets texts with.

#include "i18n/lang/LocCustomLang.h"
#include "i18n/lang/LocEngineSupport.h"
#include "i18n/lang/LocLangDispatcher.h"
#include "i18n/lang/LocTemporary.h"
#include "i18n/text/LocCharSets.h"
#include "i18n/text/LocText.h"
#include "platform/classes/Properties.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

// Reads and writes the localiser's entries, which are lines holding a key followed by one
// delimited field per language. Look-ups go through RawTextAt, GetTextAt and LookupText. For a
// shared list these may hand the request to another localiser of the dispatcher, guarded by
// answeringForAnother; otherwise they take the active language's field, with test-mode and
// first-language fallbacks. Writes pass from SetEntryText to SetStoredEntryText to PutEntryField:
// the text is turned into stored form first and, for the strings list, the string tables are
// updated too. The remaining helpers convert between stored and program text and set published
// string properties through AssignStringProperty, which calls TranslationHook.
TTranslationHook TranslationHook;
std::atomic<int> ResIdLimit{0};

namespace {

// Set while another localiser answers for a shared list: it answers from its own list, so that
// two localisers with the option never ask each other in turn.
bool answeringForAnother = false;

// True when the line's key (field 0) equals the key, ignoring case.
bool KeyIs(std::string_view line, char delimiter, std::string_view key) {
    // When the line holds no delimiter, find gives npos and substr takes the whole line as the
    // key.
    const size_t end = line.find(delimiter);
    return CompareTextLocale(line.substr(0, end), key) == 0;
}

} // namespace

// The index of the list among the localiser's own lists is its kind. Any list this localiser does
// not own, including another localiser's list, gives -1, so the shared-list options never match
// it.
int TLocCustomLang::KindOfList(const TStrings* list) const {
    for (int k = 0; k < ListKindCount; ++k)
        if (list == &lists_[static_cast<size_t>(k)])
            return k;
    return -1;
}

bool TLocCustomLang::IsSharedList(const TStrings* list) const {
    const int kind = KindOfList(list);
    return (options_.Contains(loUseExtCommonStrings) &&
            (kind == stLocales || kind == stDlgsCaptions)) ||
           (options_.Contains(loUseExtUDStrings) && kind == stStrings);
}

// With the shared-list options, the dispatcher's first other localiser whose list of the same
// kind holds entries answers; the localiser itself never asks itself again, and answers from its
// own list when no other one has entries. Null when the own list answers.
TLocCustomLang* TLocCustomLang::SharedListSource(TStrings* list) {
    // While answeringForAnother is set, this localiser is already answering for another one, so it
    // answers from its own list instead of asking onward. Without the check, two localisers with
    // the option would keep handing the request back and forth.
    if (!IsSharedList(list) || langDispatcher_ == nullptr || answeringForAnother)
        return nullptr;
    const int kind = KindOfList(list);
    for (TLocCustomLang* other : langDispatcher_->Localisers())
        if (other != this && other->GetStringsOfType(kind)->Count() > 0)
            return other;
    return nullptr;
}

std::string TLocCustomLang::RawTextAt(TStrings* list, int index, bool fallBack) {
    if (list == nullptr)
        return {};
    const int kind = KindOfList(list);
    // Only the common-strings option hands index look-ups over; user strings under
    // loUseExtUDStrings are read here from the own list.
    if (options_.Contains(loUseExtCommonStrings) && (kind == stLocales || kind == stDlgsCaptions)) {
        // A list shared through the dispatcher has no text without one.
        if (langDispatcher_ == nullptr)
            return {};
        if (TLocCustomLang* source = SharedListSource(list)) {
            TTemporary<bool> guard(answeringForAnother, true);
            // The index is used unchanged in the other localiser's list, so both lists are relied
            // on to hold the same entries in the same order.
            return source->RawTextAt(source->GetStringsOfType(kind), index, fallBack);
        }
    }
    if (index < 0 || index >= list->Count())
        return {};
    const std::string line = list->Get(index);
    // Field 0 is the key, so language n is field n; with fallBack an empty text becomes the first
    // language's text.
    std::string text = GetField(line, Delim(), activeLanguage_);
    if (text.empty() && fallBack)
        text = GetField(line, Delim(), 1);
    return text;
}

std::string TLocCustomLang::GetTextAt(TStrings* list, int index, bool fallBack) {
    std::string text = RawTextAt(list, index, fallBack);
    // Charset names are never converted (they choose the conversion themselves).
    if (storeAsUTF8_ && !text.empty() && list != &lists_[stCharSets] && list != &lists_[stFonts])
        text = Utf8ToAnsiByCharSet(text, LanguageCharSet(activeLanguage_));
    return text;
}

// Gives the test-mode form of the line's first-language text, or empty when that text is empty or
// TestModeText produces none.
std::string TLocCustomLang::TestModeLanguage1Text(std::string_view line) {
    std::string distorted;
    const std::string first = GetField(line, Delim(), 1);
    if (!first.empty() && TestModeText(first, distorted))
        return distorted;
    return {};
}

std::string TLocCustomLang::LookupText(TStrings* list, std::string_view identifier, bool fallBack) {
    if (list == nullptr)
        return {};
    if (IsSharedList(list)) {
        // As for GetTextAt: a list shared through the dispatcher has no text without one.
        if (langDispatcher_ == nullptr)
            return {};
        if (TLocCustomLang* source = SharedListSource(list)) {
            TTemporary<bool> guard(answeringForAnother, true);
            return source->LookupText(source->GetStringsOfType(KindOfList(list)), identifier,
                                      fallBack);
        }
    }
    const bool strings = list == &lists_[stStrings];
    // At run time the user strings are answered from userStringTable_ rather than from the list
    // lines; while designing, the list itself is searched like any other.
    if (strings && !IsDesigning()) {
        std::string text = userStringTable_->TextByName(identifier, activeLanguage_);
        // Only a name missing from the table raises; a name present with an empty text goes on to
        // the test-mode and first-language fallbacks.
        if (text.empty() && DoRaiseExceptions && userStringTable_->IndexOfName(identifier) < 0)
            throw ELanguageError(Format("String identifier \"%s\" not found!", {identifier}));
        std::string distorted;
        if (text.empty() && activeLanguage_ > 1 &&
            TestModeText(userStringTable_->TextByName(identifier, 1), distorted))
            text = distorted;
        if (text.empty() && fallBack)
            text = userStringTable_->TextByName(identifier, 1);
        return text;
    }
    // Lines are searched in order, and the first whose key matches answers, even with an empty
    // text. Lines without any delimiter hold no fields and are skipped.
    for (int i = 0; i < list->Count(); ++i) {
        const std::string line = list->Get(i);
        if (line.find(Delim()) == std::string::npos || !KeyIs(line, Delim(), identifier))
            continue;
        std::string text = GetField(line, Delim(), activeLanguage_);
        if (text.empty() && activeLanguage_ != 1)
            text = TestModeLanguage1Text(line);
        if (text.empty() && fallBack)
            text = GetField(line, Delim(), 1);
        // Stored UTF-8 is turned into the active language's charset, giving callers the same form
        // as GetTextAt.
        if (storeAsUTF8_ && !text.empty())
            text = Utf8ToAnsiByCharSet(text, LanguageCharSet(activeLanguage_));
        return text;
    }
    // Raised only when no line's key matches; a matching line with an empty text returns empty
    // instead.
    if (DoRaiseExceptions)
        throw ELanguageError(Format("String identifier \"%s\" not found!", {identifier}));
    return {};
}

void TLocCustomLang::SetEntryText(TStrings* list, const std::string& text, int language,
                                  const std::string& key) {
    // Language numbers start at 1, since field 0 of a line is its key; zero or a negative number
    // writes nothing.
    if (list == nullptr || language < 1)
        return;
    SetStoredEntryText(list,
                       storeAsUTF8_ ? AnsiToUtf8ByCharSet(text, LanguageCharSet(language)) : text,
                       language, key);
}

void TLocCustomLang::SetStoredEntryText(TStrings* list, const std::string& stored, int language,
                                        const std::string& key) {
    if (list == nullptr || language < 1)
        return;
    if (list == &lists_[stStrings] && !IsDesigning()) {
        // Every item of both tables whose name matches the key, ignoring case, is updated, not
        // only the first.
        for (TLocStringsCollection* table : {userStringTable_.get(), resourceStringTable_.get()})
            for (int i = 0; i < table->Count(); ++i) {
                TLocStringsCollectionItem* item = table->Items(i);
                if (CompareTextLocale(item->StringName, key) != 0)
                    continue;
                // Texts holds one text per language from index 0, so it is padded with empty texts
                // until index language - 1 exists. For language 3 and one existing text, two empty
                // texts are added and the third is then replaced.
                while (item->Texts.Count() < language)
                    item->Texts.Add("");
                item->Texts.Put(language - 1, stored);
            }
    }
    PutEntryField(list, stored, language, key);
    if (list == &lists_[stStrings])
        UpdateResourceStrings();
}

void TLocCustomLang::PutEntryField(TStrings* list, const std::string& storedText, int language,
                                   std::string_view key) {
    if (list == nullptr || language < 1)
        return;
    const char d = Delim();
    // Every line whose key matches is rewritten; when none matches, no line is added.
    for (int i = 0; i < list->Count(); ++i) {
        const std::string line = list->Get(i);
        if (!KeyIs(line, d, key))
            continue;
        // The positions of the language-th and the (language+1)-th delimiters.
        size_t open = std::string::npos, close = std::string::npos;
        int seen = 0;
        for (size_t k = 0; k < line.size(); ++k)
            if (line[k] == d) {
                ++seen;
                if (seen == language)
                    open = k;
                else if (seen == language + 1) {
                    close = k;
                    break;
                }
            }
        std::string rebuilt;
        if (close != std::string::npos) {
            // Example with ';' as delimiter: for "K;a;b;" and language 2, open is 3 and close is
            // 5, so the field between them is replaced, giving "K;a;T;".
            rebuilt = line.substr(0, open + 1) + storedText + line.substr(close);
        } else {
            // A short entry is padded up to the field, so the text lands in its own column.
            rebuilt = open != std::string::npos ? line.substr(0, open + 1) : line;
            const int have = CountDelimiters(rebuilt, std::string_view(&d, 1));
            // Example: "K;a;" with language 3 has no third delimiter. The line keeps its 2
            // delimiters, one more is added, and the text follows with a closing delimiter, giving
            // "K;a;;T;".
            rebuilt.append(static_cast<size_t>(std::max(0, language - have)), d);
            rebuilt += storedText;
            rebuilt += d;
        }
        list->Put(i, rebuilt);
    }
}

void TLocCustomLang::DeleteEntries(TStrings* list, std::string_view key, int kind,
                                   std::string_view propertyName) {
    if (list == nullptr)
        return;
    // For multi-line and other-string kinds, the prefix is the key, a dot, the property name and
    // the delimiter. For collections it is the key, a dot and the property name with no delimiter,
    // so every item line of that property matches. For other kinds it is the key and the
    // delimiter.
    std::string prefix(key);
    if (kind == stMultiLines || kind == stOtherStrings)
        prefix += "." + std::string(propertyName) + Delim();
    else if (kind == stCollections)
        prefix += "." + std::string(propertyName);
    else
        prefix += Delim();
    // The scan runs from the end so that deleting keeps the remaining indices valid. For any kind
    // but collections, only the last matching line is deleted, and the method then returns.
    for (int i = list->Count() - 1; i >= 0; --i)
        if (StartsStr(prefix, list->Get(i))) {
            list->Delete(i);
            if (kind != stCollections)
                return;
        }
}

std::string TLocCustomLang::ToProgramText(const std::string& stored) const {
    // Stored UTF-8 is already program text; otherwise the stored bytes are read in
    // currentCharSet_, which ToStoredText also uses for the reverse.
    return storeAsUTF8_ ? stored : AnsiToUtf8ByCharSet(stored, currentCharSet_);
}

std::string TLocCustomLang::ToStoredText(const std::string& program) const {
    return storeAsUTF8_ ? program : Utf8ToAnsiByCharSet(program, currentCharSet_);
}

std::string TLocCustomLang::FontNameToProgram(const std::string& stored) const {
    // Font names are converted with currentCharSet_ whether or not entries are stored as UTF-8.
    return AnsiToUtf8ByCharSet(stored, currentCharSet_);
}

std::string TLocCustomLang::FontNameToStored(const std::string& program) const {
    return Utf8ToAnsiByCharSet(program, currentCharSet_);
}

std::string TLocCustomLang::GetStringPropertyByName(TComponent* component, std::string_view name) {
    if (component == nullptr || GetPropInfo(component, name) == nullptr)
        return {};
    return StoredPropertyText(component, name);
}

void TLocCustomLang::SetStringPropertyByName(TComponent* component, std::string_view name,
                                             const std::string& text) {
    if (component == nullptr)
        return;
    if (const TPropInfo* info = GetPropInfo(component, name))
        AssignStringProperty(component, info, text);
}

void TLocCustomLang::AssignStringProperty(TObject* object, const TPropInfo* property,
                                          const std::string& text) {
    const TTypeKind kind = property ? property->Kind() : tkUnknown;
    // Only string and character properties are set; a null property gives tkUnknown and nothing is
    // done.
    if (object == nullptr || (!loc_engine::IsStringKind(kind) && kind != tkChar && kind != tkWChar))
        return;
    std::string programText = ToProgramText(text);
    // When TranslationHook is assigned, it is called with the object, the property and the program
    // text before the property is set.
    if (TranslationHook)
        TranslationHook(object, property, programText);
    if (kind == tkWString) {
        property->Set(object, Utf8ToUtf16(programText));
    } else if (kind == tkChar || kind == tkWChar) {
        // A character property takes a text of one character (a Windows-1251 byte, or one
        // UTF-16 unit); any other text leaves it as it was.
        const std::u16string wide = Utf8ToUtf16(programText);
        std::string narrow;
        if (kind == tkWChar && wide.size() == 1)
            property->Set(object, int64_t{wide[0]});
        else if (kind == tkChar && TryUtf8ToCp1251(programText, narrow) && narrow.size() == 1)
            property->Set(object, int64_t{static_cast<unsigned char>(narrow[0])});
    } else {
        property->Set(object, programText);
    }
}

std::string TLocCustomLang::GetFontName(TComponent* component) {
    const TPropInfo* info = component ? GetPropInfo(component, "Font") : nullptr;
    // Font must be a published class property; otherwise the name is empty, as it also is when the
    // font object is null.
    if (info == nullptr || info->Kind() != tkClass)
        return {};
    TObject* font = GetObjectProp(component, "Font");
    return font != nullptr ? GetStrProp(font, "Name") : std::string();
}

uint8_t TLocCustomLang::GetFontCharset(TComponent* component) {
    const TPropInfo* info = component ? GetPropInfo(component, "Font") : nullptr;
    if (info == nullptr || info->Kind() != tkClass)
        return 0;
    TObject* font = GetObjectProp(component, "Font");
    return font != nullptr ? static_cast<uint8_t>(GetOrdProp(font, "Charset")) : 0;
}

bool TLocCustomLang::IsOwnerTranslated() {
    // A localiser without an owner counts as translated; otherwise the owner's key must not be
    // listed in doNotTranslate_.
    return Owner() == nullptr || doNotTranslate_.IndexOf(OwnerKey()) < 0;
}

TStringList& TLocCustomLang::HoldingList() {
    // The list is created on the first call and kept for later calls, owned by the localiser.
    if (!holdingList_)
        holdingList_ = std::make_unique<TStringList>();
    return *holdingList_;
}

void TLocCustomLang::SetEntryTextOf(TStrings*& list, const std::string& text, int language,
                                    const std::string& key) {
    SetEntryText(list, text, language, key);
}
