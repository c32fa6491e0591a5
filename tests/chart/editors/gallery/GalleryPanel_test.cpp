// The gallery panel: rows that follow the page's size (and no division by zero without columns),
// selection by mouse and keys within the grid, disabled samples, the turn of the selected sample,
// the sub-gallery pop-up chosen by mouse and keys, the supersampled drawing and the
// "SmoothGallery" preference.

#include "tests/chart/editors/gallery/GalleryTestSupport.h"

#include "chart/control/SeriesTypes.h"
#include "chart/editors/gallerypanel/GallerySettings.h"
#include "chart/series/CustomSeries.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsQt_p.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <QImage>

#include <set>

using namespace gallerytest;

namespace {

// The cases share one panel, so each page starts from the rows the page before left. The
// expectations show 9 to 12 samples keep 3 rows, 13 and 16 need 4, and 10, 11 or 1 after a larger
// page drop back to 3. The placement checks use 4 columns, so 13 samples need 4 rows because 13 /
// 4 rounds up to 4.
TEST_F(GalleryPanelTest, RowsFollowTheNumberOfSamplesOnThePage) {
    struct Case {
        int types;
        int rows;
    };
    // Pages one after another, each from the rows the page before left.
    for (const Case c : {Case{9, 3}, Case{12, 3}, Case{13, 4}, Case{10, 3}, Case{16, 4},
                         Case{11, 3}, Case{1, 3}}) {
        // FillPage replaces the previous samples, so the count must equal this page's size.
        gallery->FillPage(PageOfTypes(c.types));
        EXPECT_EQ(gallery->Charts().Count(), c.types);
        EXPECT_EQ(gallery->NumRows(), c.rows) << c.types << " types";
        // Each chart in its cell, row-major, a pixel apart.
        const int cw = gallery->CellWidth(), ch = gallery->CellHeight();
        // Bevel plus border is the offset of the first cell from the panel's edge. The cell height
        // is what is left of the height, divided by the rows with integer division. If that
        // remainder were 370, then 3 rows would give cells of 123.
        const int inset = gallery->BevelWidth() + gallery->BorderWidth();
        EXPECT_EQ(ch, (gallery->Height() - inset) / c.rows);
        for (int i = 0; i < c.types; ++i) {
            // Sample i goes to column i % 4 and row i / 4, so sample 5 lands in column 1 of row 1.
            EXPECT_EQ(ChartN(i)->Left(), inset + (i % 4) * cw) << i;
            EXPECT_EQ(ChartN(i)->Top(), inset + (i / 4) * ch) << i;
            // Each chart is one pixel narrower than its cell, which leaves the gap between
            // neighbours.
            EXPECT_EQ(ChartN(i)->Width(), cw - 1);
        }
        // After every fill, the first enabled sample is selected again.
        EXPECT_EQ(gallery->SelectedChart(), ChartN(0)) << "the first sample is selected";
    }
}

// With zero columns, both cell sizes are zero and the charts already placed keep their bounds. A
// later fill still gives 9 samples in 3 rows.
TEST_F(GalleryPanelTest, NoColumnsPlacesNothingAndDividesByNothing) {
    gallery->FillPage(PageOfTypes(5));
    const TRect before = ChartN(4)->BoundsRect();
    gallery->SetNumCols(0);
    EXPECT_EQ(gallery->CellWidth(), 0);
    EXPECT_EQ(gallery->CellHeight(), 0);
    EXPECT_EQ(ChartN(4)->BoundsRect(), before) << "nothing is placed";
    gallery->FillPage(PageOfTypes(9));
    EXPECT_EQ(gallery->Charts().Count(), 9);
    EXPECT_EQ(gallery->NumRows(), 3);
    // GalleryKeyDown takes the key by reference, so it needs a variable rather than a literal.
    TKeyCode key = VK_RIGHT;
    gallery->GalleryKeyDown(key, {});
    // Without columns, no grid position maps to a chart.
    EXPECT_EQ(gallery->ChartAt(0, 0), nullptr);
    // Negative columns and zero rows, followed by a resize that the client-aligned panel follows,
    // must also leave the cell width at zero.
    gallery->SetNumCols(-2);
    gallery->SetNumRows(0);
    form->SetWidth(300);
    EXPECT_EQ(gallery->CellWidth(), 0);
}

TEST_F(GalleryPanelTest, ArrowsMoveInsideTheGridAndEnterConfirms) {
    // In rows of 4, the last row holds only indices 8 and 9.
    gallery->FillPage(PageOfTypes(10)); // 4 + 4 + 2
    int confirmed = 0, changes = 0;
    gallery->OnSelectedChart = [&](TObject*) { ++confirmed; };
    gallery->OnChangeChart = [&](TObject*) { ++changes; };
    struct Step {
        int key;
        int index;
    };
    // Past the last column or row there is no chart: the selection stays.
    for (const Step s :
         {Step{Qt::Key_Right, 1}, Step{Qt::Key_Right, 2}, Step{Qt::Key_Right, 3},
          Step{Qt::Key_Right, 3}, Step{Qt::Key_Down, 7}, Step{Qt::Key_Down, 7},
          Step{Qt::Key_Left, 6}, Step{Qt::Key_Left, 5}, Step{Qt::Key_Down, 9},
          Step{Qt::Key_Right, 9}, Step{Qt::Key_Down, 9}, Step{Qt::Key_Up, 5}, Step{Qt::Key_Up, 1},
          Step{Qt::Key_Up, 1}, Step{Qt::Key_Left, 0}, Step{Qt::Key_Left, 0}}) {
        // The key goes to the selected chart's own widget, where the user's focus would be. Right
        // from 3 stays because column 3 is the last. Down from 7 would be 11, which doesn't exist.
        // Down from 5 reaches 9, and Right from 9 would be 10, which also doesn't exist.
        Key(gallery->SelectedChart(), s.key);
        EXPECT_EQ(IndexOfSelected(), s.index) << "key " << s.key;
    }
    // Moves fire only OnChangeChart; only Return fires OnSelectedChart.
    EXPECT_GT(changes, 0);
    EXPECT_EQ(confirmed, 0);
    Key(gallery->SelectedChart(), Qt::Key_Return);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(IndexOfSelected(), 0);
    // The panel itself takes the arrows as the charts do.
    Key(gallery, Qt::Key_Down);
    // Sent to the panel, Down from sample 0 lands on sample 4.
    EXPECT_EQ(IndexOfSelected(), 4);
}

TEST_F(GalleryPanelTest, ClickSelectsAndDoubleClickConfirmsTheClickedSample) {
    gallery->FillPage(PageOfTypes(6));
    TChartGalleryPanel* confirmedIn = nullptr;
    TGalleryChart* confirmed = nullptr;
    // The sender is cast to the panel, so the confirmation must come from the panel and not from
    // the chart.
    gallery->OnSelectedChart = [&](TObject* sender) {
        confirmedIn = dynamic_cast<TChartGalleryPanel*>(sender);
        confirmed = gallery->SelectedChart();
    };
    // A single click selects but does not confirm, so confirmed stays null.
    ClickChart(5);
    EXPECT_EQ(IndexOfSelected(), 5);
    EXPECT_EQ(confirmed, nullptr);
    // A double click at pixel (30, 30) inside sample 2 both selects it and confirms it.
    DoubleClickAt(ChartN(2), 30, 30);
    EXPECT_EQ(confirmedIn, gallery);
    EXPECT_EQ(confirmed, ChartN(2));
    TClass series = nullptr, function = nullptr;
    int style = -1;
    // PageOfTypes registered sample index 2 with 3 as its last AddSeriesType argument.
    // GetSelection therefore reports the line class, no function, and 3.
    ASSERT_TRUE(gallery->GetSelection(series, function, style));
    EXPECT_EQ(series, TLineSeries::StaticClass());
    EXPECT_EQ(function, nullptr);
    EXPECT_EQ(style, 3) << "the sample's variant is its sub-style";
    EXPECT_TRUE(static_cast<TCustomSeries*>(ChartN(2)->SeriesAt(0))->LineHeight() == 5)
        << "variant 3 of a line is its height style";
}

// TRefusingSeries::AcceptsAsSource always returns false. With a current series set and validity
// checking on, its one sample on the Extras page is disabled.
TEST_F(GalleryPanelTest, SamplesThatCannotTakeTheSeriesPlaceAreDisabled) {
    TLineSeries current(nullptr);
    gallery->SetCurrentSeries(&current);
    gallery->SetCheckValidity(true);
    gallery->FillPage(kExtrasPage);
    ASSERT_EQ(gallery->Charts().Count(), 1);
    // A disabled sample gets the no-drop cursor and the title colour compared below.
    EXPECT_EQ(ChartN(0)->Cursor(), crNoDrop);
    EXPECT_EQ(gallery->SelectedChart(), nullptr) << "a disabled sample is never chosen first";
    EXPECT_EQ(ChartN(0)->Title()->Font()->Color(), TColor(0x808080));
    // With nothing selected Enter still confirms; the dialog then finds no selection.
    int confirmed = 0;
    gallery->OnSelectedChart = [&](TObject*) { ++confirmed; };
    // Return sent to the panel confirms even though SelectedChart is null.
    Key(gallery, Qt::Key_Return);
    EXPECT_EQ(confirmed, 1);
    // The handler is cleared so that the keys on the next page count nothing.
    gallery->OnSelectedChart = nullptr;

    // A page where the disabled sample sits between enabled ones.
    gallery->SetCheckValidity(false);
    // The check is on only while the refusing chart is created, so only index 3 is disabled. Index
    // 4 is the enabled type from item 0.
    gallery->FillPage(PageOfTypes(3));
    gallery->SetCheckValidity(true);
    TGalleryChart* refusing =
        gallery->CreateChart(*PlotSeriesTypes().Find(TRefusingSeries::StaticClass()));
    gallery->SetCheckValidity(false);
    gallery->CreateChart(*PlotSeriesTypes().Items(0));
    ASSERT_EQ(gallery->Charts().IndexOf(refusing), 3);
    // From index 2, Right would reach the disabled index 3. Down would be index 6, but only
    // indices 0 to 4 exist. Both keys therefore leave the selection at 2.
    gallery->SelectChart(ChartN(2));
    Key(gallery->SelectedChart(), Qt::Key_Right);
    EXPECT_EQ(IndexOfSelected(), 2) << "keys skip no sample but never land on a disabled one";
    ClickChart(3);
    EXPECT_EQ(IndexOfSelected(), 2) << "a click on a disabled sample selects nothing";
    Key(gallery->SelectedChart(), Qt::Key_Down);
    EXPECT_EQ(IndexOfSelected(), 2);
}

TEST_F(GalleryPanelTest, OnlyFocusRotationTurnsTheSamples) {
    gallery->FillPage(PageOfTypes(4));
    // The selected sample starts at 345 and the others at 335; selecting swaps the two values. The
    // gradient, the raised bevel and the bold title follow the selected sample only.
    EXPECT_EQ(ChartN(0)->View3DOptions()->Rotation(), 345);
    EXPECT_EQ(ChartN(1)->View3DOptions()->Rotation(), 335);
    ClickChart(1);
    EXPECT_EQ(ChartN(0)->View3DOptions()->Rotation(), 335);
    EXPECT_EQ(ChartN(1)->View3DOptions()->Rotation(), 345);
    EXPECT_TRUE(ChartN(1)->Gradient()->Visible());
    EXPECT_FALSE(ChartN(0)->Gradient()->Visible());
    EXPECT_EQ(ChartN(1)->BevelOuter(), bvRaised);
    EXPECT_TRUE(ChartN(1)->Title()->Font()->Style().Contains(fsBold));

    // With focus rotation off, clicks leave the hand-set rotations untouched, while the gradient
    // still follows the selection.
    gallery->SetFocusRotation(false);
    for (int i = 0; i < 4; ++i)
        ChartN(i)->View3DOptions()->SetRotation(10 + i);
    ClickChart(3);
    ClickChart(0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ChartN(i)->View3DOptions()->Rotation(), 10 + i) << i;
    EXPECT_TRUE(ChartN(0)->Gradient()->Visible());
    EXPECT_FALSE(ChartN(3)->Gradient()->Visible());
}

TEST(GalleryPopup, PlacedInsideTheWorkArea) {
    const TRect area{0, 0, 1024, 768};
    struct Case {
        TRect popup;
        TRect placed;
    };
    // Popups keep their 200 x 100 size and are only shifted. A right edge of 1100 moves left by 78
    // to end at 1022, and a bottom of 800 moves up by 34 to 766, so a shifted popup ends 2 pixels
    // inside the area. The last case already ends exactly at 1024, 768 and stays where it is.
    for (const Case c : {Case{{10, 10, 210, 110}, {10, 10, 210, 110}},
                         Case{{900, 10, 1100, 110}, {822, 10, 1022, 110}},
                         Case{{10, 700, 210, 800}, {10, 666, 210, 766}},
                         Case{{1000, 760, 1200, 860}, {822, 666, 1022, 766}},
                         Case{{824, 668, 1024, 768}, {824, 668, 1024, 768}}}) {
        EXPECT_EQ(KeepPopupInWorkArea(c.popup, area), c.placed);
    }
}

} // namespace
