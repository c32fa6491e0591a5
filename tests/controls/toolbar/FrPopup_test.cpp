// The popup panel (placement, what ends it, re-entry, the controls coming back), the spacer,
// and the chevron with its popup of cut-off tool buttons.
#include "ToolbarTestSupport.h"

#include "controls/buttons/FrButton.h"
#include "controls/paint/FrThemeElements.h"
#include "controls/popup/FrPopupPanel.h"
#include "controls/toolbar/FrSpacer.h"
#include "controls/toolbar/FrToolbarPopupButton.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/PopupWindow.h"
#include "platform/graphics/Bitmap.h"
#include "tests/controls/support/ThemeService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <map>

namespace {

using namespace toolbartest;

class PopupTest : public ToolbarFixture {
protected:
    void SetUp() override {
        ToolbarFixture::SetUp();
        previous_ = SetPopupLoopHook([this](TWinControl* popup) {
            ++loops_;
            if (inLoop_)
                inLoop_(popup);
            else
                EndPopupLoop(popup);
        });
    }
    void TearDown() override {
        SetPopupLoopHook(previous_);
        ToolbarFixture::TearDown();
    }
    // A popup panel with one button, and an anchor at (x, y) of the work area.
    TFrPopupPanel* PanelAt(int x, int y, TAlignment alignment) {
        const TRect work = Screen->WorkAreaRect();
        form->SetBounds(work.Left + x - 10, work.Top + y - 10, 200, 100);
        anchor_ = Make<TFrButton>();
        anchor_->SetBounds(10, 10, 60, 25);
        auto* panel = Make<TFrPopupPanel>();
        panel->SetAlignment(alignment);
        inside_ = new TFrButton(form);
        inside_->SetBounds(5, 6, 70, 25);
        inside_->SetParent(panel);
        return panel;
    }

