// The table's reader: how a row's list is built from its bases, and the slips in the table that
// must fail rather than leave a row checking less than it says.

#include "tests/descriptions/NamesTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A platform whose only class is TBase, publishing Name and OnClick.
class OneBaseClass : public TPlatformNames {
public:
    // Any class other than TBase is unknown, which the TGone case relies on to reach its "no class
    // record" error.
    bool Names(const std::string& className, TExpectedNames& out) const override {
        if (className != "TBase")
            return false;
        out.Properties.insert("Name");
        out.Events.insert("OnClick");
        return true;
    }
};

// The row must exist, because Find()'s result is dereferenced. Only the errors from resolving are
// returned; the reading errors stay in table.Errors.
std::vector<std::string> Resolve(const TNamesTable& table, const std::string& row,
                                 TExpectedNames& names) {
    std::vector<std::string> errors;
    names = ExpectedNames(table, *table.Find(row), OneBaseClass(), errors);
    return errors;
}

// Traced: TBase gives Name and OnClick; look adds Color, Font (from the continued line) and
// OnPaint; TOne hides OnClick and adds Caption; TTwo adds OnChange. The departure leaves Caption
// in the expected list.
TEST(NamesTableTest, BuildsARowFromItsGroupsRowsAndPlatformBases) {
    const TNamesTable table = ReadNamesTable(R"(
platform TBase: a platform class
group look: TBase   # a comment
    properties: Color
        Font
    events: OnPaint
class TOne: look
    properties: Caption
    hide: OnClick
class TTwo: TOne
    events: OnChange
    departure -Caption: a fault it mends
)");
    // The message is only built when the assertion fails, so front() is read only when Errors
    // holds at least one entry.
    ASSERT_TRUE(table.Errors.empty()) << table.Errors.front();
    TExpectedNames names;
    EXPECT_TRUE(Resolve(table, "TTwo", names).empty());
    EXPECT_EQ(names.Properties, (TNameSet{"Caption", "Color", "Font", "Name"}));
    EXPECT_EQ(names.Events, (TNameSet{"OnChange", "OnPaint"}));
    ASSERT_EQ(table.Find("TTwo")->Departures.size(), 1u);
    EXPECT_FALSE(table.Find("TTwo")->Departures[0].Published);
    EXPECT_EQ(table.Find("TTwo")->Departures[0].Fault, "a fault it mends");
    EXPECT_TRUE(table.Find("look")->IsGroup);
}

TEST(NamesTableTest, SlipsInTheTableAreReported) {
    struct Case {
        const char* text;
        const char* row; // resolved when given
        const char* error;
    };
    // Cases with a null row fail during reading alone; the others only show their slip once the
    // row's bases are resolved.
    const Case cases[] = {
        {"class TA: TMissing\n", "TA", "its base TMissing is neither a row nor a platform class"},
        {"platform TBase: why\nclass TA: TBase\n    hide: Color\n", "TA",
         "hides Color, which no base publishes"},
        {"class TA:\n    properties: Color Color\n", "TA", "Color is given twice"},
        {"class TA:\n    properties: OnX\n    events: OnX\n", "TA", "OnX is given twice"},
        {"class TA: TB\nclass TB: TA\n", "TA", "its bases go round in a circle"},
        {"platform TGone: why\nclass TA: TGone\n", "TA", "TGone has no class record"},
        {"class TA:\nclass TA:\n", nullptr, "TA stands in the table twice"},
        {"class TA:\n    departure Color: why\n", nullptr, "a departure is +Name or -Name"},
        {"class TA:\n    departure +Color:\n", nullptr, "a departure is +Name or -Name"},
        {"platform TA: why\nclass TA:\n", nullptr, "TA stands in the table twice"},
        {"platform TA:\n", nullptr, "a platform class needs its reason"},
        {"    properties: Color\n", nullptr, "properties before any row"},
        {"class TA:\n    colour: red\n", nullptr, "unknown statement colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TNamesTable table = ReadNamesTable(c.text);
        std::vector<std::string> errors = table.Errors;
        if (c.row != nullptr) {
            TExpectedNames names;
            for (const std::string& e : Resolve(table, c.row, names))
                errors.push_back(e);
        }
        bool found = false;
        // A substring match, because the messages carry a "line N: " or "TA: " prefix before the
        // text the case gives.
        for (const std::string& e : errors)
            found = found || e.find(c.error) != std::string::npos;
        // Only the first error is shown, which is enough to see which slip was produced instead.
        EXPECT_TRUE(found) << "errors: " << (errors.empty() ? "none" : errors.front());
    }
}

} // namespace
