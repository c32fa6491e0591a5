// Painting of a splitter's bar: grooved or bumped strips, a group-bar gradient or the plain
// colour, and the hot spot with its frame, fill, arrows and dots.

#include "controls/splitter/FrSplitter.h"

#include "platform/graphics/Canvas.h"

// The panel's own painting comes first, so the bar and the hot spot are drawn over its background
// and frames.
void TFrSplitter::Paint() {
    PaintPanel();
    PaintBar(Canvas());
}

void TFrSplitter::PaintBar(TCanvas* canvas) {
    const TRect bar = barRect_;
    // A bar with no area, as while a pane is hidden, draws nothing, and this includes the hot
    // spot.
    if (bar.Width() <= 0 || bar.Height() <= 0)
        return;
    canvas->Brush()->SetStyle(bsSolid);
    if (splitterStyle_ == ssGroove || splitterStyle_ == ssBump) {
        // The fill reaches a pixel past the bar to the right and below.
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(Rect(bar.Left, bar.Top, bar.Right + 1, bar.Bottom + 1));
        const TFrameStyle style = splitterStyle_ == ssGroove ? fsStatus : fsPopup;
        if (orientation_ == orVertical) {
            // Two strips, each 3 pixels deep, meet at the bar's middle. For a bar from 100 to 104,
            // the middle is 102 and the strips span 99 to 102 and 102 to 105, so they reach past a
            // bar narrower than 6.
            const int middle = bar.Top + bar.Height() / 2;
            PaintFrameStyleSides(canvas, Rect(bar.Left, middle - 3, bar.Right, middle), style);
            PaintFrameStyleSides(canvas, Rect(bar.Left, middle, bar.Right, middle + 3), style);
        } else {
            const int middle = bar.Left + bar.Width() / 2;
            PaintFrameStyleSides(canvas, Rect(middle - 3, bar.Top, middle, bar.Bottom), style);
            PaintFrameStyleSides(canvas, Rect(middle, bar.Top, middle + 3, bar.Bottom), style);
        }
    } else if (splitterStyle_ == ssGroupBar && VisualStyle() != vsClassic) {
        PaintGroupBarBackground(canvas, bar, VisualStyle(), GradientColorStop(),
                                GradientColorStart(), gradientPath_, GradientColorStyle());
    } else if (!FullRepaint()) {
        // This branch is reached by ssStandard, and by ssGroupBar under the classic visual style.
        // While FullRepaint holds, the bar is left as the panel painted it.
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(bar);
    }
    if (hotSpotVisible_)
        PaintHotSpot(canvas);
}

void TFrSplitter::PaintHotSpot(TCanvas* canvas) {
    // The frame is drawn on every side in the frame colour, and the returned rectangle is used as
    // the area inside it. A hot spot too small to have an inside stops here.
    const TRect inside =
        PaintSides(canvas, hotSpotRect_, hotSpotFrameColor_, hotSpotFrameColor_, AllSides);
    if (inside.Width() <= 0 || inside.Height() <= 0)
        return;
    const bool vertical = orientation_ == orVertical;
    const bool both = hotSpotDirection_ == hsdBoth;
    canvas->Brush()->SetStyle(bsSolid);
    // With hsdBoth the fill stays plain, and only the half under the mouse is highlighted below.
    // With a single direction, the whole inside takes the highlight.
    canvas->Brush()->SetColor(!both && highlighted_ ? hotSpotHighlight_ : hotSpotColor_);
    canvas->FillRect(inside);
    const int middle =
        vertical ? inside.Left + inside.Width() / 2 : inside.Top + inside.Height() / 2;
    if (both && highlighted_) {
        // The half under the mouse, or all of it while closed.
        TRect half = inside;
        // For example, an inside from 10 to 50 has its middle at 30. A mouse at 25 keeps the half
        // from 10 to 30.
        const bool first = vertical ? mouse_.X < middle : mouse_.Y < middle;
        if (!hotSpotClosed_) {
            if (vertical)
                (first ? half.Right : half.Left) = middle;
            else
                (first ? half.Bottom : half.Top) = middle;
        }
        canvas->Brush()->SetColor(hotSpotHighlight_);
        canvas->FillRect(half);
    }
    // While open, a one-pixel line in the frame colour splits the two halves.
    if (both && !hotSpotClosed_) {
        canvas->Brush()->SetColor(hotSpotFrameColor_);
        canvas->FillRect(vertical ? Rect(middle, inside.Top, middle + 1, inside.Bottom)
                                  : Rect(inside.Left, middle, inside.Right, middle + 1));
    }
    PaintHotSpotArrows(canvas, inside);
    PaintHotSpotDots(canvas, inside);
}

