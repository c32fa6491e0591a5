// The standard gallery dialog run through the gallery routines: its tabs ("Standard" first),
// the palette list, keys and mouse choosing a sample, the remembered size, and what OK and
// Cancel leave in the chart.

#include "tests/chart/editors/gallery/GalleryTestSupport.h"

#include "chart/control/Chart.h"
#include "chart/control/ChartPalettes.h"
#include "chart/control/SeriesTypes.h"
#include "chart/draw/ChartMessages.h"
#include "chart/editors/gallery/GalleryRoutines.h"
#include "chart/editors/gallery/PlotGallery.h"
#include "chart/editors/gallery/PlotGalleryForm.h"
#include "chart/editors/listbox/ChartListBox.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CustomSeries.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/TabControl.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <functional>
#include <vector>

using namespace gallerytest;

namespace {

std::vector<std::string> TabTexts(const TTabControl* tabs) {
    std::vector<std::string> texts;
    for (int i = 0; i < tabs->Tabs()->Count(); ++i)
        texts.push_back(tabs->Tabs()->Strings(i));
    return texts;
}

void ClickTab(TTabControl* tabs, int index) {
    // Clicking the tab's centre, instead of setting TabIndex, runs the same change handling as a
    // user's click.
    const TRect r = tabs->TabRect(index);
    edtest::ClickAt(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

class PlotGalleryTest : public PreferencesTest {
protected:
    void SetUp() override {
        PreferencesTest::SetUp();
        form = new TForm(nullptr);
        chart = new TChart(form);
        chart->SetParent(form);
        chart->SetBounds(0, 0, 300, 200);
        // Palette 3 lets the tests check that the dialog starts from the chart's palette and that
        // Cancel leaves it in place.
        chart->ApplyColorPalette(3);
        form->Show();
    }
    void TearDown() override {
        form->Free();
        PreferencesTest::TearDown();
    }
    // The next modal form of any kind runs act inside its modal loop.
    void InAnyDialog(const std::function<void(TCustomForm*)>& act) {
        // SetModalHook returns the previous hook, which is kept for Unhook. A form left without a
        // modal result counts as a failure and is cancelled, so the modal loop ends instead of
        // hanging.
        old = SetModalHook([this, act](TCustomForm* f) {
            ++runs;
            act(f);
            if (f->ModalResult() == mrNone) {
                ADD_FAILURE() << "the dialog was left open";
                f->SetModalResult(mrCancel);
            }
        });
        hooked = true;
    }
    // The next standard gallery dialog runs act.
    void InDialog(const std::function<void(TPlotGallery*)>& act) {
        InAnyDialog([act](TCustomForm* f) {
            // An ASSERT inside this lambda leaves only the lambda. The check in InAnyDialog then
            // closes the dialog.
            auto* dialog = dynamic_cast<TPlotGallery*>(f);
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
    }
    // RunGallery with no current series, functions offered, no validity check and 3D on; what
    // comes back is kept in the chosen... members.
    bool Run(int palette = 0) {
        // The outputs are reset on every call, so a value from an earlier run cannot pass for this
        // one.
        chosenPalette = palette;
        chosenStyle = -1;
        chosen3D = true;
        chosenSeries = chosenFunction = nullptr;
        return RunGallery(nullptr, nullptr, true, chosenPalette, chosenStyle, false, chosenFunction,
                          chosen3D, chosenSeries);
    }
    void Unhook() {
        // The previous hook is restored only once; a second call does nothing.
        if (hooked)
            SetModalHook(old);
        hooked = false;
    }

    TForm* form = nullptr;
    TChart* chart = nullptr;
    TModalHook old;
    bool hooked = false;
    int chosenPalette = 0;
    int chosenStyle = -1;
    bool chosen3D = true;
    TClass chosenSeries = nullptr;
    TClass chosenFunction = nullptr;
    int runs = 0;
};

TEST_F(PlotGalleryTest, OpensOnTheStandardPageAndKeysChooseASample) {
    InDialog([&](TPlotGallery* d) {
        EXPECT_EQ(d->Caption(), "Lumvexor Gallery");
        EXPECT_EQ(d->ClientWidth(), 470);
        EXPECT_EQ(d->ClientHeight(), 427);
        EXPECT_EQ(TabTexts(d->TabTypes()), (std::vector<std::string>{"Series", "Functions"}));
        const std::vector<std::string> pages = TabTexts(d->TabPages());
        ASSERT_GE(pages.size(), 2u);
        EXPECT_EQ(pages[0], "Standard") << "first although another page was registered before";
        EXPECT_EQ(pages[1], kExtrasPage);
        EXPECT_EQ(d->TabPages()->TabIndex(), 0);
        EXPECT_EQ(d->Gallery()->Charts().Count(), 9);
        EXPECT_EQ(d->SelectedPalette(), 3);
        EXPECT_EQ(d->CBPalette()->Items()->Count(), ColorPaletteCount);
        EXPECT_EQ(d->CBPalette()->Items()->Strings(0), "Classic") << "sorted by name";
        EXPECT_EQ(d->Gallery()->Charts().Items(0)->ColorPaletteIndex(), 3);
        EXPECT_TRUE(d->CB3D()->Checked());
        edtest::Shoot(d, "gallery-dialog");
        // Right then Down from sample 0, with 4 per row, reaches index 1 and then index 5.
        Key(d->Gallery()->SelectedChart(), Qt::Key_Right);
        Key(d->Gallery()->SelectedChart(), Qt::Key_Down);
        EXPECT_EQ(d->Gallery()->Charts().IndexOf(d->Gallery()->SelectedChart()), 5);
        Key(d->Gallery()->SelectedChart(), Qt::Key_Return);
    });
    EXPECT_TRUE(Run(3));
    Unhook();
    EXPECT_EQ(runs, 1);
    // PlotSeriesTypes item 0 is the refusing type registered first, so the sample at Standard
    // index 5 is item 6.
    EXPECT_EQ(chosenSeries, PlotSeriesTypes().Items(6)->SeriesClass())
        << "the pie, sixth standard type";
    EXPECT_EQ(chosenFunction, nullptr);
    EXPECT_EQ(chosenStyle, 0);
    EXPECT_EQ(chosenPalette, 3);
    EXPECT_TRUE(chosen3D);
}

TEST_F(PlotGalleryTest, FunctionsTabListsFunctionTypesOnly) {
    InDialog([&](TPlotGallery* d) {
        // The Functions tab refills the panel with samples whose first series has a function. Back
        // on Series, the Standard page has 9 samples again, and page 1 (Extras) has one.
        ClickTab(d->TabTypes(), 1);
        EXPECT_EQ(d->TabTypes()->TabIndex(), 1);
        EXPECT_TRUE(d->Gallery()->FunctionsPage());
        for (const TGalleryChart* c : d->Gallery()->Charts())
            EXPECT_NE(c->SeriesAt(0)->Function(), nullptr);
        ClickTab(d->TabTypes(), 0);
        EXPECT_EQ(d->Gallery()->Charts().Count(), 9);
        ClickTab(d->TabPages(), 1);
        EXPECT_EQ(d->Gallery()->Charts().Count(), 1) << "the Extras page";
        d->SetModalResult(mrCancel);
    });
    // Cancel makes RunGallery return false, and chosenSeries keeps the null that Run set.
    EXPECT_FALSE(Run());
    Unhook();
    EXPECT_EQ(chosenSeries, nullptr);
}

TEST_F(PlotGalleryTest, CancelMakesNothingAndLeavesTheChartAsItWas) {
    chart->SetView3D(false);
    InDialog([&](TPlotGallery* d) {
        // The box starts unchecked like the chart, so this click ticks it.
        edtest::ClickControl(d->CB3D());
        EXPECT_TRUE(d->CB3D()->Checked());
        edtest::ChooseItem(d->CBPalette(), 0);
        d->SetModalResult(mrCancel);
    });
    // Cancel adds no series and leaves the chart's 3D setting and palette as they were.
    EXPECT_EQ(AddSeriesFromGallery(form, chart, nullptr), nullptr);
    Unhook();
    EXPECT_EQ(chart->SeriesCount(), 0);
    EXPECT_FALSE(chart->View3D());
    EXPECT_EQ(chart->ColorPaletteIndex(), 3);
    // Without a chart no dialog opens, so runs stays at 1.
    EXPECT_EQ(AddSeriesFromGallery(form, nullptr, nullptr), nullptr) << "no chart, no dialog";
    EXPECT_EQ(runs, 1);

    // The series list box's hook runs the same dialog.
    ASSERT_TRUE(AddSeriesHook());
    InDialog([](TPlotGallery* d) { d->SetModalResult(mrCancel); });
    EXPECT_EQ(AddSeriesHook()(form, chart, nullptr), nullptr);
    Unhook();
    EXPECT_EQ(runs, 2);
}

// The standard dialog has no default button: Enter on its 3D box leaves it open. The alternate
// dialog's OK is the default button: Enter there closes it with OK.
TEST_F(PlotGalleryTest, OnlyTheAlternateDialogsOkIsTheDefaultButton) {
    // OK is found by its component name on either dialog.
    auto okOf = [](TCustomForm* f) { return dynamic_cast<TButton*>(f->FindComponent("BOk")); };
    InDialog([&](TPlotGallery* d) {
        ASSERT_NE(okOf(d), nullptr);
        EXPECT_FALSE(okOf(d)->Default());
        d->CB3D()->SetFocus();
        Key(d->CB3D(), Qt::Key_Return);
        EXPECT_EQ(d->ModalResult(), mrNone) << "Enter closes nothing";
        d->SetModalResult(mrCancel);
    });
    EXPECT_FALSE(Run());
    Unhook();

    // GalleryMode 1 in this test's preference folder makes RunGallery open TPlotGalleryForm
    // instead.
    StoreOption("GalleryMode", 1);
    InAnyDialog([&](TCustomForm* f) {
        auto* alternate = dynamic_cast<TPlotGalleryForm*>(f);
        ASSERT_NE(alternate, nullptr);
        ASSERT_NE(okOf(f), nullptr);
        EXPECT_TRUE(okOf(f)->Default());
        // Showing the bar sub-styles makes OK return the bar class.
        alternate->ShowSubStyles(TBarSeries::StaticClass());
        alternate->CB3D()->SetFocus();
        Key(alternate->CB3D(), Qt::Key_Return);
        EXPECT_EQ(f->ModalResult(), mrOk);
    });
    EXPECT_TRUE(Run());
    Unhook();
    EXPECT_EQ(chosenSeries, TBarSeries::StaticClass());
}

TEST_F(PlotGalleryTest, OkMakesTheChosenSeriesWithThePaletteAnd3DChosen) {
    // This local shadows the fixture member. It captures the palette chosen from item 0 of the
    // name-sorted list.
    int chosenPalette = -1;
    InDialog([&](TPlotGallery* d) {
        edtest::ClickControl(d->CB3D());
        EXPECT_FALSE(d->CB3D()->Checked());
        EXPECT_FALSE(d->Gallery()->View3D());
        edtest::ChooseItem(d->CBPalette(), 0);
        chosenPalette = d->SelectedPalette();
        EXPECT_EQ(d->Gallery()->Charts().Items(0)->ColorPaletteIndex(), chosenPalette);
        // A double click on Standard sample 1 confirms it and closes the dialog with the 3D box
        // cleared.
        DoubleClickAt(d->Gallery()->Charts().Items(1), 40, 40);
    });
    TChartSeries* made = AddSeriesFromGallery(form, chart, nullptr);
    Unhook();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassType(), TBarSeries::StaticClass());
    EXPECT_EQ(made->ParentChart(), chart);
    EXPECT_EQ(made->Owner(), form) << "the chart's owner";
    EXPECT_FALSE(chart->View3D());
    EXPECT_EQ(chart->ColorPaletteIndex(), chosenPalette);
    EXPECT_EQ(ColorPaletteName(chosenPalette), "Classic");
}

TEST_F(PlotGalleryTest, ChangingToTheSameTypeMakesANewSeriesThatTakesOver) {
    auto* first = new TLineSeries(form);
    first->SetName("Voltage");
    first->SetParentChart(chart);
    auto* series = new TLineSeries(form);
    series->SetName("Ignition");
    series->SetTitle("Зажигание");
    series->SetParentChart(chart);
    series->AddXYValue(1, 12.5);
    series->AddXYValue(2, 13.1);
    int clicks = 0;
    series->OnClick = [&](TChartSeries*, int, TMouseButton, TShiftState, int, int) { ++clicks; };
    // After the swap, "Ignition" is at index 0, where the replacement must also end up.
    chart->SwapSeries(0, 1);
    TChartSeries* old = series;
    InDialog([&](TPlotGallery* d) {
        EXPECT_EQ(TabTexts(d->TabTypes()), std::vector<std::string>{"Series"});
        // The type-change dialog offers only the Series tab, turns on the validity check, and
        // selects the series' own type first.
        EXPECT_TRUE(d->Gallery()->CheckValidity());
        EXPECT_EQ(d->Gallery()->SelectedChart(), d->Gallery()->Charts().Items(0))
            << "the series' own type selected";
        ClickTab(d->TabPages(), 1);
        EXPECT_EQ(d->Gallery()->SelectedChart(), nullptr) << "the refusing sample is disabled";
        ClickTab(d->TabPages(), 0);
        Key(d->Gallery()->SelectedChart(), Qt::Key_Return);
    });
    TChartSeries* changed = series;
    ASSERT_TRUE(ChangeSeriesTypeHook());
    // The hook swaps a new series into the reference. The name, title, two values, click handler
    // and list position carry over, so clicks counts the call below.
    EXPECT_EQ(ChangeSeriesTypeHook()(form, changed), TLineSeries::StaticClass());
    Unhook();
    EXPECT_NE(changed, old) << "a new series, although of the same class";
    EXPECT_EQ(changed->Name(), "Ignition");
    EXPECT_EQ(changed->Title(), "Зажигание");
    EXPECT_EQ(chart->SeriesAt(0), changed) << "its place in the list";
    EXPECT_EQ(chart->SeriesCount(), 2);
    EXPECT_EQ(changed->Count(), 2);
    ASSERT_TRUE(changed->OnClick);
    changed->OnClick(changed, 0, mbLeft, {}, 0, 0);
    EXPECT_EQ(clicks, 1);

    // Cancel: the series stays, its class answered.
    InDialog([&](TPlotGallery* d) { d->SetModalResult(mrCancel); });
    TChartSeries* kept = changed;
    // On Cancel, the current class is returned and the pointer is left unchanged.
    EXPECT_EQ(ChangeSeriesTypeFromGallery(form, kept), TLineSeries::StaticClass());
    Unhook();
    EXPECT_EQ(kept, changed);
}

TEST_F(PlotGalleryTest, RemembersItsSizeUnlessTold) {
    StoreOption("GalleryWidth", 20);
    StoreOption("GalleryHeight", 512);
    InDialog([&](TPlotGallery* d) {
        // The stored height of 512 is used as it is.
        EXPECT_EQ(d->Width(), 100) << "a stored width below 100 is raised";
        EXPECT_EQ(d->Height(), 512);
        d->SetBounds(d->Left(), d->Top(), 520, 460);
        d->SetModalResult(mrCancel);
    });
    Run();
    Unhook();
    // The size is saved even after Cancel, so 520 x 460 is stored.
    EXPECT_EQ(StoredOption("GalleryWidth"), 520) << "written after Cancel too";
    EXPECT_EQ(StoredOption("GalleryHeight"), 460);

    // With RememberGallerySize at 0, the stored 520 x 460 is neither read at opening nor
    // overwritten by 610 x 470.
    StoreOption("RememberGallerySize", 0);
    int width = 0;
    InDialog([&](TPlotGallery* d) {
        width = d->Width();
        d->SetBounds(d->Left(), d->Top(), 610, 470);
        d->SetModalResult(mrOk);
    });
    Run();
    Unhook();
    EXPECT_NE(width, 520) << "not read";
    EXPECT_EQ(StoredOption("GalleryWidth"), 520) << "not written";
    EXPECT_EQ(StoredOption("GalleryHeight"), 460);
}

TEST_F(PlotGalleryTest, SmoothIsWrittenWhenClicked) {
    StoreOption("SmoothGallery", 0);
    InDialog([&](TPlotGallery* d) {
        EXPECT_FALSE(d->CBSmooth()->Checked());
        // value_or(1) makes a missing value fail too, so this checks that the 0 stored before
        // opening is still there.
        EXPECT_FALSE(StoredOption("SmoothGallery").value_or(1)) << "opening writes nothing";
        // The click turns smoothing on for the panel and its samples, and stores 1 before the
        // dialog closes.
        edtest::ClickControl(d->CBSmooth());
        EXPECT_TRUE(d->Gallery()->Smooth());
        EXPECT_TRUE(d->Gallery()->Charts().Items(0)->Smooth());
        EXPECT_EQ(StoredOption("SmoothGallery"), 1) << "at once";
        edtest::Shoot(d, "gallery-dialog-smooth");
        d->SetModalResult(mrCancel);
    });
    Run();
    Unhook();
    EXPECT_EQ(StoredOption("SmoothGallery"), 1);
}

// The show ticks the box for a smooth gallery, and the box's click writes the preference as it
// does for the user's: a stored 5 (read as on) is written back as 1.
TEST_F(PlotGalleryTest, ShowingASmoothGalleryTicksTheBoxThroughItsClick) {
    // 5 is non-zero, so the show ticks the box, and the box's click rewrites the stored value as 1
    // while the dialog is still open.
    StoreOption("SmoothGallery", 5);
    InDialog([&](TPlotGallery* d) {
        EXPECT_TRUE(d->CBSmooth()->Checked());
        EXPECT_EQ(StoredOption("SmoothGallery"), 1);
        d->SetModalResult(mrCancel);
    });
    Run();
    Unhook();
}

TEST_F(PlotGalleryTest, GalleryModeRunsTheAlternateDialogForBothRoutines) {
    // With GalleryMode 1, both AddSeriesFromGallery and ChangeSeriesTypeFromGallery open the
    // alternate dialog.
    StoreOption("GalleryMode", 1);
    auto confirmBar = [](TCustomForm* f) {
        auto* alternate = dynamic_cast<TPlotGalleryForm*>(f);
        ASSERT_NE(alternate, nullptr) << "the alternate dialog";
        alternate->ShowSubStyles(TBarSeries::StaticClass());
        Key(alternate->Gallery()->SelectedChart(), Qt::Key_Return);
    };
    InAnyDialog(confirmBar);
    TChartSeries* made = AddSeriesFromGallery(form, chart, nullptr);
    Unhook();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassType(), TBarSeries::StaticClass());
    // The palette stays at 3, the value applied in SetUp.
    EXPECT_EQ(chart->ColorPaletteIndex(), 3) << "the alternate dialog takes no palette";

    // The change of type too, with no validity check: the refusing type is offered.
    InAnyDialog([](TCustomForm* f) {
        auto* alternate = dynamic_cast<TPlotGalleryForm*>(f);
        ASSERT_NE(alternate, nullptr);
        alternate->ShowSubStyles(TRefusingSeries::StaticClass());
        // The alternate dialog does not check validity here, so the refusing sample can be
        // selected.
        EXPECT_NE(alternate->Gallery()->SelectedChart(), nullptr);
        Key(alternate->Gallery()->SelectedChart(), Qt::Key_Return);
    });
    TChartSeries* series = made;
    EXPECT_EQ(ChangeSeriesTypeFromGallery(form, series), TRefusingSeries::StaticClass());
    Unhook();
    EXPECT_EQ(runs, 2);
    // The replacement takes the bar series' place at index 0.
    EXPECT_EQ(chart->SeriesAt(0), series);

    // Cancel there makes nothing and leaves the 3D switch and the palette.
    chart->SetView3D(false);
    InAnyDialog([](TCustomForm* f) {
        auto* alternate = dynamic_cast<TPlotGalleryForm*>(f);
        ASSERT_NE(alternate, nullptr);
        edtest::ClickControl(alternate->CB3D());
        f->SetModalResult(mrCancel);
    });
    EXPECT_EQ(AddSeriesFromGallery(form, chart, nullptr), nullptr);
    Unhook();
    EXPECT_EQ(runs, 3);
    // Only the one series remains, because the type change replaced the bar instead of adding
    // another.
    EXPECT_EQ(chart->SeriesCount(), 1);
    EXPECT_FALSE(chart->View3D());
    EXPECT_EQ(chart->ColorPaletteIndex(), 3);
}

} // namespace
