// Painting of a tool button: its border and background by look and state (with the theme
// service, the theme's tool-bar button or push button), the pressed checker, the drop-down part
// with its arrow, the image and the caption.

#include "controls/paint/FrColors.h"
#include "controls/paint/FrFrames.h"
#include "controls/paint/FrGradient.h"
#include "controls/paint/FrPatterns.h"
#include "controls/paint/FrThemeElements.h"
#include "controls/toolbar/FrToolButton.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Themes.h"

#include <algorithm>

namespace {

// A small triangle pointing down, its tip at (x, y), filled row by row.
void PaintDownArrow(TCanvas* canvas, int x, int y, TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    // Row 0 is the tip pixel at (x, y), row 1 is three pixels one line up, and row 2 is five
    // pixels at y - 2, so the arrow is three lines high and five pixels wide at its top.
    for (int row = 0; row < 3; ++row)
        canvas->FillRect(Rect(x - row, y - row, x + row + 1, y - row + 1));
}

// The look the theme service draws: vsWinXP while it is on.
bool ThemedLook(const TFrToolButton& b) {
    // With theme services off, a vsWinXP button falls back to the framed or flat looks drawn by
    // hand below.
    return b.VisualStyle() == vsWinXP && ThemeServicesEnabled();
}

// Hovered and enabled, or designed: the state in which a button shows that it can be pressed.
bool ShowsHot(const TFrToolButton& b) {
    // In the designer every button counts as hot, so a flat button's frame stays visible there.
    return (b.MouseInControl() && b.Enabled()) || b.ComponentState().Contains(csDesigning);
}

// The tool-bar element's state of a whole button, or of the main part of a split button (a
// drop-down button with a click action), which shows pressed only while its own part is held
// and hot while the menu is open.
TThemedToolbarState ToolbarElementState(const TFrToolButton& b, bool split) {
    const TFrToolButtonState state = b.State();
    // A dropped whole drop-down button shows pressed; a dropped split button falls through to the
    // hot test below, since only its arrow part is held.
    if (state == tbsDown || (state == tbsDropped && !split))
        return ttsPressed;
    // This is tested before ShowsHot, so a checked button keeps its checked face even in the
    // designer, and looks hot only while the mouse is over it.
    if (state == tbsExclusive)
        return b.MouseInControl() ? ttsHotChecked : ttsChecked;
    if ((split && state == tbsDropped) || ShowsHot(b))
        return ttsHot;
    return ttsNormal;
}

// Gives the push-button face of a non-flat themed button: disabled is tested first, then both held
// and checked buttons show pressed, and a dropped one shows only hot or normal.
TThemedPushButtonState PushButtonElementState(const TFrToolButton& b) {
    if (b.State() == tbsDisabled)
        return tpsDisabled;
    if (b.State() == tbsDown || b.State() == tbsExclusive)
        return tpsPressed;
    return ShowsHot(b) ? tpsHot : tpsNormal;
}

// The arrow part of a themed split button shows pressed both while the whole button is held and
// while its menu is open; a checked state gets no look of its own here.
TThemedToolbarState SplitDropDownElementState(const TFrToolButton& b) {
    if (b.State() == tbsDisabled)
        return ttsDisabled;
    if (b.State() == tbsDown || b.State() == tbsDropped)
        return ttsPressed;
    return ShowsHot(b) ? ttsHot : ttsNormal;
}

} // namespace

// Starts from the button's own three colours and, for any style but gcsCustom, hands them to
// SelectionGradientColors for the style to set, so the button's colours apply only under
// gcsCustom.
void TFrToolButton::SelectionColors(TColor& frame, TColor& start, TColor& stop) const {
    frame = selectionFrameColor_;
    start = selectionColorStart_;
    stop = selectionColorStop_;
    if (gradientColorStyle_ != gcsCustom)
        SelectionGradientColors(gradientColorStyle_, frame, start, stop);
}

