// The history and GPS pages in the main window, their commands run by the connection's worker
// thread and controller against the simulated unit.

#include "app/history/HistoryOperations.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/gps/FormGPS.h"
#include "app/pages/history/FormHistory.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tools/unitsim/GpsReceiverModel.h"
#include "tools/unitsim/HistoryRing.h"

#include "platform/forms/Dialogs.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Classes.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mwtest;

// The unit's ring and receiver, made on the rig's simulated unit; declared before the rig, so
// that they go after it.
struct TUnitData {
    std::unique_ptr<THistoryRing> Ring;
    std::unique_ptr<TGpsReceiverModel> Gps;
    void Attach(TWindowRig& rig) {
        rig.Sim().Access([this](TSimUnit& unit, TSimModem*) {
            Ring = std::make_unique<THistoryRing>(unit);
            Gps = std::make_unique<TGpsReceiverModel>(unit);
        });
    }
};

// What the page says at the ends of the history.
const std::string kOldest = THistoryOperations::OldestShownText;
const std::string kNewest = THistoryOperations::NewestShownText;

std::string TopCaption(TformHistory& page) {
    TListItems* items = page.List()->Items();
    return items->Count() == 0 ? std::string() : items->Item(0)->Caption();
}

class HistoryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        rig_.Start();
        data_.Attach(rig_);
        history_ = dynamic_cast<TformHistory*>(rig_.Page("TformHistory"));
        ASSERT_NE(history_, nullptr);
    }
    void TearDown() override {
        SetMessageDlgHook([](const TMessageDlgRequest& r) {
            apptest::Messages().push_back(r.Text);
            return mrOk;
        });
    }
    // Clicks a control of the history page and waits until the list's top row is `top` ("" for
    // an empty list) and the main controls are back.
    bool ClickAndWait(const char* name, const std::string& top) {
        rig_.Control(history_, name)->Click();
        return Settle(top);
    }
    // Clicks a paging button at an end of the history and waits for the message box that says
    // so; true when it came, with the same line in the log.
    bool ClickAndTell(const char* name, const std::string& text) {
        apptest::Messages().clear();
        rig_.Control(history_, name)->Click();
        return PumpUntil(
                   [&] { return !apptest::Messages().empty() && rig_.ToolEnabled("tbtnRead"); },
                   20000) &&
               apptest::Messages() == std::vector<std::string>{text} && rig_.LogHolds(text);
    }
    bool Settle(const std::string& top) {
        return PumpUntil(
            [&] { return TopCaption(*history_) == top && rig_.ToolEnabled("tbtnRead"); }, 20000);
    }
    // The ring is the simulator thread's once it serves: it is filled under the simulator's lock.
    void FillRing(long long written) {
        rig_.Sim().Access([&](TSimUnit&, TSimModem*) { data_.Ring->Fill(written); });
    }
    TColor ReadMark() const { return history_->ReadMark()->Font()->Color(); }
    int Rows() const { return history_->List()->Items()->Count(); }

    TUnitData data_;
    TWindowRig rig_;
    TformHistory* history_ = nullptr;
};

TEST_F(HistoryWindow, ReadPageAndPagingKeepTheShownBlockForTheConnection) {
    FillRing(65504 + 10);
    ASSERT_TRUE(rig_.Connect());
    rig_.Main()->ShowPage(history_);
    rig_.ClickTool("tbtnRead");
    ASSERT_TRUE(Settle("0009"));
    EXPECT_EQ(Rows(), 32);
    EXPECT_EQ(history_->List()->Items()->Item(31)->Caption(), "FFCA");
    // Firmware 503.90 records the wide layout: the caption and twelve sub-items.
    EXPECT_EQ(history_->List()->Items()->Item(0)->SubItems()->Count(), 12);
    EXPECT_EQ(ReadMark(), clBlue);

    ASSERT_TRUE(ClickAndWait("FrToolButton1", "FFC9"));
    ASSERT_TRUE(ClickAndWait("FrToolButton1", "FFA9"));
    ASSERT_TRUE(ClickAndWait("FrToolButton2", "FFC9"));
    ASSERT_TRUE(ClickAndWait("FrToolButton2", "0009"));
    // Forward from the newest records goes on round the ring to the oldest, from the pointer on.
    ASSERT_TRUE(ClickAndWait("FrToolButton2", "0029"));
    EXPECT_EQ(history_->List()->Items()->Item(31)->Caption(), "000A");
    ASSERT_TRUE(ClickAndWait("FrToolButton1", "0009"));

    // A new connection starts with nothing shown: back clears the list and asks the unit nothing;
    // the page's read shows the newest records again.
    rig_.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(PumpUntil([&] { return rig_.Main()->Connection() == nullptr; }, 10000));
    ASSERT_TRUE(rig_.Connect());
    rig_.Main()->ShowPage(history_);
    rig_.Sim().ClearRecords();
    ASSERT_TRUE(ClickAndWait("FrToolButton1", ""));
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(LinesStarting(rig_, "+point").empty());
    EXPECT_TRUE(LinesStarting(rig_, "+read").empty());
    rig_.ClickTool("tbtnRead");
    ASSERT_TRUE(Settle("0009"));
    EXPECT_EQ(Rows(), 32);
    EXPECT_EQ(ReadMark(), clBlue);
}

