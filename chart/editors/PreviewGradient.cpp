/*
 * A chart panel, 100 by 100 at first, that paints only its background.
 */
#include "chart/editors/PreviewGradient.h"

TPreviewGradient::TPreviewGradient(TComponent* owner) : TCustomPlotPanelExtended(owner) {
    SetBounds(0, 0, 100, 100);
}

void TPreviewGradient::DrawToRect(const TRect& r) {
    DrawBackground(r);
}
