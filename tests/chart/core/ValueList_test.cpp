/*
 * Tests the numeric value list behind a series' X and Y data, and the container that owns such
 * lists. A list keeps an optional order that decides where appended values land, and it caches
 * statistics (highest, lowest, sum, sum of absolutes) that must follow every later change. Storage
 * grows in steps of 1000, and changes, reorders and point swaps are reported to an owner
 * interface. Bad indexes raise EChartIndexError, which carries the index and the count and leaves
 * the list as it was. The streaming tests capture the error box through a hook to check the
 * warning about the obsolete Multiplier property and the 1024-character cut of shown texts.
 */
#include "CoreTestSupport.h"

#include "chart/core/ChartErrorBox.h"
#include "chart/core/ChartValueList.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the values out in index order so that whole lists compare with a single EXPECT_EQ.
std::vector<double> Values(const TChartValueList& list) {
    std::vector<double> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.ValueAt(i));
    return out;
}

// Owner that logs each callback as text, so tests can assert which notifications fire and in what
// order.
struct RecordingOwner : TChartValueListOwner {
    std::vector<std::string> calls;
    void ValueListChanged(TChartValueList& l) override { calls.push_back("changed " + l.Name()); }
    void ValueSourceChanged(TChartValueList& l) override {
        calls.push_back("reload " + l.ValueSource());
    }
    void ValueOrderChanged(TChartValueList&, int index) override {
        calls.push_back("order " + std::to_string(index));
    }
    void SwapPoints(int a, int b) override {
        calls.push_back("swap " + std::to_string(a) + " " + std::to_string(b));
    }
};

