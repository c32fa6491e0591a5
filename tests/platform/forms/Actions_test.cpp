// Actions: what an action gives the controls and menu items linked to it (and what it leaves to
// those changed by hand), running it from a click, the action list's handlers and states, groups
// and AutoCheck, shortcuts, the idle update, the hint action, and descriptions that hold them.

#include "FormsTestSupport.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/ActionList.h"
#include "platform/forms/ControlActionLinks.h"
#include "platform/forms/CustomAction.h"
#include "platform/forms/MenuActionLink.h"
#include "platform/forms/Menus.h"
#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <string>
#include <vector>

using namespace formstest;

namespace {

// A form whose description holds an action list, controls and a menu linked to its action.
class TActionsForm : public TForm {
    // Exposes two methods by name so that OnExecute and OnUpdate in the description bind to them,
    // and logs what they were called for.
    Q4_CLASS(TActionsForm, TForm)
public:
    explicit TActionsForm(TComponent* owner) : TForm(owner) {}
    // The names added here must match the handler names in kDescription, or binding fails during
    // the read.
    static void DeclareMethods(TMethodTable& m) {
        m.Add("SaveExecute", &TActionsForm::SaveExecute);
        m.Add("ListUpdate", &TActionsForm::ListUpdate);
    }
    // Yields null both when no component has that name and when it is of another class; the
    // description test asserts all of them non-null.
    template <class T> T* Get(const char* name) { return dynamic_cast<T*>(FindComponent(name)); }
    // Logs the name of the client that started the action; when the action is run directly with no
    // client, "-" is logged.
    void SaveExecute(TObject* sender) { Log.push_back("save:" + ActionComponentName(sender)); }
    void ListUpdate(TBasicAction*, bool&) { ++Updates; }
    std::vector<std::string> Log;
    int Updates = 0;

private:
    // The sender is taken to be the action; the description test shows this holds even for
    // BoundButton, whose OnClick is SaveExecute.
    static std::string ActionComponentName(TObject* sender) {
        auto* action = static_cast<TBasicAction*>(sender);
        return action->ActionComponent() != nullptr ? action->ActionComponent()->Name() : "-";
    }
};

// OwnButton sets Caption, Hint and Enabled before Action, so they stay its own; SaveButton and
// SaveItem set only Action and take the rest from SaveAction; BoundButton also names the action's
// handler as its OnClick.
constexpr const char* kDescription = R"(object ActionsForm: TActionsForm
  Width = 300
  Height = 200
  object ActionList1: TActionList
    OnUpdate = ListUpdate
    object SaveAction: TAction
      Caption = 'Save'
      Hint = 'Save|Save the settings'
      ShortCut = 16467
      OnExecute = SaveExecute
    end
  end
  object MainMenu1: TMainMenu
    object FileItem: TMenuItem
      Caption = 'File'
      object SaveItem: TMenuItem
        Action = SaveAction
      end
    end
  end
  object SaveButton: TTestButton
    Action = SaveAction
  end
  object OwnButton: TTestButton
    Caption = 'Own'
    Hint = 'Mine'
    Enabled = False
    Action = SaveAction
  end
  object BoundButton: TTestButton
    Action = SaveAction
    OnClick = SaveExecute
  end
end
)";

// Registers the needed classes, creates an ownerless form and reads the text into it; the caller
// must Free the form.
TActionsForm* ReadActionsForm(const std::string& text = kDescription) {
    RegisterActionClasses();
    RegisterClasses<TActionsForm>();
    auto* form = TCustomForm::Create<TActionsForm>(nullptr);
    ReadComponentDescription(text, form);
    return form;
}

// The lines of one object of a description (up to its own end).
std::string ObjectText(const std::string& text, const std::string& header) {
    // A missing header yields an empty string, so later find calls on it report npos.
    size_t start = text.find(header);
    if (start == std::string::npos)
        return {};
    // indent is the header's column: the distance from the preceding newline, or its offset when
    // no newline precedes it.
    size_t indent = text.rfind('\n', start);
    indent = indent == std::string::npos ? start : start - indent - 1;
    // The object's own end is the first "end" at that column; a header at column 2 looks for "\n
    // end", which deeper ends such as "\n    end" do not match. If none is found, npos makes
    // substr run to the end of the text.
    size_t end = text.find("\n" + std::string(indent, ' ') + "end", start);
    return text.substr(start, end - start);
}

