/*
 * Turns components into binary descriptions. A TWriter collects bytes in memory and passes them to
 * the stream in 64 KiB steps, at the end of WriteDescendent, and on destruction. WriteDescendent
 * writes the signature and then WriteComponent, which goes through the component's WriteState to
 * WriteData. WriteData writes a header, the properties, and then each child in the same way. Two
 * fields are shared along the way: ancestor_, the object whose values count as defaults, and
 * propPath_, the prefix for the names of a sub-object's properties. Each nested object, sub-object
 * and list of collection items saves both fields and puts them back, on normal exit and on
 * exceptions alike.
 */
#include "platform/classes/Writer.h"

#include "platform/rtl/CodePage.h"

#include <cmath>
#include <cstring>

namespace {

// Write flushes once the buffer holds at least this many bytes. The constructor reserves this much
// up front.
constexpr size_t FlushSize = 64 * 1024;

// Bytes below 0x80 are the same characters in UTF-8 and Windows-1251, so such text is written
// without conversion.
bool IsAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// Two collections hold the same items when their descriptions are the same bytes.
std::string CollectionBytes(TCollection* collection) {
    TMemoryStream stream;
    {
        // The inner scope ends the writer, and its destructor flushes the buffer into the memory
        // stream before Bytes is read.
        TWriter writer(stream);
        writer.WriteCollection(collection);
    }
    const auto& bytes = stream.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

void TComponent::WriteState(TWriter* writer) {
    writer->WriteData(this);
}

TWriter::TWriter(TStream& stream) : stream_(stream) {
    // Position adds written_ to this starting offset, so it is right whether or not the buffer has
    // been flushed.
    streamStart_ = stream.Position();
    buffer_.reserve(FlushSize);
}

TWriter::~TWriter() {
    try {
        // A destructor must not throw, so a failed flush here is dropped. WriteDescendent flushes
        // on its own, so errors from that flush do reach its caller.
        FlushBuffer();
    } catch (...) {
    }
}

void TWriter::FlushBuffer() {
    if (buffer_.empty())
        return;
    stream_.WriteBuffer(buffer_.data(), static_cast<int64_t>(buffer_.size()));
    buffer_.clear();
}

void TWriter::Write(const void* buffer, int64_t count) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    buffer_.insert(buffer_.end(), bytes, bytes + count);
    // written_ counts every byte accepted, including those still in the buffer.
    written_ += count;
    if (buffer_.size() >= FlushSize)
        FlushBuffer();
}

void TWriter::WriteValue(TValueType value) {
    uint8_t code = value;
    Write(&code, 1);
}

void TWriter::WriteSignature() {
    Write(FilerSignature, 4);
}

void TWriter::WritePrefix(uint8_t flags, int childPos) {
    if (flags == 0)
        return;
    // The high nibble 0xF0 marks a prefix byte and the low nibble carries the flags. When there
    // are no flags, no byte is written. The child position follows only when ffChildPos is set.
    uint8_t prefix = 0xF0 | flags;
    Write(&prefix, 1);
    if (flags & ffChildPos)
        WriteInteger(childPos);
}

// Picks the narrowest code that holds the value: 100 is written as vaInt8 and 1 byte, 300 as
// vaInt16 and 2 bytes, 70000 as vaInt32 and 4 bytes. The bytes are the variable's bytes as held in
// memory.
void TWriter::WriteInteger(int64_t value) {
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteValue(vaInt8);
        int8_t v = static_cast<int8_t>(value);
        Write(&v, 1);
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteValue(vaInt16);
        int16_t v = static_cast<int16_t>(value);
        Write(&v, 2);
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteValue(vaInt32);
        int32_t v = static_cast<int32_t>(value);
        Write(&v, 4);
    } else {
        WriteValue(vaInt64);
        Write(&value, 8);
    }
}

void TWriter::WriteFloat(double value) {
    WriteValue(vaExtended);
    uint8_t raw[10];
    DoubleToExtended(value, raw);
    Write(raw, 10);
}

