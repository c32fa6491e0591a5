/*
 * Tests for the dialog button bar: where it places its OK, Cancel and Help buttons in a row or a
 * column, how Enter and Escape close a modal form through them, how button actions and the bar's
 * click events are ordered, what bar-level looks it passes on to its buttons, and how it reads and
 * writes its text description. Most tests share the fixture's form; MakeBar sets the client width
 * before creating the bar, so the bottom-aligned bar takes that width and the coordinates below
 * can be computed from it.
 */
#include "controls/buttons/FrDialogButtons.h"

#include "ButtonsTestSupport.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/CustomAction.h"
#include "platform/stdctrls/Edit.h"

#include <gtest/gtest.h>

namespace {

using namespace buttontest;

// Bounds of one of the bar's buttons; the tests use index 1 for OK, 2 for Cancel and 3 for Help,
// as the captions checked below show.
TRect Of(TFrDialogButtons* bar, int index) {
    return bar->Button(index)->BoundsRect();
}

class FrDialogButtonsTest : public FormFixture {
protected:
    // The default width of 643 is the one every hard-coded coordinate in these tests is computed
    // from.
    TFrDialogButtons* MakeBar(int width = 643) {
        form->SetClientWidth(width);
        return MakeWithWidget<TFrDialogButtons>();
    }
};

TEST_F(FrDialogButtonsTest, StartsAsABottomRowOfOkAndCancel) {
    TFrDialogButtons* bar = MakeBar();
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->Height(), 36);
    EXPECT_EQ(bar->Width(), 643);
    EXPECT_EQ(bar->Top(), form->ClientHeight() - 36);
    EXPECT_EQ(bar->ButtonCaption(1), "OK");
    EXPECT_EQ(bar->ButtonCaption(2), "Cancel");
    EXPECT_EQ(bar->ButtonCaption(3), "&Help");
    EXPECT_EQ(bar->ButtonModalResult(1), mrOk);
    EXPECT_EQ(bar->ButtonModalResult(2), mrCancel);
    EXPECT_TRUE(bar->OKDefault());
    EXPECT_TRUE(bar->CancelCancel());
    EXPECT_FALSE(bar->ButtonVisible(3));

    // The row is laid out from the right edge: 75-wide buttons with an 8-pixel gap and margin put
    // Cancel at 643 - 8 - 75 = 560 and OK at 560 - 83 = 477. The hidden Help button has empty
    // bounds.
    EXPECT_EQ(Of(bar, 2), Bounds(560, 6, 75, 25));
    EXPECT_EQ(Of(bar, 1), Bounds(477, 6, 75, 25));
    EXPECT_EQ(Of(bar, 3), Bounds(0, 0, 0, 0));
    // Showing Help moves the others left by 83.
    bar->SetButtonVisible(3, true);
    // Help takes the rightmost slot and each of the others moves one slot of 75 + 8 to the left.
    EXPECT_EQ(Of(bar, 3), Bounds(560, 6, 75, 25));
    EXPECT_EQ(Of(bar, 2), Bounds(477, 6, 75, 25));
    EXPECT_EQ(Of(bar, 1), Bounds(394, 6, 75, 25));
    // A wider OK button and a narrower bar.
    bar->SetButtonWidth(1, 100);
    form->SetClientWidth(400);
    // At width 400, Help is at 400 - 83 = 317 and Cancel at 317 - 83 = 234. The 100-wide OK button
    // is at 234 - 8 - 100 = 126.
    EXPECT_EQ(Of(bar, 3), Bounds(317, 6, 75, 25));
    EXPECT_EQ(Of(bar, 1), Bounds(126, 6, 100, 25));
    // Indexes other than 1..3 read empty and write nothing.
    bar->SetButtonCaption(4, "x");
    // Index 4 was written above, but it is out of range, so nothing is stored and 0 and -1 read
    // back empty, zero, false or null.
    EXPECT_EQ(bar->ButtonCaption(0), "");
    EXPECT_EQ(bar->ButtonWidth(4), 0);
    EXPECT_FALSE(bar->ButtonVisible(-1));
    EXPECT_EQ(bar->Button(4), nullptr);
}

