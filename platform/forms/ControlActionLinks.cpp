/*
 * Control links follow a property only while the base link links it and the control's value still
 * equals the action's current value. Each setter hands a new value to the control only in that
 * case. A control whose caption was set to something else, say "Save as" against the action's
 * "Save", stops taking caption changes from the action.
 */
#include "platform/forms/ControlActionLinks.h"

bool TControlActionLink::IsCaptionLinked() const {
    return TActionLink::IsCaptionLinked() && control_->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const {
    return TActionLink::IsEnabledLinked() && control_->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() const {
    return TActionLink::IsHintLinked() && control_->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() const {
    return TActionLink::IsVisibleLinked() && control_->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() const {
    // Whether OnClick is assigned is passed in, and IsHandlerLinked decides.
    return IsHandlerLinked(control_, static_cast<bool>(control_->OnClick), "OnClick");
}

void TControlActionLink::SetCaption(const std::string& value) {
    if (IsCaptionLinked())
        control_->SetCaption(value);
}

void TControlActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked())
        control_->SetEnabled(value);
}

void TControlActionLink::SetHint(const std::string& value) {
    if (IsHintLinked())
        control_->SetHint(value);
}

void TControlActionLink::SetVisible(bool value) {
    if (IsVisibleLinked())
        control_->SetVisible(value);
}
