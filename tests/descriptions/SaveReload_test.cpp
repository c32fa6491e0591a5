// Every class a description can create, made where a description holds it, with every simple
// published value (nested objects and collection items included) set in turn to another value,
// to 0, to '' and to its declared stored default, written and read back from the text and the
// binary form of its form's description: everything the object held comes back. A value that a
// storage rule of its class drops stands in kDropped with that rule; nothing else may differ.
// Each class runs in a child process of its own, so that a crash fails that class alone. Values
// beneath a read-only object property are set too: a description holds them only where the object
// is a sub-component, and a storage rule names the others.
//
// The classes are tried in four groups, one test each, so that they run side by side: the form
// classes (each the root of its description), the controls on a form, the chart's series and
// tools on a chart (and its functions on a line series), and the components that are no control.
// Beside them: every registered class is made or held by one that is, and each form read from
// its own description, saved and read again, has the same components with the same values.

#include "app/pages/power/FormPower.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Resources.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "tests/app/support/ScopedRegistrations.h"
#include "tests/descriptions/Arrangements.h"
#include "tests/support/descriptions/ChildRun.h"
#include "tests/support/descriptions/EveryLibrary.h"
#include "tests/support/descriptions/ReloadProbe.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A child has this long for one class; the chart, the largest, takes a few tens of seconds.
constexpr int kClassTimeLimit = 900;

// A difference that a storage rule of the class explains. Class names the class or a base of it;
// SetPath the value set before writing and Path the value that differs, as patterns ('*' stands
// for any run of characters, '|' separates alternatives); When, if given, the values the object
// held at writing that the rule needs ("Automatic=True|AutomaticMaximum=True": any of them), named
// beside the differing value (for "LeftAxis.Maximum", "LeftAxis.Automatic").
struct TDroppedValue {
    const char* Class;
    const char* SetPath;
    const char* Path;
    const char* When;
    const char* Rule;
};

const TDroppedValue kDropped[] = {
    {"TCustomChart", "*", "*Axis.Maximum|CustomAxes[*].Maximum",
     "Automatic=True|AutomaticMaximum=True",
     "an axis's Maximum is stored only when neither Automatic nor AutomaticMaximum is set"},
    {"TCustomChart", "*", "*Axis.Minimum|CustomAxes[*].Minimum",
     "Automatic=True|AutomaticMinimum=True",
     "an axis's Minimum is stored only when neither Automatic nor AutomaticMinimum is set"},
    {"TCustomChart", "*", "*Axis.Horizontal|*Axis.OtherSide", "",
     "an axis's Horizontal and OtherSide are stored only for custom axes, never for the chart's "
     "own six"},
    {"TCustomPanelNoCaption", "*", "Caption", "",
     "a chart panel's control style has no set-caption flag: its text is never stored"},
    {"TChartGalleryPanel", "Smooth", "Smooth", "",
     "the gallery panel ignores Smooth while it is being read"},
    {"TFrSplitter", "SelectedPane", "SelectedPane", "",
     "the splitter's SelectedPane is not stored"},
    {"TFrToolButton", "*", "GradientColorStyle", "UseToolbarVisualStyle=True",
     "a tool button's GradientColorStyle is stored only when UseToolbarVisualStyle is false"},
    {"TFrStatusPane", "*", "Transparent", "ParentColor=False",
     "a status pane read with ParentColor false becomes opaque (Transparent false)"},
    {"TUpDown", "Caption", "Caption", "",
     "an up-down control's style has no set-caption flag, and a control's text is stored only "
     "with it: an up-down shows no text"},
    {"TLocLang", "*",
     "LangDelim|Captions|Hints|DisplayLabels|Strings|Fonts|MultiLines|DlgsCaptions|OtherStrings|"
     "Locales|CharSets|Collections",
     "LangDelim=9",
     "a localiser read with the legacy delimiter 9 turns it into 1, in LangDelim and in every "
     "list"},
    {"TXLSWorkbook4", "*.Pane.*|*.FmtFont.*|*.FmtBorder.*|*.FmtPattern.*",
     "*.Pane.*|*.FmtFont.*|*.FmtBorder.*|*.FmtPattern.*", "",
     "a sheet's Pane and a condition's FmtFont, FmtBorder and FmtPattern are published read-only: "
     "a description never holds what they hold"},
    {"TLocLang", "Options", "DlgsCaptions|Locales", "",
     "a localiser read with loUseExtCommonStrings clears its dialog captions and locales, which "
     "it takes from the dispatcher's localisers"},
    // What the probe itself brings about.
    {"TControl", "Constraints.Max*", "Width|Height",
     "Align=alTop|Align=alBottom|Align=alLeft|Align=alRight|Align=alClient",
     "an aligned control held to a maximum keeps that size once the maximum is lifted, until its "
     "parent lays it out again, which reading does (not a stored value)"},
    {"TLabel|TFrLabel|TFrURLLabel", "*", "Width|Height", "AutoSize=True",
     "an auto-sized label measures itself when it is read, while the source keeps the size set "
     "or constructed (not a stored value)"},
    {"TAnnotationTool", "Left|Top", "Width|Height", "",
     "an annotation's box is measured when the chart draws: the copy is drawn once read, the "
     "source never is (not a stored value)"},
    {"TPageNumTool", "*", "Shape.Text", "",
     "the page-number tool puts the page text into its shape when the chart draws: the copy is "
     "drawn once read, the source never is (not a stored value)"},
};