// Each test gets a form owning an action in a list, a parented button and shape, and a menu item
// with no parent; because the form owns all of them, TearDown's Free releases them together.
struct ActionFixture : ::testing::Test {
    void SetUp() override {
        form = TCustomForm::Create<TForm>(nullptr);
        list = new TActionList(form);
        action = new TAction(form);
        action->SetActionList(list);
        action->SetCaption("Save");
        action->SetHint("Save|Save the settings");
        button = new TTestButton(form);
        button->SetParent(form);
        shape = new TTestShape(form);
        shape->SetParent(form);
        item = new TMenuItem(form);
    }
    void TearDown() override { form->Free(); }
    TForm* form = nullptr;
    TActionList* list = nullptr;
    TAction* action = nullptr;
    TTestButton* button = nullptr;
    TTestShape* shape = nullptr;
    TMenuItem* item = nullptr;
};

} // namespace

// Linking in code copies every linked value from the action, overwriting the client's own Caption
// and Hint, and each link counts as one client of the action.
TEST_F(ActionFixture, AssignedInCodeTheActionGivesTheClientEverything) {
    button->SetCaption("Old");
    button->SetHint("Old hint");
    action->SetEnabled(false);
    action->SetChecked(true);
    action->SetShortCut(ShortCut('S', {ssCtrl}));
    button->SetAction(action);
    item->SetCaption("Old");
    item->SetAction(action);
    EXPECT_EQ(button->Caption(), "Save");
    EXPECT_EQ(button->Hint(), "Save|Save the settings");
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(item->Caption(), "Save");
    EXPECT_TRUE(item->Checked());
    EXPECT_FALSE(item->Enabled());
    EXPECT_EQ(item->ShortCut(), ShortCut('S', {ssCtrl}));
    EXPECT_EQ(button->Action(), action);
    EXPECT_EQ(action->ClientCount(), 2);
}

// Every linked property of a control and a menu item follows the action while the client's value
// equals the action's; a client changed by hand to a value of its own keeps it until the two agree
// again.
TEST_F(ActionFixture, ChangesReachTheClientsThatStillAgreeWithTheAction) {
    struct Case {
        const char* name;
        std::function<void(int)> setAction;
        std::function<int()> client; // the client's value
        std::function<void(int)> setClient;
    };
    // Values are passed as indexes into texts; index maps a client's text back, and -1 means it
    // matches none of them.
    const char* texts[] = {"One", "Two", "Mine"};
    auto index = [&](const std::string& s) {
        for (int i = 0; i < 3; ++i)
            if (s == texts[i])
                return i;
        return -1;
    };
    // Shortcut and group cases map index v to VK_F1 + v and v + 1, so that group index 0 is never
    // used.
    const std::vector<Case> cases = {
        {"control caption", [&](int v) { action->SetCaption(texts[v]); },
         [&] { return index(button->Caption()); }, [&](int v) { button->SetCaption(texts[v]); }},
        {"control hint", [&](int v) { action->SetHint(texts[v]); },
         [&] { return index(shape->Hint()); }, [&](int v) { shape->SetHint(texts[v]); }},
        {"item caption", [&](int v) { action->SetCaption(texts[v]); },
         [&] { return index(item->Caption()); }, [&](int v) { item->SetCaption(texts[v]); }},
        {"item hint", [&](int v) { action->SetHint(texts[v]); },
         [&] { return index(item->Hint()); }, [&](int v) { item->SetHint(texts[v]); }},
        {"item shortcut", [&](int v) { action->SetShortCut(VK_F1 + v); },
         [&] { return item->ShortCut() - VK_F1; }, [&](int v) { item->SetShortCut(VK_F1 + v); }},
        {"item group", [&](int v) { action->SetGroupIndex(v + 1); },
         [&] { return item->GroupIndex() - 1; }, [&](int v) { item->SetGroupIndex(v + 1); }},
    };
    button->SetAction(action);
    shape->SetAction(action);
    item->SetAction(action);
    // Trace: the action goes 0 then 1 and the client follows; the client is set to 2 by hand, so
    // the action's next change to 0 leaves it at 2; set to 0 by hand, it agrees with the action
    // again, so the action's change to 1 reaches it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setAction(0);
        ASSERT_EQ(c.client(), 0);
        c.setAction(1);
        EXPECT_EQ(c.client(), 1);
        c.setClient(2);
        c.setAction(0);
        EXPECT_EQ(c.client(), 2) << "changed by hand, the client keeps its value";
        c.setClient(0);
        c.setAction(1);
        EXPECT_EQ(c.client(), 1) << "agreeing again, the client follows again";
    }
}

