// The axis title and the axis' own labels as framed shapes: the title's look in a chart's
// stored form, and the boxes drawn behind the texts, pixel by pixel.

#include "tests/chart/control/ControlTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "tests/chart/support/ChartTestSupport.h"

#include <gtest/gtest.h>

using namespace controltest;
using charttest::PixelAt;

namespace {

const char* const kTitledChart = R"(object Chart: TChart
  LeftAxis.Title.Caption = 'Напряжение'
  LeftAxis.Title.Color = clRed
  LeftAxis.Title.Transparent = False
  LeftAxis.Title.Bevel = bvRaised
  LeftAxis.Title.BevelWidth = 3
  LeftAxis.Title.Brush.Style = bsCross
  LeftAxis.Title.Pen.Color = clBlue
  LeftAxis.Title.Pen.Width = 2
  LeftAxis.Title.RoundSize = 8
  LeftAxis.Title.ShapeStyle = fosRoundRectangle
  LeftAxis.Title.Gradient.EndColor = clGreen
  LeftAxis.Title.Gradient.Visible = True
  LeftAxis.Title.Shadow.Color = clGray
  LeftAxis.Title.Shadow.HorizSize = 5
  LeftAxis.Title.Shadow.VertSize = 5
  LeftAxis.Title.Transparency = 30
  LeftAxis.Title.Font.Color = clYellow
  BottomAxis.Title.Caption = 'Время'
  BottomAxis.Title.Visible = False
end
)";

void ExpectTitledChartLook(TChart& chart) {
    TChartAxisTitle* left = chart.LeftAxis()->Title();
    EXPECT_EQ(left->Caption(), "Напряжение");
    EXPECT_EQ(left->Color(), clRed);
    EXPECT_FALSE(left->Transparent());
    EXPECT_EQ(left->Bevel(), bvRaised);
    EXPECT_EQ(left->BevelWidth(), 3);
    EXPECT_EQ(left->Brush()->Style(), bsCross);
    EXPECT_EQ(left->Pen()->Color(), clBlue);
    EXPECT_EQ(left->Pen()->Width(), 2);
    EXPECT_EQ(left->RoundSize(), 8);
    EXPECT_EQ(left->ShapeStyle(), fosRoundRectangle);
    ASSERT_NE(left->GradientIfAny(), nullptr);
    EXPECT_TRUE(left->GradientIfAny()->Visible());
    EXPECT_EQ(left->GradientIfAny()->EndColor(), clGreen);
    ASSERT_NE(left->Shadow(), nullptr);
    EXPECT_EQ(left->Shadow()->Color(), clGray);
    EXPECT_EQ(left->Shadow()->HorizSize(), 5);
    EXPECT_EQ(left->Transparency(), 30);
    EXPECT_EQ(left->Font()->Color(), clYellow);
    EXPECT_FALSE(chart.BottomAxis()->Title()->Visible());
    EXPECT_EQ(left->Angle(), 90); // the left axis' own angle, not stored
}

// The title's frame, fill, gradient, shadow and see-through percent are read from a description
// and written back; an untouched title writes none of them and stays transparent.
TEST_F(ChartFixture, AxisTitleLookIsStoredAndRead) {
    ReadComponentDescription(ObjectTextToBinary(kTitledChart), chart);
    ExpectTitledChartLook(*chart);

    const std::string text = ComponentToText(chart);
    EXPECT_NE(text.find("LeftAxis.Title.Color = clRed"), std::string::npos) << text;
    EXPECT_EQ(text.find("LeftAxis.Title.Angle"), std::string::npos) << text;
    EXPECT_EQ(text.find("RightAxis.Title"), std::string::npos) << text;
    TChart copy(nullptr);
    ReadComponentDescription(text, &copy);
    ExpectTitledChartLook(copy);
    EXPECT_TRUE(copy.RightAxis()->Title()->Transparent());

    // Copying an axis copies its title's look.
    copy.RightAxis()->Assign(chart->LeftAxis());
    EXPECT_EQ(copy.RightAxis()->Title()->Color(), clRed);
    EXPECT_EQ(copy.RightAxis()->Title()->Pen()->Color(), clBlue);
    EXPECT_FALSE(copy.RightAxis()->Title()->Transparent());
}

// The colours of the pixels in r (edges included).
std::set<TColor> ColorsIn(const QImage& image, const TRect& r) {
    std::set<TColor> colors;
    for (int y = r.Top; y <= r.Bottom; ++y)
        for (int x = r.Left; x <= r.Right; ++x)
            colors.insert(PixelAt(image, x, y));
    return colors;
}

