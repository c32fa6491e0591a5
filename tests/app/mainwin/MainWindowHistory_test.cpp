// The history page in the main window against the simulated unit, where what the list shows must
// be what the unit holds: an erase the unit refuses keeps the records and says so, paging on a
// new connection asks the unit nothing until the page is read, a late reply to
// an earlier request is never shown as a record, and a read that brings no record is red and told.

#include "app/history/HistoryOperations.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/history/FormHistory.h"
#include "tests/app/mainwin/MainWindowKeys.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tools/unitsim/HistoryRing.h"

#include "platform/forms/Dialogs.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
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

// On a new connection nothing is shown to page from: "Назад" and "Вперёд" clear the list and ask
// the unit nothing; "Прочитать" reads the page, and paging goes on from it.
TEST_F(MainWindowHistory, PagingOnANewConnectionAsksTheUnitNothing) {
    ConnectAndRead();
    rig_.ClickTool("tbtnDisconnect");
    ASSERT_TRUE(EndsDisconnected(rig_));
    ASSERT_TRUE(rig_.Connect());
    rig_.Sim().ClearRecords();
    // The old list still shows; the label says nothing of this connection.
    ASSERT_EQ(Rows(), 32);
    const TColor colour = Mark()->Font()->Color();
    ASSERT_NE(colour, clBlue);

    for (const char* button : {"FrToolButton1", "FrToolButton2"}) {
        SCOPED_TRACE(button);
        Click(button);
        EXPECT_TRUE(LinesStarting(rig_, "+point").empty());
        EXPECT_TRUE(LinesStarting(rig_, "+read").empty());
        EXPECT_EQ(Rows(), 0);
        EXPECT_EQ(Mark()->Font()->Color(), colour);
    }
    RunPageCommand(rig_, "tbtnRead");
    EXPECT_EQ(Top(), "0031");
    Click("FrToolButton1");
    EXPECT_EQ(Top(), "0011");
    EXPECT_EQ(Rows(), 18);
}

// The unit of the field report: every reply two seconds late, and "point" 1.3 s later still, its
// reply coming again a second after (on the rig's real-time clock, so that the late reply of the
// pointer's first try answers the second, and its copy comes while the block is read). The list
// shows the unit's 32 records, never the late reply, and a stop during the read tells the records
// it shows.
TEST(MainWindowHistoryLateReply, ALateReplyIsNeverShownAsARecord) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "read whole");
        TWindowRig rig(TRigOptions{.FastClock = false});
        std::unique_ptr<THistoryRing> ring;
        rig.Sim().Access([&](TSimUnit& unit, TSimModem*) {
            ring = std::make_unique<THistoryRing>(unit);
            ring->Fill(100);
        });
        rig.Start();
        ASSERT_TRUE(rig.Connect());
        ShowPageNode(rig, "История");
        auto* history = dynamic_cast<TformHistory*>(rig.Page("TformHistory"));
        TUnitFaults faults;
        faults.DelayMs = 2000;
        faults.LateKeyword = "point";
        faults.LateMs = 1300;
        faults.RepeatMs = 1000;
        rig.Sim().SetFaults(faults);
        apptest::Messages().clear();

        rig.ClickTool("tbtnRead");
        if (stop) {
            ASSERT_TRUE(PumpUntil([&] { return !LinesStarting(rig, "+read").empty(); }, 20000));
            // "Отключиться" is greyed out during a history read: closing the window stops it.
            EXPECT_FALSE(rig.ToolEnabled("tbtnDisconnect"));
            EXPECT_TRUE(rig.Main()->CloseQuery());
            ASSERT_TRUE(EndsDisconnected(rig, 60000));
        } else {
            PumpUntil([&] { return !rig.ToolEnabled("tbtnRead"); }, 3000);
            ASSERT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 60000));
            PumpUntil([] { return false; }, 300);
        }
        TListItems* items = history->List()->Items();
        ASSERT_EQ(items->Count(), 32) << rig.Sim().WireDump();
        for (int i = 0; i < items->Count(); ++i)
            EXPECT_EQ(items->Item(i)->Caption(), IntToHex(0x63 - i, 4));
        EXPECT_EQ(LinesStarting(rig, "+point").size(), 2u);
        EXPECT_EQ(LinesStarting(rig, "+read"), std::vector<std::string>{"+read00440063"});
        EXPECT_TRUE(rig.LogHolds("Пропущен ответ на другой запрос: point>0064"));
        if (stop) {
            EXPECT_EQ(apptest::Messages(),
                      std::vector<std::string>{"Чтение истории остановлено. Прочитано и показано "
                                               "записей истории: 32 (RID с 0044 по 0063)"});
        } else {
            EXPECT_EQ(dynamic_cast<TLabel*>(history->ReadMark())->Font()->Color(), clBlue);
            EXPECT_TRUE(apptest::Messages().empty());
        }
        rig.Quit();
        rig.Sim().Access([&](TSimUnit&, TSimModem*) { ring.reset(); });
    }
}

