#pragma once
// The gradient editor's preview: a chart panel that draws only its background, which shows the
// panel's gradient (the edited one's visibility, direction and colours) or, while that is
// hidden, the panel's colour.

#include "chart/panel/PlotPanelExtended.h"

class TPreviewGradient : public TCustomPlotPanelExtended {
    Q4_CLASS(TPreviewGradient, TCustomPlotPanelExtended)
public:
    explicit TPreviewGradient(TComponent* owner);

protected:
    void DrawToRect(const TRect& r) override;
};
