// A menu item's action: the link to it and what the action gives the item.

#include "platform/forms/MenuActionLink.h"

// ---- TMenuActionLink ----------------------------------------------------------------------------

bool TMenuActionLink::IsAutoCheckLinked() const {
    // Each Is...Linked test holds only while the base link's own test holds and the item's present
    // value still equals the action's. For example, with action caption "Open" and item caption
    // "Open" the caption is linked; once the item's caption is set to "Load", later captions from
    // the action no longer reach it.
    return TActionLink::IsAutoCheckLinked() && item_->AutoCheck() == CustomAction()->AutoCheck();
}

bool TMenuActionLink::IsCaptionLinked() const {
    return TActionLink::IsCaptionLinked() && item_->Caption() == CustomAction()->Caption();
}

bool TMenuActionLink::IsCheckedLinked() const {
    return TActionLink::IsCheckedLinked() && item_->Checked() == CustomAction()->Checked();
}

bool TMenuActionLink::IsEnabledLinked() const {
    return TActionLink::IsEnabledLinked() && item_->Enabled() == CustomAction()->Enabled();
}

bool TMenuActionLink::IsGroupIndexLinked() const {
    return TActionLink::IsGroupIndexLinked() && item_->GroupIndex() == CustomAction()->GroupIndex();
}

bool TMenuActionLink::IsHintLinked() const {
    return TActionLink::IsHintLinked() && item_->Hint() == CustomAction()->Hint();
}

bool TMenuActionLink::IsShortCutLinked() const {
    return TActionLink::IsShortCutLinked() && item_->ShortCut() == CustomAction()->ShortCut();
}

bool TMenuActionLink::IsVisibleLinked() const {
    return TActionLink::IsVisibleLinked() && item_->Visible() == CustomAction()->Visible();
}

bool TMenuActionLink::IsOnExecuteLinked() const {
    // The answer comes from IsHandlerLinked, given whether the item's OnClick is assigned.
    // TMenuItem::Click asks this first: when it is true the action executes, and when false the
    // item's own AutoCheck and OnClick run instead.
    return IsHandlerLinked(item_, static_cast<bool>(item_->OnClick), "OnClick");
}

// Each setter forwards the action's new value only while the matching Is...Linked test holds. That
// test runs before the item changes, so it compares the item's present value.
void TMenuActionLink::SetAutoCheck(bool value) {
    if (IsAutoCheckLinked())
        item_->SetAutoCheck(value);
}

void TMenuActionLink::SetCaption(const std::string& value) {
    if (IsCaptionLinked())
        item_->SetCaption(value);
}

void TMenuActionLink::SetChecked(bool value) {
    if (IsCheckedLinked())
        item_->SetChecked(value);
}

void TMenuActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked())
        item_->SetEnabled(value);
}

void TMenuActionLink::SetGroupIndex(int value) {
    if (IsGroupIndexLinked())
        item_->SetGroupIndex(value);
}

void TMenuActionLink::SetHint(const std::string& value) {
    if (IsHintLinked())
        item_->SetHint(value);
}

void TMenuActionLink::SetShortCut(TShortCut value) {
    if (IsShortCutLinked())
        item_->SetShortCut(value);
}

void TMenuActionLink::SetVisible(bool value) {
    if (IsVisibleLinked())
        item_->SetVisible(value);
}

// ---- TMenuItem's action -------------------------------------------------------------------------

TBasicAction* TMenuItem::Action() const {
    // Null when the item has no link.
    return actionLink_ != nullptr ? actionLink_->Action() : nullptr;
}

// LinkClientToAction is given a factory for a TMenuActionLink bound to this item. When it returns
// true, the item takes the action's properties. While the action is still loading, ActionChange
// copies only those properties the item left at their defaults.
void TMenuItem::SetAction(TBasicAction* value) {
    if (LinkClientToAction(this, actionLink_, value,
                           [this] { return std::make_unique<TMenuActionLink>(this); }))
        ActionChange(value, value->ComponentState().Contains(csLoading));
}

// Without a link there is nothing to refresh. With one, Update lets the action bring the item up
// to date.
void TMenuItem::InitiateAction() {
    if (actionLink_ != nullptr)
        actionLink_->Update();
}

// The base notification runs first. The link is then dropped (and destroyed with its unique_ptr)
// when the component going away is the one it refers to, so the item keeps no link to a removed
// action.
void TMenuItem::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && actionLink_ != nullptr && actionLink_->Refers(component))
        actionLink_.reset();
}

// Only a TCustomAction supplies these properties; any other sender leaves the item unchanged.
void TMenuItem::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (action == nullptr)
        return;
    // With checkDefaults, a property is copied only while the item holds its default: AutoCheck
    // false, empty caption, unchecked, enabled, group 0, empty hint, scNone, visible. For example,
    // a loaded caption "Save" stays when the action's caption is "Store".
    if (!checkDefaults || !AutoCheck())
        SetAutoCheck(action->AutoCheck());
    if (!checkDefaults || Caption().empty())
        SetCaption(action->Caption());
    if (!checkDefaults || !Checked())
        SetChecked(action->Checked());
    if (!checkDefaults || Enabled())
        SetEnabled(action->Enabled());
    if (!checkDefaults || GroupIndex() == 0)
        SetGroupIndex(action->GroupIndex());
    if (!checkDefaults || Hint().empty())
        SetHint(action->Hint());
    if (!checkDefaults || ShortCut() == scNone)
        SetShortCut(action->ShortCut());
    if (!checkDefaults || Visible())
        SetVisible(action->Visible());
}

// Each property is written out only when the action does not supply it. ActionSupplies is given
// the link, which may be null, and the link's matching Is...Linked member.
bool TMenuItem::IsAutoCheckStored() const {
    return !ActionSupplies(actionLink_.get(), &TActionLink::IsAutoCheckLinked);
}

bool TMenuItem::IsCaptionStored() const {
    return !ActionSupplies(actionLink_.get(), &TActionLink::IsCaptionLinked);
}

bool TMenuItem::IsCheckedStored() const {
    return !ActionSupplies(actionLink_.get(), &TActionLink::IsCheckedLinked);
}

bool TMenuItem::IsEnabledStored() const {
    return !ActionSupplies(actionLink_.get(), &TActionLink::IsEnabledLinked);
}

bool TMenuItem::IsGroupIndexStored() const {
    return !ActionSupplies(actionLink_.get(), &TActionLink::IsGroupIndexLinked);
}

bool TMenuItem::IsHintStored() const {
    return !ActionSupplies(actionLink_.get(), &TActionLink::IsHintLinked);
}

bool TMenuItem::IsShortCutStored() const {
    return !ActionSupplies(actionLink_.get(), &TActionLink::IsShortCutLinked);
}

bool TMenuItem::IsVisibleStored() const {
    return !ActionSupplies(actionLink_.get(), &TActionLink::IsVisibleLinked);
}
