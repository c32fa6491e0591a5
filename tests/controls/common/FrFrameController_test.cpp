/*
 * Tests how TFrFrameController hands its framing settings to the controls registered with it.
 * Adding a control pushes every setting in a fixed order, and a setter called outside an update
 * pushes only its own setting. BeginUpdate and EndUpdate pairs hold pushes back until the
 * outermost EndUpdate, which then pushes everything once. The probes from the support header
 * record each push by name: Pushed holds the values and Order the sequence, so tests clear them
 * before the step they check. Further tests cover colour and focus colour moving together,
 * per-control notification filters, Assign, freed controls and settings read from older
 * descriptions.
 */
#include "CommonTestSupport.h"

#include "controls/common/CommonComponents.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"

#include <gtest/gtest.h>

namespace {

// Counts the values pushed under a name. It uses find rather than operator[], so a name never
// pushed reads as 0 and no empty entry is inserted into the probe's map.
int Pushes(const TFramedProbe& p, const std::string& name) {
    auto it = p.Pushed.find(name);
    return it == p.Pushed.end() ? 0 : static_cast<int>(it->second.size());
}

TEST(FrFrameController, AddingAControlPushesEverythingInOrder) {
    TFrFrameController fc(nullptr);
    TFramedProbe probe(nullptr);
    fc.AddControl(&probe);
    // These sixteen names are the full push sequence; the update test's count of 16 relies on this
    // same list.
    EXPECT_EQ(probe.Order,
              (std::vector<std::string>{"ParentColor", "Color", "DisabledColor", "ReadOnlyColor",
                                        "ReadOnlyColorOnFocus", "FocusColor", "FlatButtonColor",
                                        "FlatButtons", "FrameColor", "FrameHotColor",
                                        "FrameHotTrack", "FrameHotStyle", "FrameSides",
                                        "FrameStyle", "FrameVisible", "FramingPreference"}));
    // The first push carries the controller's starting values: clWindow as colour, every side, and
    // fsFlatBold as hot style.
    EXPECT_EQ(probe.Pushed["Color"].back(), clWindow);
    EXPECT_EQ(probe.Pushed["FrameSides"].back(), static_cast<std::int64_t>(AllSides.Bits()));
    EXPECT_EQ(probe.Pushed["FrameHotStyle"].back(), fsFlatBold);
    // Adding it again does nothing; a controller that follows the parent's colour pushes none.
    probe.Order.clear();
    fc.AddControl(&probe);
    EXPECT_TRUE(probe.Order.empty());
    // With ParentColor on, removing and re-adding the probe pushes no Color, so Color keeps the
    // single value from the first add. Pushed was never cleared.
    fc.SetParentColor(true);
    fc.RemoveControl(&probe);
    fc.AddControl(&probe);
    EXPECT_EQ(Pushes(probe, "Color"), 1);
    // The earlier duplicate add did not register the probe twice, so one removal and one add leave
    // a count of one.
    EXPECT_EQ(fc.ControlCount(), 1);
}

TEST(FrFrameController, ColourCarriesTheFocusColourWhenTheyWereEqual) {
    TFrFrameController fc(nullptr);
    // The focus colour starts equal to the colour, so yellow is carried to both. Once the focus
    // colour differs (aqua), a new colour leaves it alone.
    fc.SetColor(clYellow);
    EXPECT_EQ(fc.FocusColor(), clYellow);
    fc.SetFocusColor(clAqua);
    fc.SetColor(clRed);
    EXPECT_EQ(fc.Color(), clRed);
    EXPECT_EQ(fc.FocusColor(), clAqua);
    // Setting the colour clears ParentColor; clearing ParentColor pushes the colour again.
    TFramedProbe probe(nullptr);
    fc.AddControl(&probe);
    fc.SetParentColor(true);
    probe.Order.clear();
    fc.SetParentColor(false);
    // Clearing ParentColor pushes just these two names in this order, not the full sequence.
    EXPECT_EQ(probe.Order, (std::vector<std::string>{"ParentColor", "Color"}));
    fc.SetParentColor(true);
    fc.SetColor(clLime);
    EXPECT_FALSE(fc.ParentColor());
}

TEST(FrFrameController, NotificationsChooseWhatAControlTakes) {
    TFrFrameController fc(nullptr);
    TFramedProbe own(nullptr), all(nullptr);
    // Excluding fcpFrameColor from this probe's notification set makes the controller skip that
    // push for it, while still pushing to the second probe.
    own.Notifications.Exclude(fcpFrameColor);
    fc.AddControl(&own);
    fc.AddControl(&all);
    fc.SetFrameColor(clRed);
    EXPECT_EQ(Pushes(own, "FrameColor"), 0);
    EXPECT_EQ(all.Pushed["FrameColor"].back(), clRed);
    // A control that takes the framing notification is told, and nothing is set on it.
    TNotifiedProbe told(nullptr);
    fc.AddControl(&told);
    fc.SetFrameColor(clBlue);
    // The expected 2 counts both the add and the colour change reaching the probe as
    // notifications. FrameColorSets stays 0 because no setter was called on it.
    EXPECT_EQ(told.Notified, 2);
    EXPECT_EQ(told.FrameColorSets, 0);
}

TEST(FrFrameController, UpdatesWaitForTheLastEndUpdate) {
    TFrFrameController fc(nullptr);
    TFramedProbe probe(nullptr);
    fc.AddControl(&probe);
    // Clears both records so only pushes made during and after the update are seen.
    probe.Pushed.clear();
    probe.Order.clear();
    fc.BeginUpdate();
    fc.BeginUpdate();
    fc.SetFrameColor(clRed);
    fc.SetFrameStyle(fsLowered);
    // The inner EndUpdate leaves one level open, so nothing is pushed yet.
    fc.EndUpdate();
    EXPECT_TRUE(probe.Order.empty());
    fc.EndUpdate();
    // The outermost EndUpdate pushes all sixteen settings once, each with its final value, rather
    // than replaying the two setters.
    EXPECT_EQ(probe.Order.size(), 16u); // everything, once
    EXPECT_EQ(probe.Pushed["FrameColor"], std::vector<std::int64_t>{clRed});
    EXPECT_EQ(probe.Pushed["FrameStyle"], std::vector<std::int64_t>{fsLowered});
    // One EndUpdate too many is forgiven: the next setter pushes at once.
    fc.EndUpdate();
    probe.Order.clear();
    fc.SetFrameVisible(true);
    EXPECT_EQ(probe.Order, std::vector<std::string>{"FrameVisible"});
}

TEST(FrFrameController, HotTrackingShowsTheWholeFrame) {
    TFrFrameController fc(nullptr);
    // Turning hot tracking on forces the frame visible and widens the single top side to all
    // sides.
    fc.SetFrameSides(TSides{sdTop});
    fc.SetFrameHotTrack(true);
    EXPECT_TRUE(fc.FrameVisible());
    EXPECT_EQ(fc.FrameSides(), AllSides);
}

TEST(FrFrameController, AssignCopiesEverySettingWithOnePush) {
    TFrFrameController from(nullptr), to(nullptr);
    from.SetColor(clRed);
    from.SetFocusColor(clYellow);
    from.SetFrameStyle(fsGroove);
    from.SetFrameSides(TSides{sdLeft, sdRight});
    from.SetFlatButtons(false);
    from.SetParentColor(true);
    TFramedProbe probe(nullptr);
    to.AddControl(&probe);
    probe.Order.clear();
    to.Assign(&from);
    EXPECT_EQ(to.Color(), clRed);
    EXPECT_EQ(to.FocusColor(), clYellow);
    EXPECT_EQ(to.FrameStyle(), fsGroove);
    EXPECT_EQ(to.FrameSides(), (TSides{sdLeft, sdRight}));
    EXPECT_FALSE(to.FlatButtons());
    EXPECT_TRUE(to.ParentColor());
    // Assign copies into a controller that has a control attached, so the check also covers what
    // reaches the control.
    EXPECT_EQ(probe.Order.size(), 15u); // everything but the colour (ParentColor is set)
}

TEST(FrFrameController, ForgetsControlsThatAreFreed) {
    TFrFrameController fc(nullptr);
    // Heap-allocated because Free destroys it. The count of 0 shows the controller dropped it from
    // its list.
    auto* probe = new TFramedProbe(nullptr);
    fc.AddControl(probe);
    probe->Free();
    EXPECT_EQ(fc.ControlCount(), 0);
    fc.SetFrameColor(clRed); // must not reach the freed control
}

TEST(FrFrameController, OlderDescriptionsMapTheirSettings) {
    RegisterCommonComponents(); // what the program registers for its descriptions
    const std::string text = "object FrFrameController1: TFrFrameController\n"
                             "  FrameFlat = True\n"
                             "  FrameFocusStyle = fsRaised\n"
                             "  FrameFlatStyle = fsGroove\n"
                             "  FrameColor = clRed\n"
                             "end\n";
    TFrFrameController fc(nullptr);
    // The text is converted to the binary form before the description is read into the existing
    // controller.
    ReadComponentDescription(ObjectTextToBinary(text), &fc);
    // FrameFlat = True is expected to turn hot tracking on and leave fsStatus as the plain frame
    // style.
    EXPECT_TRUE(fc.FrameHotTrack());
    EXPECT_EQ(fc.FrameStyle(), fsStatus);
    EXPECT_EQ(fc.FrameHotStyle(), fsRaised); // FrameFocusStyle comes after FrameFlat
    EXPECT_EQ(fc.FrameColor(), clRed);       // the value after the dropped one still reads
}

} // namespace
