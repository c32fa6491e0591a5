// A monochrome chart: every part of it (axes, ticks, grids, titles, legend, series of several
// types, a pie in a chart of its own, the band, line and arrow tools) is drawn in black, white
// or grey, whatever colours its parts were given. Pixels smoothed at an edge are grey too.

#include "chart/control/ChartLegend.h"
#include "chart/control/ChartTitle.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "tests/chart/support/ChartTestSupport.h"
#include "tests/chart/tools/pointer/ToolsTestSupport.h"

#include <QApplication>
#include <QWidget>

#include <sstream>
#include <string>

namespace {

// The pixels that are not grey: how many, and where the first few lie with their colours.
struct TColoured {
    int count = 0;
    std::string where;
};

TColoured ColouredPixels(const QImage& image) {
    TColoured found;
    std::ostringstream where;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))
                continue;
            if (found.count++ < 12)
                where << " (" << x << "," << y << ")=" << std::hex << (p & 0xFFFFFF) << std::dec;
        }
    found.where = where.str();
    return found;
}

class MonochromeChartTest : public tooltest::ToolChartFixture {
protected:
    // The fixture's chart with every part in colour.
    void Colour() {
        chart->SetColor(static_cast<TColor>(0xC0FFFF)); // light yellow
        chart->Title()->Text()->Add("Питание");
        chart->Title()->Font()->SetColor(clRed);
        chart->Title()->SetTransparent(false);
        chart->Title()->SetColor(clYellow);
        chart->Legend()->SetVisible(true);
        chart->Legend()->SetColor(clAqua);
        chart->Legend()->Pen()->SetColor(clRed);
        chart->Legend()->Font()->SetColor(clBlue);
        for (TChartAxis* axis : {chart->LeftAxis(), chart->BottomAxis()}) {
            axis->Axis()->SetColor(clRed);
            axis->Grid()->SetColor(clLime);
            axis->Grid()->SetStyle(psSolid);
            axis->Ticks()->SetColor(clFuchsia);
            axis->TicksInner()->SetColor(clTeal);
            axis->SetTickInnerLength(4);
            axis->MinorTicks()->SetColor(clOlive);
            axis->MinorGrid()->SetVisible(true);
            axis->MinorGrid()->SetColor(clMaroon);
            axis->LabelsFont()->SetColor(clGreen);
            axis->Title()->Font()->SetColor(clPurple);
        }
        TChartAxisTitle* title = chart->LeftAxis()->Title();
        title->SetCaption("Вольт");
        title->SetTransparent(false);
        title->SetColor(clRed);
        title->Pen()->SetColor(clBlue);
        chart->BottomAxis()->Title()->SetCaption("Время");
        chart->BottomAxis()->Axis()->SetLineMode(lmRectangle);

        TLineSeries* line = AddSeries({{0, 20}, {3, 60}, {6, 40}, {10, 80}});
        line->SetSeriesColor(clRed);
        line->LinePen()->SetWidth(2);
        line->Pointer()->SetVisible(true);
        auto* bars = new TBarSeries(form);
        for (int i = 1; i < 10; i += 2)
            bars->AddXYValue(i, 10 * i);
        bars->SetSeriesColor(clGreen);
        bars->SetParentChart(chart);
        auto* area = new TAreaSeries(form);
        for (int i = 0; i <= 10; ++i)
            area->AddXYValue(i, 5 + i * 2);
        area->SetSeriesColor(clBlue);
        area->SetParentChart(chart);
        auto* points = new TPointSeries(form);
        points->AddXYValue(2, 90);
        points->AddXYValue(8, 70);
        points->SetSeriesColor(clFuchsia);
        points->SetParentChart(chart);

        auto* band = new TColorBandTool(form);
        band->SetAxis(chart->BottomAxis());
        band->SetStartValue(4);
        band->SetEndValue(5);
        band->SetColor(clYellow);
        band->Pen()->SetColor(clRed);
        band->Pen()->SetVisible(true);
        auto* colourLine = new TColorLineTool(form);
        colourLine->SetAxis(chart->LeftAxis());
        colourLine->SetValue(50);
        colourLine->Pen()->SetColor(clLime);
        auto* arrows = new TAxisArrowTool(form);
        arrows->SetAxis(chart->BottomAxis());
        arrows->Pen()->SetColor(clBlue);
        arrows->Brush()->SetColor(clRed);
    }

    // A second chart below the first, with a pie of coloured slices framed in a red pen.
    TChart* AddPieChart() {
        auto* pieChart = new TChart(form);
        pieChart->SetParent(form);
        pieChart->SetBounds(0, 300, 400, 260);
        pieChart->SetColor(static_cast<TColor>(0xFFE0C0)); // light blue
        pieChart->Legend()->SetColor(clAqua);
        auto* pie = new TPieSeries(form);
        const TColor colours[] = {clRed, clLime, clBlue, clYellow};
        for (int i = 0; i < 4; ++i)
            pie->AddValue(10 * (i + 1), "доля " + std::to_string(i), colours[i]);
        pie->PiePen()->SetColor(clRed);
        pie->SetParentChart(pieChart);
        pieChart->Handle();
        return pieChart;
    }

    static QImage Grab(TChart* c) {
        QApplication::processEvents();
        QImage image = c->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QApplication::processEvents();
        return image;
    }
};

TEST_F(MonochromeChartTest, EveryPixelIsBlackWhiteOrGrey) {
    form->SetBounds(0, 0, 460, 600);
    Colour();
    TChart* pieChart = AddPieChart();

    // In colour the parts show their colours (the check below can see them).
    EXPECT_GT(ColouredPixels(Repaint()).count, 1000);
    EXPECT_GT(ColouredPixels(Grab(pieChart)).count, 1000);

    chart->SetMonochrome(true);
    pieChart->SetMonochrome(true);
    const QImage picture = Repaint();
    pieChart->Invalidate();
    const QImage pie = Grab(pieChart);
    charttest::SavePicture(picture, "monochrome-chart");
    charttest::SavePicture(pie, "monochrome-pie");

    const TColoured inChart = ColouredPixels(picture);
    EXPECT_EQ(inChart.count, 0) << inChart.where;
    const TColoured inPie = ColouredPixels(pie);
    EXPECT_EQ(inPie.count, 0) << inPie.where;
    // Not an empty picture: lines, texts and fills are there in black and greys.
    EXPECT_GT(charttest::CountColor(picture, clBlack), 2000);
    EXPECT_GT(charttest::CountColor(pie, clBlack), 500);
}

} // namespace
