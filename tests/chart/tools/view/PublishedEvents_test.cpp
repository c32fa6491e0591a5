// Every tool publishes its events, and the tools bound to an axis publish the axis: a form
// description binds them to the form's handler methods, or clears them with nil.

#include "chart/control/Chart.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SeriesAnimationTool.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "tests/chart/tools/pointer/ToolsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A form with a handler for a cursor tool's OnChange.
class TCursorForm : public TForm {
    Q4_CLASS(TCursorForm, TForm)
public:
    using TForm::TForm;
    static void DeclareMethods(TMethodTable& m) { m.Add("CursorMoved", &TCursorForm::CursorMoved); }
    void CursorMoved(TCursorTool*, int, int, double, double, TChartSeries*, int) { ++moves; }
    int moves = 0;
};

TEST(PublishedEvents, EveryToolPublishesItsEvents) {
    struct Case {
        TClass cls;
        std::vector<const char*> events;
    };
    const Case cases[] = {
        {TCursorTool::StaticClass(), {"OnChange", "OnSnapChange"}},
        {TDragMarksTool::StaticClass(), {"OnDraggedMark", "OnDraggingMark"}},
        {TAxisArrowTool::StaticClass(), {"OnClick"}},
        {TDrawLineTool::StaticClass(),
         {"OnDragLine", "OnDraggedLine", "OnNewLine", "OnSelect", "OnSelecting"}},
        {TNearestTool::StaticClass(), {"OnChange"}},
        {TColorBandTool::StaticClass(), {"OnClick", "OnResized"}},
        {TColorLineTool::StaticClass(), {"OnBeginDragLine", "OnDragLine", "OnEndDragLine"}},
        {TRotateTool::StaticClass(), {"OnRotate"}},
        {TMarksTipTool::StaticClass(), {"OnCancelHint", "OnGetText"}},
        {TAnnotationTool::StaticClass(), {"OnAfterDraw", "OnBeforeDraw", "OnClick", "OnDblClick"}},
        {TSeriesAnimationTool::StaticClass(), {"OnStart", "OnStep", "OnStop"}},
        {TRectangleTool::StaticClass(),
         {"OnDragged", "OnDragging", "OnResized", "OnResizing", "OnClick", "OnDblClick"}},
    };
    for (const Case& c : cases) {
        for (const char* event : c.events) {
            const TPropInfo* info = GetPropInfo(c.cls, event);
            ASSERT_NE(info, nullptr) << c.cls->ClassName() << "." << event;
            EXPECT_EQ(info->PropType()->Kind, tkMethod) << c.cls->ClassName() << "." << event;
        }
        // Every tool names its chart; none stores it (the tool sits inside the chart).
        const TPropInfo* chart = GetPropInfo(c.cls, "ParentChart");
        ASSERT_NE(chart, nullptr) << c.cls->ClassName();
        EXPECT_FALSE(chart->IsStored(nullptr)) << c.cls->ClassName();
    }
    // The axis tools publish their axis, stored as its index instead.
    for (TClass cls : {TAxisArrowTool::StaticClass(), TAxisScrollTool::StaticClass(),
                       TColorLineTool::StaticClass(), TColorBandTool::StaticClass(),
                       TGridBandTool::StaticClass()}) {
        const TPropInfo* axis = GetPropInfo(cls, "Axis");
        ASSERT_NE(axis, nullptr) << cls->ClassName();
        EXPECT_FALSE(axis->IsStored(nullptr)) << cls->ClassName();
    }
    // The annotation's place, stored by its shape; the anti-alias tool's filters, stored as
    // "FilterItems".
    for (const char* name : {"Left", "Top"})
        ASSERT_NE(GetPropInfo(TAnnotationTool::StaticClass(), name), nullptr) << name;
    ASSERT_NE(GetPropInfo(TAntiAliasTool::StaticClass(), "Filters"), nullptr);
}

TEST(PublishedEvents, ADescriptionBindsAToolsEventOrClearsIt) {
    RegisterClasses<TCursorForm>();
    const std::string text = "object CursorForm1: TCursorForm\n"
                             "  object Chart1: TChart\n"
                             "    object Cursor1: TCursorTool\n"
                             "      OnChange = CursorMoved\n"
                             "      OnSnapChange = nil\n"
                             "    end\n"
                             "  end\n"
                             "end\n";
    auto* form = new TCursorForm(nullptr);
    ReadComponentDescription(ObjectTextToBinary(text), form);
    auto* cursor = dynamic_cast<TCursorTool*>(form->FindComponent("Cursor1"));
    ASSERT_NE(cursor, nullptr);
    ASSERT_TRUE(cursor->OnChange);
    EXPECT_FALSE(cursor->OnSnapChange);
    cursor->OnChange(cursor, 0, 0, 0, 0, nullptr, -1);
    EXPECT_EQ(form->moves, 1);
    // Written back as read.
    EXPECT_NE(ComponentToText(form).find("OnChange = CursorMoved"), std::string::npos);
    form->Free();
}

// A description whose chart already holds a whole tool and then fails (a second tool or a
// series that does not read) is refused with its error; the chart goes with the tools it holds,
// and nothing is freed twice (the address sanitizer build checks that).
TEST(PublishedEvents, ADamagedDescriptionIsRefusedWithItsError) {
    const std::string whole = "    object Cursor1: TCursorTool\n"
                              "      ClickTolerance = 5\n"
                              "    end\n";
    struct Case {
        const char* what;
        std::string rest;
        const char* cause;
    };
    const Case cases[] = {
        {"a second tool", "    object Cursor2: TCursorTool\n      Colour = 3\n    end\n", "Colour"},
        {"a series", "    object Series1: TLineSeries\n      Stacked = cssNowhere\n    end\n",
         "Stacked"},
        {"an unknown class", "    object Tool3: TNoSuchTool\n    end\n", "TNoSuchTool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "object Form1: TForm\n"
                                 "  object Chart1: TChart\n" +
                                 whole + c.rest + "  end\nend\n";
        auto* form = new TForm(nullptr);
        try {
            ReadComponentDescription(ObjectTextToBinary(text), form);
            ADD_FAILURE() << "read without an error";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.cause), std::string::npos) << e.Message();
        }
        EXPECT_EQ(form->FindComponent("Chart1"), nullptr);
        EXPECT_EQ(form->FindComponent("Cursor1"), nullptr);
        form->Free();
    }
}

} // namespace
