#pragma once
// The gradient editor's preview: a chart panel that draws only its background, which shows the
// panel's gradient (the editor gives it the edited one's visibility, direction and colours) or,
// while that is hidden, the panel's colour. Everything else is a chart panel's as made, so that
// a description holding the preview gives back each value it stores.

#include "chart/panel/PlotPanelExtended.h"

class TPreviewGradient : public TCustomPlotPanelExtended {
    Q4_CLASS(TPreviewGradient, TCustomPlotPanelExtended)
public:
    explicit TPreviewGradient(TComponent* owner);

protected:
    void DrawToRect(const TRect& r) override;
};
