#pragma once
// The table of the names each class publishes, read from published-names.txt.
//
// A row starts with "class Name: bases" (a class whose record is checked) or "group Name: bases"
// (a list that rows build on); its "properties:" and "events:" lines give its own names, and
// "hide:" the names of its bases that it does not publish. A base is another row or group (its
// whole list), or a class of the "platform" lines (every name its class record publishes).
// "departure +Name: fault" or "departure -Name: fault" records a name the class publishes
// beyond its list, or keeps out of it, on purpose, with the fault that mends. A line that
// starts with blanks and no statement word continues the statement above; "#" starts a comment.

#include <map>
#include <set>
#include <string>
#include <vector>

using TNameSet = std::set<std::string>;

struct TNamesDeparture {
    bool Published = false; // true: published beyond the list; false: kept out of it
    std::string Name;
    std::string Fault;
};

struct TNamesRow {
    std::string ClassName;
    bool IsGroup = false;
    int Line = 0;
    std::vector<std::string> Bases;
    std::vector<std::string> Properties;
    std::vector<std::string> Events;
    std::vector<std::string> Hidden;
    std::vector<TNamesDeparture> Departures;
};

struct TNamesTable {
    std::vector<TNamesRow> Rows;
    // Platform classes, with the reason no row describes them.
    std::map<std::string, std::string> Platform;
    // What the table itself gets wrong: a base that is neither a row nor a platform class, a
    // name given twice, a hidden name no base publishes.
    std::vector<std::string> Errors;

    const TNamesRow* Find(const std::string& name) const;
};

TNamesTable ReadNamesTable(const std::string& text);
const TNamesTable& PublishedNamesTable();

// What a row expects the class to publish, its bases resolved: the platform ones through
// platformNames, which gives a platform class's record split into properties and events.
struct TExpectedNames {
    TNameSet Properties;
    TNameSet Events;
};
struct TPlatformNames {
    virtual ~TPlatformNames() = default;
    // False when the class is not known.
    virtual bool Names(const std::string& className, TExpectedNames& out) const = 0;
};
// The row's list, its bases resolved (departures left out: the test weighs them against the
// class). Fills errors with what cannot be resolved.
TExpectedNames ExpectedNames(const TNamesTable& table, const TNamesRow& row,
                             const TPlatformNames& platform, std::vector<std::string>& errors);