// AppendValue returns the index where the value landed: ascending {1, 3, 2, 2} puts 1 at 0 and 3
// at 1, then the first 2 before the 3 at 1 and the second 2 after the equal one at 2.
TEST(ChartValueList, OrderedAppendKeepsArrivalOrderOfEqualValues) {
    struct Case {
        TChartListOrder order;
        std::vector<double> input;
        std::vector<int> indexes;
        std::vector<double> result;
    };
    const Case cases[] = {
        {TChartListOrder::loAscending, {1, 3, 2, 2}, {0, 1, 1, 2}, {1, 2, 2, 3}},
        {TChartListOrder::loDescending, {5, 7}, {0, 0}, {7, 5}},
        {TChartListOrder::loDescending, {5, 7, 5, 9, 1}, {0, 0, 2, 0, 4}, {9, 7, 5, 5, 1}},
        {TChartListOrder::loNone, {3, 1, 2}, {0, 1, 2}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        TChartValueList list(nullptr, "X");
        list.SetOrder(c.order);
        std::vector<int> indexes;
        for (double v : c.input)
            indexes.push_back(list.AppendValue(v));
        EXPECT_EQ(indexes, c.indexes);
        EXPECT_EQ(Values(list), c.result);
    }
}

// An empty list reports 0 for every figure, and Spread is highest minus lowest: 5 - (-2) = 7.
TEST(ChartValueList, StatisticsOfEmptyAndFilledLists) {
    TChartValueList list(nullptr, "Y");
    EXPECT_EQ(list.Highest(), 0);
    EXPECT_EQ(list.Lowest(), 0);
    EXPECT_EQ(list.Sum(), 0);
    EXPECT_EQ(list.SumAbs(), 0);
    for (double v : {-2.0, 5.0, 1.0})
        list.AppendValue(v);
    EXPECT_EQ(list.Highest(), 5);
    EXPECT_EQ(list.Lowest(), -2);
    EXPECT_EQ(list.Sum(), 4);
    EXPECT_EQ(list.SumAbs(), 8);
    EXPECT_EQ(list.Spread(), 7);
    list.RemoveAll();
    EXPECT_EQ(list.Highest(), 0);
    EXPECT_EQ(list.SumAbs(), 0);
}

// Every change after the figures were read must show in the next reading: deletes included.
TEST(ChartValueList, StatisticsFollowEveryKindOfChange) {
    TChartValueList list(nullptr, "Y");
    list.SetOrder(TChartListOrder::loAscending);
    for (double v : {1.0, 2.0, 3.0})
        list.AppendValue(v);
    EXPECT_EQ(list.Highest(), 3);
    // The list is now 1, 2 and must read highest 2, not the cached 3.
    list.DeleteRange(2, 1);
    EXPECT_EQ(list.Highest(), 2);
    list.DeleteValue(0);
    EXPECT_EQ(list.Lowest(), 2);
    list.AppendValue(-4); // goes to the front: the cached figures no longer cover a prefix
    EXPECT_EQ(list.Lowest(), -4);
    EXPECT_EQ(list.Sum(), -2);
    list.AppendValue(10); // at the end: continues from the cached figures
    EXPECT_EQ(list.Highest(), 10);
    EXPECT_EQ(list.Sum(), 8);
    // The list is 2, 10, the same count the last reading covered, but those figures still include
    // -4, so they must not be continued: 2 + 10 + 11 gives 23.
    list.DeleteRange(0, 1); // back to as many values as the figures were taken over
    list.AppendValue(11);
    EXPECT_EQ(list.Sum(), 23);
    EXPECT_EQ(list.Lowest(), 2);
    // -7 lands at index 1 regardless of the ascending order, as SetValueAt(1, 20) then replaces
    // it: |2| + 20 + 10 + 11 = 43.
    list.InsertValueAt(1, -7);
    EXPECT_EQ(list.Lowest(), -7);
    list.SetValueAt(1, 20);
    EXPECT_EQ(list.Highest(), 20);
    EXPECT_EQ(list.SumAbs(), 43);
}

// Rotating changes which values lead the list: figures taken over the leading values before an
// append would, continued, count the value rotated to the end twice and miss the appended one.
TEST(ChartValueList, RotatingLeftRecomputesTheFiguresItMoved) {
    TChartValueList list(nullptr, "Y");
    for (double v : {-5.0, 2.0})
        list.AppendValue(v);
    EXPECT_EQ(list.Sum(), -3); // taken over both values
    list.AppendValue(9);       // the figures still cover the first two
    list.RotateLeft();         // 2, 9, -5
    EXPECT_EQ(Values(list), (std::vector<double>{2, 9, -5}));
    // 2 + 9 - 5 = 6, and 2 + 9 + 5 = 16 for the absolutes.
    EXPECT_EQ(list.Sum(), 6);
    EXPECT_EQ(list.SumAbs(), 16);
    EXPECT_EQ(list.Highest(), 9);
    EXPECT_EQ(list.Lowest(), -5);
}

// UpdateStats(from) continues the cached figures only when they cover exactly the first from
// values and no change has dirtied them; otherwise it recomputes.
TEST(ChartValueList, UpdateStatsFromAnIndexOnlyContinuesCleanFigures) {
    TChartValueList list(nullptr, "Y");
    for (double v : {4.0, 6.0})
        list.AppendValue(v);
    list.RefreshStats();
    list.AppendValue(1);
    list.UpdateStats(2); // figures cover exactly the first two values: continue
    EXPECT_EQ(list.Sum(), 11);
    list.SetValueAt(0, 100); // now dirty: a continuation from 2 would keep the stale 4
    list.UpdateStats(2);
    EXPECT_EQ(list.Highest(), 100);
    // 100 + 6 + 1 = 107, so the stale 4 is gone.
    EXPECT_EQ(list.Sum(), 107);
}

// The first 1000 values fill one step exactly; value 1001 needs a second, so the capacity becomes
// 2000. RemoveAll frees the whole array.
TEST(ChartValueList, ArrayGrowsInWholeStepsAndIsFreedWhenEmptied) {
    TChartValueList list(nullptr, "X");
    EXPECT_EQ(list.Capacity(), 0);
    for (int i = 0; i < 1000; ++i)
        list.AppendValue(i);
    EXPECT_EQ(list.Capacity(), 1000);
    list.AppendValue(1000);
    EXPECT_EQ(list.Capacity(), 2000);
    EXPECT_EQ(list.LastValue(), 1000);
    list.RemoveAll();
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_EQ(list.Count(), 0);
}

// Assign copies the order, the date-time flag and the value source, but the target keeps its own
// name and its value 1.
TEST(ChartValueList, AssignCopiesSettingsButNotValuesOrName) {
    TChartValueList source(nullptr, "Source");
    source.SetOrder(TChartListOrder::loDescending);
    source.SetDateTime(true);
    source.SetValueSource("Time");
    source.AppendValue(9);
    TChartValueList target(nullptr, "X");
    target.AppendValue(1);
    target.Assign(&source);
    EXPECT_EQ(target.Order(), TChartListOrder::loDescending);
    EXPECT_TRUE(target.DateTime());
    EXPECT_EQ(target.ValueSource(), "Time");
    EXPECT_EQ(target.Name(), "X");
    EXPECT_EQ(Values(target), std::vector<double>{1});
}

// RotateLeft moves the first value to the end (3, 1, 2 becomes 1, 2, 3), and descending order
// reverses the sign CompareAt gives for 3 against 2.
TEST(ChartValueList, SearchRotateSwapAndCompare) {
    RecordingOwner owner;
    TChartValueList list(&owner, "X");
    for (double v : {3.0, 1.0, 2.0})
        list.AppendValue(v);
    EXPECT_EQ(list.IndexOfValue(2), 2);
    EXPECT_EQ(list.IndexOfValue(7), -1);
    // Limited to indexes 1 and 2, the search misses the 3 at index 0.
    EXPECT_EQ(list.IndexOfValue(3, 1, 2), -1);
    list.RotateLeft();
    EXPECT_EQ(Values(list), (std::vector<double>{1, 2, 3}));
    list.SwapValues(2, 0);
    EXPECT_EQ(Values(list), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(list.CompareAt(0, 1), 1);
    list.SetOrder(TChartListOrder::loDescending);
    EXPECT_EQ(list.CompareAt(0, 1), -1);
    EXPECT_EQ(list.CompareAt(1, 1), 0);
    list.FillIndexSequence();
    EXPECT_EQ(Values(list), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(list.Sum(), 3);
    // Setting the same source twice logs one reload: an unchanged source sends no notification.
    list.SetValueSource("Field");
    list.SetValueSource("Field");
    list.SetDateTime(true);
    EXPECT_EQ(owner.calls,
              (std::vector<std::string>{"order 2", "order 0", "reload Field", "changed X"}));
}

// Each bad call must throw with the bad index and the count 2 and leave 1, 2 untouched; inserting
// at the count is allowed, but inserting past it is not.
TEST(ChartValueList, BadIndexesRaiseAndLeaveTheListAlone) {
    TChartValueList list(nullptr, "X");
    for (double v : {1.0, 2.0})
        list.AppendValue(v);
    struct Case {
        const char* what;
        void (*op)(TChartValueList&);
        int index;
    };
    const Case cases[] = {
        {"read -1", [](TChartValueList& l) { (void)l.ValueAt(-1); }, -1},
        {"read count", [](TChartValueList& l) { (void)l.ValueAt(2); }, 2},
        {"delete -1", [](TChartValueList& l) { l.DeleteValue(-1); }, -1},
        {"delete count", [](TChartValueList& l) { l.DeleteValue(2); }, 2},
        {"insert -1", [](TChartValueList& l) { l.InsertValueAt(-1, 5); }, -1},
        {"insert past end", [](TChartValueList& l) { l.InsertValueAt(3, 5); }, 3},
        {"range start", [](TChartValueList& l) { l.DeleteRange(-1, 1); }, -1},
        {"range count", [](TChartValueList& l) { l.DeleteRange(0, -1); }, -1},
        {"swap", [](TChartValueList& l) { l.SwapValues(0, 5); }, 5},
        {"write", [](TChartValueList& l) { l.SetValueAt(2, 0); }, 2},
    };
    for (const Case& c : cases) {
        try {
            c.op(list);
            // Reached only if the operation returned without throwing.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EChartIndexError& e) {
            EXPECT_EQ(e.Index(), c.index) << c.what;
            EXPECT_EQ(e.Count(), 2) << c.what;
        }
        EXPECT_EQ(Values(list), (std::vector<double>{1, 2})) << c.what;
    }
    list.DeleteRange(1, 50); // a long range stops at the end
    EXPECT_EQ(Values(list), std::vector<double>{1});
    list.InsertValueAt(1, 8); // inserting at the end is allowed
    EXPECT_EQ(Values(list), (std::vector<double>{1, 8}));
}

// The library's quicksort moves whole points through the owner; without one it sorts the list.
TEST(ChartValueList, SortByOrderSortsOrAsksTheOwnerToSwapPoints) {
    TChartValueList list(nullptr, "X");
    for (double v : {5.0, 1.0, 4.0, 1.0, 3.0, 9.0, -2.0})
        list.AppendValue(v);
    list.SortByOrder(); // loNone: nothing
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{5, 1, 4, 1, 3, 9, -2}));
    list.SetOrder(loAscending);
    list.SortByOrder();
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{-2, 1, 1, 3, 4, 5, 9}));
    list.SetOrder(loDescending);
    list.SortByOrder();
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{9, 5, 4, 3, 1, 1, -2}));

    RecordingOwner owner;
    TChartValueList owned(&owner, "Y");
    owned.AppendValue(2);
    owned.AppendValue(1);
    owned.SetOrder(loAscending);
    // With an owner, the sort only asks it to swap points 0 and 1 and does not move the list's
    // values itself.
    owned.SortByOrder();
    // The owner swaps the points (here it does not, so the values stay as they were).
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"swap 0 1"}));
}

