// Tool buttons: following the tool bar, groups, the drop-down menu and its re-open guard, and
// the looks per state.
#include "ToolbarTestSupport.h"

#include "controls/paint/FrThemeElements.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/CustomAction.h"
#include "platform/forms/Menus.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "tests/controls/support/ThemeService.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cstdint>

namespace {

using namespace toolbartest;

class FrToolButtonTest : public ToolbarFixture {
protected:
    void SetUp() override {
        ToolbarFixture::SetUp();
        previousMenuHook_ = SetPopupMenuHook([this](TPopupMenu* menu, int x, int y) {
            ++menusShown_;
            menuAt_ = {x, y};
            EXPECT_NE(menu->PopupComponent(), nullptr);
            return static_cast<TMenuItem*>(nullptr);
        });
        previousClock_ = TFrToolButton::SetDropDownClock([this] { return now_; });
    }
    void TearDown() override {
        TFrToolButton::SetDropDownClock(previousClock_);
        SetPopupMenuHook(previousMenuHook_);
        ToolbarFixture::TearDown();
    }
    TPopupMenu* MakeMenu() {
        auto* menu = new TPopupMenu(form);
        auto* item = new TMenuItem(menu);
        item->SetCaption("Экспорт в Excel");
        menu->Items()->Add(item);
        return menu;
    }
    TCustomImageList* Images() {
        if (!images_)
            images_ = RedSquareImages();
        return images_.get();
    }

    int menusShown_ = 0;
    TPoint menuAt_{};
    std::uint64_t now_ = 1000;
    TPopupMenuHook previousMenuHook_;
    TFrDropDownClock previousClock_;
    std::unique_ptr<TCustomImageList> images_;
};

TEST_F(FrToolButtonTest, FollowsTheToolBarUntilSizedByHand) {
    TFrToolbar* bar = MakeToolbar();
    bar->SetButtonWidth(30);
    bar->SetButtonHeight(22);
    TFrToolButton* b = AddButton(bar);
    EXPECT_EQ(b->Width(), 30);
    EXPECT_EQ(b->Height(), 22);
    bar->SetButtonWidth(40);
    EXPECT_EQ(b->Width(), 40);
    b->SetButtonWidth(50);
    EXPECT_FALSE(b->UseToolbarButtonSize());
    bar->SetButtonWidth(25);
    EXPECT_EQ(b->Width(), 50);
    // Switching the flag back picks the bar's size up again.
    b->SetUseToolbarButtonSize(true);
    EXPECT_EQ(b->Width(), 25);
    // Set by hand to the size it has, it stops following too.
    b->SetButtonHeight(b->Height());
    EXPECT_FALSE(b->UseToolbarButtonSize());
    bar->SetButtonWidth(40);
    EXPECT_EQ(b->Width(), 25);
    b->SetUseToolbarButtonSize(true);
    EXPECT_EQ(b->Width(), 40);
    bar->SetVisualStyle(vsGradient);
    EXPECT_EQ(b->VisualStyle(), vsGradient);
}

TEST_F(FrToolButtonTest, DropDownStyleWidensAndLeavesGroups) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* b = AddButton(bar);
    TFrToolButton* next = AddButton(bar);
    b->SetGroupIndex(3);
    b->SetToolStyle(tsDropDown);
    EXPECT_EQ(b->Width(), 39);
    EXPECT_EQ(next->Left(), 4 + 39); // the bar lays its buttons out again
    EXPECT_EQ(b->GroupIndex(), 0);
    EXPECT_TRUE(b->UseToolbarButtonSize());
    b->SetGroupIndex(2);
    EXPECT_EQ(b->GroupIndex(), 0);
    b->SetToolStyle(tsButton);
    EXPECT_EQ(b->Width(), 25);

    // A down button of a group made a drop-down button leaves its group raised.
    next->SetGroupIndex(1);
    next->SetDown(true);
    ASSERT_EQ(next->State(), tbsExclusive);
    next->SetToolStyle(tsDropDown);
    EXPECT_EQ(next->GroupIndex(), 0);
    EXPECT_FALSE(next->Down());
    EXPECT_EQ(next->State(), tbsUp);
    EXPECT_EQ(ComponentToText(next).find(" Down ="), std::string::npos);
}

