// Framed labels: angles, rotated auto size, borders, 3-D text, blinking, fly-by, curved text.
#include "controls/common/FrBlinkingList.h"
#include "controls/common/FrFrameController.h"
#include "controls/labels/FrLabel.h"
#include "controls/labels/LabelsRegistration.h"
#include "controls/paint/FrColors.h"
#include "platform/classes/Streaming.h"
#include "tests/controls/support/ControlsTestApp.h"
#include "tests/controls/support/WindowPixels.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

namespace {

[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new controlstest::ApplicationEnvironment("controls-labels-fonts", [] {
        SetMessageBoxHook([](const TMessageBoxRequest& r) {
            ADD_FAILURE() << "message box: " << r.Text;
            return mrOk;
        });
        RegisterFramedLabels();
    }));

using controlstest::PixelOf;

class FrLabelTest : public FormFixture {
protected:
    TFrLabel* MakeLabel(const std::string& caption) {
        auto* l = Make<TFrLabel>();
        l->SetLeft(20);
        l->SetTop(20);
        l->SetCaption(caption);
        return l;
    }
    // The label's area of the shown form.
    QImage Picture(TControl* label) {
        QApplication::processEvents();
        return controlstest::Grab(form).copy(label->Left(), label->Top(), label->Width(),
                                             label->Height());
    }
    static int Count(const QImage& image, TColor color) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += PixelOf(image, x, y) == ColorToRGB(color) ? 1 : 0;
        return n;
    }
};

TEST(FrLabelAngle, AnglesAreBroughtIntoOneTurn) {
    const struct {
        int in, out;
    } cases[] = {{0, 0},    {-90, 270}, {450, 90}, {-450, 270},  {360, 0},
                 {-360, 0}, {719, 359}, {-1, 359}, {-100000, 80}};
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeAngle(c.in), c.out) << c.in;
}

TEST_F(FrLabelTest, AngleTurnsRotationOnAndRotationResetsIt) {
    TFrLabel* l = MakeLabel("Версия");
    l->SetAngle(450);
    EXPECT_EQ(l->Angle(), 90);
    EXPECT_EQ(l->Rotation(), roFlat);
    l->SetAngle(-450);
    EXPECT_EQ(l->Angle(), 270);
    l->SetRotation(roNone);
    EXPECT_EQ(l->Angle(), 0);
    l->SetRotation(roCurve);
    l->SetCenterPoint(cpLowerLeft);
    l->SetRotation(roFlat);
    EXPECT_EQ(l->CenterPoint(), cpCenter);
}

TEST_F(FrLabelTest, TurnedTextAutoSizesTurned) {
    TFrLabel* l = MakeLabel("Конфигуратор QUORVAN-4");
    const int w = l->Width(), h = l->Height();
    ASSERT_GT(w, 2 * h);
    l->SetAngle(90);
    EXPECT_NEAR(l->Width(), h, 1);
    EXPECT_NEAR(l->Height(), w, 1);
    // Turned text is drawn as one line and measured so, word wrap or not.
    l->SetWordWrap(true);
    EXPECT_NEAR(l->Width(), h, 1);
    EXPECT_NEAR(l->Height(), w, 1);
    l->SetWordWrap(false);
    l->SetAngle(180);
    EXPECT_NEAR(l->Width(), w, 1);
    l->SetAngle(45);
    EXPECT_NEAR(l->Width(), std::lround((w + h) * std::sqrt(0.5)), 2);
    // Back to no rotation (the angle 0 again), the label takes its upright size.
    l->SetAngle(90);
    l->SetRotation(roNone);
    EXPECT_EQ(l->Angle(), 0);
    EXPECT_EQ(l->Width(), w);
    EXPECT_EQ(l->Height(), h);
    // Borders grow the size on the sides they are on.
    l->SetAngle(0);
    l->SetBorderOuter(fsRaised);
    EXPECT_EQ(l->Width(), w + 4);
    EXPECT_EQ(l->Height(), h + 4);
    l->SetBorderSides(TSides{sdTop});
    EXPECT_EQ(l->Width(), w);
    EXPECT_EQ(l->Height(), h + 2);
}

TEST_F(FrLabelTest, CondensedCaptionNeverSizesItself) {
    TFrLabel* l = MakeLabel("C:\\Program Files\\QUORVAN\\history\\2026-12-10.dat");
    l->SetCondenseCaption(ccAtEnd);
    EXPECT_FALSE(l->AutoSize());
    l->SetWidth(120);
    l->SetCaption(l->Caption() + "x");
    EXPECT_EQ(l->Width(), 120);
}

