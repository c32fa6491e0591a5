/*
 * Tests a tool that lifts a chart onto a borderless form covering the first monitor. The chart
 * goes back to its own parent, with its old bounds and alignment, when the tool is turned off, the
 * release key is pressed, or that form closes. The fixture's PressKey sends a key press and
 * release to the chart's handle. Later tests free the tool, the chart, the chart's old parent or
 * its form while it is full screen. They also write and read a form description with the tool
 * active, built by a helper that varies whether the tools or the chart are made first.
 */
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/RotateTool.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Messages.h"
#include "platform/stdctrls/Panel.h"
#include "tests/chart/tools/pointer/ToolsTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class FullScreenToolTest : public tooltest::ToolChartFixture {
protected:
    TFullScreenTool* AddTool() {
        auto* tool = new TFullScreenTool(form);
        tool->SetParentChart(chart);
        return tool;
    }
    // A key pressed and let go over the chart.
    void PressKey(int qtKey) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(chart->Handle(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
        QApplication::sendEvent(chart->Handle(), &release);
    }
    // The full-screen form must take exactly the first monitor's bounds.
    static TRect Desktop() { return Screen->Monitors(0).BoundsRect; }
};

TEST_F(FullScreenToolTest, EscapePutsTheChartBackWithItsBoundsAndAlignment) {
    TFullScreenTool* tool = AddTool();
    EXPECT_FALSE(tool->Active());
    struct PlaceCase {
        TAlign Align;
        TRect Bounds;
    };
    // One placement per alignment: a plain 400 by 300 box at 12, 8, and a client-aligned chart
    // whose bounds are the form's client rectangle. Both kinds of restore are checked.
    const PlaceCase cases[] = {{alNone, Bounds(12, 8, 400, 300)}, {alClient, form->ClientRect()}};
    for (const PlaceCase& c : cases) {
        chart->SetBoundsRect(c.Bounds);
        chart->SetAlign(c.Align);
        tool->SetActive(true);
        TCustomForm* full = tool->FullScreenForm();
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(chart->Parent(), full);
        EXPECT_EQ(full->BorderStyle(), bsNone);
        EXPECT_TRUE(full->KeyPreview());
        EXPECT_TRUE(full->Visible());
        EXPECT_EQ(full->BoundsRect(), Desktop());
        // The full-screen form's Tag holds the tool's address.
        EXPECT_EQ(full->Tag(), reinterpret_cast<intptr_t>(tool));
        // While full screen, the chart has no alignment and fills the new form from its origin.
        EXPECT_EQ(chart->Align(), alNone);
        EXPECT_EQ(chart->BoundsRect(), Bounds(0, 0, Desktop().Width(), Desktop().Height()));

        PressKey(Qt::Key_Escape);
        EXPECT_FALSE(tool->Active());
        EXPECT_EQ(tool->FullScreenForm(), nullptr);
        EXPECT_EQ(chart->Parent(), form);
        EXPECT_EQ(chart->Align(), c.Align);
        EXPECT_EQ(chart->BoundsRect(), c.Bounds);
    }
}

TEST_F(FullScreenToolTest, EnteredTwiceThenEscapeRestoresTheOriginalParent) {
    TFullScreenTool* tool = AddTool();
    chart->SetBounds(5, 6, 400, 300);
    tool->SetActive(true);
    TCustomForm* full = tool->FullScreenForm();
    // A second activation reuses the same form, and Escape still returns the chart to the form it
    // came from, not to the full-screen one.
    tool->SetActive(true);
    EXPECT_EQ(tool->FullScreenForm(), full);
    EXPECT_EQ(chart->Parent(), full);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(chart->Parent(), form);
    EXPECT_EQ(chart->BoundsRect(), Bounds(5, 6, 400, 300));
    // Leaving twice does nothing more.
    tool->SetActive(false);
    EXPECT_EQ(chart->Parent(), form);
    // The chart is whole and draws.
    EXPECT_EQ(Paint().size(), QSize(400, 300));
}

