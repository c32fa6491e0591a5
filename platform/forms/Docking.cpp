// Docking by code: a control docked into a docking site and out of it again, the site's list of
// dock clients and its dock manager, and the window procedure a hook can replace.

#include "platform/forms/Docking.h"

#include "platform/forms/DockTree.h"

#include <algorithm>

// ---- window procedure ---------------------------------------------------------------------------

TWndMethod TControl::WindowProc() {
    // A hook set in windowProc_ takes the messages. Without one, the result is a fresh call into
    // this control's own WndProc.
    if (windowProc_)
        return windowProc_;
    return [this](TMessage& m) { WndProc(m); };
}

// ---- a docked control ---------------------------------------------------------------------------

bool TControl::ManualDock(TWinControl* newDockSite, TControl* dropControl, TAlign controlSide) {
    // A null site means undock.
    if (newDockSite == nullptr)
        return UnDock();
    // The target must have DockSite on and must not be the control itself.
    if (!newDockSite->DockSite() || newDockSite == this)
        return false;
    auto* self = dynamic_cast<TWinControl*>(this);
    if (self != nullptr && self->ContainsControl(newDockSite))
        return false; // a control cannot be docked into one of its own children
    // A drop control that is not a client of this site is dropped, so the manager places the
    // control relative to the site as a whole.
    if (dropControl != nullptr && dropControl->hostDockSite_ != newDockSite)
        dropControl = nullptr;
    // On a first dock the floating size is saved for UnDock to restore. A control already docked
    // must first leave its site, whose OnUnDock may refuse.
    if (hostDockSite_ == nullptr) {
        undockSize_ = TPoint{Width(), Height()};
    } else if (!LeaveDockSite(newDockSite)) {
        return false;
    }
    hostDockSite_ = newDockSite;
    // The control joins the client list and the site as a child before the manager places it. That
    // way the dock rect read after InsertControl is its placed bounds.
    newDockSite->dockClients_.push_back(this);
    SetParent(newDockSite);
    TDragDockObject dropped(this, dropControl, controlSide);
    if (IDockManager* manager = newDockSite->ActiveDockManager())
        manager->InsertControl(this, controlSide, dropControl);
    dropped.SetDockRect(BoundsRect());
    const TPoint at{Left(), Top()};
    // If OnDockDrop destroys the control, its life token expires and OnEndDock is skipped, so no
    // event is raised on a dead control.
    std::weak_ptr<int> alive = lifeToken_;
    if (newDockSite->OnDockDrop)
        newDockSite->OnDockDrop(newDockSite, &dropped, at.X, at.Y);
    if (!alive.expired() && OnEndDock)
        OnEndDock(this, newDockSite, at.X, at.Y);
    return true;
}

bool TControl::UnDock() {
    if (hostDockSite_ == nullptr || !LeaveDockSite(nullptr))
        return false;
    SetParent(nullptr);
    // Undocking keeps the control's position and gives back the size it had before its first dock.
    SetBounds(Left(), Top(), undockSize_.X, undockSize_.Y);
    if (OnEndDock)
        OnEndDock(this, nullptr, Left(), Top());
    return true;
}

// Expects a current host site. It fails if OnUnDock refuses, or if the handler itself moved the
// control to another site.
bool TControl::LeaveDockSite(TWinControl* newTarget) {
    TWinControl* site = hostDockSite_;
    bool allow = true;
    if (site->OnUnDock)
        site->OnUnDock(site, this, newTarget, allow);
    if (!allow || hostDockSite_ != site)
        return false;
    site->ForgetDockClient(this);
    return true;
}

// ---- the docking site ---------------------------------------------------------------------------

TControl* TWinControl::DockClients(int index) const {
    if (index < 0 || index >= DockClientCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return dockClients_[static_cast<size_t>(index)];
}

void TWinControl::SetDockSite(bool value) {
    if (value == dockSite_)
        return;
    dockSite_ = value;
    // The manager is created only once both DockSite and UseDockManager are on.
    if (value && useDockManager_ && dockManager_ == nullptr)
        dockManager_ = CreateDockManager();
}

void TWinControl::SetUseDockManager(bool value) {
    if (value == useDockManager_)
        return;
    useDockManager_ = value;
    if (!value) {
        dockManager_.reset();
    } else if (dockSite_ && dockManager_ == nullptr) {
        dockManager_ = CreateDockManager();
        // The clients already docked join the new manager in list order, each appended (alNone, no
        // drop control). Wrapping them in BeginUpdate and EndUpdate lays them out once.
        if (dockManager_ != nullptr) {
            dockManager_->BeginUpdate();
            for (TControl* c : dockClients_)
                dockManager_->InsertControl(c, alNone, nullptr);
            dockManager_->EndUpdate();
        }
    }
    Invalidate();
}

std::unique_ptr<IDockManager> TWinControl::CreateDockManager() {
    return std::make_unique<TDockTree>(this);
}

IDockManager* TWinControl::ActiveDockManager() const {
    // No manager is reported while the site is being destroyed, so clients leaving during teardown
    // start no layout.
    return useDockManager_ && !InDestruction() ? dockManager_.get() : nullptr;
}

// A control that is not a client is ignored. Otherwise it loses its host site and leaves the
// manager's layout.
void TWinControl::ForgetDockClient(TControl* control) {
    auto it = std::find(dockClients_.begin(), dockClients_.end(), control);
    if (it == dockClients_.end())
        return;
    dockClients_.erase(it);
    control->hostDockSite_ = nullptr;
    if (IDockManager* manager = ActiveDockManager())
        manager->RemoveControl(control);
}
