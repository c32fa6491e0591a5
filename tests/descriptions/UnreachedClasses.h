#pragma once
// The classes that publish a list of names yet are never made by a description nor reached
// from a class one makes: the library makes each of them itself, at run time (a tool bar's
// chevron, the chart editors' flat combo box, an axis's own labels, a sheet's selection, the
// chart records of a workbook). The names test holds them by their class records.

#include "platform/classes/Object.h"

#include <vector>

std::vector<TClass> ClassesNoDescriptionReaches();
// The chart library's among them.
std::vector<TClass> ChartClassesNoDescriptionReaches();