TEST_F(HistoryWindow, EveryRecordOfAnUnwrappedRingCanBePagedToAndBack) {
    FillRing(100);
    ASSERT_TRUE(rig_.Connect());
    rig_.Main()->ShowPage(history_);
    rig_.ClickTool("tbtnRead");
    ASSERT_TRUE(Settle("0063"));
    // Forward from the newest records: they stay shown (no slot the unit has not written yet),
    // and the engineer is told why nothing changed.
    EXPECT_TRUE(ClickAndTell("FrToolButton2", kNewest));
    EXPECT_EQ(TopCaption(*history_), "0063");
    EXPECT_EQ(Rows(), 32);
    ASSERT_TRUE(ClickAndWait("FrToolButton1", "0043"));
    ASSERT_TRUE(ClickAndWait("FrToolButton1", "0023"));
    // The oldest page holds the four records left below the page after it.
    ASSERT_TRUE(ClickAndWait("FrToolButton1", "0003"));
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(history_->List()->Items()->Item(3)->Caption(), "0000");
    // Back from the oldest records keeps them shown and says so; forward goes on from them.
    EXPECT_TRUE(ClickAndTell("FrToolButton1", kOldest));
    EXPECT_EQ(TopCaption(*history_), "0003");
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(ReadMark(), clBlue);
    ASSERT_TRUE(ClickAndWait("FrToolButton2", "0023"));
    ASSERT_TRUE(ClickAndWait("FrToolButton2", "0043"));
    EXPECT_EQ(Rows(), 32);
}

TEST_F(HistoryWindow, EraseAfterTheThreeAnswersEmptiesTheUnitsHistory) {
    FillRing(100);
    ASSERT_TRUE(rig_.Connect());
    rig_.Main()->ShowPage(history_);
    rig_.ClickTool("tbtnRead");
    ASSERT_TRUE(Settle("0063"));
    std::vector<std::string> asked;
    SetMessageDlgHook([&](const TMessageDlgRequest& r) {
        asked.push_back(r.Text);
        return r.Type == mtConfirmation ? mrYes : mrOk;
    });
    ASSERT_TRUE(ClickAndWait("FrToolButton3", ""));
    EXPECT_EQ(asked.size(), 3u);
    PumpUntil([&] { return rig_.ToolEnabled("tbtnRead"); }, 5000);
    rig_.ClickTool("tbtnRead");
    ASSERT_TRUE(Settle(""));
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(ReadMark(), clBlue); // an empty history, read well
}

