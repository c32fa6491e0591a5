/*
 * Reads and writes translation project files: a fixed header, a two-byte entry count, a two-byte
 * length of the fixed language names, those names as Windows-1251 text, then one index entry per
 * form class, then each form's localiser as a streamed component. Each index entry holds a
 * two-byte name length, the name and a four-byte stream offset, all little-endian. Loading scans
 * the index for the owner's class name, reads the stored localiser into a fresh object of the
 * target's class and copies its tables across; loading a single kind goes through a temporary
 * holder. TFieldReader checks every field against the bytes that remain and raises
 * ELocProjectFileError with a fault kind and an offset. The localiser's own project-file methods
 * use the dispatcher's manager when the file names match, then refresh the string collections.
 */
#include "i18n/lang/LPBFileManager.h"

#include "i18n/lang/LocCustomLang.h"
#include "i18n/lang/LocExtendedItems.h"
#include "i18n/lang/LocLangDispatcher.h"
#include "i18n/lang/LocTemporary.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Strings.h"

namespace {

// Reads little-endian fields of a project file, each checked against the bytes that remain.
class TFieldReader {
public:
    // The size is taken once here, so every later check measures against the stream as it was when
    // the reader was made.
    explicit TFieldReader(TStream& stream) : stream_(stream), size_(stream.Size()) {}

    std::string Bytes(int64_t count, const char* what) {
        const int64_t at = stream_.Position();
        // Compares the count with the bytes left, e.g. size 100, position 96, count 6: 6 > 4, so
        // it throws and names the field and offset 96.
        if (count > size_ - at)
            throw ELocProjectFileError(
                Format("Translation project file cut short: %s at offset %d", {what, at}),
                TLPBFault::Truncated, at);
        return stream_.ReadBytes(count);
    }
    uint16_t Word(const char* what) {
        const std::string b = Bytes(2, what);
        // Low byte first: bytes 0x34 0x12 give 0x1234.
        return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | static_cast<uint8_t>(b[1]) << 8);
    }
    uint32_t DWord(const char* what) {
        const std::string b = Bytes(4, what);
        uint32_t v = 0;
        // Walks from the last byte down, shifting each earlier byte in below it, so bytes 78 56 34
        // 12 give 0x12345678.
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<uint8_t>(b[static_cast<size_t>(i)]);
        return v;
    }
    int64_t Size() const { return size_; }

private:
    TStream& stream_;
    int64_t size_;
};

// Appends the lowest `bytes` bytes of value, least significant first, the order TFieldReader reads
// back; higher bytes are dropped, so callers check ranges before calling.
void PutWord(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// Moves the first entry from the second on that begins with prefix to the top.
void MoveOwnEntryFirst(TStrings& list, const std::string& prefix) {
    // Starts at index 1, so an entry already at the top stays there, and only the first match
    // moves.
    for (int i = 1; i < list.Count(); ++i)
        if (StartsStr(prefix, list.Get(i))) {
            list.Move(i, 0);
            return;
        }
}

} // namespace

bool IsProjectFileName(std::string_view fileName) {
    // The extension is upper-cased first, so ".lpb" and ".Lpb" match as well.
    return UpperCase(ExtractFileExt(fileName)) == ".LPB";
}

const std::string& TLPBFileManager::FileHeader() {
    // The explicit length keeps the trailing zero byte in the string, so ReadHeader, which keeps
    // the zero it stops at, compares equal only when that zero was read too.
    static const std::string header("LPB file: TLocLang binary translation data\0", 43);
    return header;
}

// HeaderText starts as the standard header; SaveToStream writes FileHeader() itself, not
// HeaderText.
TLPBFileManager::TLPBFileManager() : HeaderText(FileHeader()) {
    FixedLanguageNames.SetSorted(true);
    FixedLanguageNames.SetDuplicates(dupIgnore);
}

TLPBFileManager::~TLPBFileManager() {
    ClearLocalisers();
}

void TLPBFileManager::ClearLocalisers() {
    Localisers.clear();
}