// The states are followed both ways; a client that was set to the action's coming value by hand
// agrees with it afterwards and follows it back.
TEST_F(ActionFixture, StatesReachTheLinkedClients) {
    struct Case {
        const char* name;
        std::function<void(bool)> setAction;
        std::function<bool()> client;
        std::function<void(bool)> setClient;
    };
    const std::vector<Case> cases = {
        {"control enabled", [&](bool v) { action->SetEnabled(v); },
         [&] { return shape->Enabled(); }, [&](bool v) { shape->SetEnabled(v); }},
        {"control visible", [&](bool v) { action->SetVisible(v); },
         [&] { return shape->Visible(); }, [&](bool v) { shape->SetVisible(v); }},
        {"item checked", [&](bool v) { action->SetChecked(v); }, [&] { return item->Checked(); },
         [&](bool v) { item->SetChecked(v); }},
        {"item enabled", [&](bool v) { action->SetEnabled(v); }, [&] { return item->Enabled(); },
         [&](bool v) { item->SetEnabled(v); }},
        {"item visible", [&](bool v) { action->SetVisible(v); }, [&] { return item->Visible(); },
         [&](bool v) { item->SetVisible(v); }},
        {"item auto-check", [&](bool v) { action->SetAutoCheck(v); },
         [&] { return item->AutoCheck(); }, [&](bool v) { item->SetAutoCheck(v); }},
    };
    shape->SetAction(action);
    item->SetAction(action);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going true, false, true, each value must reach the client in turn.
        for (bool v : {true, false, true}) {
            c.setAction(v);
            EXPECT_EQ(c.client(), v);
        }
        // The client is set by hand to false, the value the action is about to take, so it agrees
        // with the action afterwards and follows it back to true.
        c.setClient(false);
        c.setAction(false);
        c.setAction(true);
        EXPECT_TRUE(c.client());
    }
}

// A client's click runs the action only when the client has no OnClick of its own; while the
// action runs, ActionComponent names the client that was clicked.
TEST_F(ActionFixture, ClickRunsTheActionUnlessTheClientHasAHandlerOfItsOwn) {
    std::vector<std::string> log;
    action->OnExecute = [&](TObject* sender) {
        auto* a = static_cast<TBasicAction*>(sender);
        log.push_back("action from " + (a->ActionComponent() == button ? std::string("button")
                                        : a->ActionComponent() == item ? "item"
                                                                       : "?"));
    };
    button->SetAction(action);
    item->SetAction(action);
    button->Click();
    item->Click();
    // ActionComponent is cleared again once the run ends.
    EXPECT_EQ(action->ActionComponent(), nullptr);
    button->OnClick = [&](TObject*) { log.push_back("own click"); };
    item->OnClick = [&](TObject*) { log.push_back("own item click"); };
    button->Click();
    item->Click();
    EXPECT_EQ(log, (std::vector<std::string>{"action from button", "action from item", "own click",
                                             "own item click"}));
}

// Execute returns false and does not call OnExecute while the action is disabled or its list is
// suspended; only the first and last calls run, so runs ends at 2.
TEST_F(ActionFixture, ADisabledOrSuspendedActionDoesNothing) {
    int runs = 0;
    action->OnExecute = [&](TObject*) { ++runs; };
    EXPECT_TRUE(action->Execute());
    action->SetEnabled(false);
    EXPECT_FALSE(action->Execute());
    action->SetEnabled(true);
    list->SetState(asSuspended);
    EXPECT_FALSE(action->Execute());
    list->SetState(asNormal);
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(runs, 2);
}

// The list's OnExecute and OnUpdate run first; when they set handled, the action's own handler is
// skipped, yet Execute and Update still return true.
TEST_F(ActionFixture, TheListsHandlersComeBeforeTheActionsOwn) {
    std::vector<std::string> log;
    bool listHandles = false;
    list->OnExecute = [&](TBasicAction* a, bool& handled) {
        log.push_back("list executes " + a->Name());
        handled = listHandles;
    };
    list->OnUpdate = [&](TBasicAction*, bool& handled) {
        log.push_back("list updates");
        handled = listHandles;
    };
    action->SetName("SaveAction");
    action->OnExecute = [&](TObject*) { log.push_back("action executes"); };
    action->OnUpdate = [&](TObject*) { log.push_back("action updates"); };
    EXPECT_TRUE(action->Execute());
    EXPECT_TRUE(action->Update());
    listHandles = true;
    EXPECT_TRUE(action->Execute());
    EXPECT_TRUE(action->Update());
    EXPECT_EQ(log, (std::vector<std::string>{"list executes SaveAction", "action executes",
                                             "list updates", "action updates",
                                             "list executes SaveAction", "list updates"}));
}

