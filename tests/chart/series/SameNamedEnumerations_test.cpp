// The chart and the framed controls each have a gradient direction and a bar style under the same
// names. In a program holding both, each library reads and writes its own value names, whichever
// of the two was asked first.

#include "tests/chart/series/FramedControlsNames.h"

#include "chart/draw/ChartTypes.h"
#include "chart/series/BarSeries.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace seriestest;

TEST(SameNamedEnumerations, EachLibraryKeepsItsOwnValueNames) {
    // The controls' names are asked first, so that a shared record would be theirs.
    EXPECT_EQ(FramedGradientDirectionName(0), "gdDiagonalUp");
    EXPECT_EQ(FramedBarStyleName(1), "bsLED");

    const TTypeInfo* direction = Q4TypeInfo(static_cast<TGradientDirection*>(nullptr));
    EXPECT_EQ(GetEnumName(direction, gdTopBottom), "gdTopBottom");
    EXPECT_EQ(GetEnumName(direction, gdLeftRight), "gdLeftRight");
    EXPECT_EQ(GetEnumName(direction, gdDiagonalDown), "gdDiagonalDown");
    const TTypeInfo* style = Q4TypeInfo(static_cast<TBarStyle*>(nullptr));
    EXPECT_EQ(GetEnumName(style, bsPyramid), "bsPyramid");
    EXPECT_EQ(GetEnumName(style, bsInvCone), "bsInvCone");

    EXPECT_EQ(FramedGradientDirectionName(0), "gdDiagonalUp");
    EXPECT_EQ(FramedBarStyleName(1), "bsLED");
}

TEST(SameNamedEnumerations, ABarSeriesStyleIsReadAndWrittenByItsOwnName) {
    EXPECT_EQ(FramedBarStyleName(2), "bsGradient");
    const std::string text = "object Form1: TForm\n"
                             "  object Series1: TBarSeries\n"
                             "    BarStyle = bsPyramid\n"
                             "  end\n"
                             "end\n";
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponentDescription(text, form.get());
    auto* bars = dynamic_cast<TBarSeries*>(form->FindComponent("Series1"));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->BarStyle(), bsPyramid);
    const std::string written = ComponentToText(bars);
    EXPECT_NE(written.find("BarStyle = bsPyramid"), std::string::npos) << written;
}