// A deep copy: each localiser is streamed out and read back as a new component, so the destination
// gets objects of its own; a component read back that is not a TLocCustomLang is freed by its
// unique_ptr.
void TLPBFileManager::AssignTo(TPersistent* dest) {
    auto* other = dynamic_cast<TLPBFileManager*>(dest);
    if (other == nullptr) {
        TPersistent::AssignTo(dest);
        return;
    }
    other->HeaderText = HeaderText;
    other->FixedLanguageNames.Assign(FixedLanguageNames);
    other->OwnerNames.Assign(OwnerNames);
    other->CommentsFile = CommentsFile;
    // The destination's old localisers go before the copies are added, so assigning twice does not
    // pile up entries.
    other->ClearLocalisers();
    for (const auto& localiser : Localisers) {
        TMemoryStream copy;
        WriteComponentToStream(copy, localiser.get());
        copy.SetPosition(0);
        TReader reader(copy);
        std::unique_ptr<TComponent> read(reader.ReadRootComponent(nullptr));
        if (auto* lang = dynamic_cast<TLocCustomLang*>(read.get())) {
            // Ownership moves from read to Localisers only after the cast has succeeded.
            read.release();
            other->Localisers.emplace_back(lang);
        }
    }
}

// Makes an unowned component of like's class, flagged TempHolder so that ApplyLanguage returns at
// once for it; when like has an owner the holder is also inserted into that owner's components,
// while the returned unique_ptr decides its lifetime.
std::unique_ptr<TLocCustomLang> TLPBFileManager::CreateHolder(TLocCustomLang* like) {
    std::unique_ptr<TLocCustomLang> holder(
        static_cast<TLocCustomLang*>(like->ClassType()->CreateComponent(nullptr)));
    holder->TempHolder = true;
    if (like->Owner() != nullptr)
        like->Owner()->InsertComponent(holder.get());
    return holder;
}

void TLPBFileManager::LoadFromFile(TLocCustomLang* localiser, const std::string& ownerClassName,
                                   const std::string& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
    LoadFromStream(localiser, ownerClassName, stream);
}

void TLPBFileManager::ReadHeader(TStream& stream) {
    // Bytes up to the first zero (never more than the header holds, never into the last two
    // bytes of the file) must be the header.
    std::string read;
    const int64_t size = stream.Size();
    // Stops before the last two bytes of the stream, after HeaderText.size() bytes, or after a
    // zero; e.g. a 10-byte stream yields at most 8 bytes and cannot equal the 43-byte header.
    while (stream.Position() < size - 2 && read.size() < HeaderText.size()) {
        const char c = stream.ReadValue<char>();
        read += c;
        if (c == '\0')
            break;
    }
    if (read != HeaderText)
        throw ELocProjectFileError("Unrecognized stream format!", TLPBFault::Header, 0);
}

void TLPBFileManager::LoadFromStream(TLocCustomLang* localiser, const std::string& ownerClassName,
                                     TStream& stream) {
    // Rewinds first, so the header is read from position 0 whatever position the stream was left
    // at.
    stream.SetPosition(0);
    ReadHeader(stream);
    TFieldReader in(stream);
    const int entries = in.Word("the entry count");
    const uint16_t fixedLength = in.Word("the length of the fixed languages");
    FixedLanguageNames.Clear();
    // The names are Windows-1251 bytes converted to UTF-8 and split into lines; the list is sorted
    // and ignores duplicates, so a name repeated in the file appears once.
    FixedLanguageNames.SetText(Cp1251ToUtf8(in.Bytes(fixedLength, "the fixed languages")));
    // Each index entry before the match is read in full to keep the reader aligned; entries after
    // the match are never read. When no name matches, the loop ends with only FixedLanguageNames
    // changed and the localiser untouched.
    for (int e = 0; e < entries; ++e) {
        const uint16_t nameLength = in.Word("an entry's name length");
        const std::string name = in.Bytes(nameLength, "an entry's name");
        const uint32_t offset = in.DWord("an entry's offset");
        if (name != ownerClassName)
            continue;
        // An offset equal to the stream size is refused too, since nothing could be read from
        // there.
        if (offset >= in.Size())
            throw ELocProjectFileError(
                Format("Translation project file: the localiser of %s would start at offset %d, "
                       "past the end of the file (%d bytes)",
                       {name, static_cast<int64_t>(offset), in.Size()}),
                TLPBFault::Offset, static_cast<int64_t>(offset));
        // The class is registered when unknown; a registered class of the same name that is not
        // the localiser's own type raises the class fault.
        TClass cls = GetClass(localiser->ClassName());
        if (cls == nullptr) {
            RegisterClass(localiser->ClassType());
            cls = GetClass(localiser->ClassName());
        }
        if (cls != localiser->ClassType()) {
            const std::string where =
                localiser->Owner() != nullptr
                    ? localiser->Owner()->ClassName() + "." + localiser->Name()
                    : localiser->Name();
            throw ELocProjectFileError(
                Format("Unable to obtain %s class reference for %s! Please be sure you don't mix "
                       "two class libraries in the same application.",
                       {localiser->ClassName(), where}),
                TLPBFault::Class, static_cast<int64_t>(offset));
        }
        // The stored localiser is read into a holder of our class and freed once its tables
        // are copied, so that repeated loads leave nothing behind.
        std::unique_ptr<TLocCustomLang> stored(
            static_cast<TLocCustomLang*>(cls->CreateComponent(nullptr)));
        // While both are in scope, the stored object and the target are flagged TempHolder, which
        // makes ApplyLanguage return at once during the read and the copy.
        TTemporary<bool> storedHolder(stored->TempHolder, true);
        TTemporary<bool> targetHolder(localiser->TempHolder, true);
        // The offset is a position in the stream as a whole, as SaveToStream writes it.
        stream.SetPosition(offset);
        TReader reader(stream);
        reader.ReadRootComponent(stored.get());
        CopyTables(localiser, stored.get());
        // Only the first index entry with the owner's name is loaded.
        return;
    }
}

