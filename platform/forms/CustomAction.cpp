/*
 * TCustomAction's setters all pass through Take, which hands the new value to every client link
 * that is a TActionLink before storing it, and they call Change only when the value really
 * differed. Checked and GroupIndex add a group rule: checking an action, or moving a checked one
 * into a group, unchecks the other actions of the same positive group in the same list. Execute
 * toggles Checked for AutoCheck actions before the contained action runs. TAction declares the
 * published properties with their defaults, and TActionLink judges whether a client's click
 * handler counts as the action's.
 */
#include "platform/forms/CustomAction.h"

#include "platform/classes/ClassRegistry.h"

// ---- TCustomAction ------------------------------------------------------------------------------

template <class T, class P>
bool TCustomAction::Take(T& field, const T& value, void (TActionLink::*push)(P)) {
    if (value == field)
        return false;
    // The links hear the value before the field takes it, so a descendant link deciding inside its
    // setter whether its client is still linked can compare the client with the action's old
    // value.
    for (TBasicActionLink* link : ClientLinks())
        if (auto* actionLink = dynamic_cast<TActionLink*>(link))
            (actionLink->*push)(value);
    field = value;
    return true;
}

void TCustomAction::SetCaption(const std::string& value) {
    if (Take(caption_, value, &TActionLink::SetCaption))
        Change();
}

void TCustomAction::SetChecked(bool value) {
    // An unchanged value returns here, so neither UncheckGroup nor Change runs; this also ends the
    // chain when UncheckGroup sets an already unchecked peer to false.
    if (!Take(checked_, value, &TActionLink::SetChecked))
        return;
    if (value)
        UncheckGroup();
    Change();
}

void TCustomAction::UncheckGroup() {
    // A group index of zero or below means no group, and an action outside a list has no peers.
    if (groupIndex_ <= 0 || ActionList() == nullptr)
        return;
    TCustomActionList* list = ActionList();
    for (int i = 0; i < list->ActionCount(); ++i) {
        auto* other = dynamic_cast<TCustomAction*>(list->Actions(i));
        // The peer is unchecked through its own SetChecked, so its clients hear of it and its
        // Change fires; with false it never reaches UncheckGroup again.
        if (other != nullptr && other != this && other->groupIndex_ == groupIndex_)
            other->SetChecked(false);
    }
}

void TCustomAction::SetEnabled(bool value) {
    if (Take(enabled_, value, &TActionLink::SetEnabled))
        Change();
}

void TCustomAction::SetHint(const std::string& value) {
    if (Take(hint_, value, &TActionLink::SetHint))
        Change();
}

void TCustomAction::SetImageIndex(int value) {
    if (Take(imageIndex_, value, &TActionLink::SetImageIndex))
        Change();
}

void TCustomAction::SetShortCut(TShortCut value) {
    if (Take(shortCut_, value, &TActionLink::SetShortCut))
        Change();
}

void TCustomAction::SetVisible(bool value) {
    if (Take(visible_, value, &TActionLink::SetVisible))
        Change();
}

void TCustomAction::SetGroupIndex(int value) {
    if (!Take(groupIndex_, value, &TActionLink::SetGroupIndex))
        return;
    // Example: a checked action moved from group 0 to group 2 unchecks any checked action already
    // in group 2 of its list.
    if (checked_)
        UncheckGroup();
    Change();
}

void TCustomAction::SetAutoCheck(bool value) {
    if (Take(autoCheck_, value, &TActionLink::SetAutoCheck))
        Change();
}

bool TCustomAction::Execute() {
    // Neither the toggle nor the handlers run for a disabled or suspended action.
    if (!enabled_ || Suspended())
        return false;
    // Example: with GroupIndex 0, checked true becomes false; with GroupIndex 1, a checked action
    // stays checked, while an unchecked one becomes checked and unchecks its peers.
    if (autoCheck_ && !(checked_ && groupIndex_ > 0))
        SetChecked(!checked_);
    return TContainedAction::Execute();
}

void TAction::DeclareProperties(TPropertyList& p) {
    using C = TAction;
    p.Add("AutoCheck", &C::AutoCheck, &C::SetAutoCheck).Default(false);
    p.Add("Caption", &C::Caption, &C::SetCaption);
    p.Add("Checked", &C::Checked, &C::SetChecked).Default(false);
    p.Add("Enabled", &C::Enabled, &C::SetEnabled).Default(true);
    p.Add("GroupIndex", &C::GroupIndex, &C::SetGroupIndex).Default(0);
    p.Add("Hint", &C::Hint, &C::SetHint);
    p.Add("ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1);
    p.Add("ShortCut", &C::ShortCut, &C::SetShortCut).Default(scNone);
    p.Add("Visible", &C::Visible, &C::SetVisible).Default(true);
    p.Add("OnExecute", &C::OnExecute);
    p.Add("OnUpdate", &C::OnUpdate);
}

// ---- TActionLink --------------------------------------------------------------------------------

TCustomAction* TActionLink::CustomAction() const {
    return dynamic_cast<TCustomAction*>(Action());
}

bool TActionLink::IsHandlerLinked(TPersistent* client, bool clientHandlerAssigned,
                                  const std::string& clientHandlerProperty) const {
    TBasicAction* action = Action();
    if (action == nullptr)
        return false;
    if (!clientHandlerAssigned)
        return true;
    const TPropInfo* execute = GetPropInfo(action, "OnExecute");
    const TPropInfo* click = GetPropInfo(client, clientHandlerProperty);
    if (execute == nullptr || click == nullptr)
        return false;
    // An empty bound name never matches, even when the action's OnExecute is unbound too.
    const std::string& own = client->BoundMethodName(click);
    return !own.empty() && own == action->BoundMethodName(execute);
}

void RegisterActionClasses() {
    RegisterClasses<TActionList, TAction>();
}