    int loops_ = 0;
    std::function<void(TWinControl*)> inLoop_;
    TPopupLoopHook previous_;
    TFrButton* anchor_ = nullptr;
    TFrButton* inside_ = nullptr;
};

TEST_F(PopupTest, OpensUnderItsControlInsideTheWorkArea) {
    const TRect work = Screen->WorkAreaRect();
    TFrPopupPanel* panel = PanelAt(100, 100, taLeftJustify);
    TRect placed;
    inLoop_ = [&](TWinControl* popup) {
        placed = popup->BoundsRect();
        EXPECT_EQ(inside_->Parent(), popup);
        EXPECT_TRUE(panel->PopupOpen());
        EndPopupLoop(popup);
    };
    const TPoint a = anchor_->Parent()->ClientToScreen({10, 10});
    panel->Popup(anchor_);
    // As large as its button and its frame (border width 2 and the popup bevel: 3 pixels).
    EXPECT_EQ(placed, Bounds(a.X, a.Y + 25, 78, 34));
    // Back in the panel where it was.
    EXPECT_EQ(inside_->Parent(), panel);
    EXPECT_EQ(inside_->BoundsRect(), Bounds(5, 6, 70, 25));
    EXPECT_FALSE(panel->PopupOpen());

    // Too close to the right edge: it ends at the edge. Too low: it opens upwards.
    TFrPopupPanel* low = PanelAt(work.Width() - 40, work.Height() - 40, taLeftJustify);
    const TPoint b = anchor_->Parent()->ClientToScreen({10, 10});
    panel = low;
    panel->Popup(anchor_);
    EXPECT_EQ(placed.Right, work.Right);
    EXPECT_EQ(placed.Bottom, b.Y);
}

// The panel sizes itself to its controls and its frame, and the popup takes that size: a control
// larger than the panel's first 100 x 100 shows whole, and the panel keeps its size while its
// controls are away in the popup. AutoSize on is the panel's default (not written).
TEST_F(PopupTest, PanelAndPopupFitTheirControls) {
    TFrPopupPanel* panel = PanelAt(100, 100, taLeftJustify);
    EXPECT_TRUE(panel->AutoSize());
    auto* wide = new TFrButton(form);
    wide->SetBounds(3, 3, 180, 40);
    wide->SetParent(panel);
    EXPECT_EQ(panel->Width(), 186);
    EXPECT_EQ(panel->Height(), 46);
    TRect placed;
    inLoop_ = [&](TWinControl* popup) {
        placed = popup->BoundsRect();
        EXPECT_EQ(wide->Parent(), popup);
        EXPECT_EQ(wide->BoundsRect(), Bounds(3, 3, 180, 40));
        EXPECT_EQ(panel->Width(), 186);
        EndPopupLoop(popup);
    };
    panel->Popup(anchor_);
    EXPECT_EQ(placed.Width(), 186);
    EXPECT_EQ(placed.Height(), 46);
    EXPECT_EQ(panel->BoundsRect().Width(), 186);
    EXPECT_EQ(ComponentToText(panel).find("AutoSize"), std::string::npos);
    panel->SetAutoSize(false);
    EXPECT_NE(ComponentToText(panel).find("AutoSize = False"), std::string::npos);
}

// OnClose runs while the popup is still the panel's (hidden, its controls back): a Popup asked
// for from OnClose is refused; the popup goes once OnClose is over.
TEST_F(PopupTest, OnCloseStillFindsThePopupOpen) {
    TFrPopupPanel* panel = PanelAt(100, 100, taLeftJustify);
    bool openInClose = false, again = true;
    panel->OnClose = [&](TObject*) {
        openInClose = panel->PopupOpen();
        EXPECT_EQ(inside_->Parent(), panel);
        EXPECT_FALSE(panel->PopupWindow()->Visible());
        again = panel->Popup(anchor_);
    };
    EXPECT_FALSE(panel->Popup(anchor_));
    EXPECT_TRUE(openInClose);
    EXPECT_FALSE(again);
    EXPECT_EQ(loops_, 1);
    EXPECT_FALSE(panel->PopupOpen());
}

// With the theme service on, a popup's face is the theme's disabled edit-text element over its
// whole client area (no bevel of its own); without it, the panel's popup bevel.
TEST_F(PopupTest, ThemedPopupIsTheDisabledEditTextElement) {
    TFrPopupPanel* panel = PanelAt(100, 100, taLeftJustify);
    QImage classic, themed;
    inLoop_ = [&](TWinControl* popup) {
        classic = controlstest::Grab(popup);
        {
            controlstest::ThemesOn themes;
            popup->Invalidate();
            themed = controlstest::Grab(popup);
        }
        EndPopupLoop(popup);
    };
    panel->Popup(anchor_);
    ASSERT_EQ(themed.size(), QSize(78, 34));
    const QImage expected = Painted(
        78, 34, [](int) { return clBtnFace; },
        [](TCanvas* c) {
            controlstest::ThemesOn themes;
            PaintThemedDisabledEditText(c, Rect(0, 0, 78, 34));
        });
    // Around the button (at 5, 6, 70 x 25) the element shows.
    for (const TPoint p : {TPoint{0, 0}, TPoint{77, 33}, TPoint{2, 20}, TPoint{76, 32}})
        EXPECT_EQ(At(themed, p.X, p.Y), At(expected, p.X, p.Y)) << p.X << "," << p.Y;
    EXPECT_EQ(At(themed, 0, 0), RGB(127, 157, 185));
    EXPECT_EQ(At(themed, 2, 20), RGB(235, 235, 228));
    EXPECT_EQ(At(classic, 0, 0), ColorToRGB(clBtnHighlight)); // the popup bevel
    controlstest::SnapshotOf(themed, "-themed");
}

TEST_F(PopupTest, OutsidePressEndsItAndGoesNowhere) {
    TFrPopupPanel* panel = PanelAt(100, 100, taRightJustify);
    int formPresses = 0;
    form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++formPresses; };
    inLoop_ = [&](TWinControl*) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(150, 80), QPointF(150, 80),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->Handle(), &press);
    };
    EXPECT_FALSE(panel->Popup(anchor_));
    EXPECT_EQ(formPresses, 0);
    EXPECT_EQ(loops_, 1);
}

