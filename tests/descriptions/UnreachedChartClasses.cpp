// Apart from the other libraries' headers, whose names the chart's share.
#include "tests/descriptions/UnreachedClasses.h"

#include "chart/core/AxisItems.h"
#include "chart/panel/ComboFlat.h"

std::vector<TClass> ChartClassesNoDescriptionReaches() {
    return {TComboFlat::StaticClass(), TAxisItem::StaticClass()};
}
