#include "platform/stdctrls/ProgressBar.h"
#include "platform/stdctrls/StatusBar.h"

#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using StatusBarTest = FormFixture;

TEST_F(StatusBarTest, ProgressBarAndStatusBar) {
    auto* pb = Make<TProgressBar>();
    pb->SetMax(50);
    pb->SetPosition(70);
    EXPECT_EQ(pb->Position(), 50);
    pb->SetStep(20);
    pb->SetPosition(40);
    pb->StepIt();
    EXPECT_EQ(pb->Position(), 9) << "wraps past Max";

    auto* sb = Make<TStatusBar>();
    for (int w : {60, 80, 120, 200})
        sb->Panels()->Add()->SetWidth(w);
    sb->Panels()->Items(0)->SetText("Com-порт:");
    EXPECT_EQ(sb->PanelRect(1).Left, 62);
    EXPECT_EQ(sb->PanelRect(2).Left, 62 + 82);
    EXPECT_EQ(sb->Width(), form->ClientWidth()) << "aligned to the bottom";
    EXPECT_EQ(sb->PanelRect(3).Right, sb->Width()) << "the last panel takes the rest";
}

// With AutoHint the bar shows the application's hint (a menu entry's, a control's under the
// mouse) across its whole width, and its panels again once the hint is gone; without AutoHint
// the hint passes it by.
TEST_F(StatusBarTest, AutoHintShowsTheApplicationsHintOverThePanels) {
    auto* sb = Make<TStatusBar>();
    sb->SetBounds(0, 0, 400, 22);
    for (int w : {60, 80, 120, 200})
        sb->Panels()->Add()->SetWidth(w);
    sb->Panels()->Items(0)->SetText("COM9");
    TCustomForm* savedMain = Application->MainForm();
    Application->SetMainForm(form);
    const auto picture = [&] { return sb->Handle()->grab().toImage(); };
    const QImage panels = picture();

    Application->SetHint("Обновление прошивки не предлагается.");
    EXPECT_EQ(sb->HintText(), "");
    const QImage unfollowed = picture();
    sb->SetAutoHint(true);
    Application->SetHint("Обновление прошивки не предлагается. Нет файла firmware-503.088.txt");
    EXPECT_EQ(sb->HintText(),
              "Обновление прошивки не предлагается. Нет файла firmware-503.088.txt");
    const QImage hinted = picture();
    Application->SetHint("");
    EXPECT_EQ(sb->HintText(), "");
    const QImage back = picture();
    Application->SetMainForm(savedMain);

    EXPECT_EQ(unfollowed, panels);
    EXPECT_NE(hinted, panels);
    EXPECT_EQ(back, panels);
    EXPECT_EQ(sb->Panels()->Items(0)->Text(), "COM9") << "the panels keep their texts";
    // The hint is drawn where the second and third panels' frames were.
    const int x = sb->PanelRect(2).Left;
    bool frameGone = false;
    for (int y = 2; y < 22; ++y)
        frameGone = frameGone || hinted.pixel(x, y) != panels.pixel(x, y);
    EXPECT_TRUE(frameGone);
}

} // namespace
