// The main window's log memo against a simulated unit: the lines of each exchange (replies with
// their line breaks in them) scroll into view and the scroll bar follows, unless the operator has
// scrolled up to read; the wheel and a drag of the bar move the view.

#include "app/mainwin/FormMain.h"
#include "controls/memo/FrMemo.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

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

// "Сохранить" under the log writes what the log shows, each line ended by CR LF: no CR CR LF
// after a reply, no empty line.
TEST(MainWindowLog, ASavedLogHasCrLfLineEnds) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    ReadPage(rig);
    const std::string file = rig.Folder() + "журнал";
    SetFileDialogHook([&](const TFileDialogRequest&) {
        TFileDialogAnswer answer;
        answer.Accepted = true;
        answer.Files = {file};
        return answer;
    });
    dynamic_cast<TControl*>(rig.Main()->FindComponent("FrButton1"))->Click();
    SetFileDialogHook({});
    const std::string bytes = ReadFile(file + ".txt");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
    EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos) << "no empty line";
    size_t lines = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            ASSERT_EQ(bytes[i + 1], '\n') << "a lone CR at " << i;
        }
        if (bytes[i] == '\n') {
            ASSERT_EQ(bytes[i - 1], '\r') << "a lone LF at " << i;
            ++lines;
        }
    }
    EXPECT_GT(lines, rig.MemoLines().size()) << "the replies' own lines are lines of the file";
    EXPECT_NE(bytes.find("@com->: v>REV 07.503.090\r\nOK\r\n"), std::string::npos);
}
