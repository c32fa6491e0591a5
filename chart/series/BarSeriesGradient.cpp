#include "chart/series/BarSeriesGradient.h"

#include "chart/draw/DrawRoutines.h"
#include "platform/graphics/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

TBarSeriesGradient::TBarSeriesGradient(TNotifyEvent onChange)
    : TPlotGradient(std::move(onChange)) {}

void TBarSeriesGradient::DeclareProperties(TPropertyList& p) {
    using G = TBarSeriesGradient;
    // Each bar sets the end colour.
    p.Hide("EndColor");
    p.Add("Relative", &G::Relative, &G::SetRelative).Default(false);
}

void TBarSeriesGradient::Assign(TPersistent* source) {
    if (auto* g = dynamic_cast<TBarSeriesGradient*>(source))
        relative_ = g->relative_;
    TPlotGradient::Assign(source);
}

TColor TBarSeriesGradient::RelativeColor(TColor start, TColor bar, double fraction) {
    if (std::isnan(fraction))
        return bar;
    const auto s = ColorToBytes(ColorToRGB(start));
    const auto b = ColorToBytes(ColorToRGB(bar));
    std::uint8_t channel[3];
    for (int k = 0; k < 3; ++k) {
        // A fraction outside 0..1 (a bar below YOrigin) may take a channel past a byte: it stops
        // at 0 or 255. The step is held first, so that a huge fraction rounds no huge number.
        const double step = (b[k] - s[k]) * fraction;
        const double held = std::isnan(step) ? 0.0 : std::clamp(step, -256.0, 256.0);
        channel[k] = static_cast<std::uint8_t>(std::clamp(s[k] + RoundEven(held), 0, 255));
    }
    // ColorToBytes answers blue, green, red.
    return RGB(channel[2], channel[1], channel[0]);
}