// An older description's "UseGradients = True" gives the button the gradient look as its own: on
// a bar of another look it keeps it, and it is written as VisualStyle from then on.
TEST_F(FrToolButtonTest, OlderUseGradientsIsALookOfTheButtonsOwn) {
    const std::string text = "object ToolForm: TForm\n"
                             "  object bar: TFrToolbar\n"
                             "    VisualStyle = vsWinXP\n"
                             "    object b1: TFrToolButton\n"
                             "      UseGradients = True\n"
                             "    end\n"
                             "  end\n"
                             "end\n";
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        auto* read = new TForm(nullptr);
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read);
        auto* b1 = static_cast<TFrToolButton*>(read->FindComponent("b1"));
        ASSERT_NE(b1, nullptr);
        EXPECT_EQ(b1->VisualStyle(), vsGradient);
        EXPECT_FALSE(b1->UseToolbarVisualStyle());
        const std::string again = ComponentToText(read);
        EXPECT_NE(again.find("VisualStyle = vsGradient"), std::string::npos) << again;
        read->Free();
    }
}

// Down read from a description, before or after GroupIndex (a description written by the
// program gives Down first): a button of a group comes back down, one outside a group or a
// drop-down button (which has none) comes back up, and of two down buttons of one group the one
// read last stays down. The same in the text and the binary form.
TEST_F(FrToolButtonTest, DownComesBackFromDescriptionsInAGroupOnly) {
    const struct {
        const char* name;
        const char* first;  // the properties of button b1
        const char* second; // of button b2
        bool firstDown, secondDown;
    } cases[] = {
        {"down before the group", "Down = True\n      GroupIndex = 1", "", true, false},
        {"down after the group", "GroupIndex = 1\n      Down = True", "", true, false},
        {"down without a group", "Down = True", "", false, false},
        {"down drop-down button", "Down = True\n      GroupIndex = 1\n      ToolStyle = tsDropDown",
         "", false, false},
        {"two down buttons of a group", "Down = True\n      GroupIndex = 1",
         "Down = True\n      GroupIndex = 1", false, true},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("object ToolForm: TForm\n"
                                             "  object bar: TFrToolbar\n"
                                             "    object b1: TFrToolButton\n      ") +
                                 c.first +
                                 "\n    end\n"
                                 "    object b2: TFrToolButton\n      " +
                                 c.second + "\n    end\n  end\nend\n";
        for (bool binary : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (binary ? ", binary" : ", text"));
            auto* read = new TForm(nullptr);
            ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read);
            auto* b1 = static_cast<TFrToolButton*>(read->FindComponent("b1"));
            auto* b2 = static_cast<TFrToolButton*>(read->FindComponent("b2"));
            ASSERT_TRUE(b1 != nullptr && b2 != nullptr);
            EXPECT_EQ(b1->Down(), c.firstDown);
            EXPECT_EQ(b2->Down(), c.secondDown);
            // A button is drawn as it is: down ones held in, the others up.
            EXPECT_EQ(b1->State(), c.firstDown ? tbsExclusive : tbsUp);
            EXPECT_EQ(b2->State(), c.secondDown ? tbsExclusive : tbsUp);
            // A button that came back down writes itself down again.
            const std::string again = ComponentToText(read);
            EXPECT_EQ(again.find("Down = True") != std::string::npos, c.firstDown || c.secondDown)
                << again;
            read->Free();
        }
    }
}

TEST_F(FrToolButtonTest, GroupButtonsGoDownOneAtATime) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* a = AddButton(bar);
    TFrToolButton* b = AddButton(bar);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    Click(a, 5, 5);
    EXPECT_TRUE(a->Down());
    Click(b, 5, 5);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(clicks, 1);
    // The down button of a group that may not be all up stays down, and clicks nothing.
    Click(b, 5, 5);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(clicks, 1);
    // Down needs a group.
    TFrToolButton* loose = AddButton(bar);
    loose->SetDown(true);
    EXPECT_FALSE(loose->Down());
}

// AllowAllUp reaches the group whether the button it is set on is down or up, and a button that
// joins a group brings its AllowAllUp to it without raising anyone.
TEST_F(FrToolButtonTest, AllowAllUpAndGroupIndexReachTheGroupInEveryState) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* a = AddButton(bar);
    TFrToolButton* b = AddButton(bar);
    TFrToolButton* c = AddButton(bar);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    a->SetAllowAllUp(true); // all up
    EXPECT_TRUE(b->AllowAllUp());
    b->SetDown(true);
    a->SetAllowAllUp(false); // from the up one to the down one
    EXPECT_FALSE(b->AllowAllUp());
    EXPECT_TRUE(b->Down());
    c->SetAllowAllUp(true);
    c->SetGroupIndex(1);
    EXPECT_TRUE(a->AllowAllUp());
    EXPECT_TRUE(b->AllowAllUp());
    EXPECT_TRUE(b->Down());
    // A button of another group hears nothing.
    c->SetGroupIndex(2);
    c->SetAllowAllUp(false);
    EXPECT_TRUE(a->AllowAllUp());
}

