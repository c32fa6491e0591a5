// Pies drawn for a person to look at (<build>/chart-pictures/pie-*.png): 2D and 3D, exploded,
// half, marks with legs, Cyrillic labels, grouped slices and the legend of the grouped points,
// several pies in one chart; a
// gallery of every registered series type; and a pie in a window that paints once.

#include "tests/chart/pie/PieTestSupport.h"

#include "chart/control/ChartLegend.h"
#include "chart/control/SeriesFactory.h"
#include "chart/control/SeriesTypes.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/BarSeries.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsQt_p.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <set>
#include <sstream>

using namespace pietest;

namespace {

const std::vector<std::string> kLabels = {"Автомобили", "Телефоны", "Столы",
                                          "Мониторы",   "Лампы",    "Клавиатуры"};
const std::vector<double> kValues = {420, 260, 180, 90, 60, 30};

class PiePictures : public PieFixture {
protected:
    QImage Picture() {
        bitmap->Canvas()->Flush();
        return TGraphicsQt::Image(*bitmap);
    }
};

// A 2D slice is the canvas' pie in the slice's colour, with a visible gradient too (the gradient
// shows in 3D slices and in the legend's symbols).
TEST_F(PiePictures, A2DPieFillsEachSliceInItsColour) {
    chart->Legend()->SetVisible(true);
    TPieSeries* pie = AddPie(kValues, kLabels);
    pie->Marks()->SetStyle(smsLabelPercent);
    for (const bool gradient : {false, true}) {
        pie->Gradient()->SetVisible(gradient);
        pie->SetGradientBright(gradient ? 80 : 0);
        Draw(520, 340);
        SavePicture(gradient ? "pie-2d-gradient" : "pie-2d");
        const QImage image = Picture();
        ASSERT_EQ(canvas->Slices.size(), kValues.size());
        for (int i = 0; i < pie->Count(); ++i) {
            const TSliceCall& slice = canvas->Slices[static_cast<std::size_t>(i)];
            EXPECT_FALSE(slice.solid) << "a 2D pie, slice " << i;
            EXPECT_EQ(slice.brush, pie->PointColor(i)) << "slice " << i;
            // The slice is one colour from its middle out to near its rim.
            for (const double reach : {0.2, 0.6, 0.9}) {
                const TPoint p = pie->AngleToPos(pie->Angles()[static_cast<std::size_t>(i)].Middle,
                                                 pie->XRadius() * reach, pie->YRadius() * reach);
                EXPECT_EQ(charttest::PixelAt(image, p.X, p.Y), pie->PointColor(i))
                    << "slice " << i << " at " << reach << ", gradient " << gradient;
            }
        }
        // Outside the circle and clear of the marks the chart's background shows.
        EXPECT_NE(charttest::PixelAt(image, pie->CircleXCenter(), pie->CircleRect().Top - 2),
                  pie->PointColor(0));
        // The legend's symbols take the gradient: lighter at one end than the slice's colour.
        const TRect& r = chart->Legend()->Items()->Find(0)->SymbolRect;
        std::set<TColor> symbol;
        for (int x = r.Left + 1; x < r.Right - 1; ++x)
            for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
                symbol.insert(charttest::PixelAt(image, x, y));
        EXPECT_EQ(symbol.size() > 1, gradient) << "legend symbol, gradient " << gradient;
    }
}

TEST_F(PiePictures, PiesIn3DExplodedHalfAndWithLegs) {
    struct Picture {
        const char* name;
        bool view3D;
        int explode, angleSize, legSize;
        bool vertCenter;
    } const pictures[] = {
        {"pie-3d", true, 0, 360, 0, false},
        {"pie-3d-exploded", true, 30, 360, 0, false},
        {"pie-2d-exploded", false, 30, 360, 0, false},
        {"pie-3d-half", true, 0, 180, 0, false},
        {"pie-2d-marks-legs", false, 0, 360, 16, true},
    };
    for (const Picture& p : pictures) {
        chart->SetView3D(p.view3D);
        TPieSeries* pie = AddPie(kValues, kLabels);
        pie->SetExplodeBiggest(p.explode);
        pie->SetAngleSize(p.angleSize);
        pie->PieMarks()->SetLegSize(p.legSize);
        pie->PieMarks()->SetVertCenter(p.vertCenter);
        pie->Gradient()->SetVisible(p.view3D);
        Draw(520, 360);
        SavePicture(p.name);
        EXPECT_EQ(canvas->Slices.size(), kValues.size()) << p.name;
        if (p.legSize > 0) {
            // Every mark's arrow bends at its leg, which ends level with the arrow's end.
            for (int i = 0; i < pie->Count(); ++i) {
                const TSeriesMarkPosition* m = pie->Marks()->Positions().EntryAt(i);
                ASSERT_NE(m, nullptr);
                EXPECT_TRUE(m->MidPointUsed);
                EXPECT_EQ(m->MidPoint.Y, m->ArrowTo.Y);
                EXPECT_GE(std::abs(m->ArrowTo.X - m->MidPoint.X), 16);
            }
        }
        pie->Free();
    }
}

// A gradient changes the slices' colours, not their shape: the pie covers as many pixels of the
// background with its gradient as without, flat and solid, whole and exploded.
TEST_F(PiePictures, AGradientStaysWithinItsSlices) {
    for (const bool view3D : {false, true})
        for (const int explode : {0, 30}) {
            chart->SetView3D(view3D);
            TPieSeries* pie = AddPie(kValues, kLabels);
            pie->Marks()->SetVisible(false);
            pie->SetExplodeBiggest(explode);
            auto covered = [&](bool gradient) {
                pie->Gradient()->SetVisible(gradient);
                Draw(400, 300);
                const QImage image = Picture();
                const TColor back = charttest::PixelAt(image, 1, 1);
                return image.width() * image.height() - charttest::CountColor(image, back);
            };
            const int plain = covered(false);
            const int shaded = covered(true);
            EXPECT_NEAR(shaded, plain, plain / 100) << "3D " << view3D << ", exploded " << explode;
            pie->Free();
        }
}

// The colours found in a small square around the middle of slice i, at 0.6 of the radius.
std::set<TColor> ColoursInSlice(const QImage& image, TPieSeries* pie, int i) {
    const TPoint p = pie->AngleToPos(pie->Angles()[static_cast<std::size_t>(i)].Middle,
                                     pie->XRadius() * 0.6, pie->YRadius() * 0.6);
    std::set<TColor> colours;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            colours.insert(charttest::PixelAt(image, p.X + dx, p.Y + dy));
    return colours;
}

// Hatched slices lie on the circle's back colour; a slice in that very colour hatches in black.
// A monochrome chart hatches every slice, with or without UsePatterns.
TEST_F(PiePictures, HatchedSlicesLieOnTheCircleBackColour) {
    TPieSeries* pie = AddPie({1, 1, 1, 1}, {"A", "B", "C", "D"});
    pie->Marks()->SetVisible(false);
    pie->SetUsePatterns(true);
    pie->SetCircleBackColor(clYellow);
    pie->SetPointColor(0, clYellow);
    pie->SetPointColor(1, clRed);
    pie->SetPointColor(2, clBlue);
    pie->SetPointColor(3, clBlack);
    Draw(400, 300);
    SavePicture("pie-2d-hatched");
    QImage image = Picture();
    EXPECT_EQ(ColoursInSlice(image, pie, 0), (std::set<TColor>{clBlack, clYellow}));
    EXPECT_EQ(ColoursInSlice(image, pie, 1), (std::set<TColor>{clRed, clYellow}));
    EXPECT_EQ(ColoursInSlice(image, pie, 2), (std::set<TColor>{clBlue, clYellow}));
    EXPECT_EQ(ColoursInSlice(image, pie, 3), (std::set<TColor>{clBlack, clYellow}));
    // Painting hatched slices leaves the series' own brush style alone, so a series that takes
    // the pie's settings (a type change) is not hatched.
    EXPECT_EQ(pie->Brush()->Style(), bsSolid);
    TBarSeries bars(nullptr);
    bars.Assign(pie);
    EXPECT_EQ(bars.Brush()->Style(), bsSolid);

    pie->SetUsePatterns(false);
    chart->SetMonochrome(true);
    Draw(400, 300);
    SavePicture("pie-2d-monochrome");
    image = Picture();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ColoursInSlice(image, pie, i).size(), 2u) << "slice " << i << " is hatched";
    EXPECT_EQ(pie->Brush()->Style(), bsSolid);
}