// Opaque titles and custom labels are drawn as their shapes behind their texts: the left title
// turned upright with the text, the bottom one flat, a custom label in its own colour.
TEST_F(ChartFixture, AxisTextBoxesAreDrawnAsTheirShapes) {
    chart->SetView3D(false);
    chart->Legend()->SetVisible(false);
    chart->SetColor(clWhite);
    chart->LeftAxis()->SetMinMax(0, 100);
    chart->BottomAxis()->SetMinMax(0, 10);

    TChartAxisTitle* left = chart->LeftAxis()->Title();
    left->SetCaption("Напряжение");
    left->SetTransparent(false);
    left->SetColor(clRed);
    left->Pen()->SetColor(clBlue);
    left->Shadow()->SetVisible(false);

    TChartAxisTitle* bottom = chart->BottomAxis()->Title();
    bottom->SetCaption("Время");
    bottom->SetTransparent(false);
    bottom->SetColor(clYellow);
    bottom->Pen()->SetColor(clNavy);
    bottom->Pen()->SetWidth(2);
    bottom->Shadow()->SetColor(clLime);
    bottom->Shadow()->SetSmooth(false);

    TAxisItem* label = chart->RightAxis()->Items()->Add(50, "полсотни");
    label->SetTransparent(false);
    label->SetColor(clAqua);
    label->Shadow()->SetVisible(false);
    chart->RightAxis()->SetMinMax(0, 100);

    auto rec = Draw(400, 300);
    const QImage image = rec->Image().copy();
    charttest::SavePicture(image, "axis-text-shapes");

    // The left title stands upright: its box is its rectangle turned by 90 degrees.
    const std::array<TPoint, 4> corners = TPlotCustomShape::RotatedRectCorners(left->ShapeRect, 90);
    const TRect box{std::min(corners[0].X, corners[2].X), std::min(corners[0].Y, corners[2].Y),
                    std::max(corners[0].X, corners[2].X), std::max(corners[0].Y, corners[2].Y)};
    ASSERT_GT(box.Bottom - box.Top, box.Right - box.Left) << "upright with its text";
    const int midY = (box.Top + box.Bottom) / 2;
    EXPECT_EQ(PixelAt(image, box.Left, midY), clBlue) << "the frame";
    EXPECT_EQ(PixelAt(image, box.Right, midY), clBlue);
    EXPECT_EQ(PixelAt(image, (box.Left + box.Right) / 2, box.Top), clBlue);
    // Inside the frame: the fill, with the text in its font's colour over it, and nothing white.
    const std::set<TColor> inside =
        ColorsIn(image, {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1});
    EXPECT_EQ(inside.count(clWhite), 0u);
    EXPECT_EQ(PixelAt(image, box.Left + 1, box.Top + 2), clRed);
    EXPECT_EQ(PixelAt(image, box.Right - 1, box.Bottom - 2), clRed);

    // The bottom title: flat, a frame two pixels wide on its edge, its shadow down and to the
    // right.
    const TRect& flat = bottom->ShapeRect;
    ASSERT_GT(flat.Right - flat.Left, flat.Bottom - flat.Top);
    const int midX = (flat.Left + flat.Right) / 2;
    EXPECT_EQ(PixelAt(image, midX, flat.Top - 1), clNavy);
    EXPECT_EQ(PixelAt(image, midX, flat.Top), clNavy);
    EXPECT_EQ(PixelAt(image, midX, flat.Top + 1), clYellow);
    EXPECT_EQ(PixelAt(image, flat.Left + 3, flat.Top + 3), clYellow);
    EXPECT_EQ(ColorsIn(image, {flat.Left + 2, flat.Top + 2, flat.Right - 3, flat.Bottom - 3})
                  .count(clWhite),
              0u);
    EXPECT_EQ(PixelAt(image, flat.Right + 2, flat.Bottom + 2), clLime) << "the shadow";

    // The custom label: its own box in its own colour, framed by the default black pen.
    const TRect& item = label->ShapeRect;
    EXPECT_EQ(PixelAt(image, item.Left, item.Top + 2), clBlack);
    EXPECT_EQ(PixelAt(image, item.Right - 1, item.Bottom - 2), clBlack);
    EXPECT_EQ(PixelAt(image, item.Left + 1, item.Top + 1), clAqua);
    EXPECT_EQ(PixelAt(image, item.Right - 2, item.Bottom - 2), clAqua);
}

} // namespace
