#pragma once
// The link of a menu item to its action: caption, checked and enabled states, hint, shortcut,
// visibility, group and AutoCheck, each while the item's value equals the action's. Choosing the
// item runs the action unless the item has a click handler of its own.

#include "platform/forms/CustomAction.h"
#include "platform/forms/Menus.h"

class TMenuActionLink : public TActionLink {
public:
    explicit TMenuActionLink(TMenuItem* client) : TActionLink(client), item_(client) {}

    TMenuItem* MenuItem() const { return item_; }

    bool IsAutoCheckLinked() const override;
    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsGroupIndexLinked() const override;
    bool IsHintLinked() const override;
    bool IsShortCutLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsOnExecuteLinked() const override;
    // Menu items show no images.
    bool IsImageIndexLinked() const override { return false; }

    void SetAutoCheck(bool value) override;
    void SetCaption(const std::string& value) override;
    void SetChecked(bool value) override;
    void SetEnabled(bool value) override;
    void SetGroupIndex(int value) override;
    void SetHint(const std::string& value) override;
    void SetShortCut(TShortCut value) override;
    void SetVisible(bool value) override;

private:
    TMenuItem* item_;
};
