#pragma once
// The names of the properties a class publishes, for the chart tests that compare a class's
// published list with the one it is given.

#include "platform/classes/Properties.h"

#include <set>
#include <string>

namespace charttest {

inline std::set<std::string> PublishedNames(TClass cls) {
    std::set<std::string> names;
    for (const TPropInfo* info : GetPropList(cls))
        names.insert(info->Name());
    return names;
}

} // namespace charttest
