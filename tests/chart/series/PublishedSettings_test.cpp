// Each series type publishes its own settings and no other: one name for each setting, so that a
// description never holds two names for one thing (a bar's BarBrush and Brush, an area's
// MultiArea and Stacked).

#include "chart/core/SeriesMarks.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BarSeriesGradient.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "tests/chart/support/PublishedNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

using charttest::Join;
using charttest::TNames;

// Every component publishes these.
const TNames kComponent = {"Name", "Tag"};
// The ten events of every series.
const TNames kEvents = {"AfterDrawValues", "BeforeDrawValues", "OnAfterAdd", "OnBeforeAdd",
                        "OnClearValues",   "OnClick",          "OnDblClick", "OnGetMarkText",
                        "OnMouseEnter",    "OnMouseLeave"};
// What the series of every type with axes publish (ShowInEditor from every chart element).
const TNames kCommon = {"Active",        "ColorSource", "Cursor",       "Depth",
                        "HorizAxis",     "Marks",       "ParentChart",  "DataSource",
                        "PercentFormat", "SeriesColor", "ShowInEditor", "ShowInLegend",
                        "Title",         "ValueFormat", "VertAxis",     "XLabelsSource"};

// Line and horizontal line share one list, as do area and horizontal area; the two bar types
// differ only in CustomBarWidth and CustomBarHeight.
TEST(PublishedSettings, EachSeriesTypePublishesItsOwnListAndNoOther) {
    const TNames line = Join(
        {kComponent, kEvents, kCommon, {"ColorEachLine", "ColorEachPoint", "Gradient",
                                        "Shadow",        "Stacked",        "Brush",
                                        "ClickableLine", "Dark3D",         "InvertedStairs",
                                        "LineBrush",     "LineHeight",     "LinePen",
                                        "OutLine",       "Pointer",        "Stairs",
                                        "TreatNulls",    "XValues",        "YValues",
                                        "Transparency",  "OnClickPointer", "OnGetPointerStyle"}});
    // A point series publishes no LinePen, Stairs or TreatNulls, although it inherits those
    // settings from the line family.
    const TNames point =
        Join({kComponent,
              kEvents,
              kCommon,
              {"ColorEachPoint", "ClickableLine", "Pointer", "Stacked", "Transparency", "XValues",
               "YValues", "OnClickPointer", "OnGetPointerStyle"}});
    const TNames area =
        Join({kComponent,
              kEvents,
              kCommon,
              {"ColorEachLine",  "ColorEachPoint", "Gradient",       "AreaBrush",
               "AreaChartBrush", "AreaColor",      "AreaLinesPen",   "ClickableLine",
               "Dark3D",         "DrawArea",       "InvertedStairs", "LinePen",
               "MultiArea",      "Pointer",        "Stairs",         "StackGroup",
               "Transparency",   "TreatNulls",     "UseYOrigin",     "XValues",
               "YOrigin",        "YValues",        "OnClickPointer", "OnGetPointerStyle"}});
    // The fast line publishes everything in kCommon except ColorSource.
    TNames fastCommon = kCommon;
    fastCommon.erase("ColorSource");
    const TNames fast = Join({kComponent,
                              kEvents,
                              fastCommon,
                              {"AutoRepaint", "DrawAllPoints", "IgnoreNulls", "InvertedStairs",
                               "LinePen", "Stairs", "TreatNulls", "XValues", "YValues"}});
    const TNames bar = Join(
        {kComponent,
         kEvents,
         kCommon,
         {"BarBrush",      "BarPen",           "ColorEachPoint", "XValues",         "YValues",
          "AutoBarSize",   "AutoMarkPosition", "BarStyle",       "BarWidthPercent", "BevelSize",
          "Dark3D",        "DarkPen",          "DepthPercent",   "Gradient",        "MultiBar",
          "OffsetPercent", "Shadow",           "SideMargins",    "StackGroup",      "TickLines",
          "Transparency",  "UseYOrigin",       "YOrigin",        "OnGetBarStyle"}});
    // For a pie, Active, Depth and the two axes are removed from kCommon, then Active comes back
    // in the pie's own list. The net result is that a pie publishes Active but no Depth and no
    // axes.
    TNames circled = kCommon;
    for (const char* name : {"Active", "Depth", "HorizAxis", "VertAxis"})
        circled.erase(name);
    const TNames pie = Join(
        {kComponent, kEvents, circled, {"Circled",          "CustomXRadius",   "CustomYRadius",
                                        "Shadow",           "Active",          "AngleSize",
                                        "AutoMarkPosition", "CircleBackColor", "ColorEachPoint",
                                        "Dark3D",           "DarkPen",         "ExplodeBiggest",
                                        "Gradient",         "GradientBright",  "MultiPie",
                                        "OtherSlice",       "PieMarks",        "PiePen",
                                        "PieValues",        "RotationAngle",   "UsePatterns"}});
    struct Case {
        TClass cls;
        TNames names;
    };
    const Case cases[] = {
        {TLineSeries::StaticClass(), line},
        {THorizLineSeries::StaticClass(), line},
        {TPointSeries::StaticClass(), point},
        {TAreaSeries::StaticClass(), area},
        {THorizAreaSeries::StaticClass(), area},
        {TFastLineSeries::StaticClass(), fast},
        {TBarSeries::StaticClass(), Join({bar, {"CustomBarWidth"}})},
        {THorizBarSeries::StaticClass(), Join({bar, {"CustomBarHeight"}})},
        {TPieSeries::StaticClass(), pie},
    };
    // The published set must equal the list exactly: a missing name or an extra one fails the
    // case.
    for (const Case& c : cases)
        charttest::ExpectPublishesExactly(c.cls, c.names);
}

