/*
 * Reads a binary component description from a stream into a tree of components. TReader buffers
 * the stream and decodes values tagged by a one-byte value code: integers, floats, strings,
 * identifiers, sets, lists, collections and binary blocks. It sets published properties by name
 * through TPropInfo, and creates or finds child components as it goes. ReadRootComponent is the
 * entry point: it reads the signature, reads the root's state recursively through ReadState,
 * ReadData, ReadComponent and ReadProperty, then sets component references recorded as fixups,
 * clears reading flags and calls Loaded. References that the reading root cannot resolve go to a
 * process-wide list guarded by one mutex, which GlobalFixupReferences retries through registered
 * finder callbacks. Errors name the property being read and give its line, taken from a TLineMap,
 * or its byte offset; on failure the components this read created are freed.
 */
#include "platform/classes/Reader.h"

#include "platform/rtl/CodePage.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Read copies a block larger than this straight from the stream instead of passing it through the
// buffer.
constexpr size_t BufferSize = 64 * 1024;
// A reference the reading root could not resolve: the instance and property to set, the component
// being read when it was met, the root that names are looked up from, and the referenced name. It
// waits here until GlobalFixupReferences resolves it or RemoveFixupReferences drops it.
struct GlobalFixup {
    TObject* instance;
    const TPropInfo* property;
    TComponent* component;
    TComponent* root;
    std::string name;
};

// Function-local statics are built on first use, whatever the order of static initialisation; this
// one mutex guards both the pending fixups and the finder list.
std::mutex& GlobalLock() {
    static std::mutex lock;
    return lock;
}
std::vector<GlobalFixup>& GlobalFixups() {
    static std::vector<GlobalFixup> list;
    return list;
}
std::vector<TFindGlobalComponent>& GlobalFinders() {
    static std::vector<TFindGlobalComponent> list;
    return list;
}

// Short strings hold single-byte text: all-ASCII bytes are already valid UTF-8 and come back
// unchanged, while any byte at or above 0x80 makes the whole string convert from code page 1251.
std::string ShortStringToUtf8(std::string bytes) {
    for (unsigned char c : bytes)
        if (c >= 0x80)
            return Cp1251ToUtf8(bytes);
    return bytes;
}

// Finds the component a reference names, as seen from root.
TComponent* FindReference(TComponent* root, const std::string& name) {
    // A dotted name such as "Form2.Button1" first names a root, and the part after the first dot
    // is sought among that root's components. The root is the reading root when its name matches
    // under SameIdent; otherwise it comes from the global finders.
    size_t dot = name.find('.');
    if (dot != std::string::npos) {
        std::string rootName = name.substr(0, dot);
        TComponent* other = nullptr;
        if (root != nullptr && SameIdent(root->Name(), rootName))
            other = root;
        else
            other = FindGlobalComponent(rootName);
        return other != nullptr ? other->FindComponent(name.substr(dot + 1)) : nullptr;
    }
    // An undotted name is sought among root's components first, then as root itself, and only then
    // through the global finders.
    if (root != nullptr) {
        if (TComponent* c = root->FindComponent(name))
            return c;
        if (SameIdent(root->Name(), name))
            return root;
    }
    return FindGlobalComponent(name);
}

} // namespace

// --- TLineMap ------------------------------------------------------------------------------------

void TLineMap::Add(int64_t offset, int line) {
    // LineAt binary-searches, so entries must arrive in increasing offset order; a second Add at
    // the same offset replaces that entry's line instead of adding a duplicate.
    if (!entries.empty() && entries.back().first == offset)
        entries.back().second = line;
    else
        entries.emplace_back(offset, line);
}

int TLineMap::LineAt(int64_t offset) const {
    auto it = std::upper_bound(entries.begin(), entries.end(), offset,
                               [](int64_t o, const auto& e) { return o < e.first; });
    if (it == entries.begin())
        return entries.empty() ? 0 : entries.front().second;
    return std::prev(it)->second;
}

// --- TReader -------------------------------------------------------------------------------------

TReader::DepthGuard::DepthGuard(TReader& reader) : reader_(reader) {
    // A constructor that throws never runs its destructor, so the increment is undone here before
    // Error throws; otherwise the depth would stay one too high.
    if (++reader_.depth_ > MaxDepth) {
        --reader_.depth_;
        reader_.Error("Nesting too deep");
    }
}

// Reading starts wherever the stream stands: bufferStart_ is the stream offset of buffer_[0], and
// it is advanced as bytes are consumed.
TReader::TReader(TStream& stream) : stream_(stream) {
    bufferStart_ = stream.Position();
    streamSize_ = stream.Size();
    buffer_.resize(BufferSize);
}

// The buffer reads ahead, so the stream may stand past the last byte consumed; the stream is moved
// back to that byte so that whoever reads the stream next continues from it. Errors are swallowed
// because a destructor must not throw.
TReader::~TReader() {
    try {
        int64_t consumed = Position();
        if (stream_.Position() != consumed)
            stream_.SetPosition(consumed);
    } catch (...) {
    }
}

