#include "chart/editors/PreviewGradient.h"

TPreviewGradient::TPreviewGradient(TComponent* owner) : TCustomPlotPanelExtended(owner) {
    SetBounds(0, 0, 100, 100);
    Gradient()->SetVisible(true);
    // A picture to look at: no zoom or panning drags.
    Zoom()->Allow = false;
    SetAllowPanning(pmNone);
}

void TPreviewGradient::DrawToRect(const TRect& r) {
    DrawBackground(r);
}