TEST_F(PopupTest, EscapeEndsItAndReentryIsRefused) {
    TFrPopupPanel* panel = PanelAt(100, 100, taCenter);
    int popups = 0, closes = 0;
    panel->OnPopup = [&](TObject*) { ++popups; };
    panel->OnClose = [&](TObject*) { ++closes; };
    bool again = true;
    inLoop_ = [&](TWinControl* popup) {
        again = panel->Popup(anchor_); // refused while open, nothing changes
        EXPECT_EQ(inside_->Parent(), popup);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(popup->Handle(), &key);
    };
    EXPECT_FALSE(panel->Popup(anchor_));
    EXPECT_FALSE(again);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(PopupTest, ClosedByThePanelReportsIt) {
    TFrPopupPanel* panel = PanelAt(100, 100, taRightJustify);
    inside_->OnClick = [&](TObject*) { panel->ClosePopup(); };
    inLoop_ = [&](TWinControl*) { inside_->Click(); };
    EXPECT_TRUE(panel->Popup(anchor_));
}

// A panel freed while its popup is open (here from inside the loop, as a handler in the popup
// or the form going would) ends the loop and takes its controls along; Popup comes back without
// touching it and reports the panel as the one that closed it.
TEST_F(PopupTest, PanelFreedWhileOpenEndsThePopupSafely) {
    TFrPopupPanel* panel = PanelAt(100, 100, taLeftJustify);
    int closes = 0;
    panel->OnClose = [&](TObject*) { ++closes; };
    bool insideFreed = false;
    struct Watch : TComponent {
        bool* freed;
        TComponent* of;
        Watch(TComponent* owner, bool* f, TComponent* o) : TComponent(owner), freed(f), of(o) {}
        void Notification(TComponent* c, TOperation op) override {
            TComponent::Notification(c, op);
            if (c == of && op == opRemove)
                *freed = true;
        }
    };
    auto* watch = new Watch(form, &insideFreed, inside_);
    inside_->FreeNotification(watch);
    inLoop_ = [&](TWinControl*) { panel->Free(); };
    EXPECT_TRUE(panel->Popup(anchor_));
    EXPECT_EQ(loops_, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(insideFreed);
    watch->Free();
}

TEST_F(PopupTest, SpacerGroovesAndTurns) {
    auto* spacer = Make<TFrSpacer>();
    spacer->SetBounds(20, 20, 8, 25);
    QImage plain = Picture(form, spacer);
    EXPECT_EQ(At(plain, 3, 5), kFormColor); // nothing painted
    spacer->SetGrooved(true);
    QImage groove = Picture(form, spacer);
    for (int y = 1; y < 25; ++y) {
        EXPECT_EQ(At(groove, 3, y), ColorToRGB(clBtnShadow)) << y;
        EXPECT_EQ(At(groove, 4, y), ColorToRGB(clBtnHighlight)) << y;
    }
    EXPECT_EQ(At(groove, 3, 0), kFormColor);
    spacer->SetOrientation(orVertical);
    EXPECT_EQ(spacer->Width(), 25);
    EXPECT_EQ(spacer->Height(), 8);
    // Read from a description, the stored size stays as it is written.
    const char* text = R"(object SpacerForm: TForm
  Width = 200
  Height = 100
  object spTall: TFrSpacer
    Width = 99
    Height = 8
    Orientation = orVertical
  end
end
)";
    auto* f = new TForm(nullptr);
    ReadComponentDescription(text, f);
    auto* tall = static_cast<TFrSpacer*>(f->FindComponent("spTall"));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->Orientation(), orVertical);
    EXPECT_EQ(tall->Width(), 99);
    EXPECT_EQ(tall->Height(), 8);
    f->Free();
}

// While designed, a spacer without a groove shows its gap as a dotted black outline of its client
// area with nothing inside; a grooved one shows its groove only.
TEST_F(PopupTest, DesignedSpacerShowsADottedOutline) {
    auto* spacer = Make<TFrSpacer>();
    spacer->SetBounds(20, 20, 20, 14);
    spacer->SetDesigning(true);
    const QImage outline = Picture(form, spacer);
    controlstest::SnapshotOf(outline);
    int black = 0, other = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 20; ++x) {
            const TColor c = At(outline, x, y);
            const bool edge = x == 0 || y == 0 || x == 19 || y == 13;
            if (!edge)
                EXPECT_EQ(c, kFormColor) << x << "," << y;
            else if (c == clBlack)
                ++black;
            else
                EXPECT_EQ(c, kFormColor) << x << "," << y;
            other += c != clBlack && c != kFormColor;
        }
    EXPECT_EQ(other, 0);
    // Dotted: about half of the 64 edge pixels, in runs with gaps between them.
    EXPECT_GT(black, 20);
    EXPECT_LT(black, 44);
    spacer->SetGrooved(true);
    const QImage grooved = Picture(form, spacer);
    EXPECT_EQ(At(grooved, 0, 0), kFormColor);
    EXPECT_EQ(At(grooved, 10, 6), ColorToRGB(clBtnShadow)); // lying across: a line at y 6
    spacer->SetDesigning(false);
    spacer->SetGrooved(false);
    EXPECT_EQ(At(Picture(form, spacer), 0, 0), kFormColor);
}

