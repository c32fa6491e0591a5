// Each tool publishes its own settings and no others: a name a tool leaves out cannot be set from
// a description or an editor, and a name it adds beyond its list is written into every
// description that holds the tool.

#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/ClipSeriesTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SeriesAnimationTool.h"
#include "chart/tools/TextShape.h"
#include "tests/chart/support/PublishedNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>

namespace {

using charttest::Join;
using charttest::TNames;

// Every tool is a component that names its chart and its place in the chart editor.
const TNames kTool = {"Name", "Tag", "ParentChart", "ShowInEditor", "Active"};

TEST(ToolPublishedLists, EachToolPublishesItsListAndNoOther) {
    const TNames annotation =
        Join({kTool,
              {"AutoSize", "Callout", "ClipText", "Cursor", "Height", "Left", "Position",
               "PositionUnits", "Shape", "Text", "TextAlignment", "Top", "Width", "OnAfterDraw",
               "OnBeforeDraw", "OnClick", "OnDblClick"}});
    const TNames shapePosition = {
        "Bevel", "BevelWidth",   "Brush",       "Color",   "CustomPosition", "Font",
        "Frame", "Gradient",     "Left",        "Picture", "Shadow",         "ShapeStyle",
        "Top",   "Transparency", "Transparent", "Visible"};
    struct Case {
        TClass cls;
        TNames names;
    };
    const Case cases[] = {
        {TCursorTool::StaticClass(),
         Join({kTool,
               {"ClickTolerance", "FollowMouse", "HorizSize", "Pen", "Series", "ScopeSize",
                "ScopeStyle", "Snap", "SnapStyle", "Style", "UseSeriesZ", "VertSize", "OnChange",
                "OnSnapChange"}})},
        {TAnnotationTool::StaticClass(), annotation},
        {TRectangleTool::StaticClass(), Join({annotation,
                                              {"AllowDrag", "AllowResize", "OnDragging",
                                               "OnDragged", "OnResizing", "OnResized"}})},
        {TPageNumTool::StaticClass(), Join({annotation,
                                            {"ButtonPen", "ButtonWidth", "DisabledButton",
                                             "EnabledButton", "Format", "ShowButtons"}})},
        {TAxisArrowTool::StaticClass(),
         Join({kTool,
               {"Axis", "Brush", "Pen", "HeadWidth", "Length", "Position", "ScrollInverted",
                "ScrollPercent", "SizePercent", "OnClick"}})},
        {TAxisScrollTool::StaticClass(), Join({kTool, {"Axis", "ScrollInverted"}})},
        {TColorLineTool::StaticClass(),
         Join({kTool,
               {"Axis", "AllowDrag", "DragRepaint", "Draw3D", "DrawBehind", "NoLimitDrag", "Pen",
                "Style", "Value", "OnBeginDragLine", "OnDragLine", "OnEndDragLine"}})},
        {TColorBandTool::StaticClass(),
         Join({kTool,
               {"Axis", "Brush", "Pen", "Color", "Cursor", "DrawBehind", "DrawBehindAxes",
                "StartValue", "EndValue", "Gradient", "Picture", "ResizeStart", "ResizeEnd",
                "StartLinePen", "EndLinePen", "Transparency", "OnClick", "OnResized"}})},
        {TGridBandTool::StaticClass(), Join({kTool, {"Axis", "Band1", "Band2"}})},
        {TDrawLineTool::StaticClass(),
         Join({kTool,
               {"Pen", "Series", "Button", "ClickTolerance", "EnableDraw", "EnableSelect", "Lines",
                "SelectNewLines", "Style", "OnDragLine", "OnDraggedLine", "OnNewLine", "OnSelect",
                "OnSelecting"}})},
        {TMarksTipTool::StaticClass(), Join({kTool,
                                             {"Series", "MouseAction", "Style", "MouseDelay",
                                              "HideDelay", "OnGetText", "OnCancelHint"}})},
        {TNearestTool::StaticClass(), Join({kTool,
                                            {"Series", "Brush", "Pen", "DrawLine", "LinePen",
                                             "FullRepaint", "Size", "Style", "OnChange"}})},
        {TDragMarksTool::StaticClass(),
         Join({kTool, {"Series", "OnDraggingMark", "OnDraggedMark"}})},
        {TRotateTool::StaticClass(),
         Join({kTool,
               {"Button", "Cursor", "Inertia", "Inverted", "Pen", "Speed", "Style", "OnRotate"}})},
        {TChartImageTool::StaticClass(), Join({kTool, {"Series", "Pen", "Picture"}})},
        {TSeriesAnimationTool::StaticClass(),
         Join({kTool,
               {"Series", "Delay", "DrawEvery", "Loop", "StartAtMin", "StartValue", "Steps",
                "OnStart", "OnStop", "OnStep"}})},
        {TClipSeriesTool::StaticClass(), Join({kTool, {"Series"}})},
        {TFullScreenTool::StaticClass(), Join({kTool, {"ReleaseKey"}})},
        {TAntiAliasTool::StaticClass(), Join({kTool, {"AntiAlias", "Filters"}})},
        // The parts the tools own.
        {TPlotShapePosition::StaticClass(), shapePosition},
        {TTextShape::StaticClass(),
         Join({shapePosition,
               {"AutoSize", "ClipText", "Cursor", "Margins", "Text", "TextAlignment"}})},
        // The pointer editor edits the callout's pointer size, which is kept published.
        {TAnnotationCallout::StaticClass(),
         {"Visible", "XPosition", "YPosition", "ZPosition", "Arrow", "ArrowHead", "ArrowHeadSize",
          "Distance", "Draw3D", "InflateMargins", "Style", "Brush", "Pen", "HorizSize",
          "VertSize"}},
        {TDrawLine::StaticClass(), {"X0", "Y0", "X1", "Y1", "Style", "Pen"}},
        {TGridBandBrush::StaticClass(),
         {"BackColor", "Gradient", "Transparency", "Color", "Image", "Style"}},
    };
    for (const Case& c : cases)
        charttest::ExpectPublishesExactly(c.cls, c.names);
}

} // namespace