// Records 0020 and 0025 reach the program damaged on the line (a character that is no hexadecimal
// digit, a character lost): the unit sent them, so each still gets its row, blanks and its raw
// text as it came, the label blue and nothing to tell; they are kept nowhere, so the next read
// asks those two again and shows them whole, while the thirty sound ones cost nothing.
TEST_F(MainWindowHistory, ADamagedRecordGetsItsRowAndIsAskedAgain) {
    std::string sound20, sound25, replaced, shortened, sound26;
    rig_.Sim().Access([&](TSimUnit&, TSimModem*) {
        sound20 = ring_->Record(20);
        sound25 = ring_->Record(25);
        sound26 = ring_->Record(26);
        replaced = sound20;
        replaced[40] = '#';
        shortened = sound25;
        shortened.erase(30, 1);
        ring_->SetRecord(20, replaced);
        ring_->SetRecord(25, shortened);
    });
    ASSERT_TRUE(rig_.Connect());
    ShowPageNode(rig_, "История");
    rig_.Sim().ClearRecords();
    apptest::Messages().clear();
    RunPageCommand(rig_, "tbtnRead");

    TListItems* items = history_->List()->Items();
    ASSERT_EQ(Rows(), 32) << rig_.Sim().WireDump();
    for (int i = 0; i < Rows(); ++i)
        EXPECT_EQ(items->Item(i)->Caption(), IntToHex(0x31 - i, 4));
    // Newest first: 0031 is row 0, so 0019 is row 24 and 0014 row 29.
    const auto texts = [&](int row) { return items->Item(row)->SubItems()->ToVector(); };
    const size_t columns = texts(0).size();
    for (const auto& [row, raw] : {std::pair{29, replaced}, std::pair{24, shortened}}) {
        std::vector<std::string> blanks(columns - 1, " ");
        blanks.push_back(raw);
        EXPECT_EQ(texts(row), blanks) << items->Item(row)->Caption();
    }
    EXPECT_EQ(texts(23).back(), sound26);
    EXPECT_EQ(texts(23)[columns - 2], "ДА");
    EXPECT_EQ(Mark()->Font()->Color(), clBlue);
    EXPECT_TRUE(apptest::Messages().empty());
    EXPECT_EQ(LinesStarting(rig_, "+read"), std::vector<std::string>{"+read00120031"});

    // The unit sends them whole this time: only those two are asked.
    rig_.Sim().Access([&](TSimUnit&, TSimModem*) {
        ring_->SetRecord(20, sound20);
        ring_->SetRecord(25, sound25);
    });
    rig_.Sim().ClearRecords();
    RunPageCommand(rig_, "tbtnRead");
    EXPECT_EQ(LinesStarting(rig_, "+read"),
              (std::vector<std::string>{"+read00140014", "+read00190019"}));
    ASSERT_EQ(Rows(), 32);
    for (const auto& [row, raw] : {std::pair{29, sound20}, std::pair{24, sound25}}) {
        EXPECT_EQ(texts(row).back(), raw);
        EXPECT_EQ(texts(row)[columns - 2], "ДА");
        EXPECT_NE(texts(row)[0], " ") << "decoded";
    }
}

// A read that ends without the records it asked for shows nothing and is told: the read label red
// with the reason as its hint, the log and a box; in a read all, its end names the page.
TEST_F(MainWindowHistory, AReadWithoutItsRecordsIsRedAndTold) {
    ASSERT_TRUE(rig_.Connect());
    ShowPageNode(rig_, "История");
    RefuseKeyword(rig_, "read");
    apptest::Messages().clear();
    RunPageCommand(rig_, "tbtnRead");
    const std::string told = "Записи истории не прочитаны: устройство не прислало записи RID с "
                             "0012 по 0031. Повторите чтение.";
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Mark()->Font()->Color(), clRed);
    EXPECT_EQ(Mark()->Hint(), told);
    EXPECT_TRUE(rig_.LogHolds(told));
    EXPECT_TRUE(PumpUntil([&] { return Told(told); }, 3000));
    EXPECT_EQ(apptest::Messages().size(), 1u);
    EXPECT_TRUE(rig_.ToolEnabled("tbtnRead"));

    apptest::Messages().clear();
    EXPECT_EQ(RunAll(rig_, "tbtnReadAll"), "Чтение настроек завершено с ошибками: История");
    EXPECT_EQ(apptest::Messages().size(), 1u);
}

} // namespace
