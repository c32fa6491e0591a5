/*
 * Checks rectangle lists of sheet cells: plain area lists (TCellAreas) and merged cells
 * (TMergedCells), which must never be cut apart. The cases cover splitting on delete, joining on
 * merge, clipping on offset, moving and copying, and the published bounds. They run against the
 * globals MaxCol and MaxRow, which the fixture sets to the classic bounds before each test. A
 * randomized test applies the same operations to a plain set of cells and requires both to cover
 * the same cells after every step.
 */
#include "spreadsheet/areas/CellAreas.h"

#include "platform/classes/Properties.h"
#include "spreadsheet/core/XLSGlobals.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>

namespace {

// The rectangles come back in list order, and the expected vectors depend on that order.
std::vector<TAreaRect> Rects(const TBaseCellAreas& areas) {
    std::vector<TAreaRect> out;
    for (int i = 0; i < areas.Count(); ++i)
        out.push_back(areas.Items(i)->Rect());
    return out;
}

struct Areas : ::testing::Test {
    // MaxCol and MaxRow are globals that some tests change, so they are reset here; otherwise a
    // test's result would depend on which tests ran before it.
    void SetUp() override {
        MaxCol = MaxColClassic;
        MaxRow = MaxRowClassic;
    }
};

// Rectangles read Col1, Row1, Col2, Row2. Cutting 2..3 by 2..3 out of 0..5 by 0..5 leaves the
// full-width rows 0-1 and 4-5, then the left and right strips of rows 2-3.
TEST_F(Areas, DeletingCutsAnAreaIntoFourPieces) {
    TCellAreas areas;
    areas.AddArea(0, 0, 5, 5);
    areas.DeleteAreas(2, 2, 3, 3);
    EXPECT_EQ(Rects(areas),
              (std::vector<TAreaRect>{{0, 0, 5, 1}, {0, 4, 5, 5}, {0, 2, 1, 3}, {4, 2, 5, 3}}));
    EXPECT_TRUE(areas.Intersects(0, 0, 0, 0));
    EXPECT_FALSE(areas.Intersects(2, 2, 3, 3));
}

TEST_F(Areas, MergingContinuesAnArea) {
    TCellAreas areas;
    areas.AddArea(0, 4, 5, 5);
    // Rows 6-8 continue rows 4-5 directly below, over the same columns, so the two join into 4..8.
    EXPECT_TRUE(areas.TryMerge({0, 6, 5, 8}));
    EXPECT_EQ(Rects(areas), (std::vector<TAreaRect>{{0, 4, 5, 8}}));
    EXPECT_TRUE(areas.TryMerge({0, 1, 5, 3}));
    EXPECT_TRUE(areas.TryMerge({6, 1, 9, 8}));
    EXPECT_EQ(Rects(areas), (std::vector<TAreaRect>{{0, 1, 9, 8}}));
    // Row 9 lies between the area's bottom row 8 and row 10, so this rectangle does not touch it
    // and no merge happens.
    EXPECT_FALSE(areas.TryMerge({0, 10, 9, 11}));
    // A rectangle that lies wholly inside the area counts as merged.
    EXPECT_TRUE(areas.TryMerge({2, 2, 3, 3}));
    // Rows beyond 65535 are compared whole.
    MaxRow = MaxRowWide;
    TCellAreas tall;
    tall.AddArea(0, 70000, 0, 70005);
    // 70005 - 65536 = 4469, so row 4470 would seem to continue the area if rows were cut to 16
    // bits; comparing them whole rejects it.
    EXPECT_FALSE(tall.TryMerge({0, 4470, 0, 4470}));
    EXPECT_TRUE(tall.TryMerge({0, 70006, 0, 70010}));
    EXPECT_EQ(Rects(tall), (std::vector<TAreaRect>{{0, 70000, 0, 70010}}));
}

TEST_F(Areas, OffsetsClipToTheSheet) {
    TCellAreas areas;
    areas.AddArea(2, 0, 5, 0);
    areas.AddArea(2, 1, 20, 1);
    // Shifting 10 columns left moves the first area to columns -8..-5, wholly off the sheet, so it
    // goes; the second is clipped to 0..10.
    areas.OffsetAreas(-10, 0);
    EXPECT_EQ(Rects(areas), (std::vector<TAreaRect>{{0, 1, 10, 1}}));
    // Columns 250..260 are clipped at the last column, 255 here, and row 1 moves to 65531.
    areas.OffsetAreas(250, 65530);
    EXPECT_EQ(Rects(areas), (std::vector<TAreaRect>{{250, 65531, 255, 65531}}));
    TCellArea& area = *areas.Items(0);
    area.Row1 = 3;
    EXPECT_EQ(area.Row1i(), 3);
}

// An area publishes its bounds, and the same bounds as signed values, read-only.
TEST_F(Areas, PublishedBoundsAndTheirSignedViews) {
    std::vector<std::string> names;
    for (const TPropInfo* info : GetPropList(TCellArea::StaticClass()))
        names.push_back(info->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Col1", "Row1", "Col2", "Row2", "Col1i", "Row1i",
                                               "Col2i", "Row2i"}));
    TCellAreas areas;
    // Col2 is stored as 0xFFFFFFFF, which its signed view Col2i shows as -1.
    TCellArea& area = *areas.AddArea(2, 3, 0xFFFFFFFFu, 7);
    EXPECT_EQ(GetPropValue(&area, "Row1i"), "3");
    EXPECT_EQ(GetPropValue(&area, "Col2i"), "-1");
    for (const char* name : {"Col1i", "Row1i", "Col2i", "Row2i"}) {
        EXPECT_FALSE(GetPropInfo(&area, name)->IsWritable()) << name;
        // std::string(name, 4) cuts "Col1i" to "Col1", the writable field behind each read-only
        // signed view.
        EXPECT_TRUE(GetPropInfo(&area, std::string(name, 4))->IsWritable()) << name;
    }
}