void TWriter::WriteSingle(float value) {
    WriteValue(vaSingle);
    Write(&value, 4);
}

void TWriter::WriteCurrency(double value) {
    WriteValue(vaCurrency);
    // Currency is stored as a whole number of ten-thousandths, rounded to nearest: 1.23456 becomes
    // 12346.
    int64_t scaled = std::llround(value * 10000.0);
    Write(&scaled, 8);
}

void TWriter::WriteDate(double value) {
    WriteValue(vaDate);
    Write(&value, 8);
}

void TWriter::WriteDouble(double value) {
    WriteValue(vaDouble);
    Write(&value, 8);
}

void TWriter::WriteString(std::string_view text) {
    // ASCII is kept as is. Other text becomes Windows-1251 when every character converts.
    // Otherwise the whole text goes out as UTF-16 instead.
    std::string bytes;
    if (IsAscii(text))
        bytes = std::string(text);
    else if (!TryUtf8ToCp1251(text, bytes)) {
        WriteWideString(Utf8ToUtf16(text));
        return;
    }
    // The length is that of the converted bytes. Up to 255 bytes use vaString with a one-byte
    // length, so 300 ASCII characters take vaLString with a four-byte length.
    if (bytes.size() <= 255) {
        WriteValue(vaString);
        uint8_t length = static_cast<uint8_t>(bytes.size());
        Write(&length, 1);
    } else {
        WriteValue(vaLString);
        int32_t length = static_cast<int32_t>(bytes.size());
        Write(&length, 4);
    }
    Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TWriter::WriteWideString(std::u16string_view text) {
    WriteValue(vaWString);
    // The count is in UTF-16 code units; the bytes written are twice that.
    int32_t count = static_cast<int32_t>(text.size());
    Write(&count, 4);
    Write(text.data(), int64_t{count} * 2);
}

void TWriter::WriteUTF8String(std::string_view text) {
    // The bytes are written unconverted, after a four-byte length.
    WriteValue(vaUTF8String);
    int32_t length = static_cast<int32_t>(text.size());
    Write(&length, 4);
    Write(text.data(), length);
}

void TWriter::WriteIdent(std::string_view ident) {
    // These four identifiers, as SameIdent matches them, become single value codes with no name
    // bytes after them.
    if (SameIdent(ident, "False"))
        WriteValue(vaFalse);
    else if (SameIdent(ident, "True"))
        WriteValue(vaTrue);
    else if (SameIdent(ident, "nil"))
        WriteValue(vaNil);
    else if (SameIdent(ident, "Null"))
        WriteValue(vaNull);
    else {
        WriteValue(vaIdent);
        WriteStr(ident);
    }
}

void TWriter::WriteStr(std::string_view text) {
    // WriteStr converts like WriteString but has no UTF-16 fallback. The 255 limit applies to the
    // converted bytes, and the error message shows at most the first 40 bytes of the text.
    std::string bytes = IsAscii(text) ? std::string(text) : Utf8ToCp1251(text);
    if (bytes.size() > 255)
        throw EWriteError("Name too long to store: " + std::string(text.substr(0, 40)));
    uint8_t length = static_cast<uint8_t>(bytes.size());
    Write(&length, 1);
    Write(bytes.data(), length);
}

void TWriter::WriteSet(const TTypeInfo* setType, uint64_t bits) {
    std::vector<std::string> names;
    const TTypeInfo* element = setType->CompType;
    // Bit i selects element name i, so bits 0b101 give names 0 and 2. Bits past the element's name
    // count or past 63 are ignored.
    for (size_t i = 0; i < element->Names.size() && i < 64; ++i)
        if (bits & (uint64_t{1} << i))
            names.push_back(element->Names[i]);
    WriteSetNames(names);
}

void TWriter::WriteSetNames(const std::vector<std::string>& names) {
    WriteValue(vaSet);
    for (const std::string& name : names)
        WriteStr(name);
    // An empty name ends the set.
    WriteStr("");
}

void TWriter::WriteBinary(std::string_view bytes) {
    WriteValue(vaBinary);
    int32_t length = static_cast<int32_t>(bytes.size());
    Write(&length, 4);
    Write(bytes.data(), length);
}

TWriter::TItemsScope::TItemsScope(TWriter& writer)
    : writer_(writer), path_(std::move(writer.propPath_)), ancestor_(writer.ancestor_) {
    writer_.propPath_.clear();
    writer_.ancestor_ = nullptr;
}

TWriter::TItemsScope::~TItemsScope() {
    writer_.ancestor_ = ancestor_;
    writer_.propPath_ = std::move(path_);
}

// The layout is vaCollection, then each item as a list of its properties, then a closing list end.
// Items are written with no ancestor and no path prefix.
void TWriter::WriteCollection(TCollection* collection) {
    WriteValue(vaCollection);
    const TItemsScope items(*this);
    for (int i = 0; i < collection->Count(); ++i) {
        WriteListBegin();
        WriteProperties(collection->Items(i));
        WriteListEnd();
    }
    WriteListEnd();
}

void TWriter::WritePropName(std::string_view name) {
    // propPath_ already ends with a dot, so "Font." plus "Size" gives "Font.Size".
    if (propPath_.empty())
        WriteStr(name);
    else
        WriteStr(propPath_ + std::string(name));
}

// --- objects -------------------------------------------------------------------------------------

namespace {

// Tells the root's components that the root is being written, and afterwards that it has been.
class TOwnerWritingScope {
public:
    explicit TOwnerWritingScope(TComponent* root) : root_(root) { Tell(true); }
    ~TOwnerWritingScope() { Tell(false); }
    TOwnerWritingScope(const TOwnerWritingScope&) = delete;
    TOwnerWritingScope& operator=(const TOwnerWritingScope&) = delete;

private:
    void Tell(bool starting) {
        for (int i = 0; i < root_->ComponentCount(); ++i)
            root_->Components(i)->OwnerWriting(starting);
    }
    TComponent* root_;
};

} // namespace

void TWriter::WriteDescendent(TComponent* root, TComponent* ancestor) {
    // Components owned by root are told before the signature. The scope's destructor tells them
    // again only after the final flush.
    const TOwnerWritingScope writing(root);
    root_ = lookupRoot_ = root;
    ancestorRoot_ = ancestor;
    // The root is compared with the ancestor form itself. WriteComponent finds the counterpart of
    // every other component.
    ancestor_ = ancestor;
    WriteSignature();
    WriteComponent(root);
    // Flushing here lets stream errors reach the caller instead of being swallowed by the
    // destructor.
    FlushBuffer();
}

void TWriter::WriteComponent(TComponent* component) {
    TPersistent* savedAncestor = ancestor_;
    // A non-root component is compared with the ancestor root's component of the same name. With
    // none, ancestor_ is null and every non-default value is written. The previous ancestor_ is
    // put back afterwards, so siblings and the parent are unaffected.
    if (component != root_) {
        ancestor_ =
            ancestorRoot_ != nullptr ? ancestorRoot_->FindComponent(component->Name()) : nullptr;
    }
    component->SetWriting(true);
    try {
        component->WriteState(this);
    } catch (...) {
        component->SetWriting(false);
        ancestor_ = savedAncestor;
        throw;
    }
    component->SetWriting(false);
    ancestor_ = savedAncestor;
}

void TWriter::WriteData(TComponent* instance) {
    uint8_t flags = 0;
    // ffInherited marks a component that has an ancestor counterpart.
    if (ancestor_ != nullptr)
        flags |= ffInherited;
    if (instance->ComponentState().Contains(csInline))
        flags |= ffInline;
    // The layout is prefix, class name, name, properties, list end, children, list end. Children
    // come through GetChildren with root_ as the root, so each class chooses which children belong
    // to this root.
    WritePrefix(flags, 0);
    WriteStr(instance->ClassName());
    WriteStr(instance->Name());
    WriteProperties(instance);
    WriteListEnd();
    instance->GetChildren([this](TComponent* child) { WriteComponent(child); }, root_);
    WriteListEnd();
}

// --- properties ----------------------------------------------------------------------------------

void TWriter::WriteProperties(TPersistent* instance) {
    // Published properties that pass IsStored come first. Then DefineProperties lets the class add
    // its own values through DefineProperty and DefineBinaryProperty.
    for (const TPropInfo* info : instance->ClassType()->Properties())
        if (info->IsStored(instance))
            WriteProperty(instance, info);
    instance->DefineProperties(this);
}

bool TWriter::IsDefaultValue(TPersistent* instance, const TPropInfo* info,
                             const TPropValue& value) {
    // With an ancestor of the property's owning class, the value counts as default when it equals
    // the ancestor's. Without one, it is compared with the declared default.
    const bool hasAncestor = ancestor_ != nullptr && ancestor_->InheritsFrom(info->OwnerClass());
    if (hasAncestor) {
        TPropValue old = info->Get(ancestor_);
        if (info->Kind() == tkMethod) {
            auto* a = dynamic_cast<TPersistent*>(ancestor_);
            // Methods are compared by the names they are bound to, not by value.
            return a != nullptr && a->BoundMethodName(info) == instance->BoundMethodName(info);
        }
        if (info->Kind() == tkClass) {
            auto* mine = std::get_if<TObject*>(&value);
            auto* theirs = std::get_if<TObject*>(&old);
            if (mine != nullptr && theirs != nullptr) {
                auto* a = dynamic_cast<TComponent*>(*mine);
                auto* b = dynamic_cast<TComponent*>(*theirs);
                // When either object is not a component, they match only when both are null or
                // both are non-components. A component matches another component by name alone.
                if (a == nullptr || b == nullptr)
                    return a == b;
                return a->Name() == b->Name();
            }
            auto* listA = std::get_if<TStrings*>(&value);
            auto* listB = std::get_if<TStrings*>(&old);
            if (listA != nullptr && listB != nullptr && *listA && *listB)
                return (*listA)->Equals(**listB);
            // Any other pairing of class values counts as changed, so the value is written.
            return false;
        }
        return value == old;
    }
    switch (info->Kind()) {
    case tkInteger:
    case tkInt64:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
        // Without a declared default, an ordinal is always written. With default 0, a value of 0
        // is skipped.
        return info->HasDefault() && std::get<int64_t>(value) == info->DefaultValue();
    case tkFloat:
        // A float is compared with the number declared as its default, else with 0 unless it
        // was declared without a default.
        if (info->HasDefault())
            return std::get<double>(value) == info->FloatDefaultValue();
        return info->ZeroIsDefault() && std::get<double>(value) == 0.0;
    // A string declared without a default is written empty too when its stored rule says so.
    case tkString:
    case tkLString:
        return info->ZeroIsDefault() && std::get<std::string>(value).empty();
    case tkWString:
        return info->ZeroIsDefault() && std::get<std::u16string>(value).empty();
    case tkMethod:
        // With no ancestor, an unassigned handler or one with no bound name has nothing to write.
        return !std::get<TMethod>(value).Assigned() || instance->BoundMethodName(info).empty();
    default:
        return false;
    }
}

std::string TWriter::ReferenceName(TComponent* component) const {
    // An unnamed component gives an empty name, and WriteReferenceProperty then writes nothing.
    if (component->Name().empty())
        return {};
    if (component == lookupRoot_ || component->Owner() == lookupRoot_)
        return component->Name();
    // A component owned elsewhere is qualified by its owner: Table1 owned by DataModule1 gives
    // "DataModule1.Table1". When the owner is missing or unnamed, the bare name is used.
    if (component->Owner() != nullptr && !component->Owner()->Name().empty())
        return component->Owner()->Name() + "." + component->Name();
    return component->Name();
}

void TWriter::WriteProperty(TPersistent* instance, const TPropInfo* info) {
    TPropValue value = info->Get(instance);
    // Class-kind values take their own path before the writable check, because a sub-component is
    // written even through a read-only property.
    if (info->Kind() == tkClass) {
        WriteClassProperty(instance, info, value);
        return;
    }
    if (!info->IsWritable() || IsDefaultValue(instance, info, value))
        return;
    WritePropName(info->Name());
    WriteSimpleValue(instance, info, value);
}

void TWriter::WriteClassProperty(TPersistent* instance, const TPropInfo* info,
                                 const TPropValue& value) {
    if (auto* list = std::get_if<TStrings*>(&value)) {
        WriteStringsProperty(instance, info, value, *list);
        return;
    }
    TObject* object = std::get<TObject*>(value);
    auto* component = dynamic_cast<TComponent*>(object);
    const bool subComponent =
        component != nullptr && component->ComponentStyle().Contains(csSubComponent);
    // A read-only property is written only when it holds a sub-component.
    if (!info->IsWritable() && !subComponent)
        return;
    // A component that is not a sub-component is stored as a reference by name.
    if (component != nullptr && !subComponent) {
        WriteReferenceProperty(instance, info, value, component);
        return;
    }
    if (object == nullptr) {
        // Null is written as nil only against an ancestor whose value differs. With no ancestor,
        // null is left out.
        if (ancestor_ != nullptr && !IsDefaultValue(instance, info, value)) {
            WritePropName(info->Name());
            WriteValue(vaNil);
        }
        return;
    }
    // Collections and other persistent objects are written inline. Objects of any other kind are
    // not written.
    if (auto* collection = dynamic_cast<TCollection*>(object)) {
        WriteCollectionProperty(info, collection);
        return;
    }
    if (auto* persistent = dynamic_cast<TPersistent*>(object))
        WriteSubObjectProperties(info, persistent);
}

void TWriter::WriteStringsProperty(TPersistent* instance, const TPropInfo* info,
                                   const TPropValue& value, TStrings* list) {
    // An empty list is written only when declared NoDefaultValue(): its constructor fills it,
    // and left out, it would come back filled.
    if (!info->IsWritable() || list == nullptr || (list->Count() == 0 && info->ZeroIsDefault()))
        return;
    if (IsDefaultValue(instance, info, value))
        return;
    // The list is stored under "Name.Strings" as a list of strings.
    WritePropName(info->Name() + ".Strings");
    WriteListBegin();
    for (int i = 0; i < list->Count(); ++i)
        WriteString(list->Get(i));
    WriteListEnd();
}

// A reference to another component, by name.
void TWriter::WriteReferenceProperty(TPersistent* instance, const TPropInfo* info,
                                     const TPropValue& value, TComponent* component) {
    if (IsDefaultValue(instance, info, value))
        return;
    std::string name = ReferenceName(component);
    if (!name.empty()) {
        WritePropName(info->Name());
        WriteIdent(name);
    }
}

// The object the ancestor holds in the same property, when the ancestor has it.
TObject* TWriter::AncestorObject(const TPropInfo* info) const {
    // Returns null when there is no ancestor, when its class lacks the property, or when the value
    // is not a TObject.
    if (ancestor_ == nullptr || !ancestor_->InheritsFrom(info->OwnerClass()))
        return nullptr;
    TPropValue v = info->Get(ancestor_);
    auto* p = std::get_if<TObject*>(&v);
    return p != nullptr ? *p : nullptr;
}

void TWriter::WriteCollectionProperty(const TPropInfo* info, TCollection* collection) {
    auto* old = dynamic_cast<TCollection*>(AncestorObject(info));
    // Against an ancestor collection, the full encodings are compared, so the same two items in
    // both write nothing. Without one, only an empty collection is skipped.
    if (old != nullptr ? CollectionBytes(old) == CollectionBytes(collection)
                       : collection->Count() == 0)
        return;
    WritePropName(info->Name());
    WriteCollection(collection);
}

// An owned sub-object: its properties, under "Name.".
void TWriter::WriteSubObjectProperties(const TPropInfo* info, TPersistent* object) {
    TPersistent* savedAncestor = ancestor_;
    // Nested properties are compared with the ancestor's object in the same property, and their
    // names take this property's name as a prefix. Both fields are restored on normal exit and on
    // exceptions.
    ancestor_ = dynamic_cast<TPersistent*>(AncestorObject(info));
    std::string savedPath = propPath_;
    propPath_ += info->Name() + ".";
    try {
        WriteProperties(object);
    } catch (...) {
        propPath_ = std::move(savedPath);
        ancestor_ = savedAncestor;
        throw;
    }
    propPath_ = std::move(savedPath);
    ancestor_ = savedAncestor;
}

void TWriter::WriteSimpleValue(TPersistent* instance, const TPropInfo* info,
                               const TPropValue& value) {
    const TTypeInfo* type = info->PropType();
    switch (info->Kind()) {
    case tkInteger:
    case tkInt64: {
        int64_t n = std::get<int64_t>(value);
        std::string ident;
        // An integer that has an identifier for its type is written as that identifier.
        if (IntToIdent(type, n, ident))
            WriteIdent(ident);
        else
            WriteInteger(n);
        break;
    }
    case tkChar:
        WriteChar(static_cast<char>(std::get<int64_t>(value)));
        break;
    case tkWChar:
        // A wide character is written as a one-unit wide string.
        WriteWideString(std::u16string(1, static_cast<char16_t>(std::get<int64_t>(value))));
        break;
    case tkEnumeration: {
        int64_t n = std::get<int64_t>(value);
        // A two-name enumeration named Boolean uses the true and false codes. Any other
        // enumeration is written by its element name.
        if (type->Names.size() == 2 && type->Name == "Boolean")
            WriteBoolean(n != 0);
        else
            WriteIdent(GetEnumName(type, n));
        break;
    }
    case tkSet:
        WriteSet(type, static_cast<uint64_t>(std::get<int64_t>(value)));
        break;
    case tkFloat:
        WriteFloatValue(type, std::get<double>(value));
        break;
    case tkString:
    case tkLString:
        WriteString(std::get<std::string>(value));
        break;
    case tkWString:
        WriteWideString(std::get<std::u16string>(value));
        break;
    case tkMethod:
        // A handler is written as the name of the method it is bound to.
        WriteIdent(instance->BoundMethodName(info));
        break;
    default:
        break;
    }
}

void TWriter::WriteFloatValue(const TTypeInfo* type, double value) {
    // Single takes 4 bytes and Currency is scaled. The date-time type is stored as a plain double
    // under vaDate. Every other float takes the 10-byte extended form.
    if (type->FloatType == ftSingle)
        WriteSingle(static_cast<float>(value));
    else if (type->FloatType == ftCurr)
        WriteCurrency(value);
    else if (type == DateTimeTypeInfo())
        WriteDate(value);
    else
        WriteFloat(value);
}

void TWriter::DefineProperty(const std::string& name, const TReaderProc&,
                             const TWriterProc& writeData, bool hasData) {
    // Only the write callback is used here. Nothing is written when hasData is false or the
    // callback is empty.
    if (!hasData || !writeData)
        return;
    // The callback writes the value itself, directly after the name.
    WritePropName(name);
    writeData(this);
}

void TWriter::DefineBinaryProperty(const std::string& name, const TStreamProc&,
                                   const TStreamProc& writeData, bool hasData) {
    if (!hasData || !writeData)
        return;
    WritePropName(name);
    // The callback fills a memory stream, and its bytes become one vaBinary value.
    TMemoryStream data;
    writeData(data);
    const auto& bytes = data.Bytes();
    WriteBinary(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
