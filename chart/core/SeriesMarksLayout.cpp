// Series marks: measuring and placing a mark, where its box stands on the screen, the room it
// covers, moving it clear of the marks before it, and the hit test.

#include "chart/core/ChartHost.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/PlotCanvas.h"
#include "chart/draw/TaggedText.h"
#include "chart/panel/PlotPanel.h"

#include <algorithm>
#include <cmath>

// Splits on TChartSeries::LineSeparator and always returns at least one line: an empty text gives
// one empty line, a trailing separator gives a trailing empty line, and text "a", separator, "b"
// gives {"a", "b"}.
std::vector<std::string> TSeriesMarks::TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end;
         (end = text.find(TChartSeries::LineSeparator, start)) != std::string::npos;
         start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// True only when the chart shows 3D and its canvas exists but does not place text in 3D itself;
// mark boxes are then laid out flat and moved by the projection of their arrow end (see
// ScreenTopLeft).
bool TSeriesMarks::ProjectsBoxes() const {
    TChartHost* chart = Chart();
    if (chart == nullptr || !chart->View3D())
        return false;
    TCanvas3D* canvas = chart->ChartCanvas();
    return canvas != nullptr && !canvas->PlacesText3D();
}

// A percentage where 100 means unzoomed; another value comes only from the parent's 3D options,
// when boxes are projected and ZoomText is on.
double TSeriesMarks::TextZoom() const {
    if (!ProjectsBoxes() || Parent() == nullptr)
        return 100;
    const TView3DOptions* view = Parent()->View3DOptions();
    if (view == nullptr || !view->ZoomText() || view->ZoomValue() == 100)
        return 100;
    return view->ZoomValue();
}

void TSeriesMarks::Measure(TSeriesMarkPosition& position, int textWidth, int textHeight,
                           int fontHeight, int x, int y, const TPlotCustomShape* shape) {
    int width = textWidth;
    int height = textHeight;
    // Margins are turned into pixels from the text size and font height before their totals are
    // added.
    margins_->ComputePixels(width, height, fontHeight);
    width += margins_->HorizTotal();
    height += margins_->VertTotal();
    const bool withSymbol = symbol_ && symbol_->ShouldDraw();
    // Room for the symbol: a font height of 16 adds 12 pixels of width.
    if (withSymbol)
        width += fontHeight - 4;
    // The frame of the shape that draws the mark: a point's own item may have another.
    const TChartPen* pen = (shape != nullptr ? shape : this)->Pen();
    // A visible pen of width 3 adds 2 pixels each way, a visible pen of width 1 adds none, and a
    // hidden pen adds 1.
    const int frame = pen->Visible() ? pen->Width() - 1 : 1;
    position.Width = width + frame;
    position.Height = height + frame;
    // The symbol's square is one font height wide at the origin; PlaceAt gets it only when a
    // symbol is drawn, and the square it leaves there becomes the symbol's shape rect.
    TRect symbolRect{0, 0, fontHeight, fontHeight};
    TSeriesMarksPositions::PlaceAt(position, x, y, withSymbol ? &symbolRect : nullptr);
    if (withSymbol)
        symbol_->ShapeRect = symbolRect;
}

void TSeriesMarks::MeasureMark(TPlotCustomShape& shape, const std::string& text,
                               TSeriesMarkPosition& position, int x, int y) {
    TChartHost* chart = Chart();
    if (chart == nullptr)
        return;
    TPlotFont* font = shape.Font();
    // A 3D view that zooms text shows the marks' text zoomed too (the canvas enlarges it when
    // drawing), so the box is measured in the enlarged font.
    TPlotFont zoomed;
    const double zoom = TextZoom();
    if (zoom != 100) {
        zoomed.Assign(font);
        // A size-10 font at zoom 150 becomes RoundEven(15) = 15; std::max keeps very small results
        // at 1.
        zoomed.SetSize(std::max(1, RoundEven(font->Size() * zoom / 100)));
        font = &zoomed;
    }
    // This height sets the height of each plain-text line, the margins and the symbol's size.
    const int fontHeight = chart->FontHeight(font);
    int width = 0;
    int height = 0;
    if (Html() && chart->ChartCanvas() != nullptr) {
        // FontHeight left the font on the chart's canvas, where the tagged text starts from.
        const TSize extent = MeasureTaggedText(*chart->ChartCanvas(), text);
        width = extent.cx;
        height = extent.cy;
    } else {
        const std::vector<std::string> lines = TextLines(text);
        for (const std::string& line : lines) {
            // The count that WidestTextLine returns is not used here.
            int count = 0;
            width = std::max(width, chart->WidestTextLine(font, line, count));
        }
        // Plain text is one font height per line: 3 lines at height 14 give 42.
        height = static_cast<int>(lines.size()) * fontHeight;
    }
    // The shape is passed on so that its own pen, not the marks' pen, sets the frame.
    Measure(position, width, height, fontHeight, x, y, &shape);
}

