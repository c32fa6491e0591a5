// Zoom and panning drags over the extended chart panel, and the zoom rubber band.

#include "chart/panel/PlotPanelExtended.h"

#include <cstdlib>

void TCustomPlotPanelExtended::PaintZoomBand() {
    TCanvas3D& dc = *DrawCanvas();
    // Both colours are XORed with the inverse of the background and the pen uses pmNotXor, so
    // drawing the same band twice restores the pixels. The mode is set on the zoom's pen object
    // itself, and EndDrag later resets the canvas pen to pmCopy.
    const TColor back = ColorToRGB(BackColorOf());
    const TColor invert = 0xFFFFFF - back;
    const bool clearBrush = !zoom_->HasBrush() || zoom_->Brush()->Style() == bsClear;
    if (zoom_->HasBrush()) {
        TPlotZoomBrush* brush = zoom_->Brush();
        SetCanvasBrush(ColorToRGB(brush->Color()) ^ invert, brush, back);
    } else {
        dc.Brush()->SetStyle(bsClear);
    }
    TPlotZoomPen* pen = zoom_->Pen();
    pen->SetMode(pmNotXor);
    dc.SelectPenColored(pen, ColorToRGB(pen->Color()) ^ invert);
    // With no filling brush, transparent background mode keeps the inside of the band untouched.
    if (clearBrush)
        dc.SetBackgroundMode(cbmTransparent);
    dc.Rectangle(zoom_->X0, zoom_->Y0, zoom_->X1, zoom_->Y1);
}

void TCustomPlotPanelExtended::DrawOverChart() {
    // Repainted at the end of each draw while a zoom drag is active, so the next inversion still
    // erases it.
    if (zoom_->Active)
        PaintZoomBand();
}

void TCustomPlotPanelExtended::PaintZoomBandOverBuffer() {
    // Orders the corners and widens the area by the pen width so the outline is covered. For
    // example, (50,40)-(10,20) with width 2 becomes (8,18)-(52,42).
    TRect area = zoom_->Rect();
    if (area.Left > area.Right)
        std::swap(area.Left, area.Right);
    if (area.Top > area.Bottom)
        std::swap(area.Top, area.Bottom);
    const int pen = zoom_->Pen()->Width();
    InflateRect(area, pen, pen);
    DrawOverBuffer(area, [this](TCanvas3D&) { PaintZoomBand(); });
}

void TCustomPlotPanelExtended::ResetZoom() {
    // OnUndoZoom fires before the repaint is requested, and the zoomed flag is cleared last.
    if (OnUndoZoom)
        OnUndoZoom(this);
    Invalidate();
    isZoomed_ = false;
}

void TCustomPlotPanelExtended::ZoomToRect() {
    // The zoom rectangle is checked before the panel is marked zoomed and OnZoom fires.
    zoom_->Check();
    isZoomed_ = true;
    if (OnZoom)
        OnZoom(this);
}

// ---- the drags ----------------------------------------------------------------------------------

bool TCustomPlotPanelExtended::StartDrag(TMouseButton button, TShiftState shift, int x, int y) {
    bool started = false;
    TPlotZoom& z = *zoom_;
    if (z.Allow && button == z.MouseButton && (shift * z.KeyShift) == z.KeyShift) {
        // A vertical zoom pins x to the plot's left edge and later X1 to its right edge, so the
        // band spans the plot's full width. A horizontal zoom does the same with y.
        if (z.Direction == tzdVertical)
            x = PlotRect().Left;
        else if (z.Direction == tzdHorizontal)
            y = PlotRect().Top;
        z.Activate(x, y);
        if (z.Direction == tzdVertical)
            z.X1 = PlotRect().Right;
        else if (z.Direction == tzdHorizontal)
            z.Y1 = PlotRect().Bottom;
        PaintZoomBandOverBuffer();
        started = true;
    }
    // Tested independently of the zoom case, so one press can start both drags when the buttons
    // match.
    if (allowPanning_ != pmNone && button == scrollMouseButton_ && (shift * PanKeys) == PanKeys) {
        PanningState()->Activate(x, y);
        started = true;
    }
    if (started)
        SetCursor(SavedCursor());
    return started;
}