// With the theme service on, a grooved spacer is the theme's tool-bar separator: the normal one
// while it stands upright, the vertical-separator one once it lies across; its unthemed twin
// draws the classic groove. Without a groove nothing is drawn either way.
TEST_F(PopupTest, ThemedGroovedSpacerIsTheSeparatorElement) {
    auto* spacer = Make<TFrSpacer>();
    spacer->SetBounds(20, 20, 8, 25);
    spacer->SetGrooved(true);
    const QImage classic = Picture(form, spacer);
    EXPECT_EQ(At(classic, 3, 10), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(classic, 4, 10), ColorToRGB(clBtnHighlight));

    controlstest::ThemesOn themes;
    const auto formColor = [](int) { return kFormColor; };
    const QImage upright = Picture(form, spacer);
    EXPECT_EQ(upright, Painted(8, 25, formColor, [](TCanvas* c) {
                  PaintThemedToolbarSeparator(c, Rect(0, 0, 8, 25), false);
              }));
    EXPECT_NE(upright, classic);
    controlstest::SnapshotOf(upright, "-upright");
    spacer->SetOrientation(orVertical);
    const QImage lying = Picture(form, spacer);
    EXPECT_EQ(lying, Painted(25, 8, formColor, [](TCanvas* c) {
                  PaintThemedToolbarSeparator(c, Rect(0, 0, 25, 8), true);
              }));
    controlstest::SnapshotOf(lying, "-lying");
    // A square one is no wider than high: the upright separator.
    spacer->SetBounds(20, 20, 10, 10);
    EXPECT_EQ(Picture(form, spacer), Painted(10, 10, formColor, [](TCanvas* c) {
                  PaintThemedToolbarSeparator(c, Rect(0, 0, 10, 10), false);
              }));
    spacer->SetGrooved(false);
    EXPECT_EQ(controlstest::InkBoxOf(Picture(form, spacer), Rect(0, 0, 10, 10), kFormColor),
              TRect{});
}

class ChevronTest : public PopupTest {
protected:
    // A bar 100 wide that does not wrap, with five tool buttons, a push button between them
    // and a spacer: the last two tool buttons and the push button are cut off.
    TFrToolbar* CutOffBar() {
        TFrToolbar* bar = MakeToolbar();
        bar->SetAlign(alNone);
        bar->SetBounds(0, 0, 100, 32);
        bar->SetWrapControls(false);
        for (int i = 0; i < 3; ++i)
            buttons_.push_back(AddButton(bar, "tb" + std::to_string(i)));
        auto* push = new TFrButton(form);
        push->SetBounds(0, 0, 40, 25);
        push->SetParent(bar);
        buttons_.push_back(AddButton(bar, "tb3"));
        auto* spacer = new TFrSpacer(form);
        spacer->SetParent(bar);
        buttons_.push_back(AddButton(bar, "tb4"));
        bar->PositionControls();
        return bar;
    }
    // The bar's chevron framed in blue and 25 high (m = 7, c = 21): the bar, made 25 high, gives
    // its chevron its own height. Null when it has none.
    static TFrToolbarPopupButton* BlueChevron(TFrToolbar* bar) {
        TFrToolbarPopupButton* chevron = bar->Chevron();
        if (chevron != nullptr) {
            chevron->SetFrameColor(clBlue);
            bar->SetAutoResize(false);
            bar->SetHeight(25);
        }
        return chevron;
    }
    // The buttons that the copies on the open popup's tool bar stand for, in its list order
    // (null for an entry that is no copy; none without a tool bar).
    static std::vector<TFrToolButton*> MappedButtons(TWinControl* popup) {
        std::vector<TFrToolButton*> mapped;
        auto* popupBar =
            popup->ControlCount() > 0 ? dynamic_cast<TFrToolbar*>(popup->Controls(0)) : nullptr;
        for (int i = 0; popupBar != nullptr && i < popupBar->ToolbarControls().Count(); ++i) {
            auto* copy =
                dynamic_cast<TFrPopupToolButton*>(popupBar->ToolbarControls().Items(i).Control);
            mapped.push_back(copy != nullptr ? copy->MappedButton() : nullptr);
        }
        return mapped;
    }
    std::vector<TFrToolButton*> buttons_;
};