int TReader::LineOf(int64_t offset) const {
    return lineMap_ != nullptr ? lineMap_->LineAt(offset) : 0;
}

// A line of 0 means no line is known, so the byte offset is reported instead.
std::string TReader::Where(int64_t offset) const {
    if (int line = LineOf(offset); line > 0)
        return " on line " + std::to_string(line);
    return " at offset " + std::to_string(offset);
}

void TReader::Error(const std::string& cause) {
    if (!propReading_.empty())
        PropertyError(PropertyPath(), propStart_, cause);
    const int64_t offset = Position();
    throw EReadError(cause + Where(offset), offset, LineOf(offset));
}

std::string TReader::PropertyPath() const {
    // The name of the component being read, or, when the property belongs to a nested
    // non-component object such as a collection item, that object's name path. A component
    // "Button1" and property "Font.Name" give "Button1.Font.Name"; with an empty owner name, only
    // the property name remains.
    std::string owner = component_ != nullptr ? component_->Name() : std::string();
    if (propInstance_ != nullptr && propInstance_ != component_ &&
        dynamic_cast<TComponent*>(propInstance_) == nullptr)
        owner = propInstance_->GetNamePath();
    return owner.empty() ? propReading_ : owner + "." + propReading_;
}

void TReader::PropertyError(const std::string& path, int64_t start, const std::string& cause) {
    throw EReadError("Error reading " + path + Where(start) + ": " + cause, start, LineOf(start));
}

// Moves the unread bytes to the front and advances bufferStart_ by the bytes consumed, so that
// buffer_[0] still maps to bufferStart_. It then reads until at least need bytes are buffered; a
// stream read returning 0 or less before that point is an error.
void TReader::Fill(int64_t need) {
    // Keep the unread bytes, then top the buffer up from the stream.
    size_t left = bufferEnd_ - bufferPos_;
    if (bufferPos_ > 0 && left > 0)
        std::memmove(buffer_.data(), buffer_.data() + bufferPos_, left);
    bufferStart_ += static_cast<int64_t>(bufferPos_);
    bufferPos_ = 0;
    bufferEnd_ = left;
    if (buffer_.size() < static_cast<size_t>(need))
        buffer_.resize(static_cast<size_t>(need));
    while (bufferEnd_ < static_cast<size_t>(need)) {
        int64_t got = stream_.Read(buffer_.data() + bufferEnd_,
                                   static_cast<int64_t>(buffer_.size() - bufferEnd_));
        if (got <= 0)
            Error("Stream read error");
        bufferEnd_ += static_cast<size_t>(got);
    }
}

void TReader::Read(void* buffer, int64_t count) {
    // A count of 0 or less reads nothing; a count past the end of the data fails before anything
    // is copied.
    if (count <= 0)
        return;
    if (count > Remaining())
        Error("Stream read error");
    if (bufferEnd_ - bufferPos_ < static_cast<size_t>(count)) {
        // The buffer is emptied and bufferStart_ moves to the end of the buffered data, which is
        // where the stream stands; adding rest afterwards keeps bufferStart_ equal to the stream
        // position with an empty buffer.
        if (count > static_cast<int64_t>(BufferSize)) {
            // A large block: take what is buffered, then read the rest straight from the stream.
            size_t have = bufferEnd_ - bufferPos_;
            std::memcpy(buffer, buffer_.data() + bufferPos_, have);
            bufferStart_ += static_cast<int64_t>(bufferEnd_);
            bufferPos_ = bufferEnd_ = 0;
            int64_t rest = count - static_cast<int64_t>(have);
            if (stream_.Read(static_cast<char*>(buffer) + have, rest) != rest)
                Error("Stream read error");
            bufferStart_ += rest;
            return;
        }
        // Reached only for count up to BufferSize, which the buffer, sized BufferSize at
        // construction, can hold.
        Fill(count);
    }
    std::memcpy(buffer, buffer_.data() + bufferPos_, static_cast<size_t>(count));
    bufferPos_ += static_cast<size_t>(count);
}

std::string TReader::ReadBytes(int64_t count) {
    // The length is checked against the bytes left before allocating, so a corrupt length is
    // rejected rather than turned into a huge allocation; a negative length is rejected too.
    CheckLength(count);
    std::string bytes(static_cast<size_t>(count), '\0');
    Read(bytes.data(), count);
    return bytes;
}

void TReader::CheckLength(int64_t length) {
    if (length < 0 || length > Remaining())
        Error("Invalid stream format");
}

TValueType TReader::ReadValue() {
    uint8_t code = 0;
    Read(&code, 1);
    if (code > vaLast)
        Error("Invalid stream format");
    return static_cast<TValueType>(code);
}

