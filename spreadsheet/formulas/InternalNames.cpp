/*
 * Implements the defined-name list. SetName strips the built-in prefix and refuses an empty name;
 * once the list has finished loading, it also refuses a name another entry already has, comparing
 * lowercased texts through the parent's IndexOfName. Both checks happen before anything is
 * changed. Names are then kept as stored text, while built-in names set by code keep just a flag
 * byte and the code. Deleting a name erases it, moves later names down by one and reports the
 * position to OnNameDeleted.
 */
#include "spreadsheet/formulas/InternalNames.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "spreadsheet/core/XLSUtils.h"
#include "spreadsheet/formulas/ExternalNames.h"

namespace {

constexpr std::u16string_view kBuiltinPrefix = u"_xlnm.";

std::u16string Lower(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        c = static_cast<char16_t>(UnicodeLower(c));
    return out;
}

} // namespace

void TInternalName::SetName(std::u16string_view text) {
    bool builtin = false;
    // Example: "_xlnm.Print_Area" stores "Print_Area" and sets option bit 0, while "_xlnm." alone
    // leaves an empty text and raises.
    if (text.substr(0, kBuiltinPrefix.size()) == kBuiltinPrefix) {
        text.remove_prefix(kBuiltinPrefix.size());
        builtin = true;
    }
    if (text.empty())
        throw Exception("Name is empty");
    // Both checks raise before Name or Options change, so a refused name leaves the entry as it
    // was.
    if (Parent && !Parent->Loading) {
        // Only another name is a duplicate: a name may be renamed to itself in another case.
        const int found = Parent->IndexOfName(text);
        if (found >= 0 && Parent->Names(found) != this)
            throw Exception("There is allready an area named " + Utf16ToUtf8(text));
    }
    if (builtin)
        Options |= 0x0001;
    Name = StoredText(text);
}

void TInternalName::SetBuiltin(uint8_t code) {
    // Flag byte 0 and the code, two bytes in all, which is the form BuiltinCode recognises.
    Name = std::string{'\0', static_cast<char>(code)};
    Options |= 0x0001;
}

void TInternalName::SetProcedure(bool flag) {
    Options = flag ? Options | 0x0008 : Options & ~0x0008;
}

int TInternalName::BuiltinCode() const {
    // A stored text of one single-byte character also takes two bytes; it counts as a code only
    // when its flag is not 1 and its byte is below 14. Example: "A" is stored as 0 and 65, so it
    // is not a code.
    return Name.size() == 2 && static_cast<uint8_t>(Name[1]) < 14 && Name[0] != 1
               ? static_cast<uint8_t>(Name[1])
               : -1;
}

std::u16string TInternalName::NameText() const {
    return BuiltinCode() >= 0 ? std::u16string() : StoredTextValue(Name);
}

TInternalName* TInternalNames::AddName() {
    items_.push_back(std::make_unique<TInternalName>(this));
    return items_.back().get();
}

TInternalName* TInternalNames::AddProcedureName(const std::u16string& name) {
    TInternalName* added = AddName();
    try {
        added->SetName(name);
    } catch (...) {
        // The new entry is last, so popping it undoes AddName; OnNameDeleted is not told, since
        // the position was never given out.
        items_.pop_back();
        throw;
    }
    added->SetProcedure(true);
    return added;
}

// Built-in names are passed over: their text is empty, so the empty name of a formula ('')
// would otherwise be taken for the first of them (a print area, say) and compile as a reference
// to it.
int TInternalNames::IndexOfName(std::u16string_view text) const {
    // Both sides are lowercased character by character, so each lookup lowers every name's text.
    const std::u16string key = Lower(text);
    for (int i = 0; i < Count(); ++i)
        if (Lower(Names(i)->NameText()) == key && Names(i)->BuiltinCode() < 0)
            return i;
    return -1;
}

void TInternalNames::DeleteName(int index) {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    items_.erase(items_.begin() + index);
    // The owner is told after erasing, when later names have already moved down one position.
    if (OnNameDeleted)
        OnNameDeleted(*this, index);
}

void TInternalNames::DeleteBuiltinName(int code, int sheet, const TInternalName* except) {
    for (int i = 0; i < Count(); ++i) {
        const TInternalName* name = Names(i);
        if (name != except && name->BuiltinCode() == code && name->SheetIndex == sheet) {
            DeleteName(i);
            // Stops at the first match; continuing the loop would skip the name that moved into
            // position i.
            return;
        }
    }
}