TEST_F(FrDialogButtonsTest, ColumnLayouts) {
    TFrDialogButtons* bar = MakeBar();
    bar->SetButtonVisible(3, true);
    bar->SetAlign(alLeft);
    // In a column the width is the widest visible button plus 6 on each side (75 + 12). Tops start
    // at 8 and step by 25 + 8: 8, 41, 74.
    EXPECT_EQ(bar->Width(), 87);
    EXPECT_EQ(Of(bar, 1), Bounds(6, 8, 75, 25));
    EXPECT_EQ(Of(bar, 2), Bounds(6, 41, 75, 25));
    EXPECT_EQ(Of(bar, 3), Bounds(6, 74, 75, 25));
    // Without OK, Cancel moves to the top and Help follows it.
    bar->SetButtonVisible(1, false);
    EXPECT_EQ(Of(bar, 2), Bounds(6, 8, 75, 25));
    EXPECT_EQ(Of(bar, 3), Bounds(6, 41, 75, 25));
    EXPECT_EQ(Of(bar, 1), Bounds(0, 0, 0, 0));
    // The widest visible button sets the width; none visible leaves 12.
    bar->SetButtonWidth(3, 90);
    // The width is now the widest visible button, Help at 90, plus 12, which gives 102.
    EXPECT_EQ(bar->Width(), 102);
    bar->SetButtonVisible(2, false);
    bar->SetButtonVisible(3, false);
    EXPECT_EQ(bar->Width(), 12);
    // Back to a row: the height is the button height and 11.
    bar->SetAlign(alTop);
    // As a row again, the height is 25 + 11. A top-aligned bar sits at 0.
    EXPECT_EQ(bar->Height(), 36);
    EXPECT_EQ(bar->Top(), 0);
}