// Peeks at the next value code without consuming it, so callers can choose how to read the value.
TValueType TReader::NextValue() {
    if (bufferPos_ >= bufferEnd_) {
        if (Remaining() <= 0)
            Error("Stream read error");
        Fill(1);
    }
    uint8_t code = buffer_[bufferPos_];
    if (code > vaLast)
        Error("Invalid stream format");
    return static_cast<TValueType>(code);
}

bool TReader::EndOfList() {
    // Objects begin with a name length or a prefix byte, neither of them a value code.
    if (bufferPos_ >= bufferEnd_) {
        if (Remaining() <= 0)
            Error("Stream read error");
        Fill(1);
    }
    // A vaNull byte ends every property list, child list, list and collection; it is not consumed
    // here, and ReadListEnd consumes it.
    return buffer_[bufferPos_] == vaNull;
}

void TReader::CheckValue(TValueType expected) {
    if (ReadValue() != expected)
        Error("Invalid property value");
}

void TReader::ReadListBegin() {
    CheckValue(vaList);
}
void TReader::ReadListEnd() {
    CheckValue(vaNull);
}

void TReader::ReadSignature() {
    char signature[4];
    Read(signature, 4);
    if (std::memcmp(signature, FilerSignature, 4) != 0)
        Error("Invalid stream format");
}

// A prefix byte has its high four bits set, and its low four bits are the object's flags: 0xF3,
// for example, gives flags 0x3. Any other byte is left unread, because it begins the class name.
void TReader::ReadPrefix(uint8_t& flags, int& childPos) {
    flags = 0;
    childPos = 0;
    if (bufferPos_ >= bufferEnd_)
        Fill(1);
    uint8_t prefix = buffer_[bufferPos_];
    if ((prefix & 0xF0) != 0xF0)
        return;
    ++bufferPos_;
    flags = prefix & 0x0F;
    if (flags & ffChildPos)
        childPos = ReadInteger();
}

int32_t TReader::ReadInteger() {
    // Accepts any stored integer width, but rejects values outside the int32 range.
    int64_t value = ReadInt64();
    if (value < INT32_MIN || value > INT32_MAX)
        Error("Invalid property value");
    return static_cast<int32_t>(value);
}

int64_t TReader::ReadInt64() {
    switch (ReadValue()) {
    // Each width is copied raw into the host integer and sign-extended on return, so an Int8 byte
    // 0xFF gives -1; the stream's byte order must match the host's.
    case vaInt8: {
        int8_t v;
        Read(&v, 1);
        return v;
    }
    case vaInt16: {
        int16_t v;
        Read(&v, 2);
        return v;
    }
    case vaInt32: {
        int32_t v;
        Read(&v, 4);
        return v;
    }
    case vaInt64: {
        int64_t v;
        Read(&v, 8);
        return v;
    }
    default:
        // Error always throws, so no value is returned after it.
        Error("Invalid property value");
    }
}

bool TReader::ReadBoolean() {
    TValueType t = ReadValue();
    if (t != vaTrue && t != vaFalse)
        Error("Invalid property value");
    return t == vaTrue;
}

char TReader::ReadChar() {
    // A char is stored as a string, and the string must come out as exactly one byte after
    // conversion.
    std::string s = ReadString();
    if (s.size() != 1)
        Error("Invalid property value");
    return s[0];
}

double TReader::ReadFloat() {
    // The code is peeked first so that Single and Currency can delegate to their own readers.
    // Double and Date share the same 8-byte layout. Any other code is read as an integer, so a 3
    // stored as Int8 gives 3.0, and a code that is not an integer fails there.
    switch (NextValue()) {
    case vaExtended: {
        ReadValue();
        uint8_t raw[10];
        Read(raw, 10);
        return ExtendedToDouble(raw);
    }
    case vaDouble:
    case vaDate: {
        ReadValue();
        double v;
        Read(&v, 8);
        return v;
    }
    case vaSingle:
        return ReadSingle();
    case vaCurrency:
        return ReadCurrency();
    default:
        return static_cast<double>(ReadInt64());
    }
}

float TReader::ReadSingle() {
    // A value of another type falls back to ReadFloat and is narrowed to float.
    if (NextValue() != vaSingle)
        return static_cast<float>(ReadFloat());
    ReadValue();
    float v;
    Read(&v, 4);
    return v;
}

double TReader::ReadCurrency() {
    // Currency is stored as an int64 scaled by 10000: a stored 12345 reads as 1.2345.
    if (NextValue() != vaCurrency)
        return ReadFloat();
    ReadValue();
    int64_t v;
    Read(&v, 8);
    return static_cast<double>(v) / 10000.0;
}

double TReader::ReadDate() {
    if (NextValue() != vaDate)
        return ReadFloat();
    ReadValue();
    double v;
    Read(&v, 8);
    return v;
}

