// The idle poll on a clock the test moves: the supply voltage after more than 20 whole seconds,
// the keep-alive after more than 60, nothing while busy.

#include "app/worker/IdlePoll.h"
#include "app/worker/MainControls.h"

#include "app/queue/Appliers.h"
#include "app/queue/OutArray.h"
#include "device/WorkerClock.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/graphics/Cursors.h"
#include "platform/rtl/Threads.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/TreeView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class THandClock : public TWorkerClock {
public:
    uint32_t Ticks() override { return now; }
    void Sleep(uint32_t ms) override { now += ms; }
    uint32_t now = 4294900000u; // shortly before the counter wraps
};

} // namespace

TEST(IdlePollTest, PollsAreDueAfterMoreThan20And60WholeSeconds) {
    THandClock clock;
    const uint32_t start = clock.now;
    int supply = 0, keepAlive = 0;
    TIdlePoll poll(
        clock,
        [&] {
            ++supply;
            return true;
        },
        [&] {
            ++keepAlive;
            return true;
        });
    struct Step {
        uint32_t at; // ms after the start
        bool busy;
        int supply, keepAlive;
    } steps[] = {
        {20999, false, 0, 0}, // 20 whole seconds: not more than 20
        {21000, true, 0, 0},  // due, but busy
        {21000, false, 1, 0}, {41999, false, 1, 0}, {42000, false, 2, 0},  {60999, false, 2, 0},
        {61000, false, 2, 1}, {63000, false, 3, 1}, {121999, false, 4, 1}, {122000, false, 4, 2},
    };
    for (const Step& s : steps) {
        clock.now = start + s.at;
        poll.Run(s.busy);
        EXPECT_EQ(supply, s.supply) << s.at;
        EXPECT_EQ(keepAlive, s.keepAlive) << s.at;
    }
}

TEST(IdlePollTest, OnlyUnansweredPollsInARowMakeASilentUnit) {
    // Each case: whether the unit answers the supply polls in turn (a keep-alive falls on the
    // third, answered as its supply poll was), and the outcome after the last.
    struct Case {
        std::vector<bool> answers;
        int unanswered;
        bool silent;
    } cases[] = {
        {{true, true, true}, 0, false},
        {{false, false, true}, 0, false}, // two lost replies, then an answer
        {{false, true, false}, 2, false}, // an answer between lost replies
        {{false, false, false}, 4, true}, // the third poll's keep-alive is unanswered too
        {{true, false, false, false, false}, 5, true},
    };
    for (const Case& c : cases) {
        THandClock clock;
        size_t next = 0;
        bool last = true;
        TIdlePoll poll(
            clock,
            [&] {
                last = next < c.answers.size() ? c.answers[next++] : true;
                return last;
            },
            [&] { return last; });
        for (size_t i = 0; i < c.answers.size(); ++i) {
            clock.Sleep(21000);
            poll.Run(false);
        }
        EXPECT_EQ(poll.Unanswered(), c.unanswered) << ::testing::PrintToString(c.answers);
        EXPECT_EQ(poll.UnitSilent(), c.silent) << ::testing::PrintToString(c.answers);
    }
    // A command the unit answered between two unanswered polls and the third (whose keep-alive
    // goes unanswered too) starts the count again.
    THandClock clock;
    TIdlePoll poll(
        clock, [] { return false; }, [] { return false; });
    clock.Sleep(21000);
    poll.Run(false);
    clock.Sleep(21000);
    poll.Run(false);
    poll.Answered();
    clock.Sleep(21000);
    poll.Run(false);
    EXPECT_EQ(poll.Unanswered(), 2);
    EXPECT_FALSE(poll.UnitSilent());
}

TEST(MainControlsTest, ACommandDisablesTheTreeButtonsAndMenusAndShowsTheHourglass) {
    TForm* form = new TForm(nullptr);
    auto* tree = new TTreeView(form);
    tree->SetParent(form);
    auto* button = new TToolButton(form);
    button->SetParent(form);
    auto* menu = new TMenuItem(form);
    TMainControls controls{tree, {button}, {menu}};
    TOutArray queue;

    DisableMainControls(queue, controls);
    DrainOutArray(queue);
    CheckSynchronize();
    EXPECT_FALSE(tree->Enabled());
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(menu->Enabled());
    EXPECT_EQ(Screen->Cursor(), crHourGlass);

    EnableMainControls(queue, controls);
    DrainOutArray(queue);
    CheckSynchronize();
    EXPECT_TRUE(tree->Enabled());
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(menu->Enabled());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    form->Free();
}