TEST_F(ChevronTest, ChevronFaceAndGlyph) {
    TFrToolbar* bar = CutOffBar();
    bar->SetVisualStyle(vsClassic);
    bar->SetColor(clBtnFace);
    TFrToolbarPopupButton* chevron = BlueChevron(bar);
    ASSERT_NE(chevron, nullptr);
    QImage image = Picture(form, chevron);
    const std::map<char, TColor> legend = {{'#', clBlack}, {'.', clBtnFace}};
    // m = 7, c = 21: the bar on row 16, then 7, 5, 3 and 1 pixels on rows 18 to 21.
    const char* glyph = "#######\n"
                        ".......\n"
                        "#######\n"
                        ".#####.\n"
                        "..###..\n"
                        "...#...";
    EXPECT_EQ(controlstest::PictureMismatch(image, 4, 16, glyph, legend), "");
    EXPECT_EQ(At(image, 0, 0), ColorToRGB(clBlue));
    EXPECT_EQ(At(image, 13, 24), ColorToRGB(clBlue));
    EXPECT_EQ(At(image, 5, 5), ColorToRGB(clBtnFace));
    // Held down: a darker face and the glyph a row lower.
    Press(chevron, 5, 5);
    image = Picture(form, chevron);
    EXPECT_EQ(At(image, 5, 5), ColorToRGB(DarkenColor(clBtnFace, 20)));
    EXPECT_EQ(controlstest::PictureMismatch(image, 4, 17, "#######", {{'#', clBlack}}), "");
    Move(chevron, 40, 5);
    Release(chevron, 40, 5); // let go outside: nothing pops up
    EXPECT_EQ(loops_, 0);
    controlstest::SnapshotOf(image);
}

// An ink picture with no ink, w x h.
std::string Blank(int w, int h) {
    std::string picture;
    for (int y = 0; y < h; ++y)
        picture += std::string(w, '.') + '\n';
    return picture;
}

// m = 7, c = 21. The plain glyph: the bar on row c - 5 over 7, 5, 3 and 1 pixels down to row c.
const std::string kPlainGlyph = ".......\n"
                                "#######\n"
                                ".......\n"
                                "#######\n"
                                ".#####.\n"
                                "..###..\n"
                                "...#...\n";
// The themed one: the bar on row c - 6 over an arrow from row c - 4 to its tip on row c - 1,
// notched on its top row (the polygon's right and bottom edges are left out).
const std::string kThemedGlyph = "#######\n"
                                 ".......\n"
                                 "###.###\n"
                                 ".#####.\n"
                                 "..###..\n"
                                 "...#...\n"
                                 ".......\n";

// The framed looks keep their faces, and their glyph follows the theme service: without it the
// plain one in black (vsClassic also above); with it the themed one in the colour of the theme's
// combo-box drop-down arrow, and nothing black.
TEST_F(ChevronTest, FramedLooksDrawTheGlyphOfTheThemeService) {
    TFrToolbar* bar = CutOffBar();
    bar->SetColor(clBtnFace);
    TFrToolbarPopupButton* chevron = BlueChevron(bar);
    ASSERT_NE(chevron, nullptr);
    TColor arrow = clNone;
    {
        controlstest::ThemesOn themes;
        ASSERT_TRUE(GetThemeColor(tcComboBox, CP_DROPDOWNBUTTON, 0, TMT_TEXTCOLOR, arrow));
    }
    struct Case {
        TFrVisualStyle style;
        bool themes;
        TColor ink;
        const std::string& glyph;
    } cases[] = {
        {vsWinXP, false, clBlack, kPlainGlyph},
        {vsGradient, false, clBlack, kPlainGlyph},
        {vsClassic, true, arrow, kThemedGlyph},
        {vsGradient, true, arrow, kThemedGlyph},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(k.style)) + (k.themes ? " themed" : ""));
        const bool was = SetThemeServicesEnabled(k.themes);
        bar->SetVisualStyle(k.style);
        const QImage image = Picture(form, chevron);
        SetThemeServicesEnabled(was);
        EXPECT_EQ(controlstest::InkPictureOf(image, Rect(4, 15, 11, 22), k.ink), k.glyph);
        if (k.ink != clBlack) {
            EXPECT_EQ(controlstest::InkPictureOf(image, Rect(0, 0, 14, 25), clBlack),
                      Blank(14, 25));
        }
        EXPECT_EQ(At(image, 0, 0), ColorToRGB(clBlue));
        EXPECT_EQ(At(image, 13, 24), ColorToRGB(clBlue));
        if (k.style == vsGradient)
            EXPECT_NE(At(image, 5, 1), At(image, 5, 23)); // graded
        else
            EXPECT_EQ(At(image, 5, 5), ColorToRGB(clBtnFace));
        controlstest::SnapshotOf(image, "-" + std::to_string(static_cast<int>(k.style)) +
                                            (k.themes ? "-themed" : ""));
    }
}