// When boxes are projected, the box keeps its offset from ArrowTo, and ArrowTo is projected at
// zPosition_: Left 100 with ArrowTo.X 110 projected to 130 gives a screen left of 120.
TPoint TSeriesMarks::ScreenTopLeft(const TSeriesMarkPosition& position) const {
    if (!ProjectsBoxes())
        return {position.Left, position.Top};
    const TPoint end = DrawingCanvas()->ProjectPoint(position.ArrowTo, zPosition_);
    return {position.Left + end.X - position.ArrowTo.X, position.Top + end.Y - position.ArrowTo.Y};
}

// The area a mark covers: its box, widened right and down by a visible pen's width, grown on
// whichever side each shadow offset points to (a negative offset moves Left or Top outward), and
// then moved to its screen place.
TRect TSeriesMarks::MarkRect(int index, const TSeriesMarkPosition& position) const {
    TRect r = position.Bounds();
    const TPlotCustomShape* shape = ItemOrSelf(index);
    if (shape->Pen()->Visible()) {
        r.Right += shape->Pen()->Width();
        r.Bottom += shape->Pen()->Width();
    }
    if (const TPlotShadow* shadow = shape->Shadow()) {
        const int h = shadow->HorizSize();
        const int v = shadow->VertSize();
        (h > 0 ? r.Right : r.Left) += h;
        (v > 0 ? r.Bottom : r.Top) += v;
    }
    const TPoint at = ScreenTopLeft(position);
    OffsetRect(r, at.X - position.Left, at.Y - position.Top);
    return r;
}

// Checks the mark against the marks from first up to index - 1, in that order; each overlap moves
// the position, so a later mark can shift this one again.
void TSeriesMarks::AvoidOverlap(int first, int index, TSeriesMarkPosition& position) const {
    const TRect r = MarkRect(index, position);
    for (int i = std::max(first, 0); i < index && i < positions_.Count(); ++i) {
        const TSeriesMarkPosition* other = positions_.EntryAt(i);
        if (other == nullptr)
            continue;
        const TRect o = MarkRect(i, *other);
        // Rectangles that only share an edge do not count as overlapping.
        if (r.Left >= o.Right || o.Left >= r.Right || r.Top >= o.Bottom || o.Top >= r.Bottom)
            continue;
        // Above the other mark it moves further up, otherwise down below it.
        const int shift = r.Top < o.Top ? r.Bottom - o.Top : r.Top - o.Bottom;
        position.Top -= shift;
        // The arrow end and the midpoint move with the box so that the callout keeps pointing from
        // it.
        position.ArrowTo.Y -= shift;
        if (position.MidPointUsed)
            position.MidPoint.Y -= shift;
    }
}

// Whether (x, y) lies inside the polygon (crossing count).
static bool InPolygon(const std::array<TPoint, 4>& poly, int x, int y) {
    bool inside = false;
    // Crossing count: j trails i, so each pass tests the edge between consecutive corners, and the
    // last corner closes onto the first.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const TPoint& a = poly[i];
        const TPoint& b = poly[j];
        // Only edges that straddle the horizontal line through y count; cross is where such an
        // edge meets that line, and each crossing to the right of x flips the result.
        if ((a.Y > y) != (b.Y > y)) {
            const double cross =
                a.X + static_cast<double>(b.X - a.X) * (y - a.Y) / static_cast<double>(b.Y - a.Y);
            if (x < cross)
                inside = !inside;
        }
    }
    return inside;
}

// Searches from the last position to the first, so where marks overlap the higher index wins. Only
// indices that are multiples of EffectiveDrawEvery are tested: with 2, only 0, 2, 4 and so on.
// Returns -1 on a miss.
int TSeriesMarks::MarkAt(int x, int y) const {
    const int every = EffectiveDrawEvery();
    for (int i = positions_.Count() - 1; i >= 0; --i) {
        if (i % every != 0)
            continue;
        const TSeriesMarkPosition* p = positions_.EntryAt(i);
        if (p == nullptr)
            continue;
        const TPoint at = ScreenTopLeft(*p);
        const TRect r{at.X, at.Y, at.X + p->Width, at.Y + p->Height};
        // A rotated mark is tested against its corners turned by angle_ mod 360; an unrotated one
        // is tested against its box, edges included.
        if (angle_ > 0) {
            if (InPolygon(RotatedRectCorners(r, angle_ % 360), x, y))
                return i;
        } else if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) {
            return i;
        }
    }
    return -1;
}

// The widest line of any visible point's mark text, measured with a null font; 0 without a chart.
int TSeriesMarks::MaxMarkWidth() {
    TChartHost* chart = Chart();
    if (chart == nullptr)
        return 0;
    int widest = 0;
    for (int i = 0; i < series_->Count(); ++i) {
        if (!ItemOrSelf(i)->Visible())
            continue;
        for (const std::string& line : TextLines(series_->MarkText(i))) {
            int count = 0;
            widest = std::max(widest, chart->WidestTextLine(nullptr, line, count));
        }
    }
    return widest;
}
