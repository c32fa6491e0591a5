// The stored tables: the byte-block property "TranslationData" that holds every list as text
// lines, each list under a header naming its kind.

#include "i18n/lang/LocCustomLang.h"
#include "i18n/lang/LocExtendedItems.h"
#include "i18n/lang/LocFileText.h"
#include "i18n/lang/LocWideStringsAdapter.h"
#include "i18n/text/LocCharSets.h"
#include "i18n/text/LocLines.h"
#include "i18n/text/LocText.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Writer.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace {

const std::string UnicodeSuffix = "_Unicode";

// The kind a header line names (plain or "_Unicode", letter case ignored), or -1.
int HeaderKind(std::string_view line, bool& unicode) {
    // The flag is only ever set, never cleared, so once any header names a "_Unicode" kind, the
    // whole read reports Unicode.
    for (int kind = 0; kind < StringsTypeCount; ++kind) {
        const std::string& name = StringsTypeName(kind);
        if (SameIdent(line, name))
            return kind;
        if (SameIdent(line, name + UnicodeSuffix)) {
            unicode = true;
            return kind;
        }
    }
    return -1;
}

// Lines end at CR, LF or CR LF; a NUL byte ends the text, unless NUL is the delimiter of the
// entries (then it is one of their bytes).
std::vector<std::string> SplitLines(std::string_view text, char delim) {
    // Example with '|' as delimiter: "A\0B" reads as "A" alone; with NUL as delimiter, the NUL
    // stays inside the entry.
    if (delim != '\0')
        text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(i, end - i));
        i = end;
        // CR LF counts as one break and a final break adds no empty line, so "A\r\nB\r\n" gives
        // {"A","B"}; LF CR gives an empty line between.
        if (i < text.size() && text[i] == '\r')
            ++i;
        if (i < text.size() && text[i] == '\n')
            ++i;
    }
    return lines;
}

std::string WideToCodePage(std::u16string_view wide) {
    return WideToAnsiByCharSet(wide, DEFAULT_CHARSET);
}

} // namespace

void TLocCustomLang::DefineProperties(TFiler* filer) {
    TComponent::DefineProperties(filer);
    // An emptied list of excluded properties is stored as an empty list, so that it does not
    // come back with the default names; the reader reads it through the published list.
    filer->DefineProperty(
        "ExcludedProperties.Strings",
        [this](TReader* reader) {
            reader->ReadListBegin();
            excludedProperties_.Clear();
            while (!reader->EndOfList())
                excludedProperties_.Add(reader->ReadString());
            reader->ReadListEnd();
        },
        [](TWriter* writer) {
            writer->WriteListBegin();
            writer->WriteListEnd();
        },
        excludedProperties_.Count() == 0 && ExcludedPropertiesStored());
    filer->DefineBinaryProperty(
        "TranslationData", [this](TStream& s) { ReadTranslationData(s); },
        [this](TStream& s) { WriteTranslationData(s); }, TranslationDataStored(filer->Ancestor()));
}

bool TLocCustomLang::TranslationDataStored(TPersistent* ancestor) {
    auto* other = dynamic_cast<TLocCustomLang*>(ancestor);
    // With no ancestor, or an ancestor that is not a localiser, the data is always stored.
    if (ancestor == nullptr)
        return true;
    if (other == nullptr)
        return true;
    for (int kind = 0; kind < StringsTypeCount; ++kind) {
        TStrings* mine = GetStringsOfType(kind);
        TStrings* theirs = other->GetStringsOfType(kind);
        // A kind whose list is missing on either side is not compared; the data is stored only
        // when some kind's text differs.
        if (mine != nullptr && theirs != nullptr && mine->Text() != theirs->Text())
            return true;
    }
    return false;
}

void TLocCustomLang::WriteTranslationData(TStream& stream) {
    for (int kind = 0; kind < StringsTypeCount; ++kind) {
        TStrings* list = GetStringsOfType(kind);
        if (list == nullptr)
            continue;
        // The header is written even for an empty list.
        stream.WriteBytes(StringsTypeName(kind) + "\r\n");
        std::string text;
        for (int i = 0; i < list->Count(); ++i)
            text += TextToFile(list->Get(i)) + "\r\n";
        if (list->Count() > 0)
            stream.WriteBytes(text);
    }
}