// With the theme service on, a vsWinXP chevron is the theme's rebar background with the rebar
// chevron element over it: a double arrow in the middle, no frame and no separate glyph; held
// down, the element's sunken face in its border colour with the arrow a pixel right and down.
TEST_F(ChevronTest, ThemedWinXPChevronIsTheRebarChevronElement) {
    controlstest::ThemesOn themes;
    TFrToolbar* bar = CutOffBar();
    bar->SetVisualStyle(vsWinXP);
    TFrToolbarPopupButton* chevron = BlueChevron(bar);
    ASSERT_NE(chevron, nullptr);
    TColor top = clNone, bottom = clNone, ink = clNone, border = clNone;
    ASSERT_TRUE(GetThemeColor(tcRebar, RP_BACKGROUND, 0, TMT_GRADIENTCOLOR1, top));
    ASSERT_TRUE(GetThemeColor(tcRebar, RP_BACKGROUND, 0, TMT_GRADIENTCOLOR2, bottom));
    ASSERT_TRUE(GetThemeColor(tcRebar, RP_CHEVRON, 0, TMT_TEXTCOLOR, ink));
    ASSERT_TRUE(GetThemeColor(tcRebar, RP_CHEVRON, 0, TMT_BORDERCOLOR, border));
    const QImage normal = Picture(form, chevron);
    controlstest::SnapshotOf(normal, "-normal");
    controlstest::SnapshotOf(Picture(form, bar), "-bar");
    // The band's gradient from edge to edge, no frame: each row one colour between the theme's
    // two rebar colours, light at the top, the darker one at the bottom.
    const auto brightness = [](TColor c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    const auto within = [&](std::uint8_t (*channel)(TColor), TColor c) {
        return std::min(channel(top), channel(bottom)) <= channel(c) &&
               channel(c) <= std::max(channel(top), channel(bottom));
    };
    for (int y = 0; y < 25; ++y) {
        SCOPED_TRACE(y);
        const TColor c = At(normal, 0, y);
        EXPECT_EQ(At(normal, 13, y), c);
        EXPECT_TRUE(within(GetRValue, c) && within(GetGValue, c) && within(GetBValue, c));
    }
    EXPECT_EQ(At(normal, 0, 24), bottom);
    EXPECT_GT(brightness(At(normal, 0, 0)), brightness(At(normal, 0, 24)));
    // Only the double arrow, centred (rows 10 to 14 of 25); nothing where the plain glyph goes.
    const std::string arrow = "..............\n"
                              "....##.##.....\n"
                              ".....##.##....\n"
                              "......##.##...\n"
                              ".....##.##....\n"
                              "....##.##.....\n"
                              "..............\n";
    EXPECT_EQ(controlstest::InkPictureOf(normal, Rect(0, 9, 14, 16), ink), arrow);
    EXPECT_EQ(controlstest::InkPictureOf(normal, Rect(0, 16, 14, 25), ink), Blank(14, 9));

    Press(chevron, 5, 5);
    const QImage pressed = Picture(form, chevron);
    controlstest::SnapshotOf(pressed, "-pressed");
    EXPECT_EQ(At(pressed, 0, 0), border);
    EXPECT_EQ(At(pressed, 13, 24), border);
    EXPECT_NE(At(pressed, 2, 5), At(normal, 2, 5));
    EXPECT_LT(brightness(At(pressed, 2, 5)), brightness(At(normal, 2, 5)));
    // The same arrow a pixel right and down.
    EXPECT_EQ(controlstest::InkPictureOf(pressed, Rect(1, 10, 14, 17), ink),
              controlstest::InkPictureOf(normal, Rect(0, 9, 13, 16), ink));
    EXPECT_EQ(controlstest::InkPictureOf(pressed, Rect(0, 9, 14, 10), ink), Blank(14, 1));
    Move(chevron, 40, 5);
    Release(chevron, 40, 5);
}

// The themed glyph sits a row lower while held down; an arrow colour close to the window colour
// would vanish on the face, and the dark 3D shadow takes its place.
TEST_F(ChevronTest, ThemedGlyphHeldDownAndOnAPaleArrow) {
    controlstest::ThemesOn themes;
    TFrToolbar* bar = CutOffBar();
    bar->SetVisualStyle(vsClassic);
    bar->SetColor(clBtnFace);
    TFrToolbarPopupButton* chevron = BlueChevron(bar);
    ASSERT_NE(chevron, nullptr);
    TColor arrow = clNone;
    ASSERT_TRUE(GetThemeColor(tcComboBox, CP_DROPDOWNBUTTON, 0, TMT_TEXTCOLOR, arrow));
    Press(chevron, 5, 5);
    EXPECT_EQ(controlstest::InkPictureOf(Picture(form, chevron), Rect(4, 16, 11, 23), arrow),
              kThemedGlyph);
    Move(chevron, 40, 5);
    Release(chevron, 40, 5);

    const controlstest::ThemeColorReplaced pale(tcComboBox, CP_DROPDOWNBUTTON, TMT_TEXTCOLOR,
                                                RGB(248, 248, 248));
    const QImage image = Picture(form, chevron);
    EXPECT_EQ(controlstest::InkPictureOf(image, Rect(4, 15, 11, 22), cl3DDkShadow), kThemedGlyph);
    controlstest::SnapshotOf(image, "-pale");
}

// The glyph leaves the canvas's pen style and brush colour as it found them.
class GlyphProbe : public TFrToolbarPopupButton {
public:
    using TFrToolbarPopupButton::TFrToolbarPopupButton;
    void Glyph(TCanvas* canvas, const TRect& r) { PaintChevronGlyph(canvas, r); }
};

TEST_F(ChevronTest, GlyphRestoresPenStyleAndBrushColour) {
    TFrToolbar* bar = CutOffBar();
    auto* probe = new GlyphProbe(bar);
    TBitmap bitmap(14, 25, pfDevice);
    TCanvas* canvas = bitmap.Canvas();
    for (bool themed : {false, true}) {
        SCOPED_TRACE(themed);
        const bool was = SetThemeServicesEnabled(themed);
        canvas->Pen()->SetStyle(psDash);
        canvas->Brush()->SetColor(clRed);
        probe->Glyph(canvas, Rect(0, 0, 14, 25));
        SetThemeServicesEnabled(was);
        EXPECT_EQ(canvas->Pen()->Style(), psDash);
        EXPECT_EQ(canvas->Brush()->Color(), clRed);
    }
}

// A bar that does not wrap and lays its buttons out from the right edge runs out of room at its
// left edge: four 70-pixel buttons in a 200-pixel bar stand at 126, 56, -14 and -84. It shows
// its chevron as its left-to-right twin does (buttons at 4, 74, 144 and 214), and the popup
// lists the two buttons cut off, in list order.
TEST_F(ChevronTest, MirroredBarShowsItsChevronForButtonsCutOffAtTheLeft) {
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(mode == bdRightToLeft ? "mirrored" : "left to right");
        TFrToolbar* bar = MakeToolbar();
        bar->SetAlign(alNone);
        bar->SetBounds(0, 40, 200, 32);
        bar->SetWrapControls(false);
        bar->SetBiDiMode(mode);
        bar->SetButtonWidth(70);
        bar->SetShowButtonCaptions(true); // digits, for the picture
        std::vector<TFrToolButton*> b;
        for (int i = 0; i < 4; ++i) {
            b.push_back(AddButton(bar));
            b.back()->SetCaption(std::to_string(i + 1));
        }
        bar->PositionControls();
        std::vector<int> lefts;
        for (TFrToolButton* button : b)
            lefts.push_back(button->Left());
        EXPECT_EQ(lefts, mode == bdRightToLeft ? (std::vector<int>{126, 56, -14, -84})
                                               : (std::vector<int>{4, 74, 144, 214}));
        ASSERT_TRUE(bar->ChevronShown());
        TFrToolbarPopupButton* chevron = bar->Chevron();
        ASSERT_NE(chevron, nullptr);
        EXPECT_TRUE(chevron->Visible());
        EXPECT_EQ(chevron->BoundsRect(), Bounds(186, 0, 14, bar->Height()));

        std::vector<TFrToolButton*> listed;
        inLoop_ = [&](TWinControl* popup) {
            listed = MappedButtons(popup);
            EndPopupLoop(popup);
        };
        Click(chevron, 5, 5);
        EXPECT_EQ(listed, (std::vector<TFrToolButton*>{b[2], b[3]}));
        controlstest::SnapshotOf(Picture(form, bar), mode == bdRightToLeft ? "-rtl" : "-ltr");

        // Room for all of them: no chevron, on either side.
        bar->SetWidth(300);
        bar->PositionControls();
        EXPECT_FALSE(bar->ChevronShown());
        bar->Free();
    }
}

