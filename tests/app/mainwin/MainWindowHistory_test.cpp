// The history page in the main window against the simulated unit, where what the list shows must
// be what the unit holds: an erase the unit refuses keeps the records and says so, and paging on a
// new connection reads the unit instead of showing an empty list as its history.

#include "app/history/HistoryOperations.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/history/FormHistory.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tools/unitsim/HistoryRing.h"

#include "platform/forms/Dialogs.h"
#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mwtest;

class MainWindowHistory : public ::testing::Test {
protected:
    void SetUp() override {
        rig_.Start();
        rig_.Sim().Access([this](TSimUnit& unit, TSimModem*) {
            ring_ = std::make_unique<THistoryRing>(unit);
            ring_->Fill(50);
        });
        history_ = dynamic_cast<TformHistory*>(rig_.Page("TformHistory"));
        ASSERT_NE(history_, nullptr);
    }

    std::string Top() const {
        TListItems* items = history_->List()->Items();
        return items->Count() == 0 ? std::string() : items->Item(0)->Caption();
    }
    int Rows() const { return history_->List()->Items()->Count(); }
    TLabel* Mark() const { return dynamic_cast<TLabel*>(history_->ReadMark()); }
    // A message box (the environment keeps their texts) said `text`.
    static bool Told(const std::string& text) {
        const std::vector<std::string>& told = apptest::Messages();
        return std::find(told.begin(), told.end(), text) != told.end();
    }
    // Connects, shows the page and reads it through "Прочитать".
    void ConnectAndRead() {
        ASSERT_TRUE(rig_.Connect());
        ShowPageNode(rig_, "История");
        RunPageCommand(rig_, "tbtnRead");
        ASSERT_EQ(Top(), "0031");
        ASSERT_EQ(Rows(), 32);
        ASSERT_EQ(Mark()->Font()->Color(), clBlue);
    }
    // "Стереть", its three questions answered yes, OK, yes; the questions asked.
    std::vector<std::string> Erase() {
        TScriptedDialogs dialogs({}, {mrYes, mrOk, mrYes});
        Click("FrToolButton3");
        return dialogs.Questions;
    }
    // Clicks a button of the page and waits until the worker has run it and the tools are back.
    void Click(const char* name) {
        rig_.Control(history_, name)->Click();
        PumpUntil([&] { return !rig_.ToolEnabled("tbtnRead"); }, 2000);
        ASSERT_TRUE(PumpUntil([&] { return rig_.ToolEnabled("tbtnRead"); }, 60000));
        PumpUntil([] { return false; }, 300); // what the command queued last
    }

    // Made on the rig's simulated unit; declared before the rig, so that it goes after it.
    std::unique_ptr<THistoryRing> ring_;
    TWindowRig rig_;
    TformHistory* history_ = nullptr;
};

TEST_F(MainWindowHistory, EraseTheUnitRefusesKeepsTheRecordsAndSaysWhy) {
    ConnectAndRead();
    TUnitFaults refuse;
    refuse.RefuseKeyword = "erase";
    rig_.Sim().SetFaults(refuse);
    apptest::Messages().clear();
    ASSERT_EQ(Erase().size(), 3u);
    ASSERT_EQ(LinesStarting(rig_, "+erase").size(), 3u) << "three tries, each refused";
    const std::string told = THistoryOperations::EraseRefusedText;
    EXPECT_TRUE(PumpUntil([&] { return Told(told); }, 5000));
    EXPECT_TRUE(rig_.LogHolds(told));
    EXPECT_EQ(Top(), "0031");
    EXPECT_EQ(Rows(), 32);
    EXPECT_EQ(Mark()->Font()->Color(), clRed);
    EXPECT_EQ(Mark()->Hint(), told);

    // The erase the unit carries out empties the list, and the label is blue with no old reason.
    rig_.Sim().SetFaults(TUnitFaults{});
    apptest::Messages().clear();
    EXPECT_EQ(Erase().size(), 3u);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Mark()->Font()->Color(), clBlue);
    EXPECT_EQ(Mark()->Hint(), "");
    EXPECT_TRUE(apptest::Messages().empty()) << "nothing but the three questions";
    RunPageCommand(rig_, "tbtnRead");
    EXPECT_EQ(Rows(), 0) << "the unit's history is empty";
}

TEST_F(MainWindowHistory, PagingOnANewConnectionReadsTheUnit) {
    ConnectAndRead();
    rig_.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(EndsDisconnected(rig_));
    ASSERT_TRUE(rig_.Connect());
    rig_.Sim().ClearRecords();
    // The old list still shows; the label says nothing of this connection.
    ASSERT_EQ(Rows(), 32);

    for (const char* button : {"FrToolButton1", "FrToolButton2"}) {
        SCOPED_TRACE(button);
        Click(button);
        EXPECT_EQ(LinesStarting(rig_, "+point").size(), 1u);
        EXPECT_EQ(LinesStarting(rig_, "+read").size(), 1u);
        EXPECT_EQ(Top(), "0031");
        EXPECT_EQ(Rows(), 32);
        EXPECT_EQ(Mark()->Font()->Color(), clBlue);
        EXPECT_TRUE(rig_.LogHolds(THistoryOperations::PageUnreadText));
        // Paging goes on from the block read.
        Click("FrToolButton1");
        EXPECT_EQ(Top(), "0011");
        EXPECT_EQ(Rows(), 18);

        rig_.ClickTool("tbtnDisconnect");
        ASSERT_TRUE(EndsDisconnected(rig_));
        ASSERT_TRUE(rig_.Connect());
        rig_.Sim().ClearRecords();
    }
}

} // namespace