void TLocCustomLang::ReadTranslationData(TStream& stream) {
    const std::string bytes = stream.ReadToEnd();
    std::string text;
    std::u16string wide;
    // A non-zero second byte means 8-bit text; a zero second byte is taken as UTF-16 little-endian
    // text whose first character is ASCII. Fewer than two bytes leaves both texts empty, so no
    // list is touched.
    if (bytes.size() >= 2 && bytes[1] != '\0') {
        text = bytes;
    } else if (bytes.size() >= 2) {
        // UTF-16 little-endian; an odd last byte belongs to no code unit.
        wide.resize(bytes.size() / 2);
        for (size_t i = 0; i < wide.size(); ++i)
            wide[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                            static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        text = WideToCodePage(wide.substr(0, wide.find(u'\0')));
    }
    // The first pass fills every kind from the code-page lines and tells whether any header was a
    // Unicode one.
    bool unicode = ReadEntryLines(SplitLines(text, Delim()), nullptr);
    UpdateCharSets();
    if (!unicode)
        return;
    // For Unicode data, each extended item's values are rebuilt from its wide values: a
    // placeholder key and the language delimiter go in front so the texts fall in fields 1 onward,
    // and substr(2) drops that key part again.
    for (int i = 0; i < extended_->Count(); ++i) {
        TLocExtendedItem* item = extended_->Items(i);
        std::u16string line = u" ";
        line += static_cast<char16_t>(langDelim_);
        line += item->WideValues;
        item->Values = WideLineToStored(line).substr(2);
    }
    // The second pass refills the lists from the full wide text, matching headers through their
    // code-page form while each entry is converted language by language.
    TLocWideStringsAdapter adapter;
    adapter.SetText(wide);
    std::vector<std::u16string> wideLines;
    std::vector<std::string> headers;
    for (int i = 0; i < adapter.Count(); ++i) {
        wideLines.push_back(adapter.Strings(i));
        headers.push_back(WideToCodePage(adapter.Strings(i)));
    }
    ReadEntryLines(headers, &wideLines);
}

bool TLocCustomLang::ReadEntryLines(const std::vector<std::string>& lines,
                                    const std::vector<std::u16string>* wide) {
    bool unicode = false;
    TStrings* current = nullptr;
    // Lists are emptied at their header when designing, when the owner is not inherited, or when
    // TempHolder is set; otherwise the read entries merge into what is already there.
    const bool clear = IsDesigning() || !IsInheritedOwner || TempHolder;
    for (size_t i = 0; i < lines.size(); ++i) {
        int kind = HeaderKind(lines[i], unicode);
        if (kind >= 0) {
            // A header on the last line ends the read without clearing its list.
            if (i + 1 == lines.size())
                break;
            current = GetStringsOfType(kind);
            // Fonts and CharSets keep what the first pass read.
            if (wide != nullptr && (kind == stFonts || kind == stCharSets))
                current = nullptr;
            if (current != nullptr && clear)
                current->Clear();
            continue;
        }
        if (current == nullptr)
            continue;
        // i indexes both vectors, so headers and wideLines must hold the same lines in the same
        // order.
        AddReadEntry(*current, TextFromFile(wide ? WideLineToStored((*wide)[i]) : lines[i]));
    }
    return unicode;
}

void TLocCustomLang::AddReadEntry(TStrings& list, std::string line) {
    if (IsInheritedOwner && !TempHolder) {
        // An entry whose key already exists is merged into that entry at its position instead of
        // being added.
        int at = FindEntryByKey(list, line, Delim());
        if (at >= 0) {
            std::string merged = MergeEntry(list.Get(at), line, Delim());
            list.Delete(at);
            list.Insert(at, merged);
            return;
        }
    }
    // The entry keyed by the owner is put first.
    if (Owner() != nullptr && StartsStr(OwnerKey() + Delim(), line))
        list.Insert(0, line);
    else
        list.Add(line);
}

std::string TLocCustomLang::WideLineToStored(std::u16string_view wideLine) {
    // The character-set table must have one entry per language before it is indexed below.
    if (static_cast<int>(langCharSets_.size()) < numOfLanguages_)
        RebuildLangCharSets();
    const char16_t delim = static_cast<char16_t>(langDelim_);
    std::string stored = GetField(WideToCodePage(wideLine), Delim(), 0) + Delim();
    // Fields 1 to numOfLanguages_ each become UTF-8 or that language's character set and are each
    // ended by the delimiter; e.g. u"K|a|b" with '|' gives "K|a|b|".
    for (int i = 1; i <= numOfLanguages_; ++i) {
        std::u16string field = GetWideField(wideLine, delim, i);
        stored += storeAsUTF8_
                      ? Utf16ToUtf8(field)
                      : WideToAnsiByCharSet(field, langCharSets_[static_cast<size_t>(i - 1)]);
        stored += Delim();
    }
    return stored;
}