// asSuspendedEnabled turns every action of the list on, along with the linked shape, while Update
// returns false and UpdateActions calls no OnUpdate.
TEST_F(ActionFixture, SuspendedEnabledListEnablesEveryAction) {
    auto* other = new TAction(form);
    other->SetActionList(list);
    action->SetEnabled(false);
    other->SetEnabled(false);
    shape->SetAction(action);
    int updates = 0;
    action->OnUpdate = [&](TObject*) { ++updates; };
    list->SetState(asSuspendedEnabled);
    EXPECT_TRUE(action->Enabled());
    EXPECT_TRUE(other->Enabled());
    EXPECT_TRUE(shape->Enabled());
    EXPECT_FALSE(action->Update());
    list->UpdateActions();
    EXPECT_EQ(updates, 0);
}

// OnChange fires once for each of: adding an action, setting the images, adding a picture to those
// images, changing state, and freeing an action.
TEST_F(ActionFixture, TheListTellsOfActionsImagesAndStateThatChange) {
    int changes = 0;
    list->OnChange = [&](TObject*) { ++changes; };
    auto* other = new TAction(form);
    other->SetActionList(list);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list->ActionCount(), 2);
    EXPECT_EQ(other->Index(), 1);
    TImageList images(16, 16);
    list->SetImages(&images);
    EXPECT_EQ(changes, 2);
    TBitmap picture;
    picture.SetSize(16, 16);
    images.Add(picture, nullptr);
    EXPECT_EQ(changes, 3);
    list->SetState(asSuspended);
    EXPECT_EQ(changes, 4);
    other->Free();
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(list->ActionCount(), 1);
    // The list is detached from the image list held on the stack before that image list is
    // destroyed at the end of the test.
    list->SetImages(nullptr);
    EXPECT_EQ(list->Images(), nullptr);
}

// With AutoCheck in a shared group, the actions behave like radio items; with group index 0,
// AutoCheck simply flips Checked.
TEST_F(ActionFixture, AutoCheckAndGroups) {
    auto* second = new TAction(form);
    second->SetActionList(list);
    for (TAction* a : {action, second}) {
        a->SetAutoCheck(true);
        a->SetGroupIndex(1);
    }
    item->SetAction(action);
    // Executing toggles Checked; a checked action of a group stays checked.
    action->Execute();
    EXPECT_TRUE(action->Checked());
    EXPECT_TRUE(item->Checked());
    action->Execute();
    EXPECT_TRUE(action->Checked());
    // Checking another of the group unchecks it, and its menu item.
    item->Click();
    second->Execute();
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(action->Checked());
    EXPECT_FALSE(item->Checked());
    // Outside a group AutoCheck toggles both ways.
    action->SetGroupIndex(0);
    action->Execute();
    action->Execute();
    EXPECT_FALSE(action->Checked());
    EXPECT_TRUE(second->Checked());
}

// Freeing a client removes only its link; freeing the action unlinks every client and removes it
// from its list, after which clicks must not reach it.
TEST_F(ActionFixture, FreeingEitherSideLeavesTheOtherWhole) {
    button->SetAction(action);
    item->SetAction(action);
    shape->SetAction(action);
    shape->Free();
    EXPECT_EQ(action->ClientCount(), 2);
    action->Free();
    EXPECT_EQ(button->Action(), nullptr);
    EXPECT_EQ(item->Action(), nullptr);
    EXPECT_EQ(list->ActionCount(), 0);
    button->SetCaption("Still here");
    button->Click();
    item->Click();
    // An action of another owner is let go the same way.
    auto* outside = new TAction(nullptr);
    button->SetAction(outside);
    outside->Free();
    EXPECT_EQ(button->Action(), nullptr);
}

