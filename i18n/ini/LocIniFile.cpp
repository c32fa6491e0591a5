/*
 * Builds typed reads and writes (numbers, flags, dates, times, floats) on plain text reads and
 * writes, and gives an in-memory store for them. TLocMemIniFile keeps sections, and the keys
 * within each section, sorted by CompareTextLocale order, so lookups and inserts use binary search
 * with LessName. A file or stream is parsed into that store, edits change it and set modified_,
 * and SaveFile writes every section back in one atomic file write. Duplicate key names can exist
 * within a section; the first one in sorted order is the one read.
 */
#include "i18n/ini/LocIniFile.h"

#include "i18n/text/LocText.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace {

// Indexed by the flag: WriteFlag stores "1" or "0", and ReadFlag reads any nonzero number back as
// true.
const char* const FlagTexts[2] = {"0", "1"};

// Reads a date-like value; def for an empty text or a text the conversion rejects.
template <class F>
TDateTime ReadConverted(TLocCustomIniFile& ini, std::string_view section, std::string_view key,
                        TDateTime def, F convert) {
    // ReadText's default is empty text, so a missing key and an empty value both fall back to def.
    std::string text = ini.ReadText(section, key, "");
    TDateTime value = 0;
    if (text.empty() || !convert(text, value))
        return def;
    return value;
}

// The single ordering behind both sorting and lookup of sections and keys; lower_bound finds
// entries only if both use this same comparison.
bool LessName(std::string_view a, std::string_view b) {
    return CompareTextLocale(a, b) < 0;
}

