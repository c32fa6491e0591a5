// Speed and tool buttons, which have no window of their own, reached from the keyboard through
// the control that holds them: one stop of the Tab walk while a button can be used, the arrows
// move among the usable ones, Space and Enter click, the button the focus stands on draws a
// focus frame and its hint becomes the application's.

#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/ToolBar.h"

#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace {

class KeyboardButtonsTest : public FormFixture {
protected:
    // A key pressed and let go where the keyboard's focus is: the form's active control.
    void Key(int qtKey, const QString& text = {}, Qt::KeyboardModifiers m = {}) {
        QWidget* target = form->ActiveControl()->Handle();
        QKeyEvent press(QEvent::KeyPress, qtKey, m, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, m, text);
        QApplication::sendEvent(target, &release);
    }
    TEdit* EditAt(int top) {
        auto* edit = MakeWithWidget<TEdit>();
        edit->SetBounds(10, top, 100, 21);
        return edit;
    }
};

// A tool bar between two edits: the bar is one stop; the arrows skip separators and disabled
// buttons and wrap; Enter and Space click the button the focus stands on; with no button left
// to use, Tab passes the bar by.
TEST_F(KeyboardButtonsTest, ATabStopForItsButtonsWhileOneCanBeUsed) {
    TEdit* before = EditAt(60);
    auto* bar = MakeWithWidget<TToolBar>();
    bar->SetShowHint(true);
    std::vector<TToolButton*> buttons;
    std::vector<int> clicks(4, 0);
    for (int i = 0; i < 4; ++i) {
        auto* b = new TToolButton(form);
        b->SetLeft(i * 100);
        b->SetParent(bar);
        b->SetHint("Кнопка|Подсказка " + std::to_string(i));
        b->OnClick = [&clicks, i](TObject*) { ++clicks[static_cast<size_t>(i)]; };
        buttons.push_back(b);
    }
    buttons[1]->SetStyle(tbsSeparator);
    buttons[2]->SetEnabled(false);
    TEdit* after = EditAt(90);
    before->SetTabOrder(0);
    after->SetTabOrder(2);

    before->SetFocus();
    Key(Qt::Key_Tab);
    ASSERT_EQ(form->ActiveControl(), bar);
    EXPECT_EQ(bar->KeyboardButton(), buttons[0]);
    EXPECT_TRUE(buttons[0]->KeyboardFocused());
    EXPECT_EQ(Application->Hint(), "Подсказка 0");

    Key(Qt::Key_Right);
    EXPECT_EQ(bar->KeyboardButton(), buttons[3]) << "the separator and the disabled one skipped";
    EXPECT_FALSE(buttons[0]->KeyboardFocused());
    EXPECT_EQ(Application->Hint(), "Подсказка 3");
    Key(Qt::Key_Right);
    EXPECT_EQ(bar->KeyboardButton(), buttons[0]) << "past the last comes the first";
    Key(Qt::Key_Up);
    EXPECT_EQ(bar->KeyboardButton(), buttons[3]);
    Key(Qt::Key_Return, "\r");
    EXPECT_EQ(Application->Hint(), "") << "a click makes room for what it brings";
    Key(Qt::Key_Space, " ");
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0, 2}));
    EXPECT_EQ(form->ActiveControl(), bar) << "a click keeps the focus where it is";
    Key(Qt::Key_Left);
    EXPECT_EQ(Application->Hint(), "Подсказка 0") << "moving on shows the next one's";
    Key(Qt::Key_Right);

    Key(Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), after);
    EXPECT_FALSE(buttons[3]->KeyboardFocused());
    EXPECT_EQ(Application->Hint(), "") << "the hint goes with the focus";
    Key(Qt::Key_Tab, {}, Qt::ShiftModifier);
    EXPECT_EQ(form->ActiveControl(), bar);
    EXPECT_EQ(bar->KeyboardButton(), buttons[3]) << "the bar remembers its button";

    // The button the focus stood on is disabled: the focus moves to one that can be used.
    buttons[3]->SetEnabled(false);
    EXPECT_EQ(bar->KeyboardButton(), buttons[0]);
    Key(Qt::Key_Space, " ");
    EXPECT_EQ(clicks[0], 1);

    buttons[0]->SetEnabled(false);
    EXPECT_FALSE(bar->IsTabStop());
    before->SetFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), after);
    Key(Qt::Key_Space, " ");
    EXPECT_EQ(clicks, (std::vector<int>{1, 0, 0, 2})) << "nothing clicked from another control";
}

// Speed buttons on a panel (the common page's mode group): Tab lands on the panel, Down moves to
// the next button and Space clicks it, which puts it down; a button clicked with the mouse is the
// one the focus stands on from then on.
TEST_F(KeyboardButtonsTest, SpeedButtonsOfAGroupAreChosenWithArrowsAndSpace) {
    TEdit* before = EditAt(200);
    auto* panel = MakeWithWidget<TPanel>();
    panel->SetBounds(10, 10, 300, 90);
    std::vector<TSpeedButton*> modes;
    int clicked = -1;
    for (int i = 0; i < 3; ++i) {
        auto* b = new TSpeedButton(form);
        b->SetParent(panel);
        b->SetBounds(5, 5 + i * 27, 280, 25);
        b->SetGroupIndex(1);
        b->SetCaption("Режим " + std::to_string(i));
        b->OnClick = [&clicked, i](TObject*) { clicked = i; };
        modes.push_back(b);
    }
    modes[0]->SetDown(true);
    before->SetFocus();
    Key(Qt::Key_Tab);
    ASSERT_EQ(form->ActiveControl(), panel);
    EXPECT_EQ(panel->KeyboardButton(), modes[0]);
    Key(Qt::Key_Down);
    Key(Qt::Key_Space, " ");
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(modes[1]->Down());
    EXPECT_FALSE(modes[0]->Down());

    ClickAt(panel, 20, 5 + 2 * 27 + 10);
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(panel->KeyboardButton(), modes[2]);
}

// The button the focus stands on shows it: a dotted frame inside its edges, gone when the focus
// leaves.
TEST_F(KeyboardButtonsTest, TheButtonTheFocusStandsOnDrawsAFocusFrame) {
    TEdit* other = EditAt(200);
    auto* panel = MakeWithWidget<TPanel>();
    panel->SetBounds(10, 10, 300, 60);
    auto* button = new TSpeedButton(form);
    button->SetParent(panel);
    button->SetBounds(10, 10, 200, 30);
    button->SetCaption("Противоугонный режим");
    const auto shot = [panel] { return panel->Handle()->grab().toImage(); };

    other->SetFocus();
    const QImage plain = shot();
    panel->SetFocus();
    ASSERT_TRUE(button->KeyboardFocused());
    const QImage focused = shot();
    // Along the frame three pixels inside the button's edges every other pixel is inverted; the
    // middle of the caption's row stays as it was at the ends.
    int changed = 0;
    for (int x = 10 + 3; x < 10 + 200 - 3; ++x)
        changed += plain.pixel(x, 10 + 3) != focused.pixel(x, 10 + 3) ? 1 : 0;
    EXPECT_GE(changed, 90);
    EXPECT_EQ(plain.pixel(10 + 1, 10 + 15), focused.pixel(10 + 1, 10 + 15));
    other->SetFocus();
    EXPECT_EQ(shot(), plain);
}

} // namespace