TEST_F(FrToolButtonTest, CaptionAcceleratorClicksOrDropsDown) {
    form->Handle()->show(); // accelerators reach only buttons that can be seen
    ASSERT_TRUE(form->Showing());
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* b = AddButton(bar);
    b->SetCaption("&Стереть");
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    EXPECT_EQ(b->Perform(CM_DIALOGCHAR, u'с'), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->Perform(CM_DIALOGCHAR, u'x'), 0);
    // From the keyboard: Alt and the letter, in either case, typed in another control.
    auto* other = new TFrPanel(form);
    other->SetParent(form);
    other->SetBounds(0, 100, 50, 50);
    other->SetTabStop(true);
    other->SetFocus();
    for (const char* typed : {"с", "С"}) {
        QKeyEvent press(QEvent::KeyPress, 0x0421, Qt::AltModifier, QString::fromUtf8(typed));
        QApplication::sendEvent(other->Handle(), &press);
    }
    EXPECT_EQ(clicks, 3);
    TFrToolButton* menuButton = AddButton(bar);
    menuButton->SetCaption("&Экспорт");
    menuButton->SetToolStyle(tsDropDown);
    menuButton->SetDropDownMenu(MakeMenu());
    menuButton->Perform(CM_DIALOGCHAR, u'Э');
    EXPECT_EQ(menusShown_, 1);
}