TEST_F(FullScreenToolTest, OnlyTheReleaseKeyLeaves) {
    TFullScreenTool* tool = AddTool();
    // VK_F1 + 10 is the F11 key, matched by Qt::Key_F11 below; once it is set, Escape and other
    // keys leave the chart full screen.
    tool->SetReleaseKey(VK_F1 + 10);
    tool->SetActive(true);
    PressKey(Qt::Key_Escape);
    PressKey(Qt::Key_A);
    EXPECT_NE(tool->FullScreenForm(), nullptr);
    PressKey(Qt::Key_F11);
    EXPECT_EQ(tool->FullScreenForm(), nullptr);
    EXPECT_EQ(chart->Parent(), form);
}

TEST_F(FullScreenToolTest, ClosingTheWindowPutsTheChartBackAndItCanGoFullScreenAgain) {
    TFullScreenTool* tool = AddTool();
    tool->SetActive(true);
    // Closing the full-screen form counts as leaving, and afterwards the tool can make a new form.
    tool->FullScreenForm()->Close();
    EXPECT_EQ(chart->Parent(), form);
    EXPECT_EQ(tool->FullScreenForm(), nullptr);
    tool->SetActive(true);
    ASSERT_NE(tool->FullScreenForm(), nullptr);
    EXPECT_EQ(chart->Parent(), tool->FullScreenForm());
    tool->SetActive(false);
    EXPECT_EQ(chart->Parent(), form);
}

TEST_F(FullScreenToolTest, AToolFreedInFullScreenPutsTheChartBack) {
    TFullScreenTool* tool = AddTool();
    tool->SetActive(true);
    // Freeing the tool while it is active returns the chart and removes the tool from the chart's
    // tools.
    tool->Free();
    EXPECT_EQ(chart->Parent(), form);
    EXPECT_EQ(chart->Tools()->Count(), 0);
}

TEST_F(FullScreenToolTest, AChartFreedInFullScreenTakesTheWindowAlong) {
    TFullScreenTool* tool = AddTool();
    tool->SetActive(true);
    const int forms = Screen->FormCount();
    // The full-screen form is freed with the chart, so the screen's form count drops by one and
    // the home form has no controls left; chart is cleared because the object is gone.
    chart->Free();
    chart = nullptr;
    EXPECT_EQ(Screen->FormCount(), forms - 1);
    EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(FullScreenToolTest, AParentFreedMeanwhileLeavesTheChartWithoutOne) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    chart->SetParent(panel);
    TFullScreenTool* tool = AddTool();
    tool->SetActive(true);
    // The chart's old parent is freed while the chart is away, so leaving finds no parent to
    // return to; at the end the chart is put back on the form.
    panel->Free();
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(chart->Parent(), nullptr);
    chart->SetParent(form);
}

TEST_F(FullScreenToolTest, WithoutAChartNothingHappens) {
    auto* tool = new TFullScreenTool(form);
    // With no parent chart, the tool can still be set active but makes no full-screen form.
    tool->SetActive(true);
    EXPECT_TRUE(tool->Active());
    EXPECT_EQ(tool->FullScreenForm(), nullptr);
    tool->Free();
}

// A form on which a chart (beside a panel, at 12, 8) shows full screen: the tool and a rotate
// tool made before or after the chart.
struct FullScreenForm {
    TForm* form = nullptr;
    TChart* chart = nullptr;
    TFullScreenTool* tool = nullptr;

    // Makes the form, a top-aligned panel and the chart at 12, 8, with the tools made before or
    // after the chart so their order in the form differs. The tools are tied to the chart only
    // after both exist.
    explicit FullScreenForm(bool toolsFirst) {
        form = TCustomForm::Create<TForm>(nullptr);
        form->SetName("Form1");
        form->SetBounds(0, 0, 460, 340);
        if (toolsFirst)
            AddTools();
        auto* panel = new TPanel(form);
        panel->SetName("Panel1");
        panel->SetParent(form);
        panel->SetAlign(alTop);
        chart = new TChart(form);
        chart->SetName("Chart1");
        chart->SetParent(form);
        chart->SetBounds(12, 8, 400, 300);
        if (!toolsFirst)
            AddTools();
        tool->SetParentChart(chart);
        // The rotate tool is found by name and attached to the chart as its second tool.
        form->FindComponent("Rotate1")->SetParentComponent(chart);
    }
    void AddTools() {
        tool = new TFullScreenTool(form);
        tool->SetName("Full1");
        tool->SetReleaseKey(VK_F1 + 10);
        (new TRotateTool(form))->SetName("Rotate1");
    }
};

