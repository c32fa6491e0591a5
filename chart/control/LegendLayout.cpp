// The legend's items, texts, layout and hit test.

#include "chart/control/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesGroup.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/ChartTypes.h"
#include "chart/draw/TaggedText.h"

#include <algorithm>
#include <cmath>

namespace {

// This separator splits an item's text into the legend's two text columns.
constexpr char ColumnSeparator = '\x06';

} // namespace

TCustomChart* TCustomChartLegend::Chart() const {
    // The result is null when the parent is not a chart, and every caller that can get null checks
    // for it.
    return dynamic_cast<TCustomChart*>(Parent());
}

int TCustomChartLegend::LegendFrameWidth() const {
    // A bevel sets the frame width ahead of the pen.
    if (Bevel() != bvNone)
        return BevelWidth();
    return Pen()->Visible() ? Pen()->Width() : 0;
}

// An explicitly set series wins. Otherwise the first active series shown in the legend is used,
// and failing that the first active series at all, which ItemCountFrom then counts as no items.
TChartSeries* TCustomChartLegend::ValuesSeries() const {
    if (series_ != nullptr)
        return series_;
    TCustomChart* chart = Chart();
    if (chart == nullptr)
        return nullptr;
    TChartSeries* firstActive = nullptr;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* series = chart->SeriesAt(i);
        if (!series->Active())
            continue;
        if (series->ShowInLegend())
            return series;
        if (firstActive == nullptr)
            firstActive = series;
    }
    return firstActive;
}

int TCustomChartLegend::ItemCount() const {
    return ItemCountFrom(firstValue_);
}

// The result is the number of items from first on, never below 0. Series styles count inactive
// series too when check boxes are on, so that they can be checked back on. For example, 5 series
// in the legend with 2 inactive and no boxes give 3, or 2 from first 1. The group count ignores
// first.
int TCustomChartLegend::ItemCountFrom(int first) const {
    TCustomChart* chart = Chart();
    if (chart == nullptr)
        return 0;
    int count = 0;
    switch (EffectiveStyle()) {
    case lsSeriesGroups:
        count = chart->SeriesGroups()->Count();
        break;
    case lsSeries:
    case lsLastValues:
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            TChartSeries* series = chart->SeriesAt(i);
            if (series->ShowInLegend() && (checkBoxes_ || series->Active()))
                ++count;
        }
        count -= first;
        break;
    case lsValues:
    case lsAuto: {
        TChartSeries* series = ValuesSeries();
        count =
            series != nullptr && series->ShowInLegend() ? series->LegendValueCount() - first : 0;
        break;
    }
    }
    return std::max(0, count);
}

std::string TCustomChartLegend::ItemText(int index) const {
    TCustomChart* chart = Chart();
    if (chart == nullptr)
        return {};
    std::string text;
    // Without check boxes, indexes count only active series, the same rule ItemCountFrom uses, so
    // index and count agree.
    const bool activeOnly = !checkBoxes_;
    switch (EffectiveStyle()) {
    case lsSeries:
        text = chart->LegendSeriesTitle(index, activeOnly);
        // A series title always fills one column.
        std::replace(text.begin(), text.end(), ColumnSeparator, ' ');
        break;
    case lsLastValues: {
        TChartSeries* series = chart->LegendSeriesAt(index, activeOnly);
        if (series != nullptr)
            text = chart->PointLegendText(series, series->Count() - 1);
        break;
    }
    case lsSeriesGroups:
        if (index >= 0 && index < chart->SeriesGroups()->Count())
            text = chart->SeriesGroups()->Group(index)->Name();
        break;
    case lsValues:
    case lsAuto:
        text = chart->PointLegendText(ValuesSeries(), index);
        break;
    }
    // Every style's text passes through the chart's LegendItemText before it is returned.
    return chart->LegendItemText(index, text);
}

// At most two columns are filled, and text after a second separator is dropped. Writing | for the
// separator, "A|B|C" gives "A" and "B", "A|" gives only "A", and "ABC" gives "ABC" in column 0.
TLegendItemText TCustomChartLegend::SplitColumns(std::string text) {
    TLegendItemText result;
    int filled = 0;
    std::size_t at;
    while (!text.empty() && filled < 2 && (at = text.find(ColumnSeparator)) != std::string::npos) {
        result.column[filled++] = text.substr(0, at);
        text.erase(0, at + 1);
    }
    if (!text.empty() && filled <= 1)
        result.column[filled] = text;
    return result;
}

// There is one entry per item from firstValue to lastValue, reversed when inverted, so
// texts[position] belongs to the item DrawItem draws at that position.
std::vector<TLegendItemText> TCustomChartLegend::BuildTexts() const {
    std::vector<TLegendItemText> texts;
    for (int i = layout_.firstValue; i <= layout_.lastValue; ++i)
        texts.push_back(SplitColumns(ItemText(i)));
    if (inverted_)
        std::reverse(texts.begin(), texts.end());
    return texts;
}

