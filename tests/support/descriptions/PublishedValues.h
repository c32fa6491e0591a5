#pragma once
// The published values of an object and of the objects it owns, by dotted path ("Font.Color",
// "Columns[0].Width"), for the tests that write a component into a description, read it back and
// compare every value.
//
// A walk goes through every published property: a simple value (ordinal, enumeration, set,
// character, float, string) is a leaf; an owned object (a font, a pen, an axis) is walked in
// place; a collection's items are walked as "Name[i]." and its count kept as "Name.Count"; a
// string list is kept as its text; a component (a reference, not owned) is kept by its name.
// Events are left out: a description binds them by method name, which a lone component has none
// of.

#include "platform/classes/Object.h"
#include "platform/classes/Properties.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// A simple value the walk met: where it is, the object that holds it and its property, and
// whether it can be set: the property has a setter (beneath a read-only object property too,
// whose object a description holds when it is a sub-component).
struct TValueLeaf {
    std::string Path;
    TObject* Holder = nullptr;
    const TPropInfo* Info = nullptr;
    bool Writable = false;
};

// Every value of an object by path, as text.
using TValueSnapshot = std::map<std::string, std::string>;

struct TPublishedWalk {
    std::vector<TValueLeaf> Leaves;
    TValueSnapshot Values;
    // The classes of the walked object and of every object it owns.
    std::set<std::string> Classes;
};

TPublishedWalk WalkPublished(TObject* root);

// The value as the walk shows it: enumerations and sets by name, integers with an identifier by
// it ("clRed"), floats to twelve significant digits, strings quoted.
std::string PublishedValueText(const TPropInfo* info, const TPropValue& value);

// Whether the walk treats the property as a simple value that a test may set.
bool IsSimpleKind(const TPropInfo* info);

// The values a test sets a leaf to, other than the one it holds: another value, 0 (the first
// enumeration value, the empty set, 0.0), -1 (a number whose type allows it), each element of a
// set switched in turn, '' and the declared stored default, without repeats.
std::vector<TPropValue> OtherValues(const TPropInfo* info, const TPropValue& current);

// For a number, the value one step below the one it holds: tried when a setter refuses the step
// above (an axis minimum above its maximum); empty for other kinds.
TPropValue StepBelow(const TPropInfo* info, const TPropValue& current);