std::string TReader::ReadString() {
    switch (ReadValue()) {
    case vaString: {
        uint8_t length;
        Read(&length, 1);
        return ShortStringToUtf8(ReadBytes(length));
    }
    case vaLString: {
        // vaLString has a 4-byte length where vaString has a 1-byte one; both hold single-byte
        // text and are converted, while vaUTF8String bytes are returned unchanged.
        int32_t length;
        Read(&length, 4);
        return ShortStringToUtf8(ReadBytes(length));
    }
    case vaUTF8String: {
        int32_t length;
        Read(&length, 4);
        return ReadBytes(length);
    }
    case vaWString: {
        int32_t count;
        // The count is of UTF-16 units, so count * 2 bytes are checked before the string is
        // allocated.
        Read(&count, 4);
        CheckLength(int64_t{count} * 2);
        std::u16string text(static_cast<size_t>(count), u'\0');
        Read(text.data(), int64_t{count} * 2);
        return Utf16ToUtf8(text);
    }
    default:
        Error("Invalid property value");
    }
}

std::u16string TReader::ReadWideString() {
    // A value stored wide is returned without a round trip through UTF-8; other string codes are
    // read and then converted.
    if (NextValue() == vaWString) {
        ReadValue();
        int32_t count;
        Read(&count, 4);
        CheckLength(int64_t{count} * 2);
        std::u16string text(static_cast<size_t>(count), u'\0');
        Read(text.data(), int64_t{count} * 2);
        return text;
    }
    return Utf8ToUtf16(ReadString());
}

std::string TReader::ReadIdent() {
    // False, True, nil and Null have value codes of their own and come back as identifiers, so
    // enumeration, reference and event readers can handle them by name.
    switch (ReadValue()) {
    case vaIdent:
        return ReadStr();
    case vaFalse:
        return "False";
    case vaTrue:
        return "True";
    case vaNil:
        return "nil";
    case vaNull:
        return "Null";
    default:
        Error("Invalid property value");
    }
}

std::string TReader::ReadStr() {
    uint8_t length;
    Read(&length, 1);
    return ShortStringToUtf8(ReadBytes(length));
}

std::string TReader::ReadBinary() {
    CheckValue(vaBinary);
    int32_t length;
    Read(&length, 4);
    return ReadBytes(length);
}

std::vector<std::string> TReader::ReadSet() {
    CheckValue(vaSet);
    std::vector<std::string> names;
    // A set is a run of short strings ended by an empty one.
    for (;;) {
        std::string name = ReadStr();
        if (name.empty())
            return names;
        names.push_back(std::move(name));
    }
}

void TReader::SkipValue() {
    // Skips the value of a property nobody handled; the depth guard bounds the recursion through
    // nested lists.
    DepthGuard guard(*this);
    // A skip inside the buffer only moves the read position. A longer skip drops the buffer and
    // seeks the stream past the value: with 10 bytes buffered and count 25, the stream moves 15
    // bytes beyond the buffer's end.
    auto skip = [this](int64_t count) {
        CheckLength(count);
        int64_t buffered = static_cast<int64_t>(bufferEnd_ - bufferPos_);
        if (count <= buffered) {
            bufferPos_ += static_cast<size_t>(count);
            return;
        }
        bufferStart_ += static_cast<int64_t>(bufferEnd_) + (count - buffered);
        bufferPos_ = bufferEnd_ = 0;
        stream_.SetPosition(bufferStart_);
    };
    auto length32 = [this]() {
        int32_t n;
        Read(&n, 4);
        return int64_t{n};
    };
    switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        return;
    case vaList:
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        return;
    case vaInt8:
        return skip(1);
    case vaInt16:
        return skip(2);
    case vaInt32:
    case vaSingle:
        return skip(4);
    case vaExtended:
        return skip(10);
    case vaInt64:
    case vaCurrency:
    case vaDate:
    case vaDouble:
        return skip(8);
    case vaString:
    case vaIdent: {
        uint8_t n;
        Read(&n, 1);
        return skip(n);
    }
    case vaBinary:
    case vaLString:
    case vaUTF8String:
        return skip(length32());
    case vaWString:
        // The count is in UTF-16 units, each two bytes long; CheckLength rejects a negative count.
        return skip(length32() * 2);
    case vaSet:
        while (!ReadStr().empty()) {
        }
        return;
    case vaCollection:
        // Each item has an optional integer index followed by a list of name and value pairs ended
        // by vaNull.
        while (!EndOfList()) {
            TValueType t = NextValue();
            if (t == vaInt8 || t == vaInt16 || t == vaInt32)
                ReadInteger();
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return;
    }
}

// --- objects -------------------------------------------------------------------------------------

void TComponent::ReadState(TReader* reader) {
    reader->ReadData(this);
}