TEST_F(FrToolButtonTest, ReleaseOutsideDoesNotClick) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* b = AddButton(bar);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    Press(b, 5, 5);
    EXPECT_EQ(b->State(), tbsDown);
    Move(b, 40, 5);
    EXPECT_EQ(b->State(), tbsUp);
    Move(b, 5, 5);
    EXPECT_EQ(b->State(), tbsDown);
    Move(b, 40, 5);
    Release(b, 40, 5);
    EXPECT_EQ(clicks, 0);
    Click(b, 5, 5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrToolButtonTest, ArrowPressRightAfterTheMenuClosedDoesNotReopenIt) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* b = AddButton(bar);
    b->SetToolStyle(tsDropDown);
    b->SetDropDownMenu(MakeMenu());
    int clicks = 0, dropDowns = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    b->OnDropDown = [&](TObject* sender) {
        EXPECT_EQ(sender, b->DropDownMenu());
        ++dropDowns;
    };
    Click(b, 30, 5); // on the arrow part
    EXPECT_EQ(menusShown_, 1);
    EXPECT_EQ(dropDowns, 1);
    const TPoint bottomLeft = bar->ClientToScreen({b->Left(), b->Top() + b->Height()});
    EXPECT_EQ(menuAt_.X, bottomLeft.X);
    EXPECT_EQ(menuAt_.Y, bottomLeft.Y);
    EXPECT_EQ(clicks, 0);
    now_ += 60; // the press that closed the menu
    Click(b, 30, 5);
    EXPECT_EQ(menusShown_, 1);
    now_ += 500;
    Click(b, 30, 5);
    EXPECT_EQ(menusShown_, 2);
    now_ += 101; // past the guard
    Click(b, 30, 5);
    EXPECT_EQ(menusShown_, 3);
    EXPECT_EQ(clicks, 0);
    // The main part clicks, once the first press after a menu (which may have closed it) has
    // been let go.
    now_ += 1000;
    Click(b, 5, 5);
    EXPECT_EQ(clicks, 0);
    Click(b, 5, 5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrToolButtonTest, DropDownWithoutAClickHandlerOpensAnywhere) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* b = AddButton(bar);
    b->SetToolStyle(tsDropDown);
    b->SetDropDownMenu(MakeMenu());
    Click(b, 5, 5);
    EXPECT_EQ(menusShown_, 1);
    now_ += 1000;
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    Click(b, 5, 5); // now the main part is a button; the first press only ends the menu's turn
    Click(b, 5, 5);
    EXPECT_EQ(menusShown_, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrToolButtonTest, LooksPerState) {
    TFrToolbar* bar = MakeToolbar();
    bar->SetColor(clBtnFace);
    bar->SetImages(Images());
    TFrToolButton* b = AddButton(bar);
    b->SetImageIndex(0);
    QImage idle = Picture(form, b);
    EXPECT_EQ(At(idle, 0, 0), ColorToRGB(clBtnFace)); // flat: no frame at rest
    EXPECT_EQ(At(idle, 24, 24), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(idle, 8, 8), ColorToRGB(clRed)); // the image, centred: (25 - 4 - 16) div 2 + 2
    EXPECT_EQ(At(idle, 7, 7), ColorToRGB(clBtnFace));
    b->Perform(CM_MOUSEENTER);
    QImage hot = Picture(form, b);
    EXPECT_EQ(At(hot, 0, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(hot, 24, 24), ColorToRGB(clBtnShadow));
    Press(b, 5, 5);
    QImage pressed = Picture(form, b);
    EXPECT_EQ(At(pressed, 0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(pressed, 24, 24), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(pressed, 8, 8), ColorToRGB(clBtnFace)); // the image moved one right and down
    EXPECT_EQ(At(pressed, 9, 9), ColorToRGB(clRed));
    Release(b, 5, 5);
    controlstest::SnapshotOf(hot, "-hot");
    controlstest::SnapshotOf(pressed, "-pressed");
    // Down in a group and not under the mouse: the checker of the button face and highlight.
    b->Perform(CM_MOUSELEAVE);
    b->SetGroupIndex(1);
    b->SetDown(true);
    QImage down = Picture(form, b);
    EXPECT_EQ(At(down, 2, 2), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(down, 3, 2), ColorToRGB(clBtnFace));
}

TEST_F(FrToolButtonTest, GradientHoverAndDropDownArrow) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* b = AddButton(bar);
    b->SetVisualStyle(vsGradient);
    b->Perform(CM_MOUSEENTER);
    TColor frame, start, stop;
    SelectionGradientColors(gcsSystem, frame, start, stop);
    QImage hot = Picture(form, b);
    EXPECT_EQ(At(hot, 0, 0), ColorToRGB(frame));
    EXPECT_EQ(At(hot, 12, 24), ColorToRGB(frame));
    EXPECT_NE(At(hot, 12, 1), At(hot, 12, 23)); // a gradient inside
    b->Perform(CM_MOUSELEAVE);
    b->SetVisualStyle(vsWinXP);
    b->SetToolStyle(tsDropDown);
    QImage arrow = Picture(form, b);
    const int x = b->Width() - 8, y = b->Height() / 2 + 2;
    EXPECT_EQ(At(arrow, x, y), ColorToRGB(clWindowText));
    EXPECT_EQ(At(arrow, x - 2, y - 2), ColorToRGB(clWindowText));
    EXPECT_EQ(At(arrow, x + 2, y - 2), ColorToRGB(clWindowText));
    EXPECT_NE(At(arrow, x - 1, y), ColorToRGB(clWindowText));
}

// The drop-down menu is as wide as its widest caption in the desktop's menu font and 56 more;
// where it would pass the right edge of the work area it ends at the button's right edge.
// Also where the layout is mirrored, a menu that would pass the work area's right edge moves left
// until its right edge meets the button's.
TEST_F(FrToolButtonTest, DropDownMenuIsMeasuredInTheMenuFont) {
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(mode);
        menusShown_ = 0;
        auto* b = new TFrToolButton(form); // on the form: no tool bar moves it
        b->SetParent(form);
        b->SetBiDiMode(mode);
        b->SetToolStyle(tsDropDown);
        b->SetDropDownMenu(MakeMenu());
        b->Font()->SetSize(24); // the button's own font must not count
        TCanvas canvas;
        canvas.Font()->Assign(Screen->MenuFont());
        const int menuWidth = canvas.TextWidth("Экспорт в Excel") + 56;
        TCanvas buttonCanvas;
        buttonCanvas.Font()->Assign(b->Font());
        ASSERT_NE(buttonCanvas.TextWidth("Экспорт в Excel") + 56, menuWidth);
        // Put the button so close to the work area's right edge that the menu must move left.
        const TRect work = Screen->WorkAreaRect();
        const int right = work.Right - 10;
        b->SetLeft(right - b->Width() - b->ClientToScreen({0, 0}).X + b->Left());
        const TPoint at = b->ClientToScreen({0, b->Height()});
        ASSERT_EQ(at.X + b->Width(), right);
        b->DropDown();
        ASSERT_EQ(menusShown_, 1);
        EXPECT_EQ(menuAt_.X, right - menuWidth);
        EXPECT_EQ(menuAt_.Y, at.Y);
        b->Free();
    }
}