TEST_F(FrDialogButtonsTest, ClicksFireTheBarsEventsAndCloseAModalForm) {
    // A separate form is created because ShowModal is needed and it is freed by hand at the end.
    // The edit holds the focus, so each key reaches a control that is not a button, and the bar's
    // default or cancel button has to answer it.
    auto* dialog = new TForm(nullptr);
    dialog->SetBounds(0, 0, 400, 150);
    auto* edit = new TEdit(dialog);
    edit->SetParent(dialog);
    auto* bar = new TFrDialogButtons(dialog);
    bar->SetParent(dialog);
    std::string log;
    bar->OnClickOk = [&](TObject* sender) { log += sender == bar ? "ok;" : "?"; };
    bar->OnClickCancel = [&](TObject* sender) { log += sender == bar ? "cancel;" : "?"; };
    bar->OnClickHelp = [&](TObject* sender) { log += sender == bar ? "help;" : "?"; };
    struct Step {
        int key;
        TModalResult result;
        const char* log;
    };
    for (const Step& step :
         {Step{Qt::Key_Return, mrOk, "ok;"}, Step{Qt::Key_Escape, mrCancel, "ok;cancel;"}}) {
        // The hook runs once the modal loop starts and sends the key. The previous hook is put
        // back after each step so that later modal calls are not affected.
        TModalHook previous = SetModalHook([&](TCustomForm*) {
            edit->SetFocus();
            SendKey(edit->Handle(), step.key);
        });
        EXPECT_EQ(dialog->ShowModal(), step.result);
        EXPECT_EQ(log, step.log);
        SetModalHook(previous);
    }
    // Hiding Cancel hands Escape to OK; showing it again takes it back.
    bar->SetButtonVisible(2, false);
    // Now that OK is the cancel button, Escape closes the form with OK's result, mrOk, and adds
    // "ok;" to the log.
    EXPECT_TRUE(bar->Button(1)->Cancel());
    TModalHook previous = SetModalHook([&](TCustomForm*) {
        edit->SetFocus();
        SendKey(edit->Handle(), Qt::Key_Escape);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    SetModalHook(previous);
    bar->SetButtonVisible(2, true);
    EXPECT_FALSE(bar->Button(1)->Cancel());
    // Help closes nothing but tells the bar.
    bar->SetButtonVisible(3, true);
    bar->Button(3)->Click();
    EXPECT_EQ(log, "ok;cancel;ok;help;");
    // The dialog has no owner, so it has to be freed explicitly.
    dialog->Free();
}

// Each button's action runs before the bar's event of that button; a button without one fires
// the event alone. The action of a button reads and writes through the bar.
TEST_F(FrDialogButtonsTest, ButtonActionsRunBeforeTheBarsEvents) {
    TFrDialogButtons* bar = MakeBar();
    std::string log;
    bar->OnClickOk = [&](TObject*) { log += "OnClickOk;"; };
    bar->OnClickCancel = [&](TObject*) { log += "OnClickCancel;"; };
    bar->OnClickHelp = [&](TObject*) { log += "OnClickHelp;"; };
    auto* okAction = new TAction(form);
    // The action's caption replaces the OK button's caption, as the check below shows.
    okAction->SetCaption("Записать");
    okAction->OnExecute = [&](TObject* sender) {
        auto* a = static_cast<TBasicAction*>(sender);
        // The action reports the OK button, not the bar, as the component that executed it.
        log += a->ActionComponent() == bar->Button(1) ? "ok action;" : "?;";
    };
    auto* helpAction = new TAction(form);
    helpAction->OnExecute = [&](TObject*) { log += "help action;"; };
    // The OK action is set through the published property name and the Help action through the
    // indexed setter; each is then read back the other way.
    SetObjectProp(bar, "ActionOk", okAction);
    bar->SetButtonAction(3, helpAction);
    EXPECT_EQ(GetObjectProp(bar, "ActionOk"), okAction);
    EXPECT_EQ(bar->ButtonAction(3), helpAction);
    EXPECT_EQ(bar->ButtonAction(2), nullptr);
    EXPECT_EQ(bar->ButtonAction(4), nullptr);
    EXPECT_EQ(bar->ButtonCaption(1), "Записать") << "the action gives the OK button its caption";
    for (int i = 1; i <= 3; ++i)
        bar->Button(i)->Click();
    // For each of the three buttons, the action comes first and then the bar's event. Cancel has
    // no action, so only its event appears.
    EXPECT_EQ(log, "ok action;OnClickOk;OnClickCancel;help action;OnClickHelp;");
    // A disabled action runs nothing; the bar's event still fires.
    log.clear();
    okAction->SetEnabled(false);
    // The disabled action disables the linked OK button. Clicking it still fires OnClickOk but not
    // the action.
    EXPECT_FALSE(bar->ButtonEnabled(1));
    bar->Button(1)->Click();
    EXPECT_EQ(log, "OnClickOk;");
    // A freed action leaves the button.
    helpAction->Free();
    // Freeing the action clears the button's reference to it, so the getter returns null.
    EXPECT_EQ(bar->ButtonAction(3), nullptr);
}

TEST_F(FrDialogButtonsTest, ForwardedLooksAndGlyphs) {
    TFrDialogButtons* bar = MakeBar();
    // Each bar-level setter is applied to all three buttons.
    bar->SetButtonColor(static_cast<TColor>(0xF0F4F4));
    bar->SetButtonFrameColor(static_cast<TColor>(0x743C00));
    bar->SetHotTrack(true);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(bar->Button(i)->Color(), static_cast<TColor>(0xF0F4F4));
        EXPECT_EQ(bar->Button(i)->FrameColor(), static_cast<TColor>(0x743C00));
        EXPECT_TRUE(bar->Button(i)->HotTrack());
    }
    EXPECT_TRUE(bar->HotTrack());
    // The hover colour is kept without a repaint: what is shown changes at the next paint.
    TFrBitBtn* ok = bar->Button(1);
    // Hovering makes OK paint in its hot-track colour. Because the colour change alone does not
    // repaint, the picture only turns red after Invalidate; the earlier picture has a different
    // colour at pixel (2, 22).
    SendEnter(ok);
    auto before = Grab(ok);
    bar->SetHotTrackColor(clRed);
    EXPECT_EQ(ok->HotTrackColor(), clRed);
    ok->Invalidate();
    EXPECT_EQ(At(*Grab(ok), 2, 22), ColorToRGB(clRed));
    EXPECT_NE(At(*before, 2, 22), ColorToRGB(clRed));

    bar->SetShowGlyphs(true);
    for (int i = 1; i <= 3; ++i) {
        // A 32-wide glyph with two cells gives each cell 16 pixels.
        EXPECT_EQ(bar->Button(i)->Glyph()->Width(), 32);
        EXPECT_EQ(bar->Button(i)->NumGlyphs(), 2);
    }
    // Clearing the glyphs keeps the cell count (an empty glyph divides nothing).
    bar->SetShowGlyphs(false);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(bar->Button(i)->Glyph()->Empty());
        EXPECT_EQ(bar->Button(i)->NumGlyphs(), 2);
    }
    // Paints the bar once more with the glyphs cleared; the picture is not compared.
    Grab(bar);
}

