// Every class a description can create or reach, against the names the table says it publishes:
// nothing missing, nothing beyond, properties as properties and events as events. The table is
// published-names.txt; every class the libraries register has a row or is a platform class.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Properties.h"
#include "platform/classes/TypeInfo.h"
#include "tests/descriptions/LibraryClasses.h"
#include "tests/descriptions/NamesTable.h"
#include "tests/support/descriptions/EveryLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Method-kind properties count as events, and every other kind, class-valued ones included, counts
// as a property.
TExpectedNames RecordNames(TClass cls) {
    TExpectedNames names;
    for (const TPropInfo* info : GetPropList(cls))
        (info->Kind() == tkMethod ? names.Events : names.Properties).insert(info->Name());
    return names;
}

class RecordLookup : public TPlatformNames {
public:
    // A class reached from the libraries is looked up first, then the global registry. Names are
    // merged into out, not assigned, because one row may have several platform bases.
    bool Names(const std::string& className, TExpectedNames& out) const override {
        const auto& reached = LibraryClassRecords().Reached;
        const auto it = reached.find(className);
        const TClass cls = it != reached.end() ? it->second : GetClass(className);
        if (cls == nullptr)
            return false;
        TExpectedNames names = RecordNames(cls);
        out.Properties.insert(names.Properties.begin(), names.Properties.end());
        out.Events.insert(names.Events.begin(), names.Events.end());
        return true;
    }
};

// Each name gets a leading space, so it follows the kind word directly: "the properties Color
// Font".
std::string Join(const TNameSet& names) {
    std::string text;
    for (const std::string& name : names)
        text += " " + name;
    return text;
}

// Reports the names of one kind that differ, in both directions.
void Compare(const std::string& cls, const char* kind, const TNameSet& expected,
             const TNameSet& actual, const TNameSet& otherKind) {
    // A name that is expected but published as the other kind is reported as wrongKind, not
    // missing. The other Compare call then reports it as beyond: OnX listed as a property but
    // published as an event fails under both kinds.
    TNameSet missing, wrongKind, beyond;
    for (const std::string& name : expected)
        if (actual.count(name) == 0)
            (otherKind.count(name) != 0 ? wrongKind : missing).insert(name);
    for (const std::string& name : actual)
        if (expected.count(name) == 0)
            beyond.insert(name);
    if (!missing.empty())
        ADD_FAILURE() << cls << " does not publish the " << kind << Join(missing);
    if (!wrongKind.empty())
        ADD_FAILURE() << cls << " publishes as another kind the " << kind << Join(wrongKind);
    if (!beyond.empty())
        ADD_FAILURE() << cls << " publishes beyond its list the " << kind << Join(beyond);
}

// Groups are left out because no class stands behind them; they are resolved in
// ReadsWithoutErrorAndEveryGroupResolves instead.
std::vector<std::string> ClassRows() {
    std::vector<std::string> names;
    for (const TNamesRow& row : PublishedNamesTable().Rows)
        if (!row.IsGroup)
            names.push_back(row.ClassName);
    return names;
}

class PublishedNames : public ::testing::TestWithParam<std::string> {};

TEST_P(PublishedNames, AreTheTableRowsNames) {
    const TNamesTable& table = PublishedNamesTable();
    // The parameter comes from ClassRows(), so Find() always returns a row here.
    const TNamesRow& row = *table.Find(GetParam());
    const TLibraryClasses& classes = LibraryClassRecords();
    const auto found = classes.Reached.find(row.ClassName);
    // Without a reached class, there is no record to compare against, so the test stops here.
    ASSERT_NE(found, classes.Reached.end())
        << row.ClassName << " is not reached from any class the libraries register";

    std::vector<std::string> errors;
    TExpectedNames expected = ExpectedNames(table, row, RecordLookup(), errors);
    for (const std::string& error : errors)
        ADD_FAILURE() << "published-names.txt, " << error;

    TExpectedNames actual = RecordNames(found->second);
    // Each departure is checked to still hold, then taken out of the comparison: a "+" name is
    // removed from actual, a "-" name from expected. Neither then shows up as beyond or missing.
    for (const TNamesDeparture& d : row.Departures) {
        const bool published = actual.Properties.count(d.Name) + actual.Events.count(d.Name) != 0;
        if (d.Published) {
            EXPECT_TRUE(published) << row.ClassName << " no longer publishes " << d.Name
                                   << ": its departure (" << d.Fault << ") has gone";
            actual.Properties.erase(d.Name);
            actual.Events.erase(d.Name);
        } else {
            EXPECT_FALSE(published) << row.ClassName << " publishes " << d.Name
                                    << ", which its departure keeps out (" << d.Fault << ")";
            expected.Properties.erase(d.Name);
            expected.Events.erase(d.Name);
        }
    }
    // Each kind is compared against the other as well, so a name published under the wrong kind is
    // told apart from one that is missing.
    Compare(row.ClassName, "properties", expected.Properties, actual.Properties, actual.Events);
    Compare(row.ClassName, "events", expected.Events, actual.Events, actual.Properties);
}

// Each test is named by its class name, for example
// "EveryClass/PublishedNames.AreTheTableRowsNames/TChart".
INSTANTIATE_TEST_SUITE_P(EveryClass, PublishedNames, ::testing::ValuesIn(ClassRows()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// A group that no class builds on is resolved only here, so a bad base inside it still fails.
TEST(PublishedNamesTable, ReadsWithoutErrorAndEveryGroupResolves) {
    const TNamesTable& table = PublishedNamesTable();
    for (const std::string& error : table.Errors)
        ADD_FAILURE() << "published-names.txt, " << error;
    for (const TNamesRow& row : table.Rows) {
        if (!row.IsGroup)
            continue;
        std::vector<std::string> errors;
        ExpectedNames(table, row, RecordLookup(), errors);
        for (const std::string& error : errors)
            ADD_FAILURE() << "published-names.txt, " << error;
    }
}

// This is the reverse check: each registered class must have a row, which the parameterised test
// checks, or a platform line with its stated reason.
TEST(PublishedNamesTable, HoldsEveryClassTheLibrariesRegister) {
    const TNamesTable& table = PublishedNamesTable();
    for (TClass cls : LibraryClassesRegisteredNow()) {
        const std::string& name = cls->ClassName();
        EXPECT_TRUE(table.Find(name) != nullptr || table.Platform.count(name) != 0)
            << name << " is registered by a library and has no row in published-names.txt";
    }
}

} // namespace
