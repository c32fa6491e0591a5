/*
 * Keeps one process-wide map from lower-cased class names to classes, guarded by a single mutex,
 * so that descriptions can create classes by name. Registering, removing and looking up all go
 * through this map, and names match ignoring ASCII case.
 */
#include "platform/classes/ClassRegistry.h"

#include "platform/classes/TypeInfo.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Each char goes through unsigned char because std::tolower takes only values representable as
// unsigned char, or EOF.
std::string Key(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

struct Registry {
    std::mutex lock;
    std::unordered_map<std::string, TClass> classes;
};

// The function-local static is built on first use, so registrations made from other static
// initialisers find it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

void RegisterClass(TClass cls) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    // Registering the same class again finds itself and does nothing. Another class under the same
    // folded name raises, and the guard releases the lock as the exception leaves.
    auto [it, inserted] = r.classes.emplace(Key(cls->ClassName()), cls);
    if (!inserted && it->second != cls)
        throw EFilerError("A class named " + cls->ClassName() + " already exists");
}

void RegisterClasses(std::initializer_list<TClass> classes) {
    for (TClass cls : classes)
        RegisterClass(cls);
}

void UnRegisterClass(TClass cls) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto it = r.classes.find(Key(cls->ClassName()));
    // The entry is removed only when it holds this very class; a different class of the same name
    // stays registered.
    if (it != r.classes.end() && it->second == cls)
        r.classes.erase(it);
}

void UnRegisterClasses(std::initializer_list<TClass> classes) {
    for (TClass cls : classes)
        UnRegisterClass(cls);
}

TClass GetClass(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto it = r.classes.find(Key(name));
    return it == r.classes.end() ? nullptr : it->second;
}

TClass FindClass(std::string_view name) {
    TClass cls = GetClass(name);
    if (cls == nullptr)
        throw EClassNotFound("Class " + std::string(name) + " not found");
    return cls;
}

// The classes are copied under the lock and sorted after it is released, by exact, case-sensitive
// name.
std::vector<TClass> RegisteredClasses() {
    Registry& r = TheRegistry();
    std::vector<TClass> classes;
    {
        std::lock_guard guard(r.lock);
        classes.reserve(r.classes.size());
        for (const auto& [key, cls] : r.classes)
            classes.push_back(cls);
    }
    std::sort(classes.begin(), classes.end(),
              [](TClass a, TClass b) { return a->ClassName() < b->ClassName(); });
    return classes;
}
