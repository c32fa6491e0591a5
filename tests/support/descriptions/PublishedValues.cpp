/*
 * Walks an object's published properties depth first, storing each simple value's text under its
 * dotted path and each leaf's holder and property, and following object properties into nested
 * objects and collection items. PublishedValueText formats a value by the alternative its variant
 * holds, with OrdinalText turning ordinals into names, set text or identifiers. OtherValues and
 * StepBelow derive from a leaf's type information and current value the values a test writes back.
 */
#include "tests/support/descriptions/PublishedValues.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <variant>

namespace {

// The root is depth 0 and each nested object or item one deeper, so at most thirteen levels are
// walked.
constexpr int kMaxDepth = 12;

bool IsOrdinalKind(TTypeKind kind) {
    return kind == tkInteger || kind == tkInt64 || kind == tkChar || kind == tkWChar ||
           kind == tkEnumeration || kind == tkSet;
}

bool IsStringKind(TTypeKind kind) {
    return kind == tkString || kind == tkLString || kind == tkWString;
}

std::string FloatText(double value) {
    char buffer[40];
    // Negative zero is printed as 0; twelve significant digits turn 0.1 + 0.2 into "0.3".
    std::snprintf(buffer, sizeof buffer, "%.12g", value == 0 ? 0.0 : value);
    return buffer;
}

std::string OrdinalText(const TPropInfo* info, int64_t value) {
    const TTypeInfo* type = info->PropType();
    switch (info->Kind()) {
    case tkEnumeration: {
        std::string name = GetEnumName(type, value);
        // An enumeration value without a name, such as one out of range, falls back to its number.
        return name.empty() ? std::to_string(value) : name;
    }
    case tkSet:
        return SetToString(type, static_cast<uint64_t>(value), true);
    case tkChar:
    case tkWChar:
        // A character is shown by its code: 65 gives "#65".
        return "#" + std::to_string(value);
    default: {
        std::string ident;
        if (IntToIdent(type, value, ident))
            return ident;
        return std::to_string(value);
    }
    }
}

class TWalker {
public:
    explicit TWalker(TPublishedWalk& out) : out_(out) {}

    void Walk(TObject* object, const std::string& prefix, int depth) {
        // seen_ records each object once even when two paths reach it, which also ends cycles; the
        // second path adds nothing.
        if (object == nullptr || depth > kMaxDepth || !seen_.insert(object).second)
            return;
        out_.Classes.insert(object->ClassName());
        for (const TPropInfo* info : GetPropList(object->ClassType())) {
            if (info->Kind() == tkMethod)
                continue;
            const std::string path = prefix + info->Name();
            TPropValue value;
            // A getter that throws leaves a placeholder under the path and no leaf, and the walk
            // goes on.
            try {
                value = info->Get(object);
            } catch (const std::exception& error) {
                out_.Values[path] = std::string("<get failed: ") + error.what() + ">";
                continue;
            }
            // Properties neither of class kind nor simple are left out entirely.
            if (info->Kind() == tkClass) {
                Nested(object, path, value, depth);
            } else if (IsSimpleKind(info)) {
                out_.Values[path] = PublishedValueText(info, value);
                out_.Leaves.push_back({path, object, info, info->IsWritable()});
            }
        }
    }

private:
    void Nested(TObject* holder, const std::string& path, const TPropValue& value, int depth) {
        // A string list is kept as its text and never walked.
        if (const auto* strings = std::get_if<TStrings*>(&value)) {
            out_.Values[path] = *strings != nullptr ? (*strings)->Text() : "<nil>";
            return;
        }
        const auto* held = std::get_if<TObject*>(&value);
        if (held == nullptr || *held == nullptr) {
            out_.Values[path] = "<nil>";
            return;
        }
        // The property pointing back at its holder shows "<self>"; any other component shows "@"
        // and its name.
        if (auto* component = dynamic_cast<TComponent*>(*held)) {
            // A component is a reference (an owned one would be its holder itself).
            out_.Values[path] = component == holder ? "<self>" : "@" + component->Name();
            return;
        }
        // Columns with two items give "Columns.Count" = "2", "Columns[0].Class" and the items'
        // values under "Columns[0].", "Columns[1].".
        if (auto* collection = dynamic_cast<TCollection*>(*held)) {
            out_.Values[path + ".Count"] = std::to_string(collection->Count());
            for (int i = 0; i < collection->Count(); ++i) {
                const std::string item = path + "[" + std::to_string(i) + "]";
                out_.Values[item + ".Class"] = collection->Items(i)->ClassName();
                Walk(collection->Items(i), item + ".", depth + 1);
            }
        }
        // A collection is walked here too, so its own published properties follow its items.
        Walk(*held, path + ".", depth + 1);
    }