TEST_F(HistoryWindow, GpsTransfersRunThroughTheConnectionAndTellWhatWentWrong) {
    const std::string folder = std::filesystem::temp_directory_path() / "q4-history-window-XXXXXX";
    std::string dir = folder;
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const std::string file = dir + "/aiding.txt";
    ASSERT_TRUE(rig_.Connect());
    auto* gps = dynamic_cast<TformGPS*>(rig_.Page("TformGPS"));
    ASSERT_NE(gps, nullptr);
    dynamic_cast<TEdit*>(rig_.Control(gps, "etSave"))->SetText(file);
    rig_.Control(gps, "btnSaveAlEp")->Click();
    ASSERT_TRUE(PumpUntil([&] { return gps->SaveMark()->Font()->Color() == clBlue; }, 120000));
    PumpUntil([&] { return rig_.ToolEnabled("tbtnRead"); }, 5000);
    TStringList lines;
    lines.LoadFromFile(file);
    EXPECT_GE(lines.Count(), 34);
    rig_.Sim().Access([&](TSimUnit&, TSimModem*) { EXPECT_FALSE(data_.Gps->PassThrough()); });

    // A second save: while it runs, its label does not show the first one's blue.
    rig_.Control(gps, "btnSaveAlEp")->Click();
    ASSERT_TRUE(PumpUntil([&] { return !rig_.ToolEnabled("tbtnRead"); }, 5000));
    ASSERT_TRUE(PumpUntil([&] { return gps->SaveMark()->Font()->Color() == clWindowText; }, 2000));
    ASSERT_TRUE(PumpUntil([&] { return gps->SaveMark()->Font()->Color() == clBlue; }, 120000));
    PumpUntil([&] { return rig_.ToolEnabled("tbtnRead"); }, 5000);

    // The saved file with the almanac of satellite 7 taken out loads as the receiver takes it:
    // no almanac (the receiver takes all 32 or none), the ephemeris, the time; the engineer is
    // told why no almanac was written, in the log and the red label's hint (no box).
    lines.LoadFromFile(file);
    lines.Delete(8);
    const std::string gap = dir + "/gap.txt";
    lines.SaveToFile(gap);
    const auto load = [&](const std::string& name) {
        dynamic_cast<TEdit*>(rig_.Control(gps, "etLoad"))->SetText(name);
        rig_.Sim().ClearRecords();
        apptest::Messages().clear();
        gps->LoadMark()->SetHint("");
        rig_.Control(gps, "btnLoadAlEp")->Click();
        EXPECT_TRUE(PumpUntil([&] { return !gps->LoadMark()->Hint().empty(); }, 60000));
        PumpUntil([&] { return rig_.ToolEnabled("tbtnRead"); }, 5000);
        EXPECT_TRUE(apptest::Messages().empty()) << apptest::Messages().front();
        return gps->LoadMark()->Hint();
    };
    std::string told = load(gap);
    EXPECT_TRUE(StartsWith(told, "Альманахи из файла «" + gap +
                                     "» не записаны в приёмник: в строке 9 должен быть альманах "
                                     "спутника 7, а в ней альманах спутника 8: альманаха спутника "
                                     "7 в файле нет."))
        << told;
    EXPECT_TRUE(PumpUntil([&] { return rig_.LogHolds(told); }, 5000));
    EXPECT_EQ(gps->LoadMark()->Hint(), told);
    EXPECT_NE(rig_.Sim().FromPc().find("GPSACCESS_ON"), std::string::npos);
    EXPECT_NE(rig_.Sim().FromPc().find("GPSACCESS_OFF"), std::string::npos);
    rig_.Sim().Access([&](TSimUnit&, TSimModem*) { EXPECT_FALSE(data_.Gps->PassThrough()); });

    // A line that is no frame at all among the almanac: the almanac stays out of the receiver
    // (it takes all 32 together), the sound ephemeris and the clock still go, and the engineer is
    // told in red where the file is wrong.
    lines.LoadFromFile(file);
    lines.Put(8, "не кадр");
    const std::string damaged = dir + "/damaged.txt";
    lines.SaveToFile(damaged);
    told = load(damaged);
    EXPECT_EQ(told, "Альманахи из файла «" + damaged +
                        "» не записаны в приёмник: в строке 9 должен быть альманах спутника 7, а "
                        "строка повреждена: в ней нет исправного кадра альманаха. Приёмник "
                        "принимает альманахи только всех 32 спутников вместе. Эфемериды из строк "
                        "35–40 записаны. Приёмнику переданы уход часов из файла и текущее время "
                        "GPS.");
    EXPECT_TRUE(PumpUntil([&] { return rig_.LogHolds(told); }, 5000));
    ASSERT_TRUE(PumpUntil([&] { return gps->LoadMark()->Font()->Color() == clRed; }, 5000));
    EXPECT_EQ(gps->LoadMark()->Hint(), told);
    EXPECT_NE(rig_.Sim().FromPc().find("GPSACCESS_ON"), std::string::npos);
    EXPECT_NE(rig_.Sim().FromPc().find("GPSACCESS_OFF"), std::string::npos);
    rig_.Sim().Access([&](TSimUnit&, TSimModem*) { EXPECT_FALSE(data_.Gps->PassThrough()); });
    EXPECT_TRUE(rig_.Main()->Connected());
    std::filesystem::remove_all(dir);
}

} // namespace
