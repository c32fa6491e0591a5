/*
 * Tests for four lists from the chart core: the sparse label list, the links between a series and
 * its data sources, series groups, and the lists that editors show. Several tests link series so
 * that points added to, deleted from or cleared in one series are copied into the series that take
 * it as a source. The links are checked from both ends, including when either series is destroyed.
 * The group tests check the active state a group derives from its members, and that members are
 * stored by name and turned back into series only when ResolveSeries is called after reading.
 */
#include "CoreTestSupport.h"

#include "chart/core/LabelsList.h"
#include "chart/core/SeriesGroup.h"
#include "chart/core/SeriesList.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

namespace {

// Reads every slot by index through Get, so two lists can be compared as vectors, empty slots
// included.
std::vector<std::string> All(const TLabelsList& labels) {
    std::vector<std::string> out;
    for (int i = 0; i < labels.Count(); ++i)
        out.push_back(labels.Get(i));
    return out;
}

// Trace: an empty label into an empty list adds nothing. "f" at 5 grows the list to 6, with empty
// slots 0 to 4. Get outside 0..5 answers an empty string. Once entries exist, an empty insert at 0
// shifts "f" to 6, giving a count of 7.
TEST(LabelsList, InsertGrowsOnlyForRealLabels) {
    TLabelsList labels;
    labels.Insert(5, "");
    EXPECT_EQ(labels.Count(), 0);
    labels.Insert(5, "f");
    EXPECT_EQ(labels.Count(), 6);
    EXPECT_EQ(labels.Get(5), "f");
    EXPECT_EQ(labels.Get(2), "");
    EXPECT_EQ(labels.Get(99), "");
    EXPECT_EQ(labels.Get(-1), "");
    labels.Insert(0, ""); // an empty slot once the list has entries
    EXPECT_EQ(labels.Count(), 7);
    EXPECT_EQ(labels.Get(6), "f");
    labels.Delete(99); // beyond the list: nothing
    labels.Delete(-1);
    labels.Delete(0);
    EXPECT_EQ(labels.Count(), 6);

    TLabelsList copy;
    copy.Insert(0, "old");
    // Assign replaces the earlier "old" entry rather than adding to it, so the copy ends up equal
    // slot for slot.
    copy.Assign(labels);
    EXPECT_EQ(All(copy), All(labels));
    labels.Clear();
    EXPECT_TRUE(labels.Empty());
}

// Members are built in declaration order, so the session exists before the chart and outlives it.
class SeriesListsTest : public ::testing::Test {
protected:
    ChartCoreSession session;
    TTestChart chart;
};

// AddDataSourceItem answers -1 for null and the source's index otherwise. The same call registers
// b as a linked series of a.
TEST_F(SeriesListsTest, LinkedSeriesFollowTheirSource) {
    TChartSeries a(nullptr), b(nullptr);
    a.SetParentChart(&chart);
    b.SetParentChart(&chart);
    EXPECT_EQ(b.AddDataSourceItem(nullptr), -1);
    EXPECT_EQ(b.AddDataSourceItem(&a), 0);
    EXPECT_EQ(b.DataSource(), &a);
    ASSERT_EQ(a.LinkedSeriesCount(), 1);
    EXPECT_EQ(a.LinkedSeries(0), &b);

    // Each point added to the source is copied into b with its label and its own colour.
    a.AddXYValue(1, 10, "one");
    a.AddXYValue(2, 20, "", clRed);
    EXPECT_EQ(ValuesOf(*b.YValues()), (std::vector<double>{10, 20}));
    EXPECT_EQ(b.XLabel(0), "one");
    EXPECT_EQ(b.OwnPointColor(1), clRed);
    a.DeletePoint(0);
    EXPECT_EQ(ValuesOf(*b.YValues()), std::vector<double>{20});
    a.AddXYValue(3, 30);
    a.AddXYValue(4, 40);
    // Trace: after the first delete a holds 20; adding 30 and 40 gives 20, 30, 40; deleting two
    // from 0 leaves only 40 for b to reload.
    a.DeletePoints(0, 2); // a range names no single point: the linked series reloads
    EXPECT_EQ(ValuesOf(*b.YValues()), std::vector<double>{40});

    // A batch tells the linked series once, at its end.
    a.BeginUpdate();
    for (int i = 0; i < 100; ++i)
        a.AddXYValue(10 + i, i);
    // Inside the batch b still holds just the point 40. After EndUpdate it holds 1 + 100 = 101.
    EXPECT_EQ(b.Count(), 1);
    a.EndUpdate();
    EXPECT_EQ(b.Count(), 101);

    // Masking rOnClear out of rOnAll makes b ignore the source's ClearValues, while it still
    // follows the other changes.
    b.SetRecalcOptions(rOnAll & ~rOnClear);
    a.ClearValues();
    EXPECT_EQ(b.Count(), 101); // clearing not followed
    b.SetRecalcOptions(rOnAll);
    a.AddXYValue(0, 0);
    a.ClearValues();
    EXPECT_EQ(b.Count(), 0);
}

// Destroying a source removes it from b's sources without touching b's points. Destroying a series
// that uses b removes it from b's linked series.
TEST_F(SeriesListsTest, DestroyedSourcesAndLinkedSeriesLetGo) {
    TChartSeries b(nullptr);
    {
        TChartSeries a(nullptr);
        b.AddDataSourceItem(&a);
        a.AddXYValue(1, 1);
        EXPECT_EQ(b.Count(), 1);
    }
    EXPECT_EQ(b.DataSources().Count(), 0);
    EXPECT_EQ(b.Count(), 1); // the points stay
    {
        TChartSeries c(nullptr);
        c.AddDataSourceItem(&b);
        EXPECT_EQ(b.LinkedSeriesCount(), 1);
    }
    EXPECT_EQ(b.LinkedSeriesCount(), 0);
    b.AddXYValue(2, 2); // nobody left to tell

    // Any other component as a source: dropped when it is freed.
    auto* other = new TComponent(nullptr);
    b.AddDataSourceItem(other);
    EXPECT_EQ(b.DataSources().Count(), 1);
    delete other;
    EXPECT_EQ(b.DataSources().Count(), 0);
}

// With two sources, index 2 is past the end and throws EChartIndexError.
TEST_F(SeriesListsTest, DataSourcesListRemovalsAndFullClear) {
    TChartSeries a(nullptr), c(nullptr), b(nullptr);
    b.AddDataSourceItem(&a);
    b.AddDataSourceItem(&c);
    TDataSourcesList& sources = b.DataSources();
    EXPECT_EQ(sources.IndexOf(&c), 1);
    EXPECT_THROW(sources[2], EChartIndexError);
    sources.Remove(&c); // the source forgets the link
    EXPECT_EQ(c.LinkedSeriesCount(), 0);
    EXPECT_EQ(a.LinkedSeriesCount(), 1);

    b.AddXYValue(1, 1);
    // With ManualData set, ClearAll drops every link but keeps the points. Without it, the same
    // call also empties the series.
    b.SetManualData(true);
    sources.ClearAll();
    EXPECT_EQ(a.LinkedSeriesCount(), 0);
    EXPECT_EQ(b.Count(), 1); // points given by hand stay
    b.AddDataSourceItem(&a); // a source makes the data no longer manual
    EXPECT_FALSE(b.ManualData());
    sources.ClearAll();
    EXPECT_EQ(b.Count(), 0);

    b.AddDataSourceItem(&a);
    b.AddDataSourceItem(&c);
    b.RemoveDataSourceItem(&a); // the first source goes: the whole list goes
    EXPECT_TRUE(sources.Empty());
    EXPECT_EQ(c.LinkedSeriesCount(), 0);
}

// Groups are named Group1, Group2 in the order they are added. A group's state is derived from its
// members: gaYes when all are active or there are none, gaSome when they differ, and gaNo when
// none is active. Setting gaYes or gaNo applies to every member.
TEST_F(SeriesListsTest, GroupsDeriveTheirActiveState) {
    TChartSeries one(nullptr), two(nullptr);
    one.SetName("Series1");
    two.SetName("Series2");
    TSeriesGroups groups(&chart);
    TSeriesGroup* group = groups.AddGroup();
    EXPECT_EQ(group->Name(), "Group1");
    EXPECT_EQ(groups.AddGroup()->Name(), "Group2");
    EXPECT_EQ(group->Active(), gaYes); // no members
    group->Series().Add(&one);
    group->Series().Add(&two);
    two.SetActive(false);
    EXPECT_EQ(group->Active(), gaSome);
    group->SetActive(gaSome); // changes nothing
    EXPECT_TRUE(one.Active());
    EXPECT_FALSE(two.Active());
    group->SetActive(gaYes);
    EXPECT_TRUE(two.Active());
    group->SetActive(gaNo);
    EXPECT_FALSE(one.Active());
    EXPECT_EQ(group->Active(), gaNo);
    // Contains answers the index of the first group holding the series, or -1 when no group holds
    // it.
    EXPECT_EQ(groups.Contains(&two), 0);
    groups.Group(1)->Series().Add(&two);
    EXPECT_EQ(groups.Contains(&two), 0); // the first group that holds it
    TChartSeries stranger(nullptr);
    EXPECT_EQ(groups.Contains(&stranger), -1);

    // Assign copies both the name and the member list into a group with no owner.
    TSeriesGroup copy(nullptr);
    copy.Assign(group);
    EXPECT_EQ(copy.Name(), "Group1");
    EXPECT_EQ(copy.Series().Count(), 2);
}

// A form holding two series and a group of them, as a description stores it.
class TGroupForm : public TComponent {
    Q4_CLASS(TGroupForm, TComponent)
public:
    explicit TGroupForm(TComponent* owner) : TComponent(owner), groups(nullptr, this) {}
    // Groups is declared as a property, so streaming writes it out and reads it back. SetGroups
    // copies the incoming groups into the member through Assign instead of replacing it.
    static void DeclareProperties(TPropertyList& p) {
        p.Add("Groups", &TGroupForm::GetGroups, &TGroupForm::SetGroups);
    }
    TSeriesGroups* GetGroups() { return &groups; }
    void SetGroups(TSeriesGroups* value) { groups.Assign(value); }
    TSeriesGroups groups;
};

// Members are written as names in member order, so Series2 precedes Series1. The reading form must
// already own series with those names, because ResolveSeries looks the names up on it and keeps
// their order.
TEST_F(SeriesListsTest, GroupMembersAreStoredByName) {
    TGroupForm form(nullptr);
    form.SetName("Form1");
    auto* one = new TChartSeries(&form);
    one->SetName("Series1");
    auto* two = new TChartSeries(&form);
    two->SetName("Series2");
    TSeriesGroup* group = form.groups.AddGroup();
    group->SetName("Power");
    group->Series().Add(two);
    group->Series().Add(one);
    form.groups.AddGroup(); // an empty group stores no member list
    const std::string text = ComponentToText(&form);
    EXPECT_NE(text.find("Series = ("), std::string::npos) << text;
    EXPECT_LT(text.find("'Series2'"), text.find("'Series1'")) << text;
    // The search starts at Group2, so finding no member list after it shows that the empty group
    // stored none.
    EXPECT_EQ(text.find("Series = (", text.find("Group2")), std::string::npos) << text;

    TGroupForm read(nullptr);
    auto* r1 = new TChartSeries(&read);
    r1->SetName("Series1");
    auto* r2 = new TChartSeries(&read);
    r2->SetName("Series2");
    ReadComponentDescription(ObjectTextToBinary(text), &read);
    ASSERT_EQ(read.groups.Count(), 2);
    read.groups.ResolveSeries(&read);
    TSeriesGroup* power = read.groups.Group(0);
    EXPECT_EQ(power->Name(), "Power");
    ASSERT_EQ(power->Series().Count(), 2);
    EXPECT_EQ(power->Series()[0], r2);
    EXPECT_EQ(power->Series()[1], r1);
}

// DisplayTitle uses the title with the control character shown as a space, then the name, and
// otherwise a generated "Series" name, here Series3.
TEST_F(SeriesListsTest, TitlesAndEditorLists) {
    TChartSeries named(nullptr), titled(nullptr), bare(nullptr);
    named.SetName("Voltage");
    titled.SetTitle("U\x06min");
    named.SetParentChart(&chart);
    titled.SetParentChart(&chart);
    bare.SetParentChart(&chart);
    EXPECT_EQ(titled.DisplayTitle(), "U min");
    EXPECT_EQ(named.DisplayTitle(), "Voltage");
    EXPECT_EQ(bare.DisplayTitle(), "Series3");

    TCustomSeriesList list(&chart);
    for (TChartSeries* s : {&named, &titled, &bare})
        list.Add(s);
    bare.SetShowInEditor(false);
    TStringList strings;
    // With true, series hidden from editors are skipped and entries carry display titles, with
    // each series as the entry's object. With false, the second entry comes out empty rather than
    // "U min".
    SeriesListToStrings(list, &strings, true);
    ASSERT_EQ(strings.Count(), 2);
    EXPECT_EQ(strings.Get(1), "U min");
    EXPECT_EQ(strings.Objects(1), &titled);
    strings.Clear();
    SeriesListToStrings(list, &strings, false);
    EXPECT_EQ(strings.Get(0), "Voltage");
    EXPECT_EQ(strings.Get(1), "");
    // At design time every series is listed but an inner part of another component.
    for (TChartSeries* s : {&named, &titled, &bare})
        s->SetDesigning(true);
    // At design time, bare is listed although it is hidden from editors, while titled is left out
    // because it is both a subcomponent and hidden.
    titled.SetSubComponent(true);
    titled.SetShowInEditor(false);
    strings.Clear();
    SeriesListToStrings(list, &strings, true);
    ASSERT_EQ(strings.Count(), 2);
    EXPECT_EQ(strings.Objects(0), &named);
    EXPECT_EQ(strings.Objects(1), &bare);
    // An inner part still shown in editors is listed.
    titled.SetShowInEditor(true);
    strings.Clear();
    SeriesListToStrings(list, &strings, true);
    EXPECT_EQ(strings.Count(), 3);

    // Exchange swaps the first and third series. Removing titled then moves named to index 1, and
    // index 2 is past the end.
    list.Exchange(0, 2);
    EXPECT_EQ(list[0], &bare);
    list.Remove(&titled);
    EXPECT_EQ(list.IndexOf(&named), 1);
    EXPECT_THROW(list[2], EChartIndexError);
}

} // namespace
