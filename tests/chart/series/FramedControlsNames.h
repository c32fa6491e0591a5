#pragma once
// Value names of the framed controls' gradient direction and bar style, for tests of a program that
// holds the chart and the framed controls together.

#include <string>

namespace seriestest {

std::string FramedGradientDirectionName(int value);
std::string FramedBarStyleName(int value);

} // namespace seriestest
