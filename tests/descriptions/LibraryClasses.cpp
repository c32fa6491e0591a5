#include "tests/descriptions/LibraryClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Properties.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/Forms.h"
#include "tests/descriptions/UnreachedClasses.h"
#include "tests/support/descriptions/EveryLibrary.h"

#include <set>
#include <variant>

namespace {

class TClassWalk {
public:
    explicit TClassWalk(TLibraryClasses& out) : out_(out) {}

    void Reach(TClass cls, const std::string& through) {
        for (; cls != nullptr; cls = cls->ClassParent()) {
            if (out_.Reached.count(cls->ClassName()) != 0)
                return;
            out_.Reached[cls->ClassName()] = cls;
            out_.ReachedThrough[cls->ClassName()] = through;
            for (const TPropInfo* info : GetPropList(cls))
                if (info->Kind() == tkClass && info->PropType()->ClassType != nullptr)
                    Reach(info->PropType()->ClassType, cls->ClassName() + "." + info->Name());
        }
    }

    // The classes an instance holds: the actual classes of its published objects (a pen
    // property may hold a pen of a class of its own), and its collections' item classes, with
    // one item added to an empty collection so that what an item holds is reached too.
    // Walks one instance, which the caller frees afterwards (so that a later instance at the same
    // address is walked as well).
    void WalkInstance(TObject* instance, const std::string& path) {
        seen_.clear();
        Walk(instance, path, 0);
    }

private:
    void Walk(TObject* object, const std::string& path, int depth) {
        if (object == nullptr || depth > 8 || !seen_.insert(object).second)
            return;
        for (const TPropInfo* info : GetPropList(object->ClassType())) {
            if (info->Kind() != tkClass)
                continue;
            TObject* value = nullptr;
            try {
                TPropValue v = info->Get(object);
                if (auto* held = std::get_if<TObject*>(&v))
                    value = *held;
            } catch (const std::exception&) {
                continue;
            }
            if (value == nullptr || dynamic_cast<TComponent*>(value) != nullptr)
                continue;
            const std::string here = path + "." + info->Name();
            Reach(value->ClassType(), here);
            if (auto* collection = dynamic_cast<TCollection*>(value))
                WalkItems(collection, here, depth);
            Walk(value, here, depth + 1);
        }
    }

    void WalkItems(TCollection* collection, const std::string& path, int depth) {
        if (collection->ItemClass() == nullptr)
            return;
        Reach(collection->ItemClass(), path + "[]");
        try {
            if (collection->Count() == 0)
                collection->Add();
        } catch (const std::exception&) {
            return;
        }
        for (int i = 0; i < collection->Count(); ++i) {
            Reach(collection->Items(i)->ClassType(), path + "[]");
            Walk(collection->Items(i), path + "[]", depth + 1);
        }
    }

    TLibraryClasses& out_;
    std::set<TObject*> seen_;
};

void Collect(TLibraryClasses& out) {
    TClassWalk walk(out);
    for (TClass cls : out.Registered)
        walk.Reach(cls, "registered");
    for (TClass cls : out.Registered) {
        // Forms are left alone: they read their descriptions when made, and hold no collection.
        if (cls->Construct() != TMetaClass::TConstruct::Component ||
            cls->InheritsFrom(TCustomForm::StaticClass()))
            continue;
        TComponent* instance = cls->CreateComponent(nullptr);
        walk.WalkInstance(instance, cls->ClassName());
        instance->Free();
    }
    for (TClass cls : ClassesNoDescriptionReaches())
        walk.Reach(cls, "made by its library at run time, never by a description");
}

} // namespace

const TLibraryClasses& LibraryClassRecords() {
    static TLibraryClasses classes;
    static bool collected = false;
    if (collected)
        return classes;
    collected = true;
    classes.Registered = StartEveryLibrary();
    Collect(classes);
    return classes;
}
