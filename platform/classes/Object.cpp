/*
 * Describes each class at run time: its name, parent, how to create it, and its published
 * properties and methods. These lists are assembled once, on first use, from the class's own
 * declarations and those of its ancestors. TObject starts the chain with no parent, and Free runs
 * BeforeDestruction before deleting.
 */
#include "platform/classes/Object.h"

#include "platform/classes/Properties.h"
#include "platform/classes/TypeInfo.h"

// The type info records the class kind and points back to this metaclass, so code holding only the
// type info can reach the class.
TMetaClass::TMetaClass(const char* name, TClass parent, TConstruct construct, TFactory factory,
                       TDeclareProperties declareProperties, TDeclareMethods declareMethods)
    : name_(name), parent_(parent), construct_(construct), factory_(factory),
      declareProperties_(declareProperties), declareMethods_(declareMethods),
      typeInfo_(std::make_unique<TTypeInfo>()) {
    typeInfo_->Kind = tkClass;
    typeInfo_->Name = name_;
    typeInfo_->ClassType = this;
}

TMetaClass::~TMetaClass() = default;

// The walk starts at the class itself, so every class counts as inheriting from itself.
bool TMetaClass::InheritsFrom(TClass other) const {
    for (TClass c = this; c != nullptr; c = c->parent_)
        if (c == other)
            return true;
    return false;
}

bool TMetaClass::ClassNameIs(std::string_view name) const {
    return SameIdent(name_, name);
}

// Only classes marked Plain can be made without an owner; any other raises EComponentError naming
// the class.
TObject* TMetaClass::CreateInstance() const {
    if (construct_ != TConstruct::Plain)
        throw EComponentError("Cannot create an instance of " + name_);
    return factory_(nullptr);
}

// call_once builds the lists once, even when several threads ask at the same time, and the
// parent's Properties call builds the parent first. Hidden names are removed from the inherited
// list. Each own property then replaces an inherited one of the same name in its position, or is
// appended: a parent with A, B and a child declaring B, C gives A, the child's B, C. Only own
// methods are kept here.
void TMetaClass::Build() const {
    std::call_once(built_, [this] {
        std::vector<std::unique_ptr<TMethodEntry>> methods;
        if (parent_ != nullptr)
            properties_ = parent_->Properties();
        if (declareProperties_ != nullptr) {
            TPropertyList list(this);
            declareProperties_(list);
            for (const std::string& name : list.hidden_) {
                std::erase_if(properties_, [&name](const TPropInfo* inherited) {
                    return SameIdent(inherited->Name(), name);
                });
            }
            ownProperties_ = std::move(list.list_);
            for (const auto& own : ownProperties_) {
                bool replaced = false;
                for (auto& inherited : properties_) {
                    if (SameIdent(inherited->Name(), own->Name())) {
                        inherited = own.get();
                        replaced = true;
                        break;
                    }
                }
                if (!replaced)
                    properties_.push_back(own.get());
            }
        }
        if (declareMethods_ != nullptr) {
            TMethodTable table;
            declareMethods_(table);
            ownMethods_ = std::move(table.list_);
        }
    });
}

const std::vector<const TPropInfo*>& TMetaClass::Properties() const {
    Build();
    return properties_;
}

const TPropInfo* TMetaClass::FindProperty(std::string_view name) const {
    for (const TPropInfo* info : Properties())
        if (SameIdent(info->Name(), name))
            return info;
    return nullptr;
}

// Classes are searched from this one upward, so a method declared again lower in the chain hides
// its ancestor's.
const TMethodEntry* TMetaClass::FindMethod(std::string_view name) const {
    for (TClass c = this; c != nullptr; c = c->parent_) {
        c->Build();
        for (const auto& entry : c->ownMethods_)
            if (SameIdent(entry->Name, name))
                return entry.get();
    }
    return nullptr;
}

TClass TObject::StaticClass() {
    static const TMetaClass meta("TObject", nullptr, TMetaClass::TConstruct::Plain,
                                 &q4_detail::Construct<TObject>, nullptr, nullptr);
    return &meta;
}

// The object deletes itself, so objects freed this way must have been made with new.
void TObject::Free() {
    BeforeDestruction();
    delete this;
}