void TFrToolButton::Paint() {
    TCanvas* canvas = Canvas();
    // Disabling forces tbsDisabled and ends any drag. On the first paint after re-enabling,
    // tbsDisabled becomes tbsExclusive for a down button in a group (groupIndex_ non-zero) and
    // tbsUp otherwise.
    if (!Enabled()) {
        state_ = tbsDisabled;
        dragging_ = false;
    } else if (state_ == tbsDisabled) {
        state_ = down_ && groupIndex_ != 0 ? tbsExclusive : tbsUp;
    }
    // The steps run back to front (border and background, checker, drop-down part, image, caption,
    // focus mark), each painting over the last. The returned rect is what the plain fill still has
    // to cover.
    TRect r = DrawBorderAndBackground(canvas, Rect(0, 0, Width(), Height()));
    canvas->Brush()->SetStyle(bsSolid);
    if (!transparent_) {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(r);
    }
    // The dither marks a checked button only in the hand-drawn non-gradient looks, and not while a
    // flat one is hovered, where the hot frame shows instead; a transparent button uses system
    // colours, an opaque one its colour lightened by 20.
    if (visualStyle_ != vsGradient && !ThemedLook(*this) && state_ == tbsExclusive &&
        !(FlatLook() && mouseOver_)) {
        if (transparent_)
            PaintChecker(canvas, r, clBtnHighlight, clBtnFace);
        else
            PaintChecker(canvas, r, LightenColor(Color(), 20), Color());
    }
    if (toolStyle_ == tsDropDown)
        DrawDropDownPart(canvas);
    TRect image, caption;
    ImageAndCaptionRects(canvas, image, caption);
    DrawImage(canvas, image);
    DrawCaptionText(canvas, caption);
    DrawKeyboardFocus(*this, *canvas);
}

TRect TFrToolButton::DrawBorderAndBackground(TCanvas* canvas, TRect r) {
    if (ThemedLook(*this)) {
        DrawThemedFace(canvas, r);
        return Rect(r.Left, r.Top, r.Left, r.Top); // the element is the whole background
    }
    const bool designing = ComponentState().Contains(csDesigning);
    // A non-flat button always gets a full frame, sunken when DownIsh() and raised otherwise.
    if (!FlatLook())
        return PaintFrameStyleSides(canvas, r, DownIsh() ? fsLowered : fsButtonUp);
    // A flat button that is neither down, hovered while enabled, nor designed gets no frame, and
    // the whole rect is left for the fill.
    if (!(DownIsh() || (mouseOver_ && Enabled()) || designing))
        return r;
    if (visualStyle_ != vsGradient)
        return PaintFrameStyleSides(canvas, r, DownIsh() ? fsStatus : fsPopup);
    TColor frame, start, stop;
    SelectionColors(frame, start, stop);
    // In the designer the gradient box has its corners drawn one pixel inside the edge; otherwise
    // the box sits on the edge. Either call returns the area inside its frame.
    const TRect inside =
        designing ? PaintBoxCorners(canvas, Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1),
                                    frame, 4)
                  : PaintBox(canvas, r, frame);
    // An idle button in the designer shows only its outline, and its inside is left to the plain
    // fill.
    if (designing && state_ == tbsUp)
        return inside;
    TColor top = start, bottom = stop;
    // Only a hot, unpressed button keeps the pair in start, stop order. A checked button without
    // the mouse uses stop darkened by 40 with start, and pressed, dropped or hovered checked
    // buttons swap the pair.
    if (state_ == tbsExclusive && !mouseOver_) {
        top = DarkenColor(stop, 40);
        bottom = start;
    } else if (state_ == tbsDown || state_ == tbsDropped || state_ == tbsExclusive) {
        std::swap(top, bottom);
    }
    PaintGradient(canvas, inside, gdHorizontalEnd, 1, bottom, top);
    return Rect(inside.Left, inside.Top, inside.Left, inside.Top); // nothing left to fill
}

// A flat button shows the theme's tool-bar button, a split one that element over its main part
// (the drop-down part draws its own); any other the theme's push button.
void TFrToolButton::DrawThemedFace(TCanvas* canvas, const TRect& r) {
    if (!flat_) {
        PaintThemedPushButton(canvas, r, PushButtonElementState(*this));
        return;
    }
    // A button is split only when it has a click action; the main part then gives up ArrowWidth
    // pixels on the arrow's side (the left one when mirrored), so the two elements sit side by
    // side.
    const bool split = toolStyle_ == tsDropDown && HasClickAction();
    TRect main = r;
    if (split && UseRightToLeftAlignment())
        main.Left += ArrowWidth;
    else if (split)
        main.Right -= ArrowWidth;
    PaintThemedToolbarButton(canvas, main, ToolbarElementState(*this, split));
}