// RAII bracket of a list's update.
class TUpdateBracket {
public:
    // BeginUpdate here and EndUpdate in the destructor keep the list's updates balanced even when
    // an Add throws.
    explicit TUpdateBracket(TStrings& list) : list_(list) { list_.BeginUpdate(); }
    ~TUpdateBracket() { list_.EndUpdate(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    TStrings& list_;
};

} // namespace

// --- TLocCustomIniFile
// ----------------------------------------------------------------------------

int32_t TLocCustomIniFile::ReadNumber(std::string_view section, std::string_view key, int32_t def) {
    // A "0x" prefix is rewritten into the "$" form, e.g. "0x1F" becomes "$1F"; a bare "0x" (size
    // 2) is left as it is and gives def.
    std::string text = ReadText(section, key, "");
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = "$" + text.substr(2);
    return StrToIntDef(text, def);
}

void TLocCustomIniFile::WriteNumber(std::string_view section, std::string_view key, int32_t value) {
    WriteText(section, key, IntToStr(value));
}

bool TLocCustomIniFile::ReadFlag(std::string_view section, std::string_view key, bool def) {
    // def goes in as 1 or 0, so a missing or unparsable value gives def back, and a stored "2"
    // reads as true.
    return ReadNumber(section, key, def ? 1 : 0) != 0;
}

void TLocCustomIniFile::WriteFlag(std::string_view section, std::string_view key, bool value) {
    WriteText(section, key, FlagTexts[value ? 1 : 0]);
}

TDateTime TLocCustomIniFile::ReadDateValue(std::string_view section, std::string_view key,
                                           TDateTime def) {
    return ReadConverted(*this, section, key, def,
                         [](const std::string& s, TDateTime& v) { return TryStrToDate(s, v); });
}

TDateTime TLocCustomIniFile::ReadDateTimeValue(std::string_view section, std::string_view key,
                                               TDateTime def) {
    return ReadConverted(*this, section, key, def,
                         [](const std::string& s, TDateTime& v) { return TryStrToDateTime(s, v); });
}

double TLocCustomIniFile::ReadFloatValue(std::string_view section, std::string_view key,
                                         double def) {
    return ReadConverted(*this, section, key, def,
                         [](const std::string& s, double& v) { return TryStrToFloat(s, v); });
}

TDateTime TLocCustomIniFile::ReadTimeValue(std::string_view section, std::string_view key,
                                           TDateTime def) {
    return ReadConverted(*this, section, key, def,
                         [](const std::string& s, TDateTime& v) { return TryStrToTime(s, v); });
}

void TLocCustomIniFile::WriteDateValue(std::string_view section, std::string_view key,
                                       TDateTime value) {
    WriteText(section, key, DateToStr(value));
}

void TLocCustomIniFile::WriteDateTimeValue(std::string_view section, std::string_view key,
                                           TDateTime value) {
    WriteText(section, key, DateTimeToStr(value));
}

void TLocCustomIniFile::WriteFloatValue(std::string_view section, std::string_view key,
                                        double value) {
    WriteText(section, key, FloatToStr(value));
}

void TLocCustomIniFile::WriteTimeValue(std::string_view section, std::string_view key,
                                       TDateTime value) {
    WriteText(section, key, TimeToStr(value));
}

// A section that exists but holds no keys reports false.
bool TLocCustomIniFile::HasSection(std::string_view section) {
    TStringList keys;
    ListKeys(section, keys);
    return keys.Count() > 0;
}

// --- TLocMemIniFile
// -------------------------------------------------------------------------------

TLocMemIniFile::TLocMemIniFile(std::string fileName) : TLocCustomIniFile(std::move(fileName)) {
    // An empty name or a missing file leaves the store empty and raises nothing.
    if (!FileName().empty() && FileExists(FileName())) {
        TStringList lines;
        lines.SetText(ReadFileBytes(FileName()));
        ImportLines(lines);
    }
}

TLocMemIniFile::~TLocMemIniFile() = default;

// Binary search, so sections_ must stay sorted by LessName. The entries are unique_ptrs, so the
// returned pointer stays valid while the vector grows, until that section is dropped or cleared.
TLocMemIniFile::TMemIniEntry* TLocMemIniFile::FindSection(std::string_view name) {
    auto it =
        std::lower_bound(sections_.begin(), sections_.end(), name,
                         [](const auto& s, std::string_view n) { return LessName(s->name, n); });
    if (it != sections_.end() && CompareTextLocale((*it)->name, name) == 0)
        return it->get();
    return nullptr;
}

// A new section goes in at its lower bound, which keeps sections_ sorted; names stay unique
// because an existing match is returned first.
TLocMemIniFile::TMemIniEntry& TLocMemIniFile::AddSection(std::string_view name) {
    if (TMemIniEntry* existing = FindSection(name))
        return *existing;
    auto it =
        std::lower_bound(sections_.begin(), sections_.end(), name,
                         [](const auto& s, std::string_view n) { return LessName(s->name, n); });
    auto section = std::make_unique<TMemIniEntry>();
    section->name = std::string(name);
    return **sections_.insert(it, std::move(section));
}

std::string TLocMemIniFile::ReadText(std::string_view section, std::string_view key,
                                     std::string_view def) {
    // lower_bound lands on the first of equal names, which is the newest one by both WriteText and
    // ImportLines.
    if (TMemIniEntry* s = FindSection(section)) {
        auto it = std::lower_bound(
            s->keys.begin(), s->keys.end(), key,
            [](const TMemIniValue& k, std::string_view n) { return LessName(k.name, n); });
        if (it != s->keys.end() && CompareTextLocale(it->name, key) == 0)
            return it->value;
    }
    return std::string(def);
}

void TLocMemIniFile::WriteText(std::string_view section, std::string_view key,
                               std::string_view value) {
    // Writing to an unknown section creates it.
    TMemIniEntry& s = AddSection(section);
    const auto lowerBound = [&s](std::string_view name) {
        return std::lower_bound(
            s.keys.begin(), s.keys.end(), name,
            [](const TMemIniValue& k, std::string_view n) { return LessName(k.name, n); });
    };
    // The key as given goes (the first of its name: the newest) ...
    if (auto found = lowerBound(key);
        found != s.keys.end() && CompareTextLocale(found->name, key) == 0)
        s.keys.erase(found);
    // ... and the line "key=value" comes in, cut at its first "=" like every line of a file: a key
    // holding "=" adds a key of the text before it, first among its equals, and leaves the older
    // lines of that name as they are.
    const std::string line = std::string(key) + "=" + std::string(value);
    // The line always holds "=", so eq is never npos. For example, key "a=b" with value "c" gives
    // the line "a=b=c", stored as name "a" with value "b=c".
    const size_t eq = line.find('=');
    TMemIniValue entry{line.substr(0, eq), line.substr(eq + 1)};
    // Looked up again after the erase, so the new entry goes before every equal name and ReadText
    // returns it.
    s.keys.insert(lowerBound(entry.name), std::move(entry));
    modified_ = true;
}

void TLocMemIniFile::ListKeys(std::string_view section, TStrings& strings) {
    // The list is cleared first; an unknown section yields an empty list, and duplicate names are
    // listed once each.
    TUpdateBracket bracket(strings);
    strings.Clear();
    if (TMemIniEntry* s = FindSection(section))
        for (const TMemIniValue& k : s->keys)
            strings.Add(k.name);
}

void TLocMemIniFile::ListValues(std::string_view section, TStrings& strings) {
    TUpdateBracket bracket(strings);
    strings.Clear();
    if (TMemIniEntry* s = FindSection(section))
        for (const TMemIniValue& k : s->keys)
            strings.Add(k.value);
}

void TLocMemIniFile::ListSections(TStrings& strings) {
    TUpdateBracket bracket(strings);
    strings.Clear();
    for (const auto& s : sections_)
        strings.Add(s->name);
}

// A linear search, since names are unique here; dropping a section that is not there leaves
// modified_ as it was.
void TLocMemIniFile::DropSection(std::string_view section) {
    auto it = std::find_if(sections_.begin(), sections_.end(),
                           [&](const auto& s) { return CompareTextLocale(s->name, section) == 0; });
    if (it != sections_.end()) {
        sections_.erase(it);
        modified_ = true;
    }
}

// Removes only the first match in sorted order, the newest one; older entries of the same name
// remain and become readable.
void TLocMemIniFile::DropKey(std::string_view section, std::string_view key) {
    if (TMemIniEntry* s = FindSection(section)) {
        auto it = std::find_if(s->keys.begin(), s->keys.end(), [&](const TMemIniValue& k) {
            return CompareTextLocale(k.name, key) == 0;
        });
        if (it != s->keys.end()) {
            s->keys.erase(it);
            modified_ = true;
        }
    }
}

// modified_ is cleared only once the write has returned, so a throwing write leaves it set.
void TLocMemIniFile::SaveFile() {
    TStringList lines;
    ExportLines(lines);
    WriteFileAtomic(FileName(), lines.Text());
    modified_ = false;
}

void TLocMemIniFile::LoadStream(TStream& stream) {
    ClearAll();
    TStringList lines;
    lines.SetText(stream.ReadToEnd());
    ImportLines(lines);
}

// Appends to list without clearing it; every section is followed by an empty line.
void TLocMemIniFile::ExportLines(TStrings& list) const {
    TUpdateBracket bracket(list);
    for (const auto& s : sections_) {
        list.Add("[" + s->name + "]");
        for (const TMemIniValue& k : s->keys)
            list.Add(k.name + "=" + k.value);
        list.Add("");
    }
}

void TLocMemIniFile::ImportLines(const TStrings& list) {
    ClearAll();
    // Keys are gathered in file order and sorted once per section (not inserted one by one),
    // so that a file of n keys loads in n log n.
    TMemIniEntry* open = nullptr;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string line = list.Get(i);
        // Blank lines and ';' comments are skipped, and key lines before any section header are
        // dropped because open is still null.
        if (line.empty() || line[0] == ';')
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // A repeated header reopens the existing section of that name, so keys from both
            // places are merged into it.
            open = &AddSection(std::string_view(line).substr(1, line.size() - 2));
        } else if (open) {
            // A line without "=" becomes a key with an empty value.
            size_t eq = line.find('=');
            open->keys.push_back(TMemIniValue{
                line.substr(0, eq), eq == std::string::npos ? std::string() : line.substr(eq + 1)});
        }
    }
    for (auto& section : sections_) {
        // Among equal names the line read last comes first.
        std::reverse(section->keys.begin(), section->keys.end());
        std::stable_sort(
            section->keys.begin(), section->keys.end(),
            [](const TMemIniValue& a, const TMemIniValue& b) { return LessName(a.name, b.name); });
    }
    // Set even right after loading, when the store still matches the file.
    modified_ = true;
}

void TLocMemIniFile::ClearAll() {
    sections_.clear();
    modified_ = true;
}
