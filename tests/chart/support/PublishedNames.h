#pragma once
// The names of the properties a class publishes, for the chart tests that compare a class's
// published list with the one it is given.

#include "platform/classes/Properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>

namespace charttest {

using TNames = std::set<std::string>;

inline TNames PublishedNames(TClass cls) {
    TNames names;
    for (const TPropInfo* info : GetPropList(cls))
        names.insert(info->Name());
    return names;
}

// One list of the names of several.
inline TNames Join(std::initializer_list<TNames> parts) {
    TNames all;
    for (const TNames& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

inline std::string NamesText(const TNames& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

// The class publishes exactly `names`: a failure says which it publishes beyond them and which
// it does not publish.
inline void ExpectPublishesExactly(TClass cls, const TNames& names) {
    SCOPED_TRACE(cls->ClassName());
    const TNames published = PublishedNames(cls);
    TNames extra, missing;
    std::set_difference(published.begin(), published.end(), names.begin(), names.end(),
                        std::inserter(extra, extra.end()));
    std::set_difference(names.begin(), names.end(), published.begin(), published.end(),
                        std::inserter(missing, missing.end()));
    EXPECT_EQ(NamesText(extra), "") << "published beyond the list";
    EXPECT_EQ(NamesText(missing), "") << "not published";
}

} // namespace charttest