TEST_F(FrLabelTest, FlatBorderAndRaisedText) {
    TFrLabel* l = MakeLabel("Связь");
    l->SetBorderOuter(fsFlat);
    l->SetTextStyle(tsRaised);
    l->Font()->SetColor(clBlack);
    const QImage image = Picture(l);
    const TColor ring = ColorToRGB(AdjustColorLightness(clBtnShadow, 30));
    EXPECT_EQ(PixelOf(image, 0, 0), ring);
    EXPECT_EQ(PixelOf(image, l->Width() - 1, l->Height() - 1), ring);
    // The raised copies lie up-left (highlight) and down-right (shadow) of the text.
    auto centre = [&](TColor c) {
        long sx = 0, sy = 0, n = 0;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x)
                if (PixelOf(image, x, y) == ColorToRGB(c))
                    sx += x, sy += y, ++n;
        return std::pair<double, double>(n ? double(sx) / n : -1, n ? double(sy) / n : -1);
    };
    const auto text = centre(clBlack), light = centre(clBtnHighlight), dark = centre(clBtnShadow);
    ASSERT_GT(text.first, 0);
    EXPECT_LT(light.first, text.first);
    EXPECT_LT(light.second, text.second);
    EXPECT_GT(dark.first, text.first);
    EXPECT_GT(dark.second, text.second);
    controlstest::SnapshotOf(image);
}

// In right-to-left reading the alignment is mirrored and the text read right to left ("Ab!"
// shows as "!Ab"): the label looks like its left-to-right twin captioned "!Ab" with the other
// alignment, shadow included; auto-sizing keeps the edge the text is aligned to.
TEST_F(FrLabelTest, RightToLeftReadingMirrorsTheAlignment) {
    struct Case {
        TBiDiMode mode;
        TAlignment alignment, twin;
        TTextStyle style;
    } cases[] = {
        {bdRightToLeft, taLeftJustify, taRightJustify, tsNormal},
        {bdRightToLeft, taRightJustify, taLeftJustify, tsShadow},
        {bdRightToLeft, taLeftJustify, taRightJustify, tsShadow},
        {bdRightToLeftReadingOnly, taLeftJustify, taLeftJustify, tsNormal},
    };
    auto place = [&](int top, const char* caption) {
        TFrLabel* l = MakeLabel(caption);
        l->SetAutoSize(false);
        l->SetBounds(20, top, 120, 20);
        return l;
    };
    TFrLabel* rtl = place(20, "Ab!");
    TFrLabel* twin = place(50, "!Ab");
    TFrLabel* plain = place(80, "Ab!");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.alignment << " " << c.style);
        rtl->SetBiDiMode(c.mode);
        for (TFrLabel* l : {rtl, twin, plain})
            l->SetTextStyle(c.style);
        rtl->SetAlignment(c.alignment);
        plain->SetAlignment(c.alignment);
        twin->SetAlignment(c.twin);
        EXPECT_EQ(Picture(rtl), Picture(twin));
        EXPECT_NE(Picture(rtl), Picture(plain));
    }

    rtl->SetBiDiMode(bdRightToLeft);
    rtl->SetTextStyle(tsNormal);
    rtl->SetAlignment(taLeftJustify);
    controlstest::SnapshotOf(controlstest::Grab(form));
    rtl->SetAutoSize(true);
    EXPECT_LT(rtl->Width(), 120);
    EXPECT_EQ(rtl->Left() + rtl->Width(), 140);
    plain->SetAutoSize(true);
    EXPECT_EQ(plain->Left(), 20);
}

TEST_F(FrLabelTest, DisabledTurnedLabelIsGreyWithoutCopies) {
    TFrLabel* l = MakeLabel("Отключено");
    l->SetTextStyle(tsRaised);
    l->SetAngle(90);
    l->SetEnabled(false);
    const QImage image = Picture(l);
    EXPECT_GT(Count(image, clGrayText), 10);
    EXPECT_EQ(Count(image, clBtnHighlight), 0);
    EXPECT_EQ(Count(image, clBtnShadow), 0);
    EXPECT_GT(image.height(), image.width()); // it stands up
    controlstest::SnapshotOf(image);
}