int TCustomChartLegend::RowHeight() const {
    TCanvas3D& canvas = *Parent()->DrawCanvas();
    canvas.SelectFont(Font());
    // With check boxes a row is at least 17 high. A font 13 high with boxes and a spacing of 4
    // gives 21.
    int height = canvas.CharHeight();
    if (CheckBoxesShown())
        height = std::max(height, 17);
    height += vertSpacing_;
    if (Vertical() && dividingLines_->Visible())
        height += dividingLines_->Width();
    return height;
}

int TCustomChartLegend::TextWidth(const std::string& text) const {
    TCanvas3D& canvas = *Parent()->DrawCanvas();
    if (TextFormat() != ttfHtml)
        return canvas.MeasureTextWidth(text);
    const int width = MeasureTaggedText(canvas, text).cx;
    canvas.SelectFont(Font());
    return width;
}

// Each column is as wide as its widest text, and a custom item found at a position measures in
// place of that position's text. Only non-empty columns add to textWidth: widths 50 and 30 with
// space 4 give 53 + 33 = 86.
void TCustomChartLegend::MeasureColumns(const std::vector<TLegendItemText>& texts) {
    layout_.textWidth = 0;
    for (int c = 0; c < 2; ++c) {
        int widest = 0;
        for (std::size_t position = 0; position < texts.size(); ++position) {
            const TLegendItem* item =
                items_.Custom() ? items_.Find(static_cast<int>(position)) : nullptr;
            const std::string& text = item != nullptr ? (c == 0 ? item->Text() : item->Text2())
                                                      : texts[position].column[c];
            widest = std::max(widest, TextWidth(text));
        }
        layout_.columnWidth[c] = widest;
        if (widest > 0)
            layout_.textWidth += widest + layout_.spaceWidth - 1;
    }
}

// The sizes SizeHook is shown pass through here: the vertical legend's width, the bottom margin,
// and the right-hand inset ItemAt uses.
int TCustomChartLegend::HookedSize(int size) const {
    if (SizeHook)
        SizeHook(const_cast<TCustomChartLegend*>(this), size);
    return size;
}

void TCustomChartLegend::LayOutVertical(const std::vector<TLegendItemText>&) {
    TCustomPlotPanel* panel = Parent();
    const TRect& bounds = panel->PanelBounds();
    if (!CustomPosition()) {
        // A chart shadow cast upwards keeps the legend below it.
        const TPlotShadow* shadow = panel->Shadow();
        // A shadow cast upwards pushes the legend down by twice its size: a VertSize of -3 gives
        // 6.
        const int s = shadow != nullptr && shadow->Visible() && shadow->VertSize() < 0
                          ? -2 * shadow->VertSize()
                          : 0;
        ShapeRect.Top =
            bounds.Top + s + RoundEven(topPos_ * (bounds.Bottom - bounds.Top - s) / 100.0);
    }
    layout_.columns = 1;
    layout_.itemsTop = ShapeRect.Top + TitleRoom();
    const TRect& plot = panel->PlotRect();
    // The rows are the plot height left below the items' top, divided by the row height and capped
    // at the item count. For example, plot top 20, plot height 300, frame 1, items top 40 and row
    // height 20 give (320 - 2 - 40) / 20 = 13 rows.
    if (layout_.itemsTop >= plot.Bottom || layout_.rowHeight <= 0)
        layout_.rows = 0;
    else
        layout_.rows = std::min(layout_.totalItems, (plot.Top + panel->PlotHeight() -
                                                     2 * layout_.frameWidth - layout_.itemsTop) /
                                                        layout_.rowHeight);
    layout_.rows = std::max(0, layout_.rows);
    layout_.lastValue = std::min(layout_.totalItems, layout_.rows) + layout_.firstValue - 1;
}