void TFrToolButton::DrawDropDownPart(TCanvas* canvas) {
    // The arrow part is the last 14 pixels, or the first 14 where the layout is mirrored.
    const bool mirrored = UseRightToLeftAlignment();
    // x0 is where the arrow part meets the main part: ArrowWidth from the left edge when mirrored,
    // and ArrowWidth from the right edge otherwise.
    const int x0 = mirrored ? ArrowWidth : Width() - ArrowWidth;
    const bool action = HasClickAction();
    // Without a click action, a themed drop-down button keeps the whole tool-bar element, and only
    // the hand-drawn arrow below is added.
    if (action && ThemedLook(*this)) {
        // The split button's drop-down element, arrow included.
        PaintThemedSplitButtonDropDown(
            canvas, mirrored ? Rect(0, 0, x0, Height()) : Rect(x0, 0, Width(), Height()),
            SplitDropDownElementState(*this));
        return;
    }
    const bool gradient = visualStyle_ == vsGradient;
    // When dropped, a button without a click action shows pressed as a whole, and one with a click
    // action only in its arrow part. The gradient box reaches one pixel past x0, sharing its frame
    // column with the main part.
    if (state_ == tbsDropped) {
        const TRect whole = Rect(0, 0, Width(), Height());
        if (gradient) {
            TColor frame, start, stop;
            SelectionColors(frame, start, stop);
            const TRect part = !action    ? whole
                               : mirrored ? Rect(0, 0, x0 + 1, Height())
                                          : Rect(x0 - 1, 0, Width(), Height());
            PaintGradient(canvas, PaintBox(canvas, part, frame), gdHorizontalEnd, 1, start, stop);
        } else {
            const TRect part = !action    ? whole
                               : mirrored ? Rect(0, 0, x0, Height())
                                          : Rect(x0, 0, Width(), Height());
            PaintFrameStyleSides(canvas, part, fsStatus);
        }
    } else if (((FlatLook() && mouseOver_ && Enabled()) || (!FlatLook() && Enabled())) && action) {
        canvas->Brush()->SetStyle(bsSolid);
        if (gradient) {
            // The colour style's frame colour, even where the button has colours of its own.
            TColor frame, start, stop;
            SelectionGradientColors(gradientColorStyle_, frame, start, stop);
            canvas->Brush()->SetColor(frame);
            canvas->FillRect(Rect(x0 - 1, 0, x0, Height()));
        } else {
            // Example: with Width 60 and ArrowWidth 14, x0 is 46, giving a shadow column at 45 and
            // a highlight column at 46; held down, the shadow alone moves to column 46, like the
            // content's one-pixel shift.
            const int x = state_ == tbsDown ? x0 + 1 : x0;
            if (state_ != tbsDown) {
                canvas->Brush()->SetColor(clBtnHighlight);
                canvas->FillRect(Rect(x, 0, x + 1, Height()));
            }
            canvas->Brush()->SetColor(clBtnShadow);
            canvas->FillRect(Rect(x - 1, 0, x, Height()));
        }
    }
    const bool pushed = (state_ == tbsDown || state_ == tbsDropped) && !gradient;
    // The tip sits 8 pixels in from the right edge (at x 6 when mirrored) and 2 below the middle,
    // e.g. y 14 for a 25-pixel button; when held or dropped, the hand-drawn looks move it one
    // pixel right and down.
    PaintDownArrow(canvas, (mirrored ? 6 : Width() - 8) + (pushed ? 1 : 0),
                   Height() / 2 + 2 + (pushed ? 1 : 0), Enabled() ? clWindowText : clBtnShadow);
}