void TLPBFileManager::CopyTables(TLocCustomLang* target, TLocCustomLang* stored) {
    target->storeAsUTF8_ = stored->storeAsUTF8_;
    // Tables stored with the tab delimiter (the declared default, so never written as such)
    // read with the delimiter of a new localiser; they are converted as loading a form would.
    if (stored->Delim() != '\t' && stored->HasTabDelimitedData())
        stored->ReplaceDelimiter('\t', stored->Delim());
    // The stored language delimiter is changed to the target's before any table is copied, so the
    // copied tables split the same way as the target's own.
    if (stored->LangDelim() != target->LangDelim())
        stored->SetLangDelim(target->LangDelim());
    // E.g. an owner key "Form1" with delimiter ';' gives the prefix "Form1;".
    const std::string ownPrefix = target->OwnerKey() + target->Delim();
    for (int kind = 0; kind < StringsTypeCount; ++kind) {
        TStrings* to = target->GetStringsOfType(kind);
        TStrings* from = stored->GetStringsOfType(kind);
        if (to == nullptr || from == nullptr)
            continue;
        to->Assign(*from);
        // For these four kinds the owner's own entry is moved to index 0, where OwnerText,
        // OwnerFont and ApplyTypeTexts look for it.
        if (kind == stCaptions || kind == stHints || kind == stFonts || kind == stCharSets)
            MoveOwnEntryFirst(*to, ownPrefix);
    }
    target->SetLangNames(stored->LangNames());
    // The extended items are rebuilt from scratch; each PropertyType comes from the target's
    // answer for the identifier, not from the stored item.
    TLocExtendedItems* items = target->ExtendedTranslations();
    items->Clear();
    for (int i = 0; i < stored->ExtendedTranslations()->Count(); ++i) {
        const TLocExtendedItem* from = stored->ExtendedTranslations()->Items(i);
        TLocExtendedItem* item = items->Add();
        item->SetIdentifier(from->Identifier());
        item->PropertyType =
            static_cast<TTypeKind>(target->ExtendedPropertyKind(from->Identifier()));
        item->Values = from->Values;
    }
}

void TLPBFileManager::LoadKindFromFile(int kind, const std::string& fileName,
                                       const std::string& ownerClassName,
                                       TLocCustomLang* localiser) {
    // The whole stored localiser is read into a holder, then only one kind is copied; if the file
    // has no entry for the owner, the holder's list is copied as the holder was created.
    std::unique_ptr<TLocCustomLang> holder = CreateHolder(localiser);
    LoadFromFile(holder.get(), ownerClassName, fileName);
    TStrings* from = holder->GetStringsOfType(kind);
    TStrings* to = localiser->GetStringsOfType(kind);
    // When either side has no list of this kind, the localiser keeps its own.
    if (from == nullptr || to == nullptr)
        return;
    to->Assign(*from);
    // The stored localiser's texts join ours in our storage form.
    if (holder->StoreAsUTF8() != localiser->StoreAsUTF8())
        localiser->ConvertListTexts(*to, kind, localiser->StoreAsUTF8());
}

