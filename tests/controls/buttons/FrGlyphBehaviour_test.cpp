// What the framed check box and radio button do when clicked, keyed and set by the program.

#include "controls/buttons/FrCheckBox.h"
#include "controls/buttons/FrRadioButton.h"
#include "platform/forms/CustomAction.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include <string>
#include <vector>

namespace {

// Sends only the press, so a test can look at the state between press and release.
void KeyDownOnly(QWidget* w, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
    QApplication::sendEvent(w, &press);
}

void KeyUpOnly(QWidget* w, int qtKey) {
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Sends an Alt press and release. The text argument carries the typed character, which the
// Cyrillic test changes in case while keeping the key code.
void AltKey(QWidget* w, int qtKey, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::AltModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::AltModifier, text);
    QApplication::sendEvent(w, &release);
}

class GlyphBehaviour : public FormFixture {
protected:
    // A control on the form that records its click events by name.
    template <class T> T* Place(const std::string& name, int top, TWinControl* parent = nullptr) {
        T* c = MakeWithWidget<T>();
        if (parent != nullptr)
            c->SetParent(parent);
        c->SetName(name);
        c->SetBounds(10, top, 115, 17);
        c->OnClick = [this, name](TObject*) { clicks.push_back(name); };
        return c;
    }
    std::vector<std::string> clicks;
};

TEST_F(GlyphBehaviour, MouseClicksCycleTheCheckBox) {
    auto* box = Place<TFrCheckBox>("cb", 10);
    struct Case {
        bool allowGrayed;
        TCheckBoxState from, to;
    } cases[] = {
        {true, cbUnchecked, cbGrayed},  {true, cbGrayed, cbChecked},
        {true, cbChecked, cbUnchecked}, {false, cbUnchecked, cbChecked},
        {false, cbGrayed, cbChecked},   {false, cbChecked, cbUnchecked},
    };
    // With AllowGrayed, a click cycles Unchecked, Grayed, Checked and back to Unchecked. Without
    // it, Grayed goes to Checked. Every click fires OnClick exactly once.
    for (const Case& c : cases) {
        box->SetAllowGrayed(c.allowGrayed);
        box->SetState(c.from);
        clicks.clear();
        ClickAt(box, 5, 5);
        EXPECT_EQ(box->State(), c.to) << c.allowGrayed << " " << c.from;
        EXPECT_EQ(clicks, std::vector<std::string>{"cb"});
    }
    // A press that leaves the control before the release clicks nothing.
    clicks.clear();
    // The press is inside the box and the release is at x 300, outside its 115-pixel width. The
    // state stays as the last case left it, unchecked.
    PressAt(box, 5, 5);
    ReleaseAt(box, 300, 5);
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GlyphBehaviour, SpaceTogglesAndEscapeCancelsIt) {
    auto* box = Place<TFrCheckBox>("cb", 10);
    box->SetFocus();
    ASSERT_TRUE(box->Focused());
    KeyDownOnly(box->Handle(), Qt::Key_Space);
    EXPECT_TRUE(box->ShowDownVersion()) << "Space shows the box pressed";
    EXPECT_EQ(box->State(), cbUnchecked) << "nothing happens before the key comes up";
    KeyUpOnly(box->Handle(), Qt::Key_Space);
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_FALSE(box->ShowDownVersion());

    KeyDownOnly(box->Handle(), Qt::Key_Space);
    // Escape while Space is held drops the press, so the release does not toggle. clicks still
    // holds only the first toggle.
    KeyDownOnly(box->Handle(), Qt::Key_Escape);
    KeyUpOnly(box->Handle(), Qt::Key_Space);
    EXPECT_EQ(box->State(), cbChecked) << "Escape dropped the press";
    EXPECT_EQ(clicks, std::vector<std::string>{"cb"});
}

TEST_F(GlyphBehaviour, ReadOnlyCheckBoxRefusesTheUserButNotTheProgram) {
    auto* box = Place<TFrCheckBox>("cb", 10);
    auto* other = Place<TFrCheckBox>("other", 40);
    // The caption makes Alt+A its accelerator. While read-only, a click, Space and the accelerator
    // all leave the box unchecked and fire nothing.
    box->SetCaption("&Alarm");
    box->SetReadOnly(true);
    ClickAt(box, 5, 5);
    box->SetFocus();
    SendKey(box->Handle(), Qt::Key_Space, " ");
    other->SetFocus();
    AltKey(other->Handle(), Qt::Key_A, "a");
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_TRUE(box->Focused()) << "the accelerator still focuses it";
    EXPECT_TRUE(clicks.empty());

    // A change made by the program gets past read-only and fires OnClick.
    box->SetChecked(true);
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(clicks, std::vector<std::string>{"cb"});

    // Not read-only, the accelerator focuses and toggles.
    box->SetReadOnly(false);
    other->SetFocus();
    // The box was left checked above, so the accelerator now toggles it to unchecked.
    AltKey(other->Handle(), Qt::Key_A, "a");
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(box->State(), cbUnchecked);
}

// A Russian caption's accelerator, typed with Alt in another control in either letter case,
// focuses the check box and ticks it, and focuses (so checks) the radio button; the same letter
// of the Latin alphabet is not its accelerator.
TEST_F(GlyphBehaviour, CyrillicAcceleratorsFocusAndTick) {
    auto* box = Place<TFrCheckBox>("cb", 10);
    auto* radio = Place<TFrRadioButton>("rb", 40);
    auto* other = Place<TFrCheckBox>("other", 70);
    box->SetCaption("&Ждать");
    radio->SetCaption("&Канал");
    other->SetFocus();
    // The same key code is sent first with lower-case and then with upper-case text. Each one
    // toggles the box.
    AltKey(other->Handle(), 0x0416, "ж");
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(box->State(), cbChecked);
    other->SetFocus();
    AltKey(other->Handle(), 0x0416, "Ж");
    EXPECT_EQ(box->State(), cbUnchecked);

    other->SetFocus();
    // The Latin letter does not reach the radio button: the focus stays on other and nothing is
    // checked.
    AltKey(other->Handle(), Qt::Key_K, "k");
    EXPECT_TRUE(other->Focused());
    EXPECT_FALSE(radio->GetChecked());
    AltKey(other->Handle(), 0x041A, "к");
    EXPECT_TRUE(radio->Focused());
    EXPECT_TRUE(radio->GetChecked());
    // other never changes state, so it adds no click.
    EXPECT_EQ(clicks, (std::vector<std::string>{"cb", "cb", "rb"}));
}

TEST_F(GlyphBehaviour, CheckedAndStateReadAndSetEachOther) {
    auto* box = Place<TFrCheckBox>("cb", 10);
    struct Case {
        TCheckBoxState state;
        bool checked;
        LRESULT query;
    } cases[] = {{cbUnchecked, false, 0}, {cbChecked, true, 1}, {cbGrayed, false, 2}};
    for (const Case& c : cases) {
        box->SetState(c.state);
        EXPECT_EQ(box->GetChecked(), c.checked) << c.state;
        EXPECT_EQ(box->Perform(BM_GETCHECK), c.query) << c.state;
    }
    // Programmatic changes fire the click event, once per change; the same value fires nothing.
    clicks.clear();
    // The second SetChecked(true) changes nothing and is silent. The return to unchecked is the
    // second click.
    box->SetChecked(true);
    box->SetChecked(true);
    box->SetState(cbUnchecked);
    EXPECT_EQ(clicks, (std::vector<std::string>{"cb", "cb"}));
}

TEST_F(GlyphBehaviour, ActionLinkSetsCheckedWithoutAClick) {
    auto* box = Place<TFrCheckBox>("cb", 10);
    auto* radio = Place<TFrRadioButton>("rb", 40);
    auto* action = new TAction(form);
    box->SetAction(action);
    radio->SetAction(action);
    EXPECT_NE(dynamic_cast<TFrCheckedActionLink*>(box->ActionLink()), nullptr);
    // The action sets the box and the radio button without firing their click events. Afterwards
    // ClicksDisabled is false again.
    action->SetChecked(true);
    EXPECT_TRUE(box->GetChecked());
    EXPECT_TRUE(radio->GetChecked());
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(box->ClicksDisabled());
    action->SetChecked(false);
    EXPECT_FALSE(box->GetChecked());
    EXPECT_FALSE(radio->GetChecked());
    EXPECT_TRUE(clicks.empty());
    // Once the action has pushed, the box's own changes click again.
    box->SetChecked(true);
    EXPECT_EQ(clicks, std::vector<std::string>{"cb"});

    // The action supplies Checked: a description leaves it out while the two agree.
    const TPropInfo* checked = GetPropInfo(box, "Checked");
    ASSERT_NE(checked, nullptr);
    EXPECT_TRUE(checked->IsStored(box)) << "checked by hand, the box disagrees with the action";
    box->SetChecked(false);
    EXPECT_FALSE(checked->IsStored(box));
    {
        TFrCheckBox* unlinked = Place<TFrCheckBox>("unlinked", 70);
        unlinked->SetChecked(true);
        EXPECT_TRUE(checked->IsStored(unlinked));
    }
}

// Given an action, the box takes its Checked without a click; while the action is read from a
// description, only when the box is unchecked.
TEST_F(GlyphBehaviour, AssignedActionGivesCheckedQuietly) {
    auto* action = new TAction(form);
    // The action is checked before it is linked, so linking passes the value to the box silently.
    action->SetChecked(true);
    auto* box = Place<TFrCheckBox>("cb", 10);
    box->SetAction(action);
    EXPECT_TRUE(box->GetChecked());
    EXPECT_TRUE(clicks.empty());
    auto* second = Place<TFrCheckBox>("second", 40);
    second->SetChecked(true);
    clicks.clear();
    auto* unchecked = new TAction(form);
    // While the action is marked as loading, linking it leaves an already checked box checked.
    // Once loading is off, unlinking and relinking unchecks the box, still without a click.
    unchecked->SetLoading(true);
    second->SetAction(unchecked);
    EXPECT_TRUE(second->GetChecked()) << "checking defaults: a checked box stays checked";
    unchecked->SetLoading(false);
    second->SetAction(nullptr);
    second->SetAction(unchecked);
    EXPECT_FALSE(second->GetChecked());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GlyphBehaviour, CheckingARadioButtonUnchecksItsSiblings) {
    auto* a = Place<TFrRadioButton>("a", 10);
    auto* b = Place<TFrRadioButton>("b", 30);
    auto* box = Place<TFrCheckBox>("box", 50);
    // elsewhere sits on this panel rather than the form, so it belongs to a different radio group.
    auto* panel = MakeWithWidget<TWinControl>();
    panel->SetBounds(150, 0, 200, 100);
    auto* elsewhere = Place<TFrRadioButton>("elsewhere", 10, panel);
    box->SetChecked(true);
    elsewhere->SetChecked(true);
    a->SetChecked(true);
    // In a group, only the checked radio button is a tab stop.
    EXPECT_TRUE(a->TabStop());
    EXPECT_FALSE(b->TabStop());
    clicks.clear();

    ClickAt(b, 5, 5);
    EXPECT_TRUE(b->GetChecked());
    EXPECT_FALSE(a->GetChecked());
    EXPECT_FALSE(a->TabStop());
    EXPECT_TRUE(b->TabStop());
    EXPECT_TRUE(box->GetChecked()) << "a check box is no radio sibling";
    EXPECT_TRUE(elsewhere->GetChecked()) << "another parent, another group";
    // Only b fires a click; a is unchecked without one.
    EXPECT_EQ(clicks, std::vector<std::string>{"b"}) << "one click: the button checked";

    // Clicking the checked one again changes nothing.
    clicks.clear();
    ClickAt(b, 5, 5);
    EXPECT_TRUE(b->GetChecked());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GlyphBehaviour, RadioButtonDoubleClickRaisesItsEvent) {
    auto* radio = Place<TFrRadioButton>("rb", 10);
    int doubles = 0;
    radio->OnDblClick = [&](TObject*) { ++doubles; };
    ClickAt(radio, 5, 5);
    // Follows the platform order of press, release, double-click press and release. The
    // double-click event fires once and only the first press counted as a click.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(radio->Handle(), &dbl);
    ReleaseAt(radio, 5, 5);
    EXPECT_EQ(doubles, 1);
    EXPECT_TRUE(radio->GetChecked());
    EXPECT_EQ(clicks, std::vector<std::string>{"rb"});
}

TEST_F(GlyphBehaviour, ReadOnlyIsSharedByTheRadioButtonsOfAParent) {
    auto* a = Place<TFrRadioButton>("a", 10);
    auto* b = Place<TFrRadioButton>("b", 30);
    // Read-only set on one radio button also applies to its sibling. Clearing it on b clears it on
    // a as well.
    a->SetReadOnly(true);
    EXPECT_TRUE(b->ReadOnly());
    ClickAt(b, 5, 5);
    EXPECT_FALSE(b->GetChecked());
    b->SetChecked(true); // the program still can
    EXPECT_TRUE(b->GetChecked());
    b->SetReadOnly(false);
    EXPECT_FALSE(a->ReadOnly());
}

TEST_F(GlyphBehaviour, RadioButtonFocusedByKeyboardIsChecked) {
    auto* first = Place<TFrCheckBox>("first", 10);
    auto* radio = Place<TFrRadioButton>("radio", 30);
    radio->SetCaption("&Item");
    first->SetFocus();
    AltKey(first->Handle(), Qt::Key_I, "i");
    EXPECT_TRUE(radio->Focused());
    EXPECT_TRUE(radio->GetChecked());
    EXPECT_EQ(clicks, std::vector<std::string>{"radio"});

    // The down arrow on it fires its click event and goes no further.
    clicks.clear();
    // The radio button is already checked, yet the Down key fires its click again and the focus
    // does not move.
    SendKey(radio->Handle(), Qt::Key_Down);
    EXPECT_EQ(clicks, std::vector<std::string>{"radio"});
    EXPECT_TRUE(radio->Focused());

    // The down arrow while another control has the focus is no business of the radio button.
    auto* other = Place<TFrRadioButton>("other", 50);
    clicks.clear();
    first->SetFocus();
    // The Down key sent to the check box never reaches the radio button that was added.
    SendKey(first->Handle(), Qt::Key_Down);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(other->GetChecked());

    // Read-only, focus alone does not check it.
    radio->SetChecked(false);
    radio->SetReadOnly(true);
    first->SetFocus();
    radio->SetFocus();
    EXPECT_FALSE(radio->GetChecked());
}

// With TabOnEnter, Enter is swallowed and a Tab is posted to the control: once the event loop
// delivers it, the focus moves on (back with Shift).
TEST_F(GlyphBehaviour, TabOnEnterMovesToTheNextControl) {
    auto* box = Place<TFrCheckBox>("box", 10);
    auto* next = Place<TFrCheckBox>("next", 30);
    box->SetFocus();
    SendKey(box->Handle(), Qt::Key_Return);
    // processEvents delivers anything that was posted. Without TabOnEnter, nothing moves the
    // focus.
    QApplication::processEvents();
    EXPECT_TRUE(box->Focused()) << "without TabOnEnter, Enter stays";
    box->SetTabOnEnter(true);
    SendKey(box->Handle(), Qt::Key_Return);
    EXPECT_TRUE(box->Focused()) << "the Tab is posted, not yet delivered";
    QApplication::processEvents();
    EXPECT_TRUE(next->Focused());
    // Enter only moved the focus; the box was not toggled.
    EXPECT_EQ(box->State(), cbUnchecked);
    // With Shift, back, as Shift+Tab goes.
    next->SetTabOnEnter(true);
    // Shift+Enter posts a Shift+Tab, which moves the focus back to box.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::sendEvent(next->Handle(), &back);
    QApplication::processEvents();
    EXPECT_TRUE(box->Focused());
}

TEST_F(GlyphBehaviour, FrameControllerColoursTheGlyph) {
    auto* box = Place<TFrCheckBox>("box", 10);
    auto* controller = new TFrFrameController(form);
    controller->SetColor(clYellow);
    controller->SetFrameColor(clNavy);
    controller->SetFrameHotColor(clRed);
    box->SetFrameController(controller);
    // The box takes nothing from the controller until the controller's frame is visible.
    EXPECT_FALSE(box->HotTrack()) << "nothing until the controller's frame is visible";
    auto n = box->FrameControllerNotifications();
    n.Exclude(fcpFocusColor);
    box->SetFrameControllerNotifications(n);
    controller->SetFrameHotTrack(true); // also makes the frame visible
    EXPECT_TRUE(box->HotTrack());
    EXPECT_EQ(box->FillColor(), clYellow);
    EXPECT_EQ(box->FrameColor(), clNavy);
    // Focus colour was removed from the notifications, so the box keeps clWindow.
    EXPECT_EQ(box->FocusColor(), clWindow) << "left out of the notifications";
    EXPECT_EQ(box->HotTrackStyle(), htsFrame);
    EXPECT_EQ(box->HotTrackColor(), clRed);
    // Freeing the controller clears the box's reference to it.
    controller->Free();
    EXPECT_EQ(box->FrameController(), nullptr);
}

} // namespace
