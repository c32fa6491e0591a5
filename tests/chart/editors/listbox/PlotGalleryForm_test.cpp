// The alternate gallery dialog: its pages, the list of series types, the sub-styles of the
// selected type, the arrows reaching the gallery from the list, and a run confirmed or cancelled.
#include "chart/editors/gallery/PlotGalleryForm.h"

#include "chart/control/Chart.h"
#include "chart/draw/ChartMessages.h"
#include "chart/editors/gallerypanel/GalleryPanel.h"
#include "chart/editors/listbox/ChartListBox.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Splitter.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace {

using FormPtr = TFreeingPtr<TPlotGalleryForm>;

// Scans the rows in order and returns the first whose series has exactly this class, or -1 when no
// row matches (an empty list also gives -1); a subclass is not a match.
int RowOfClass(TChartListBox* list, TClass cls) {
    for (int row = 0; row < list->Count(); ++row)
        if (list->SeriesAt(row)->ClassType() == cls)
            return row;
    return -1;
}

// Reads each gallery chart's Tag in the gallery's own order, so a caller can check that chart i
// carries sub-style i.
std::vector<int> ChartTags(TChartGalleryPanel* gallery) {
    std::vector<int> tags;
    for (int i = 0; i < gallery->Charts().Count(); ++i)
        tags.push_back(static_cast<int>(gallery->Charts().Items(i)->Tag()));
    return tags;
}

TEST(PlotGalleryForm, ListsTheTypesOfAPageAndTheSubStylesOfTheSelectedOne) {
    // Entry 0 of the page box is later compared with the same literal, so this check ties that
    // text to the message.
    EXPECT_EQ(ChartMsg(msgAllPages), "(all)");
    FormPtr form(TCustomForm::Create<TPlotGalleryForm>(nullptr));
    EXPECT_EQ(form->Caption(), "Lumvexor Pro Gallery");
    EXPECT_EQ(form->ClientWidth(), 586);
    EXPECT_EQ(form->ClientHeight(), 379);
    TComboBox* pages = form->CBPage();
    ASSERT_GE(pages->Items()->Count(), 2);
    EXPECT_EQ(pages->Items()->Get(0), "(all)");
    // The form opens on the "Standard" page, not on entry 0.
    EXPECT_EQ(pages->GetText(), "Standard");
    // Pending events are processed after showing so that whatever the form queues when shown has
    // run before the list is read.
    form->Show();
    QApplication::processEvents();

    TChartListBox* list = form->TypeList();
    EXPECT_FALSE(list->MultiSelect());
    EXPECT_FALSE(list->ShowColumn(TChartListBox::colActive));
    EXPECT_FALSE(list->ShowColumn(TChartListBox::colColor));
    const std::vector<std::string> rows = list->Items()->ToVector();
    EXPECT_EQ(rows.size(), 9u) << "the nine standard types";
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << "the list is sorted";
    EXPECT_NE(list->Items()->IndexOf("Horizontal Line"), -1) << "titles on one line";

    // The first row's sub-styles are shown; another row shows its own.
    ASSERT_NE(list->SelectedSeries(), nullptr);
    // Before any click the gallery already follows the list's selected row.
    EXPECT_EQ(form->ShownClass(), list->SelectedSeries()->ClassType());
    const int bar = RowOfClass(list, TBarSeries::StaticClass());
    ASSERT_GE(bar, 0);
    // The click goes through the list as a user's would; the assertion above keeps a -1 row from
    // reaching it.
    edtest::ClickListItem(list, bar);
    EXPECT_EQ(form->ShownClass(), TBarSeries::StaticClass());
    TChartGalleryPanel* gallery = form->Gallery();
    const std::vector<int> tags = ChartTags(gallery);
    ASSERT_GT(tags.size(), 1u);
    // Each sample's tag must equal its position: with three samples the tags read 0, 1, 2.
    for (std::size_t i = 0; i < tags.size(); ++i)
        EXPECT_EQ(tags[i], static_cast<int>(i)) << "a sample per sub-style, in order";
    // The sub-styles are shown in the gallery itself rather than in a second panel.
    EXPECT_FALSE(gallery->DisplaySub());
    EXPECT_EQ(gallery->SubPanel(), gallery);
    // The grid must hold every sample: three samples need at least a 2 x 2 grid.
    EXPECT_GE(gallery->NumRows() * gallery->NumCols(), static_cast<int>(tags.size()));
    // A type change leaves the first sample selected.
    EXPECT_EQ(gallery->SelectedChart(), gallery->Charts().Items(0));

    // The splitter beside the list widens it.
    auto* splitter = dynamic_cast<TSplitter*>(form->FindComponent("Splitter1"));
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->ResizedControl(), list);

    // The arrows reach the gallery while the list has the focus.
    list->SetFocus();
    // The key goes to the list, yet the gallery's selection moves from sample 0 to sample 1.
    edtest::PressKey(list, Qt::Key_Right);
    EXPECT_EQ(gallery->SelectedChart(), gallery->Charts().Items(1));

    // "(all)" lists every page's types; a page change shows its own.
    edtest::ChooseItem(pages, 0);
    // The list and the hidden chart both hold nine here, one series per listed type.
    EXPECT_EQ(list->Count(), 9);
    EXPECT_EQ(form->HiddenChart()->SeriesCount(), 9);
    edtest::Shoot(form.get(), "plot-gallery-form");
}

TEST(PlotGalleryForm, RunAnswersTheConfirmedSampleOrNothing) {
    // The outputs start at values the run must overwrite, so each check after a confirmed run
    // shows a write.
    TClass seriesClass = nullptr, functionClass = nullptr;
    int subStyle = -1;
    bool view3D = true;
    // Acts as the user: picks the pie type, moves to its second sample, toggles the 3D box and
    // confirms with Return on the list.
    const auto pick = [&](TCustomForm* f) {
        auto* form = static_cast<TPlotGalleryForm*>(f);
        TChartListBox* list = form->TypeList();
        edtest::ClickListItem(list, RowOfClass(list, TPieSeries::StaticClass()));
        edtest::PressKey(list, Qt::Key_Right);
        edtest::ClickControl(form->CB3D());
        edtest::PressKey(list, Qt::Key_Return);
    };
    // SetModalHook returns the previous hook, which is put back after the run so that later tests
    // see it unchanged.
    TModalHook old = SetModalHook([&](TCustomForm* f) { pick(f); });
    const bool chosen = RunPlotGalleryForm(nullptr, view3D, seriesClass, functionClass, subStyle);
    SetModalHook(old);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(seriesClass, TPieSeries::StaticClass());
    EXPECT_EQ(functionClass, nullptr);
    // The value is 1 because Right moved the selection from sample 0 to sample 1.
    EXPECT_EQ(subStyle, 1);
    EXPECT_FALSE(view3D) << "the 3D switch was turned off";

    seriesClass = nullptr;
    subStyle = -1;
    view3D = true;
    // A cancelled run returns false and leaves all three outputs as they were before the call.
    old = SetModalHook([](TCustomForm* f) { f->SetModalResult(mrCancel); });
    EXPECT_FALSE(RunPlotGalleryForm(nullptr, view3D, seriesClass, functionClass, subStyle));
    SetModalHook(old);
    EXPECT_EQ(seriesClass, nullptr);
    EXPECT_EQ(subStyle, -1);
    EXPECT_TRUE(view3D);
}

} // namespace
