// The legend's drawing: its box, rows, symbols, check boxes and dividing lines, and the room it
// takes from the plot rectangle.

#include "chart/control/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesGroup.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/ChartTypes.h"
#include "chart/draw/TaggedText.h"
#include "chart/util/ChartUtils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Values columns that stand right-aligned, by text style.
bool RightAligned(TLegendTextStyle style, int column) {
    // Column 0 is the text before the first column separator and column 1 the text after it.
    // Styles with a value in both parts right-align both columns: ltsXAndValue gives true for c =
    // 0 and c = 1, while ltsRightValue gives true only for c = 1.
    if (column == 0)
        return style == ltsLeftValue || style == ltsLeftPercent || style == ltsXValue ||
               style == ltsValue || style == ltsPercent || style == ltsXAndValue ||
               style == ltsXAndPercent;
    return style == ltsRightValue || style == ltsRightPercent || style == ltsXAndValue ||
           style == ltsXAndPercent;
}

// A placed legend is laid out in panel coordinates: its rectangle (at its percent position, when
// it is placed in percent) moves by the panel's origin and back by it on every way out, so Left and
// Top stay relative to the panel.
class TPlacedBounds {
public:
    // rect_ refers to the legend's own ShapeRect, so every change made here, and by Draw while
    // this object lives, lands in the legend itself.
    TPlacedBounds(TCustomChartLegend& legend, const TRect& panel)
        : rect_(legend.ShapeRect), placed_(legend.CustomPosition()) {
        if (!placed_)
            return;
        if (legend.PositionUnits() == muPercent) {
            const int width = rect_.Right - rect_.Left;
            const int height = rect_.Bottom - rect_.Top;
            // Only Left and Top come from the percents; the width and height the rectangle already
            // had are kept. For example, LeftPercent 25 on a panel 400 wide gives Left 100, and a
            // rectangle 120 wide then ends at 220.
            rect_.Left = RoundEven(legend.LeftPercent() * (panel.Right - panel.Left) / 100.0);
            rect_.Top = RoundEven(legend.TopPercent() * (panel.Bottom - panel.Top) / 100.0);
            rect_.Right = rect_.Left + width;
            rect_.Bottom = rect_.Top + height;
        }
        dx_ = panel.Left;
        dy_ = panel.Top;
        OffsetRect(rect_, dx_, dy_);
    }
    // Only the offset is undone, so a percent-placed rectangle keeps the Left and Top computed
    // from its percents.
    ~TPlacedBounds() {
        if (placed_)
            OffsetRect(rect_, -dx_, -dy_);
    }
    // A copy would share rect_ and placed_ and undo the same offset a second time when it is
    // destroyed.
    TPlacedBounds(const TPlacedBounds&) = delete;
    TPlacedBounds& operator=(const TPlacedBounds&) = delete;

private:
    TRect& rect_;
    bool placed_;
    int dx_ = 0;
    int dy_ = 0;
};

} // namespace