// Without a root, the root is created from the stored class name, which must name a component
// class. A given root takes the stored name only when it has none.
TComponent* TReader::ReadRootComponent(TComponent* root) {
    ReadSignature();
    uint8_t flags;
    int childPos;
    int64_t objectStart = Position();
    ReadPrefix(flags, childPos);
    std::string className = ReadStr();
    std::string name = ReadStr();
    TComponent* created = nullptr;
    if (root == nullptr) {
        TClass cls = GetClass(className);
        if (cls == nullptr) {
            propReading_.clear();
            throw EClassNotFound("Class " + className + " not found" + Where(objectStart));
        }
        if (cls->Construct() != TMetaClass::TConstruct::Component)
            Error("Class " + className + " is not a component");
        root = created = cls->CreateComponent(nullptr);
    }
    // All state of a previous read is reset: lookups, ownership of new children and events all
    // start from this root.
    root_ = lookupRoot_ = owner_ = root;
    loaded_.clear();
    created_.clear();
    fixups_.clear();
    loaded_.push_back(root);
    try {
        root->SetLoading(true);
        root->SetReading(true);
        if (root->Name().empty() && !name.empty()) {
            try {
                root->SetName(name);
            } catch (const EComponentError& e) {
                Error(e.Message());
            }
        }
        component_ = root;
        root->ReadState(this);
        // Reading flags go off for every loaded component before references are set and before any
        // Loaded call.
        for (TComponent* c : loaded_)
            c->SetReading(false);
        ResolveFixups();
        // Loaded may free or create components; walk a copy.
        std::vector<TComponent*> loaded = loaded_;
        for (TComponent* c : loaded)
            c->Loaded();
    } catch (...) {
        fixups_.clear();
        // A created root is freed whole. In a given root, only what this read created is freed; a
        // given root keeps its own components and gets its loading and reading flags cleared.
        if (created != nullptr) {
            created->Free();
        } else {
            // Free what this read created in the given root, newest first; a component may
            // take others with it (a chart its tools), which are then not freed again.
            ForgetFreed();
            while (!created_.empty()) {
                TComponent* doomed = created_.back().component;
                created_.pop_back();
                std::erase(loaded_, doomed);
                doomed->Free();
                ForgetFreed();
            }
            for (TComponent* c : loaded_) {
                c->SetReading(false);
                c->SetLoading(false);
            }
        }
        loaded_.clear();
        created_.clear();
        throw;
    }
    loaded_.clear();
    created_.clear();
    // Pending references from earlier reads are retried too, since the root just read may be the
    // one they name.
    GlobalFixupReferences();
    return root;
}

TComponent* TReader::ReadComponent(TComponent* component) {
    DepthGuard guard(*this);
    int64_t objectStart = Position();
    uint8_t flags;
    int childPos;
    ReadPrefix(flags, childPos);
    std::string className = ReadStr();
    std::string name = ReadStr();
    TComponent* result = component;
    bool created = false;
    if (result == nullptr) {
        // An inherited object already exists in the owner, from its ancestor, and is found by name
        // instead of being created.
        if (flags & ffInherited) {
            result = owner_ != nullptr ? owner_->FindComponent(name) : nullptr;
            if (result == nullptr)
                Error("Ancestor for '" + name + "' not found");
        } else {
            TClass cls = GetClass(className);
            if (cls == nullptr)
                throw EClassNotFound("Class " + className + " not found" + Where(objectStart));
            if (cls->Construct() != TMetaClass::TConstruct::Component)
                Error("Class " + className + " is not a component");
            result = cls->CreateComponent(owner_);
            created = true;
            // Recorded with its owner, so ForgetFreed can tell later whether freeing another
            // component took this one along.
            created_.push_back({result, owner_});
        }
    }
    TComponent* savedComponent = component_;
    try {
        result->SetLoading(true);
        result->SetReading(true);
        // Only a created component gets the stored name and the current parent; an existing one
        // keeps both, but the child position applies to both.
        if (created) {
            try {
                result->SetName(name);
            } catch (const EComponentError& e) {
                Error(e.Message());
            }
            if (parent_ != nullptr)
                result->SetParentComponent(parent_);
        }
        if ((flags & ffChildPos) && parent_ != nullptr)
            parent_->SetChildOrder(result, childPos);
        if (std::find(loaded_.begin(), loaded_.end(), result) == loaded_.end())
            loaded_.push_back(result);
        // component_ is the component whose properties are being read; it is saved and restored so
        // that errors and references after a nested read are tied to the right component.
        component_ = result;
        result->ReadState(this);
        component_ = savedComponent;
    } catch (...) {
        component_ = savedComponent;
        if (created)
            Discard(result);
        throw;
    }
    return result;
}

void TReader::Discard(TComponent* component) {
    // Every record of the component goes before it is freed, so no later pass touches the freed
    // object.
    std::erase_if(fixups_, [component](const Fixup& f) { return f.component == component; });
    std::erase(loaded_, component);
    std::erase_if(created_, [component](const Created& c) { return c.component == component; });
    // Components it created in turn are owned by the root; they go when their reading fails,
    // unless freeing this one took them along.
    component->Free();
    ForgetFreed();
}