// Read right to left, the caption's trailing "!" stands before the word: the button looks like
// its left-to-right twin captioned "!Ab".
TEST_F(FrToolButtonTest, CaptionReadsRightToLeft) {
    auto place = [&](int left, const char* caption, TBiDiMode mode) {
        auto* b = new TFrToolButton(form); // on the form: no tool bar moves it
        b->SetParent(form);
        b->SetBounds(left, 40, 60, 25);
        b->SetShowCaption(true);
        b->SetCaption(caption);
        b->SetBiDiMode(mode);
        return b;
    };
    TFrToolButton* rtl = place(10, "Ab!", bdRightToLeftReadingOnly);
    TFrToolButton* twin = place(80, "!Ab", bdLeftToRight);
    TFrToolButton* plain = place(150, "Ab!", bdLeftToRight);
    EXPECT_EQ(Picture(form, rtl), Picture(form, twin));
    EXPECT_NE(Picture(form, rtl), Picture(form, plain));
    rtl->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(Picture(form, rtl), Picture(form, twin));
    controlstest::SnapshotOf(controlstest::Grab(form).copy(0, 30, 220, 45));
}

// Where the layout is mirrored the arrow part is the first 14 pixels: the arrow is drawn there,
// presses there (up to x = 14) open the menu and presses beyond it click; the menu's top-left
// corner is the button's bottom-right one.
TEST_F(FrToolButtonTest, MirroredDropDownHasItsArrowPartAtTheLeft) {
    TFrToolbar* bar = MakeToolbar();
    bar->SetBiDiMode(bdRightToLeft);
    TFrToolButton* b = AddButton(bar);
    b->SetToolStyle(tsDropDown);
    b->SetDropDownMenu(MakeMenu());
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    ASSERT_EQ(b->Width(), 25 + 14);
    EXPECT_EQ(b->Left() + b->Width(), bar->Width() - 4); // widened, it keeps to the right edge

    const QImage arrow = Picture(form, b);
    controlstest::SnapshotOf(arrow);
    const int y = b->Height() / 2 + 2;
    EXPECT_EQ(At(arrow, 6, y), ColorToRGB(clWindowText));
    EXPECT_EQ(At(arrow, 4, y - 2), ColorToRGB(clWindowText));
    EXPECT_EQ(At(arrow, 8, y - 2), ColorToRGB(clWindowText));
    EXPECT_NE(At(arrow, b->Width() - 8, y), ColorToRGB(clWindowText));

    Click(b, 30, 5); // the main part, where a left-to-right button has its arrow part
    EXPECT_EQ(menusShown_, 0);
    EXPECT_EQ(clicks, 1);
    Click(b, 14, 5);
    EXPECT_EQ(menusShown_, 1);
    TCanvas canvas;
    canvas.Font()->Assign(Screen->MenuFont());
    const int menuWidth = canvas.TextWidth("Экспорт в Excel") + 56;
    const TPoint bottomRight =
        bar->ClientToScreen({b->Left() + b->Width(), b->Top() + b->Height()});
    ASSERT_LT(bottomRight.X + menuWidth, Screen->WorkAreaRect().Right);
    EXPECT_EQ(menuAt_.X, bottomRight.X);
    EXPECT_EQ(menuAt_.Y, bottomRight.Y);
}

// In the gradient look the separator before the arrow takes the colour style's frame colour,
// also when the button has selection colours of its own.
TEST_F(FrToolButtonTest, GradientSeparatorTakesTheColourStylesFrame) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* b = AddButton(bar);
    b->SetToolStyle(tsDropDown);
    b->OnClick = [](TObject*) {};
    b->SetVisualStyle(vsGradient);
    b->SetGradientColorStyle(gcsCustom);
    b->SetSelectionFrameColor(clRed);
    b->Perform(CM_MOUSEENTER);
    TColor frame, start, stop;
    SelectionGradientColors(gcsCustom, frame, start, stop);
    ASSERT_NE(ColorToRGB(frame), ColorToRGB(clRed));
    const QImage hot = Picture(form, b);
    const int x0 = b->Width() - TFrToolButton::ArrowWidth;
    EXPECT_EQ(At(hot, 0, 0), ColorToRGB(clRed)) << "the button's own frame colour outside";
    EXPECT_EQ(At(hot, x0 - 1, 12), ColorToRGB(frame));
    controlstest::SnapshotOf(hot);
}