TEST_F(PiePictures, GroupedSlicesAndSeveralPies) {
    chart->Legend()->SetVisible(true);
    TPieSeries* pie = AddPie({500, 300, 40, 30, 20, 10}, kLabels);
    pie->OtherSlice()->SetStyle(poBelowPercent);
    pie->OtherSlice()->SetValue(5);
    pie->OtherSlice()->SetText("Прочее");
    pie->Marks()->SetStyle(smsLabelPercent);
    Draw(520, 340);
    SavePicture("pie-grouped");
    EXPECT_EQ(canvas->Slices.size(), 3u);
    pie->Free();

    chart->Legend()->SetVisible(false);
    chart->SetView3D(true);
    for (int k = 0; k < 3; ++k) {
        TPieSeries* p = AddPie({kValues[0] - 100 * k, kValues[1], kValues[2] + 80 * k}, kLabels);
        p->SetTitle("Pie " + std::to_string(k + 1));
        p->Marks()->SetVisible(k != 1);
    }
    Draw(600, 450);
    SavePicture("pie-several");
    EXPECT_EQ(canvas->Slices.size(), 9u);
}

// The other slice's own legend lists the grouped points in their colours, in its own text
// style, beside the chart's legend of the rest; the plot keeps the room it had.
TEST_F(PiePictures, TheOtherSlicesLegendListsTheGroupedPoints) {
    chart->Legend()->SetVisible(true);
    chart->Legend()->SetTextStyle(ltsPlain);
    TPieSeries* pie = AddPie({500, 60, 300, 40, 20},
                             {"Грузовые", "Автобусы", "Легковые", "Мотоциклы", "Прицепы"});
    pie->OtherSlice()->SetStyle(poBelowPercent);
    pie->OtherSlice()->SetValue(7);
    pie->Marks()->SetVisible(false);
    pie->SetCustomXRadius(80);
    pie->SetCustomYRadius(80);
    Draw(640, 340);
    const TRect plotWithout = chart->PlotRect();
    const TRect circleWithout = pie->CircleRect();

    TChartLegend* other = pie->OtherSlice()->Legend();
    EXPECT_FALSE(other->Visible()) << "made hidden";
    other->SetVisible(true);
    other->SetAlignment(laLeft);
    other->SetTextStyle(ltsRightValue);
    other->Title()->Text()->Add("Прочее");
    Draw(640, 340);
    SavePicture("pie-other-legend");
    const QImage image = Picture();

    // Its rows: the grouped points (values 60, 40 and 20 are below 7 % of 920), label and value.
    ASSERT_EQ(other->Items()->Count(), 3);
    const std::vector<int> grouped{1, 3, 4};
    for (int row = 0; row < 3; ++row) {
        const TLegendItem* item = other->Items()->Find(row);
        const int point = grouped[static_cast<std::size_t>(row)];
        EXPECT_EQ(item->Text(), pie->XLabel(point));
        EXPECT_EQ(item->Text2(), std::to_string(static_cast<int>(pie->YValueAt(point))));
        const TRect& r = item->SymbolRect;
        EXPECT_EQ(charttest::PixelAt(image, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2),
                  pie->PointColor(point))
            << "row " << row;
        EXPECT_LT(r.Right, pie->CircleRect().Left) << "the left legend stands beside the pie";
    }
    // The chart's legend keeps the rest, plainly, each in its colour: two points and the other
    // slice.
    ASSERT_EQ(chart->Legend()->Items()->Count(), 3);
    const std::vector<int> listed{0, 2, pie->OtherSliceIndex()};
    for (int row = 0; row < 3; ++row) {
        const TLegendItem* item = chart->Legend()->Items()->Find(row);
        const int point = listed[static_cast<std::size_t>(row)];
        EXPECT_EQ(item->Text(), pie->XLabel(point));
        EXPECT_EQ(item->Text2(), "");
        const TRect& r = item->SymbolRect;
        EXPECT_EQ(charttest::PixelAt(image, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2),
                  pie->PointColor(point))
            << "row " << row;
    }
    EXPECT_EQ(chart->Legend()->Items()->Find(2)->Text(), "Other");
    EXPECT_EQ(chart->LegendBeingDrawn(), nullptr);
    EXPECT_EQ(chart->PlotRect(), plotWithout);
    EXPECT_EQ(pie->CircleRect(), circleWithout);

    // Hidden again, it draws nothing.
    other->SetVisible(false);
    other->Items()->Empty();
    Draw(640, 340);
    EXPECT_EQ(other->Items()->Count(), 0);
}