TEST(FullScreenToolForms, AFormFreedWhileItsChartIsFullScreenGoesWhole) {
    for (const bool toolsFirst : {false, true}) {
        SCOPED_TRACE(toolsFirst ? "tools made first" : "chart made first");
        FullScreenForm f(toolsFirst);
        f.form->Show();
        f.tool->SetActive(true);
        ASSERT_NE(f.tool->FullScreenForm(), nullptr);
        const int forms = Screen->FormCount();
        // Freeing the home form also takes the full-screen form, so two forms leave the screen's
        // list.
        f.form->Free();
        // The window over the desktop went with the tool.
        EXPECT_EQ(Screen->FormCount(), forms - 2);
    }
}

// Written while the chart is full screen, the description holds the chart where it stands at
// home, with its tools; read back, the chart goes full screen again and comes home at Escape.
TEST(FullScreenToolForms, ADescriptionWithAnActiveToolLoadsSavesAndFreesWhole) {
    // Panels are registered so that the description reader can create Panel1.
    RegisterClass(TPanel::StaticClass());
    FullScreenForm source(false);
    source.form->Show();
    source.tool->SetActive(true);
    TCustomForm* window = source.tool->FullScreenForm();
    ASSERT_NE(window, nullptr);
    // The description is written while the chart is on the full-screen form.
    const std::string text = ComponentToText(source.form);
    // Back in its window after the write, across the desktop.
    EXPECT_EQ(source.chart->Parent(), window);
    EXPECT_EQ(source.chart->BoundsRect(), Bounds(0, 0, window->Width(), window->Height()));
    // The description holds the chart's home bounds at 12, 8, placed after the panel, and the tool
    // as active, not where the chart stands full screen.
    EXPECT_NE(text.find("object Chart1: TChart\r\n    Left = 12\r\n    Top = 8"), std::string::npos)
        << text;
    EXPECT_LT(text.find("object Panel1"), text.find("object Chart1")) << text;
    EXPECT_NE(text.find("object Full1: TFullScreenTool\r\n      Active = True"), std::string::npos)
        << text;
    EXPECT_NE(text.find("object Rotate1: TRotateTool"), std::string::npos) << text;

    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        auto* read = TCustomForm::Create<TForm>(nullptr);
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read);
        auto* chart = dynamic_cast<TChart*>(read->FindComponent("Chart1"));
        auto* tool = dynamic_cast<TFullScreenTool*>(read->FindComponent("Full1"));
        ASSERT_NE(chart, nullptr);
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(tool->Active());
        EXPECT_EQ(tool->ReleaseKey(), VK_F1 + 10);
        // Reading recreates the tool as active, with the chart on a new full-screen form and both
        // tools attached.
        EXPECT_EQ(chart->Tools()->Count(), 2);
        ASSERT_NE(tool->FullScreenForm(), nullptr);
        EXPECT_EQ(chart->Parent(), tool->FullScreenForm());
        // Saved again, the same description.
        EXPECT_EQ(ComponentToText(read), text);
        tool->SetActive(false);
        EXPECT_EQ(chart->Parent(), read);
        EXPECT_EQ(chart->BoundsRect(), Bounds(12, 8, 400, 300));
        // After leaving, the chart is the second control on the read form, after the panel, at its
        // stored bounds.
        EXPECT_EQ(read->Controls(1), chart);
        // The tool is turned on again so that the read form is freed while its chart is full
        // screen.
        tool->SetActive(true);
        read->Free();
    }
    source.form->Free();
}

} // namespace
