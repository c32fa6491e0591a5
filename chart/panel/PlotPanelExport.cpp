// The chart drawn into other canvases: bitmaps and metafiles through the same drawing cycle.

#include "chart/panel/PlotPanel.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

#include <algorithm>

namespace {

// Draws unbuffered for the guard's life and puts buffering back after, also when drawing raises.
class TUnbufferedScope {
public:
    // Saves the panel's buffering setting first so the destructor can put it back. If the canvas
    // is not a TPlotCanvas3D, the dynamic_cast yields null and only buffering is switched off.
    TUnbufferedScope(TCustomPlotPanel& panel, TCanvas3D& canvas)
        : panel_(panel), plot_(dynamic_cast<TPlotCanvas3D*>(&canvas)),
          buffered_(panel.BufferedDisplay()) {
        if (plot_ != nullptr)
            plot_->SetKeepBuffer(true);
        panel_.SetBufferedDisplay(false);
    }
    // Restores in the reverse order of the constructor. The Invalidate makes the panel repaint on
    // screen through its restored buffering.
    ~TUnbufferedScope() {
        panel_.SetBufferedDisplay(buffered_);
        if (plot_ != nullptr)
            plot_->SetKeepBuffer(false);
        panel_.Invalidate();
    }
    TUnbufferedScope(const TUnbufferedScope&) = delete;
    TUnbufferedScope& operator=(const TUnbufferedScope&) = delete;

private:
    TCustomPlotPanel& panel_;
    TPlotCanvas3D* plot_;
    bool buffered_;
};

} // namespace

void TCustomPlotPanel::DrawToCanvas(TCanvas* canvas, const TRect& rect) {
    // The guard lives across DrawPanel, so buffering comes back even when DrawPanel raises.
    TUnbufferedScope scope(*this, *drawCanvas_);
    DrawPanel(canvas, rect);
}

void TCustomPlotPanel::DrawIntoMetafileCanvas(TCanvas* canvas, const TRect& rect) {
    // Metafile output is on only while drawing. The catch clears it before rethrowing, and the
    // last line clears it on the normal path.
    drawCanvas_->SetMetafileOutput(true);
    try {
        DrawToCanvas(canvas, rect);
    } catch (...) {
        drawCanvas_->SetMetafileOutput(false);
        throw;
    }
    drawCanvas_->SetMetafileOutput(false);
}

std::unique_ptr<TMetafile> TCustomPlotPanel::CreateMetafileImage(bool enhanced, const TRect& rect) {
    auto metafile = std::make_unique<TMetafile>();
    metafile->SetEnhanced(enhanced);
    // std::max keeps the metafile canvas at least one pixel each way. For example, a rectangle of
    // width 0 still gives a canvas of width 1.
    TMetafileCanvas canvas(*metafile, std::max(1, rect.Width()), std::max(1, rect.Height()));
    DrawIntoMetafileCanvas(&canvas, rect);
    // Called after drawing and before the metafile is returned.
    canvas.Finish();
    return metafile;
}

std::unique_ptr<TBitmap> TCustomPlotPanel::CreateBitmapImage(TColor backColor, const TRect& rect,
                                                             TPixelFormat format) {
    // An empty rectangle gives an empty bitmap: the chart draws nothing into it.
    auto bitmap = std::make_unique<TBitmap>(rect.Width(), rect.Height(),
                                            drawCanvas_->RendersTrue3D() ? pf24bit : format);
    // Only a back colour other than clWhite is painted in. A true-3D draw canvas forces a 24-bit
    // bitmap whatever format is asked for.
    if (backColor != clWhite) {
        bitmap->Canvas()->Brush()->SetStyle(bsSolid);
        bitmap->Canvas()->Brush()->SetColor(backColor);
        bitmap->Canvas()->FillRect({0, 0, bitmap->Width(), bitmap->Height()});
    }
    DrawToCanvas(bitmap->Canvas(), rect);
    return bitmap;
}

std::unique_ptr<TBitmap> TCustomPlotPanel::CreateBitmapImage() {
    // Uses the panel's own colour, its whole rectangle and the device pixel format.
    return CreateBitmapImage(Color(), PanelRectangle(), pfDevice);
}

void TCustomPlotPanel::AssignTo(TPersistent* dest) {
    // TPicture is tested before TGraphic. The picture receives the new bitmap, a graphic copies it
    // by Assign, and any other destination goes to the base class.
    if (auto* picture = dynamic_cast<TPicture*>(dest)) {
        picture->SetGraphic(CreateBitmapImage());
        return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(dest)) {
        graphic->Assign(*CreateBitmapImage());
        return;
    }
    TCustomPanelNoCaption::AssignTo(dest);
}
