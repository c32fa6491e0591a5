#pragma once
// The class records of every library, after each library's registration has run the way the
// program runs it: the classes the libraries register, and every class a description can meet
// from them (their ancestors, the classes of their published objects, and the item classes of
// their published collections).

#include "platform/classes/Object.h"

#include <map>
#include <string>
#include <vector>

struct TLibraryClasses {
    // Registered by the libraries, beyond what the platform's own registration registers.
    std::vector<TClass> Registered;
    // Every class reached from those, by name.
    std::map<std::string, TClass> Reached;
    // Why a class was reached ("TChart.BottomAxis"), for the messages of a failure.
    std::map<std::string, std::string> ReachedThrough;
};

// Starts every library (StartEveryLibrary), then collects the classes; the first call does it,
// later ones return the same record.
const TLibraryClasses& LibraryClassRecords();
