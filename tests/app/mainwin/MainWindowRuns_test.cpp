// Reading and writing all pages through the main window against the simulated unit: the page in
// front, the selected tree node and the page the page buttons act on stay one page after a run,
// and a run's closing message names the pages and fields whose values did not go through.

#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "controls/tree/FrTreeView.h"
#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/TreeNodes.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tests/app/support/ScopedRegistrations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mwtest;

TEST(MainWindowRuns, AfterARunTheCommonPageIsShownSelectedAndActedOn) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    TformIncl* common = rig.Page("TformCommon");
    for (const char* tool : {"tbtnReadAll", "tbtnWriteAll"}) {
        // The engineer looks at the GPRS page, as a click on its node shows it.
        ShowPageNode(rig, "GPRS");
        ASSERT_EQ(rig.Main()->CurrentPage(), rig.Page("TformGPRS")) << tool;
        ASSERT_EQ(rig.PageOnTop(), rig.Page("TformGPRS")) << tool;
        RunAll(rig, tool);
        EXPECT_EQ(rig.PageOnTop(), common) << tool;
        ASSERT_NE(PageTree(rig)->Selected(), nullptr) << tool;
        EXPECT_EQ(PageTree(rig)->Selected()->Text(), "Общие") << tool;
        EXPECT_EQ(rig.Main()->CurrentPage(), common) << tool;
    }

    // Read all from the GPRS page, then the object number edited on the common page in front:
    // "Записать страницу" writes the common page, and the number reaches the unit.
    ShowPageNode(rig, "GPRS");
    RunAll(rig, "tbtnReadAll");
    ASSERT_NE(rig.Sim().Value("object"), "0123");
    rig.Control(common, "etObjNum")->SetText("0123");
    rig.Sim().ClearRecords();
    RunPageCommand(rig, "tbtnWrite");
    EXPECT_EQ(rig.Sim().Value("object"), "0123");
    for (const std::string& line : rig.Sim().UnitLines())
        EXPECT_NE(line.rfind("+IPport", 0), 0u) << "the GPRS page was written: " << line;

    // Choosing another node still shows that page and acts on it.
    ShowPageNode(rig, "Питание");
    EXPECT_EQ(rig.PageOnTop(), rig.Page("TformPower"));
    EXPECT_EQ(rig.Main()->CurrentPage(), rig.Page("TformPower"));
    ShowPageNode(rig, "Общие");
    EXPECT_EQ(rig.PageOnTop(), common);
    EXPECT_EQ(rig.Main()->CurrentPage(), common);
}

TEST(MainWindowRuns, ARunEndsSayingWhichPagesAndFieldsDidNotGoThroughInTheBoxAndTheLog) {
    struct Case {
        const char* tool;
        const char* refused;  // the unit refuses this request with "ERROR"
        const char* gprsPort; // typed into the GPRS page's port first (empty: left)
        std::string message;
    } cases[] = {
        {"tbtnWriteAll", "", "", "Запись настроек завершена"},
        {"tbtnReadAll", "", "", "Чтение настроек завершено"},
        {"tbtnWriteAll", "IPport", "",
         "Запись настроек завершена с ошибками: GPRS (Порт сервера для GPRS соединения)"},
        {"tbtnReadAll", "object", "",
         "Чтение настроек завершено с ошибками: Общие (Номер объекта)"},
        // The program's own refusal, on a page that is no longer in front when the run ends.
        {"tbtnWriteAll", "", "99999999",
         "Запись настроек завершена с ошибками: GPRS (Порт сервера для GPRS соединения)"},
    };
    for (const Case& c : cases) {
        TWindowRig rig;
        rig.Start();
        ASSERT_TRUE(rig.Connect()) << c.message;
        if (*c.gprsPort != '\0')
            rig.Control(rig.Page("TformGPRS"), "etPort")->SetText(c.gprsPort);
        TUnitFaults faults;
        faults.RefuseKeyword = c.refused;
        rig.Sim().SetFaults(faults);
        EXPECT_EQ(RunAll(rig, c.tool), c.message) << c.tool << " " << c.refused << c.gprsPort;
        EXPECT_EQ(apptest::Messages().size(), 1u) << c.message;
        // The log keeps the run's end, as the box told it.
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(c.message); }, 2000)) << c.message;
        EXPECT_TRUE(rig.Main()->Connected()) << c.message;
    }
}

// Write all meets a value that is no number on the GPRS page: the common page went whole, the
// GPRS page up to the value, nothing after it; the log names the value, the common page comes to
// the front, the closing box tells the write cut short by that field of the GPRS page (it named
// neither, over the common page), with what went and what did not, and then the connection ends.
// Before, the value was counted against its page, the run went on and the connection stayed.
TEST(MainWindowRuns, AValueThatIsNoNumberEndsWriteAllAfterItsClosingBox) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    rig.Control(rig.Page("TformGPRS"), "etPort")->SetText("7x");
    rig.Sim().ClearRecords();
    ShowPageNode(rig, "Питание");
    apptest::Messages().clear();
    // The field's label as the box shows over it: red, with the value's line as its hint.
    TColor marked = clWindowText;
    std::string why;
    {
        const apptest::TScopedHook<TMessageBoxHook> boxes(
            SetMessageBoxHook, [&](const TMessageBoxRequest& r) {
                apptest::Messages().push_back(r.Text);
                marked = LabelColour(rig, "TformGPRS", "lbetPort");
                why = PageLabel(rig, "TformGPRS", "lbetPort")->Hint();
                return 1; // IDOK
            });
        rig.ClickTool("tbtnWriteAll");
        ASSERT_TRUE(EndsDisconnected(rig));
    }
    EXPECT_EQ(marked, clRed);
    EXPECT_EQ(why, "Поле \"Порт сервера для GPRS соединения\": нужно целое число от 0 до 65535, "
                   "введено \"7x\"; значение не передано");
    ASSERT_EQ(apptest::Messages().size(), 1u);
    const std::string box = apptest::Messages()[0];
    EXPECT_TRUE(StartsWith(box,
                           "Запись настроек прервана: значение поля \"Порт сервера для GPRS "
                           "соединения\" на странице «GPRS» не может быть передано "
                           "устройству (нужно целое число от 0 до 65535, введено \"7x\"), и "
                           "соединение с устройством завершается. Записаны: Общие; GPRS (поля "))
        << box;
    EXPECT_NE(box.find("Не записаны: остальные поля страницы GPRS; Инженерные номера; Питание. С "
                       "ошибками: GPRS (Порт сервера для GPRS соединения)"),
              std::string::npos)
        << box;
    EXPECT_EQ(rig.PageOnTop(), rig.Page("TformCommon"));
    // On the line: the common page's last setting, the GPRS page's up to the port, nothing after.
    EXPECT_EQ(LinesStarting(rig, "+flagren").size(), 1u);
    EXPECT_EQ(LinesStarting(rig, "+IPadr").size(), 1u);
    for (const char* after : {"+IPport", "+servpswd", "+timegpres", "+ing", "+dontcharge"})
        EXPECT_TRUE(LinesStarting(rig, after).empty()) << after;
    EXPECT_NE(rig.Sim().FromPc().find("CABLE DISCONNECT"), std::string::npos);
    // The value is logged, then the box's text, then the connection's end.
    const std::vector<std::string> log = rig.MemoLines();
    const auto at = [&](const std::string& text) {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    };
    const int value = at("Поле \"Порт сервера для GPRS соединения\": нужно целое число от 0 до "
                         "65535, введено \"7x\"; значение не передано");
    ASSERT_GE(value, 0);
    EXPECT_LT(value, at("Запись настроек прервана"));
}