void TCustomChartLegend::Draw() {
    TCustomChart* chart = Chart();
    if (chart == nullptr)
        return;
    TCanvas3D& canvas = *chart->DrawCanvas();
    // The layout is rebuilt from nothing on every draw. DrawItem, ItemAt, ClickItem and the layout
    // methods read what this pass leaves in it.
    layout_ = TLayout{};
    layout_.style = EffectiveStyle();
    layout_.frameWidth = LegendFrameWidth();
    // This is a local that lives until Draw ends, so ShapeRect is in panel coordinates through
    // layout, OnGetLegendRect and drawing, and is put back on every return, the early one
    // included.
    const TPlacedBounds placed(*this, chart->PanelBounds());

    // With pages, a values legend lists the points of the current page; other styles start at 0.
    const int pageSize = chart->MaxPointsPerPage();
    // The first value is (CurrentPage() - 1) * pageSize: page 3 with 10 points per page starts at
    // point 20, and a page number of 0 or below is held at 0.
    const bool pageOfValues = pageSize > 0 && layout_.style == lsValues && currentPage_;
    layout_.firstValue = firstValue_;
    if (pageOfValues)
        layout_.firstValue = std::max(0, (chart->CurrentPage() - 1) * pageSize);
    else if (pageSize > 0 && layout_.style != lsValues)
        layout_.firstValue = 0;
    // Within a page the count is cut to the page size: 25 points from 20 with pages of 10 leave 10
    // items.
    layout_.totalItems = ItemCountFrom(layout_.firstValue);
    if (pageOfValues)
        layout_.totalItems = std::min(layout_.totalItems, pageSize);

    chart->SetLegendBackColor(Color());
    canvas.SelectFont(Font());
    layout_.spaceWidth = canvas.MeasureTextWidth(" ");
    layout_.rowHeight = RowHeight();
    if (title_->Shown()) {
        layout_.drawTitle = true;
        // The legend's font is selected again after the title has been measured, so the row
        // measures that follow use it.
        layout_.titleHeight = title_->TitleHeight(canvas);
        canvas.SelectFont(Font());
    }

    std::vector<TLegendItemText> texts;
    if (Vertical()) {
        // The vertical layout needs no texts: it settles the last value first, and the texts are
        // then built only for the rows that fit.
        LayOutVertical(texts);
        texts = BuildTexts();
        MeasureColumns(texts);
        layout_.symbolWidth = layout_.style == lsSeriesGroups
                                  ? 0
                                  : symbol_.WidthFor(layout_.textWidth + 12, layout_.rowHeight);
    } else {
        // The horizontal layout measures its columns over all items, so the last value first spans
        // the whole count and LayOutHorizontal then cuts it to the rows and columns that fit.
        layout_.lastValue = layout_.firstValue + layout_.totalItems - 1;
        texts = BuildTexts();
        const int allLast = layout_.lastValue;
        LayOutHorizontal(texts);
        // The columns are measured over every item, but the rows show the items up to the last
        // value the layout allows. Inverted, the texts run from the last item of all down, and
        // the rows from the last shown one: the texts of the items not shown go, so that each
        // row's text is that of the item whose symbol and check box it draws.
        if (inverted_ && layout_.lastValue < allLast && !texts.empty()) {
            // For example, take 10 items from 0 with 6 shown. The texts run from item 9 down to 0,
            // and dropping 9 - 5 = 4 leaves them starting at item 5, the index DrawItem gets for
            // position 0.
            const auto dropped = std::min<std::size_t>(
                texts.size(), static_cast<std::size_t>(allLast - layout_.lastValue));
            texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(dropped));
        }
    }
    // When no row fits, or there are no items, the legend draws nothing and takes no room from the
    // plot.
    if (layout_.lastValue < layout_.firstValue)
        return;
    SizeAndPlace();
    // The handler may move or resize ShapeRect; the box, title, dividing lines and TakeSpace
    // follow it, but the item positions were already set by SizeAndPlace.
    if (chart->OnGetLegendRect)
        chart->OnGetLegendRect(chart, ShapeRect);
    DrawShape();
    if (layout_.drawTitle) {
        title_->DrawIn(canvas, ShapeRect);
        canvas.SelectFont(Font());
    }
    // A non-custom list is emptied here and refilled by DrawItem with one entry per drawn
    // position.
    if (!items_.Custom())
        items_.Empty();
    // When inverted, position 0 draws the last shown item, so the order on screen runs from last
    // to first.
    for (int i = layout_.firstValue, position = 0; i <= layout_.lastValue; ++i, ++position)
        DrawItem(texts, inverted_ ? layout_.lastValue - position : i, position);
    TakeSpace();
}