class ValueListStreaming : public ::testing::Test {
protected:
    ChartCoreSession session;
    std::vector<std::string> shown;
    // Installed when the member is built, with the previous hook kept in saved; the destructor
    // puts it back. While the test runs, texts go into shown instead of a box.
    TChartErrorBoxHook saved =
        SetChartErrorBoxHook([this](const std::string& text) { shown.push_back(text); });
    ~ValueListStreaming() override { SetChartErrorBoxHook(saved); }
};

TEST_F(ValueListStreaming, SettingsAreStoredAndTheObsoleteMultiplierIsReported) {
    TChartSeries series(nullptr);
    series.SetName("Series1");
    const std::string plain = ComponentToText(&series);
    EXPECT_NE(plain.find("XValues.Name = 'X'"), std::string::npos) << plain;
    EXPECT_NE(plain.find("XValues.Order = loAscending"), std::string::npos) << plain;
    EXPECT_NE(plain.find("YValues.Order = loNone"), std::string::npos) << plain;
    EXPECT_NE(plain.find("XValues.ValueSource = ''"), std::string::npos) << plain;
    EXPECT_NE(plain.find("YValues.ValueSource = ''"), std::string::npos) << plain;
    // A false date-time flag is not written at all; only true appears in the text.
    EXPECT_EQ(plain.find("DateTime"), std::string::npos) << plain;
    series.XValues()->SetDateTime(true);
    EXPECT_NE(ComponentToText(&series).find("XValues.DateTime = True"), std::string::npos);

    const std::string text = "object Series1: TChartSeries\n"
                             "  XValues.Multiplier = 1\n"
                             "  XValues.Order = loNone\n"
                             "  YValues.Multiplier = 2\n"
                             "  YValues.ValueSource = 'Volts'\n"
                             "end\n";
    TChartSeries read(nullptr);
    ReadComponentDescription(ObjectTextToBinary(text), &read);
    // Multiplier set on both lists still gives one report, and the rest of the description loads.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Error: Multiplier property is obsolete.\r"
                        "Modify PlotDefs.inc (enable Multiplier) and recompile.");
    EXPECT_EQ(read.XValues()->Order(), loNone);
    EXPECT_EQ(read.YValues()->ValueSource(), "Volts");
    // The obsolete property is neither kept nor written back.
    EXPECT_EQ(ComponentToText(&read).find("Multiplier"), std::string::npos);
}