// Assign from a control copies its Caption, Hint and Enabled, and its OnClick becomes the action's
// OnExecute.
TEST_F(ActionFixture, ActionAssignedFromAControl) {
    int clicks = 0;
    button->SetCaption("From button");
    button->SetHint("tip");
    button->SetEnabled(false);
    button->OnClick = [&](TObject*) { ++clicks; };
    action->Assign(button);
    EXPECT_EQ(action->Caption(), "From button");
    EXPECT_EQ(action->Hint(), "tip");
    EXPECT_FALSE(action->Enabled());
    action->OnExecute(action);
    EXPECT_EQ(clicks, 1);
}

// The form finds an action by its shortcut and runs it; each check first brings the action up to
// date, so the later OnUpdate that disables it stops it from running and runs stays at 1.
TEST_F(ActionFixture, AnActionsShortCutRunsItFromTheForm) {
    int runs = 0;
    action->OnExecute = [&](TObject*) { ++runs; };
    action->SetShortCut(ShortCut(VK_F1 + 4, {}));
    EXPECT_TRUE(form->IsShortCut(VK_F1 + 4, {}));
    EXPECT_FALSE(form->IsShortCut(VK_F1 + 5, {}));
    // Brought up to date first: an update that disables it keeps it from running.
    action->OnUpdate = [&](TObject* a) { static_cast<TAction*>(a)->SetEnabled(false); };
    EXPECT_FALSE(form->IsShortCut(VK_F1 + 4, {}));
    EXPECT_EQ(runs, 1);
}

// The idle update reaches the actions of shown forms only: those of their lists, and those of
// controls and menu items outside any list; the application runs it whenever its loop waits.
TEST_F(ActionFixture, IdleUpdateRunsForShownForms) {
    // These two actions are in no list, so the idle update reaches them only through the shape and
    // the item linked to them.
    auto* loose = new TAction(form);
    shape->SetAction(loose);
    auto* looseForItem = new TAction(form);
    item->SetAction(looseForItem);
    int listed = 0, forShape = 0, forItem = 0;
    action->OnUpdate = [&](TObject*) { ++listed; };
    loose->OnUpdate = [&](TObject* a) {
        ++forShape;
        static_cast<TAction*>(a)->SetEnabled(false);
    };
    looseForItem->OnUpdate = [&](TObject*) { ++forItem; };
    button->SetAction(action); // in the list: brought up to date once, by the list
    Application->Idle();
    EXPECT_EQ(listed, 0) << "the form is not shown";
    form->Show();
    Application->Idle();
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(forShape, 1);
    EXPECT_EQ(forItem, 1);
    EXPECT_FALSE(shape->Enabled());
    // The event loop runs it when it is about to wait.
    bool fired = false;
    // The timer fires during the loop, and HandleMessage is called until then; the listed count
    // rising proves the idle update ran while the loop waited.
    QTimer::singleShot(30, [&] { fired = true; });
    while (!fired)
        Application->HandleMessage();
    EXPECT_GE(listed, 2);
}

namespace {
// A control that takes up hint actions, as a status line does.
class THintFollower : public TTestShape {
    Q4_CLASS(THintFollower, TTestShape)
public:
    explicit THintFollower(TComponent* owner) : TTestShape(owner) {}
    bool ExecuteAction(TBasicAction* action) override {
        auto* hint = dynamic_cast<THintAction*>(action);
        if (hint == nullptr)
            return TTestShape::ExecuteAction(action);
        Hints.push_back(hint->Hint());
        // Returning true reports the action as handled.
        return true;
    }
    std::vector<std::string> Hints;
};
} // namespace

// The application's hint passes to the visible follower placed in a panel on the main form; the
// recorded hints are the text after '|' and then the empty hint on leaving.
TEST_F(ActionFixture, TheApplicationsHintReachesAControlThatFollowsHints) {
    Application->SetHint("");
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    auto* follower = new THintFollower(form);
    follower->SetParent(panel);
    form->Show();
    // The main form is saved and restored at the end so that later tests see the previous one.
    TCustomForm* savedMain = Application->MainForm();
    Application->SetMainForm(form);
    int onHint = 0;
    Application->OnHint = [&](TObject*) { ++onHint; };
    shape->SetHint("Save|Save the settings");
    // A control that does not show its hint gives the application none.
    shape->SetShowHint(false);
    shape->Perform(CM_MOUSEENTER);
    EXPECT_EQ(Application->Hint(), "");
    shape->Perform(CM_MOUSELEAVE);
    shape->SetShowHint(true);
    shape->Perform(CM_MOUSEENTER);
    shape->Perform(CM_MOUSELEAVE);
    // Once the follower is hidden, the hints "unseen" and "" never reach it, so it records only
    // two.
    follower->SetVisible(false);
    Application->SetHint("unseen");
    Application->SetHint("");
    Application->OnHint = nullptr;
    Application->SetMainForm(savedMain);
    EXPECT_EQ(follower->Hints, (std::vector<std::string>{"Save the settings", ""}));
    EXPECT_EQ(onHint, 4);
}