void TReader::ForgetFreed() {
    // A created component no longer listed by its owner is taken as freed along with another, and
    // it is dropped from created_, loaded_ and fixups_.
    auto owned = [](const Created& c) {
        // Without an owner nothing tells whether it is gone; it stays listed.
        if (c.owner == nullptr)
            return true;
        for (int i = 0; i < c.owner->ComponentCount(); ++i) {
            if (c.owner->Components(i) == c.component)
                return true;
        }
        return false;
    };
    std::vector<TComponent*> gone;
    for (const Created& c : created_) {
        if (!owned(c))
            gone.push_back(c.component);
    }
    if (gone.empty())
        return;
    auto isGone = [&gone](const TComponent* c) {
        return std::find(gone.begin(), gone.end(), c) != gone.end();
    };
    std::erase_if(created_, [&](const Created& c) { return isGone(c.component); });
    std::erase_if(loaded_, isGone);
    std::erase_if(fixups_, [&](const Fixup& f) { return isGone(f.component); });
}

void TReader::ReadData(TComponent* instance) {
    DepthGuard guard(*this);
    // A component's state is a property list followed by a child list; children created while
    // reading the second list get this component as their parent.
    while (!EndOfList())
        ReadProperty(instance);
    ReadListEnd();
    TComponent* savedParent = parent_;
    parent_ = instance;
    try {
        while (!EndOfList())
            ReadComponent(nullptr);
        ReadListEnd();
    } catch (...) {
        parent_ = savedParent;
        throw;
    }
    parent_ = savedParent;
}

// --- properties ----------------------------------------------------------------------------------

void TReader::ReadProperties(TPersistent* instance) {
    while (!EndOfList())
        ReadProperty(instance);
    ReadListEnd();
}

// A dotted name walks through object-valued properties: for "Font.Name", Font is fetched from the
// instance and Name is set on the font. A string list takes only ".Strings" as its last part. A
// last part that is not published is offered to DefineProperties, where a DefineProperty call with
// a matching name marks it handled.
void TReader::ReadProperty(TPersistent* instance) {
    int64_t start = Position();
    std::string name = ReadStr();
    // Collection items read their own properties inside this call, so the path, instance and start
    // of the outer property are saved here and restored afterwards.
    std::string savedReading = std::move(propReading_);
    TPersistent* savedInstance = propInstance_;
    int64_t savedStart = propStart_;
    propStart_ = start;
    propReading_ = name;
    propInstance_ = instance;
    try {
        TObject* target = instance;
        std::string_view rest = name;
        for (;;) {
            size_t dot = rest.find('.');
            std::string_view part = rest.substr(0, dot);
            const TPropInfo* info = target->ClassType()->FindProperty(part);
            if (dot == std::string_view::npos) {
                if (info != nullptr) {
                    ReadPropValue(target, info);
                } else if (auto* persistent = dynamic_cast<TPersistent*>(target)) {
                    std::string savedName = std::move(propName_);
                    bool savedHandled = propHandled_;
                    propName_ = std::string(part);
                    propHandled_ = false;
                    persistent->DefineProperties(this);
                    bool handled = propHandled_;
                    propName_ = std::move(savedName);
                    propHandled_ = savedHandled;
                    if (!handled)
                        PropertyNotFound(name);
                } else {
                    PropertyNotFound(name);
                }
                break;
            }
            if (info == nullptr || info->Kind() != tkClass) {
                PropertyNotFound(name);
                break;
            }
            TPropValue value = info->Get(target);
            if (TStrings** list = std::get_if<TStrings*>(&value)) {
                std::string_view last = rest.substr(dot + 1);
                if (*list == nullptr || !SameIdent(last, "Strings"))
                    PropertyNotFound(name);
                else
                    ReadStringsValue(*list);
                break;
            }
            TObject** next = std::get_if<TObject*>(&value);
            if (next == nullptr || *next == nullptr)
                Error("Invalid property path");
            target = *next;
            rest.remove_prefix(dot + 1);
        }
    } catch (const EReadError& e) {
        // A located error already names its property and is passed on as it is; any other
        // exception is rethrown through Error, which adds this property's path and position.
        if (e.Located())
            throw;
        std::string message = e.Message();
        Error(message);
    } catch (const EClassNotFound&) {
        throw;
    } catch (const Exception& e) {
        std::string message = e.Message();
        Error(message);
    }
    propReading_ = std::move(savedReading);
    propInstance_ = savedInstance;
    propStart_ = savedStart;
}

void TReader::PropertyNotFound(const std::string& name) {
    // OnError may set handled to accept a missing property; the value is then skipped so reading
    // goes on with the next property.
    std::string message = "Property " + name + " does not exist";
    bool handled = false;
    if (OnError)
        OnError(this, message, handled);
    if (!handled)
        Error(message);
    SkipValue();
}

