// Reading and writing all pages through the main window against the simulated unit: the page in
// front, the selected tree node and the page the page buttons act on stay one page after a run,
// and a run's closing message names the pages and fields whose values did not go through.

#include "app/controller/Controller.h"
#include "app/controller/PageExchange.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "controls/tree/FrTreeView.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/TreeNodes.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"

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

TEST(MainWindowRuns, AValueThatDoesNotConvertIsAnErrorOfItsPageAndTheConnectionStands) {
    // A page writer that meets a value it cannot convert, as a page's number fields once did.
    const TPageExchange* phones = nullptr;
    TWindowRig rig;
    rig.Start();
    phones = FindPageExchange(*rig.Page("TformPhones"));
    const TPageExchange saved = phones != nullptr ? *phones : TPageExchange{};
    RegisterPageExchange("TformPhones", {saved.Read, [](TController&, TformIncl&) {
                                             throw EConvertError("'x1' is not a valid integer");
                                         }});
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"),
              "Запись настроек завершена с ошибками: Инженерные номера");
    EXPECT_TRUE(PumpUntil(
        [&] {
            return rig.LogHolds(
                "Значение на странице «Инженерные номера» не может быть передано устройству");
        },
        3000));
    EXPECT_TRUE(rig.Main()->Connected());
    EXPECT_TRUE(rig.ToolEnabled("tbtnDisconnect"));
    // The same page written alone: logged, and the connection still stands.
    ShowPageNode(rig, "Инженерные номера");
    RunPageCommand(rig, "tbtnWrite");
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(rig.Main()->Connected());
    EXPECT_TRUE(rig.ToolEnabled("tbtnDisconnect"));
    RegisterPageExchange("TformPhones", saved);
}
