// Putting translated lines into a string list in place, keeping what the list's control shows:
// the selected item of a list control, a memo's word wrap, a sorted list's order.

#include "i18n/lang/LocApplyText.h"
#include "i18n/lang/LocCustomLang.h"
#include "platform/stdctrls/ListControl.h"
#include "platform/stdctrls/Memo.h"

namespace {

// The current item of a list control, taken off and put back around the update.
class TItemIndexKeeper {
public:
    explicit TItemIndexKeeper(TComponent* component)
        : list_(dynamic_cast<TCustomListControl*>(component)),
          index_(list_ ? list_->ItemIndex() : -1) {}
    void Restore() const {
        if (list_)
            list_->SetItemIndex(index_);
    }

private:
    TCustomListControl* list_;
    int index_;
};

} // namespace

void UpdateStringsInPlace(TStrings* target, TComponent* component, const std::string& text,
                          bool asLines) {
    TStringList lines;
    if (asLines)
        lines.SetText(text);
    else
        lines.SetCommaText(text);
    const TItemIndexKeeper itemIndex(component);
    auto* memo = dynamic_cast<TMemo*>(component);
    const bool wordWrap = memo != nullptr && memo->WordWrap();
    if (wordWrap)
        memo->SetWordWrap(false);
    auto* sortedList = dynamic_cast<TStringList*>(target);
    const bool sorted = sortedList != nullptr && sortedList->Sorted();
    if (sorted)
        sortedList->SetSorted(false);
    for (int i = 0; i < lines.Count(); ++i) {
        std::string line = lines.Get(i);
        if (TranslationHook)
            TranslationHook(component, nullptr, line);
        if (i < target->Count())
            target->Put(i, line);
        else
            target->Add(line);
    }
    while (target->Count() > lines.Count())
        target->Delete(target->Count() - 1);
    if (sorted)
        sortedList->SetSorted(true);
    if (component != nullptr)
        itemIndex.Restore();
    if (wordWrap)
        memo->SetWordWrap(true);
}