void TCustomChartLegend::LayOutHorizontal(const std::vector<TLegendItemText>& texts) {
    TCustomPlotPanel* panel = Parent();
    MeasureColumns(texts);
    layout_.symbolWidth = symbol_.WidthFor(layout_.textWidth, layout_.rowHeight);
    const TRect& plot = panel->PlotRect();
    if (!CustomPosition()) {
        if (alignment_ == laBottom) {
            int h = layout_.frameWidth + 1;
            if (ShadowVisible())
                h += Shadow()->VertSize();
            ShapeRect.Bottom = plot.Bottom - HookedSize(h);
        } else {
            ShapeRect.Top = plot.Top + layout_.frameWidth + 1;
        }
    }
    // One item's width is its symbol, its text and 8 pixels, plus 27 with check boxes. The columns
    // are the plot width left inside the frame divided by that, capped at the item count.
    const int itemWidth =
        layout_.symbolWidth + layout_.textWidth + 8 + (CheckBoxesShown() ? 27 : 0);
    if (8 >= plot.Right || itemWidth <= 0)
        layout_.columns = 0;
    else
        layout_.columns = std::min(layout_.totalItems,
                                   (panel->PlotWidth() - 2 * layout_.frameWidth - 8) / itemWidth);
    layout_.columns = std::max(0, layout_.columns);
    if (layout_.columns < 1) {
        layout_.rows = 0;
    } else {
        // The rows are the item count divided by the columns, rounded up, and capped at
        // maxNumRows_. For example, 7 items in 3 columns need 3 rows; with a maximum of 2 rows,
        // lastValue becomes first + 5.
        layout_.rows = layout_.totalItems / layout_.columns +
                       (layout_.totalItems % layout_.columns > 0 ? 1 : 0);
        layout_.rows = std::min(layout_.rows, maxNumRows_);
    }
    layout_.lastValue =
        std::min(layout_.totalItems, layout_.columns * layout_.rows) + layout_.firstValue - 1;
}

int TCustomChartLegend::TitleRoom() const {
    if (!layout_.drawTitle)
        return 0;
    // A non-transparent title with a shadow also reserves the shadow's height, whichever way the
    // shadow is cast.
    int room = layout_.titleHeight + 2;
    if (!title_->Transparent() && title_->ShadowVisible())
        room += std::abs(title_->Shadow()->VertSize());
    return room;
}

int TCustomChartLegend::ColumnOffset(int position) const {
    if (Vertical() || layout_.columns < 1)
        return 0;
    // With text 60 and symbol 20 and no boxes, each column is 88 wide, so position 5 in 3 columns
    // sits at 176.
    return (position % layout_.columns) *
           (layout_.textWidth + layout_.symbolWidth + 8 + (CheckBoxesShown() ? 15 : 0));
}

void TCustomChartLegend::PlaceItems(int x) {
    // A hidden symbol, or one on the right, puts the text first and the symbol at the text's end.
    if (!symbol_.Visible() || symbol_.Position() == spRight) {
        layout_.textX = x + (symbol_.Visible() ? 6 : 8);
        layout_.symbolX = layout_.textX + layout_.textWidth;
    } else {
        layout_.symbolX = x + 6;
        layout_.textX = x + layout_.symbolWidth + 12;
        // Room for the symbol's shadow beside it; one cast to the left pushes the symbol too.
        const int h = symbol_.Shadow()->Visible() ? symbol_.Shadow()->HorizSize() : 0;
        layout_.textX += std::abs(h);
        if (h < 0)
            layout_.symbolX += -h;
    }
}

void TCustomChartLegend::SizeAndPlace() {
    TCustomPlotPanel* panel = Parent();
    // The step is a tenth of the row height, above and below the rows. With row height 20 and 3
    // rows, the height is 60 + 2 + 4 = 66 before the title and shadow.
    layout_.step = RoundEven(layout_.rowHeight * 0.1);
    int height = layout_.rowHeight * layout_.rows + 2 + 2 * layout_.step;
    if (layout_.drawTitle)
        height += TitleRoom() + 2;
    if (symbol_.Visible() && symbol_.Shadow()->Visible() &&
        layout_.rowHeight / 6 < symbol_.Shadow()->VertSize())
        height += symbol_.Shadow()->VertSize() - layout_.rowHeight / 6;
    // A docked bottom legend grows upwards from its bottom edge; every other legend grows down
    // from its top.
    if (alignment_ == laBottom && !CustomPosition())
        ShapeRect.Top = ShapeRect.Bottom - height;
    else
        ShapeRect.Bottom = ShapeRect.Top + height;
    if (!Vertical())
        layout_.itemsTop = ShapeRect.Top + TitleRoom();
    const int titleWidth = layout_.drawTitle ? title_->TitleWidth(*panel->DrawCanvas()) : 0;
    const bool boxes = CheckBoxesShown();
    int x;
    if (Vertical()) {
        int width = layout_.textWidth + 12;
        if (layout_.style != lsSeriesGroups) {
            width += layout_.symbolWidth;
            if (symbol_.Visible()) {
                width += 2;
                if (symbol_.Shadow()->Visible())
                    width += std::abs(symbol_.Shadow()->HorizSize());
            }
        }
        width = std::max(HookedSize(width), titleWidth);
        const TRect& plot = panel->PlotRect();
        if (alignment_ == laRight && !CustomPosition()) {
            int right = plot.Right - (layout_.frameWidth + 1);
            if (ShadowVisible())
                right -= Shadow()->HorizSize();
            ShapeRect.Right = right;
            ShapeRect.Left = right - width - (boxes ? 15 : 0);
        } else {
            if (!CustomPosition())
                ShapeRect.Left = plot.Left + layout_.frameWidth + 1;
            ShapeRect.Right = ShapeRect.Left + width + (boxes ? 15 : 0);
        }
        x = ShapeRect.Left;
    } else {
        const int columns = layout_.columns;
        int w = columns * (layout_.textWidth + layout_.symbolWidth + 6) + 6 + 2 * columns;
        if (boxes)
            w += 15 * columns + 4;
        w = std::max(w, titleWidth);
        // Across the legend, the box is centred on the plot and no wider than it. Its left edge is
        // then shifted by topPos_ percent of the panel width the box leaves free.
        const int d = std::min(panel->PlotWidth(), w) / 2;
        if (!CustomPosition()) {
            const TRect& bounds = panel->PanelBounds();
            ShapeRect.Left = panel->PlotXCenter() - d +
                             RoundEven(topPos_ * (bounds.Right - bounds.Left - 2 * d) / 100.0);
        }
        ShapeRect.Right = ShapeRect.Left + 2 * d;
        x = ShapeRect.Left;
    }
    // The check boxes take 15 pixels at the left of the box, and the items start after them.
    if (boxes) {
        layout_.checkX = x + 4;
        x += 15;
    }
    PlaceItems(x);
}