bool Matches(std::string_view pattern, std::string_view text) {
    if (pattern.empty())
        return text.empty();
    if (pattern[0] == '*') {
        for (size_t skip = 0; skip <= text.size(); ++skip)
            if (Matches(pattern.substr(1), text.substr(skip)))
                return true;
        return false;
    }
    return !text.empty() && pattern[0] == text[0] && Matches(pattern.substr(1), text.substr(1));
}

std::vector<std::string_view> Alternatives(std::string_view patterns) {
    std::vector<std::string_view> list;
    for (;;) {
        const size_t bar = patterns.find('|');
        list.push_back(patterns.substr(0, bar));
        if (bar == std::string_view::npos)
            return list;
        patterns.remove_prefix(bar + 1);
    }
}

bool MatchesAny(std::string_view patterns, std::string_view text) {
    for (std::string_view pattern : Alternatives(patterns))
        if (Matches(pattern, text))
            return true;
    return false;
}

bool IsOrDerivesFrom(TClass cls, std::string_view names) {
    for (; cls != nullptr; cls = cls->ClassParent())
        for (std::string_view name : Alternatives(names))
            if (cls->ClassName() == name)
                return true;
    return false;
}

// Whether the object held any of the values When names, beside the differing value.
bool HeldAny(std::string_view when, const std::string& path, const TValueSnapshot& held) {
    if (when.empty())
        return true;
    const size_t dot = path.rfind('.');
    const std::string beside = dot == std::string::npos ? "" : path.substr(0, dot + 1);
    for (std::string_view condition : Alternatives(when)) {
        const size_t equals = condition.find('=');
        const auto it = held.find(beside + std::string(condition.substr(0, equals)));
        if (it != held.end() && it->second == condition.substr(equals + 1))
            return true;
    }
    return false;
}

bool Dropped(TClass cls, const TReloadDifference& d, const TValueSnapshot& held) {
    for (const TDroppedValue& row : kDropped)
        if (IsOrDerivesFrom(cls, row.Class) && MatchesAny(row.SetPath, d.SetPath) &&
            MatchesAny(row.Path, d.Path) && HeldAny(row.When, d.Path, held))
            return true;
    return false;
}

// ---- the groups ---------------------------------------------------------------------------------

std::string GroupOf(TClass cls) {
    const std::string host = ReloadHostOf(cls);
    if (host == "the root")
        return "Forms";
    if (host == "on a chart" || host == "on a line series")
        return "ChartParts";
    if (cls->InheritsFrom(TControl::StaticClass()))
        return "Controls";
    return "Components";
}

// The classes a description can create: the registered component classes.
std::vector<TClass> ComponentClasses() {
    std::vector<TClass> classes;
    for (TClass cls : RegisteredClasses())
        if (cls->Construct() == TMetaClass::TConstruct::Component)
            classes.push_back(cls);
    return classes;
}

// ---- reporting ----------------------------------------------------------------------------------

// A value as a message shows it on one line: line breaks, other control characters and bytes
// that are not UTF-8 (a localiser's Windows-1251 lists) as escapes.
std::string Shown(const std::string& value) {
    std::string out;
    const auto hex = [&out](unsigned char c) {
        static const char digits[] = "0123456789ABCDEF";
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 15];
    };
    for (size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            hex(c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
            bool valid = length != 0 && i + length <= value.size();
            for (size_t k = 1; valid && k < length; ++k)
                valid = (static_cast<unsigned char>(value[i + k]) & 0xC0) == 0x80;
            if (!valid) {
                hex(c);
                continue;
            }
            out += value.substr(i, length);
            i += length - 1;
        }
    }
    return out;
}