TEST_F(FrDialogButtonsTest, DividerOnTheSideFacingTheDialog) {
    TFrDialogButtons* bar = MakeBar(300);
    bar->SetShowDivider(true);
    auto img = Grab(bar);
    // A groove along the top of a bottom bar: shadow over highlight.
    EXPECT_EQ(At(*img, 20, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(*img, 20, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(*img, 20, 34), ColorToRGB(clBtnFace));
    bar->SetAlign(alTop);
    img = Grab(bar);
    // When aligned to the top, the groove moves to the bottom edge: row 35 is the last row of 36.
    // Turning the divider off brings back plain face.
    EXPECT_EQ(At(*img, 20, 0), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(*img, 20, 35), ColorToRGB(clBtnHighlight));
    bar->SetShowDivider(false);
    EXPECT_EQ(At(*Grab(bar), 20, 35), ColorToRGB(clBtnFace));
}

TEST(FrDialogButtonsDescription, ReadsWritesBackAndRenders) {
    const char* text = R"(object dlgHex: TForm
  Left = 0
  Top = 0
  Width = 400
  Height = 120
  Caption = 'HEX'
  object DialogButtons1: TFrDialogButtons
    Left = 0
    Top = 84
    Width = 400
    Height = 36
    CaptionOk = 'OK'
    CaptionCancel = 'Отмена'
    CaptionHelp = '&Help'
    FrameFlat = True
    ModalResultOk = 1
    ModalResultCancel = 2
    ModalResultHelp = 0
    ShowHelpButton = True
    WidthCancel = 90
    TabOrder = 0
  end
end
)";
    auto* form = new TForm(nullptr);
    ReadComponentDescription(text, form);
    // FindComponent returns a plain component, so it is cast. ASSERT stops the test before a null
    // is used.
    auto* bar = static_cast<TFrDialogButtons*>(form->FindComponent("DialogButtons1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ButtonCaption(2), "Отмена");
    // FrameFlat in the description is read as HotTrack.
    EXPECT_TRUE(bar->HotTrack());
    EXPECT_TRUE(bar->ButtonVisible(3));
    // Help is at 400 - 83 = 317. Cancel, 90 wide, ends 8 before it, so its left edge is 317 - 8 -
    // 90 = 219, written as 400 - 83 - 98.
    EXPECT_EQ(Of(bar, 2), Bounds(400 - 83 - 98, 6, 90, 25));

    // The written text holds the non-default properties and HotTrack in place of FrameFlat.
    const std::string written = ComponentToText(form);
    for (const char* present :
         {"CaptionOk = 'OK'", "CaptionHelp = '&Help'", "ModalResultOk = 1", "ModalResultHelp = 0",
          "ShowHelpButton = True", "WidthCancel = 90", "HotTrack = True"})
        EXPECT_NE(written.find(present), std::string::npos) << present << "\n" << written;
    // The search starts at the bar's own name, so properties of the form itself do not count. The
    // inner buttons are not written as child objects, and default values such as Align are left
    // out.
    for (const char* absent : {"FrameFlat", "WidthOk", "ShowOKButton", "EnableOk", "Align",
                               "BorderOuter", "ButtonColor", "object ", "TFrBitBtn"})
        EXPECT_EQ(written.find(absent, written.find("DialogButtons1")), std::string::npos)
            << absent << "\n"
            << written;
    auto* again = new TForm(nullptr);
    ReadComponentDescription(written, again);
    // Reading the written text and writing it again gives the same text, so the description
    // round-trips.
    EXPECT_EQ(ComponentToText(again), written);
    again->Free();

    form->Show();
    auto img = Grab(form);
    Snapshot(*img);
    form->Free();
}

} // namespace

namespace {

// A dialog read from its description answers Enter and Escape through its bar before any control
// of it has had the focus.
TEST(FrDialogButtonsDescription, DescribedDialogAnswersEnterAndEscapeAtOnce) {
    const char* text = R"(object dlgHex: TForm
  Width = 300
  Height = 100
  object DialogButtons1: TFrDialogButtons
    Width = 300
    Height = 36
    CaptionOk = 'OK'
    CaptionCancel = 'Cancel'
    CaptionHelp = '&Help'
    ModalResultOk = 1
    ModalResultCancel = 2
    ModalResultHelp = 0
  end
end
)";
    // Each key gets a fresh dialog read from the text, because ShowModal closes the dialog that
    // ran.
    for (auto [key, expected] : {std::pair{Qt::Key_Return, mrOk}, {Qt::Key_Escape, mrCancel}}) {
        auto* dialog = new TForm(nullptr);
        ReadComponentDescription(text, dialog);
        auto* bar = static_cast<TFrDialogButtons*>(dialog->FindComponent("DialogButtons1"));
        // Straight after reading, OK is already the active default button.
        EXPECT_TRUE(bar->Button(1)->Active());
        TModalHook previous = SetModalHook([&, key = key](TCustomForm*) {
            // The hook clears the active control and sends the key to the dialog itself, so no
            // control has had the focus.
            dialog->SetActiveControl(nullptr);
            SendKey(dialog->Handle(), key);
        });
        EXPECT_EQ(dialog->ShowModal(), expected);
        SetModalHook(previous);
        dialog->Free();
    }
}

} // namespace
