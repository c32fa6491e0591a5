/*
 * Keeps actions and their action list in step. Each action records its list in actionList_, and
 * the list keeps the actions in actions_. AddAction and RemoveAction update both sides, and
 * SetActionList and both destructors go through them. Execute and Update do nothing while the list
 * is not in the normal state. They otherwise offer the action first to the list's OnExecute or
 * OnUpdate handler, then to the action's own base behaviour. The list raises OnChange when
 * membership, images or state change. It also hands its actions out as children for writing and
 * reorders them on request.
 */
#include "platform/forms/ActionList.h"

#include "platform/forms/CustomAction.h"
#include "platform/forms/Menus.h"

#include <algorithm>

// ---- TContainedAction ---------------------------------------------------------------------------

TContainedAction::~TContainedAction() {
    // Leaving the list here keeps actions_ from holding a destroyed action.
    if (actionList_ != nullptr)
        actionList_->RemoveAction(this);
}

void TContainedAction::SetActionList(TCustomActionList* list) {
    if (list == actionList_)
        return;
    // AddAction would also leave the old list, but removing here covers moving to no list at all.
    if (actionList_ != nullptr)
        actionList_->RemoveAction(this);
    if (list != nullptr)
        list->AddAction(this);
}

int TContainedAction::Index() const {
    return actionList_ != nullptr ? actionList_->IndexOf(this) : -1;
}

bool TContainedAction::Suspended() const {
    // Every state other than asNormal suspends the action.
    return actionList_ != nullptr && actionList_->State() != asNormal;
}

bool TContainedAction::Execute() {
    if (Suspended())
        return false;
    if (actionList_ != nullptr && actionList_->ExecuteAction(this))
        return true;
    return TBasicAction::Execute();
}

bool TContainedAction::Update() {
    if (Suspended())
        return false;
    if (actionList_ != nullptr && actionList_->UpdateAction(this))
        return true;
    return TBasicAction::Update();
}

TComponent* TContainedAction::GetParentComponent() const {
    return actionList_;
}

void TContainedAction::SetParentComponent(TComponent* parent) {
    if (auto* list = dynamic_cast<TCustomActionList*>(parent))
        SetActionList(list);
}

// ---- TCustomActionList --------------------------------------------------------------------------

TCustomActionList::TCustomActionList(TComponent* owner) : TComponent(owner) {
    // A change in the attached image list is reported as a change of this list.
    imagesLink_.OnChange = [this](TCustomImageList*) { Change(); };
}

TCustomActionList::~TCustomActionList() {
    Destroying();
    // The loop relies on each freed action removing itself from actions_, as the TContainedAction
    // destructor does through RemoveAction.
    while (!actions_.empty())
        actions_.back()->Free();
}

TContainedAction* TCustomActionList::Actions(int index) const {
    if (index < 0 || index >= ActionCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return actions_[static_cast<size_t>(index)];
}

int TCustomActionList::IndexOf(const TContainedAction* action) const {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    return it == actions_.end() ? -1 : static_cast<int>(it - actions_.begin());
}

void TCustomActionList::AddAction(TContainedAction* action) {
    // A null action, or one already in this list, is ignored. An action in another list is moved
    // here.
    if (action == nullptr || action->actionList_ == this)
        return;
    if (action->actionList_ != nullptr)
        action->actionList_->RemoveAction(action);
    actions_.push_back(action);
    action->actionList_ = this;
    Change();
}

void TCustomActionList::RemoveAction(TContainedAction* action) {
    if (action == nullptr || action->actionList_ != this)
        return;
    std::erase(actions_, action);
    action->actionList_ = nullptr;
    // OnChange is not raised while the list itself is being destroyed.
    if (!ComponentState().Contains(csDestroying))
        Change();
}

void TCustomActionList::SetImages(TCustomImageList* value) {
    if (imagesLink_.Attach(value, this))
        Change();
}

void TCustomActionList::SetState(TActionListState value) {
    if (value == state_)
        return;
    state_ = value;
    if (value == asSuspendedEnabled) {
        // The list is copied before walking it, because SetEnabled may run code that changes
        // actions_.
        for (TContainedAction* a : std::vector<TContainedAction*>(actions_))
            if (auto* action = dynamic_cast<TCustomAction*>(a))
                action->SetEnabled(true);
    }
    Change();
}

bool TCustomActionList::ExecuteAction(TBasicAction* action) {
    // handled starts false, and only the handler can set it. Without a handler, the action falls
    // back to its own behaviour.
    bool handled = false;
    if (OnExecute)
        OnExecute(action, handled);
    return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* action) {
    bool handled = false;
    if (OnUpdate)
        OnUpdate(action, handled);
    return handled;
}

void TCustomActionList::UpdateActions() {
    if (state_ != asNormal)
        return;
    // A handler may free actions: walk by index.
    for (int i = 0; i < ActionCount(); ++i)
        actions_[static_cast<size_t>(i)]->Update();
}

bool TCustomActionList::IsShortCut(TKeyCode key, TShiftState shift) {
    if (state_ != asNormal)
        return false;
    const TShortCut wanted =
        ::ShortCut(key, shift - TShiftState{ssLeft, ssRight, ssMiddle, ssDouble});
    if (wanted == scNone)
        return false;
    for (TContainedAction* a : std::vector<TContainedAction*>(actions_)) {
        auto* action = dynamic_cast<TCustomAction*>(a);
        if (action == nullptr || action->ShortCut() != wanted)
            continue;
        action->Update();
        if (action->Enabled()) {
            action->Execute();
            return true;
        }
    }
    return false;
}

void TCustomActionList::GetChildren(const TGetChildProc& proc, TComponent* root) {
    // Only actions owned by root are reported. A copy is walked because proc may change the list.
    for (TContainedAction* a : std::vector<TContainedAction*>(actions_))
        if (a->Owner() == root)
            proc(a);
}

void TCustomActionList::SetChildOrder(TComponent* child, int order) {
    auto* action = dynamic_cast<TContainedAction*>(child);
    const int from = IndexOf(action);
    if (from < 0)
        return;
    // The position is clamped, so with 3 actions an order of 10 moves the child to index 2. A
    // child not in this list is ignored.
    order = std::clamp(order, 0, ActionCount() - 1);
    actions_.erase(actions_.begin() + from);
    actions_.insert(actions_.begin() + order, action);
}

void TCustomActionList::Change() {
    if (OnChange)
        OnChange(this);
}

void TActionList::DeclareProperties(TPropertyList& p) {
    // With default asNormal, the normal state is skipped when a description is written.
    p.Add("State", &TActionList::State, &TActionList::SetState).Default(asNormal);
    p.Add("OnChange", &TActionList::OnChange);
    p.Add("OnExecute", &TActionList::OnExecute);
    p.Add("OnUpdate", &TActionList::OnUpdate);
}