TEST_F(ChevronTest, PopupShowsOnlyCutOffToolButtonsAndClicksTheChosenOne) {
    TFrToolbar* bar = CutOffBar();
    int clicked = -1;
    for (int i = 0; i < 5; ++i)
        buttons_[i]->OnClick = [&clicked, i](TObject*) { clicked = i; };
    std::vector<TFrToolButton*> mapped;
    inLoop_ = [&](TWinControl* popup) {
        ASSERT_EQ(popup->ControlCount(), 1);
        auto* popupBar = dynamic_cast<TFrToolbar*>(popup->Controls(0));
        ASSERT_NE(popupBar, nullptr);
        mapped = MappedButtons(popup);
        EXPECT_EQ(popupBar->Width(), 25 * 3 + 8);
        // Clicking the second copy closes the popup before the mapped button is clicked.
        auto* second = popupBar->ToolbarControls().Items(1).Control;
        Click(second, 5, 5);
        EXPECT_EQ(clicked, -1);
    };
    TFrToolbarPopupButton* chevron = bar->Chevron();
    ASSERT_NE(chevron, nullptr);
    Press(chevron, 5, 5);
    Move(chevron, 40, 5);
    EXPECT_FALSE(chevron->DrawnDown());
    Move(chevron, 5, 5);
    EXPECT_TRUE(chevron->DrawnDown());
    Release(chevron, 5, 5);
    EXPECT_EQ(loops_, 1);
    ASSERT_EQ(mapped.size(), 2u);
    EXPECT_EQ(mapped[0], buttons_[3]);
    EXPECT_EQ(mapped[1], buttons_[4]);
    EXPECT_EQ(clicked, 4);
}

