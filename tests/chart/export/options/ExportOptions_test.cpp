// The export formats' options forms: the bitmap's colour depth, black and white and filters
// with their preview, and the metafile's kind, each read by its format while the form exists.

#include "chart/editors/FiltersEditor.h"
#include "chart/export/BMPExportFormat.h"
#include "chart/export/BMPOptions.h"
#include "chart/export/EMFExportFormat.h"
#include "chart/export/EMFOptions.h"
#include "chart/export/ExportLibrary.h"
#include "chart/imaging/Filters.h"
#include "chart/imaging/ImageFiltered.h"
#include "chart/panel/PlotPanelExtended.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Streams.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

// The back colour is white, so any point outside the red block reads white in an unfiltered
// picture.
constexpr TColor kBack = clWhite;
// This rectangle covers the left half of the 200-wide panel: (10, 10) falls on red and (150, 10)
// on white.
constexpr TRect kRedHalf{0, 0, 100, 100};

// A panel whose left half is red on white, so filters show in every picture taken of it.
class THalfRedPanel : public TCustomPlotPanelExtended {
    Q4_CLASS(THalfRedPanel, TCustomPlotPanelExtended)
public:
    explicit THalfRedPanel(TComponent* owner) : TCustomPlotPanelExtended(owner) {
        // With no outer bevel, the picture holds only the back colour and the red block.
        SetBevelOuter(bvNone);
        SetColor(kBack);
    }

protected:
    // The background is drawn first and the block over it; with a clear pen the block has no
    // outline, so it ends exactly at kRedHalf.
    void DrawToRect(const TRect& r) override {
        DrawBackground(r);
        TCanvas3D& dc = *DrawCanvas();
        dc.Pen()->SetStyle(psClear);
        dc.Brush()->SetStyle(bsSolid);
        dc.Brush()->SetColor(clRed);
        dc.Rectangle(kRedHalf);
    }
};

// Before each test the export formats are registered and a host form is shown holding the panel.
// The host owns the panel, so freeing the host in TearDown frees the panel before the formats are
// stopped.
class ExportOptions : public ::testing::Test {
protected:
    void SetUp() override {
        StartChartExport();
        host = new TForm(nullptr);
        host->SetBounds(0, 0, 300, 200);
        host->Show();
        panel = new THalfRedPanel(host);
        panel->SetParent(host);
        panel->SetBounds(0, 0, 200, 100);
        // Pending events of the shown host are processed before any test takes a picture of the
        // panel.
        QApplication::processEvents();
    }
    void TearDown() override {
        host->Free();
        StopChartExport();
    }

    TForm* host = nullptr;
    THalfRedPanel* panel = nullptr;
};

// Reads the preview image of the options form. It returns clNone when the preview holds no bitmap,
// so a missing preview fails the comparison instead of being dereferenced.
TColor PreviewPixel(TBMPOptions* options, int x, int y) {
    auto* bitmap = dynamic_cast<TBitmap*>(options->ImageFiltered1()->Picture()->Graphic());
    return bitmap == nullptr ? clNone : bitmap->Canvas()->Pixel(x, y);
}

// Gives the preview bitmap's depth, or pfCustom when there is none, which matches no depth the
// tests expect.
TPixelFormat PreviewFormat(TBMPOptions* options) {
    auto* bitmap = dynamic_cast<TBitmap*>(options->ImageFiltered1()->Picture()->Graphic());
    return bitmap == nullptr ? pfCustom : bitmap->PixelFormat();
}

TEST_F(ExportOptions, BitmapDepthAndBlackAndWhiteComeFromTheForm) {
    TBMPExportFormat format;
    format.SetPanel(panel);
    // Options(false) only looks for the form; EnsureOptions makes it once and gives it a back link
    // to the format.
    EXPECT_EQ(format.Options(false), nullptr) << "none until asked for";
    TBMPOptions* options = format.EnsureOptions();
    ASSERT_EQ(format.Options(false), options);
    EXPECT_EQ(options->ExportFormat, &format);
    EXPECT_EQ(options->CBColors()->ItemIndex(), 0) << "the form starts at Default";
    // The format reads the combo even while the form is hidden: entry 3 gives pf8bit, entry 2
    // gives pf4bit and entry 0 (Default) gives pfDevice.
    options->CBColors()->SetItemIndex(3);
    EXPECT_EQ(format.Bitmap()->PixelFormat(), pf8bit);

    options->Show();
    // Showing the form resets the combo to Default, even though entry 3 was set before.
    EXPECT_EQ(options->CBColors()->ItemIndex(), 0) << "showing chooses Default";
    edtest::ChooseItem(options->CBColors(), 2);
    EXPECT_EQ(format.Bitmap()->PixelFormat(), pf4bit);
    EXPECT_EQ(PreviewFormat(options), pf4bit) << "the preview follows the choice";

    // Ticking the box disables the depth choice and forces pf1bit in both the export and the
    // preview.
    edtest::ClickControl(options->CBMono());
    EXPECT_FALSE(options->CBColors()->Enabled());
    EXPECT_EQ(format.Bitmap()->PixelFormat(), pf1bit) << "the depth chosen is not used";
    EXPECT_EQ(PreviewFormat(options), pf1bit) << "the preview in black and white";
    EXPECT_EQ(PreviewPixel(options, 10, 10), clBlack) << "red is dark";
    EXPECT_EQ(PreviewPixel(options, 150, 10), clWhite);
    edtest::Shoot(options, "export-bitmap-options-mono");
    // Unticking brings back the depth still held in the combo, pf4bit.
    edtest::ClickControl(options->CBMono());
    EXPECT_TRUE(options->CBColors()->Enabled());
    EXPECT_EQ(format.Bitmap()->PixelFormat(), pf4bit);

    // Each show resets the choice, so a hidden and re-shown form exports at pfDevice again.
    options->Hide();
    options->Show();
    EXPECT_EQ(options->CBColors()->ItemIndex(), 0) << "a second show resets the colours";
    EXPECT_EQ(format.Bitmap()->PixelFormat(), pfDevice);
}

