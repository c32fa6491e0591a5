// The program's windows start wholly on the screen, their frames and title bars included, on
// screens from 1024 x 768 up, with no stored placement and with one stored on a larger screen or
// on a monitor that is gone: the main window and every dialog.

#include "app/connect/DlgConnect.h"
#include "app/mainwin/FormMain.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Monitors.h"
#include "platform/rtl/Files.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace mwtest;

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// The window with its frame lies inside the work area, and the window manager's frame is there
// to count (the offscreen platform frames its windows too).
::testing::AssertionResult WhollyOn(TCustomForm* form, const TRect& area) {
    QWidget* w = form->Handle();
    const QRect frame = w->frameGeometry();
    const QRect work(area.Left, area.Top, area.Width(), area.Height());
    if (!w->isVisible())
        return ::testing::AssertionFailure() << form->ClassName() << " is not shown";
    if (frame == w->geometry())
        return ::testing::AssertionFailure() << form->ClassName() << " has no frame";
    if (!work.contains(frame))
        return ::testing::AssertionFailure()
               << form->ClassName() << " at " << Text(frame) << " on " << Text(work);
    return ::testing::AssertionSuccess();
}

struct TScreenCase {
    const char* name;
    TRect bounds;
    TRect work; // less a panel, where there is one
};

struct TStoredCase {
    const char* name;
    std::string ini; // windows.ini, empty: none
};

// The placement the main window stored when it closed on a larger screen.
std::string Stored(int left, int top, int right, int bottom) {
    return "[formMainFormState]\r\nMaximized=0\r\nLeft=" + std::to_string(left) +
           "\r\nTop=" + std::to_string(top) + "\r\nRight=" + std::to_string(right) +
           "\r\nBottom=" + std::to_string(bottom) + "\r\nSaved=1\r\n";
}

class MainWindowPlacement : public ::testing::Test {
protected:
    void TearDown() override { SetScreenMonitors({}); }
};

TEST_F(MainWindowPlacement, EveryWindowStartsWhollyOnTheScreen) {
    const TScreenCase screens[] = {
        {"1024x768", Bounds(0, 0, 1024, 768), Bounds(0, 0, 1024, 768)},
        {"1024x768 with a panel on top", Bounds(0, 0, 1024, 768), Bounds(0, 32, 1024, 736)},
        {"1280x800", Bounds(0, 0, 1280, 800), Bounds(0, 0, 1280, 800)},
        {"1920x1080", Bounds(0, 0, 1920, 1080), Bounds(0, 0, 1920, 1040)},
    };
    const TStoredCase stored[] = {
        {"none", ""},
        {"from 2560x1440", Stored(600, 300, 2500, 1400)},
        {"from a monitor that is gone", Stored(2100, 150, 3300, 1050)},
    };
    for (const TScreenCase& screen : screens) {
        for (const TStoredCase& placement : stored) {
            SCOPED_TRACE(std::string(screen.name) + ", stored placement " + placement.name);
            TMonitorInfo monitor;
            monitor.BoundsRect = screen.bounds;
            monitor.WorkareaRect = screen.work;
            monitor.Primary = true;
            SetScreenMonitors({monitor});
            TWindowRig rig;
            if (!placement.ini.empty())
                WriteFile(rig.Folder() + "windows.ini", placement.ini);
            rig.Start();
            TformMain* main = rig.Main();
            PumpUntil([main] { return main->Handle()->isVisible(); }, 2000);
            EXPECT_TRUE(WhollyOn(main, screen.work));
            if (placement.ini.empty() && screen.work.Height() >= 1000) {
                EXPECT_EQ(main->Width(), 1024) << "fitted only where the screen is too small";
                EXPECT_EQ(main->Height(), 768);
            }

            // The dialogs the program made at its start (connection progress, About, the
            // flashing dialogs), each shown as the program shows it.
            std::vector<TCustomForm*> dialogs;
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (TCustomForm* form = Screen->Forms(i); form != main && form->Parent() == nullptr)
                    dialogs.push_back(form);
            EXPECT_EQ(dialogs.size(), 4u);
            for (TCustomForm* dialog : dialogs) {
                dialog->Show();
                EXPECT_TRUE(WhollyOn(dialog, screen.work));
                dialog->Hide();
            }
            // The connect dialog, made for the click.
            bool seen = false;
            rig.OnConnectDialog = [&](TdlgConnect& dialog) {
                seen = true;
                EXPECT_TRUE(WhollyOn(&dialog, screen.work));
                dialog.SetModalResult(mrCancel);
            };
            rig.ClickConnect();
            EXPECT_TRUE(seen);
        }
    }
}

