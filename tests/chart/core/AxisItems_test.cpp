#include "CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

class AxisItemsTest : public ::testing::Test {
protected:
    ChartCoreSession session;
    TTestChart chart;
    TChartAxis* axis = chart.LeftAxis();
};

TEST_F(AxisItemsTest, CustomLabelsSwitchAutomaticLabelsOffForGood) {
    TAxisItems* items = axis->Items();
    EXPECT_TRUE(items->Automatic());
    items->AppendAutomatic(5, "5"); // the axis' own refill keeps the list automatic
    EXPECT_TRUE(items->Automatic());
    items->ClearAutomatic();

    TAxisItem* item = items->Add(12.5, "Порог");
    EXPECT_FALSE(items->Automatic());
    EXPECT_EQ(items->Count(), 1);
    EXPECT_EQ((*items)[0], item);
    EXPECT_EQ(item->Value(), 12.5);
    EXPECT_EQ(item->Text(), "Порог");
    EXPECT_TRUE(item->Transparent());
    EXPECT_EQ(items->Add(3)->Text(), "");
    EXPECT_THROW((*items)[2], EChartIndexError);

    chart.invalidations = 0;
    item->SetText("Порог");
    item->SetValue(12.5);
    EXPECT_EQ(chart.invalidations, 0);
    item->SetValue(10);
    item->SetText("Min");
    EXPECT_EQ(chart.invalidations, 2);

    items->Clear();
    EXPECT_EQ(items->Count(), 0);
    EXPECT_FALSE(items->Automatic()); // clearing does not switch back
    EXPECT_EQ(chart.invalidations, 3);
}

// Adding a label sets its value as its setter does, which repaints when the value is not the new
// label's 0; the text of Add(value, text) is set without a word.
TEST_F(AxisItemsTest, AddingALabelRepaintsWhenItsValueIsSet) {
    TAxisItems* items = axis->Items();
    struct Case {
        const char* what;
        double value;
        const char* text; // null: Add(value)
        int repaints;
    } const cases[] = {
        {"a value", 12.5, nullptr, 1},
        {"a value and a text", -3, "Мин", 1},
        {"0", 0, nullptr, 0},
        {"0 and a text", 0, "Ноль", 0},
    };
    for (const Case& c : cases) {
        chart.invalidations = 0;
        TAxisItem* item = c.text ? items->Add(c.value, c.text) : items->Add(c.value);
        EXPECT_EQ(chart.invalidations, c.repaints) << c.what;
        EXPECT_EQ(item->Value(), c.value) << c.what;
        EXPECT_EQ(item->Text(), c.text ? c.text : "") << c.what;
    }
}

// An automatic list's labels are the ones its axis computed; a copy of it is automatic and holds
// none of them, whatever the target held before.
TEST_F(AxisItemsTest, CopyFromAnAutomaticListStaysAutomatic) {
    TAxisItems* source = chart.BottomAxis()->Items();
    source->AppendAutomatic(0, "0");
    source->AppendAutomatic(20, "20");
    TAxisItems* target = axis->Items();
    target->Add(9, "свой");
    ASSERT_FALSE(target->Automatic());
    target->CopyFrom(*source);
    EXPECT_TRUE(target->Automatic());
    EXPECT_EQ(target->Count(), 0);
    EXPECT_TRUE(source->Automatic());
    EXPECT_EQ(source->Count(), 2);
}

TEST_F(AxisItemsTest, CopyFromTakesFormatAndItems) {
    TAxisItems* source = chart.BottomAxis()->Items();
    source->Format()->Font()->SetSize(14);
    source->Add(1, "one");
    source->Add(2, "two");
    TAxisItems* target = axis->Items();
    target->Add(9, "old");
    target->CopyFrom(*source);
    ASSERT_EQ(target->Count(), 2);
    EXPECT_EQ((*target)[1]->Text(), "two");
    EXPECT_EQ((*target)[1]->Value(), 2);
    EXPECT_EQ(target->Format()->Font()->Size(), 14);
    EXPECT_EQ(axis->LabelsFont()->Size(), 14); // the labels' font is the format's
    axis->SetLabels(false);
    EXPECT_FALSE(target->Format()->Visible());
}

TEST_F(AxisItemsTest, GridPenSettings) {
    TAxisGridPen* grid = axis->Grid();
    EXPECT_EQ(grid->Style(), psDot);
    EXPECT_EQ(grid->Color(), clGray);
    EXPECT_EQ(grid->DrawEvery(), 1);
    chart.invalidations = 0;
    grid->SetDrawEvery(1);
    grid->SetCentered(false);
    grid->SetZPosition(0);
    EXPECT_EQ(chart.invalidations, 0);
    grid->SetDrawEvery(2);
    axis->SetGridCentered(true);
    grid->SetZPosition(100);
    EXPECT_EQ(chart.invalidations, 3);
    EXPECT_TRUE(grid->Centered());

    // ZPosition is stored against the axis' own default.
    const TPropInfo* z = grid->ClassType()->FindProperty("ZPosition");
    EXPECT_TRUE(z->IsStored(grid));
    EXPECT_FALSE(z->IsStored(chart.TopAxis()->Grid())); // the top axis' default is 100

    TAxisGridPen copy;
    copy.Assign(grid);
    EXPECT_EQ(copy.DrawEvery(), 2);
    EXPECT_TRUE(copy.Centered());
    EXPECT_EQ(copy.ZPosition(), 100);
    EXPECT_EQ(copy.Style(), psDot);
}

} // namespace
