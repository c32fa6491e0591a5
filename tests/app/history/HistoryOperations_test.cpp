#include "tests/app/history/HistoryTestSupport.h"

#include "app/history/HistoryRead.h"
#include "app/queue/Appliers.h"
#include "device/HistoryRecord.h"
#include "tests/app/support/OffUserInterface.h"
#include "tests/device/SteppedClock.h"

#include "platform/rtl/Classes.h"
#include "platform/stdctrls/ListItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using histtest::ReadLine;
using histtest::THistoryBench;
using histtest::TRow;

enum TAction { aReadPage, aBack, aForward };

// Indexes from `from` down to `to`, going on at the end of the ring below 0.
std::vector<int> Down(int from, int to) {
    std::vector<int> out;
    for (int i = from;; i = (i + THistoryRecord::RingSize - 1) % THistoryRecord::RingSize) {
        out.push_back(i);
        if (i == to) {
            return out;
        }
    }
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What a step at an end of the history tells (the block shown stays).
const std::string kOldest = THistoryOperations::OldestShownText;
const std::string kNewest = THistoryOperations::NewestShownText;

struct TStepCase {
    TAction Action;
    std::vector<int> Rows;          // record indexes, top to bottom
    std::vector<std::string> Reads; // the range requests the unit receives
    std::string Told = {};          // the end reached: the message and log line
    bool Idle = false;              // nothing shown to page from: nothing read, nothing marked
};

struct TPagingCase {
    const char* Name;
    long long Written; // records written since the last erase
    std::vector<TStepCase> Steps;
};

void PrintTo(const TPagingCase& c, std::ostream* os) {
    *os << c.Name;
}

class HistoryPaging : public ::testing::TestWithParam<TPagingCase> {};

TEST_P(HistoryPaging, ShowsTheBlocksWithTheExactRequests) {
    THistoryBench bench;
    bench.Ring([&](THistoryRing& ring) { ring.Fill(GetParam().Written); });
    int step = 0;
    for (const TStepCase& s : GetParam().Steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        bench.Sim().ClearRecords();
        const int clears = bench.View().Clears;
        switch (s.Action) {
        case aReadPage:
            bench.Ops().ReadHistoryPage();
            break;
        case aBack:
            bench.Ops().HistoryBack();
            break;
        case aForward:
            bench.Ops().HistoryForward();
            break;
        }
        EXPECT_EQ(THistoryBench::Indexes(bench.TakeRows()), s.Rows);
        EXPECT_EQ(bench.ReadLines(), s.Reads);
        if (s.Idle) {
            // The list is cleared, and nothing else happens.
            EXPECT_TRUE(bench.Sim().UnitLines().empty());
            EXPECT_TRUE(bench.TakeMarks().empty());
            EXPECT_TRUE(bench.TakeMessages().empty());
            EXPECT_EQ(bench.View().Clears, clears + 1);
        } else if (s.Told.empty()) {
            EXPECT_EQ(bench.TakeMarks(), std::vector<std::string>{"clBlue"});
            EXPECT_TRUE(bench.TakeMessages().empty());
        } else {
            // The block shown stays: the list is not cleared and its label keeps its colour.
            EXPECT_TRUE(bench.TakeMarks().empty());
            EXPECT_EQ(bench.TakeMessages(), std::vector<std::string>{s.Told});
            EXPECT_EQ(bench.Host().LogLines.back(), s.Told);
            EXPECT_EQ(bench.View().Clears, clears);
        }
    }
}

const int kLast = THistoryRecord::WrapIndex;
// The last slot asked alone: whether the ring has wrapped (asked again while it is empty).
const std::string kWrapRead = ReadLine(kLast, kLast);

INSTANTIATE_TEST_SUITE_P(
    Ring, HistoryPaging,
    ::testing::Values(
        // The pointer at 100 of a ring that has not wrapped: the 32 records before it; back and
        // forward again costs no record; forward from the newest record stays there and says so
        // (the slots from the pointer on are not written yet), which it learns from the last slot
        // and the pointer.
        TPagingCase{"PointerAt100",
                    100,
                    {{aReadPage, Down(99, 68), {ReadLine(68, 99)}},
                     {aBack, Down(67, 36), {ReadLine(36, 67)}},
                     {aForward, Down(99, 68), {kWrapRead}},
                     {aForward, {}, {kWrapRead}, kNewest}}},
        TPagingCase{
            "PointerAt10Unwrapped", 10, {{aReadPage, Down(9, 0), {kWrapRead, ReadLine(0, 9)}}}},
        // Wrapped: the block runs on at the end of the ring; the last slot read for the wrap
        // test is kept and not asked for again. Forward from the newest block goes on round the
        // ring to the oldest records, those from the pointer on.
        TPagingCase{"PointerAt10Wrapped",
                    THistoryRecord::RingSize + 10,
                    {{aReadPage,
                      Join(Down(9, 0), Down(kLast, 65482)),
                      {kWrapRead, ReadLine(65482, 65502), ReadLine(0, 9)}},
                     {aBack, Down(65481, 65450), {ReadLine(65450, 65481)}},
                     {aForward, Join(Down(9, 0), Down(kLast, 65482)), {}},
                     {aForward, Down(41, 10), {ReadLine(10, 41)}},
                     {aBack, Join(Down(9, 0), Down(kLast, 65482)), {}}}},
        // Nothing shown to page from: a step clears the list and asks the unit nothing.
        TPagingCase{"EmptyHistory",
                    0,
                    {{aBack, {}, {}, {}, true},
                     {aForward, {}, {}, {}, true},
                     {aReadPage, {}, {kWrapRead}},
                     {aBack, {}, {}, {}, true},
                     {aForward, {}, {}, {}, true}}},
        // An unwrapped ring: the oldest page shows the records left below the page after it;
        // back from it keeps it shown and says that these are the oldest records (the empty last
        // slot is asked again each time, since the ring may have wrapped meanwhile), and forward
        // goes on from it page by page.
        TPagingCase{"OldestPageOfAnUnwrappedRingAt100",
                    100,
                    {{aReadPage, Down(99, 68), {ReadLine(68, 99)}},
                     {aBack, Down(67, 36), {ReadLine(36, 67)}},
                     {aBack, Down(35, 4), {ReadLine(4, 35)}},
                     {aBack, Down(3, 0), {kWrapRead, ReadLine(0, 3)}},
                     {aBack, {}, {kWrapRead}, kOldest},
                     {aForward, Down(35, 4), {kWrapRead}},
                     {aForward, Down(67, 36), {kWrapRead}},
                     {aForward, Down(99, 68), {kWrapRead}},
                     {aForward, {}, {kWrapRead}, kNewest}}},
        TPagingCase{"BackFromTheStartOfAnUnwrappedRingAt32",
                    32,
                    {{aReadPage, Down(31, 0), {ReadLine(0, 31)}},
                     {aBack, {}, {kWrapRead}, kOldest},
                     {aBack, {}, {kWrapRead}, kOldest},
                     {aForward, {}, {kWrapRead}, kNewest}}},
        TPagingCase{"UnwrappedAt31",
                    31,
                    {{aReadPage, Down(30, 0), {kWrapRead, ReadLine(0, 30)}},
                     {aBack, {}, {kWrapRead}, kOldest},
                     {aForward, {}, {kWrapRead}, kNewest}}},
        TPagingCase{"UnwrappedAt1",
                    1,
                    {{aReadPage, Down(0, 0), {kWrapRead, ReadLine(0, 0)}},
                     {aBack, {}, {kWrapRead}, kOldest},
                     {aForward, {}, {kWrapRead}, kNewest}}},
        // The same pointers on a wrapped ring: the blocks run on at the end of the ring, and
        // back past the oldest record (the one at the pointer) goes round into the newest.
        TPagingCase{"WrappedAt100",
                    THistoryRecord::RingSize + 100,
                    {{aReadPage, Down(99, 68), {ReadLine(68, 99)}},
                     {aBack, Down(67, 36), {ReadLine(36, 67)}},
                     {aBack, Down(35, 4), {ReadLine(4, 35)}},
                     {aBack,
                      Join(Down(3, 0), Down(kLast, 65476)),
                      {kWrapRead, ReadLine(65476, 65502), ReadLine(0, 3)}},
                     {aForward, Down(35, 4), {}},
                     {aForward, Down(67, 36), {}},
                     {aForward, Down(99, 68), {}},
                     {aForward, Down(131, 100), {ReadLine(100, 131)}},
                     {aBack, Down(99, 68), {}}}},
        TPagingCase{"WrappedAt32",
                    THistoryRecord::RingSize + 32,
                    {{aReadPage, Down(31, 0), {ReadLine(0, 31)}},
                     {aBack, Down(kLast, 65472), {kWrapRead, ReadLine(65472, 65502)}},
                     {aForward, Down(31, 0), {}}}},
        TPagingCase{"WrappedAt31",
                    THistoryRecord::RingSize + 31,
                    {{aReadPage, Join(Down(30, 0), {kLast}), {kWrapRead, ReadLine(0, 30)}},
                     {aBack, Down(65502, 65471), {ReadLine(65471, 65502)}},
                     {aForward, Join(Down(30, 0), {kLast}), {}}}},
        TPagingCase{"WrappedAt1",
                    THistoryRecord::RingSize + 1,
                    {{aReadPage,
                      Join({0}, Down(kLast, 65473)),
                      {kWrapRead, ReadLine(65473, 65502), ReadLine(0, 0)}}}},
        TPagingCase{"WrappedAt0",
                    THistoryRecord::RingSize * 2,
                    {{aReadPage, Down(kLast, 65472), {kWrapRead, ReadLine(65472, 65502)}},
                     {aBack, Down(65471, 65440), {ReadLine(65440, 65471)}},
                     {aForward, Down(kLast, 65472), {}},
                     {aForward, Down(31, 0), {ReadLine(0, 31)}}}}),
    [](const ::testing::TestParamInfo<TPagingCase>& info) { return info.param.Name; });

// A failed read shows nothing; the log (and the read label's hint) says which request failed.
TEST(HistoryPagingFailures, PointerOutsideTheRingOrUnreadShowsNothing) {
    THistoryBench bench;
    bench.Ring([](THistoryRing& ring) { ring.Fill(100); });
    bench.Sim().ScriptReply("point>FFE0\r\nOK\r\n");
    bench.Ops().ReadHistoryPage();
    EXPECT_TRUE(bench.TakeRows().empty());
    EXPECT_EQ(bench.TakeMarks(), std::vector<std::string>{"clRed"});
    EXPECT_EQ(bench.Host().LogLines,
              std::vector<std::string>{"Записи истории не прочитаны: устройство сообщило указатель "
                                       "записи истории вне кольца записей (point FFE0). Повторите "
                                       "чтение."});

    TUnitFaults faults;
    faults.RefuseKeyword = "point";
    bench.Sim().SetFaults(faults);
    bench.Host().LogLines.clear();
    bench.Ops().ReadHistoryPage();
    EXPECT_TRUE(bench.TakeRows().empty());
    EXPECT_EQ(bench.TakeMarks(), std::vector<std::string>{"clRed"});
    EXPECT_TRUE(bench.ReadLines().empty());
    EXPECT_EQ(bench.Ops().Paging().FirstShown(), -1);
    EXPECT_EQ(bench.Host().LogLines,
              std::vector<std::string>{"Записи истории не прочитаны: устройство не сообщило "
                                       "указатель записи истории (point). Повторите чтение."});
    ASSERT_EQ(bench.Host().Reads.size(), 2u);
    EXPECT_EQ(bench.Host().Reads[1].Failure.Kind, THistoryFailure::TKind::Pointer);

    // A pointer below a page, and the last slot refused: the ring's state is unknown.
    faults.RefuseKeyword = "read";
    bench.Sim().SetFaults(faults);
    bench.Ring([](THistoryRing& ring) { ring.Fill(10); });
    bench.Host().LogLines.clear();
    bench.Ops().ReadHistoryPage();
    EXPECT_TRUE(bench.TakeRows().empty());
    EXPECT_EQ(bench.Host().LogLines,
              std::vector<std::string>{"Записи истории не прочитаны: устройство не прислало запись "
                                       "RID FFDF, по которой видно, заполнялось ли кольцо записей "
                                       "истории. Повторите чтение."});
}

TEST(HistoryPagingFailures, FailedBlockReadKeepsTheShownBlock) {
    THistoryBench bench;
    bench.Ring([](THistoryRing& ring) { ring.Fill(100); });
    bench.Ops().ReadHistoryPage();
    ASSERT_EQ(bench.TakeRows().size(), 32u);
    bench.TakeMarks();

    TUnitFaults faults;
    faults.RefuseKeyword = "read";
    bench.Sim().SetFaults(faults);
    bench.Ops().HistoryBack();
    EXPECT_TRUE(bench.TakeRows().empty());
    EXPECT_EQ(bench.TakeMarks(), std::vector<std::string>{"clRed"});
    EXPECT_EQ(bench.Ops().Paging().FirstShown(), 68);
    EXPECT_EQ(bench.Host().LogLines,
              std::vector<std::string>{"Записи истории не прочитаны: устройство не прислало записи "
                                       "RID с 0024 по 0043. Повторите чтение."});

    bench.Sim().SetFaults(TUnitFaults{});
    bench.Ops().HistoryBack();
    EXPECT_EQ(THistoryBench::Indexes(bench.TakeRows()), Down(67, 36));
    // Each page step held the main controls off while it ran.
    EXPECT_EQ(bench.Host().Disabled, 2);
    EXPECT_EQ(bench.Host().Enabled, 2);
}

// Each read tells the connection what it read and what the list shows after it, which the end of
// a stopped read says in Russian; at an end of the history with a stop asked, that end says it
// and the step puts up no box of its own.
TEST(HistoryReads, EachReadTellsWhatItReadAndShows) {
    using TOutcome = THistoryRead::TOutcome;
    THistoryBench bench;
    bench.Ring([](THistoryRing& ring) { ring.Fill(40); });
    const auto last = [&] {
        EXPECT_FALSE(bench.Host().Reads.empty());
        return bench.Host().Reads.empty() ? THistoryRead{} : bench.Host().Reads.back();
    };
    const struct Step {
        const char* name;
        std::function<void()> run;
        TOutcome outcome;
        int rows; // shown after the step
        std::string account;
    } steps[] = {
        {"page", [&] { bench.Ops().ReadHistoryPage(); }, TOutcome::Shown, 32,
         "Прочитано и показано записей истории: 32 (RID с 0008 по 0027)"},
        {"back to the oldest, fewer than a block", [&] { bench.Ops().HistoryBack(); },
         TOutcome::Shown, 8, "Прочитано и показано записей истории: 8 (RID с 0000 по 0007)"},
        {"back from the oldest, stopping",
         [&] {
             bench.Host().Stopping = true;
             bench.Ops().HistoryBack();
             bench.Host().Stopping = false;
         },
         TOutcome::Oldest, 0,
         "Показаны самые старые записи истории (RID с 0000 по 0007): более ранних записей в "
         "устройстве нет"},
        {"forward, its pointer refused",
         [&] {
             TUnitFaults faults;
             faults.RefuseKeyword = "point";
             bench.Sim().SetFaults(faults);
             bench.Ops().HistoryForward();
             bench.Sim().SetFaults(TUnitFaults{});
         },
         TOutcome::Failed, 0, "Записи истории не прочитаны"},
        {"forward to the newest", [&] { bench.Ops().HistoryForward(); }, TOutcome::Shown, 32,
         "Прочитано и показано записей истории: 32 (RID с 0008 по 0027)"},
        {"forward from the newest", [&] { bench.Ops().HistoryForward(); }, TOutcome::Newest, 0,
         "Показаны самые новые записи истории (RID с 0008 по 0027): более поздних записей в "
         "устройстве нет"},
        {"an empty history",
         [&] {
             bench.Ops().EraseHistory();
             bench.Ops().ReadHistoryPage();
         },
         TOutcome::Empty, 0, "Записей истории в устройстве нет"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        bench.Host().Reads.clear();
        bench.TakeMessages();
        step.run();
        ASSERT_EQ(bench.Host().Reads.size(), 1u);
        const THistoryRead read = last();
        EXPECT_EQ(read.Outcome, step.outcome);
        EXPECT_EQ(bench.TakeRows().size(), static_cast<size_t>(step.rows));
        EXPECT_EQ(HistoryReadAccount(read), step.account);
        if (step.outcome == TOutcome::Oldest) {
            EXPECT_TRUE(bench.TakeMessages().empty()) << "the stopped read's end says it";
        }
        if (step.outcome == TOutcome::Newest) {
            EXPECT_EQ(bench.TakeMessages(), std::vector<std::string>{kNewest});
        }
    }
    EXPECT_EQ(HistoryReadAccount(THistoryRead{}), "Записи истории не прочитаны");
}

TEST(HistoryRecords, CorruptedRecordIsShownAsSuchAndFetchedAgain) {
    THistoryBench bench;
    bench.Ring([](THistoryRing& ring) {
        ring.Fill(100);
        ring.CorruptOnce(80);
    });
    bench.Ops().ReadHistoryPage();
    std::vector<TRow> rows = bench.TakeRows();
    ASSERT_EQ(rows.size(), 32u);
    for (const TRow& row : rows) {
        const std::string& checksum = row.SubItems.at(row.SubItems.size() - 2);
        EXPECT_EQ(checksum, row.Caption == "0050" ? "НЕТ" : "ДА") << row.Caption;
    }
    // The log says it is not the unit's record (it said nothing).
    EXPECT_EQ(bench.Host().LogLines,
              std::vector<std::string>{
                  "Запись RID 0050 пришла повреждённой (помехи на линии связи): в списке она "
                  "показана так, как пришла, а не так, как её хранит устройство; при следующем "
                  "чтении она будет запрошена снова."});

    bench.Ops().HistoryBack();
    bench.TakeRows();
    bench.Sim().ClearRecords();
    bench.Ops().HistoryForward();
    rows = bench.TakeRows();
    // The ring's last slot, empty, is asked with it: forward stops at the newest record.
    EXPECT_EQ(bench.ReadLines(), (std::vector<std::string>{kWrapRead, ReadLine(80, 80)}));
    ASSERT_EQ(THistoryBench::Indexes(rows), Down(99, 68));
    EXPECT_EQ(rows[99 - 80].SubItems.at(rows[99 - 80].SubItems.size() - 2), "ДА");
}

// A read whose reply broke off shows what came and is told as not whole, with the records that
// did not come (the label red, its hint and the log; the command's end puts it in a box); the
// next read asks those records alone (before, the rows that came were shown as the whole block,
// the label blue, and nothing said).
TEST(HistoryRecords, ARecordsReadCutShortIsToldAsNotWhole) {
    THistoryBench bench;
    bench.Ring([](THistoryRing& ring) {
        ring.Fill(4);
        ring.SetReadCut(2);
    });
    bench.Ops().ReadHistoryPage();
    EXPECT_EQ(THistoryBench::Indexes(bench.TakeRows()), Down(1, 0));
    EXPECT_EQ(bench.TakeMarks(), std::vector<std::string>{"clRed"});
    const std::string told =
        "Записи истории прочитаны не полностью: устройство не прислало записи RID с 0002 по 0003 "
        "(показано записей: 2 из 4). Повторите чтение: недостающие записи будут запрошены снова.";
    EXPECT_EQ(bench.View().ReadMark()->Hint(), told);
    EXPECT_EQ(bench.Host().LogLines, std::vector<std::string>{told});
    ASSERT_EQ(bench.Host().Reads.size(), 1u);
    const THistoryRead read = bench.Host().Reads.back();
    EXPECT_EQ(HistoryToldText(read), told);
    EXPECT_EQ(HistoryReadAccount(read),
              "Прочитано и показано записей истории: 2 из 4 (RID с 0000 по 0003; не прислано "
              "устройством: записи RID с 0002 по 0003)");

    bench.Ring([](THistoryRing& ring) { ring.SetReadCut(0); });
    bench.Sim().ClearRecords();
    bench.Host().LogLines.clear();
    bench.Ops().ReadHistoryPage();
    EXPECT_EQ(THistoryBench::Indexes(bench.TakeRows()), Down(3, 0));
    EXPECT_EQ(bench.TakeMarks(), std::vector<std::string>{"clBlue"});
    EXPECT_EQ(bench.ReadLines(),
              (std::vector<std::string>{ReadLine(65503, 65503), ReadLine(2, 3)}));
    EXPECT_TRUE(bench.Host().LogLines.empty());
    EXPECT_TRUE(HistoryToldText(bench.Host().Reads.back()).empty());
}

// A reply that broke off inside a line ("00" of record 0002): the fragment is no record, gets no
// row and is not counted as shown, and its record is named among those missing (before, it was a
// row with an empty RID counted as shown, "показано записей: 3 из 4", while the box named only
// 0003 as missing).
TEST(HistoryRecords, AReplyCutInsideALineCountsAndNamesWhatCame) {
    THistoryBench bench;
    bench.Ring([&](THistoryRing& ring) {
        ring.Fill(4);
        ring.SetReadCut(2, 2);
    });
    bench.Ops().ReadHistoryPage();
    const std::vector<TRow> rows = bench.TakeRows();
    EXPECT_EQ(THistoryBench::Indexes(rows), Down(1, 0));
    for (const TRow& row : rows)
        EXPECT_FALSE(row.Caption.empty());
    const std::string told =
        "Записи истории прочитаны не полностью: устройство не прислало записи RID с 0002 по 0003 "
        "(показано записей: 2 из 4). Повторите чтение: недостающие записи будут запрошены снова.";
    EXPECT_EQ(HistoryToldText(bench.Host().Reads.back()), told);
    EXPECT_EQ(bench.View().ReadMark()->Hint(), told);
}

// A line whose index came damaged gets its row, blank but for what came (the index and the
// record as the unit sent them), in its place among the others.
TEST(HistoryRecords, ALineWithADamagedIndexGetsItsRowAsItCame) {
    THistoryBench bench;
    std::string record;
    bench.Ring([&](THistoryRing& ring) {
        ring.Fill(40);
        record = ring.Record(30);
        ring.DamageOnce(30, THistoryRing::TDamage::IndexNotHex);
    });
    bench.Ops().ReadHistoryPage();
    const std::vector<TRow> rows = bench.TakeRows();
    ASSERT_EQ(rows.size(), 32u);
    const TRow& damaged = rows[39 - 30];
    EXPECT_EQ(damaged.Caption, "00#E");
    std::vector<std::string> asItCame(7, " ");
    asItCame.push_back(record);
    EXPECT_EQ(damaged.SubItems, asItCame);
    EXPECT_EQ(bench.TakeMarks(), std::vector<std::string>{"clBlue"});
    // Named in the log by the slot it stands for (it was not told at all).
    EXPECT_EQ(bench.Host().LogLines,
              std::vector<std::string>{
                  "Запись RID 001E пришла повреждённой (помехи на линии связи): в списке она "
                  "показана так, как пришла, а не так, как её хранит устройство; при следующем "
                  "чтении она будет запрошена снова."});
}

TEST(HistoryRecords, EmptySlotsShowBlanksAndAreAskedAgain) {
    THistoryBench bench;
    const std::string empty(54, 'F');
    bench.Ring([&](THistoryRing& ring) {
        ring.Fill(40);
        ring.SetRecord(27, empty);
        ring.SetRecord(30, empty);
    });
    bench.Ops().ReadHistoryPage();
    const std::vector<TRow> rows = bench.TakeRows();
    ASSERT_EQ(THistoryBench::Indexes(rows), Down(39, 8));
    const std::vector<std::string> blank(7, " ");
    for (const int slot : {27, 30}) {
        const TRow& row = rows[39 - slot];
        ASSERT_EQ(row.SubItems.size(), 8u) << slot;
        EXPECT_EQ(std::vector<std::string>(row.SubItems.begin(), row.SubItems.end() - 1), blank);
        EXPECT_EQ(row.SubItems.back(), empty);
    }
    // Slot 27's empty text passes the checksum, so the command object kept it; the page drops it
    // so that a record written there later is fetched.
    EXPECT_FALSE(bench.Dev().Cache().Contains(27));
    EXPECT_TRUE(bench.Dev().Cache().Contains(28));
}

// An erase the unit refuses or does not answer keeps the records shown and their block, and says
// why (log, box, the red label's hint); one it confirms clears them, and the next step reads the
// page again rather than showing nothing.
TEST(HistoryErase, ClearsTheListOnlyWhenTheUnitConfirms) {
    THistoryBench bench;
    bench.Ring([](THistoryRing& ring) { ring.Fill(100); });
    bench.Ops().ReadHistoryPage();
    bench.TakeRows();
    bench.TakeMarks();
    const int clears = bench.View().Clears;

    struct TFailure {
        TUnitFaults Faults;
        std::string Told;
    };
    TUnitFaults refused;
    refused.RefuseKeyword = "erase";
    TUnitFaults silent;
    silent.SilentKeyword = "erase";
    for (const TFailure& failure : {TFailure{refused, THistoryOperations::EraseRefusedText},
                                    TFailure{silent, THistoryOperations::EraseUnansweredText}}) {
        bench.Sim().SetFaults(failure.Faults);
        bench.Host().LogLines.clear();
        // The unanswered tries' time limits pass on the worker's own clock.
        TSteppedClock clock(0, 5);
        bench.Port().SetClock(clock);
        bench.Ops().EraseHistory();
        bench.Port().SetClock(TWorkerClock::System());
        EXPECT_EQ(bench.View().Clears, clears) << failure.Told;
        EXPECT_EQ(bench.Ops().Paging().FirstShown(), 68);
        EXPECT_EQ(bench.TakeMarks(), std::vector<std::string>{"clRed"});
        EXPECT_EQ(bench.View().ReadMark()->Hint(), failure.Told);
        EXPECT_EQ(bench.TakeMessages(), std::vector<std::string>{failure.Told});
        EXPECT_EQ(bench.Host().LogLines, std::vector<std::string>{failure.Told});
    }
    int erases = 0;
    bench.Ring([&](THistoryRing& ring) { erases = ring.Erases(); });
    EXPECT_EQ(erases, 0);
    // Paging goes on from the block kept.
    bench.Sim().SetFaults(TUnitFaults{});
    bench.Sim().ClearRecords();
    bench.Ops().HistoryBack();
    EXPECT_EQ(THistoryBench::Indexes(bench.TakeRows()), Down(67, 36));
    bench.TakeMarks();

    bench.Ops().EraseHistory();
    EXPECT_EQ(bench.View().Clears, clears + 2);
    bench.Ring([&](THistoryRing& ring) { erases = ring.Erases(); });
    EXPECT_EQ(erases, 1);
    EXPECT_EQ(bench.Ops().Paging().FirstShown(), -1);
    EXPECT_EQ(bench.TakeMarks(), std::vector<std::string>{"clBlue"});
    EXPECT_EQ(bench.View().ReadMark()->Hint(), "");
    EXPECT_TRUE(bench.TakeMessages().empty());
    EXPECT_EQ(bench.Host().Disabled, 4);
    EXPECT_EQ(bench.Host().Enabled, 4);

    // Nothing is shown to page from: back asks the unit nothing; the page's read shows the
    // records written since the erase.
    bench.Ring([](THistoryRing& ring) { ring.Fill(40); });
    bench.Sim().ClearRecords();
    bench.Ops().HistoryBack();
    EXPECT_TRUE(bench.TakeRows().empty());
    EXPECT_TRUE(bench.Sim().UnitLines().empty());
    bench.Ops().ReadHistoryPage();
    EXPECT_EQ(THistoryBench::Indexes(bench.TakeRows()), Down(39, 8));
    EXPECT_EQ(bench.ReadLines(), std::vector<std::string>{ReadLine(8, 39)});
}

TEST(HistoryUnsentPointer, WritesTheTypedPointerOrReadsTheUnits) {
    THistoryBench bench;
    bench.View().ViewState.PointerText = "f";
    bench.Ops().HistoryPointer();
    int unsent = -1;
    bench.Ring([&](THistoryRing& ring) { unsent = ring.Unsent(); });
    EXPECT_EQ(unsent, 15);
    EXPECT_TRUE(bench.Host().LogLines.empty());

    bench.View().ViewState.PointerText = "";
    bench.Ops().HistoryPointer();
    EXPECT_EQ(bench.TakePointerTexts(), std::vector<std::string>{"000F"});

    // Not a pointer of the ring, or refused by the unit: the log says so.
    bench.Sim().ClearRecords();
    bench.View().ViewState.PointerText = "FFE0";
    bench.Ops().HistoryPointer();
    EXPECT_TRUE(bench.Sim().UnitLines().empty());
    TUnitFaults faults;
    faults.RefuseKeyword = "nspoint";
    bench.Sim().SetFaults(faults);
    bench.View().ViewState.PointerText = "10";
    bench.Ops().HistoryPointer();
    EXPECT_EQ(bench.Host().LogLines,
              std::vector<std::string>(2, THistoryOperations::PointerWriteError));
}

} // namespace

namespace {

// Commands run on the worker thread; the list is cleared on the user-interface thread after
// what was queued before has been applied, so a row an earlier command left in the queue cannot
// land in the new block.
TEST(HistoryThreads, ListIsClearedOnTheUserInterfaceThreadBeforeTheNewRows) {
    THistoryBench bench;
    bench.Ring([](THistoryRing& ring) { ring.Fill(100); });
    apptest::RunOffUserInterface([&] { bench.Ops().ReadHistoryPage(); });
    ASSERT_EQ(bench.TakeRows().size(), 32u);

    auto stale = std::make_unique<TStringList>();
    stale->Add("stale");
    bench.Queue().PutListRow(bench.View().List(), "FFFF", std::move(stale));
    apptest::RunOffUserInterface([&] { bench.Ops().HistoryBack(); });
    EXPECT_EQ(bench.View().ClearThread, std::this_thread::get_id());
    DrainOutArray(bench.Queue());
    const TListItems& items = *bench.View().List()->Items();
    ASSERT_EQ(items.Count(), 32);
    EXPECT_EQ(items.Item(0)->Caption(), "0043");
    EXPECT_EQ(items.Item(31)->Caption(), "0024");
}

} // namespace
