// The legend symbol: its width rule, its own drawing (shadow, pen, gradient, the extra pixel
// without a pen), what a chart's series rows take from it (pen, gradient, a program's drawing), the
// legend's gradient and the stored form of both.

#include "tests/chart/control/LegendTestSupport.h"

#include "chart/control/LegendGradient.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/Gradient.h"
#include "chart/draw/Shadow.h"
#include "platform/classes/Streaming.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace {

// A form whose handler draws the legend's symbols, bound by name from its description.
class TSymbolForm : public TComponent {
    Q4_CLASS(TSymbolForm, TComponent)
public:
    explicit TSymbolForm(TComponent* owner = nullptr) : TComponent(owner) {}
    // Registers DrawSymbol under the name that a stored description uses for Legend.Symbol.OnDraw;
    // TheDrawingHandlerIsStoredByName binds the handler through this name.
    static void DeclareMethods(TMethodTable& m) { m.Add("DrawSymbol", &TSymbolForm::DrawSymbol); }
    // Only records the series it is called with, so a test can count the calls; a direct call with
    // a null series still adds one entry.
    void DrawSymbol(TObject*, TChartSeries* series, int, const TRect&) { drawn.push_back(series); }
    std::vector<TChartSeries*> drawn;
};

// Gives the edges in left, top, right, bottom order, the order the helpers compare against
// NumbersOf for a rectangle line.
std::vector<int> Numbers(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// The lines of rec that draw a rectangle at r.
std::vector<std::string> RectanglesAt(const std::vector<std::string>& lines, const TRect& r) {
    std::vector<std::string> found;
    // rfind at position 0 is a prefix test. The whole list of numbers on the line must equal the
    // four edges, so a rectangle that merely overlaps r is not returned.
    for (const std::string& line : lines)
        if (line.rfind("RECTANGLE", 0) == 0 && NumbersOf(line) == Numbers(r))
            found.push_back(line);
    return found;
}

bool Has(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

// How many bands in the given colour a gradient fill laid inside r.
int GradientBands(const std::vector<std::string>& lines, const TRect& r,
                  const std::string& colour) {
    int bands = 0;
    for (const std::string& line : lines) {
        // Keeps only fill lines whose brush has the given colour; other gradient bands in other
        // colours are skipped.
        if (line.rfind("FILLRECT", 0) != 0 || !Has(line, "brush=" + colour))
            continue;
        const std::vector<int> at = NumbersOf(line);
        // A band counts only when it lies wholly inside r, edges included, so a band at exactly 10
        // 20 30 28 counts for the rectangle 10 20 30 28.
        if (at[0] >= r.Left && at[2] <= r.Right && at[1] >= r.Top && at[3] <= r.Bottom)
            ++bands;
    }
    return bands;
}

// The silver shapes a plain shadow drew (rectangles, or polygons on a projecting canvas), as
// "left top right bottom".
std::vector<std::string> ShadowStrips(const std::vector<std::string>& lines) {
    std::vector<std::string> strips;
    for (const std::string& line : lines) {
        if (!Has(line, "brush=C0C0C0/solid"))
            continue;
        const std::vector<int> at = NumbersOf(line);
        // Starts the bounds at the first point so that min and max have a real value to grow from.
        int left = at[0], top = at[1], right = at[0], bottom = at[1];
        // Reads the numbers as x, y pairs, which covers polygon corners on a projecting canvas.
        for (std::size_t i = 0; i + 1 < at.size(); i += 2) {
            left = std::min(left, at[i]);
            right = std::max(right, at[i]);
            top = std::min(top, at[i + 1]);
            bottom = std::max(bottom, at[i + 1]);
        }
        // For a rectangle, the third and fourth numbers are taken directly as right and bottom
        // instead of the extremes of the pairs.
        if (line.rfind("RECTANGLE", 0) == 0) {
            right = at[2];
            bottom = at[3];
        }
        strips.push_back(std::to_string(left) + " " + std::to_string(top) + " " +
                         std::to_string(right) + " " + std::to_string(bottom));
    }
    return strips;
}

// Each case sets the four symbol properties and checks WidthFor against a text width and row
// height. An invisible symbol gives 0 whatever the rest says. In percent units the width is that
// share of the text width, so 20% of 100 gives 20. In pixels the text width is ignored, so 300
// still gives 20. For the fourth case, 25% of 30 is 7.5, which rounds to the even 8.
TEST(LegendSymbol, WidthRule) {
    struct Case {
        bool visible, squared;
        TLegendSymbolSize units;
        int width, textWidth, rowHeight, expected;
    };
    const Case cases[] = {
        {true, true, lcsPercent, 20, 100, 13, 8},
        {true, false, lcsPercent, 20, 100, 13, 20},
        {true, false, lcsPixels, 20, 300, 13, 20},
        {true, false, lcsPercent, 25, 30, 13, 8},
        {false, false, lcsPixels, 20, 100, 13, 0},
        {false, true, lcsPercent, 20, 100, 13, 0},
        // A half goes to the even neighbour: 2.5 to 2, 3.5 to 4.
        {true, false, lcsPercent, 25, 10, 13, 2},
        {true, false, lcsPercent, 25, 14, 13, 4},
    };
    for (const Case& c : cases) {
        TLegendSymbol symbol;
        symbol.SetVisible(c.visible);
        symbol.SetSquared(c.squared);
        symbol.SetWidthUnits(c.units);
        symbol.SetWidth(c.width);
        EXPECT_EQ(symbol.WidthFor(c.textWidth, c.rowHeight), c.expected)
            << c.visible << c.squared << c.units << c.width << " " << c.textWidth;
    }
}

// The symbol drawing itself in red at one rectangle: the lines it leaves on the canvas.
class SymbolDrawing : public ::testing::Test {
protected:
    std::vector<std::string> DrawIn(TLegendSymbol& symbol, TPenStyle canvasPen) {
        TBarePanel panel;
        // The drawing is wrapped in the "symbol" group so that LinesIn returns only what Draw
        // left, not the panel's own painting.
        panel.Content = [&](TBarePanel& p) {
            TCanvas3D& canvas = *p.DrawCanvas();
            canvas.BeginGroup("symbol");
            // The canvas pen is set before Draw because a symbol without its own pen outlines with
            // whatever pen the canvas holds.
            canvas.Pen()->SetStyle(canvasPen);
            canvas.Pen()->SetColor(clBlack);
            symbol.Draw(canvas, clRed, Rect);
            canvas.EndGroup();
        };
        // Constructing the recording paints the panel at 100 by 100, which runs Content once.
        TRecording rec(panel, 100, 100);
        // Drops the lambda, which refers to symbol by reference, before the lines are handed back.
        panel.Content = nullptr;
        return rec.LinesIn("symbol");
    }
    const TRect Rect{10, 20, 30, 28};
};

TEST_F(SymbolDrawing, ShadowPenGradientAndTheExtraPixelWithoutAPen) {
    struct Case {
        const char* name;
        TPenStyle canvasPen;
        bool ownPen, gradient, shadow;
        // The symbol's rectangle (empty: none) and what its line holds.
        std::vector<int> rect;
        std::string pen, brush;
    };
    // The recording writes clRed as 0000FF and clBlue as FF0000. With a clear canvas pen and no
    // own pen, the rectangle grows by one pixel at right and bottom: 30 becomes 31 and 28 becomes
    // 29.
    const Case cases[] = {
        {"pen",
         psSolid,
         false,
         false,
         false,
         {10, 20, 30, 28},
         "pen=000000/1",
         "brush=0000FF/solid"},
        {"no pen", psClear, false, false, false, {10, 20, 31, 29}, "clear", "brush=0000FF/solid"},
        {"own pen", psClear, true, false, false, {10, 20, 30, 28}, "pen=FF0000/2", "0000FF/solid"},
        {"gradient", psSolid, false, true, false, {10, 20, 30, 28}, "pen=000000/1", "/clear"},
        {"gradient, no pen", psClear, false, true, false, {}, "", ""},
        {"shadow", psSolid, false, false, true, {10, 20, 30, 28}, "pen=000000/1", "0000FF/solid"},
    };
    for (const Case& c : cases) {
        TLegendSymbol symbol;
        // Smoothing is turned off so the shadow is drawn as plain silver shapes that ShadowStrips
        // can pick out.
        symbol.Shadow()->SetSmooth(false);
        symbol.Shadow()->SetVisible(c.shadow);
        // A default pen means the canvas pen; the own-pen case switches it off so the blue width-2
        // pen shows.
        symbol.SetDefaultPen(!c.ownPen);
        symbol.Pen()->SetColor(clBlue);
        symbol.Pen()->SetWidth(2);
        symbol.Gradient()->SetVisible(c.gradient);
        const std::vector<std::string> lines = DrawIn(symbol, c.canvasPen);
        // lines.size() stands for "not found". The loop keeps the last rectangle whose top-left
        // corner is 10, 20.
        std::size_t symbolLine = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("RECTANGLE", 0) == 0 && NumbersOf(lines[i]).size() >= 4 &&
                NumbersOf(lines[i])[0] == 10 && NumbersOf(lines[i])[1] == 20)
                symbolLine = i;
        // With a gradient and a clear pen, no rectangle outlines the symbol at all.
        if (c.rect.empty()) {
            EXPECT_EQ(symbolLine, lines.size()) << c.name << ": nothing outlines the gradient";
        } else {
            ASSERT_LT(symbolLine, lines.size()) << c.name;
            const std::string& line = lines[symbolLine];
            const std::vector<int> at = NumbersOf(line);
            EXPECT_EQ(std::vector<int>(at.begin(), at.begin() + 4), c.rect) << c.name;
            EXPECT_TRUE(Has(line, c.pen)) << c.name << ": " << line;
            EXPECT_TRUE(Has(line, c.brush)) << c.name << ": " << line;
        }
        // The gradient's bands fill the rectangle and end in the symbol's colour.
        EXPECT_EQ(GradientBands(lines, Rect, "0000FF"), c.gradient ? 1 : 0) << c.name;
        if (c.gradient) {
            // The gradient's end colour is read after Draw, which sets it to the colour passed in.
            EXPECT_EQ(symbol.Gradient()->EndColor(), clRed) << c.name;
        }
        // The plain shadow: silver strips below and right of the symbol, three pixels off.
        const std::vector<std::string> strips = ShadowStrips(lines);
        // With Rect 10 20 30 28 and an offset of 3, the lower strip runs from 10+3=13 to 30+3=33
        // across and 28 to 28+4=32 down. The right strip runs from 30 to 34 across and from
        // 20+3=23 to 32 down.
        const std::vector<std::string> expected =
            c.shadow ? std::vector<std::string>{"13 28 33 32", "30 23 34 32"}
                     : std::vector<std::string>{};
        EXPECT_EQ(strips, expected) << c.name;
    }
}

// The symbols of series rows: the series' own pen unless the symbol has its own, a gradient
// (with the symbol's shadow) when the symbol has one, and a program's drawing in place of both.
TEST_F(LegendFixture, SeriesRowsTakeTheSymbolsPenAndGradient) {
    AddTitledSeries({"Напряжение", "Ток"});
    chart->SeriesAt(0)->SetSeriesColor(clRed);
    chart->SeriesAt(1)->SetSeriesColor(clLime);
    TLegendSymbol* symbol = chart->Legend()->Symbol();
    symbol->Shadow()->SetSmooth(false);
    // These are the recorded forms of clRed and clLime, in the order of the series rows.
    const std::string colours[] = {"0000FF", "00FF00"};
    struct Case {
        const char* name;
        bool ownPen, gradient;
        std::string pen;
    };
    const Case cases[] = {
        {"series pen", false, false, "pen=000000/1/solid"},
        {"own pen", true, false, "pen=FF0000/3/solid"},
        {"gradient", false, true, "pen=000000/1/solid"},
    };
    for (const Case& c : cases) {
        // Each case sets all three settings, so a case does not depend on the one run before it.
        symbol->SetDefaultPen(!c.ownPen);
        symbol->Pen()->SetColor(clBlue);
        symbol->Pen()->SetWidth(3);
        symbol->Gradient()->SetVisible(c.gradient);
        auto rec = Draw(400, 250);
        const std::vector<std::string> lines = rec->LinesIn("Legend");
        for (int row = 0; row < 2; ++row) {
            // SymbolRect is filled in by the layout during Draw, so it is read only after drawing.
            const TRect r = chart->Legend()->Items()->Item(row)->SymbolRect;
            const auto rects = RectanglesAt(lines, r);
            ASSERT_EQ(rects.size(), 1u) << c.name << " row " << row;
            EXPECT_TRUE(Has(rects[0], c.pen)) << c.name << ": " << rects[0];
            const std::string brush = c.gradient ? "/clear" : "brush=" + colours[row] + "/solid";
            EXPECT_TRUE(Has(rects[0], brush)) << c.name << ": " << rects[0];
            EXPECT_EQ(GradientBands(lines, r, colours[row]), c.gradient ? 1 : 0) << c.name;
            // Only a symbol that draws itself casts its shadow.
            const TRect below{r.Left + 3, r.Bottom, r.Right + 3, r.Bottom + 4};
            EXPECT_EQ(RectanglesAt(lines, below).size(), c.gradient ? 1u : 0u) << c.name;
        }
    }
}

// A picture for review: gradient symbols with their soft shadows on a legend with its own
// gradient, below the chart.
TEST_F(LegendFixture, PictureOfGradientSymbolsWithShadows) {
    AddTitledSeries({"Напряжение питания", "Ток нагрузки", "Температура"});
    chart->SeriesAt(0)->SetSeriesColor(clRed);
    chart->SeriesAt(1)->SetSeriesColor(clGreen);
    chart->SeriesAt(2)->SetSeriesColor(clBlue);
    TChartLegend* legend = chart->Legend();
    legend->SetAlignment(laBottom);
    legend->SetVertSpacing(4);
    legend->Gradient()->SetVisible(true);
    TLegendSymbol* symbol = legend->Symbol();
    symbol->SetWidthUnits(lcsPixels);
    symbol->SetWidth(26);
    symbol->Gradient()->SetVisible(true);
    symbol->Gradient()->SetDirection(gdLeftRight);
    auto rec = Draw(480, 300);
    // The texts are checked first so that the saved picture is only written for a legend that laid
    // out all three rows.
    ASSERT_EQ(LegendTexts(*rec),
              (std::vector<std::string>{"Напряжение питания", "Ток нагрузки", "Температура"}));
    // Writes the recording under this name for a person to look at; nothing about its pixels is
    // asserted.
    Save(*rec, "legend-symbol-gradient-shadow");
}

TEST_F(LegendFixture, AProgramsSymbolDrawingReplacesTheSymbol) {
    AddTitledSeries({"Один", "Два"}, 4);
    struct Call {
        TChartSeries* series;
        int valueIndex;
        TRect rect;
    };
    std::vector<Call> calls;
    chart->Legend()->Symbol()->OnDraw = [&](TObject* sender, TChartSeries* series, int index,
                                            const TRect& rect) {
        // The handler is called with the legend's symbol as sender, not with the legend or the
        // chart.
        EXPECT_EQ(sender, chart->Legend()->Symbol());
        calls.push_back({series, index, rect});
    };
    struct Case {
        TLegendStyle style;
        std::vector<std::pair<int, int>> seriesAndPoint;
    };
    const Case cases[] = {
        {lsSeries, {{0, -1}, {1, -1}}},
        {lsValues, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
    };
    for (const Case& c : cases) {
        calls.clear();
        chart->Legend()->SetLegendStyle(c.style);
        auto rec = Draw(400, 250);
        ASSERT_EQ(calls.size(), c.seriesAndPoint.size()) << c.style;
        for (std::size_t k = 0; k < calls.size(); ++k) {
            EXPECT_EQ(calls[k].series, chart->SeriesAt(c.seriesAndPoint[k].first)) << k;
            EXPECT_EQ(calls[k].valueIndex, c.seriesAndPoint[k].second) << k;
            // The k-th call is matched with the k-th legend item, so the handler must be called in
            // item order.
            const TRect r = chart->Legend()->Items()->Item(static_cast<int>(k))->SymbolRect;
            EXPECT_EQ(Numbers(calls[k].rect), Numbers(r)) << k;
            // An empty result shows the symbol drew no rectangle of its own where the handler
            // drew.
            EXPECT_TRUE(RectanglesAt(rec->LinesIn("Legend"), r).empty()) << "nothing else drawn";
        }
    }
}

TEST(LegendSymbol, AssignCopiesAllButTheDefaultPen) {
    TLegendSymbol source;
    source.SetContinuous(true);
    source.SetDefaultPen(false);
    source.Gradient()->SetVisible(true);
    source.Gradient()->SetStartColor(clAqua);
    source.Pen()->SetColor(clRed);
    source.SetPosition(spRight);
    source.Shadow()->SetHorizSize(-4);
    source.SetSquared(true);
    source.SetWidth(33);
    source.SetWidthUnits(lcsPixels);
    source.SetVisible(false);
    int changes = 0;
    // The constructor takes a callback run on changes; the count shows Assign reports that it
    // changed the copy.
    TLegendSymbol copy([&] { ++changes; });
    copy.Assign(&source);
    EXPECT_TRUE(copy.Continuous());
    // The source's DefaultPen of false is not carried over, so the fresh copy keeps true.
    EXPECT_TRUE(copy.DefaultPen());
    EXPECT_TRUE(copy.Gradient()->Visible());
    EXPECT_EQ(copy.Gradient()->StartColor(), clAqua);
    EXPECT_EQ(copy.Pen()->Color(), clRed);
    EXPECT_EQ(copy.Position(), spRight);
    EXPECT_EQ(copy.Shadow()->HorizSize(), -4);
    EXPECT_TRUE(copy.Squared());
    EXPECT_EQ(copy.Width(), 33);
    EXPECT_EQ(copy.WidthUnits(), lcsPixels);
    EXPECT_FALSE(copy.Visible());
    EXPECT_GT(changes, 0);
}

TEST_F(ChartFixture, LegendSymbolAndGradientAreStoredWithTheLegend) {
    TChartLegend* legend = chart->Legend();
    // A chart with default settings writes no Legend properties at all.
    EXPECT_EQ(ComponentToText(chart).find("Legend."), std::string::npos) << "defaults: nothing";
    // The legend's gradient has its own defaults, which are not written.
    legend->Gradient()->SetVisible(true);
    auto* gradient = dynamic_cast<TChartLegendGradient*>(legend->Gradient());
    ASSERT_NE(gradient, nullptr);
    // The legend's gradient starts with its own direction and colours. Since these match its
    // defaults, only Visible is written and Direction is left out.
    EXPECT_EQ(gradient->Direction(), gdRightLeft);
    EXPECT_EQ(gradient->StartColor(), static_cast<TColor>(0xC0C0C0));
    EXPECT_EQ(gradient->EndColor(), static_cast<TColor>(0xFFFFFF));
    std::string text = ComponentToText(chart);
    EXPECT_NE(text.find("Legend.Gradient.Visible = True"), std::string::npos) << text;
    EXPECT_EQ(text.find("Legend.Gradient.Direction"), std::string::npos) << text;

    TLegendSymbol* symbol = legend->Symbol();
    symbol->SetContinuous(true);
    symbol->SetDefaultPen(false);
    symbol->Pen()->SetColor(clNavy);
    symbol->Pen()->SetWidth(2);
    symbol->Gradient()->SetVisible(true);
    symbol->Gradient()->SetStartColor(clYellow);
    symbol->SetPosition(spRight);
    symbol->Shadow()->SetVisible(false);
    symbol->Shadow()->SetHorizSize(5);
    symbol->SetSquared(true);
    symbol->SetWidth(12);
    symbol->SetWidthUnits(lcsPixels);
    legend->Gradient()->SetStartColor(clGreen);
    legend->Title()->SetTextFormat(ttfHtml);
    // Every symbol property below, together with the legend's gradient colour and title format, is
    // changed before writing, so the read-back copy shows each one survived the round trip.
    text = ComponentToText(chart);
    TChart copy(nullptr);
    ReadComponentDescription(text, &copy);
    TLegendSymbol* read = copy.Legend()->Symbol();
    EXPECT_TRUE(read->Continuous()) << text;
    EXPECT_FALSE(read->DefaultPen());
    EXPECT_EQ(read->Pen()->Color(), clNavy);
    EXPECT_EQ(read->Pen()->Width(), 2);
    EXPECT_TRUE(read->Gradient()->Visible());
    EXPECT_EQ(read->Gradient()->StartColor(), clYellow);
    EXPECT_EQ(read->Position(), spRight);
    EXPECT_FALSE(read->Shadow()->Visible());
    EXPECT_EQ(read->Shadow()->HorizSize(), 5);
    // VertSize was never changed, so it comes back as 3.
    EXPECT_EQ(read->Shadow()->VertSize(), 3);
    EXPECT_TRUE(read->Squared());
    EXPECT_EQ(read->Width(), 12);
    // The legend's ColorWidth reports the symbol's width, so it reads 12 as well.
    EXPECT_EQ(copy.Legend()->ColorWidth(), 12);
    EXPECT_EQ(read->WidthUnits(), lcsPixels);
    EXPECT_EQ(copy.Legend()->Gradient()->StartColor(), clGreen);
    EXPECT_EQ(copy.Legend()->Gradient()->Direction(), gdRightLeft);
    EXPECT_EQ(copy.Legend()->Title()->TextFormat(), ttfHtml);
}

// The symbol's drawing handler is stored by name and bound again when a description is read.
TEST(LegendSymbol, TheDrawingHandlerIsStoredByName) {
    const std::string description = "object SymbolForm1: TSymbolForm\n"
                                    "  object Chart1: TChart\n"
                                    "    Legend.Symbol.OnDraw = DrawSymbol\n"
                                    "  end\n"
                                    "end\n";
    TSymbolForm form;
    ReadComponentDescription(description, &form);
    auto* chart = dynamic_cast<TChart*>(form.FindComponent("Chart1"));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(static_cast<bool>(chart->Legend()->Symbol()->OnDraw));
    // A direct call with a null sender and series, index -1 and an empty rectangle shows the
    // handler is bound to this form's DrawSymbol.
    chart->Legend()->Symbol()->OnDraw(nullptr, nullptr, -1, TRect{});
    EXPECT_EQ(form.drawn.size(), 1u);
    const std::string written = ComponentToText(chart);
    // Writing the chart again puts the handler back by its method name.
    EXPECT_NE(written.find("Legend.Symbol.OnDraw = DrawSymbol"), std::string::npos) << written;
}

} // namespace