// A tool button linked to an action: Checked shows as Down and ImageIndex as the image, each
// while the button agrees with the action; a click runs the action.
TEST_F(FrToolButtonTest, ActionGivesDownAndImage) {
    TFrToolbar* bar = MakeToolbar();
    bar->SetImages(Images());
    TFrToolButton* b = AddButton(bar, "SaveButton");
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    auto* action = new TAction(form);
    action->SetImageIndex(0);
    action->SetChecked(true);
    action->SetAutoCheck(true);
    int runs = 0;
    action->OnExecute = [&](TObject*) { ++runs; };
    b->SetAction(action);
    EXPECT_NE(dynamic_cast<TFrToolButtonActionLink*>(b->ActionLink()), nullptr);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(b->ImageIndex(), 0);
    EXPECT_TRUE(b->HasClickAction());
    action->SetChecked(false);
    EXPECT_FALSE(b->Down());
    action->SetImageIndex(-1);
    EXPECT_EQ(b->ImageIndex(), -1);
    // Not stored while supplied by the action.
    EXPECT_FALSE(GetPropInfo(b, "Down")->IsStored(b));
    EXPECT_FALSE(GetPropInfo(b, "ImageIndex")->IsStored(b));
    // A click toggles the group button and runs the AutoCheck action once; both agree after.
    Click(b, 5, 5);
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(action->Checked());
    EXPECT_EQ(runs, 1);
    // An image chosen by hand is left alone by the action's next image.
    b->SetImageIndex(0);
    EXPECT_TRUE(GetPropInfo(b, "ImageIndex")->IsStored(b));
    action->SetImageIndex(3);
    EXPECT_EQ(b->ImageIndex(), 0);
}

TEST_F(FrToolButtonTest, ActionChangeAndAssignment) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* b = AddButton(bar);
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    b->SetDown(true);
    b->SetImageIndex(2);
    // Assigning the button to an action copies Down and ImageIndex into it.
    auto* fromButton = new TAction(form);
    fromButton->Assign(b);
    EXPECT_TRUE(fromButton->Checked());
    EXPECT_EQ(fromButton->ImageIndex(), 2);
    // While the action is read, a down button with an image keeps both.
    auto* reading = new TAction(form);
    reading->SetImageIndex(5);
    reading->SetLoading(true);
    b->SetAction(reading);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(b->ImageIndex(), 2);
    reading->SetLoading(false);
    // Assigned in code, the action gives both.
    b->SetAction(nullptr);
    b->SetAction(reading);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(b->ImageIndex(), 5);
}

// A drop-down button with an action has a click action: a press on its main part runs the
// action and opens no menu.
TEST_F(FrToolButtonTest, DropDownButtonWithAnActionRunsItFromTheMainPart) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* b = AddButton(bar);
    b->SetToolStyle(tsDropDown);
    b->SetDropDownMenu(MakeMenu());
    auto* action = new TAction(form);
    int runs = 0;
    action->OnExecute = [&](TObject*) { ++runs; };
    b->SetAction(action);
    Click(b, 5, 5);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(menusShown_, 0);
    Click(b, b->Width() - 5, 5);
    EXPECT_EQ(menusShown_, 1);
    EXPECT_EQ(runs, 1);
}

// ---- with the theme service ---------------------------------------------------------------------

// The box of the red square of the test images in a picture of a button.
TRect RedBox(const QImage& image) {
    TRect box{};
    bool any = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) == ColorToRGB(clRed)) {
                box = any ? Rect(std::min(box.Left, x), std::min(box.Top, y),
                                 std::max(box.Right, x + 1), std::max(box.Bottom, y + 1))
                          : Rect(x, y, x + 1, y + 1);
                any = true;
            }
    return box;
}

