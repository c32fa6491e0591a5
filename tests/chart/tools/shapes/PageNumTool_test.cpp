/*
 * Tests a page-number annotation tool on a chart. The tool's text is built from a format and the
 * chart's current and total pages, and two triangular buttons turn the pages. The fixture makes
 * the tool on the shared chart and counts its clicks. Its helpers split the chart into pages, find
 * a point inside a button, judge whether a pixel is drawn light, and read the x of the drawn text.
 * Buttons are tested by pressing a triangle's centroid after a repaint; storage by writing the
 * form as text, reading it back as text or binary, and comparing fields.
 */
#include "chart/axispanel/AxisPanel.h"
#include "chart/axispanel/ChartPage.h"
#include "chart/draw/ChartTypes.h"
#include "chart/tools/PageNumTool.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/support/CanvasCallLog.h"
#include "tests/chart/support/ChartTestSupport.h"
#include "tests/chart/tools/pointer/ToolsTestSupport.h"

#include <string>
#include <vector>

namespace {

class PageNumToolTest : public tooltest::ToolChartFixture {
protected:
    void SetUp() override {
        ToolChartFixture::SetUp();
        tool = new TPageNumTool(form);
        tool->SetParentChart(chart);
        // Every click the annotation reports is counted, so tests can tell a press on a button,
        // which must not count, from a press elsewhere in the box.
        tool->OnClick = [this](TAnnotationTool*, TMouseButton, TShiftState, int, int) { ++clicks; };
    }
    // 25 points shown 10 a page: three pages.
    void ThreePages() {
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < 25; ++i)
            points.emplace_back(i, 4 * i);
        AddSeries(points);
        // With at most 10 points a page, the 25 points split as 10, 10 and 5, so the page count is
        // 3 and the chart starts on page 1.
        chart->Pages()->SetMaxPointsPerPage(10);
    }
    static TPoint Inside(const TPointList& triangle) {
        // The centroid uses integer division: for corners (3, 10), (15, 4) and (15, 16) it is (33
        // / 3, 30 / 3) = (11, 10), a pixel well inside the triangle.
        return {(triangle[0].X + triangle[1].X + triangle[2].X) / 3,
                (triangle[0].Y + triangle[1].Y + triangle[2].Y) / 3};
    }
    // A disabled button runs from white to silver, an enabled one from black.
    static bool Light(TColor c) {
        // A pixel counts as light only when each of its three colour bytes is at least 0xC0; the
        // tests read a light centre as a disabled button.
        return (c & 0xFF) >= 0xC0 && ((c >> 8) & 0xFF) >= 0xC0 && ((c >> 16) & 0xFF) >= 0xC0;
    }
    void PressAt(TPoint p) {
        // A press and release at the same point, with no movement between them, so nothing is
        // dragged.
        Press(p.X, p.Y);
        Release(p.X, p.Y);
    }
    // The x of the drawn text when the chart is drawn into a bitmap.
    int TextX() {
        // Draws the whole chart into a 400 by 300 bitmap while the log records canvas calls.
        // Returns the x of the first point of the first text call whose string equals the tool's
        // text. When none matches, the failure is recorded without stopping the test and 0 is
        // returned.
        TBitmap target(400, 300);
        charttest::TCanvasCallLog log(*target.Canvas());
        chart->DrawToCanvas(target.Canvas(), {0, 0, 400, 300});
        for (const TCanvasCall& call : log.Calls())
            if (call.op == TCanvasOp::Text && call.text == tool->Text())
                return call.points.at(0).X;
        ADD_FAILURE() << "no text " << tool->Text();
        return 0;
    }

    TPageNumTool* tool = nullptr;
    int clicks = 0;
};

TEST_F(PageNumToolTest, AChartWithoutPagingIsOnPageOneOfOneWithBothButtonsDisabled) {
    // The paging steps are never called here, so the chart reports a single page and neither
    // button can turn.
    EXPECT_EQ(tool->Text(), "Page 1 of 1");
    const QImage picture = Repaint();
    EXPECT_TRUE(Light(charttest::PixelAt(picture, Inside(tool->PreviousButton()).X,
                                         Inside(tool->PreviousButton()).Y)));
    EXPECT_TRUE(Light(
        charttest::PixelAt(picture, Inside(tool->NextButton()).X, Inside(tool->NextButton()).Y)));
    // The buttons lie in the box: the previous one at its left, the next one at its right.
    const TRect r = tool->GetBounds();
    // The previous button points left, from Left + 3 to a base at Left + 15; the next one points
    // right, from Right - 4 to a base at Right - 16. Both are 12 pixels wide and inset 4 pixels
    // from top and bottom.
    EXPECT_EQ(tool->PreviousButton(), (TPointList{{r.Left + 3, (r.Top + r.Bottom) / 2},
                                                  {r.Left + 15, r.Top + 4},
                                                  {r.Left + 15, r.Bottom - 4}}));
    EXPECT_EQ(tool->NextButton(), (TPointList{{r.Right - 4, (r.Top + r.Bottom) / 2},
                                              {r.Right - 16, r.Top + 4},
                                              {r.Right - 16, r.Bottom - 4}}));
}