// One line for each difference, the text and the binary form together when they agree.
std::vector<std::string> DifferenceLines(const TReloadRun& run) {
    std::map<std::vector<std::string>, std::set<std::string>> forms;
    for (const TReloadDifference& d : run.Differences)
        forms[{d.SetPath, d.SetValue, d.Path, d.Expected, d.Actual}].insert(d.Form);
    std::vector<std::string> lines;
    for (const auto& [key, in] : forms) {
        std::ostringstream line;
        if (key[2] == "(description)") {
            line << "the description (" << *in.begin() << ") " << Shown(key[4]);
            lines.push_back(line.str());
            continue;
        }
        if (!key[0].empty())
            line << "after " << key[0] << " := " << Shown(key[1]) << ": ";
        else
            line << "as made: ";
        line << key[2] << " held " << Shown(key[3]) << ", read back " << Shown(key[4]) << " (";
        for (auto it = in.begin(); it != in.end(); ++it)
            line << (it == in.begin() ? "" : ", ") << *it;
        line << ")";
        lines.push_back(line.str());
    }
    return lines;
}

std::string Listed(const std::vector<std::string>& lines, size_t limit) {
    std::ostringstream out;
    for (size_t i = 0; i < lines.size() && i < limit; ++i)
        out << "  " << lines[i] << "\n";
    if (lines.size() > limit)
        out << "  ... and " << lines.size() - limit << " more\n";
    return out.str();
}

struct TTotals {
    int Classes = 0;
    int Leaves = 0;
    int ValuesSet = 0;
    int Refused = 0;
    int Unchanged = 0;
    int RoundTrips = 0;
    int Dropped = 0;

    void Add(const TReloadRun& run) {
        Leaves += run.Leaves;
        ValuesSet += run.ValuesSet;
        Refused += run.Refused;
        Unchanged += run.Unchanged;
        RoundTrips += run.RoundTrips;
        Dropped += run.Dropped;
    }
    std::string Text() const {
        std::ostringstream out;
        out << Classes << " classes, " << Leaves << " simple values, " << ValuesSet
            << " values set (" << Refused << " refused by their setter, " << Unchanged
            << " changing nothing), " << RoundTrips << " descriptions read back, " << Dropped
            << " differences a storage rule explains";
        return out.str();
    }
};

// Runs the probe in a child and fails with what did not come back, or how the child ended.
void RunAndReport(TClass cls, const std::function<TReloadRun()>& probe, TTotals& totals) {
    ++totals.Classes;
    const TChildOutcome outcome =
        RunInChild([&probe] { return SerializeRun(probe()); }, kClassTimeLimit);
    if (!outcome.Finished) {
        ADD_FAILURE() << cls->ClassName() << ": the child running it "
                      << outcome.Describe(kClassTimeLimit);
        return;
    }
    const TReloadRun run = DeserializeRun(outcome.Output);
    totals.Add(run);
    for (const std::string& error : run.Errors)
        ADD_FAILURE() << cls->ClassName() << " (" << run.Host << "): " << error;
    if (run.Differences.empty())
        return;
    const std::vector<std::string> lines = DifferenceLines(run);
    ADD_FAILURE() << cls->ClassName() << " (" << run.Host << "): " << lines.size()
                  << " values did not come back"
                  << (run.Unlisted > 0 ? " (and " + std::to_string(run.Unlisted) +
                                             " more differences past the listed ones)"
                                       : std::string())
                  << ":\n"
                  << Listed(lines, 80);
}

class SaveReload : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { StartEveryLibrary(); }
};

} // namespace

