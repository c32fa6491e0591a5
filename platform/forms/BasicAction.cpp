/*
 * Connects actions with their clients' links. Pointing a link at an action adds the link to the
 * action's client list, and repointing or destroying the link removes it. Destroying an action
 * nulls the action pointer of every registered link. A link's Execute makes its component the
 * action's ActionComponent only while the action runs. Without an OnExecute handler, the action's
 * Execute falls back to the application.
 */
#include "platform/forms/BasicAction.h"

#include "platform/forms/Forms.h"

#include <algorithm>

// ---- TBasicActionLink ---------------------------------------------------------------------------

TBasicActionLink::~TBasicActionLink() {
    if (action_ != nullptr)
        action_->UnRegisterChanges(this);
}

void TBasicActionLink::SetAction(TBasicAction* value) {
    if (value == action_)
        return;
    if (action_ != nullptr)
        action_->UnRegisterChanges(this);
    action_ = value;
    // made_ survives the action, because the action's destructor clears only action_, which lets
    // Refers still match the freed action.
    made_ = value;
    if (value != nullptr)
        value->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* component) {
    if (action_ == nullptr)
        return false;
    TBasicAction* action = action_;
    // Cleared again whatever the handler does (the handler may free the client and this link,
    // or the action itself).
    struct Runner {
        TBasicAction* action;
        // Taken from the action's alive_, so if the handler frees the action the destructor leaves
        // it alone; otherwise ActionComponent returns to null.
        std::weak_ptr<int> alive;
        ~Runner() {
            if (!alive.expired())
                action->SetActionComponent(nullptr);
        }
    } runner{action, action->alive_};
    action->SetActionComponent(component);
    return action->Execute();
}

bool TBasicActionLink::Update() {
    return action_ != nullptr && action_->Update();
}

// ---- TBasicAction -------------------------------------------------------------------------------

TBasicAction::~TBasicAction() {
    // Clearing action_ directly means each link's later SetAction or destructor finds null and
    // never calls back into the freed action.
    for (TBasicActionLink* link : clients_)
        link->action_ = nullptr;
    clients_.clear();
}

bool TBasicAction::Execute() {
    if (OnExecute) {
        OnExecute(this);
        return true;
    }
    return Application != nullptr && Application->ExecuteAction(this);
}

bool TBasicAction::Update() {
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink* link) {
    // A link registered twice stays listed once.
    if (std::find(clients_.begin(), clients_.end(), link) == clients_.end())
        clients_.push_back(link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link) {
    std::erase(clients_, link);
}

void TBasicAction::Change() {
    if (OnChange)
        OnChange(this);
}
