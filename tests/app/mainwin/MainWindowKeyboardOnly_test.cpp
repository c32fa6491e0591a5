// The program worked with the keyboard alone against the simulated unit, as an engineer without
// a mouse works it: every action is reached with Tab, the arrows and Space or Enter (connect,
// read all, an edit, write page, write all, the mode buttons and the anti-theft switch, the
// history page's paging and erase, disconnect), and what the unit holds afterwards is what was
// asked for.

#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/pages/history/FormHistory.h"
#include "controls/toolbar/FrToolbar.h"
#include "controls/tree/FrTreeView.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/TreeNodes.h"
#include "tests/app/mainwin/MainWindowKeys.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tools/unitsim/HistoryRing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mwtest;

class KeyboardOnly : public ::testing::Test {
protected:
    void SetUp() override {
        // Each question is answered as the engineer who asked for the action answers it: yes
        // where there is a yes, else OK.
        dialogsBefore_ = SetMessageDlgHook([this](const TMessageDlgRequest& r) {
            if (r.Type == mtConfirmation || r.Type == mtWarning)
                ++questions_;
            return r.Buttons.Contains(mbYes) ? mrYes : mrOk;
        });
        rig_.Start();
        rig_.Main()->SetBounds(0, 0, 1024, 768);
    }
    void TearDown() override { SetMessageDlgHook(dialogsBefore_); }

    void Key(int qtKey, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
        TypeIn(rig_.Main()->Handle(), qtKey, modifiers, text);
    }
    // Presses Tab until the keyboard's focus is on `control`; false when a whole walk round the
    // window never came to it.
    bool TabTo(TControl* control) {
        for (int i = 0; i < 300 && FocusedControl() != control; ++i)
            Key(Qt::Key_Tab);
        return FocusedControl() == control;
    }
    // Tabs to the control holding `button`, then moves to the button with the right arrow; false
    // when the focus does not come to stand on it.
    bool ReachButton(TControl* button) {
        TWinControl* holder = button->Parent();
        if (!TabTo(holder))
            return false;
        for (int i = 0; i < 20 && holder->KeyboardButton() != button; ++i)
            Key(Qt::Key_Right);
        return button->KeyboardFocused();
    }
    // Reaches the button and presses Enter (or Space).
    bool Press(TControl* button, bool space = false) {
        if (!ReachButton(button))
            return false;
        if (space)
            Key(Qt::Key_Space, " ");
        else
            Key(Qt::Key_Return, "\r");
        return true;
    }
    TControl* Tool(const char* name) const {
        return dynamic_cast<TControl*>(rig_.Main()->FindComponent(name));
    }
    TControl* OnPage(const char* page, const char* name) const {
        return rig_.Control(rig_.Page(page), name);
    }
    // Connects through the tool bar's first button and the connect dialog (which the rig answers:
    // COM9, the cable, OK).
    bool ConnectByKeyboard() { return Press(Tool("tbtnConnect")) && rig_.AwaitConnection(); }
    // Waits until a run ended with the message `done` (the rig answers message boxes and keeps
    // their texts) and the tools are back.
    bool RunEnded(const std::string& done) {
        const std::vector<std::string>& boxes = apptest::Messages();
        return PumpUntil(
            [&] {
                return std::find(boxes.begin(), boxes.end(), done) != boxes.end() &&
                       rig_.ToolEnabled("tbtnRead");
            },
            60000);
    }
    void SaveShot(const char* name) {
        QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/app-snapshots"));
        SaveSnapshot(rig_.Main()->Handle()->grab().toImage(),
                     std::string(Q4_BINARY_DIR "/app-snapshots/") + name + ".png");
    }

    // How many message dialogs asked the engineer something.
    int questions_ = 0;
    TMessageDlgHook dialogsBefore_;
    // The unit's history ring, made on the rig's simulated unit; declared before the rig, so that
    // it goes after it.
    std::unique_ptr<THistoryRing> ring_;
    TWindowRig rig_;
};

