#pragma once
// Action lists: a component that gathers a form's actions. A form description holds the actions
// inside their list; the form owns both. The list can run and update every action before the
// action's own handlers do (OnExecute and OnUpdate with Handled), shares an image list with the
// actions' clients, and can be suspended: its actions then neither run nor update.

#include "platform/forms/BasicAction.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/ImageList.h"

#include <functional>
#include <vector>

class TCustomActionList;

// Suspended lists run and update none of their actions; asSuspendedEnabled also enables every
// action when set, so that no client stays greyed meanwhile.
Q4_ENUM(TActionListState, asNormal, asSuspended, asSuspendedEnabled);

// A list's handler for one of its actions; setting Handled keeps the action's own handler out.
using TActionEvent = std::function<void(TBasicAction* Action, bool& Handled)>;

// An action that belongs to an action list.
class TContainedAction : public TBasicAction {
    Q4_CLASS(TContainedAction, TBasicAction)
public:
    explicit TContainedAction(TComponent* owner) : TBasicAction(owner) {}
    ~TContainedAction() override;

    TCustomActionList* ActionList() const { return actionList_; }
    // Moves the action to another list (null: none).
    void SetActionList(TCustomActionList* list);
    // The position in its list; -1 without one.
    int Index() const;

    // Not while the list is suspended; the list's OnExecute first, then the action's own.
    bool Execute() override;
    // Not while the list is suspended; the list's OnUpdate first, then the action's own.
    bool Update() override;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

protected:
    bool Suspended() const;

private:
    friend class TCustomActionList;
    TCustomActionList* actionList_ = nullptr;
};

class TCustomActionList : public TComponent {
    Q4_CLASS(TCustomActionList, TComponent)
public:
    explicit TCustomActionList(TComponent* owner);
    // Frees the actions it holds.
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    // Raises EListError for an index out of range.
    TContainedAction* Actions(int index) const;
    int IndexOf(const TContainedAction* action) const;
    void AddAction(TContainedAction* action);
    void RemoveAction(TContainedAction* action);

    // The images the actions' ImageIndex counts in; the list registers for their changes.
    TCustomImageList* Images() const { return imagesLink_.Sender(); }
    void SetImages(TCustomImageList* value);
    TActionListState State() const { return state_; }
    void SetState(TActionListState value);

    // The list's handlers for one of its actions; true when OnExecute (OnUpdate) handled it.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);
    // Brings every action up to date (the application's idle update).
    void UpdateActions();
    // Runs the first enabled action (brought up to date first) whose ShortCut the key is; true
    // when one ran.
    bool IsShortCut(TKeyCode key, TShiftState shift);

    TActionEvent OnExecute;
    TActionEvent OnUpdate;
    // Told when actions join or leave, the images change or the state changes.
    TNotifyEvent OnChange;

    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    void SetChildOrder(TComponent* child, int order) override;

protected:
    virtual void Change();

private:
    std::vector<TContainedAction*> actions_;
    TChangeLink imagesLink_;
    TActionListState state_ = asNormal;
};

class TActionList : public TCustomActionList {
    Q4_CLASS(TActionList, TCustomActionList)
public:
    explicit TActionList(TComponent* owner) : TCustomActionList(owner) {}
    static void DeclareProperties(TPropertyList& p);
};