// A frame controller's frame reaches an auto-sized label through its border properties, and
// the label takes the size that holds its text inside that frame; the controller's colour gives
// the border colours too.
TEST_F(FrLabelTest, FrameControllerFrameSizesTheLabel) {
    TFrLabel* label = MakeLabel("Framed");
    label->SetAutoSize(true);
    const int width = label->Width(), height = label->Height();
    auto* controller = new TFrFrameController(form);
    controller->SetFrameStyle(fsLowered);
    controller->SetColor(clYellow);
    label->SetFrameController(controller);
    EXPECT_EQ(label->BorderOuter(), fsNone); // nothing while the controller shows no frames
    controller->SetFrameVisible(true);
    EXPECT_EQ(label->BorderOuter(), fsLowered);
    EXPECT_EQ(label->Width(), width + 4);
    EXPECT_EQ(label->Height(), height + 4);
    EXPECT_EQ(label->BorderShadow(), DarkenColor(clYellow, 50));
    label->SetFrameController(nullptr);
}

TEST_F(FrLabelTest, BlinkStateSwitchesTheTextColour) {
    TFrLabel* l = MakeLabel("Тревога");
    l->Font()->SetColor(clBlack);
    l->SetBlinkColor(clRed);
    l->SetBlinking(true);
    EXPECT_EQ(l->Perform(CM_BLINKQUERY), 1);
    l->Perform(CM_BLINKSTATE, 1);
    EXPECT_GT(Count(Picture(l), clRed), 10);
    l->Perform(CM_BLINKSTATE, 0);
    EXPECT_EQ(Count(Picture(l), clRed), 0);
    l->Perform(CM_BLINKSTATE, 1);
    l->SetBlinking(false); // shows the font colour at once
    EXPECT_EQ(l->CurrentTextColor(), clBlack);
    EXPECT_EQ(Count(Picture(l), clRed), 0);
}

TEST_F(FrLabelTest, BlinkIntervalsAreThoseOfTheWholeProgram) {
    TFrLabel* a = MakeLabel("a");
    TFrLabel* b = MakeLabel("b");
    SetPropValue(a, "BlinkIntervalOn", "300");
    EXPECT_EQ(GetPropValue(b, "BlinkIntervalOn"), "300");
    EXPECT_EQ(TFrBlinkingControlsList::IntervalOn(), 300u);
    b->SetBlinkIntervalOn(500);
}

TEST_F(FrLabelTest, FlyByColourWhileTheMouseIsOver) {
    TFrLabel* l = MakeLabel("Справка");
    l->Font()->SetColor(clBlack);
    l->SetFlyByEnabled(true);
    l->SetFlyByColor(clRed);
    l->Perform(CM_MOUSEENTER);
    EXPECT_EQ(l->CurrentTextColor(), clRed);
    l->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(l->CurrentTextColor(), clBlack);
    l->Perform(CM_MOUSEENTER);
    l->SetFlyByEnabled(false);
    EXPECT_EQ(l->CurrentTextColor(), clBlack);
    // A label being designed keeps its colour under the pointer, on the form too.
    l->SetFlyByEnabled(true);
    l->SetDesigning(true);
    l->Perform(CM_MOUSEENTER);
    EXPECT_EQ(l->CurrentTextColor(), clBlack);
    EXPECT_EQ(Count(Picture(l), clRed), 0);
    l->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(l->CurrentTextColor(), clBlack);
}

TEST_F(FrLabelTest, CurvedTextFollowsItsCentreAndNeedsARadius) {
    TFrLabel* l = MakeLabel("QUORVAN");
    l->SetAutoSize(false);
    l->SetBounds(20, 20, 120, 120);
    l->SetRotation(roCurve);
    l->SetAngle(300);
    l->Font()->SetColor(clBlack);
    const QImage image = Picture(l);
    EXPECT_GT(Count(image, clBlack), 20);
    controlstest::SnapshotOf(image);
    // A border as wide as the label leaves no radius: nothing is drawn, nothing breaks.
    l->SetBounds(20, 20, 10, 10);
    l->SetBorderWidth(20);
    EXPECT_EQ(Count(Picture(l), clBlack), 0);
}

// An old "FrameSides" is read and ignored whatever it holds (a set of sides too).
TEST_F(FrLabelTest, OldFrameSidesIsPassedOverWhateverItHolds) {
    for (const char* sides : {"sdAll", "[sdLeft, sdTop]"}) {
        SCOPED_TRACE(sides);
        const std::string text = std::string(R"(object OldForm: TForm
  Width = 200
  Height = 100
  object lbOld: TFrLabel
    Left = 8
    Top = 8
    FrameSides = )") + sides + R"(
    Caption = 'Old'
  end
end
)";
        auto* old = new TForm(nullptr);
        ReadComponentDescription(text, old);
        auto* label = static_cast<TFrLabel*>(old->FindComponent("lbOld"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), "Old");
        EXPECT_EQ(ComponentToText(old).find("FrameSides"), std::string::npos);
        old->Free();
    }
}

