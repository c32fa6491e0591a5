#pragma once
// The link of a check box or radio button to its action: besides the control's link, the checked
// state, while the button's equals the action's. Pushed from the action, the checked state fires
// no click.

#include "platform/forms/ControlActionLinks.h"
#include "platform/stdctrls/Button.h"

class TButtonActionLink : public TWinControlActionLink {
public:
    explicit TButtonActionLink(TButtonControl* client)
        : TWinControlActionLink(client), button_(client) {}

    TButtonControl* Button() const { return button_; }

    bool IsCheckedLinked() const override;
    void SetChecked(bool value) override;

private:
    TButtonControl* button_;
};
