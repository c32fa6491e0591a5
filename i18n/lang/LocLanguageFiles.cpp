// Loading one language of an external translation file into a column of the tables.

#include "i18n/ini/LocIniFile.h"
#include "i18n/lang/LocCustomLang.h"
#include "i18n/lang/LocExtendedItems.h"
#include "i18n/lang/LocFileText.h"
#include "i18n/lang/LocTemporary.h"
#include "i18n/text/LocText.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

namespace {

// Field `column` (from 1) of a file value whose texts are separated by delimiter.
std::string FileField(const std::string& value, const std::string& delimiter, int column) {
    // Skips column − 1 delimiters; if one is missing, or the delimiter is empty and column is
    // above 1, the field is empty. With value "a|b|c", delimiter "|" and column 2, the first find
    // gives 1, start becomes 2, end is 3, and "b" goes through TextFromFile.
    size_t start = 0;
    for (int i = 1; i < column; ++i) {
        const size_t at = delimiter.empty() ? std::string::npos : value.find(delimiter, start);
        if (at == std::string::npos)
            return {};
        start = at + delimiter.size();
    }
    const size_t end = delimiter.empty() ? std::string::npos : value.find(delimiter, start);
    // An end of npos is passed as the length, so the last field runs to the end of the value; with
    // an empty delimiter, column 1 is the whole value.
    return TextFromFile(value.substr(start, end == std::string::npos ? end : end - start));
}

} // namespace

// Returns the 1-based position of languageName among the file's language names, the first match
// winning, and sets column to its 1-based position in langNames_. A language the localiser lacks
// is appended to langNames_ and counted in numOfLanguages_, so column becomes the new last one: a
// file naming "English" and "German", read for "German" by a localiser with only "English",
// returns 2 and sets column to 2. A name not in the file returns 0, or throws when
// DoRaiseExceptions is set.
int TLocCustomLang::FileLanguageColumn(TLocMemIniFile& ini, const std::string& fileName,
                                       const std::string& languageName, int& column) {
    TStringList names;
    ReadFileLanguageNames(ini, names);
    int fileColumn = 0;
    for (int i = 0; i < names.Count() && fileColumn == 0; ++i)
        if (names.Get(i) == languageName)
            fileColumn = i + 1;
    if (fileColumn == 0) {
        if (DoRaiseExceptions)
            throw Exception(languageName + " not found in " + fileName);
        return 0;
    }
    column = IndexOfLanguage(langNames_, languageName) + 1;
    if (column == 0) {
        ++numOfLanguages_;
        langNames_.Add(languageName);
        column = langNames_.Count();
    }
    return fileColumn;
}

void TLocCustomLang::LoadLanguageTypeFromIni(int kind, TLocMemIniFile& ini, int fileColumn,
                                             int column) {
    TStrings* list = GetStringsOfType(kind);
    const std::string d = FileDelimiter(ini);
    const bool fileUtf8 = ini.ReadFlag(FileOptionsSection, "IsUTF8File", false);
    const std::string prefix = OwnerKey() + ".";
    TStringList keys, values;
    // Keys and values of the kind's section are listed separately and paired by index, so
    // keys.Get(i) belongs with values.Get(i).
    ini.ListKeys(FileSectionName(kind), keys);
    ini.ListValues(FileSectionName(kind), values);
    // present indexes the keys already in the list, so a key found there only has its column
    // replaced. A key added here is recorded too, so a key repeated in the file updates the new
    // line instead of adding a second one.
    TEntryKeyIndex present(*list, Delim());
    for (int i = 0; i < keys.Count(); ++i) {
        std::string key = keys.Get(i);
        // Only keys of this localiser's owner, written as owner key and a dot, are taken; the
        // prefix is cut off later to give the entry key.
        if (!StartsStr(prefix, key))
            continue;
        if (kind == stCollections || kind == stListView_TreeView_Items)
            key = KeyFromFile(key);
        // The file's text in our storage form (the file may be UTF-8 and we not, or the other
        // way round).
        const std::string text =
            FileTextToStored(FileField(values.Get(i), d, fileColumn), fileUtf8, column);
        const std::string entryKey = key.substr(prefix.size());
        if (present.Contains(entryKey)) {
            SetStoredEntryText(list, text, column, entryKey);
        } else {
            list->Add(entryKey + Delim() + BuildLanguageValues(text, column));
            present.Add(entryKey);
        }
    }
    ApplyLoadedKind(list, kind);
}