// Kept from the blinking list's phase: a font colour given while the label blinks is the one
// it shows when the blinking stops. The auto-size makes room for TextMargin on every side, and
// for a shadow, as soon as either is set.
TEST_F(FrLabelTest, FontColourGivenWhileBlinkingAndTextMarginAreKept) {
    TFrLabel* l = MakeLabel("Тревога");
    l->Font()->SetColor(clBlack);
    l->SetBlinkColor(clRed);
    l->SetBlinking(true);
    l->Perform(CM_BLINKSTATE, 1);
    l->Font()->SetColor(clBlue);
    EXPECT_EQ(l->CurrentTextColor(), clRed);
    l->Perform(CM_BLINKSTATE, 0);
    EXPECT_EQ(l->CurrentTextColor(), clBlue);
    l->SetBlinking(false);
    EXPECT_EQ(l->CurrentTextColor(), clBlue);

    TFrLabel* plain = MakeLabel("Тревога");
    l->SetTextMargin(5); // sizes the label at once
    EXPECT_EQ(l->Width(), plain->Width() + 10);
    EXPECT_EQ(l->Height(), plain->Height() + 10);
    l->SetTextStyle(tsShadow); // the shadow's room, two pixels
    EXPECT_EQ(l->Width(), plain->Width() + 12);
    l->SetShadowDepth(4);
    EXPECT_EQ(l->Height(), plain->Height() + 14);
    l->SetTextStyle(tsNormal);
    EXPECT_EQ(l->Width(), plain->Width() + 10);
    l->Font()->SetColor(clBlack);
    EXPECT_GT(Count(Picture(l), clBlack), 10);
}

// A flat rotation at 0 degrees is set on the anchor line: centred, the text's middle on the
// middle row of the area (the whole label at tlTop, where flat text stands at the top);
// left-aligned it starts at the left edge.
TEST_F(FrLabelTest, FlatRotationAtNoAngleIsCentredOnTheAnchorLine) {
    TFrLabel* l = MakeLabel("Центр");
    l->Font()->SetColor(clBlack);
    l->SetAutoSize(false);
    l->SetBounds(20, 20, 160, 60);
    l->SetAlignment(taCenter);
    const TRect plain = controlstest::InkBoxOf(Picture(l), Rect(0, 0, 160, 60), l->Color());
    l->SetRotation(roFlat);
    ASSERT_EQ(l->Angle(), 0);
    const QImage image = Picture(l);
    const TRect ink = controlstest::InkBoxOf(image, Rect(0, 0, 160, 60), l->Color());
    controlstest::SnapshotOf(image);
    EXPECT_LT(plain.Top, 10) << "without rotation the text stands at the top (tlTop)";
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 30, 4);
    EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 80, 2);
    l->SetAlignment(taLeftJustify);
    const TRect left = controlstest::InkBoxOf(Picture(l), Rect(0, 0, 160, 60), l->Color());
    EXPECT_LE(left.Left, 2);
    EXPECT_EQ(left.Top, ink.Top);
}

