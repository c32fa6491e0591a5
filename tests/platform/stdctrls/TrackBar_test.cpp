/*
 * Checks the track bar against the slider it drives. OnChange fires once for each real change of
 * position, whether by code or by a drag of the slider, and a position past Max is clamped.
 * LineSize, Frequency and TickStyle set the slider's step, tick interval and tick position,
 * whether set through setters or through properties by name.
 */
#include "platform/stdctrls/TrackBar.h"

#include "platform/classes/Properties.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QSlider>

namespace {

using TrackBarTest = FormFixture;

TEST_F(TrackBarTest, TrackBarPositionFiresChange) {
    auto* tb = Make<TTrackBar>();
    tb->SetOrientation(trVertical);
    tb->SetMax(2500);
    tb->SetMin(1000);
    tb->SetPageSize(1);
    int changes = 0;
    tb->OnChange = [&](TObject*) { ++changes; };
    tb->SetPosition(1200);
    EXPECT_EQ(changes, 1);
    // The same position again is no change, so the count stays at one.
    tb->SetPosition(1200);
    EXPECT_EQ(changes, 1);
    // 99999 is clamped to Max, 2500; moving from 1200 to 2500 counts as the second change.
    tb->SetPosition(99999);
    EXPECT_EQ(tb->Position(), 2500);
    EXPECT_EQ(changes, 2);
    QSlider* s = WidgetOf(tb);
    EXPECT_EQ(s->value(), 2500);
    EXPECT_TRUE(s->invertedAppearance()) << "minimum at the top";
    s->setValue(1500); // the user drags the thumb
    EXPECT_EQ(tb->Position(), 1500);
    EXPECT_EQ(changes, 3);
}

// The arrow keys move the thumb by LineSize; the marks follow TickStyle, read from a description
// as from code.
TEST_F(TrackBarTest, LineSizeStepsTheArrowsAndTickStyleShowsOrHidesTheMarks) {
    auto* tb = MakeWithWidget<TTrackBar>();
    tb->SetMax(240);
    tb->SetFrequency(20);
    QSlider* s = WidgetOf(tb);
    EXPECT_EQ(tb->TickStyle(), tsAuto);
    EXPECT_EQ(s->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(s->tickInterval(), 20);
    EXPECT_EQ(tb->LineSize(), 1);
    SendKey(s, Qt::Key_Right);
    EXPECT_EQ(tb->Position(), 1);
    tb->SetLineSize(5);
    SendKey(s, Qt::Key_Right);
    EXPECT_EQ(tb->Position(), 6);
    SendKey(s, Qt::Key_Left);
    SendKey(s, Qt::Key_Left);
    // Two Left steps of 5 from 6 would reach -4; the position stops at the minimum, 0.
    EXPECT_EQ(tb->Position(), 0);
    tb->SetTickStyle(tsNone);
    EXPECT_EQ(s->tickPosition(), QSlider::NoTicks);
    tb->SetTickStyle(tsManual);
    // Manual marks show nothing on the slider, the same as tsNone.
    EXPECT_EQ(s->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(GetEnumProp(tb, "TickStyle"), "tsManual");
    SetEnumProp(tb, "TickStyle", "tsAuto");
    SetOrdProp(tb, "LineSize", 3);
    // Setting by property name reaches the slider just as the setters do: marks back below, step
    // 3.
    EXPECT_EQ(s->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(s->singleStep(), 3);
}

} // namespace
