/*
 * Stores each page's not-read keywords as one comma-joined string under the page's key in an INI
 * section, and reads them back. Saving an empty list deletes the key. Loading splits the string,
 * trims each piece and drops empty ones.
 */
#include "app/pages/NotReadRecord.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"

namespace {

constexpr const char* Section = "NotRead";
constexpr char Separator = ',';

} // namespace

void SaveNotReadRecord(TCustomIniFile& ini, const std::string& page,
                       const std::vector<std::string>& keywords) {
    if (keywords.empty()) {
        if (ini.ValueExists(Section, page))
            ini.DeleteKey(Section, page);
        return;
    }
    std::string text;
    for (const std::string& keyword : keywords)
        text += (text.empty() ? "" : std::string(1, Separator)) + keyword;
    ini.WriteString(Section, page, text);
}

std::vector<std::string> LoadNotReadRecord(TCustomIniFile& ini, const std::string& page) {
    std::vector<std::string> keywords;
    const std::string text = ini.ReadString(Section, page, "");
    size_t start = 0;
    // The <= lets the piece after the last comma be handled, and an empty text ends after one
    // pass; "a, ,b" gives a and b.
    while (start <= text.size()) {
        size_t end = text.find(Separator, start);
        if (end == std::string::npos)
            end = text.size();
        const std::string keyword = Trim(text.substr(start, end - start));
        if (!keyword.empty())
            keywords.push_back(keyword);
        start = end + 1;
    }
    return keywords;
}
