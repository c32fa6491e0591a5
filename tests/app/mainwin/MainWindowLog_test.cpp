// The main window's log memo against a simulated unit: the lines of each exchange (replies with
// their line breaks in them) scroll into view and the scroll bar follows, unless the operator has
// scrolled up to read; the wheel and a drag of the bar move the view; the saved log, and a log
// that cannot be saved.

#include "app/mainwin/FormMain.h"
#include "controls/memo/FrMemo.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace mwtest;

namespace {

// Reads the shown page and waits until the exchange has ended and its lines are in the log.
void ReadPage(TWindowRig& rig) {
    const size_t before = rig.MemoLines().size();
    rig.ClickTool("tbtnRead");
    ASSERT_TRUE(PumpUntil(
        [&] { return rig.ToolEnabled("tbtnRead") && rig.MemoLines().size() > before + 4; }, 20000));
    PumpUntil([] { return false; }, 300); // the last lines of the exchange
}

// The last line of the log lies within the memo's view.
bool LastLineShown(QPlainTextEdit* w) {
    const QPoint bottomLeft(4, w->viewport()->height() - 4);
    return w->cursorForPosition(bottomLeft).block() == w->document()->lastBlock();
}

// "Сохранить" under the log, the save dialog answered with `file`.
void SaveLogAs(TWindowRig& rig, const std::string& file) {
    SetFileDialogHook([&](const TFileDialogRequest&) {
        TFileDialogAnswer answer;
        answer.Accepted = true;
        answer.Files = {file};
        return answer;
    });
    dynamic_cast<TControl*>(rig.Main()->FindComponent("FrButton1"))->Click();
    SetFileDialogHook({});
}

} // namespace

TEST(MainWindowLog, NewLinesScrollIntoViewUnlessTheOperatorScrolledUp) {
    TWindowRig rig;
    rig.Start();
    rig.Main()->SetBounds(0, 0, 1024, 768);
    ASSERT_TRUE(rig.Connect());
    ReadPage(rig);
    auto* memo = dynamic_cast<TFrMemo*>(rig.Main()->FindComponent("Memo1"));
    QPlainTextEdit* w = WidgetOf(memo);
    QScrollBar* bar = w->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the log fills more than its view";
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(LastLineShown(w));
    QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/app-snapshots"));
    EXPECT_FALSE(SaveSnapshot(rig.Main()->Handle()->grab().toImage(),
                              Q4_BINARY_DIR "/app-snapshots/main-window-log-follows.png")
                     .empty());

    // The wheel scrolls up; the next exchange leaves the operator's place alone.
    const QPointF inside(40, 20);
    QWheelEvent wheel(inside, w->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, 240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->viewport(), &wheel);
    const int reading = bar->value();
    EXPECT_LT(reading, bar->maximum());
    const int top = memo->TopLine();
    ReadPage(rig);
    EXPECT_EQ(bar->value(), reading);
    EXPECT_EQ(memo->TopLine(), top);
    EXPECT_FALSE(LastLineShown(w));

    // The bar dragged to its end: the log follows again.
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    bar->setSliderDown(false);
    ReadPage(rig);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(LastLineShown(w));
}

// "Сохранить" under the log writes what the log shows: each reply as it came from the unit, its
// line ends included (the version's value line, CR LF, "OK" and the CR the reply was taken with),
// then the memo's CR LF after each log line (before, the reply's last line end was dropped).
TEST(MainWindowLog, ASavedLogHoldsWhatTheUnitSent) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    ReadPage(rig);
    const std::string file = rig.Folder() + "журнал";
    SaveLogAs(rig, file);
    const std::string bytes = ReadFile(file + ".txt");
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes.find("@com->: v>REV 07.503.090\r\nOK\r\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("#com<-: +v\r\n"), std::string::npos);
    size_t lines = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n')
            ++lines;
    EXPECT_GT(lines, rig.MemoLines().size()) << "the replies' own lines are lines of the file";
}

// A log that cannot be saved is told in Russian, naming the file and the reason, and leaves no
// cut file and an older file as it was: a full disk (a link to "/dev/full", which refuses every
// byte as a full disk does), a folder that is not there, and a disk that takes only the first
// 4 KiB of a log of some 20,000 bytes (the process's file-size limit stops the write there, as a
// disk that fills up does).
TEST(MainWindowLog, ALogThatCannotBeSavedIsToldAndLeavesNoCutFile) {
    TWindowRig rig;
    rig.Start();
    TStrings* lines = dynamic_cast<TFrMemo*>(rig.Main()->FindComponent("Memo1"))->Lines();
    for (int i = 0; i < 250; ++i)
        lines->Add("01.02.2026 10:00:" + std::to_string(10 + i % 50) + " #com<-: +object запрос " +
                   std::to_string(i) + std::string(40, '.'));
    const std::string folder = rig.Folder() + "журналы/";
    ASSERT_TRUE(ForceDirectories(folder));
    const std::string full = folder + "полный диск.txt";
    ASSERT_EQ(::symlink("/dev/full", full.c_str()), 0);
    const std::string missing = folder + "нет такой папки/журнал.txt";
    const std::string old = folder + "журнал.txt";
    WriteFile(old, "01.01.2026 9:00:00 прежний журнал\r\n");

    std::vector<std::string> boxes;
    const auto save = [&](const std::string& file) {
        boxes.clear();
        // The dialog's question whether to replace a file is answered yes.
        const TMessageBoxHook previous = SetMessageBoxHook([&](const TMessageBoxRequest& r) {
            if (r.Text.find("уже существует") != std::string::npos)
                return IDYES;
            boxes.push_back(r.Text);
            return IDOK;
        });
        SaveLogAs(rig, file);
        SetMessageBoxHook(previous);
        return boxes.empty() ? std::string() : boxes.back();
    };
    const auto notSaved = [](const std::string& file, const std::string& reason) {
        return "Журнал не сохранён в файл «" + file + "»: " + reason + ".";
    };

    EXPECT_EQ(save(full), notSaved(full, "на диске нет места для файла «/dev/full»"));
    struct stat device {};
    ASSERT_EQ(::stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode)) << "the device stays a device";

    EXPECT_EQ(save(missing), notSaved(missing, "папка «" + folder + "нет такой папки» не найдена"));
    EXPECT_FALSE(DirectoryExists(folder + "нет такой папки"));

    // The file-size limit binds the superuser too.
    std::string cut;
    {
        const TFileSizeLimit fullDisk(4096);
        ASSERT_TRUE(fullDisk.Set());
        cut = save(old);
    }
    EXPECT_TRUE(StartsWith(cut, "Журнал не сохранён в файл «" + old + "»: ")) << cut;
    EXPECT_EQ(ReadFile(old), "01.01.2026 9:00:00 прежний журнал\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"журнал.txt", "полный диск.txt"}))
        << "no temporary or cut file left";

    // With room the whole log is written over the old one.
    EXPECT_EQ(save(old), "");
    EXPECT_GT(ReadFile(old).size(), 20000u);
    EXPECT_NE(ReadFile(old).find(Utf8ToCp1251("запрос 249.")), std::string::npos);
}
