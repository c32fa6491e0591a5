// The published names of the chart classes whose lists are their own: exactly the list each class
// is given, nothing inherited beyond it; and every series and tool names its chart and whether the
// chart editor lists it.

#include "chart/ChartLibrary.h"

#include "chart/control/SeriesTypes.h"
#include "chart/control/ToolTypes.h"
#include "chart/core/SeriesGroup.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/PlotFont.h"
#include "chart/panel/BackImage.h"
#include "chart/panel/Draw3D.h"
#include "chart/series/CircledSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/TextShape.h"
#include "platform/classes/Properties.h"
#include "tests/chart/support/PublishedNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using TNames = std::set<std::string>;

using charttest::PublishedNames;

// These are the names shared by the shape-position classes. TTextShape publishes them plus its own
// names, built with Join below.
const TNames kShapePosition = {"Bevel",  "BevelWidth", "Brush",    "Color",        "CustomPosition",
                               "Font",   "Frame",      "Gradient", "Left",         "Picture",
                               "Shadow", "ShapeStyle", "Top",      "Transparency", "Transparent",
                               "Visible"};

// names is taken by value, so kShapePosition stays unchanged. Names already present collapse
// because the result is a set.
TNames Join(TNames names, const TNames& more) {
    names.insert(more.begin(), more.end());
    return names;
}

TEST(PublishedLists, EachClassPublishesItsListAndNoOther) {
    struct Case {
        TClass cls;
        TNames names;
    };
    // The names are compared as sets, so their order does not matter, but one missing or extra
    // name fails that class.
    const Case cases[] = {
        {TSeriesMarks::StaticClass(),
         {"Angle",      "Arrow",     "ArrowLength",  "BackColor",   "Bevel",
          "BevelWidth", "Brush",     "Callout",      "Clip",        "Color",
          "DrawEvery",  "Font",      "Frame",        "Gradient",    "Margins",
          "MultiLine",  "Picture",   "Shadow",       "ShapeStyle",  "Style",
          "Symbol",     "TextAlign", "Transparency", "Transparent", "Visible"}},
        {TPlotShapePosition::StaticClass(), kShapePosition},
        {TTextShape::StaticClass(), Join(kShapePosition, {"AutoSize", "ClipText", "Cursor",
                                                          "Margins", "Text", "TextAlignment"})},
        // Its own positions, the callout's arrow, the pointer's brush, pen and sizes.
        {TAnnotationCallout::StaticClass(),
         {"Visible", "XPosition", "YPosition", "ZPosition", "Arrow", "ArrowHead", "ArrowHeadSize",
          "Distance", "Draw3D", "InflateMargins", "Style", "Brush", "Pen", "HorizSize",
          "VertSize"}},
        // The shadow's settings; the class adds only its own default colour.
        {TCircledShadow::StaticClass(),
         {"Clip", "Color", "HorizSize", "Smooth", "SmoothBlur", "Transparency", "VertSize",
          "Visible"}},
        {TPlotFont::StaticClass(),
         {"Charset", "Color", "Gradient", "Height", "InterCharSize", "Name", "OutLine", "Picture",
          "Shadow", "Style"}},
        {TPlotPicture::StaticClass(), {"Filters"}},
        {TBackImage::StaticClass(), {"Filters", "Inside", "Left", "Mode", "Top"}},
        {TSeriesGroup::StaticClass(), {"Active", "Name"}},
    };
    // SCOPED_TRACE labels each failure with the class name, so a mismatch points to the case that
    // caused it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls->ClassName());
        EXPECT_EQ(PublishedNames(c.cls), c.names);
    }
}

TEST(PublishedLists, TheDrawingPanelHasNoZoomOrPanning) {
    // On a set, count gives 0 or 1, so the first loop checks that a name is absent and the second
    // that it is present.
    const TNames names = PublishedNames(TDraw3D::StaticClass());
    for (const char* name : {"AllowPanning", "Zoom", "OnScroll", "OnUndoZoom", "OnZoom"})
        EXPECT_EQ(names.count(name), 0u) << name;
    for (const char* name : {"OnPaint", "OnAfterDraw", "BufferedDisplay", "PrintResolution",
                             "Gradient", "BackImage", "Border", "MarginLeft", "View3D"})
        EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(PublishedLists, EverySeriesAndToolNamesItsChartAndItsPlaceInTheEditor) {
    // The library is started only to read the registered tool and series type lists. The classes
    // are copied out before finalising, and the checks after that use only class information.
    InitializeChartLibrary();
    std::vector<TClass> classes;
    for (int i = 0; i < PlotToolTypes().Count(); ++i)
        classes.push_back(PlotToolTypes().Items(i));
    for (int i = 0; i < PlotSeriesTypes().Count(); ++i)
        classes.push_back(PlotSeriesTypes().Items(i)->SeriesClass());
    FinalizeChartLibrary();
    // The tool list and the series list together must hold 28 classes.
    EXPECT_EQ(classes.size(), 19u + 9u);
    for (TClass cls : classes) {
        SCOPED_TRACE(cls->ClassName());
        const TPropInfo* shown = GetPropInfo(cls, "ShowInEditor");
        ASSERT_NE(shown, nullptr);
        // A default of 1 means each class is listed in the editor unless set otherwise.
        EXPECT_EQ(shown->DefaultValue(), 1);
        EXPECT_NE(GetPropInfo(cls, "ParentChart"), nullptr);
    }
}

} // namespace
