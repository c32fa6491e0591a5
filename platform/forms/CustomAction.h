#pragma once
// The action that controls and menu items show: caption, checked, enabled and visible states,
// hint, image and shortcut. A change of one of them reaches each client whose own value still
// equals the action's old one (the client is "linked" in that property); a client changed by
// hand keeps its value until the two agree again.
//
// TActionLink is the base of every client's link: the client's descendant link says which of its
// properties are linked (IsCaptionLinked, ...) and sets them (SetCaption, ...).

#include "platform/forms/ActionList.h"
#include "platform/forms/Menus.h"

#include <string>

class TActionLink;

class TCustomAction : public TContainedAction {
    Q4_CLASS(TCustomAction, TContainedAction)
public:
    explicit TCustomAction(TComponent* owner) : TContainedAction(owner) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool Checked() const { return checked_; }
    // Checking an action of a group (GroupIndex > 0) unchecks the others of its group in its list.
    void SetChecked(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    // Executing the action toggles Checked first (a checked action of a group stays checked).
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool value);

    // A disabled action does nothing and answers false.
    bool Execute() override;

private:
    // Passes a new value to every client link (push), then takes it; false when it is the same.
    template <class T, class P> bool Take(T& field, const T& value, void (TActionLink::*push)(P));
    void UncheckGroup();

    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    std::string hint_;
    int imageIndex_ = -1;
    TShortCut shortCut_ = scNone;
    bool visible_ = true;
    int groupIndex_ = 0;
    bool autoCheck_ = false;
};

class TAction : public TCustomAction {
    Q4_CLASS(TAction, TCustomAction)
public:
    explicit TAction(TComponent* owner) : TCustomAction(owner) {}
    static void DeclareProperties(TPropertyList& p);
};

// What the application executes whenever its hint changes: it carries the new hint (the long
// part of the control's hint) to whichever control follows hints, such as a status pane.
class THintAction : public TCustomAction {
    Q4_CLASS(THintAction, TCustomAction)
public:
    explicit THintAction(TComponent* owner) : TCustomAction(owner) {}
};

// The client's end of a link to a TCustomAction. In this base no property is linked and the
// setters do nothing; IsXLinked answers whether the link is to a TCustomAction at all, which is
// the first condition of every descendant's answer.
class TActionLink : public TBasicActionLink {
public:
    explicit TActionLink(TObject* client) : TBasicActionLink(client) {}

    // The linked action as a TCustomAction, or null.
    TCustomAction* CustomAction() const;

    virtual bool IsAutoCheckLinked() const { return IsLinked(); }
    virtual bool IsCaptionLinked() const { return IsLinked(); }
    virtual bool IsCheckedLinked() const { return IsLinked(); }
    virtual bool IsEnabledLinked() const { return IsLinked(); }
    virtual bool IsGroupIndexLinked() const { return IsLinked(); }
    virtual bool IsHintLinked() const { return IsLinked(); }
    virtual bool IsImageIndexLinked() const { return IsLinked(); }
    virtual bool IsShortCutLinked() const { return IsLinked(); }
    virtual bool IsVisibleLinked() const { return IsLinked(); }
    // Whether a click of the client runs the action (the client has no click handler of its own,
    // or one bound from the method the action's OnExecute was bound from).
    virtual bool IsOnExecuteLinked() const { return IsLinked(); }

    virtual void SetAutoCheck(bool) {}
    virtual void SetCaption(const std::string&) {}
    virtual void SetChecked(bool) {}
    virtual void SetEnabled(bool) {}
    virtual void SetGroupIndex(int) {}
    virtual void SetHint(const std::string&) {}
    virtual void SetImageIndex(int) {}
    virtual void SetShortCut(TShortCut) {}
    virtual void SetVisible(bool) {}

protected:
    bool IsLinked() const { return CustomAction() != nullptr; }
    // Whether a client's click handler counts as the action's: empty, or bound from the same
    // method of the form as the action's OnExecute.
    bool IsHandlerLinked(TPersistent* client, bool clientHandlerAssigned,
                         const std::string& clientHandlerProperty) const;
};

// Whether a client's link supplies a property (there is a link and the property is linked): the
// client's description then leaves the property out.
inline bool ActionSupplies(const TActionLink* link, bool (TActionLink::*linked)() const) {
    return link != nullptr && (link->*linked)();
}

// Puts TActionList and TAction in the class registry, so that descriptions can hold them.
void RegisterActionClasses();