void TFrSplitter::PaintHotSpotArrows(TCanvas* canvas, const TRect& inside) {
    // Which way each end's arrow points: towards the minimum (up, left) or away from it.
    bool firstToMin = true, secondToMin = true;
    // For example, an open hsdMin spot points both arrows towards the minimum. Once closed, both
    // point away from it, the way the bar will go back.
    switch (hotSpotDirection_) {
    case hsdMin:
        firstToMin = secondToMin = !hotSpotClosed_;
        break;
    case hsdMax:
        firstToMin = secondToMin = hotSpotClosed_;
        break;
    case hsdBoth:
        if (!hotSpotClosed_) {
            firstToMin = true;
            secondToMin = false;
        } else {
            firstToMin = secondToMin = !closedToMin_;
        }
        break;
    }
    const bool vertical = orientation_ == orVertical;
    const TRect& hs = hotSpotRect_;
    const int across =
        vertical ? inside.Top + inside.Height() / 2 : inside.Left + inside.Width() / 2;
    // Each end's arrow sits 8 pixels in from the start or 13 in from the far end. Its widest row
    // covers ends to ends + 5.
    const int ends[2] = {(vertical ? hs.Left : hs.Top) + 8, (vertical ? hs.Right : hs.Bottom) - 13};
    const bool toMin[2] = {firstToMin, secondToMin};
    canvas->Brush()->SetColor(hotSpotDotColor_);
    for (int i = 0; i < 2; ++i) {
        // A triangle 5 wide and 3 deep, filled row by row: its tip on the side it points to.
        for (int row = 0; row < 3; ++row) {
            // The rows run from across - 1 to across + 1. When toMin is true, the one-pixel tip
            // (depth 0) is the top or left row, and the 5-pixel base is the last row.
            const int depth = toMin[i] ? row : 2 - row; // 0 is the tip row
            const int from = ends[i] + 2 - depth, to = ends[i] + 3 + depth;
            const int line = across - 1 + row;
            canvas->FillRect(vertical ? Rect(from, line, to, line + 1)
                                      : Rect(line, from, line + 1, to));
        }
    }
}

void TFrSplitter::PaintHotSpotDots(TCanvas* canvas, const TRect& inside) {
    const bool vertical = orientation_ == orVertical;
    const TRect& hs = hotSpotRect_;
    const int length = vertical ? hs.Width() : hs.Height();
    const int start = (vertical ? hs.Left : hs.Top) + 15;
    const int middle = (vertical ? hs.Left : hs.Top) + length / 2;
    const int line = vertical ? inside.Top + inside.Height() / 2 : inside.Left + inside.Width() / 2;
    // For example, a length of 40 gives (8 / 3) + 1 = 3 dots, at offsets 15, 18 and 21. A length
    // of 29 or less gives a count of 0 or below, so no dots are drawn.
    const int count = (length - 32) / 3 + 1; // the division rounds toward zero: 30 gives one
    const TColor dot = ColorToRGB(hotSpotDotColor_);
    for (int i = 0; i < count; ++i) {
        const int at = start + 3 * i;
        // While an hsdBoth spot is open, dots within 3 pixels of the middle are skipped, so they
        // stay clear of the dividing line.
        if (hotSpotDirection_ == hsdBoth && !hotSpotClosed_ && std::abs(at - middle) <= 3)
            continue;
        if (vertical)
            canvas->SetPixel(at, line, dot);
        else
            canvas->SetPixel(line, at, dot);
    }
}
