// Actions at the level of forms and the application: the idle update, actions that look for a
// control to handle them, action shortcuts and the hint action.

#include "platform/forms/ActionList.h"
#include "platform/forms/CustomAction.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

// True only when the control exists, is visible and its ExecuteAction takes the action. A form
// with no active control simply passes the action on.
bool HandledBy(TControl* control, TBasicAction* action) {
    return control != nullptr && control->Visible() && control->ExecuteAction(action);
}

// Offers the action to every visible control under parent, depth first.
bool OfferToControls(TWinControl* parent, TBasicAction* action) {
    // Controls are asked in index order. Each visible control is asked before its own children,
    // and a hidden control's whole subtree is skipped. The first control that takes the action
    // ends the walk.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        if (!control->Visible())
            continue;
        if (control->ExecuteAction(action))
            return true;
        if (auto* container = dynamic_cast<TWinControl*>(control))
            if (OfferToControls(container, action))
                return true;
    }
    return false;
}

// Whether the action is one of the lists' own (already brought up to date by its list).
bool InLists(TBasicAction* action, const std::vector<TCustomActionList*>& lists) {
    // An action that is not a TContainedAction, or that belongs to a list outside `lists`, gives
    // false, so its control or menu item still updates it.
    auto* contained = dynamic_cast<TContainedAction*>(action);
    return contained != nullptr &&
           std::find(lists.begin(), lists.end(), contained->ActionList()) != lists.end();
}

} // namespace

// ---- forms --------------------------------------------------------------------------------------

void TCustomForm::UpdateActions() {
    // The form's action lists are updated first. After that, only controls and menu items whose
    // action lies outside those lists initiate their own update, so a listed action is not updated
    // a second time through each client.
    std::vector<TCustomActionList*> lists;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TCustomActionList*>(Components(i)))
            lists.push_back(list);
    for (TCustomActionList* list : lists)
        list->UpdateActions();
    // A handler may free components: walk by index.
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (auto* control = dynamic_cast<TControl*>(c)) {
            if (control->Action() != nullptr && !InLists(control->Action(), lists))
                control->InitiateAction();
        } else if (auto* item = dynamic_cast<TMenuItem*>(c)) {
            if (item->Action() != nullptr && !InLists(item->Action(), lists))
                item->InitiateAction();
        }
    }
}

bool TCustomForm::DispatchAction(TBasicAction* action) {
    // The active control is asked first, then the form itself, then every visible control depth
    // first. An active control that refuses the action is asked once more during the walk.
    return HandledBy(ActiveControl(), action) || ExecuteAction(action) ||
           OfferToControls(this, action);
}

// Only the form's action lists are checked here. TCustomForm::IsShortCut checks the main menu
// before calling this.
bool TCustomForm::IsActionShortCut(TKeyCode key, TShiftState shift) {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TCustomActionList*>(Components(i)))
            if (list->IsShortCut(key, shift))
                return true;
    return false;
}

// ---- the application ----------------------------------------------------------------------------

void TApplication::InstallIdleHook() {
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // The property on the Qt application marks the hook as connected, so building a second
    // TApplication on the same Qt application does not connect it again.
    if (app == nullptr || dispatcher == nullptr || app->property("q4IdleHook").toBool())
        return;
    app->setProperty("q4IdleHook", true);
    // The Qt application is the context: the connection ends with it.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, app, [] {
        if (Application != nullptr)
            SafeCall(Application, [] { Application->Idle(); });
    });
}

void TApplication::Idle() {
    // idling_ stops re-entry when an update handler runs the event loop itself. Done clears the
    // flag on every way out, including an exception.
    if (idling_ || Screen == nullptr)
        return;
    idling_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{idling_};
    // FormCount is read again on every turn, because an update handler may add forms or free them.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form->Showing())
            form->UpdateActions();
    }
}

// The active form is asked first, then the main form unless it is the active one, so no form is
// asked twice.
bool TApplication::ExecuteAction(TBasicAction* action) {
    if (Screen == nullptr)
        return false;
    TCustomForm* active = Screen->ActiveForm();
    if (active != nullptr && active->DispatchAction(action))
        return true;
    return mainForm_ != nullptr && mainForm_ != active && mainForm_->DispatchAction(action);
}

void TApplication::SendHintAction() {
    // A hint action with no owner lives on the stack. It carries the current hint, runs once, and
    // is gone when the method returns.
    THintAction action(nullptr);
    action.SetHint(hint_);
    action.Execute();
}