// The bar gradient's end colour is each bar's own: it is not published, so a drawing that left
// the last bar's colour in it adds nothing to a description.
TEST(PublishedSettings, TheBarGradientLeavesItsEndColourOut) {
    const TNames names = charttest::PublishedNames(TBarSeriesGradient::StaticClass());
    // EndColor is published by none of the bar gradient's settings.
    EXPECT_EQ(names.count("EndColor"), 0u);
    // Each of the other ten gradient settings is published, and published once.
    for (const char* name : {"Angle", "Balance", "Direction", "MidColor", "RadialX", "RadialY",
                             "Relative", "SubGradient", "StartColor", "Visible"})
        EXPECT_EQ(names.count(name), 1u) << name;
}

// A bar's gradient starts shown and running down (a horizontal bar's across), a pie's radial, a
// horizontal area's from right to left, and the marks of bars and pies start shown. Whatever the
// user changes from that comes back from the description, also a value that happens to be where the
// plain gradient or the plain marks start (hidden, top to bottom); what was left alone is not
// written.
TEST(PublishedSettings, SettingsChangedFromWhatTheSeriesStartsWithComeBack) {
    // make builds a series owned by the given component, change alters one setting, changed checks
    // whether that setting is in place, and written is the text that the description must hold.
    struct Case {
        const char* what;
        std::function<TChartSeries*(TComponent*)> make;
        std::function<void(TChartSeries*)> change;
        std::function<bool(TChartSeries*)> changed;
        const char* written;
    };
    auto bar = [](TComponent* o) -> TChartSeries* { return new TBarSeries(o); };
    auto horizBar = [](TComponent* o) -> TChartSeries* { return new THorizBarSeries(o); };
    auto pie = [](TComponent* o) -> TChartSeries* { return new TPieSeries(o); };
    // The same cast serves both bar types, since each is a TCustomBarSeries.
    auto barGradient = [](TChartSeries* s) {
        return static_cast<TCustomBarSeries*>(s)->Gradient();
    };
    auto pieGradient = [](TChartSeries* s) { return static_cast<TPieSeries*>(s)->Gradient(); };
    // Each change moves a setting to the plain gradient's or the plain marks' starting value,
    // which differs from where this series type starts.
    const Case cases[] = {
        {"a hidden bar gradient", bar, [&](TChartSeries* s) { barGradient(s)->SetVisible(false); },
         [&](TChartSeries* s) { return !barGradient(s)->Visible(); }, "Gradient.Visible = False"},
        {"a horizontal bar gradient running down", horizBar,
         [&](TChartSeries* s) { barGradient(s)->SetDirection(gdTopBottom); },
         [&](TChartSeries* s) { return barGradient(s)->Direction() == gdTopBottom; },
         "Gradient.Direction = gdTopBottom"},
        {"a pie gradient running down", pie,
         [&](TChartSeries* s) { pieGradient(s)->SetDirection(gdTopBottom); },
         [&](TChartSeries* s) { return pieGradient(s)->Direction() == gdTopBottom; },
         "Gradient.Direction = gdTopBottom"},
        {"a horizontal area gradient running down",
         [](TComponent* o) -> TChartSeries* { return new THorizAreaSeries(o); },
         [](TChartSeries* s) {
             static_cast<TCustomSeries*>(s)->Gradient()->SetDirection(gdTopBottom);
         },
         [](TChartSeries* s) {
             return static_cast<TCustomSeries*>(s)->Gradient()->Direction() == gdTopBottom;
         },
         "Gradient.Direction = gdTopBottom"},
        {"hidden bar marks", bar, [](TChartSeries* s) { s->Marks()->SetVisible(false); },
         [](TChartSeries* s) { return !s->Marks()->Visible(); }, "Marks.Visible = False"},
        {"hidden pie marks", pie, [](TChartSeries* s) { s->Marks()->SetVisible(false); },
         [](TChartSeries* s) { return !s->Marks()->Visible(); }, "Marks.Visible = False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Its own form keeps the untouched series apart from the changed one in the next step.
        auto plainForm = std::make_unique<TForm>(nullptr);
        TChartSeries* untouched = c.make(plainForm.get());
        untouched->SetName("Plain");
        const std::string plain = ComponentToText(untouched);
        // A series left alone writes nothing about its gradient or the visibility of its marks.
        EXPECT_EQ(plain.find("Gradient."), std::string::npos) << plain;
        EXPECT_EQ(plain.find("Marks.Visible"), std::string::npos) << plain;
        // The change must really differ from the series' start, or the round trip below would
        // prove nothing.
        EXPECT_FALSE(c.changed(untouched));

        auto form = std::make_unique<TForm>(nullptr);
        TChartSeries* series = c.make(form.get());
        series->SetName("Series1");
        c.change(series);
        // The whole form is written, so its text also holds the description of the series it owns.
        const std::string text = ComponentToText(form.get());
        EXPECT_NE(text.find(c.written), std::string::npos) << text;

        auto read = std::make_unique<TForm>(nullptr);
        // Reading into a fresh form rebuilds the series from the text alone.
        ReadComponentDescription(text, read.get());
        // dynamic_cast gives nullptr if nothing named Series1 was read or it is not a series, and
        // the ASSERT stops the case there.
        auto* again = dynamic_cast<TChartSeries*>(read->FindComponent("Series1"));
        ASSERT_NE(again, nullptr);
        // The changed value must survive the write and the read.
        EXPECT_TRUE(c.changed(again));
    }
}

} // namespace