class ThemedToolButtonTest : public FrToolButtonTest {
protected:
    // A vsWinXP bar (the theme's rebar band while the service is on) with one button.
    TFrToolButton* ButtonOnBar() {
        bar_ = MakeToolbar();
        bar_->SetColor(clBtnFace);
        bar_->SetImages(Images());
        return AddButton(bar_);
    }
    // The element drawn by `draw` over the band behind the button: the bar's colour at the
    // button's rows, taken from its margin.
    QImage OverBand(TFrToolButton* b, const std::function<void(TCanvas*)>& draw) {
        const QImage band = Picture(form, bar_);
        return Painted(
            b->Width(), b->Height(), [&](int y) { return At(band, 1, b->Top() + y); }, draw);
    }
    QImage ToolbarElement(TFrToolButton* b, TThemedToolbarState state) {
        return OverBand(b, [&](TCanvas* c) {
            PaintThemedToolbarButton(c, Rect(0, 0, b->Width(), b->Height()), state);
        });
    }
    // A split button: the main part's element and the drop-down part's, 14 pixels at the right
    // (at the left when mirrored).
    QImage SplitElements(TFrToolButton* b, TThemedToolbarState main, TThemedToolbarState part,
                         bool mirrored = false) {
        const int w = b->Width(), h = b->Height(), a = TFrToolButton::ArrowWidth;
        return OverBand(b, [&](TCanvas* c) {
            PaintThemedToolbarButton(c, mirrored ? Rect(a, 0, w, h) : Rect(0, 0, w - a, h), main);
            PaintThemedSplitButtonDropDown(c, mirrored ? Rect(0, 0, a, h) : Rect(w - a, 0, w, h),
                                           part);
        });
    }
    TFrToolbar* bar_ = nullptr;
};

// Down in a group, a themed button is the tool-bar element's checked state, where its unthemed
// twin shows the checker; its image moves one pixel right, where the twin's also moves down.
// Under the pointer it is hot-checked.
TEST_F(ThemedToolButtonTest, DownButtonIsCheckedWhereItsUnthemedTwinIsChequered) {
    TFrToolButton* b = ButtonOnBar();
    b->SetImageIndex(0);
    b->SetGroupIndex(1);
    b->SetDown(true);
    const QImage classic = Picture(form, b);
    EXPECT_EQ(At(classic, 2, 2), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(classic, 3, 2), ColorToRGB(clBtnFace));
    EXPECT_EQ(RedBox(classic), Rect(9, 9, 17, 17));

    controlstest::ThemesOn themes;
    const QImage themed = Picture(form, b);
    controlstest::SnapshotOf(themed, "-checked");
    // The element without the image: the checked face, no checker anywhere.
    b->SetImageIndex(-1);
    EXPECT_EQ(Picture(form, b), ToolbarElement(b, ttsChecked));
    EXPECT_EQ(RedBox(themed), Rect(9, 8, 17, 16));
    TColor fill = clNone;
    ASSERT_TRUE(GetThemeColor(tcToolbar, TP_BUTTON, 0, TMT_FILLCOLOR, fill));
    EXPECT_EQ(At(themed, 2, 2), fill);
    EXPECT_EQ(At(themed, 3, 2), fill);

    b->Perform(CM_MOUSEENTER);
    const QImage hot = Picture(form, b);
    EXPECT_EQ(hot, ToolbarElement(b, ttsHotChecked));
    EXPECT_NE(hot, ToolbarElement(b, ttsChecked));
    controlstest::SnapshotOf(hot, "-hot-checked");
}

// The themed face by state: a flat button shows the tool-bar element, any other the push
// button; a disabled flat button shows the element's normal state (nothing over the band).
TEST_F(ThemedToolButtonTest, FacesFollowTheState) {
    controlstest::ThemesOn themes;
    TFrToolButton* b = ButtonOnBar();
    b->SetAllowAllUp(true);
    enum Action { kIdle, kHover, kPress, kDown, kDownHover, kDisabledHover };
    struct Case {
        bool flat;
        Action action;
        TThemedToolbarState toolbar;
        TThemedPushButtonState push;
    } cases[] = {
        {true, kIdle, ttsNormal, tpsNormal},
        {true, kHover, ttsHot, tpsNormal},
        {true, kPress, ttsPressed, tpsNormal},
        {true, kDown, ttsChecked, tpsNormal},
        {true, kDownHover, ttsHotChecked, tpsNormal},
        {true, kDisabledHover, ttsNormal, tpsNormal},
        {false, kIdle, ttsNormal, tpsNormal},
        {false, kHover, ttsNormal, tpsHot},
        {false, kPress, ttsNormal, tpsPressed},
        {false, kDown, ttsNormal, tpsPressed},
        {false, kDisabledHover, ttsNormal, tpsDisabled},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.flat ? "flat " : "push ") + std::to_string(k.action));
        b->SetFlat(k.flat);
        b->SetEnabled(k.action != kDisabledHover);
        const bool down = k.action == kDown || k.action == kDownHover;
        if (down) {
            b->SetGroupIndex(1);
            b->SetDown(true);
        } else {
            b->SetDown(false);
            b->SetGroupIndex(0);
        }
        const bool hover =
            k.action == kHover || k.action == kDownHover || k.action == kDisabledHover;
        b->Perform(hover ? CM_MOUSEENTER : CM_MOUSELEAVE);
        if (k.action == kPress)
            Press(b, 5, 5);
        const QImage drawn = Picture(form, b);
        if (k.action == kPress)
            Release(b, 40, 5);
        const QImage expected =
            k.flat ? ToolbarElement(b, k.toolbar) : OverBand(b, [&](TCanvas* c) {
                PaintThemedPushButton(c, Rect(0, 0, b->Width(), b->Height()), k.push);
            });
        EXPECT_EQ(drawn, expected);
        controlstest::SnapshotOf(drawn, std::string(k.flat ? "-flat-" : "-push-") +
                                            std::to_string(k.action));
    }
}