TEST_F(Areas, MergedCellsKeepTheirShape) {
    TMergedCells merged;
    merged.AddArea(2, 2, 5, 5);
    // The left half goes: the area keeps its right half.
    merged.DeleteAreas(0, 0, 3, 9);
    EXPECT_EQ(Rects(merged), (std::vector<TAreaRect>{{4, 2, 5, 5}}));
    merged.AddArea(10, 10, 14, 14);
    merged.AddArea(20, 20, 21, 21);
    // The second area would be cut in two: the delete raises there, the first area (wholly
    // inside) already gone and the areas from the second on as they were.
    EXPECT_EQ(ErrorMessage([&] { merged.DeleteAreas(0, 0, 12, 12); }),
              "Can not change part of a merged cell");
    EXPECT_EQ(Rects(merged), (std::vector<TAreaRect>{{10, 10, 14, 14}, {20, 20, 21, 21}}));
    merged.DeleteAreas(20, 20, 30, 30);
    EXPECT_EQ(merged.Count(), 1);
    EXPECT_EQ(ErrorMessage([&] { merged.OffsetAreas(1, 1); }),
              "TSolidCellAreas.Move not implemented");
}

// The arguments of MoveAreas are a source rectangle followed by a column and a row shift.
TEST_F(Areas, MovingMergedCells) {
    TMergedCells merged;
    merged.AddArea(2, 2, 5, 5);
    merged.AddArea(8, 8, 9, 9);
    // A corner inside an area raises, and nothing moves.
    EXPECT_EQ(ErrorMessage([&] { merged.MoveAreas(3, 3, 9, 9, 1, 1); }),
              "Can not change part of a merged cell");
    EXPECT_EQ(Rects(merged), (std::vector<TAreaRect>{{2, 2, 5, 5}, {8, 8, 9, 9}}));
    // Bounds inside the moved rectangle follow it; the others stay.
    merged.MoveAreas(0, 0, 6, 6, 10, 0);
    EXPECT_EQ(Rects(merged), (std::vector<TAreaRect>{{12, 2, 15, 5}, {8, 8, 9, 9}}));
    // A move that turns an area inside out removes it.
    merged.MoveAreas(8, 0, 8, 20, 5, 0);
    EXPECT_EQ(Rects(merged), (std::vector<TAreaRect>{{12, 2, 15, 5}}));
    // Copies take whole areas, also one only partly inside.
    merged.CopyAreas(14, 0, 20, 3, 0, 10);
    EXPECT_EQ(Rects(merged), (std::vector<TAreaRect>{{12, 2, 15, 5}, {12, 12, 15, 15}}));
    TMergedCells other;
    TCellAreaList list;
    // Collecting, inserting the copies 100 columns to the right and deleting the listed areas
    // together move the only area inside 0..20 by 0..6 into the other list.
    merged.CollectAreas(list, 0, 0, 20, 6);
    other.InsertCopies(list, 0, 0, 20, 6, 100, 0);
    merged.DeleteListed(list, 0, 0, 20, 6);
    EXPECT_EQ(Rects(other), (std::vector<TAreaRect>{{112, 2, 115, 5}}));
    EXPECT_EQ(Rects(merged), (std::vector<TAreaRect>{{12, 12, 15, 15}}));

    // Bounds moved off the sheet are clipped to it (not wrapped into the unsigned fields); an
    // area moved wholly off goes.
    TMergedCells edge;
    edge.AddArea(1, 1, 3, 3);
    edge.AddArea(20, 20, 21, 21);
    // Shifting two columns left puts the area 1..3 at -1..1, which is clipped to 0..1; the area at
    // 20 lies outside the source and stays.
    edge.MoveAreas(0, 0, 10, 10, -2, 0);
    EXPECT_EQ(Rects(edge), (std::vector<TAreaRect>{{0, 1, 1, 3}, {20, 20, 21, 21}}));
    // Shifting rows 15..30 up by 40 puts the area at 20..21 at rows -20..-19, wholly off the
    // sheet, so it goes.
    edge.MoveAreas(0, 15, 30, 30, 0, -40);
    EXPECT_EQ(Rects(edge), (std::vector<TAreaRect>{{0, 1, 1, 3}}));
}

