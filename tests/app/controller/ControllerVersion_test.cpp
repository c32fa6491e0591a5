// The connect sequence's version read: the unit's version text is kept by the connection, and
// shown in the status bar, only when it was read and is a current version.

#include "app/controller/ConnectionClock.h"
#include "app/controller/Controller.h"
#include "app/queue/OutArray.h"
#include "app/queue/OutElements.h"
#include "device/ComPortWorker.h"
#include "tests/app/support/FastClock.h"
#include "tests/app/support/OffUserInterface.h"
#include "tools/unitsim/UnitSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The status texts the connect queued, in order.
std::vector<std::string> QueuedStatusTexts(TOutArray& queue) {
    std::vector<std::string> texts;
    TOutElement* element = nullptr;
    while (queue.Pending() > 0)
        if (queue.Take(element) == okStatusPanel)
            texts.push_back(static_cast<TStatusOut*>(element)->Text);
    return texts;
}

TEST(ControllerVersion, TheVersionTextIsKeptOnlyWhenReadAndCurrent) {
    const struct {
        const char* Version;
        bool Connects;
        const char* Kept; // the connection's version text after the connect
    } cases[] = {
        {"REV 07.503.090", true, "REV 07.503.090"},
        {"REV 07.503.088_p", true, "REV 07.503.088_p"},
        // Its numbers parse (shell 503), yet it is no current version: the connect fails.
        {"REV 06.503.090", false, ""},
        // A shell the program does not work with is a current version all the same.
        {"REV 07.502.090", false, "REV 07.502.090"},
        {"REV 07.", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        TUnitSimOptions options;
        options.Pacing = false;
        TUnitSim sim(options);
        sim.SetVersion(c.Version);
        sim.Start();
        apptest::TFastClock<10> fast;
        TConnectionClock clock(fast);
        TComPortWorker port(sim.Path(), false, nullptr);
        port.SetClock(clock);
        port.Reopen();
        TOutArray queue;
        TControllerView view;
        view.Queue = &queue;
        TConnectChoice choice;
        choice.Port = sim.Path();
        auto controller = std::make_unique<TController>(nullptr, port, choice, view, clock);
        bool connected = false;
        apptest::RunOffUserInterface([&] { connected = controller->Connect(); });
        EXPECT_EQ(connected, c.Connects);
        EXPECT_EQ(controller->Firmware().VersionText, c.Kept);
        const std::vector<std::string> status = QueuedStatusTexts(queue);
        EXPECT_EQ(std::count(status.begin(), status.end(), std::string(c.Version)),
                  *c.Kept != '\0' ? 1 : 0);
        controller.reset();
        sim.Stop();
    }
}

} // namespace
