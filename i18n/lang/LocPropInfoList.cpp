/*
 * Builds a list of the published properties of one object's class, keeping only the wanted kinds
 * and sorting them by name without regard to case so that Find can search it by halves.
 * HasPublishedProperty builds a new list on each call, then checks the type name of the property
 * it finds.
 */
#include "i18n/lang/LocPropInfoList.h"

#include "platform/rtl/Strings.h"

#include <algorithm>

TLocPropInfoList::TLocPropInfoList(const TObject* object, TTypeKinds kinds) {
    if (object == nullptr)
        throw Exception("NIL passed as AObject in TLocPropInfoList.Create!");
    for (const TPropInfo* info : GetPropList(object->ClassType()))
        if (kinds.Contains(info->Kind()))
            list_.push_back(info);
    // Find's lower_bound only works because this sort uses the same CompareText order; names equal
    // up to case keep their list order, and Find returns the first of them.
    std::stable_sort(list_.begin(), list_.end(), [](const TPropInfo* a, const TPropInfo* b) {
        return CompareText(a->Name(), b->Name()) < 0;
    });
    count_ = static_cast<int>(list_.size());
    size_ = list_.size() * sizeof(const TPropInfo*);
}

const TPropInfo* TLocPropInfoList::Find(std::string_view name) const {
    auto at = std::lower_bound(list_.begin(), list_.end(), name,
                               [](const TPropInfo* info, std::string_view wanted) {
                                   return CompareText(info->Name(), wanted) < 0;
                               });
    return at != list_.end() && CompareText((*at)->Name(), name) == 0 ? *at : nullptr;
}

bool HasPublishedProperty(const TObject* object, std::string_view name, TTypeKinds kinds,
                          std::string_view typeName) {
    if (object == nullptr)
        return false;
    const TPropInfo* info = TLocPropInfoList(object, kinds).Find(name);
    return info != nullptr && (typeName.empty() || SameText(info->PropType()->Name, typeName));
}