// The chevron answers every mouse button alike: pressed, it shows down; let go on it, the
// overflow pops up.
TEST_F(ChevronTest, ChevronAnswersEveryMouseButton) {
    TFrToolbar* bar = CutOffBar();
    TFrToolbarPopupButton* chevron = bar->Chevron();
    ASSERT_NE(chevron, nullptr);
    const auto send = [chevron](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF at(5, 5);
        QMouseEvent e(type, at, chevron->Handle()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(chevron->Handle(), &e);
    };
    int expected = 0;
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        SCOPED_TRACE(button);
        send(QEvent::MouseButtonPress, button, button);
        EXPECT_TRUE(chevron->DrawnDown());
        send(QEvent::MouseButtonRelease, button, Qt::NoButton);
        EXPECT_FALSE(chevron->DrawnDown());
        EXPECT_EQ(loops_, ++expected);
    }
}

// A copy shows its button as it stands: a down group button's copy is down, in the same group,
// with the button's own image list (none here: it shows the popup bar's).
TEST_F(ChevronTest, CopiesKeepDownGroupButtonsDown) {
    TFrToolbar* bar = CutOffBar();
    std::unique_ptr<TCustomImageList> images = RedSquareImages();
    bar->SetImages(images.get());
    buttons_[4]->SetGroupIndex(3);
    buttons_[4]->SetDown(true);
    bool down = false, ownImages = true;
    int group = 0;
    inLoop_ = [&](TWinControl* popup) {
        auto* popupBar = dynamic_cast<TFrToolbar*>(popup->Controls(0));
        ASSERT_NE(popupBar, nullptr);
        auto* copy =
            dynamic_cast<TFrPopupToolButton*>(popupBar->ToolbarControls().Items(1).Control);
        ASSERT_NE(copy, nullptr);
        down = copy->Down();
        group = copy->GroupIndex();
        ownImages = copy->Images() != nullptr;
        EndPopupLoop(popup);
    };
    TFrToolbarPopupButton* chevron = bar->Chevron();
    ASSERT_NE(chevron, nullptr);
    Press(chevron, 5, 5);
    Release(chevron, 5, 5);
    ASSERT_EQ(loops_, 1);
    EXPECT_TRUE(down);
    EXPECT_EQ(group, 3);
    EXPECT_FALSE(ownImages);
}

} // namespace
