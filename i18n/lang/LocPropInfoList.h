#pragma once
// The published properties of one object as the translation engine asks about them: a list of
// the properties of some kinds, sorted by name and made around each use, and the question
// whether an object publishes a property of a kind and type.

#include "platform/classes/Properties.h"

#include <cstddef>
#include <string_view>
#include <vector>

using TTypeKinds = TSet<TTypeKind>;

// The kinds the engine asks for: the string kinds (short, long and wide strings), the class
// kind, and every kind but method pointers.
inline constexpr TTypeKinds StringPropertyKinds{tkString, tkLString, tkWString};
inline constexpr TTypeKinds ClassPropertyKinds{tkClass};
inline constexpr TTypeKinds AllPropertyKinds =
    TTypeKinds{tkUnknown, tkInteger, tkChar,      tkEnumeration, tkFloat,   tkString,
               tkSet,     tkClass,   tkWChar,     tkLString,     tkWString, tkVariant,
               tkArray,   tkRecord,  tkInterface, tkInt64,       tkDynArray};

class TLocPropInfoList {
public:
    // The object's published properties of those kinds, sorted by name (ignoring case). Raises
    // Exception "NIL passed as AObject in TLocPropInfoList.Create!" for a null object.
    TLocPropInfoList(const TObject* object, TTypeKinds kinds);

    int Count() const { return count_; }
    const TPropInfo* Items(int index) const { return list_.at(static_cast<size_t>(index)); }
    // The property of that name, compared ignoring case; null when there is none.
    const TPropInfo* Find(std::string_view name) const;
    // The byte size of the list of property records.
    size_t Size() const { return size_; }

private:
    std::vector<const TPropInfo*> list_;
    int count_ = 0;
    size_t size_ = 0;
};

// True when the object publishes a property of that name (ignoring case) whose kind is one of
// `kinds` and, when `typeName` is not empty, whose type has exactly that name (ignoring case; a
// descendant type does not match). False for a null object.
bool HasPublishedProperty(const TObject* object, std::string_view name, TTypeKinds kinds,
                          std::string_view typeName = {});