void TCustomChartLegend::DrawItem(const std::vector<TLegendItemText>& texts, int index,
                                  int position) {
    if (position >= layout_.totalItems || position >= static_cast<int>(texts.size()))
        return;
    TCustomChart* chart = Chart();
    TCanvas3D& canvas = *chart->DrawCanvas();
    canvas.SelectFont(Font());
    canvas.Brush()->SetColor(Color());
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetBackgroundMode(cbmTransparent);
    // Across the legend, rows fill column by column: with 3 columns, position 4 is row 1, and
    // ColumnOffset places it in column 1.
    const int row = Vertical() ? position : position / std::max(1, layout_.columns);
    const int offset = ColumnOffset(position);
    int textX = layout_.textX + offset;
    int symbolX = layout_.symbolX + offset;
    int y = layout_.itemsTop + layout_.step + 1 + layout_.rowHeight * row + vertSpacing_ / 2;
    // The handler may move the text, the row's top and the symbol; the check box takes only the
    // new row top.
    if (chart->OnGetLegendPos)
        chart->OnGetLegendPos(chart, index, textX, y, symbolX);
    // Series rows take their series' colour and point rows their point's; group rows keep the
    // legend's.
    if (fontSeriesColor_ && layout_.style != lsSeriesGroups) {
        const bool values = layout_.style == lsValues;
        TChartSeries* series =
            values ? ValuesSeries() : chart->LegendSeriesAt(index, !CheckBoxesShown());
        if (series != nullptr)
            canvas.Font()->SetColor(values ? series->LegendItemColor(series->SourceIndex(index))
                                           : series->SeriesColor());
    }
    // A custom list draws what it holds for the rows it has; every other row is noted as drawn.
    TLegendItem* item = items_.Custom() ? items_.Find(position) : nullptr;
    const bool stored = item != nullptr;
    if (!stored)
        item = items_.Item(position);
    DrawItemTexts(texts[static_cast<std::size_t>(position)], *item, stored, textX, y);
    if (!stored)
        item->SymbolRect = ItemSymbolRect(position, symbolX, y);
    if (CheckBoxesShown())
        DrawItemCheckBox(index, layout_.checkX + offset,
                         y + (layout_.rowHeight - vertSpacing_ - 11) / 2 - 1);
    if (layout_.style != lsSeriesGroups)
        DrawItemSymbol(index, item->SymbolRect);
    DrawDividingLine(position, y, offset);
}

// Columns are laid out from textX - 2. With column widths 50 and 30, space 4 and textX 100, column
// 0 starts at 98 (or ends at 148 when right-aligned), and column 1 starts at 152 (or ends at 182).
void TCustomChartLegend::DrawItemTexts(const TLegendItemText& text, TLegendItem& item, bool stored,
                                       int textX, int y) {
    const int textY = y + (CheckBoxesShown() ? 1 : 0);
    int x = textX - 2;
    for (int c = 0; c < 2; ++c) {
        const bool right = layout_.style != lsSeries && RightAligned(textStyle_, c);
        const int at = right ? x + layout_.columnWidth[c] : x;
        // A stored item's first text goes where the item itself says, not where the layout would
        // put it.
        if (stored && c == 0) {
            if (!item.Text().empty())
                DrawColumnText(item.Text(), item.Left, item.Top, item.Align == TA_RIGHT);
        } else if (stored) {
            if (!item.Text2().empty())
                DrawColumnText(item.Text2(), at, textY, right);
        } else if (!text.column[c].empty()) {
            if (c == 0) {
                item.Left = at;
                item.Top = textY;
                item.Align = right ? TA_RIGHT : TA_LEFT;
            }
            DrawColumnText(text.column[c], at, textY, right);
        }
        // A right-aligned column ends where a left-aligned one would: x moves past it either way.
        x += layout_.columnWidth[c] + layout_.spaceWidth;
    }
    // The texts are recorded only for items this draw created, so a custom list keeps its own.
    if (!stored)
        item.Record(text.column[0], text.column[1]);
}

void TCustomChartLegend::DrawColumnText(const std::string& text, int x, int y, bool right) {
    TCanvas3D& canvas = *Parent()->DrawCanvas();
    if (TextFormat() == ttfHtml) {
        // Tagged text is laid out from its left edge.
        canvas.SetTextAlignment(TA_LEFT);
        // The text's measured width is subtracted from the column's right edge, since tagged text
        // is laid out from its left edge.
        canvas.TextOutTagged(right ? x - TextWidth(text) : x, y, text, true);
        canvas.SelectFont(Font());
        return;
    }
    canvas.SetTextAlignment(right ? TA_RIGHT : TA_LEFT);
    canvas.TextOut(x, y, text);
    canvas.SetTextAlignment(TA_LEFT);
}

// The rectangle spans the whole row plus one pixel, so continuous symbols join from row to row.
// Only the first row's top and the last row's bottom are inset: with y 50, rowHeight 20 and
// spacing 4, these give a top of 52 and a bottom of 71 - 7 = 64.
TRect TCustomChartLegend::ItemSymbolRect(int position, int symbolX, int y) const {
    TRect rect{symbolX, y, symbolX + layout_.symbolWidth, y + layout_.rowHeight + 1};
    const bool lastShown = position == layout_.lastValue - layout_.firstValue;
    if (!symbol_.Continuous() || position == 0)
        rect.Top = y + 2;
    if (!symbol_.Continuous() || lastShown)
        rect.Bottom -= vertSpacing_ + 3;
    return rect;
}

