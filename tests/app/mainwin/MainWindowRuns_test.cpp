// Reading and writing all pages through the main window against the simulated unit: the page in
// front, the selected tree node and the page the page buttons act on stay one page after a run.

#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "controls/tree/FrTreeView.h"
#include "platform/stdctrls/TreeNodes.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mwtest;

namespace {

TFrTreeView* Tree(TWindowRig& rig) {
    return dynamic_cast<TFrTreeView*>(rig.Main()->FindComponent("tv1"));
}

TTreeNode* Node(TWindowRig& rig, const std::string& text) {
    TTreeNodes* nodes = Tree(rig)->Items();
    for (int i = 0; i < nodes->Count(); ++i)
        if (nodes->Item(i)->Text() == text)
            return nodes->Item(i);
    return nullptr;
}

// Clicks `tool` and waits for the run's closing message and the main controls to come back.
std::string RunAll(TWindowRig& rig, const char* tool) {
    apptest::Messages().clear();
    rig.ClickTool(tool);
    EXPECT_TRUE(PumpUntil([] { return !apptest::Messages().empty(); }, 60000)) << tool;
    EXPECT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 5000)) << tool;
    return apptest::Messages().empty() ? std::string() : apptest::Messages().back();
}

// Clicks a page button and waits until the worker has taken the command and the main controls
// are back.
void RunPageCommand(TWindowRig& rig, const char* tool) {
    rig.ClickTool(tool);
    PumpUntil([&] { return !rig.ToolEnabled("tbtnRead"); }, 3000);
    EXPECT_TRUE(PumpUntil([&] { return rig.ToolEnabled("tbtnRead"); }, 30000)) << tool;
}

} // namespace

TEST(MainWindowRuns, AfterARunTheCommonPageIsShownSelectedAndActedOn) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    TformIncl* common = rig.Page("TformCommon");
    for (const char* tool : {"tbtnReadAll", "tbtnWriteAll"}) {
        // The engineer looks at the GPRS page, as a click on its node shows it.
        Tree(rig)->SetSelected(Node(rig, "GPRS"));
        ASSERT_EQ(rig.Main()->CurrentPage(), rig.Page("TformGPRS")) << tool;
        ASSERT_EQ(rig.PageOnTop(), rig.Page("TformGPRS")) << tool;
        RunAll(rig, tool);
        EXPECT_EQ(rig.PageOnTop(), common) << tool;
        ASSERT_NE(Tree(rig)->Selected(), nullptr) << tool;
        EXPECT_EQ(Tree(rig)->Selected()->Text(), "Общие") << tool;
        EXPECT_EQ(rig.Main()->CurrentPage(), common) << tool;
    }

    // Read all from the GPRS page, then the object number edited on the common page in front:
    // "Записать страницу" writes the common page, and the number reaches the unit.
    Tree(rig)->SetSelected(Node(rig, "GPRS"));
    RunAll(rig, "tbtnReadAll");
    ASSERT_NE(rig.Sim().Value("object"), "0123");
    rig.Control(common, "etObjNum")->SetText("0123");
    rig.Sim().ClearRecords();
    RunPageCommand(rig, "tbtnWrite");
    EXPECT_EQ(rig.Sim().Value("object"), "0123");
    for (const std::string& line : rig.Sim().UnitLines())
        EXPECT_NE(line.rfind("+IPport", 0), 0u) << "the GPRS page was written: " << line;

    // Choosing another node still shows that page and acts on it.
    Tree(rig)->SetSelected(Node(rig, "Питание"));
    EXPECT_EQ(rig.PageOnTop(), rig.Page("TformPower"));
    EXPECT_EQ(rig.Main()->CurrentPage(), rig.Page("TformPower"));
    Tree(rig)->SetSelected(Node(rig, "Общие"));
    EXPECT_EQ(rig.PageOnTop(), common);
    EXPECT_EQ(rig.Main()->CurrentPage(), common);
}