// Reads kDescription and checks that the action lands in its list while owned by the form, that
// each client takes only what it left at its defaults, and that clicks and the idle update reach
// the form's methods.
TEST(ActionDescription, ReadsTheListAndLinksTheControlsAndMenuItems) {
    TActionsForm* form = ReadActionsForm();
    auto* list = form->Get<TActionList>("ActionList1");
    auto* save = form->Get<TAction>("SaveAction");
    auto* button = form->Get<TTestButton>("SaveButton");
    auto* own = form->Get<TTestButton>("OwnButton");
    auto* bound = form->Get<TTestButton>("BoundButton");
    auto* item = form->Get<TMenuItem>("SaveItem");
    ASSERT_TRUE(list && save && button && own && bound && item);
    EXPECT_EQ(save->ActionList(), list);
    EXPECT_EQ(list->ActionCount(), 1);
    EXPECT_EQ(save->Owner(), form);
    // What a client leaves at its defaults comes from the action; the rest stays its own.
    EXPECT_EQ(button->Caption(), "Save");
    EXPECT_EQ(button->Hint(), "Save|Save the settings");
    EXPECT_EQ(own->Caption(), "Own");
    EXPECT_EQ(own->Hint(), "Mine");
    EXPECT_FALSE(own->Enabled());
    EXPECT_EQ(item->Caption(), "Save");
    EXPECT_EQ(item->ShortCut(), ShortCut('S', {ssCtrl}));
    // A click handler bound from the action's own method still runs the action.
    button->Click();
    bound->Click();
    item->Click();
    EXPECT_EQ(form->Log,
              (std::vector<std::string>{"save:SaveButton", "save:BoundButton", "save:SaveItem"}));
    form->Show();
    Application->Idle();
    // Showing the form lets the idle update reach the list's OnUpdate, bound to ListUpdate.
    EXPECT_EQ(form->Updates, 1);
    form->Free();
}

// Writes the form back, frees it, then slices out each object's lines to check that the action is
// written inside its list and that clients omit what the action gives them.
TEST(ActionDescription, WritesTheActionsInTheirListAndLeavesOutWhatTheyGive) {
    TActionsForm* form = ReadActionsForm();
    const std::string text = ComponentToText(form);
    form->Free();
    const std::string list = ObjectText(text, "object ActionList1: TActionList");
    EXPECT_NE(list.find("object SaveAction: TAction"), std::string::npos) << text;
    EXPECT_NE(list.find("OnUpdate = ListUpdate"), std::string::npos) << text;
    const std::string button = ObjectText(text, "object SaveButton: TTestButton");
    EXPECT_NE(button.find("Action = SaveAction"), std::string::npos) << text;
    EXPECT_EQ(button.find("Caption"), std::string::npos) << button;
    EXPECT_EQ(button.find("Hint"), std::string::npos) << button;
    const std::string own = ObjectText(text, "object OwnButton: TTestButton");
    EXPECT_NE(own.find("Caption = 'Own'"), std::string::npos) << own;
    EXPECT_NE(own.find("Enabled = False"), std::string::npos) << own;
    const std::string item = ObjectText(text, "object SaveItem: TMenuItem");
    EXPECT_NE(item.find("Action = SaveAction"), std::string::npos) << text;
    EXPECT_EQ(item.find("Caption"), std::string::npos) << item;
    EXPECT_EQ(item.find("ShortCut"), std::string::npos) << item;
    // Read back, the links are the same.
    TActionsForm* again = ReadActionsForm(text);
    EXPECT_EQ(again->Get<TTestButton>("SaveButton")->Caption(), "Save");
    EXPECT_EQ(again->Get<TMenuItem>("SaveItem")->Action(), again->Get<TAction>("SaveAction"));
    EXPECT_EQ(again->Get<TTestButton>("OwnButton")->Caption(), "Own");
    again->Free();
}