void TReader::ReadStringsValue(TStrings* list) {
    // The list's lines are replaced; BeginUpdate and EndUpdate stay paired on both the normal and
    // the failing path.
    ReadListBegin();
    list->BeginUpdate();
    try {
        list->Clear();
        while (!EndOfList())
            list->Add(ReadString());
        ReadListEnd();
    } catch (...) {
        list->EndUpdate();
        throw;
    }
    list->EndUpdate();
}

void TReader::ReadPropValue(TObject* instance, const TPropInfo* info) {
    // An object property may be read-only and still be filled in place as a collection;
    // ReadClassValue checks writability for references itself.
    if (!info->IsWritable() && info->Kind() != tkClass)
        Error("Property " + info->Name() + " is read-only");
    const TTypeInfo* type = info->PropType();
    switch (info->Kind()) {
    case tkInteger:
    case tkInt64:
        info->Set(instance, ReadIntegerValue(type));
        return;
    case tkChar:
        // The character is set as its unsigned byte value, from 0 to 255.
        info->Set(instance, int64_t{static_cast<unsigned char>(ReadChar())});
        return;
    case tkWChar: {
        std::u16string s = ReadWideString();
        if (s.size() != 1)
            Error("Invalid property value");
        info->Set(instance, int64_t{s[0]});
        return;
    }
    case tkEnumeration: {
        // GetEnumValue gives a negative value for a name the type does not have.
        int value = GetEnumValue(type, ReadIdent());
        if (value < 0)
            Error("Invalid property value");
        info->Set(instance, int64_t{value});
        return;
    }
    case tkSet:
        info->Set(instance, ReadSetValue(type));
        return;
    case tkFloat:
        info->Set(instance, ReadFloat());
        return;
    case tkString:
    case tkLString:
        info->Set(instance, ReadString());
        return;
    case tkWString:
        info->Set(instance, ReadWideString());
        return;
    case tkClass:
        ReadClassValue(instance, info);
        return;
    case tkMethod:
        ReadMethodValue(instance, info);
        return;
    default:
        Error("Invalid property value");
    }
}

// An integer, or an identifier the type names a value by, within the type's range.
int64_t TReader::ReadIntegerValue(const TTypeInfo* type) {
    int64_t value = 0;
    // An identifier such as "clRed" is mapped through IdentToInt. Either way the value must lie
    // within the type's range: a type with range 0..255 rejects 300.
    if (NextValue() == vaIdent) {
        std::string ident = ReadIdent();
        if (!IdentToInt(type, ident, value))
            Error("Invalid property value");
    } else {
        value = ReadInt64();
    }
    if (value < type->MinValue || value > type->MaxValue)
        Error("Invalid property value");
    return value;
}

int64_t TReader::ReadSetValue(const TTypeInfo* type) {
    uint64_t bits = 0;
    // Each name becomes the bit of its ordinal in the element type: names at ordinals 0 and 2 give
    // 5. An ordinal of 64 or more cannot fit in the mask.
    for (const std::string& element : ReadSet()) {
        int value = GetEnumValue(type->CompType, element);
        if (value < 0 || value >= 64)
            Error("Invalid property value");
        bits |= uint64_t{1} << value;
    }
    return static_cast<int64_t>(bits);
}

// An object property: the items of its collection, nil, or a reference to a component by name,
// resolved once the whole description is read.
void TReader::ReadClassValue(TObject* instance, const TPropInfo* info) {
    TValueType next = NextValue();
    // A collection is filled in the object the property already holds; nothing is set on the
    // property.
    if (next == vaCollection) {
        TPropValue current = info->Get(instance);
        TObject** object = std::get_if<TObject*>(&current);
        auto* collection = object != nullptr ? dynamic_cast<TCollection*>(*object) : nullptr;
        if (collection == nullptr)
            Error("Invalid property value");
        ReadValue();
        ReadCollection(collection);
        return;
    }
    if (next != vaIdent && next != vaNil)
        Error("Invalid property value");
    std::string name = ReadIdent();
    if (!info->IsWritable())
        Error("Property " + info->Name() + " is read-only");
    if (name == "nil") {
        info->Set(instance, static_cast<TObject*>(nullptr));
        return;
    }
    const TTypeInfo* classType = info->PropType();
    if (classType->ClassType == nullptr ||
        !classType->ClassType->InheritsFrom(TComponent::StaticClass()))
        Error("Invalid property value");
    // The reference is recorded with the property's path and start, so that a failure to set it
    // after the whole read still names this property.
    fixups_.push_back(Fixup{instance, info, component_, name, PropertyPath(), propStart_});
}