TEST_F(KeyboardOnly, ConnectReadEditWriteThePageAndAllThenDisconnect) {
    rig_.Sim().SetValue("object", "5555");
    ASSERT_TRUE(ConnectByKeyboard());

    // Read all: the focus is still on the tool bar, on the first button that can be used.
    ASSERT_TRUE(Press(Tool("tbtnReadAll")));
    ASSERT_TRUE(RunEnded("Чтение настроек завершено"));
    auto* objectNumber = dynamic_cast<TEdit*>(OnPage("TformCommon", "etObjNum"));
    EXPECT_EQ(objectNumber->GetText(), "5555");

    // An edit, then write page: Tab selects the field's text, the digits replace it.
    ASSERT_TRUE(TabTo(objectNumber));
    for (const char* digit : {"4", "3", "2", "1"})
        Key(Qt::Key_0 + (digit[0] - '0'), digit);
    EXPECT_EQ(objectNumber->GetText(), "4321");
    ASSERT_TRUE(ReachButton(Tool("tbtnWrite")));
    SaveShot("main-window-keyboard-write-page");
    Key(Qt::Key_Space, " ");
    ASSERT_TRUE(PumpUntil([&] { return rig_.Sim().Value("object") == "4321"; }, 30000));

    // Write all.
    PumpUntil([&] { return rig_.ToolEnabled("tbtnWriteAll"); }, 10000);
    ASSERT_TRUE(TabTo(objectNumber));
    for (const char* digit : {"1", "2", "3", "4"})
        Key(Qt::Key_0 + (digit[0] - '0'), digit);
    ASSERT_TRUE(Press(Tool("tbtnWriteAll")));
    ASSERT_TRUE(RunEnded("Запись настроек завершена"));
    EXPECT_EQ(rig_.Sim().Value("object"), "1234");

    ASSERT_TRUE(Press(Tool("tbtnDisconnect")));
    ASSERT_TRUE(PumpUntil([&] { return !rig_.Main()->Connected(); }, 10000));
    EXPECT_TRUE(rig_.ToolEnabled("tbtnConnect"));
    EXPECT_EQ(questions_, 0);
}

// The mode group and the anti-theft switch of the common page: the arrows choose the mode, Space
// sets it (after the three questions the deep sleep asks), and Space turns the anti-theft mode
// off and on again; the unit follows each.
TEST_F(KeyboardOnly, ModeButtonsAndTheAntiTheftSwitch) {
    rig_.Sim().SetValue("dontsleep", "00");
    rig_.Sim().SetValue("wakefr", "00");
    ASSERT_TRUE(ConnectByKeyboard());
    ASSERT_TRUE(Press(Tool("tbtnReadAll")));
    ASSERT_TRUE(RunEnded("Чтение настроек завершено"));

    auto* deepSleep = dynamic_cast<TSpeedButton*>(OnPage("TformCommon", "btnDontsleepFF"));
    ASSERT_TRUE(ReachButton(deepSleep));
    Key(Qt::Key_Space, " ");
    ASSERT_TRUE(PumpUntil([&] { return rig_.Sim().Value("dontsleep") == "FF"; }, 30000));
    EXPECT_TRUE(deepSleep->Down());
    EXPECT_EQ(questions_, 3) << "the deep sleep's three questions";

    auto* antiTheft = dynamic_cast<TSpeedButton*>(OnPage("TformCommon", "btnWakeFr"));
    ASSERT_TRUE(antiTheft->Down());
    PumpUntil([&] { return antiTheft->Enabled(); }, 5000);
    ASSERT_TRUE(Press(antiTheft, true));
    ASSERT_TRUE(PumpUntil([&] { return rig_.Sim().Value("wakefr") == "FF"; }, 30000));
    EXPECT_FALSE(antiTheft->Down());
    PumpUntil([&] { return antiTheft->Enabled() && rig_.ToolEnabled("tbtnRead"); }, 10000);
    Key(Qt::Key_Return, "\r");
    ASSERT_TRUE(PumpUntil([&] { return rig_.Sim().Value("wakefr") == "00"; }, 30000));
    EXPECT_TRUE(antiTheft->Down());
}

