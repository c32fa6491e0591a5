// The localiser's side of extended translations: resolving identifiers to published
// properties, reading and writing them as text, applying and collecting the values.

#include "i18n/lang/LocCustomLang.h"
#include "i18n/lang/LocExtendedItems.h"
#include "i18n/lang/LocPropInfoList.h"
#include "i18n/text/LocCharSets.h"
#include "i18n/text/LocText.h"
#include "platform/classes/Properties.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Strings.h"

namespace {

// Properties read and written as texts: characters and strings of every width.
bool IsTextKind(TTypeKind kind) {
    return kind == tkChar || kind == tkString || kind == tkWChar || kind == tkLString ||
           kind == tkWString;
}

// No exception is caught here; a class property holding no string list gives null.
TStrings* StringListOf(TObject* object, const TPropInfo* info) {
    TPropValue value = info->Get(object);
    TStrings** list = std::get_if<TStrings*>(&value);
    return list ? *list : nullptr;
}

} // namespace

TObject* TLocCustomLang::ResolveIdentifierObject(std::string_view identifier,
                                                 std::string* propertyName) {
    const std::string id(identifier);
    size_t dot = id.find('.');
    if (Owner() == nullptr || dot == std::string::npos)
        return nullptr;
    // An identifier starting with the owner key and a dot starts at the owner itself; otherwise
    // its first part names a component of the owner.
    TObject* object = StartsStr(OwnerKey() + ".", id) ? static_cast<TObject*>(Owner())
                                                      : Owner()->FindComponent(id.substr(0, dot));
    std::string rest = id.substr(dot + 1);
    // Each middle part must name a class property, whose object replaces the current one; the last
    // part is returned as the property name. For "Button1.Font.Name", the walk goes from Button1
    // to its Font, leaving "Name".
    while (object != nullptr && (dot = rest.find('.')) != std::string::npos) {
        const std::string part = rest.substr(0, dot);
        const size_t open = part.find('[');
        const TPropInfo* info = GetPropInfo(object, part.substr(0, open));
        if (info == nullptr || info->Kind() != tkClass)
            return nullptr;
        TPropValue value = info->Get(object);
        TObject** next = std::get_if<TObject*>(&value);
        object = next ? *next : nullptr;
        // Brackets count only on a collection: "Columns[2]" reads Columns and then item 2, while
        // on any other object the index is ignored.
        if (auto* collection = dynamic_cast<TCollection*>(object);
            collection && open != std::string::npos) {
            const size_t close = part.find(']', open);
            // An index that is no number names no item, as one beyond the items does: its
            // conversion error would end the apply half-way, the form showing two languages.
            int index = -1;
            if (!TryStrToInt(part.substr(open + 1, close == std::string::npos ? std::string::npos
                                                                              : close - open - 1),
                             index))
                return nullptr;
            // An index below zero, or not below Count, resolves to null.
            object = index >= 0 && index < collection->Count() ? collection->Items(index) : nullptr;
        }
        rest = rest.substr(dot + 1);
    }
    if (propertyName != nullptr)
        *propertyName = rest;
    return object;
}

int TLocCustomLang::ExtendedPropertyKind(std::string_view identifier) {
    std::string name;
    TObject* object = ResolveIdentifierObject(identifier, &name);
    const TPropInfo* info =
        object ? TLocPropInfoList(object, AllPropertyKinds).Find(name) : nullptr;
    if (info == nullptr)
        return tkUnknown;
    // A class property counts only when it holds a string list, which is reported as tkClass; any
    // other object gives tkUnknown.
    if (info->Kind() == tkClass)
        return StringListOf(object, info) != nullptr ? tkClass : tkUnknown;
    return info->Kind();
}

std::string TLocCustomLang::ReadPropertyText(std::string_view identifier) {
    std::string name;
    TObject* object = ResolveIdentifierObject(identifier, &name);
    const TPropInfo* info = object ? GetPropInfo(object, name) : nullptr;
    if (info == nullptr)
        return {};
    // Each kind is turned into text: ordinals as integers, enumerations and sets by name, floats
    // with FloatToStr, string lists as comma text and strings in stored form. Other kinds give
    // empty.
    switch (info->Kind()) {
    case tkInteger:
    case tkInt64:
        return IntToStr(GetOrdProp(object, name));
    case tkEnumeration:
        return GetEnumProp(object, name);
    case tkFloat:
        return FloatToStr(GetFloatProp(object, name));
    case tkSet:
        return GetSetProp(object, name, false);
    case tkClass: {
        TStrings* list = StringListOf(object, info);
        if (list == nullptr)
            return {};
        const std::string text = list->CommaText();
        // Comma text is program UTF-8, so it is turned into the current charset unless entries are
        // stored as UTF-8, matching the other stored texts.
        return storeAsUTF8_ ? text : Utf8ToAnsiByCharSet(text, currentCharSet_);
    }
    default:
        return IsTextKind(info->Kind()) ? StoredPropertyText(object, name) : std::string();
    }
}