    TPublishedWalk& out_;
    std::set<TObject*> seen_;
};

} // namespace

bool IsSimpleKind(const TPropInfo* info) {
    const TTypeKind kind = info->Kind();
    return IsOrdinalKind(kind) || IsStringKind(kind) || kind == tkFloat;
}

TPublishedWalk WalkPublished(TObject* root) {
    TPublishedWalk walk;
    TWalker(walk).Walk(root, "", 0);
    return walk;
}

// The format follows what the variant holds, not the property's kind; anything other than a number
// or a string shows "<?>".
std::string PublishedValueText(const TPropInfo* info, const TPropValue& value) {
    if (const auto* n = std::get_if<int64_t>(&value))
        return OrdinalText(info, *n);
    if (const auto* d = std::get_if<double>(&value))
        return FloatText(*d);
    if (const auto* s = std::get_if<std::string>(&value))
        return "'" + *s + "'";
    if (const auto* w = std::get_if<std::u16string>(&value))
        return "'" + Utf16ToUtf8(*w) + "'";
    return "<?>";
}

std::vector<TPropValue> OtherValues(const TPropInfo* info, const TPropValue& current) {
    std::vector<TPropValue> values;
    // Skips the current value and any value already added, so each candidate differs and appears
    // once.
    const auto add = [&](const TPropValue& value) {
        if (!(value == current) && std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(value);
    };
    const TTypeInfo* type = info->PropType();
    const TTypeKind kind = info->Kind();
    if (IsOrdinalKind(kind)) {
        const int64_t now = std::get<int64_t>(current);
        if (kind == tkEnumeration) {
            // With three names at value 2, (2 + 1) % 3 gives 0; the later add of 0 is then a
            // repeat.
            const auto count = static_cast<int64_t>(type->Names.size());
            if (count > 1)
                add(TPropValue{(now + 1) % count});
        } else if (kind == tkSet) {
            // Each element in turn, switched from what the set holds.
            const TTypeInfo* element = type->CompType;
            const int64_t first = element != nullptr ? element->MinValue : 0;
            const int64_t last = element != nullptr ? element->MaxValue : 0;
            // Elements 0 to 2 on the set 0b101 give 0b100, 0b111 and 0b001; e < 64 keeps the shift
            // inside 64 bits.
            for (int64_t e = first; e <= last && e < 64; ++e)
                add(TPropValue{now ^ (int64_t{1} << e)});
        } else {
            // A type counts as ranged only when MaxValue exceeds MinValue; at its maximum the step
            // goes down instead: 0..10 at 10 gives 9.
            const bool atTop = type->MaxValue > type->MinValue && now >= type->MaxValue;
            add(TPropValue{atTop ? now - 1 : now + 1});
            // A negative number, where the type has room for one.
            const bool ranged = type->MaxValue > type->MinValue;
            // -1 is added only when the type is unranged or its minimum allows it, so 0..10 gets
            // no -1.
            if ((kind == tkInteger || kind == tkInt64) && (!ranged || type->MinValue <= -1))
                add(TPropValue{int64_t{-1}});
        }
        add(TPropValue{int64_t{0}});
        if (info->HasDefault())
            add(TPropValue{info->DefaultValue()});
    } else if (kind == tkFloat) {
        const double now = std::get<double>(current);
        add(TPropValue{now + 1});
        add(TPropValue{0.0});
        add(TPropValue{-1.0});
        if (info->HasDefault())
            add(TPropValue{info->FloatDefaultValue()});
    } else if (const auto* wide = std::get_if<std::u16string>(&current)) {
        // A wide string is told apart by the variant it holds, before the kind is checked;
        // "Probe2" replaces "Probe" when the value is "Probe" already.
        add(TPropValue{std::u16string(*wide == u"Probe" ? u"Probe2" : u"Probe")});
        add(TPropValue{std::u16string()});
    } else if (IsStringKind(kind)) {
        const auto* now = std::get_if<std::string>(&current);
        add(TPropValue{std::string(now != nullptr && *now == "Probe" ? "Probe2" : "Probe")});
        add(TPropValue{std::string()});
    }
    return values;
}

TPropValue StepBelow(const TPropInfo* info, const TPropValue& current) {
    const TTypeKind kind = info->Kind();
    if (kind == tkFloat)
        return std::get<double>(current) - 1;
    if (kind == tkInteger || kind == tkInt64 || kind == tkChar || kind == tkWChar) {
        const int64_t now = std::get<int64_t>(current);
        const TTypeInfo* type = info->PropType();
        // At the minimum of a ranged type there is no step below: 0..10 at 0 gives the
        // default-constructed value, at 5 gives 4.
        if (type->MaxValue > type->MinValue && now <= type->MinValue)
            return {};
        return now - 1;
    }
    return {};
}