// The log and its buttons keep their pane's height on every screen the window fits, from
// 800 x 600 up, in a fresh folder: the message boxes send the engineer to the log for details
// (before, at 800 x 600 the pages' pane kept its 540 pixels and the log had none).
TEST_F(MainWindowPlacement, TheLogShowsOnEveryScreenTheWindowFits) {
    for (const TRect& screen :
         {Bounds(0, 0, 800, 600), Bounds(0, 0, 1024, 768), Bounds(0, 0, 1920, 1080)}) {
        SCOPED_TRACE(std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()));
        TMonitorInfo monitor;
        monitor.BoundsRect = screen;
        monitor.WorkareaRect = screen;
        monitor.Primary = true;
        SetScreenMonitors({monitor});
        TWindowRig rig;
        rig.Start();
        TformMain* main = rig.Main();
        PumpUntil([main] { return main->Handle()->isVisible(); }, 2000);
        PumpUntil([] { return false; }, 200);
        EXPECT_TRUE(WhollyOn(main, screen));
        auto* memo = dynamic_cast<TWinControl*>(main->FindComponent("Memo1"));
        ASSERT_NE(memo, nullptr);
        QWidget* shown = memo->Handle();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_GE(shown->height(), 100);
        // Wholly inside the window's client area.
        const QRect inMain(shown->mapTo(main->Handle(), QPoint(0, 0)), shown->size());
        EXPECT_TRUE(main->Handle()->rect().contains(inMain))
            << Text(inMain) << " in " << Text(main->Handle()->rect());
        rig.Quit();
    }
}

} // namespace

namespace {

// The user's configuration folder for the length of a test.
class TConfigHome {
public:
    explicit TConfigHome(const std::string& folder) {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            old_ = old;
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~TConfigHome() {
        if (old_)
            setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

private:
    std::optional<std::string> old_;
};

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// A program whose folder cannot be written (here: a folder that is not there) keeps its window
// placement where it keeps "current.ini", the user's configuration folder, and finds it there at
// the next start.
TEST_F(MainWindowPlacement, APlacementLivesBesideCurrentIniWhenTheProgramsFolderCannotBeWritten) {
    TWindowRig rig;
    const std::string config = rig.Folder() + "config/";
    TConfigHome home(config);
    SetProgramFileName(rig.Folder() + "not-there/quorvan4");
    const std::string kept = config + "quorvan4/";
    rig.Start();
    rig.Main()->SetBounds(40, 30, 900, 700);
    rig.Main()->Close(); // as the engineer closes it: the placement is stored
    rig.Quit();
    EXPECT_TRUE(std::filesystem::exists(kept + "current.ini"));
    const std::string placement = FileText(kept + "windows.ini");
    EXPECT_NE(placement.find("[formMainFormState]"), std::string::npos) << placement;
    EXPECT_NE(placement.find("Saved=1"), std::string::npos) << placement;
    EXPECT_FALSE(std::filesystem::exists(rig.Folder() + "not-there"));
    EXPECT_FALSE(std::filesystem::exists("windows.ini")) << "the working folder";

    // The next start takes it from there.
    rig.Start();
    EXPECT_EQ(rig.Main()->Left(), 40);
    EXPECT_EQ(rig.Main()->Top(), 30);
    EXPECT_EQ(rig.Main()->Width(), 900);
    rig.Quit();
}