void TLocCustomLang::WritePropertyText(std::string_view identifier, const std::string& text) {
    std::string name;
    TObject* object = ResolveIdentifierObject(identifier, &name);
    const TPropInfo* info = object ? GetPropInfo(object, name) : nullptr;
    if (info == nullptr)
        return;
    // The program form is used only for string lists; text properties take the stored text, which
    // AssignStringProperty converts itself.
    const std::string programText = ToProgramText(text);
    try {
        switch (info->Kind()) {
        case tkInteger:
            SetOrdProp(object, name, StrToInt(text));
            break;
        case tkInt64:
            SetOrdProp(object, name, StrToInt64(text));
            break;
        case tkEnumeration:
            SetEnumProp(object, name, text);
            break;
        case tkFloat:
            SetFloatProp(object, name, StrToFloat(text));
            break;
        case tkSet:
            SetSetProp(object, name, text);
            break;
        case tkWString:
        case tkWChar:
        case tkString:
        case tkLString:
        case tkChar:
            // Through the one routine that sets texts, so that TranslationHook sees them.
            AssignStringProperty(object, info, text);
            break;
        case tkClass:
            if (TStrings* list = StringListOf(object, info)) {
                TStringList lines;
                lines.SetCommaText(programText);
                for (int i = 0; i < lines.Count(); ++i) {
                    if (i < list->Count())
                        list->Put(i, lines.Get(i));
                    else
                        list->Add(lines.Get(i));
                }
                while (list->Count() > lines.Count())
                    list->Delete(list->Count() - 1);
            }
            break;
        default:
            break;
        }
    } catch (const Exception&) {
        // A text that does not convert to the property leaves the property as it was.
    }
}

void TLocCustomLang::ApplyExtendedTranslations() {
    for (int i = 0; i < extended_->Count(); ++i) {
        TLocExtendedItem* item = extended_->Items(i);
        // Values has no key, so language n is field n - 1. The fallbacks follow in order: the
        // default language when useDefaultLanguage_ is set, then the test-mode form of the first
        // text, then the first text under ttGetDefault.
        std::string text = GetField(item->Values, Delim(), activeLanguage_ - 1);
        if (text.empty() && useDefaultLanguage_ && activeLanguage_ != defaultLanguage_)
            text = GetField(item->Values, Delim(), defaultLanguage_ - 1);
        std::string distorted;
        if (text.empty() && activeLanguage_ > 1 &&
            TestModeText(GetField(item->Values, Delim(), 0), distorted))
            text = distorted;
        if (text.empty() && TranslateType == ttGetDefault)
            text = GetField(item->Values, Delim(), 0);
        // An empty text leaves the property untouched, so the form keeps what it already shows.
        if (!text.empty())
            WritePropertyText(item->Identifier(), text);
    }
}

void TLocCustomLang::CollectExtendedTranslations() {
    // The loop runs from the end so that deleting items whose identifier no longer resolves keeps
    // the remaining indices valid.
    for (int i = extended_->Count() - 1; i >= 0; --i) {
        TLocExtendedItem* item = extended_->Items(i);
        if (ResolveIdentifierObject(item->Identifier(), nullptr) == nullptr) {
            extended_->Delete(i);
            continue;
        }
        const std::string current = ReadPropertyText(item->Identifier());
        // A property still equal to the active language's stored text leaves the item as it is.
        if (current == GetField(item->Values, Delim(), activeLanguage_ - 1))
            continue;
        std::string values;
        // Values is rebuilt with numOfLanguages_ fields, and only the active one is replaced. With
        // ';' as delimiter, three languages, active language 2, "a;b;c;" and current "x" give
        // "a;x;c;".
        for (int l = 1; l <= numOfLanguages_; ++l)
            values +=
                (l == activeLanguage_ ? current : GetField(item->Values, Delim(), l - 1)) + Delim();
        item->Values = values;
    }
}

void TLocCustomLang::ReplaceInExtendedValues(char oldByte, char newByte) {
    for (int i = 0; i < extended_->Count(); ++i) {
        std::string& values = extended_->Items(i)->Values;
        // Every occurrence of the byte in every item's values is replaced, delimiters included.
        std::replace(values.begin(), values.end(), oldByte, newByte);
    }
}

std::string TLocCustomLang::BuildLanguageValues(const std::string& text, int language) const {
    std::string values;
    // Example with ';' as delimiter and three languages: language 2 and "T" give ";T;;".
    for (int l = 1; l <= numOfLanguages_; ++l)
        values += (l == language ? text : std::string()) + Delim();
    return values;
}

void TLocCustomLang::RebindExtendedItems() {
    for (int i = extended_->Count() - 1; i >= 0; --i) {
        TLocExtendedItem* item = extended_->Items(i);
        // The first part of the stored identifier chooses the component: the owner key names the
        // owner, and anything else names a component found by name. Items naming neither are
        // deleted.
        const std::string first = item->IdentifierText.substr(0, item->IdentifierText.find('.'));
        TComponent* component = first == OwnerKey() ? Owner() : Owner()->FindComponent(first);
        if (component == nullptr)
            extended_->Delete(i);
        else
            item->IdentifierComponent = component;
    }
}