// An event handler: a method of the root by name, or nil.
void TReader::ReadMethodValue(TObject* instance, const TPropInfo* info) {
    // The handler is bound on the root by name from its method table; nil gives an unassigned
    // TMethod, which clears the event.
    std::string name = ReadIdent();
    TMethod method;
    if (name != "nil") {
        const TMethodEntry* entry =
            root_ != nullptr ? root_->ClassType()->FindMethod(name) : nullptr;
        if (entry == nullptr)
            Error("Method " + name + " not found");
        method.Name = entry->Name;
        method.Code = entry->Bind(root_);
    }
    info->Set(instance, method);
    if (auto* p = dynamic_cast<TPersistent*>(instance))
        p->SetBoundMethodName(info, method.Name);
}

void TReader::ReadCollection(TCollection* collection) {
    DepthGuard guard(*this);
    collection->BeginUpdate();
    try {
        // Existing items are cleared only when the stored collection has at least one item; an
        // empty stored collection leaves the items as they are.
        if (!EndOfList())
            collection->Clear();
        while (!EndOfList()) {
            TValueType t = NextValue();
            if (t == vaInt8 || t == vaInt16 || t == vaInt32)
                ReadInteger(); // an item index, kept by the writer only for its readers
            TCollectionItem* item = collection->Add();
            ReadListBegin();
            while (!EndOfList())
                ReadProperty(item);
            ReadListEnd();
        }
        ReadListEnd();
    } catch (...) {
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
}

void TReader::DefineProperty(const std::string& name, const TReaderProc& readData,
                             const TWriterProc&, bool) {
    // Only the first defined property whose name matches propName_ reads the value; the writer
    // procedure and the last flag are ignored here.
    if (propHandled_ || !readData || !SameIdent(name, propName_))
        return;
    propHandled_ = true;
    readData(this);
}

void TReader::DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                                   const TStreamProc&, bool) {
    if (propHandled_ || !readData || !SameIdent(name, propName_))
        return;
    propHandled_ = true;
    // The block is copied into a memory stream positioned at its start, so readData sees only this
    // block.
    std::string bytes = ReadBinary();
    TMemoryStream data;
    data.WriteBytes(bytes);
    data.SetPosition(0);
    readData(data);
}

// --- references ----------------------------------------------------------------------------------

void TReader::ResolveFixups() {
    std::vector<Fixup> pending;
    // The list is taken out of fixups_, which leaves it empty once resolution ends.
    pending.swap(fixups_);
    for (const Fixup& f : pending) {
        TComponent* target = FindReference(root_, f.name);
        if (target != nullptr) {
            // A component of another class than the property's, or a setter's refusal, is an
            // error of the property that named it.
            try {
                f.property->Set(f.instance, static_cast<TObject*>(target));
            } catch (const Exception& e) {
                PropertyError(f.path, f.start, e.Message());
            }
        } else {
            // A name not found from the root goes to the global list with that root, to be retried
            // when GlobalFixupReferences runs.
            std::lock_guard guard(GlobalLock());
            GlobalFixups().push_back(
                GlobalFixup{f.instance, f.property, f.component, root_, f.name});
        }
    }
}

void RegisterFindGlobalComponentProc(const TFindGlobalComponent& proc) {
    std::lock_guard guard(GlobalLock());
    GlobalFinders().push_back(proc);
}

void ClearFindGlobalComponentProcs() {
    std::lock_guard guard(GlobalLock());
    GlobalFinders().clear();
}

TComponent* FindGlobalComponent(std::string_view name) {
    std::vector<TFindGlobalComponent> finders;
    {
        std::lock_guard guard(GlobalLock());
        // The finders are copied under the lock and called outside it, so a finder may call
        // functions that take the same non-recursive mutex. The first non-null result, in
        // registration order, wins.
        finders = GlobalFinders();
    }
    for (const auto& find : finders)
        if (TComponent* c = find(name))
            return c;
    return nullptr;
}

void GlobalFixupReferences() {
    // The pending list is taken out under the lock and resolved outside it; what stays unresolved
    // goes back in front of any references added in the meantime.
    std::vector<GlobalFixup> pending;
    {
        std::lock_guard guard(GlobalLock());
        pending.swap(GlobalFixups());
    }
    std::vector<GlobalFixup> unresolved;
    for (const GlobalFixup& f : pending) {
        TComponent* target = FindReference(f.root, f.name);
        if (target == nullptr)
            unresolved.push_back(f);
        else if (target->InheritsFrom(f.property->PropType()->ClassType))
            f.property->Set(f.instance, static_cast<TObject*>(target));
        // A component of another class than the property's is not taken: the reference is
        // dropped, as no reading is left to fail.
    }
    std::lock_guard guard(GlobalLock());
    auto& list = GlobalFixups();
    list.insert(list.begin(), unresolved.begin(), unresolved.end());
}

void RemoveFixupReferences(TComponent* root) {
    // Drops every pending reference that has root as its lookup root, as the component being read,
    // or as the instance to set.
    std::lock_guard guard(GlobalLock());
    auto& list = GlobalFixups();
    if (list.empty())
        return;
    std::erase_if(list, [root](const GlobalFixup& f) {
        return f.root == root || f.component == root || f.instance == root;
    });
}
