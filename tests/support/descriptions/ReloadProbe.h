#pragma once
// Save and reload of one class a description can create: the class is made where a description
// holds it (a form class as the root; a control on a form; a series or a tool on a chart; a
// function on a line series; a menu item in a main menu; an action in an action list; any other
// component on a form), one item is put into each of its empty collections, and then every
// simple published value, nested objects (beneath read-only properties too) and collection items
// included, is set in turn to another value, to 0, to -1, to each element of a set switched, to
// '' and to its declared stored default. After each set the root is
// written (binary), converted to text, and each form is read into a fresh root; every value of
// the copy is compared with what the object held after the set (a setter's clamp or refusal is
// the object's own business, not a loss).

#include "platform/classes/Object.h"
#include "tests/support/descriptions/PublishedValues.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// A value that read back other than it was held, or a description that did not read back.
struct TReloadDifference {
    std::string Form;     // "text" or "binary"
    std::string SetPath;  // the value set before writing; empty for the object as made
    std::string SetValue; // what it held after the set
    std::string Path;     // the value that differs; "(description)" when the reading failed
    std::string Expected; // held when written
    std::string Actual;   // read back (or the reading's error)
};

struct TReloadRun {
    std::string ClassName;
    std::string Host;   // where the class was made
    int Leaves = 0;     // simple published values of the object and what it owns
    int ValuesSet = 0;  // values set (each written and read in both forms unless refused)
    int Refused = 0;    // sets a setter refused with an error
    int Unchanged = 0;  // sets that left every value as it was
    int RoundTrips = 0; // descriptions written and read back, each form counted
    int Dropped = 0;    // differences a storage rule of the class explains
    int Unlisted = 0;   // differences beyond those listed
    std::vector<TReloadDifference> Differences;
    // The class could not be made or walked at all.
    std::vector<std::string> Errors;
    // The classes of the object and of everything it owns.
    std::set<std::string> Classes;
};

// Says whether a difference is one a storage rule of the class explains; it sees every value the
// object held when it was written.
using TDropRule = std::function<bool(TClass cls, const TReloadDifference& difference,
                                     const TValueSnapshot& held)>;

// Runs the whole probe of one registered class in this process; the differences the rule
// explains are counted, not kept, and one the object as made shows is listed once, not again
// after each value set.
TReloadRun ProbeSaveReload(TClass cls, const TDropRule& dropped);

// A form class made as the program makes it (its own description read, then OnCreate), written,
// read into a bare instance of its class (no description of its own read) and compared: the
// components it owns, by name and class (path "Component"), and every value of each, the form's
// own included (paths "Component:Property").
TReloadRun ProbeWholeForm(TClass cls, const TDropRule& dropped);

// A situation one value at a time cannot make (a down button of a group, a chart group with
// members), made on a bare form by `arrange`, written, read into a bare form and compared: the
// components by name and class and every value of each, and the description the copy writes
// again, which must be the one read (what a class stores beyond its published values, a group's
// members among them, shows only there).
TReloadRun ProbeArrangement(const std::string& name,
                            const std::function<void(TComponent& form)>& arrange);

// Makes the class where a description holds it and walks it once, without writing anything:
// the classes it owns (for the coverage of classes that only live inside a component).
std::set<std::string> ClassesHeldBy(TClass cls);

// Where the probe makes the class, as a description holds it: "the root", "on a form", "on a
// chart", "on a line series", "in a main menu" or "in an action list".
std::string ReloadHostOf(TClass cls);

// A run passed between processes, one record a line.
std::string SerializeRun(const TReloadRun& run);
TReloadRun DeserializeRun(const std::string& text);