// Every body is streamed first so that its size is known and the index offsets can be worked out
// before anything is written.
void TLPBFileManager::SaveToStream(
    TStream& stream, const std::vector<std::pair<std::string, TLocCustomLang*>>& forms,
    const TStrings& fixedLanguageNames) {
    const std::string fixed = Utf8ToCp1251(fixedLanguageNames.Text());
    // Both counts are stored in two bytes, so 65535 is the most each may be.
    if (forms.size() > 0xFFFF || fixed.size() > 0xFFFF)
        throw EWriteError("Too many forms or fixed languages for a translation project file");
    std::vector<std::string> bodies;
    std::string index;
    int64_t indexSize = 0;
    for (const auto& [name, localiser] : forms) {
        if (name.size() > 0xFFFF)
            throw EWriteError("Form class name too long for a translation project file");
        TMemoryStream body;
        WriteComponentToStream(body, localiser);
        body.SetPosition(0);
        bodies.push_back(body.ReadToEnd());
        // Each index entry takes two bytes of length, the name and four bytes of offset; e.g.
        // "TForm1" takes 2 + 6 + 4 = 12.
        indexSize += 2 + static_cast<int64_t>(name.size()) + 4;
    }
    const int64_t start = stream.Position();
    // The first body starts after the header, four bytes of counts, the fixed text and the index;
    // e.g. 20 bytes of fixed names and one form "TForm1" give 43 + 4 + 20 + 12 = 79.
    int64_t offset = static_cast<int64_t>(FileHeader().size()) + 4 +
                     static_cast<int64_t>(fixed.size()) + indexSize;
    for (size_t i = 0; i < forms.size(); ++i) {
        PutWord(index, static_cast<uint32_t>(forms[i].first.size()), 2);
        index += forms[i].first;
        // Offsets are counted from where writing began, and each body start must fit the four-byte
        // field.
        if (start + offset > 0xFFFFFFFFLL)
            throw EWriteError("Translation project file larger than 4 GB");
        PutWord(index, static_cast<uint32_t>(start + offset), 4);
        offset += static_cast<int64_t>(bodies[i].size());
    }
    std::string head = FileHeader();
    PutWord(head, static_cast<uint32_t>(forms.size()), 2);
    PutWord(head, static_cast<uint32_t>(fixed.size()), 2);
    // Header, counts, fixed names and index go out in one write, then the bodies in index order,
    // matching the offsets just computed.
    stream.WriteBytes(head + fixed + index);
    for (const std::string& body : bodies)
        stream.WriteBytes(body);
}

// --- The localiser's project-file operations
// ------------------------------------------------------

void TLocCustomLang::LoadFromProjectFile(const std::string& fileName) {
    // Without an owner there is no owner key to look up in the index, so nothing is loaded.
    if (Owner() == nullptr)
        return;
    // When the dispatcher's file name matches ignoring case, its manager does the load, so its
    // FixedLanguageNames take the file's list; otherwise a local manager is used and discarded.
    TLPBFileManager* shared =
        langDispatcher_ != nullptr && SameText(langDispatcher_->FileName(), fileName)
            ? langDispatcher_->ProjectFileManager()
            : nullptr;
    if (shared != nullptr) {
        shared->LoadFromFile(this, OwnerKey(), fileName);
    } else {
        TLPBFileManager manager;
        manager.LoadFromFile(this, OwnerKey(), fileName);
    }
    RefreshStringCollections();
    ApplyLanguage();
}

void TLocCustomLang::LoadKindFromProjectFile(int kind, const std::string& fileName) {
    // A fresh manager each time; only a stStrings load refreshes the string collections, and the
    // language is not re-applied here.
    TLPBFileManager manager;
    manager.LoadKindFromFile(kind, fileName, OwnerKey(), this);
    if (kind == stStrings)
        RefreshStringCollections();
}
