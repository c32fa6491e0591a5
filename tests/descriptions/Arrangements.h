#pragma once
// Situations on a form that setting one value at a time cannot make, for the save-and-reload
// test: each makes its components on the bare form it is given.

#include "platform/classes/Component.h"

// A chart with two line series, both members of one series group, the second switched off.
void ArrangeChartGroupOfTwoSeries(TComponent& form);
