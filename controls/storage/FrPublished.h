#pragma once
// What the framed classes share in their published lists: the `About` entry most of them carry,
// and a way to keep only the inherited names a class's own list names.

#include "platform/classes/Properties.h"

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

// `About`: design-time information only. It reads as an empty text, takes any text and drops it,
// and is never stored, so a description that carries one loads as if it did not.
template <class T> void DeclareAboutProperty(TPropertyList& p) {
    p.AddFn<T>(
         "About", [](T*) { return std::string(); }, [](T*, std::string) {})
        .Stored(false);
}

// Leaves out every property `Base` publishes except those named in `keep` (names separated by
// spaces) and the names every component and control has (Name, Tag, Left, Top, Width, Height).
// Names the class declares itself stay.
template <class Base> void HideInheritedExcept(TPropertyList& p, std::string_view keep) {
    std::set<std::string, std::less<>> kept{"Name", "Tag", "Left", "Top", "Width", "Height"};
    std::istringstream names{std::string(keep)};
    for (std::string name; names >> name;)
        kept.insert(name);
    for (const TPropInfo* info : GetPropList(Base::StaticClass()))
        if (kept.count(info->Name()) == 0)
            p.Hide(info->Name());
}