// "Filters..." edits the format's filters on the unfiltered chart; after OK the preview and the
// export show them.
TEST_F(ExportOptions, FiltersButtonEditsTheFiltersOnTheUnfilteredChart) {
    TBMPExportFormat format;
    format.SetPanel(panel);
    TBMPOptions* options = format.EnsureOptions();
    options->Show();
    ASSERT_EQ(PreviewPixel(options, 10, 10), clRed);
    std::vector<TColor> sources;
    // Only the filters editor reacts. The hook records the pixel at (10, 10) of its source, adds
    // an invert filter only while there is none, and confirms with OK.
    const TModalHook old = SetModalHook([&](TCustomForm* form) {
        auto* editor = dynamic_cast<TFiltersEditor*>(form);
        if (editor == nullptr)
            return;
        auto* source = dynamic_cast<TBitmap*>(editor->SourceGraphic);
        sources.push_back(source == nullptr ? clNone : source->Canvas()->Pixel(10, 10));
        if (format.Filters()->Count() == 0)
            editor->AddFilter(TInvertFilter::StaticClass());
        editor->SetModalResult(mrOk);
    });
    auto* button = dynamic_cast<TButton*>(options->FindComponent("Button1"));
    ASSERT_NE(button, nullptr);
    edtest::ClickControl(button);
    // Inverting gives the complements: red becomes aqua and white becomes black.
    EXPECT_EQ(PreviewPixel(options, 10, 10), clAqua) << "the preview changes after OK";
    EXPECT_EQ(PreviewPixel(options, 150, 10), clBlack);
    EXPECT_EQ(format.Bitmap()->Canvas()->Pixel(10, 10), clAqua) << "the export applies them";
    edtest::ClickControl(button);
    SetModalHook(old);
    // The editor opened a second time, after the filter was added, still saw red, so it is given
    // the chart without its filters.
    EXPECT_EQ(sources, (std::vector<TColor>{clRed, clRed}))
        << "the editor works on the chart unfiltered";
    edtest::Shoot(options, "export-bitmap-options");
}

TEST_F(ExportOptions, MetafileKindIsTheEnhancedBox) {
    TEMFExportFormat format;
    format.SetPanel(panel);
    // Starting at 2 stands for two entries taken by other formats. The metafile then takes 3 (EMF)
    // and 4 (WMF) and leaves the counter at 4.
    int counter = 2;
    EXPECT_EQ(format.Options(false), nullptr);
    format.ReserveFilterIndex(counter);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(format.FilterIndex(), 3);
    // Choosing entry 4 makes the options form and unticks its box, which selects WMF.
    ASSERT_TRUE(format.WantsFilterIndex(4));
    auto* options = dynamic_cast<TEMFOptions*>(format.Options(false));
    ASSERT_NE(options, nullptr) << "the choice is kept in the form it makes";
    EXPECT_EQ(format.Options(true), options) << "made once";
    EXPECT_FALSE(options->CBEnhanced()->Checked()) << "the form shows the kind chosen";
    options->Show();
    // Ticking the box switches to EMF, but the reserved index stays 3 whichever kind is chosen.
    edtest::ClickControl(options->CBEnhanced());
    EXPECT_EQ(format.FileExtension(), "emf");
    EXPECT_EQ(format.FilterIndex(), 3);
    edtest::ClickControl(options->CBEnhanced());
    EXPECT_EQ(format.FileExtension(), "wmf");
    TMemoryStream wmf;
    format.SaveToStream(wmf);
    ASSERT_GT(wmf.Size(), 4);
    const auto* bytes = static_cast<const std::uint8_t*>(wmf.Memory());
    EXPECT_EQ(bytes[0], 0xD7) << "a placeable Windows metafile";
    EXPECT_EQ(bytes[3], 0x9A);
    // Choosing the EMF entry after a WMF save ticks the box again.
    ASSERT_TRUE(format.WantsFilterIndex(3));
    EXPECT_TRUE(options->CBEnhanced()->Checked()) << "the enhanced entry ticks the box";
    edtest::Shoot(options, "export-metafile-options");
}

} // namespace