// The history page chosen in the page tree with the arrows, read, paged back and forward with its
// tool buttons, and erased after the three questions.
TEST_F(KeyboardOnly, HistoryPagingAndErase) {
    rig_.Sim().Access([&](TSimUnit& unit, TSimModem*) {
        ring_ = std::make_unique<THistoryRing>(unit);
        ring_->Fill(100);
    });
    auto* history = dynamic_cast<TformHistory*>(rig_.Page("TformHistory"));
    const auto top = [history] {
        TListItems* items = history->List()->Items();
        return items->Count() == 0 ? std::string() : items->Item(0)->Caption();
    };
    const auto settled = [&](const std::string& caption) {
        return PumpUntil([&] { return top() == caption && rig_.ToolEnabled("tbtnRead"); }, 20000);
    };
    ASSERT_TRUE(ConnectByKeyboard());

    auto* tree = dynamic_cast<TFrTreeView*>(Tool("tv1"));
    ASSERT_TRUE(TabTo(tree));
    for (int i = 0; i < 6 && rig_.PageOnTop() != history; ++i)
        Key(Qt::Key_Down);
    ASSERT_EQ(rig_.PageOnTop(), history);
    ASSERT_TRUE(Press(Tool("tbtnRead")));
    ASSERT_TRUE(settled("0063"));

    TControl* back = OnPage("TformHistory", "FrToolButton1");
    TControl* forward = OnPage("TformHistory", "FrToolButton2");
    ASSERT_TRUE(Press(back));
    ASSERT_TRUE(settled("0043"));
    SaveShot("main-window-keyboard-history");
    ASSERT_TRUE(Press(forward, true));
    ASSERT_TRUE(settled("0063"));

    ASSERT_TRUE(Press(OnPage("TformHistory", "FrToolButton3")));
    ASSERT_TRUE(settled(""));
    EXPECT_EQ(questions_, 3);
    ASSERT_TRUE(Press(Tool("tbtnRead")));
    ASSERT_TRUE(settled(""));
    EXPECT_EQ(history->List()->Items()->Count(), 0) << "the unit's history is empty";
}

// The export button of the history page, a push button among tool buttons: Enter clicks it as
// Space does, and the shown block is written to the file chosen.
TEST_F(KeyboardOnly, HistoryExportButtonTakesEnterAndSpace) {
    rig_.Sim().Access([&](TSimUnit& unit, TSimModem*) {
        ring_ = std::make_unique<THistoryRing>(unit);
        ring_->Fill(40);
    });
    auto* history = dynamic_cast<TformHistory*>(rig_.Page("TformHistory"));
    ASSERT_TRUE(ConnectByKeyboard());
    rig_.Main()->ShowPage(history);
    ASSERT_TRUE(Press(Tool("tbtnRead")));
    ASSERT_TRUE(PumpUntil(
        [&] { return history->List()->Items()->Count() == 32 && rig_.ToolEnabled("tbtnRead"); },
        20000));

    const std::string folder = TempFolder();
    auto* exportButton = OnPage("TformHistory", "Button1");
    struct TPress {
        int Key;
        const char* Text;
        const char* File;
    };
    for (const TPress& press :
         {TPress{Qt::Key_Return, "\r", "enter.xls"}, TPress{Qt::Key_Space, " ", "space.xls"}}) {
        const std::string file = folder + press.File;
        TScriptedDialogs dialogs({file}, {});
        ASSERT_TRUE(TabTo(exportButton));
        Key(press.Key, press.Text);
        ASSERT_TRUE(PumpUntil([&] { return dialogs.FileDialogs == 1; }, 5000)) << press.File;
        // The newest record's row, 0x27.
        EXPECT_NE(ReadFile(file).find("0027"), std::string::npos) << press.File;
    }
}

} // namespace
