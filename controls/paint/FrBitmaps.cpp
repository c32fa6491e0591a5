/*
 * Painting helpers: drawing a stretched bitmap with one colour left transparent, flipping a
 * bitmap's rows, painting a control's parent behind it, and filling a group bar's background. Each
 * function works alone and shares no state with the others.
 */
#include "controls/paint/FrBitmaps.h"

#include "controls/paint/FrGradient.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Themes.h"

#include <algorithm>
#include <cstring>
#include <vector>

void PaintTransparentStretched(TCanvas* canvas, TBitmap* bitmap, const TRect& dest,
                               TColor transparent, const TRect& source) {
    // Nothing is drawn for a null or empty bitmap or for a destination without area.
    if (bitmap == nullptr || bitmap->Empty() || dest.Width() <= 0 || dest.Height() <= 0)
        return;
    // The bitmap is first stretched into a temporary bitmap so that TransparentBlt copies it one
    // to one. ColorToRGB turns the key colour into a plain RGB value.
    TBitmap stretched(dest.Width(), dest.Height(), pfDevice);
    stretched.Canvas()->StretchBlt(0, 0, dest.Width(), dest.Height(), bitmap->Canvas(), source.Left,
                                   source.Top, source.Width(), source.Height(), cmSrcCopy);
    canvas->TransparentBlt(dest.Left, dest.Top, dest.Width(), dest.Height(), stretched.Canvas(), 0,
                           0, dest.Width(), dest.Height(), ColorToRGB(transparent));
}

void FlipBitmapVertically(TBitmap* bitmap) {
    // Row y is swapped with row h-1-y through a buffer of one whole scanline. With h=5, rows 0↔4
    // and 1↔3 are swapped and row 2 stays.
    const int h = bitmap->Height(), bytes = bitmap->BytesPerScanLine();
    std::vector<std::uint8_t> row(static_cast<size_t>(bytes));
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* a = bitmap->ScanLine(y);
        std::uint8_t* b = bitmap->ScanLine(h - 1 - y);
        std::memcpy(row.data(), a, row.size());
        std::memcpy(a, b, row.size());
        std::memcpy(b, row.data(), row.size());
    }
}

void PaintParentBackground(TControl* control, TCanvas* canvas, bool invalidateParent) {
    TWinControl* parent = control->Parent();
    if (parent == nullptr)
        return;
    const bool designing = control->ComponentState().Contains(csDesigning);
    {
        // The canvas is put back however the parent's painting ends.
        struct Restore {
            TCanvas* canvas;
            int saved;
            ~Restore() { canvas->RestoreDC(saved); }
        } restore{canvas, canvas->SaveDC()};
        const TPoint origin = canvas->ViewportOrigin();
        // The viewport is shifted by the control's position so that the parent paints in its own
        // coordinates. The clip keeps that painting inside the parent's client area.
        canvas->SetViewportOrigin({origin.X - control->Left(), origin.Y - control->Top()});
        canvas->IntersectClipRect(Rect(0, 0, parent->ClientWidth(), parent->ClientHeight()));
        const WPARAM dc = reinterpret_cast<WPARAM>(canvas);
        // Outside design time an exception from the parent propagates, and Restore still puts the
        // canvas back.
        if (!designing) {
            parent->Perform(WM_ERASEBKGND, dc, 0);
            parent->Perform(WM_PAINT, dc, 0);
        } else {
            // A parent that fails to paint while the control is being designed leaves the
            // control's background as far as it got; a failed erase skips the paint.
            bool erased = true;
            try {
                parent->Perform(WM_ERASEBKGND, dc, 0);
            } catch (const std::exception&) {
                erased = false;
            }
            if (erased) {
                try {
                    parent->Perform(WM_PAINT, dc, 0);
                } catch (const std::exception&) {
                }
            }
        }
    }
    // The parent is invalidated only on request, outside design time, and only when it is neither
    // a TCustomControl nor a TCustomForm.
    if (invalidateParent && !designing && dynamic_cast<TCustomControl*>(parent) == nullptr &&
        dynamic_cast<TCustomForm*>(parent) == nullptr)
        parent->Invalidate();
}

void PaintGroupBarBackground(TCanvas* canvas, const TRect& r, TFrVisualStyle style,
                             TColor customStart, TColor customStop, TFrGroupBarGradientPath path,
                             TFrGradientColorStyle colorStyle) {
    if (style == vsWinXP && ThemeServicesEnabled()) {
        // The theme's explorer-bar background.
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(ThemedElementColor(4));
        canvas->FillRect(r);
        return;
    }
    // In the classic style, or without full colour, nothing is painted and the canvas is left as
    // it is.
    if (style == vsClassic || !FullColorSupported)
        return;
    TColor start = customStart, stop = customStop;
    // The custom colours are used only with gcsCustom. Any other style replaces both of them.
    if (colorStyle != gcsCustom)
        GroupBarGradientColors(colorStyle, start, stop);
    // gpTopToBottom passes the two stops to PaintGradient in the reverse order.
    if (path == gpTopToBottom)
        PaintGradient(canvas, r, gdHorizontalEnd, 1, stop, start);
    else
        PaintGradient(canvas, r, gdHorizontalEnd, 1, start, stop);
}