TEST_F(PiePictures, AGalleryOfEveryRegisteredSeriesType) {
    const int cellW = 220, cellH = 170, columns = 3;
    const int n = PlotSeriesTypes().Count();
    QImage sheet(cellW * columns, cellH * ((n + columns - 1) / columns), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < n; ++i) {
        const TPlotSeriesType* type = PlotSeriesTypes().Items(i);
        // Built as the gallery builds its sample charts: placed in its cell, the caption's lines
        // as the title's lines, the sample series, the 3D switch of the first, then their look.
        auto* cellChart = new TChart(nullptr);
        cellChart->SetBounds(0, 0, cellW, cellH);
        cellChart->Legend()->SetVisible(false);
        std::stringstream caption(type->Description());
        for (std::string line; std::getline(caption, line, '\r');)
            cellChart->Title()->Text()->Add(line);
        for (int k = 0; k < std::max(1, type->GallerySeriesCount()); ++k)
            MakeSeries(owner, cellChart, type->SeriesClass());
        cellChart->SeriesAt(0)->ApplyGallery3D(true);
        for (int k = 0; k < cellChart->SeriesCount(); ++k)
            cellChart->SeriesAt(k)->PrepareForGallery(true);
        TBitmap cell(cellW, cellH);
        EXPECT_NO_THROW(cellChart->DrawToCanvas(cell.Canvas(), {0, 0, cellW, cellH}))
            << type->SeriesClass()->ClassName();
        // Every sample point lies in the view the axes took from the samples.
        for (int k = 0; k < cellChart->SeriesCount(); ++k) {
            const TChartSeries* s = cellChart->SeriesAt(k);
            EXPECT_GT(s->Count(), 0) << type->SeriesClass()->ClassName();
            EXPECT_EQ(s->FirstVisibleIndex(), 0) << type->SeriesClass()->ClassName() << " " << k;
            EXPECT_EQ(s->LastVisibleIndex(), s->Count() - 1)
                << type->SeriesClass()->ClassName() << " " << k;
        }
        cell.Canvas()->Flush();
        const QImage image = TGraphicsQt::Image(cell);
        painter.drawImage((i % columns) * cellW, (i / columns) * cellH, image);
        cellChart->Free();
    }
    painter.end();
    charttest::SavePicture(sheet, "series-gallery");
}

TEST_F(PiePictures, AWindowWithAGroupedPiePaintsOnceAndSettles) {
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 420, 320);
    form->Show();
    int drawings = 0;
    chart->OnBeforeDrawChart = [&](TObject*) { ++drawings; };
    TPieSeries* pie = AddPie({50, 30, 10, 5, 5});
    pie->OtherSlice()->SetStyle(poBelowPercent);
    pie->OtherSlice()->SetValue(10);
    chart->SetParent(form);
    chart->SetBounds(0, 0, 400, 300);
    QApplication::processEvents();
    chart->Handle()->grab();
    const int settled = drawings;
    EXPECT_GE(settled, 1);
    for (int k = 0; k < 10; ++k)
        QApplication::processEvents();
    chart->Handle()->grab();
    EXPECT_EQ(drawings, settled) << "no drawing asks for another";
    EXPECT_EQ(pie->Count(), 6);
    chart->SetParent(nullptr);
    form->Free();
}

} // namespace