void TCustomPlotPanelExtended::DragTo(int x, int y) {
    TPlotZoom& z = *zoom_;
    // An active zoom drag takes all moves; panning is not touched while it runs.
    if (z.Active) {
        if (z.Direction == tzdVertical)
            x = PlotRect().Right;
        else if (z.Direction == tzdHorizontal)
            y = PlotRect().Bottom;
        // The old band is inverted away and the new one drawn only when the end point actually
        // moved.
        if (x != z.X1 || y != z.Y1) {
            PaintZoomBandOverBuffer(); // inverting again takes the old band away
            z.X1 = x;
            z.Y1 = y;
            PaintZoomBandOverBuffer();
        }
        return;
    }
    TZoomPanning& pan = *PanningState();
    // Without an active pan, a move only restores the saved cursor.
    if (!pan.Active) {
        SetCursor(SavedCursor());
        return;
    }
    const TRect& plot = PlotRect();
    // Leaving the plot rectangle ends the panning drag.
    if (x < plot.Left || x > plot.Right || y < plot.Top || y > plot.Bottom) {
        pan.Active = false;
        return;
    }
    if (x == pan.X1 && y == pan.Y1)
        return;
    const bool horizontal = allowPanning_ == pmHorizontal || allowPanning_ == pmBoth;
    const bool vertical = allowPanning_ == pmVertical || allowPanning_ == pmBoth;
    // Every move to another point saves the scales, one along a direction left out too.
    const TPoint from{pan.X1, pan.Y1};
    const TPoint to{horizontal ? x : pan.X1, vertical ? y : pan.Y1};
    const bool moved = PanBy(from, to);
    // The drag point advances whether or not PanBy moved anything. OnScroll and the repaint happen
    // only when something moved.
    pan.X1 = x;
    pan.Y1 = y;
    if (moved) {
        if (OnScroll)
            OnScroll(this);
        Invalidate();
    }
}

void TCustomPlotPanelExtended::EndDrag(TMouseButton button, int x, int y) {
    TPlotZoom& z = *zoom_;
    if (z.Active && button == z.MouseButton) {
        // Active is cleared before the final inversion erases the band, so later draws no longer
        // paint it.
        z.Active = false;
        PaintZoomBandOverBuffer();
        DrawCanvas()->Pen()->SetMode(pmCopy);
        if (z.Direction != tzdVertical)
            z.X1 = x;
        if (z.Direction != tzdHorizontal)
            z.Y1 = y;
        // Each free direction must exceed MinimumPixels. For example, with 16, X0 = 100 and X1 =
        // 110 do nothing.
        const bool across = z.Direction == tzdVertical || std::abs(z.X1 - z.X0) > z.MinimumPixels;
        const bool down = z.Direction == tzdHorizontal || std::abs(z.Y1 - z.Y0) > z.MinimumPixels;
        if (across && down) {
            const bool forward = z.Direction == tzdVertical ? z.Y0 < z.Y1 : z.X0 < z.X1;
            // A forward drag (right, or down for a vertical zoom) zooms. A backward drag resets
            // the zoom unless UpLeftZooms is set.
            if (z.UpLeftZooms || forward)
                ZoomToRect();
            else
                ResetZoom();
            Invalidate();
        }
    }
    // Panning ends on any button release.
    PanningState()->Active = false;
}

void TCustomPlotPanelExtended::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomPlotPanel::MouseDown(button, shift, x, y);
    // A press cancelled by a listener, or one arriving while a drag is already running, starts
    // nothing. The flag is cleared afterwards.
    if (MouseCancelled || zoom_->Active || PanningState()->Active)
        return;
    if (DragsAllowedAt(x, y))
        StartDrag(button, shift, x, y);
    MouseCancelled = false;
}

void TCustomPlotPanelExtended::MouseMove(TShiftState shift, int x, int y) {
    TCustomPlotPanel::MouseMove(shift, x, y);
    if (!MouseCancelled)
        DragTo(x, y);
}

void TCustomPlotPanelExtended::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Cleared before the base handler runs; EndDrag runs whatever that handler does.
    MouseCancelled = false;
    TCustomPlotPanel::MouseUp(button, shift, x, y);
    EndDrag(button, x, y);
}
