// A control's action: the link to it, what the action gives the control, and what the control
// gives an action assigned from it.

#include "platform/forms/ControlActionLinks.h"
#include "platform/forms/Controls.h"

TBasicAction* TControl::Action() const {
    return actionLink_ != nullptr ? actionLink_->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* value) {
    // An action still being read may not have its final values yet: fill in only what the
    // control leaves at its defaults.
    if (LinkClientToAction(this, actionLink_, value, [this] { return CreateActionLink(); }))
        ActionChange(value, value->ComponentState().Contains(csLoading));
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink() {
    return std::make_unique<TControlActionLink>(this);
}

std::unique_ptr<TControlActionLink> TWinControl::CreateActionLink() {
    return std::make_unique<TWinControlActionLink>(this);
}

void TControl::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (action == nullptr)
        return;
    if (!checkDefaults || Caption().empty() || Caption() == Name())
        SetCaption(action->Caption());
    if (!checkDefaults || Enabled())
        SetEnabled(action->Enabled());
    if (!checkDefaults || Hint().empty())
        SetHint(action->Hint());
    if (!checkDefaults || Visible())
        SetVisible(action->Visible());
}

void TControl::AssignTo(TPersistent* dest) {
    auto* action = dynamic_cast<TCustomAction*>(dest);
    if (action == nullptr) {
        TComponent::AssignTo(dest);
        return;
    }
    action->SetEnabled(Enabled());
    action->SetHint(Hint());
    action->SetCaption(Caption());
    action->SetVisible(Visible());
    action->OnExecute = OnClick;
}

bool TControl::ExecuteAction(TBasicAction*) {
    return false;
}

void TControl::InitiateAction() {
    if (actionLink_ != nullptr)
        actionLink_->Update();
}

bool TControl::IsCaptionStored() const {
    return controlStyle_.Contains(csSetCaption) &&
           !ActionSupplies(actionLink_.get(), &TActionLink::IsCaptionLinked);
}

bool TControl::IsEnabledStored() const {
    return !ActionSupplies(actionLink_.get(), &TActionLink::IsEnabledLinked);
}

bool TControl::IsHintStored() const {
    return !ActionSupplies(actionLink_.get(), &TActionLink::IsHintLinked);
}

bool TControl::IsVisibleStored() const {
    return !ActionSupplies(actionLink_.get(), &TActionLink::IsVisibleLinked);
}
