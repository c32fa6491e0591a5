#pragma once
// Actions: one command that several controls and menu items share. A control or menu item given
// an action (its Action property) shows the action's caption, state and hint and runs the action
// when clicked. Between the two stands an action link, made by the client: the action tells its
// links about every change, and each link passes on what its client shows.
//
// TBasicAction is the command (Execute and Update with their handlers); TBasicActionLink is a
// client's end of the link. A link outlives neither side: freeing the client frees its link,
// and an action freed first leaves its links without an action.

#include "platform/classes/Component.h"
#include "platform/rtl/Events.h"

#include <memory>
#include <vector>

class TBasicAction;

class TBasicActionLink {
public:
    explicit TBasicActionLink(TObject* client) : client_(client) {}
    virtual ~TBasicActionLink();
    TBasicActionLink(const TBasicActionLink&) = delete;
    TBasicActionLink& operator=(const TBasicActionLink&) = delete;

    TObject* Client() const { return client_; }
    // The action linked, or null (also once the action has been freed).
    TBasicAction* Action() const { return action_; }
    virtual void SetAction(TBasicAction* value);
    // Whether the link was made for that action, also when it has been freed meanwhile: the
    // client's free notice about the action can still be recognised.
    bool Refers(const TComponent* action) const { return action != nullptr && action == made_; }

    // Runs the action on behalf of component (its ActionComponent meanwhile); false when no
    // action is linked or it did nothing.
    virtual bool Execute(TComponent* component = nullptr);
    // Brings the action up to date; false when nothing updated it.
    virtual bool Update();

private:
    friend class TBasicAction;
    TObject* client_;
    TBasicAction* action_ = nullptr;
    const TComponent* made_ = nullptr;
};

class TBasicAction : public TComponent {
    Q4_CLASS(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* owner) : TComponent(owner) {}
    ~TBasicAction() override;

    // Runs the command: OnExecute when assigned; otherwise the application offers the action to
    // its forms' controls (THintAction reaches a status pane so). True when someone ran it.
    virtual bool Execute();
    // Brings the action's state up to date: OnUpdate when assigned. True when it ran.
    virtual bool Update();

    // The component that runs the action now (the clicked control); null otherwise.
    TComponent* ActionComponent() const { return actionComponent_; }
    void SetActionComponent(TComponent* value) { actionComponent_ = value; }

    int ClientCount() const { return static_cast<int>(clients_.size()); }
    TBasicActionLink* Clients(int index) const { return clients_.at(static_cast<size_t>(index)); }
    void RegisterChanges(TBasicActionLink* link);
    void UnRegisterChanges(TBasicActionLink* link);

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;
    // Told after any property of the action changed.
    TNotifyEvent OnChange;

protected:
    // Runs OnChange.
    virtual void Change();
    // Every link to the action (a copy: a client may leave meanwhile).
    std::vector<TBasicActionLink*> ClientLinks() const { return clients_; }

private:
    friend class TBasicActionLink;
    std::vector<TBasicActionLink*> clients_;
    TComponent* actionComponent_ = nullptr;
    // Expires with the action: code that calls its handlers checks it before going on.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Points a client's link at an action, making the link with makeLink on first use, and has the
// client hear when the action is freed; null frees the link. True when the link now leads to a
// new action, whose properties the client then takes.
template <class Link, class MakeLink>
bool LinkClientToAction(TComponent* client, std::unique_ptr<Link>& link, TBasicAction* value,
                        MakeLink makeLink) {
    TBasicAction* current = link != nullptr ? link->Action() : nullptr;
    if (value == current && (value != nullptr || link == nullptr))
        return false;
    if (current != nullptr)
        current->RemoveFreeNotification(client);
    if (value == nullptr) {
        link.reset();
        return false;
    }
    if (link == nullptr)
        link = makeLink();
    link->SetAction(value);
    value->FreeNotification(client);
    return true;
}