// The result is the index of the item under the point, or -1 when there is none.
int TCustomChartLegend::ItemAt(int x, int y) const {
    // The rows were laid out in the panel's coordinates, also those of a placed legend.
    TRect box = ShapeRect;
    if (CustomPosition())
        OffsetRect(box, Parent()->PanelBounds().Left, Parent()->PanelBounds().Top);
    const int right = box.Right - HookedSize(0);
    if (x < box.Left || x > right || y < box.Top || y > box.Bottom)
        return -1;
    const int first = layout_.firstValue;
    const int rowHeight = layout_.rowHeight;
    int row = -1;
    for (int a = 0; a < layout_.rows; ++a) {
        const int top = layout_.itemsTop + a * rowHeight + 1;
        if (y >= top && y <= top + rowHeight) {
            // When inverted, the top row maps to the last row of items.
            row = inverted_ ? layout_.rows - a - 1 : a;
            break;
        }
    }
    if (row < 0)
        return -1;
    if (Vertical())
        return row + first;
    if (layout_.columns < 1)
        return -1;
    const int columns = layout_.columns;
    const int columnWidth = (box.Right - box.Left) / columns;
    int result = -1;
    for (int c = 0; c < columns; ++c) {
        const int left = box.Left + c * columnWidth + 1;
        if (x < left || x > left + columnWidth)
            continue;
        // For example, 7 items in 3 columns, inverted: the top row's first column gives 2 * 3 + 2
        // = 8, and the short last row (7 % 3 = 1) shifts it by 1 - 3 to item 6.
        int item = inverted_ ? row * columns + columns - c - 1 : row * columns + c;
        const int remainder = (layout_.lastValue - first + 1) % columns;
        if (inverted_ && remainder > 0)
            item += remainder - columns;
        // The shift for a short last row can point before the first item: no item there.
        if (item < 0 || item > layout_.totalItems - 1)
            result = -1;
        else
            result = item + first;
    }
    return result;
}

bool TCustomChartLegend::ClickItem(int index) {
    TCustomChart* chart = Chart();
    if (chart == nullptr || !CheckBoxesShown() || index < 0)
        return false;
    // The click goes to the groups if either the last drawn layout or the current style lists
    // groups.
    if (layout_.style == lsSeriesGroups || EffectiveStyle() == lsSeriesGroups) {
        TSeriesGroups* groups = chart->SeriesGroups();
        if (index >= groups->Count())
            return false;
        // A radio click leaves only the clicked group active; a check click toggles between gaYes
        // and gaNo.
        if (checkBoxesStyle_ == cbsRadio) {
            for (int g = 0; g < groups->Count(); ++g)
                groups->Group(g)->SetActive(g == index ? gaYes : gaNo);
        } else {
            TSeriesGroup* group = groups->Group(index);
            group->SetActive(group->Active() == gaNo ? gaYes : gaNo);
        }
        return true;
    }
    TChartSeries* clicked = chart->LegendSeriesAt(index, false);
    if (clicked == nullptr)
        return false;
    if (checkBoxesStyle_ == cbsRadio) {
        // The loop runs over every series in the legend until LegendSeriesAt returns null, making
        // only the clicked one active.
        for (int j = 0; TChartSeries* series = chart->LegendSeriesAt(j, false); ++j)
            series->SetActive(j == index);
    } else {
        clicked->SetActive(!clicked->Active());
    }
    return true;
}
