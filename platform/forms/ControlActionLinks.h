#pragma once
// The links of controls to their actions. A control's link follows the action's caption,
// enabled and visible states and hint, each while the control's value equals the action's; a
// click of the control runs the action unless the control has a click handler of its own.

#include "platform/forms/Controls.h"
#include "platform/forms/CustomAction.h"

class TControlActionLink : public TActionLink {
public:
    explicit TControlActionLink(TControl* client) : TActionLink(client), control_(client) {}

    TControl* Control() const { return control_; }

    bool IsCaptionLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsOnExecuteLinked() const override;

    void SetCaption(const std::string& value) override;
    void SetEnabled(bool value) override;
    void SetHint(const std::string& value) override;
    void SetVisible(bool value) override;

private:
    TControl* control_;
};

// A windowed control's link: the control's link with its client known as a windowed control.
class TWinControlActionLink : public TControlActionLink {
public:
    explicit TWinControlActionLink(TWinControl* client)
        : TControlActionLink(client), winControl_(client) {}

    TWinControl* WinControl() const { return winControl_; }

private:
    TWinControl* winControl_;
};