TEST_P(SaveReload, EveryPublishedValueComesBackFromBothForms) {
    std::vector<TClass> classes;
    for (TClass cls : ComponentClasses())
        if (GroupOf(cls) == GetParam())
            classes.push_back(cls);
    ASSERT_FALSE(classes.empty()) << "no registered class in the group " << GetParam();
    TTotals totals;
    for (TClass cls : classes)
        RunAndReport(
            cls, [cls] { return ProbeSaveReload(cls, Dropped); }, totals);
    std::cout << GetParam() << ": " << totals.Text() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Groups, SaveReload,
                         ::testing::Values("Forms", "Controls", "ChartParts", "Components"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// A registered class that is no component (an image filter, an axis, a collection item) is tried
// inside the component that holds it; each must be held by one of the classes tried.
TEST(SaveReloadCoverage, EveryRegisteredClassIsTriedOrHeldByOneThatIs) {
    StartEveryLibrary();
    const TChildOutcome outcome = RunInChild(
        [] {
            std::set<std::string> reached;
            std::string failures;
            for (TClass cls : ComponentClasses()) {
                try {
                    const std::set<std::string> held = ClassesHeldBy(cls);
                    reached.insert(held.begin(), held.end());
                } catch (const std::exception& error) {
                    failures += cls->ClassName() + " cannot be made " + ReloadHostOf(cls) + ": " +
                                error.what() + "\n";
                }
            }
            for (TClass cls : RegisteredClasses())
                if (reached.count(cls->ClassName()) == 0)
                    failures += cls->ClassName() + " is registered, yet no class tried holds one\n";
            return failures;
        },
        kClassTimeLimit);
    ASSERT_TRUE(outcome.Finished) << outcome.Describe(kClassTimeLimit);
    EXPECT_EQ(outcome.Output, "");
}

// Each form that has a description of its own, made as the program makes it, saved and read
// into a bare instance of its class: the same components with the same values.
TEST(SaveReloadForms, EachFormReadFromItsDescriptionComesBackWhole) {
    StartEveryLibrary();
    std::vector<TClass> forms;
    for (TClass cls : ComponentClasses())
        if (cls->InheritsFrom(TCustomForm::StaticClass()) &&
            FindResource(cls->ClassName(), RT_RCDATA))
            forms.push_back(cls);
    ASSERT_FALSE(forms.empty());
    // The power page sets its time axis from the clock when it is made: the form and its copy
    // are made at one instant, however long the making takes.
    const apptest::TScopedHook<std::function<TDateTime()>> clock(&TformPower::SetClockOfNewPages,
                                                                 [] { return TDateTime(46370.5); });
    TTotals totals;
    for (TClass cls : forms)
        RunAndReport(
            cls, [cls] { return ProbeWholeForm(cls, nullptr); }, totals);
    std::cout << "Forms read from their descriptions: " << totals.Classes << " forms, "
              << totals.Leaves << " values compared, " << totals.RoundTrips
              << " descriptions read back\n";
}

namespace {

TComponent* Made(TComponent& form, const char* className, const char* name, TComponent* parent) {
    TComponent* component = FindClass(className)->CreateComponent(&form);
    component->SetName(name);
    component->SetParentComponent(parent);
    return component;
}

// Two buttons of one group on a tool bar, the second down.
void ArrangeDownButtonOfAGroup(TComponent& form) {
    TComponent* bar = Made(form, "TFrToolbar", "Bar1", &form);
    for (const char* name : {"Button1", "Button2"})
        SetOrdProp(Made(form, "TFrToolButton", name, bar), "GroupIndex", 1);
    SetEnumProp(form.FindComponent("Button2"), "Down", "True");
}

// A kind button whose caption was emptied: the caption stays empty.
std::function<void(TComponent&)> ArrangeKindButtonWithoutCaption(const char* className) {
    return [className](TComponent& form) {
        TComponent* button = Made(form, className, "Button1", &form);
        SetEnumProp(button, "Kind", "bkCancel");
        SetStrProp(button, "Caption", "");
    };
}

struct TArrangement {
    const char* Name;
    std::function<void(TComponent&)> Arrange;
};

} // namespace

TEST(SaveReloadArrangements, WhatOneValueAtATimeCannotMakeComesBack) {
    StartEveryLibrary();
    const TArrangement arrangements[] = {
        {"a down tool button of a group", ArrangeDownButtonOfAGroup},
        {"a platform kind button with an emptied caption",
         ArrangeKindButtonWithoutCaption("TBitBtn")},
        {"a framed kind button with an emptied caption",
         ArrangeKindButtonWithoutCaption("TFrBitBtn")},
        {"a chart's series group of two members", ArrangeChartGroupOfTwoSeries},
    };
    for (const TArrangement& arrangement : arrangements) {
        const TChildOutcome outcome = RunInChild(
            [&arrangement] {
                return SerializeRun(ProbeArrangement(arrangement.Name, arrangement.Arrange));
            },
            kClassTimeLimit);
        ASSERT_TRUE(outcome.Finished)
            << arrangement.Name << ": " << outcome.Describe(kClassTimeLimit);
        const TReloadRun run = DeserializeRun(outcome.Output);
        for (const std::string& error : run.Errors)
            ADD_FAILURE() << arrangement.Name << ": " << error;
        EXPECT_GT(run.Leaves, 0) << arrangement.Name;
        for (const std::string& line : DifferenceLines(run))
            ADD_FAILURE() << arrangement.Name << ": " << line;
    }
}