TEST_F(PageNumToolTest, TheButtonsTurnThePagesThatCanBeTurnedAndKeepThePressFromTheChart) {
    ThreePages();
    EXPECT_EQ(tool->Text(), "Page 1 of 3");
    QImage picture = Repaint();
    const TPoint previous = Inside(tool->PreviousButton());
    const TPoint next = Inside(tool->NextButton());
    EXPECT_TRUE(Light(charttest::PixelAt(picture, previous.X, previous.Y)));
    EXPECT_FALSE(Light(charttest::PixelAt(picture, next.X, next.Y)));

    // On the first page the previous button does nothing, and the press is not a click.
    PressAt(previous);
    EXPECT_EQ(chart->Pages()->Current(), 1);
    EXPECT_EQ(clicks, 0);
    PressAt(next);
    EXPECT_EQ(chart->Pages()->Current(), 2);
    EXPECT_EQ(tool->Text(), "Page 2 of 3");
    picture = Repaint();
    EXPECT_FALSE(Light(charttest::PixelAt(picture, previous.X, previous.Y)));
    EXPECT_FALSE(Light(charttest::PixelAt(picture, next.X, next.Y)));
    // From page 2 the first press reaches page 3; the second, made on the last page, changes
    // nothing, so the chart stays on 3.
    PressAt(Inside(tool->NextButton()));
    PressAt(Inside(tool->NextButton()));
    EXPECT_EQ(chart->Pages()->Current(), 3);
    picture = Repaint();
    // On the last page the next button is disabled, so its centre is drawn light again.
    EXPECT_TRUE(Light(
        charttest::PixelAt(picture, Inside(tool->NextButton()).X, Inside(tool->NextButton()).Y)));
    PressAt(Inside(tool->PreviousButton()));
    EXPECT_EQ(chart->Pages()->Current(), 2);
    EXPECT_EQ(clicks, 0);

    // A drag started on a button is not the chart's zoom either.
    const TPoint on = Inside(tool->NextButton());
    // The drag ends far from the box, yet the fixture's zoom counter must stay at 0 because the
    // press began on a button.
    Press(on.X, on.Y);
    MoveTo(300, 250);
    Release(300, 250);
    EXPECT_EQ(zooms, 0);
    // Elsewhere in the box the annotation clicks.
    const TRect r = tool->GetBounds();
    // A point 2 pixels below the top, in the middle of the box, lies above both triangles, which
    // start 4 pixels down, so the press counts as a click.
    PressAt({(r.Left + r.Right) / 2, r.Top + 2});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PageNumToolTest, TheHandShowsOverAButtonThatCanTurnThePage) {
    ThreePages();
    // Painting first lays out the box, and resetting the cursor makes the checked cursor come only
    // from the moves. On page 1 the previous button cannot turn, so it shows no hand.
    Paint();
    chart->SetCursor(crDefault);
    const TPoint previous = Inside(tool->PreviousButton());
    MoveTo(previous.X, previous.Y, Qt::NoButton);
    EXPECT_EQ(chart->Cursor(), crDefault);
    const TPoint next = Inside(tool->NextButton());
    MoveTo(next.X, next.Y, Qt::NoButton);
    EXPECT_EQ(chart->Cursor(), crHandPoint);
}