void TLocCustomLang::LoadLanguageExtendedFromIni(TLocMemIniFile& ini, int fileColumn, int column) {
    const std::string d = FileDelimiter(ini);
    const bool fileUtf8 = ini.ReadFlag(FileOptionsSection, "IsUTF8File", false);
    const std::string prefix = OwnerKey() + ".";
    TStringList keys, values;
    ini.ListKeys("Extended", keys);
    ini.ListValues("Extended", values);
    for (int i = 0; i < keys.Count(); ++i) {
        const std::string key = keys.Get(i);
        // Keys of other owners and keys ending in "_TypeKind" are skipped.
        if (!StartsStr(prefix, key) || EndsText("_TypeKind", key))
            continue;
        const std::string text =
            FileTextToStored(FileField(values.Get(i), d, fileColumn), fileUtf8, column);
        const std::string identifier = key.substr(prefix.size());
        // An existing item keeps its other languages: with numOfLanguages_ 3, column 2, ";" as
        // Delim() and Values "a;b;c;", the loop builds "a;T;c;" for text "T", each field followed
        // by the delimiter.
        if (TLocExtendedItem* item = extended_->FindByIdentifier(identifier)) {
            std::string newValues;
            for (int n = 1; n <= numOfLanguages_; ++n)
                newValues +=
                    (n == column ? text : GetField(item->Values, Delim(), n - 1)) + Delim();
            item->Values = newValues;
        } else {
            // A new item gets its text in column and its property type from ExtendedPropertyKind
            // for its identifier.
            item = extended_->Add();
            item->SetIdentifier(identifier);
            item->Values = BuildLanguageValues(text, column);
            item->PropertyType = static_cast<TTypeKind>(ExtendedPropertyKind(identifier));
        }
    }
    // While LoadLanguageFromFile holds FileBusy, the language is not applied here; that method
    // applies it once, after all kinds are loaded.
    if (!FileBusy)
        ApplyLanguage();
}

// Shared by the three file loaders. Nothing happens for a missing file, an empty language name, or
// a language the file does not name.
void TLocCustomLang::LoadFileLanguage(const std::string& fileName, const std::string& languageName,
                                      const std::function<void(TLocMemIniFile&, int, int)>& load) {
    if (!FileExists(fileName) || languageName.empty())
        return;
    // The file is read once, whatever load does with it.
    TLocMemIniFile ini(fileName);
    int column = 0;
    const int fileColumn = FileLanguageColumn(ini, fileName, languageName, column);
    if (fileColumn == 0)
        return;
    // An Exception thrown by load is swallowed here, but one thrown by FileLanguageColumn is
    // outside this try and reaches the caller.
    try {
        load(ini, fileColumn, column);
    } catch (const Exception&) {
    }
}

void TLocCustomLang::LoadLanguageTypeFromFile(int kind, const std::string& fileName,
                                              const std::string& languageName) {
    // A kind without a list is not loaded at all.
    if (GetStringsOfType(kind) == nullptr)
        return;
    LoadFileLanguage(fileName, languageName, [&](TLocMemIniFile& ini, int fileColumn, int column) {
        LoadLanguageTypeFromIni(kind, ini, fileColumn, column);
    });
}

void TLocCustomLang::LoadLanguageExtendedFromFile(const std::string& fileName,
                                                  const std::string& languageName) {
    LoadFileLanguage(fileName, languageName, [&](TLocMemIniFile& ini, int fileColumn, int column) {
        LoadLanguageExtendedFromIni(ini, fileColumn, column);
    });
}

void TLocCustomLang::LoadLanguageFromFile(const std::string& fileName,
                                          const std::string& languageName) {
    // busy sets FileBusy to true, so the extended load leaves applying the language to the end of
    // this method.
    TTemporary<bool> busy(FileBusy, true);
    // The file is read once; each kind's load, and the extended translations', swallow their
    // own errors, as each does when loaded alone.
    LoadFileLanguage(fileName, languageName, [&](TLocMemIniFile& ini, int fileColumn, int column) {
        // Each load runs in its own try, so a failing kind does not stop the later kinds or the
        // extended translations.
        auto swallowing = [](const std::function<void()>& load) {
            try {
                load();
            } catch (const Exception&) {
            }
        };
        for (int kind = 0; kind < StringsTypeCount; ++kind)
            if (GetStringsOfType(kind) != nullptr)
                swallowing([&] { LoadLanguageTypeFromIni(kind, ini, fileColumn, column); });
        swallowing([&] { LoadLanguageExtendedFromIni(ini, fileColumn, column); });
    });
    // Whether or not the file gave anything (it may be missing, or not name the language), the
    // lists are prepared and the language applied again.
    for (int kind = 0; kind < StringsTypeCount; ++kind)
        if (TStrings* list = GetStringsOfType(kind))
            PrepareList(list, kind);
    RefreshStringCollections();
    ApplyLanguage();
}