// Turned text stands in the text area as Layout moves it: down by half of, or all of, the height
// one flat line leaves free. At 90 degrees right-aligned text and at 270 left-aligned text start
// at the top and go down with the layout, at tlBottom as far as the bottom edge and no further
// (whole, never cut off); the other alignments hang on the bottom edge or the middle and stay
// there. At 0 degrees the text is centred on the middle of the moved area.
TEST_F(FrLabelTest, TurnedTextFollowsTheLayout) {
    const char* caption = "Напряжение";
    TFrLabel* flat = MakeLabel(caption); // auto-sized: one flat line high
    const int line = flat->Height();
    flat->SetVisible(false);
    TFrLabel* l = MakeLabel(caption);
    l->Font()->SetColor(clBlack);
    l->SetAutoSize(false);
    const int W = 40, H = 200, free = H - line;
    l->SetBounds(20, 20, W, H);
    enum Edge { kTop, kBottom, kCentre };
    const struct Case {
        int angle;
        TAlignment alignment;
        TTextLayout layout;
        Edge edge;
        int row; // where that edge of the ink stands
    } cases[] = {
        {90, taRightJustify, tlTop, kTop, 0},        {90, taRightJustify, tlCenter, kTop, free / 2},
        {90, taRightJustify, tlBottom, kBottom, H},  {90, taLeftJustify, tlTop, kBottom, H},
        {90, taLeftJustify, tlCenter, kBottom, H},   {90, taLeftJustify, tlBottom, kBottom, H},
        {90, taCenter, tlTop, kCentre, H / 2},       {90, taCenter, tlBottom, kCentre, H / 2},
        {270, taLeftJustify, tlTop, kTop, 0},        {270, taLeftJustify, tlCenter, kTop, free / 2},
        {270, taLeftJustify, tlBottom, kBottom, H},  {270, taRightJustify, tlTop, kBottom, H},
        {270, taRightJustify, tlBottom, kBottom, H}, {270, taCenter, tlCenter, kCentre, H / 2},
    };
    int length = 0; // of the whole turned caption
    for (const Case& c : cases) {
        l->SetAngle(c.angle);
        l->SetAlignment(c.alignment);
        l->SetLayout(c.layout);
        const QImage image = Picture(l);
        const TRect ink = controlstest::InkBoxOf(image, Rect(0, 0, W, H), l->Color());
        const std::string name =
            std::to_string(c.angle) + "-" +
            GetEnumName(Q4TypeInfo(static_cast<TAlignment*>(nullptr)), c.alignment) + "-" +
            GetEnumName(Q4TypeInfo(static_cast<TTextLayout*>(nullptr)), c.layout);
        SCOPED_TRACE(name);
        controlstest::SnapshotOf(image, "-" + name);
        ASSERT_GT(ink.Height(), 2 * line) << "it stands up";
        if (length == 0)
            length = ink.Height();
        EXPECT_NEAR(ink.Height(), length, 1) << "the whole caption shows";
        const int at = c.edge == kTop      ? ink.Top
                       : c.edge == kBottom ? ink.Bottom
                                           : (ink.Top + ink.Bottom) / 2;
        EXPECT_NEAR(at, c.row, 3);
    }
    // At no angle (a flat rotation) the text is centred on the moved area's middle.
    l->SetAngle(0);
    l->SetRotation(roFlat);
    l->SetBounds(20, 20, 160, H);
    l->SetAlignment(taCenter);
    for (auto [layout, middle] : {std::pair{tlTop, H / 2}, std::pair{tlCenter, (free / 2 + H) / 2},
                                  std::pair{tlBottom, (free + H) / 2}}) {
        l->SetLayout(layout);
        const TRect moved = controlstest::InkBoxOf(Picture(l), Rect(0, 0, 160, H), l->Color());
        EXPECT_NEAR((moved.Top + moved.Bottom) / 2.0, middle, 4) << layout;
    }
}

// Shadowed right-aligned text moves left by ShadowDepth to make room for its shadow, turned
// (roFlat) as flat: the shadow's right edge stands ShadowDepth + ShadowDepth div 2 in from the
// label's right edge at 0 degrees, the text's ShadowDepth div 2 further left again and one more.
TEST_F(FrLabelTest, ShadowedRightAlignedTurnedTextMakesRoomForItsShadow) {
    TFrLabel* l = MakeLabel("Тень");
    l->Font()->SetColor(clBlack);
    l->SetAutoSize(false);
    l->SetBounds(20, 20, 120, 40);
    l->SetAlignment(taRightJustify);
    l->SetTextStyle(tsShadow);
    l->SetShadowColor(clRed);
    l->SetShadowDepth(6); // e = 3
    l->SetRotation(roFlat);
    ASSERT_EQ(l->Angle(), 0);
    const QImage image = Picture(l);
    controlstest::SnapshotOf(image);
    const auto rightmost = [&image](TColor colour) {
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (PixelOf(image, x, y) == ColorToRGB(colour))
                    right = std::max(right, x + 1);
        return right;
    };
    // The text's anchor: R - ShadowDepth - width - 2e; the shadow drawn at +e, the text at -e.
    EXPECT_NEAR(rightmost(clRed), 120 - 6 - 3, 2);
    EXPECT_NEAR(rightmost(clBlack), 120 - 6 - 9, 2);
}

TEST_F(FrLabelTest, DescriptionKeepsAngleAndStyles) {
    TFrLabel* l = MakeLabel("Версия 503.12");
    l->SetName("lbVersion");
    l->SetAngle(90);
    l->SetTextStyle(tsShadow);
    l->SetBorderOuter(fsGroove);
    const std::string text = ComponentToText(form);
    EXPECT_NE(text.find("Angle = 90"), std::string::npos);
    EXPECT_NE(text.find("Rotation = roFlat"), std::string::npos);
    EXPECT_EQ(text.find("BlinkColor"), std::string::npos);
    auto* again = new TForm(nullptr);
    ReadComponentDescription(text, again);
    auto* copy = static_cast<TFrLabel*>(again->FindComponent("lbVersion"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Angle(), 90);
    EXPECT_EQ(copy->TextStyle(), tsShadow);
    EXPECT_EQ(ComponentToText(again), text);
    again->Free();
}

} // namespace
