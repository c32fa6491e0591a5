// The dialogs the program shows through Qt (file dialogs, message boxes) start wholly on the
// screen, frame and title bar included, on screens as small as the dialogs and under a panel;
// a message dialog given a corner starts there, kept on the screen; a file dialog that grows to
// show its columns stays on it. Such a dialog too large for the screen's centre had its window
// put where Qt meant its frame to go, the title bar above the screen.

#include "FormsTestSupport.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Monitors.h"
#include "tests/support/TestTempPath.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace formstest;

namespace {

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// The dialog's window with its frame lies inside the work area, and the frame is there to count
// (the offscreen platform frames its windows too).
::testing::AssertionResult WhollyOn(const QWidget* dialog, const TRect& area) {
    const QRect frame = dialog->frameGeometry();
    const QRect work(area.Left, area.Top, area.Width(), area.Height());
    if (frame == dialog->geometry())
        return ::testing::AssertionFailure() << "no frame round the dialog";
    if (!work.contains(frame))
        return ::testing::AssertionFailure() << "at " << Text(frame) << " on " << Text(work);
    return ::testing::AssertionSuccess();
}

// A file dialog's folder is read by another thread; its rows are there once it has been read.
bool FolderListed(const QWidget& dialog) {
    const auto* view = dialog.findChild<QTreeView*>("treeView");
    return view == nullptr || view->model()->rowCount(view->rootIndex()) > 0;
}

// Runs `open`, which shows a real dialog (no hook answers it); `look` sees the dialog's window
// as it shows and again once it has settled: `settled` holds and the window has kept its place
// and size for a while (a busy machine reads a folder late), and then the dialog is closed.
void WatchDialog(const std::function<void()>& open,
                 const std::function<bool(const QWidget&)>& settled,
                 const std::function<void(const QWidget&, bool settled)>& look) {
    constexpr int kQuietMs = 300;
    constexpr int kLongestMs = 15000;
    const TFileDialogHook files = SetFileDialogHook(nullptr);
    const TMessageDlgHook dialogs = SetMessageDlgHook(nullptr);
    const TMessageBoxHook boxes = SetMessageBoxHook(nullptr);
    bool seen = false;
    QElapsedTimer sinceShown, sinceMoved;
    QRect last;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        if (dialog->frameGeometry() != last) {
            last = dialog->frameGeometry();
            sinceMoved.restart();
        }
        const bool quiet = sinceMoved.elapsed() >= kQuietMs && settled(*dialog);
        if (!quiet && sinceShown.elapsed() < kLongestMs)
            return;
        poll.stop();
        look(*dialog, true);
        dialog->reject();
    });
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no dialog";
            return;
        }
        seen = true;
        look(*dialog, false);
        last = dialog->frameGeometry();
        sinceShown.start();
        sinceMoved.start();
        poll.start();
    });
    open();
    EXPECT_TRUE(seen);
    SetFileDialogHook(files);
    SetMessageDlgHook(dialogs);
    SetMessageBoxHook(boxes);
}

struct TScreenCase {
    const char* name;
    TRect bounds;
    TRect work; // less a panel, where there is one
};

class DialogPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder whose long names make the file dialog's columns want more than its width (of
        // this test process alone: the cases run side by side).
        folder_ = TestTempPath("forms-dialog-placement");
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (const char* name :
             {"настройки автомобиля номер один до переустановки прошивки.ini", "журнал.txt"})
            std::ofstream(folder_ / name) << "x";
    }
    void TearDown() override {
        SetScreenMonitors({});
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

TEST_F(DialogPlacementTest, EveryDialogStartsWhollyOnTheScreen) {
    const TScreenCase screens[] = {
        {"1024x768", Bounds(0, 0, 1024, 768), Bounds(0, 0, 1024, 768)},
        {"1024x768 with a panel on top", Bounds(0, 0, 1024, 768), Bounds(0, 32, 1024, 736)},
        {"a panel on the left", Bounds(0, 0, 1280, 800), Rect(420, 0, 1280, 800)},
        {"smaller than the file dialog", Bounds(0, 0, 560, 400), Bounds(0, 0, 560, 400)},
    };
    struct TDialogCase {
        const char* name;
        std::function<void()> open;
    };
    const std::string folder = folder_.string();
    const TDialogCase dialogs[] = {
        {"save dialog",
         [&folder] {
             TSaveDialog save(nullptr);
             save.SetFilter("Настройки (*.ini)|*.ini|Все файлы (*.*)|*.*");
             save.SetInitialDir(folder);
             save.Execute();
         }},
        {"open dialog",
         [&folder] {
             TOpenDialog open(nullptr);
             open.SetFilter("Все файлы (*.*)|*.*");
             open.SetInitialDir(folder);
             open.Execute();
         }},
        {"message dialog",
         [] {
             MessageDlg("Сохранить настройки?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo});
         }},
        {"message box",
         [] {
             std::string text;
             for (int i = 0; i < 12; ++i)
                 text += "Устройство не ответило на запрос настроек страницы. ";
             Application->MessageBox(text, "Программа настройки", MB_OKCANCEL);
         }},
    };
    for (const TScreenCase& screen : screens) {
        TMonitorInfo monitor;
        monitor.BoundsRect = screen.bounds;
        monitor.WorkareaRect = screen.work;
        monitor.Primary = true;
        SetScreenMonitors({monitor});
        for (const TDialogCase& dialog : dialogs) {
            SCOPED_TRACE(std::string(screen.name) + ", " + dialog.name);
            WatchDialog(dialog.open, FolderListed, [&](const QWidget& shown, bool settled) {
                EXPECT_TRUE(WhollyOn(&shown, screen.work)) << (settled ? "settled" : "shown");
            });
        }
    }
}

// MessageDlgPos puts the dialog's window, frame included, at the corner asked for, moved onto
// the screen where the corner would leave part of it off.
TEST_F(DialogPlacementTest, AMessageDialogStartsAtItsCornerOnTheScreen) {
    TMonitorInfo monitor;
    monitor.BoundsRect = Bounds(0, 0, 1024, 768);
    monitor.WorkareaRect = Bounds(0, 32, 1024, 736);
    monitor.Primary = true;
    SetScreenMonitors({monitor});
    struct Case {
        int x, y;
        bool whereAsked;
    } cases[] = {{100, 200, true}, {0, 0, false}, {5000, 5000, false}, {-300, 400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        WatchDialog([&] { MessageDlgPos("Прочитать?", mtConfirmation, {mbOK}, 0, c.x, c.y); },
                    FolderListed,
                    [&](const QWidget& shown, bool) {
                        EXPECT_TRUE(WhollyOn(&shown, monitor.WorkareaRect));
                        if (c.whereAsked) {
                            EXPECT_EQ(shown.frameGeometry().topLeft(), QPoint(c.x, c.y));
                        }
                    });
    }
}

} // namespace

// A dialog starts on the monitor of the form it is shown over, centred in that monitor's work
// area, not on the primary monitor.
TEST_F(DialogPlacementTest, ADialogStartsOnTheMonitorOfItsForm) {
    TMonitorInfo primary;
    primary.BoundsRect = Bounds(0, 0, 1024, 768);
    primary.WorkareaRect = primary.BoundsRect;
    primary.Primary = true;
    TMonitorInfo second;
    second.BoundsRect = Bounds(1024, 0, 1280, 1024);
    second.WorkareaRect = Bounds(1024, 40, 1280, 984);
    SetScreenMonitors({primary, second});

    auto* form = TCustomForm::Create<TForm>(nullptr);
    form->SetBounds(1400, 300, 500, 400);
    form->Show();

    const std::string folder = folder_.string();
    struct Case {
        std::function<void()> open;
        bool grows; // a file dialog widens to show its columns
    } cases[] = {
        {[] {
             MessageDlg("Сохранить настройки?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo});
         },
         false},
        {[&folder] {
             TOpenDialog open(nullptr);
             open.SetInitialDir(folder);
             open.Execute();
         },
         true},
    };
    const QRect work(second.WorkareaRect.Left, second.WorkareaRect.Top, second.WorkareaRect.Width(),
                     second.WorkareaRect.Height());
    for (const Case& c : cases) {
        // The form is active again once the dialog before has closed, as a window manager makes it.
        form->Handle()->activateWindow();
        ASSERT_TRUE(WaitUntil([form] { return form->Active(); }, 2000));
        int shownWidth = 0, settledWidth = 0;
        // Looked at as it shows and once a file dialog has grown: centred both times.
        const auto grown = [&](const QWidget& dialog) {
            return !c.grows || dialog.frameGeometry().width() > shownWidth;
        };
        WatchDialog(c.open, grown, [&](const QWidget& shown, bool settled) {
            SCOPED_TRACE(settled ? "settled" : "shown");
            EXPECT_TRUE(WhollyOn(&shown, second.WorkareaRect));
            const QRect frame = shown.frameGeometry();
            EXPECT_LE(std::abs(frame.center().x() - work.center().x()), 1);
            EXPECT_LE(std::abs(frame.center().y() - work.center().y()), 1);
            (settled ? settledWidth : shownWidth) = frame.width();
        });
        EXPECT_EQ(settledWidth > shownWidth, c.grows) << shownWidth << " -> " << settledWidth;
    }
    delete form;
}