// A drop-down button with a click action is a split button: the tool-bar element over its main
// part and the split drop-down element, arrow included, over its 14-pixel part. Its unthemed twin
// draws the separator lines and the arrow in the window text colour instead.
TEST_F(ThemedToolButtonTest, SplitButtonAgainstItsUnthemedTwin) {
    TFrToolButton* b = ButtonOnBar();
    b->SetToolStyle(tsDropDown);
    b->SetDropDownMenu(MakeMenu());
    b->OnClick = [](TObject*) {};
    b->Perform(CM_MOUSEENTER);
    const int x0 = b->Width() - TFrToolButton::ArrowWidth, y = b->Height() / 2 + 2;
    const QImage classic = Picture(form, b);
    EXPECT_EQ(At(classic, x0 - 1, 12), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(classic, x0, 12), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(classic, b->Width() - 8, y), ColorToRGB(clWindowText));

    controlstest::ThemesOn themes;
    const QImage hot = Picture(form, b);
    EXPECT_EQ(hot, SplitElements(b, ttsHot, ttsHot));
    EXPECT_EQ(controlstest::InkPictureOf(hot, Rect(0, 0, b->Width(), b->Height()), clWindowText)
                  .find('#'),
              std::string::npos);
    controlstest::SnapshotOf(hot, "-hot");
    // Held on the main part: both parts pressed.
    Press(b, 5, 5);
    EXPECT_EQ(Picture(form, b), SplitElements(b, ttsPressed, ttsPressed));
    Release(b, 5, 5);
    // The menu open: the main part hot, the drop-down part pressed.
    QImage dropped;
    SetPopupMenuHook([&](TPopupMenu*, int, int) {
        dropped = Picture(form, b);
        return static_cast<TMenuItem*>(nullptr);
    });
    Click(b, x0 + 5, 5);
    EXPECT_EQ(dropped, SplitElements(b, ttsHot, ttsPressed));
    controlstest::SnapshotOf(dropped, "-dropped");
    // Not hovered: the main part shows nothing, the drop-down part only its arrow; disabled,
    // the arrow pale.
    b->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(Picture(form, b), SplitElements(b, ttsNormal, ttsNormal));
    b->SetEnabled(false);
    EXPECT_EQ(Picture(form, b), SplitElements(b, ttsNormal, ttsDisabled));
    b->SetEnabled(true);
    // Mirrored, the drop-down part is the first 14 pixels.
    bar_->SetBiDiMode(bdRightToLeft);
    b->Perform(CM_MOUSEENTER);
    const QImage mirrored = Picture(form, b);
    EXPECT_EQ(mirrored, SplitElements(b, ttsHot, ttsHot, true));
    controlstest::SnapshotOf(mirrored, "-mirrored");
}

// Without a click action the drop-down button is no split button: the tool-bar element over the
// whole button and the arrow drawn as without themes, in the window text colour.
TEST_F(ThemedToolButtonTest, DropDownWithoutAClickActionKeepsItsArrow) {
    controlstest::ThemesOn themes;
    TFrToolButton* b = ButtonOnBar();
    b->SetToolStyle(tsDropDown);
    b->Perform(CM_MOUSEENTER);
    const QImage hot = Picture(form, b);
    const int x = b->Width() - 8, y = b->Height() / 2 + 2;
    EXPECT_EQ(At(hot, x, y), ColorToRGB(clWindowText));
    EXPECT_EQ(At(hot, x - 2, y - 2), ColorToRGB(clWindowText));
    EXPECT_EQ(At(hot, 12, 0), At(ToolbarElement(b, ttsHot), 12, 0));
    EXPECT_EQ(At(hot, b->Width() - 2, 3), At(ToolbarElement(b, ttsHot), b->Width() - 2, 3));
}

} // namespace