// The buttons take 2 x ButtonWidth + 8 pixels of a box that sizes itself, on the side of the box
// away from the chart's edge; left text moves right past the previous button, right text left.
TEST_F(PageNumToolTest, TheButtonsWidenTheBoxAndMoveTheTextByItsAlignment) {
    // With the tool as made, showing the buttons adds 32 pixels on the right only, 2 x 12 + 8 for
    // the 12-pixel triangles, and moves the text 16 pixels right.
    tool->SetShowButtons(false);
    const TRect plain = tool->GetBounds();
    const int plainX = TextX();
    tool->SetShowButtons(true);
    const TRect withButtons = tool->GetBounds();
    EXPECT_EQ(withButtons, (TRect{plain.Left, plain.Top, plain.Right + 32, plain.Bottom}));
    EXPECT_EQ(TextX(), plainX + 16);

    const int fh = chart->FontHeight(tool->Shape()->Font());
    // The horizontal margin the expected anchors use, a fifth of the font height rounded; for a
    // font height of 13 it is RoundEven(2.6) = 3.
    const int mx = RoundEven(0.2 * fh);
    struct Case {
        TAnnotationPosition position;
        TAlignment alignment;
        int growLeft, growRight, offset;
    };
    // Left-side positions grow the box to the right; right-side and centre positions grow it to
    // the left. The text shifts by +16 when left-justified, -16 when right-justified and 0 when
    // centred.
    const Case cases[] = {
        {ppLeftTop, taCenter, 0, 32, 0},        {ppLeftBottom, taRightJustify, 0, 32, -16},
        {ppRightTop, taLeftJustify, 32, 0, 16}, {ppRightBottom, taCenter, 32, 0, 0},
        {ppCenter, taRightJustify, 32, 0, -16},
    };
    for (const Case& c : cases) {
        tool->SetPosition(c.position);
        tool->SetTextAlignment(c.alignment);
        tool->SetShowButtons(false);
        const TRect off = tool->GetBounds();
        tool->SetShowButtons(true);
        const TRect r = tool->GetBounds();
        EXPECT_EQ(r, (TRect{off.Left - c.growLeft, off.Top, off.Right + c.growRight, off.Bottom}))
            << static_cast<int>(c.position);
        // Text x before the shift: left text starts at r.Left + mx + 1. Centred text sits at the
        // box's midpoint plus 1, since the margins cancel. Right text ends its anchor at r.Right -
        // mx.
        const int anchor = c.alignment == taLeftJustify ? r.Left + mx + 1
                           : c.alignment == taCenter    ? (mx + r.Left + r.Right - mx) / 2 + 1
                                                        : r.Right - mx;
        EXPECT_EQ(TextX(), anchor + c.offset) << static_cast<int>(c.position);
    }
}

// Any format is kept; one that would read a third argument, or another kind of argument, shows
// the library's page text and every painting goes through.
TEST_F(PageNumToolTest, AFormatThatCannotTakeTwoPageNumbersIsKeptAndShowsThePageText) {
    ThreePages();
    // Each of these either wants a string, float or pointer, reads a third argument ("%d %d %d",
    // "%2:d"), or is cut off ("%"). The tool keeps the string as given, but its text falls back to
    // the page text.
    for (const char* bad : {"%s", "%s of %s", "%d %d %d", "Page %f", "%p of %d", "%2:d", "%"}) {
        tool->SetFormat(bad);
        EXPECT_EQ(tool->Format(), bad);
        EXPECT_EQ(tool->Text(), "Page 1 of 3") << bad;
        EXPECT_NO_THROW(Repaint()) << bad;
    }
    struct Case {
        const char* format;
        const char* text;
    };
    // Index specifiers pick arguments by position, so "%1:d/%0:d" prints the total 3 before the
    // current 1. "%3d" pads 1 to width 3, and "%%" writes one percent sign.
    const Case cases[] = {
        {"Стр. %d из %d", "Стр. 1 из 3"},
        {"%d", "1"},
        {"%1:d/%0:d", "3/1"},
        {"%3d%% (%d)", "  1% (3)"},
    };
    for (const Case& c : cases) {
        tool->SetFormat(c.format);
        EXPECT_EQ(tool->Text(), c.text) << c.format;
    }
    Repaint();
}