// The box shows at most 1024 characters, counted as characters: a Cyrillic text (two bytes a
// character) is cut after 1024 of them, never inside one.
TEST_F(ValueListStreaming, TheErrorBoxShowsTheFirst1024Characters) {
    const std::string ascii(1500, 'x');
    std::string cyrillic;
    for (int i = 0; i < 1100; ++i)
        cyrillic += "Ж";
    ShowChartError(ascii);
    ShowChartError(cyrillic);
    ShowChartError("short");
    ShowChartError(std::string(1024, 'y'));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], std::string(1024, 'x'));
    // 1024 Cyrillic characters at two bytes each make 2048 bytes.
    EXPECT_EQ(shown[1].size(), 2048u);
    EXPECT_EQ(shown[1], cyrillic.substr(0, 2048));
    EXPECT_EQ(shown[2], "short");
    // Text of exactly 1024 characters is shown whole.
    EXPECT_EQ(shown[3], std::string(1024, 'y'));
}

// Add takes ownership through unique_ptr and returns the stored pointer; indexing outside
// 0..Count()-1 throws, and Clear empties the container.
TEST(ChartValueLists, OwnsItsListsAndChecksIndexes) {
    TChartValueLists lists;
    TChartValueList* x = lists.Add(std::make_unique<TChartValueList>(nullptr, "X"));
    lists.Add(std::make_unique<TChartValueList>(nullptr, "Y"));
    EXPECT_EQ(lists[0], x);
    EXPECT_EQ(lists[1]->Name(), "Y");
    EXPECT_THROW(lists[2], EChartIndexError);
    EXPECT_THROW(lists[-1], EChartIndexError);
    lists.Clear();
    EXPECT_EQ(lists.Count(), 0);
}

} // namespace