// The cells an area list covers.
using TCells = std::set<std::pair<int64_t, int64_t>>;

TCells Cover(const TBaseCellAreas& areas) {
    TCells cells;
    for (const TAreaRect& r : Rects(areas))
        for (int64_t c = r.Col1; c <= r.Col2; ++c)
            for (int64_t w = r.Row1; w <= r.Row2; ++w)
                cells.insert({c, w});
    return cells;
}

bool Inside(const std::pair<int64_t, int64_t>& cell, const TAreaRect& r) {
    return cell.first >= r.Col1 && cell.first <= r.Col2 && cell.second >= r.Row1 &&
           cell.second <= r.Row2;
}

// Cells shifted off the sheet are dropped, the same clipping the area operations are expected to
// apply.
TCells Moved(const TCells& cells, int64_t dc, int64_t dr) {
    TCells out;
    for (auto [c, r] : cells)
        if (c + dc >= 0 && c + dc <= MaxCol && r + dr >= 0 && r + dr <= MaxRow)
            out.insert({c + dc, r + dr});
    return out;
}

// The fixed seed makes every run repeat the same 10000 steps on a 12 by 12 sheet. Each step
// applies one of six operations to both the list and the model: add inserts the rectangle's cells,
// delete keeps the cells outside it, clip keeps those inside, offset shifts every cell, copy adds
// the shifted inside cells, and move replaces the inside cells with their shifted copies.
TEST_F(Areas, RandomOperationsAgreeWithACellSetModel) {
    MaxCol = MaxRow = 11;
    std::mt19937 rng(107);
    const auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const auto rect = [&] {
        const int c1 = pick(0, 11), r1 = pick(0, 11);
        // The second corner is picked at or after the first, so each rectangle covers at least one
        // cell.
        return TAreaRect{c1, r1, pick(c1, 11), pick(r1, 11)};
    };
    TCellAreas areas;
    TCells model;
    for (int step = 0; step < 10000; ++step) {
        const TAreaRect r = rect();
        const int dc = pick(-6, 6), dr = pick(-6, 6);
        TCells inR, outR;
        for (const auto& cell : model)
            (Inside(cell, r) ? inR : outR).insert(cell);
        switch (pick(0, 5)) {
        case 0:
            areas.AddRect(r);
            for (int64_t c = r.Col1; c <= r.Col2; ++c)
                for (int64_t w = r.Row1; w <= r.Row2; ++w)
                    model.insert({c, w});
            break;
        case 1:
            areas.DeleteAreas(r.Col1, r.Row1, r.Col2, r.Row2);
            model = outR;
            break;
        case 2:
            areas.ClipAreas(r.Col1, r.Row1, r.Col2, r.Row2);
            model = inR;
            break;
        case 3:
            areas.OffsetAreas(dc, dr);
            model = Moved(model, dc, dr);
            break;
        case 4:
            areas.CopyAreas(r.Col1, r.Row1, r.Col2, r.Row2, dc, dr);
            for (const auto& cell : Moved(inR, dc, dr))
                model.insert(cell);
            break;
        default:
            areas.MoveAreas(r.Col1, r.Row1, r.Col2, r.Row2, dc, dr);
            model = outR;
            for (const auto& cell : Moved(inR, dc, dr))
                model.insert(cell);
        }
        ASSERT_EQ(Cover(areas), model) << "step " << step;
        for (const TAreaRect& a : Rects(areas))
            ASSERT_TRUE(a.Col1 <= a.Col2 && a.Row1 <= a.Row2 && a.Col1 >= 0 && a.Row2 <= 11);
        // Past 60 areas both the list and the model are emptied together, so they still agree and
        // the list stays small.
        if (areas.Count() > 60) {
            areas.Clear();
            model.clear();
        }
    }
}

} // namespace