void TCustomChartLegend::DrawItemCheckBox(int index, int x, int y) {
    TCustomChart* chart = Chart();
    bool checked = false;
    if (layout_.style == lsSeriesGroups) {
        TSeriesGroups* groups = chart->SeriesGroups();
        // A group in any state other than gaNo draws checked.
        checked = index < groups->Count() && groups->Group(index)->Active() != gaNo;
    } else if (TChartSeries* series = chart->LegendSeriesAt(index, false)) {
        checked = series->Active();
    }
    DrawCheckGlyph(x, y, *chart->DrawCanvas()->GetDeviceContext(), checked,
                   checkBoxesStyle_ == cbsCheck);
}

void TCustomChartLegend::DrawItemSymbol(int index, const TRect& rect) {
    TCustomChart* chart = Chart();
    TChartSeries* series = nullptr;
    int valueIndex = -1;
    if (layout_.style == lsValues) {
        series = ValuesSeries();
        if (series != nullptr)
            valueIndex = series->SourceIndex(index);
    } else {
        series = chart->LegendSeriesAt(index, !CheckBoxesShown());
    }
    // The handler is called even when the symbol width is 0, and it replaces all of the symbol's
    // own drawing.
    if (symbol_.OnDraw) {
        symbol_.OnDraw(&symbol_, series, valueIndex, rect);
        return;
    }
    if (layout_.symbolWidth <= 0)
        return;
    TCanvas3D& canvas = *chart->DrawCanvas();
    // With no series to draw from, a white symbol with a solid black pen stands in.
    if (series == nullptr) {
        canvas.Pen()->SetStyle(psSolid);
        canvas.Pen()->SetColor(clBlack);
        symbol_.Draw(canvas, clWhite, rect);
        return;
    }
    series->DrawLegendEntry(valueIndex, rect);
}

void TCustomChartLegend::DrawDividingLine(int position, int y, int columnOffset) {
    if (position == 0 || !dividingLines_->Visible())
        return;
    // Across the legend only the first row draws lines, each running the full height of the box
    // between two columns.
    if (!Vertical() && position >= layout_.columns)
        return;
    TCanvas3D& canvas = *Parent()->DrawCanvas();
    canvas.SelectPen(dividingLines_.get());
    // The lines stop half a frame pen inside the border: a pen 3 wide gives an inset of 2.
    const int e = Pen()->Visible() ? (Pen()->Width() + 1) / 2 : 0;
    if (Vertical())
        canvas.HorizontalLine(ShapeRect.Left + e, ShapeRect.Right - e, y - vertSpacing_ / 2);
    else
        canvas.VerticalLine(ShapeRect.Left + columnOffset + 2, ShapeRect.Top + e,
                            ShapeRect.Bottom - e);
}

// Only a docked legend that is asked to resize the chart moves a plot edge. It moves the edge next
// to the legend to the far side of the box plus a margin.
void TCustomChartLegend::TakeSpace() {
    TCustomPlotPanel* panel = Parent();
    if (!resizeChart_ || CustomPosition() || panel->FixedPlotRect())
        return;
    TRect plot = panel->PlotRect();
    const int width = plot.Right - plot.Left;
    const int height = plot.Bottom - plot.Top;
    // A margin of 0 means a share of the plot instead: a plot 500 wide gives 15 pixels, and one
    // 300 high gives 12.
    const int horiz = horizMargin_ != 0 ? horizMargin_ : 3 * width / 100;
    const int vert = vertMargin_ != 0 ? vertMargin_ : 4 * height / 100;
    switch (alignment_) {
    case laLeft:
        plot.Left = ShapeRect.Right + horiz;
        break;
    case laRight:
        plot.Right = ShapeRect.Left - horiz;
        break;
    case laTop: {
        plot.Top = ShapeRect.Bottom + vert;
        const TPlotShadow* shadow = panel->Shadow();
        if (shadow != nullptr && shadow->Visible())
            plot.Top += shadow->VertSize();
        break;
    }
    case laBottom:
        plot.Bottom = ShapeRect.Top - vert;
        break;
    }
    panel->SetPlotRect(plot);
    panel->SetFixedPlotRect(false);
    panel->RecalcPlotSize();
}