void TFrToolButton::ImageAndCaptionRects(TCanvas* canvas, TRect& image, TRect& caption) {
    // The content box leaves out the arrow part of a drop-down button, then takes a 2-pixel inset
    // on every side.
    TRect content = Rect(0, 0, Width(), Height());
    if (toolStyle_ == tsDropDown && UseRightToLeftAlignment())
        content.Left += ArrowWidth;
    else if (toolStyle_ == tsDropDown)
        content.Right -= ArrowWidth;
    InflateRect(content, -2, -2);
    const TCustomImageList* images = UsedImages();
    // An image counts only with both a list and an index; otherwise its size is 0 and only the
    // caption is placed.
    const bool hasImage = images != nullptr && imageIndex_ != -1;
    const int iw = hasImage ? images->Width() : 0, ih = hasImage ? images->Height() : 0;
    const std::string text = Caption();
    caption = Rect(0, 0, 0, 0);
    // Image and caption start centred in the content box; without a caption, dx is how far left
    // justification moves the image, bringing it to x 4.
    int ix = content.Left + (content.Width() - iw) / 2;
    int iy = content.Top + (content.Height() - ih) / 2;
    int dx = ix - 4;
    if (showCaption_ && !text.empty()) {
        const bool across = layout_ == blGlyphLeft || layout_ == blGlyphRight;
        TRect measure = content;
        // The text is measured in the room left beside or below the image, with word breaks, so a
        // narrow button gives a taller text box.
        if (across)
            measure.Right -= iw;
        else
            measure.Bottom -= ih;
        canvas->Font()->Assign(Font());
        canvas->DrawText(text, measure, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
        const int tw = measure.Width(), th = measure.Height();
        // free is the room left on the layout axis after image, text and a 4-pixel gap, split
        // evenly on both sides. Example for blGlyphLeft with content 2..58, iw 16 and tw 20: free
        // is 16, ix is 10, cx is 30 and the text ends at 50.
        const int free = across ? content.Width() - iw - tw - 4 : content.Height() - ih - th - 4;
        int cx = content.Left + (content.Width() - tw) / 2;
        int cy = content.Top + (content.Height() - th) / 2;
        switch (layout_) {
        case blGlyphLeft:
            ix = content.Left + free / 2;
            cx = ix + iw + 4;
            break;
        case blGlyphRight:
            ix = content.Right - iw - free / 2;
            cx = ix - tw - 4;
            break;
        case blGlyphTop:
            iy = content.Top + free / 2;
            cy = iy + ih + 4;
            break;
        case blGlyphBottom:
            iy = content.Bottom - ih - free / 2;
            cy = iy - th - 4;
            break;
        }
        // Left justification moves everything left by dx. For a glyph-left button with an image
        // the image lands at x 4 (in the example dx is 6, giving ix 4 and cx 24); for top or
        // bottom layouts the earlier of image and text lands there.
        dx = across ? ix - (hasImage ? 4 : 0) : std::min(ix, cx) - 4;
        caption = Bounds(cx, cy, tw, th);
    }
    image = Bounds(ix, iy, iw, ih);
    // Right justification shifts by the same dx the other way; centred alignment leaves the
    // positions as computed.
    const int shift = alignment_ == taLeftJustify ? -dx : alignment_ == taRightJustify ? dx : 0;
    OffsetRect(image, shift, 0);
    OffsetRect(caption, shift, 0);
    // Pushed covers DownIsh() and a dropped button without a click action, whose whole face shows
    // pressed; the content then sinks one pixel right and, outside the theme, one pixel down.
    const bool pushed = DownIsh() || (state_ == tbsDropped && !HasClickAction());
    if (pushed && visualStyle_ != vsGradient) {
        // The theme's pressed faces sink sideways only.
        const int dy = ThemedLook(*this) ? 0 : 1;
        OffsetRect(image, 1, dy);
        OffsetRect(caption, 1, dy);
    }
}

void TFrToolButton::DrawImage(TCanvas* canvas, const TRect& r) {
    const TCustomImageList* images = UsedImages();
    // With no list or no index nothing is drawn, even if hot, down or disabled indexes are set.
    if (images == nullptr || imageIndex_ == -1)
        return;
    const bool pushed = DownIsh() || (state_ == tbsDropped && !HasClickAction());
    const bool hot = hotIndex_ != -1 && mouseOver_ && Enabled();
    // A pushed button with a down index shows that index whether hovered or not; otherwise the hot
    // index replaces the normal one while the button is enabled and hovered and hotIndex_ is set.
    if (pushed && downIndex_ != -1)
        images->Draw(canvas, r.Left, r.Top, downIndex_);
    else if (disabledIndex_ == -1)
        images->Draw(canvas, r.Left, r.Top, hot ? hotIndex_ : imageIndex_, Enabled());
    else
        images->Draw(canvas, r.Left, r.Top,
                     Enabled() ? (hot ? hotIndex_ : imageIndex_) : disabledIndex_);
}

void TFrToolButton::DrawCaptionText(TCanvas* canvas, const TRect& r) {
    // Skips an empty caption rect, which ImageAndCaptionRects leaves when captions are off or the
    // text is empty.
    if (!showCaption_ || r.Width() <= 0)
        return;
    // A clear brush keeps the face painted below visible behind the text; the brush goes back to
    // solid at the end for later painting.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    if (!Enabled())
        canvas->Font()->SetColor(clBtnShadow);
    else if (state_ == tbsDown && visualStyle_ != vsGradient)
        canvas->Font()->SetColor(clHighlightText);
    TRect t = r;
    canvas->DrawText(Caption(), t,
                     DrawTextBiDiModeFlags(DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS));
    canvas->Brush()->SetStyle(bsSolid);
}
