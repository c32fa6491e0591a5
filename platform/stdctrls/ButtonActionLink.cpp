/*
 * Ties a button's checked state to its custom action in both directions. Each push runs under
 * QuietClicks, so a check box or radio button set this way fires no OnClick. The link copies the
 * action's state only while the two already agree.
 */
#include "platform/stdctrls/ButtonActionLink.h"

namespace {
// Keeps a button's click event quiet while it lives.
class QuietClicks {
public:
    // Saves the earlier flag and restores it on destruction, so nested guards leave an outer one
    // in force.
    explicit QuietClicks(TButtonControl* button) : button_(button), was_(button->ClicksDisabled()) {
        button_->SetClicksDisabled(true);
    }
    ~QuietClicks() { button_->SetClicksDisabled(was_); }
    QuietClicks(const QuietClicks&) = delete;
    QuietClicks& operator=(const QuietClicks&) = delete;

private:
    TButtonControl* button_;
    bool was_;
};
} // namespace

bool TButtonActionLink::IsCheckedLinked() const {
    return TWinControlActionLink::IsCheckedLinked() &&
           button_->GetChecked() == CustomAction()->Checked();
}

void TButtonActionLink::SetChecked(bool value) {
    if (!IsCheckedLinked())
        return;
    QuietClicks quiet(button_);
    button_->SetChecked(value);
}

std::unique_ptr<TControlActionLink> TButtonControl::CreateActionLink() {
    return std::make_unique<TButtonActionLink>(this);
}

void TButtonControl::ActionChange(TObject* sender, bool checkDefaults) {
    TWinControl::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    // With checkDefaults, a button that is already checked keeps its state.
    if (action == nullptr || (checkDefaults && GetChecked()))
        return;
    QuietClicks quiet(this);
    SetChecked(action->Checked());
}
