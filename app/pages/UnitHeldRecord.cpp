/*
 * Stores a page's unit-held settings as one ini section, "Unit." followed by the page name, with
 * one key per keyword and the unit's raw text as its value, and reads them back in the order
 * ReadSection gives.
 */
#include "app/pages/UnitHeldRecord.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"

namespace {

std::string SectionOf(const std::string& page) {
    return "Unit." + page;
}

} // namespace

void SaveUnitHeldRecord(TCustomIniFile& ini, const std::string& page,
                        const std::vector<TUnitHeldValue>& values) {
    const std::string section = SectionOf(page);
    // Erasing the section first keeps keywords that are absent from `values` from surviving the
    // save.
    if (ini.SectionExists(section))
        ini.EraseSection(section);
    for (const auto& [keyword, raw] : values)
        ini.WriteString(section, keyword, raw);
}

std::vector<TUnitHeldValue> LoadUnitHeldRecord(TCustomIniFile& ini, const std::string& page) {
    const std::string section = SectionOf(page);
    std::vector<TUnitHeldValue> values;
    // With no section there are no keys, so the result is an empty vector.
    if (!ini.SectionExists(section))
        return values;
    TStringList keys;
    ini.ReadSection(section, keys);
    for (int i = 0; i < keys.Count(); ++i)
        values.emplace_back(keys[i], ini.ReadString(section, keys[i], ""));
    return values;
}
