/*
 * Sets up the pie tests' shared machinery. A global gtest environment starts an offscreen
 * application with the pie fonts, and it starts and stops the series library around the whole run.
 * TPieCanvas sits between a chart and the base 3D canvas: it records every 2D pie call and every
 * solid 3D slice as a TSliceCall tagged with the innermost open group's name, then passes the call
 * on so the picture is still painted. PieFixture owns a chart and a component owner for each test;
 * each Draw call builds a new recording canvas and bitmap, so Slices and the saved picture
 * describe only the latest drawing.
 */
#include "tests/chart/pie/PieTestSupport.h"

#include "chart/series/SeriesLibrary.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsQt_p.h"
#include "tests/chart/support/ChartAppEnvironment.h"
#include "tests/chart/support/ChartTestSupport.h"

namespace {

// An offscreen application with the project's fonts and the series library started.
[[maybe_unused]] ::testing::Environment* const kPies =
    ::testing::AddGlobalTestEnvironment(new charttest::TChartAppEnvironment(
        "chart-pie-fonts", "test_chart_pie", [] { StartChartSeries(); },
        [] { StopChartSeries(); }));

} // namespace

namespace pietest {

void TPieCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    // Calls made outside any BeginGroup/EndGroup pair are drawn but not recorded, so Slices holds
    // only slices the series drew inside a named group.
    if (!groups_.empty())
        Slices.push_back({groups_.back(),
                          false,
                          {x1, y1, x2, y2},
                          {x3, y3},
                          {x4, y4},
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          Brush()->Color(),
                          Pen()->Color(),
                          Pen()->Style() != psClear});
    // Forwarding after recording keeps the bitmap identical to an unrecorded drawing.
    TPlotCanvas3D::Pie(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TPieCanvas::PieSliceSolid(int cx, int cy, int rx, int ry, int depthA, int depthB, double start,
                               double end, bool darkSides, bool drawSides, int donutPercent,
                               TCustomPlotGradient* gradient) {
    // A 3D slice stores its centre, radii and angles; its 2D fields stay empty.
    if (!groups_.empty())
        Slices.push_back({groups_.back(),
                          true,
                          {},
                          {},
                          {},
                          cx,
                          cy,
                          rx,
                          ry,
                          start,
                          end,
                          Brush()->Color(),
                          Pen()->Color(),
                          Pen()->Style() != psClear,
                          drawSides,
                          gradient != nullptr});
    TPlotCanvas3D::PieSliceSolid(cx, cy, rx, ry, depthA, depthB, start, end, darkSides, drawSides,
                                 donutPercent, gradient);
}

// Groups nest as a stack; a slice takes the name of the innermost open group.
void TPieCanvas::BeginGroup(const std::string& name) {
    groups_.push_back(name);
}

// An unmatched EndGroup on an empty stack is ignored.
void TPieCanvas::EndGroup() {
    if (!groups_.empty())
        groups_.pop_back();
}

// Every test starts from a 2D chart with its legend hidden, and turns on what it needs.
void PieFixture::SetUp() {
    owner = new TComponent(nullptr);
    chart = new TChart(nullptr);
    chart->SetView3D(false);
    chart->Legend()->SetVisible(false);
}

// The chart is freed before the owner, which still holds the series added by AddPie.
void PieFixture::TearDown() {
    chart->Free();
    owner->Free();
}

TPieSeries* PieFixture::AddPie(const std::vector<double>& values,
                               const std::vector<std::string>& labels) {
    // The owner, not the chart, owns the pie; labels shorter than values leave the remaining
    // points with an empty label.
    auto* pie = new TPieSeries(owner);
    for (std::size_t i = 0; i < values.size(); ++i)
        pie->AddValue(values[i], i < labels.size() ? labels[i] : std::string());
    pie->SetParentChart(chart);
    return pie;
}

void PieFixture::Draw(int width, int height) {
    // The chart takes ownership of the new canvas; the fixture keeps only a plain pointer to read
    // Slices after the drawing.
    auto drawCanvas = std::make_unique<TPieCanvas>();
    canvas = drawCanvas.get();
    canvas->True3D = drawTrue3D;
    chart->ReplaceDrawCanvas(std::move(drawCanvas));
    // Replacing the bitmap frees the previous drawing.
    bitmap = std::make_unique<TBitmap>(width, height);
    chart->SetBounds(0, 0, width, height);
    chart->DrawToCanvas(bitmap->Canvas(), {0, 0, width, height});
}

std::string PieFixture::SavePicture(const std::string& name) {
    // Pending painting is flushed before the pixels are read.
    bitmap->Canvas()->Flush();
    return charttest::SavePicture(TGraphicsQt::Image(*bitmap), name);
}

} // namespace pietest