TEST_F(PageNumToolTest, TheDefaultFormatIsNotWrittenToTheDescriptionAndAnotherOneIs) {
    form->SetName("Form1");
    chart->SetName("Chart1");
    tool->SetName("Pages1");
    // A non-default width, and below a custom format and hidden buttons, are set so that each is
    // written to and read back from the description.
    tool->SetButtonWidth(9);
    std::string text = ComponentToText(form);
    // With the default format, the Format property must be absent from the text.
    EXPECT_EQ(text.find("Format = "), std::string::npos) << text;
    tool->SetFormat("Стр. %d из %d");
    tool->SetShowButtons(false);
    text = ComponentToText(form);
    EXPECT_NE(text.find("Format = "), std::string::npos) << text;

    auto* read = new TForm(nullptr);
    // The text is converted to binary and read into a new form that has no series, so the
    // read-back tool shows page 1 of 1.
    ReadComponentDescription(ObjectTextToBinary(text), read);
    auto* readTool = dynamic_cast<TPageNumTool*>(read->FindComponent("Pages1"));
    ASSERT_NE(readTool, nullptr) << text;
    EXPECT_EQ(readTool->Format(), "Стр. %d из %d");
    EXPECT_EQ(readTool->ButtonWidth(), 9);
    EXPECT_FALSE(readTool->ShowButtons());
    // Button fills never changed in the source come back with their starting values: the enabled
    // one visible and starting at black, the disabled one running from white to silver.
    EXPECT_TRUE(readTool->EnabledButton()->Visible());
    EXPECT_EQ(readTool->EnabledButton()->StartColor(), clBlack);
    EXPECT_EQ(readTool->DisabledButton()->StartColor(), clWhite);
    EXPECT_EQ(readTool->DisabledButton()->EndColor(), clSilver);
    EXPECT_EQ(readTool->Text(), "Стр. 1 из 1");
    read->Free();

    // An emptied format differs from the default and comes back empty.
    tool->SetFormat("");
    text = ComponentToText(form);
    EXPECT_NE(text.find("Format = ''"), std::string::npos) << text;
    for (bool binary : {false, true}) {
        auto* again = new TForm(nullptr);
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, again);
        auto* againTool = dynamic_cast<TPageNumTool*>(again->FindComponent("Pages1"));
        ASSERT_NE(againTool, nullptr) << text;
        EXPECT_EQ(againTool->Format(), "") << (binary ? "binary" : "text");
        again->Free();
    }
}

// A description holding a format that cannot take two page numbers loads, keeps it and writes
// it again, in the text and the binary form.
TEST_F(PageNumToolTest, AStoredFormatThatCannotTakeThePageNumbersLoadsAndStays) {
    form->SetName("Form1");
    chart->SetName("Chart1");
    tool->SetName("Pages1");
    // The format is set on the live tool and must be written verbatim.
    tool->SetFormat("%s of %s");
    const std::string text = ComponentToText(form);
    ASSERT_NE(text.find("Format = '%s of %s'"), std::string::npos) << text;
    for (bool binary : {false, true}) {
        auto* read = new TForm(nullptr);
        EXPECT_NO_THROW(ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read))
            << (binary ? "binary" : "text");
        auto* readTool = dynamic_cast<TPageNumTool*>(read->FindComponent("Pages1"));
        ASSERT_NE(readTool, nullptr) << text;
        EXPECT_EQ(readTool->Format(), "%s of %s");
        // The read tool keeps the stored format but shows the fallback page text; it reads page 1
        // of 1 because the read form has no paging.
        EXPECT_EQ(readTool->Text(), "Page 1 of 1");
        EXPECT_NE(ComponentToText(read).find("Format = '%s of %s'"), std::string::npos);
        read->Free();
    }
}

// The buttons' fills are stored against what they start with: a change to a plain gradient's
// own default (hidden, white, yellow) comes back, and the fills as made write nothing.
TEST_F(PageNumToolTest, TheButtonFillsKeepEveryChangeThroughADescription) {
    form->SetName("Form1");
    chart->SetName("Chart1");
    tool->SetName("Pages1");
    std::string text = ComponentToText(form);
    // With fills as made, no EnabledButton. or DisabledButton. sub-property is written.
    EXPECT_EQ(text.find("EnabledButton."), std::string::npos) << text;
    EXPECT_EQ(text.find("DisabledButton."), std::string::npos) << text;
    // Hidden, white and yellow equal a plain gradient's own defaults but differ from what these
    // fills start with, so they must still be written and come back.
    tool->EnabledButton()->SetVisible(false);
    tool->EnabledButton()->SetStartColor(clWhite);
    tool->DisabledButton()->SetEndColor(clYellow);
    tool->DisabledButton()->SetStartColor(clBlack);
    text = ComponentToText(form);

    auto* read = new TForm(nullptr);
    ReadComponentDescription(ObjectTextToBinary(text), read);
    auto* readTool = dynamic_cast<TPageNumTool*>(read->FindComponent("Pages1"));
    ASSERT_NE(readTool, nullptr) << text;
    EXPECT_FALSE(readTool->EnabledButton()->Visible()) << text;
    EXPECT_EQ(readTool->EnabledButton()->StartColor(), clWhite) << text;
    // Properties left unchanged keep the fill's starting values after the read, such as the
    // enabled fill ending at silver.
    EXPECT_EQ(readTool->EnabledButton()->EndColor(), clSilver);
    EXPECT_TRUE(readTool->DisabledButton()->Visible());
    EXPECT_EQ(readTool->DisabledButton()->EndColor(), clYellow) << text;
    EXPECT_EQ(readTool->DisabledButton()->StartColor(), clBlack) << text;
    read->Free();
}

} // namespace
