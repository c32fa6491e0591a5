// The framed controls' own enumerations that share a name with the chart's, asked from a source
// that sees only the controls' declarations.

#include "tests/chart/series/FramedControlsNames.h"

#include "controls/paint/FrFrames.h"
#include "controls/progress/FrProgressBar.h"

namespace seriestest {

std::string FramedGradientDirectionName(int value) {
    return GetEnumName(Q4TypeInfo(static_cast<TGradientDirection*>(nullptr)), value);
}

std::string FramedBarStyleName(int value) {
    return GetEnumName(Q4TypeInfo(static_cast<TBarStyle*>(nullptr)), value);
}

} // namespace seriestest
