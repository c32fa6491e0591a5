// The series pointer editor: 3D offered only where the chart can draw it, hiding the pointer
// greys its shape controls, the "Default" box and the colours it ties together, every control
// going to the pointer or the series at once while opening writes nothing, the pattern, border,
// gradient and shadow editors it opens, the samples of the style list, and the callout dialog.

#include "chart/control/Chart.h"
#include "chart/core/MarksCallout.h"
#include "chart/draw/ChartBrush.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/PlotCanvas3D.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/ButtonPen.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/PointerEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "platform/stdctrls/TrackBar.h"
#include "platform/stdctrls/UpDown.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <Qt>

#include <memory>
#include <sstream>
#include <string>

namespace {

using edtest::Part;

// A canvas that draws spheres and other true solids.
class TTrue3DCanvas : public TPlotCanvas3D {
public:
    // Returning true is what the editor reads, so circles also count as solids that can take the
    // 3D box.
    bool RendersTrue3D() override { return true; }
};

// Every setting of a pointer (and of the series that owns it), for comparing whole.
std::string Describe(const TSeriesPointer& p, const TCustomSeries* series = nullptr) {
    // Collects every pointer setting into one string, plus the series' ColorEachPoint and
    // TreatNulls when a series is given. Equality then checks the whole state, and a failure
    // prints what differed.
    std::ostringstream s;
    s << "visible " << p.Visible() << " style " << int(p.Style()) << " size " << p.HorizSize()
      << 'x' << p.VertSize() << " 3d " << p.Draw3D() << " dark " << p.Dark3D() << " inflate "
      << p.InflateMargins() << " transparency " << int(p.Transparency()) << " brush "
      << p.Brush()->Color() << '/' << int(p.Brush()->Style()) << " pen " << p.Pen()->Color() << '/'
      << p.Pen()->Visible() << '/' << p.Pen()->Width() << '/' << int(p.Pen()->Style())
      << " gradient " << p.Gradient()->Visible() << '/' << p.Gradient()->StartColor() << '/'
      << p.Gradient()->EndColor() << '/' << int(p.Gradient()->Direction()) << " shadow "
      << p.Shadow()->Visible() << '/' << p.Shadow()->HorizSize() << '/' << p.Shadow()->VertSize()
      << '/' << p.Shadow()->Color();
    if (series != nullptr)
        s << " each " << series->ColorEachPoint() << " nulls " << int(series->TreatNulls());
    return s.str();
}

// Each test gets a flat chart with one point series coloured RGB(200, 30, 40). TearDown frees the
// editor if one is still held, so tests that free it themselves set the field to nullptr.
class PointerEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        chart = new TChart(nullptr);
        chart->SetView3D(false);
        series = new TPointSeries(chart);
        // A distinct series colour lets SampleInk find the sample's pixels by exact match.
        series->SetSeriesColor(RGB(200, 30, 40));
        series->SetParentChart(chart);
    }
    void TearDown() override {
        if (editor != nullptr)
            editor->Free();
        chart->Free();
    }
    // The editor embedded for the series, shown.
    TSeriesPointerEditor* Open(TCustomSeries* s) {
        // The editor has no owner. Show is what makes it read the Tag and load its controls.
        editor = TCustomForm::Create<TSeriesPointerEditor>(nullptr);
        editor->SetTag(TagOf(s)); // the series' editor page hands it over in the form's Tag
        editor->Show();
        return editor;
    }
    TSeriesPointer* Pointer() const { return series->Pointer(); }

    TChart* chart = nullptr;
    TPointSeries* series = nullptr;
    TSeriesPointerEditor* editor = nullptr;
};

// Every style is chosen on each chart kind. The 3D box, and the dark box with it, is enabled only
// on a 3D chart and only for rectangle, triangle and down triangle, or for a circle when the
// canvas reports true 3D.
TEST_F(PointerEditorTest, ThreeDIsOfferedForSolidsOnA3DChartAndCirclesOnATrue3DCanvas) {
    enum Chart { Flat, Standard3D, True3D };
    for (Chart kind : {Flat, Standard3D, True3D}) {
        chart->SetView3D(kind != Flat);
        // The True3D kind comes last, so the chart stays 3D with this canvas for the part after
        // the loop.
        if (kind == True3D)
            chart->ReplaceDrawCanvas(std::make_unique<TTrue3DCanvas>());
        Open(series);
        auto* box = Part<TCheckBox>(editor, "CB3dPoint");
        auto* styles = Part<TComboBox>(editor, "CBStyle");
        for (int style = 0; style < styles->Items()->Count(); ++style) {
            edtest::ChooseItem(styles, style);
            // A style's item index equals its enum value.
            ASSERT_EQ(Pointer()->Style(), style);
            const bool solid = style == psRectangle || style == psTriangle ||
                               style == psDownTriangle || (style == psCircle && kind == True3D);
            EXPECT_EQ(box->Enabled(), kind != Flat && solid) << kind << " style " << style;
            EXPECT_EQ(Part<TCheckBox>(editor, "CBPoDark")->Enabled(), box->Enabled())
                << kind << " style " << style;
        }
        // Freed and nulled so the next pass, and TearDown, start without it.
        editor->Free();
        editor = nullptr;
    }
    // On a 3D chart the dark shading follows the 3D box.
    edtest::ChooseItem(Part<TComboBox>(Open(series), "CBStyle"), psRectangle);
    edtest::ClickControl(Part<TCheckBox>(editor, "CB3dPoint"));
    EXPECT_FALSE(Pointer()->Draw3D());
    EXPECT_FALSE(Part<TCheckBox>(editor, "CBPoDark")->Enabled());
    edtest::ClickControl(Part<TCheckBox>(editor, "CB3dPoint"));
    EXPECT_TRUE(Pointer()->Draw3D());
    EXPECT_TRUE(Part<TCheckBox>(editor, "CBPoDark")->Enabled());
    edtest::ClickControl(Part<TCheckBox>(editor, "CBPoDark"));
    EXPECT_FALSE(Pointer()->Dark3D());
}

// Clicking the draw box first hides the pointer and then shows it again. The listed shape controls
// follow visibility, while shadow, gradient, transparency and the series boxes stay enabled either
// way. The chart is 3D so that the 3D boxes can be on while visible.
TEST_F(PointerEditorTest, HidingThePointerGreysItsShapeButNotShadowGradientOrTransparency) {
    chart->SetView3D(true);
    Open(series);
    const char* shapeControls[] = {"CB3dPoint",        "CBPoDark",         "CBInflate",
                                   "SEPointHorizSize", "UDPointHorizSize", "SEPointVertSize",
                                   "UDPointVertSize",  "BPointFillColor",  "CBStyle",
                                   "BPoinPenCol",      "CBDefBrushColor"};
    const char* others[] = {"Button2", "BGradient", "TBTransp", "CBColorEach", "CBIgnoreNulls"};
    for (bool visible : {false, true}) {
        edtest::ClickControl(Part<TCheckBox>(editor, "CBDrawPoint"));
        EXPECT_EQ(Pointer()->Visible(), visible);
        for (const char* name : shapeControls)
            EXPECT_EQ(Part<TControl>(editor, name)->Enabled(), visible) << name;
        for (const char* name : others)
            EXPECT_TRUE(Part<TControl>(editor, name)->Enabled()) << name;
    }
}

// With a yellow fill and a blue border, the default box loads unticked. Ticking sets both colours
// to clDefault; unticking leaves the fill on default but makes a default border black.
TEST_F(PointerEditorTest, TheDefaultBoxTiesFillAndBorderToTheSeriesColour) {
    Pointer()->Brush()->SetColor(clYellow);
    Pointer()->Pen()->SetColor(clBlue);
    Open(series);
    auto* box = Part<TCheckBox>(editor, "CBDefBrushColor");
    EXPECT_FALSE(box->Checked());
    edtest::ClickControl(box);
    EXPECT_EQ(Pointer()->Brush()->Color(), clDefault);
    EXPECT_EQ(Pointer()->Pen()->Color(), clDefault);
    edtest::ClickControl(box);
    EXPECT_EQ(Pointer()->Pen()->Color(), clBlack) << "a default border becomes black";
    EXPECT_EQ(Pointer()->Brush()->Color(), clDefault);

    // Both default again; a fill colour chosen in the pattern editor unticks the box, which
    // turns the border black as the user's untick would.
    edtest::ClickControl(box);
    ASSERT_TRUE(box->Checked());
    // SetModalHook returns the previous hook, which is put back after the click so that later
    // modal forms are not driven by this lambda.
    TModalHook old = SetModalHook([](TCustomForm* f) {
        edtest::PickColor(RGB(0, 128, 255));
        edtest::ClickControl(Part<TButtonColor>(f, "BColor"));
        edtest::PickColor(clNone);
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    edtest::ClickControl(Part<TButton>(editor, "BPointFillColor"));
    SetModalHook(old);
    // The chosen fill reaches the brush, and the resulting untick turns the default border black.
    EXPECT_EQ(Pointer()->Brush()->Color(), RGB(0, 128, 255));
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(Pointer()->Pen()->Color(), clBlack);
}

// Loading again runs the default box's click when it turns the box over: a fill taken off the
// series colour meanwhile, with the border still on it, turns the border black.
TEST_F(PointerEditorTest, ALoadThatUnticksDefaultTurnsADefaultBorderBlack) {
    Pointer()->Brush()->SetColor(clDefault);
    Pointer()->Pen()->SetColor(clDefault);
    Open(series);
    auto* box = Part<TCheckBox>(editor, "CBDefBrushColor");
    ASSERT_TRUE(box->Checked());
    // The fill changes behind the editor. Hiding and showing reloads it, which unticks the box and
    // so runs its click.
    Pointer()->Brush()->SetColor(clYellow);
    editor->Hide();
    editor->Show();
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(Pointer()->Pen()->Color(), clBlack);
    EXPECT_EQ(Pointer()->Brush()->Color(), clYellow);
}

// A pointer of its own in the Tag is edited without the series switches; a Tag that refers to
// neither loads nothing.
TEST_F(PointerEditorTest, APointerOfItsOwnInTheTagAndATagOfAnotherKind) {
    // With the pointer itself in the Tag, Series() stays null and the per-series box is hidden,
    // yet size edits still write to the pointer.
    Pointer()->SetHorizSize(9);
    editor = TCustomForm::Create<TSeriesPointerEditor>(nullptr);
    editor->SetTag(TagOf(Pointer()));
    editor->Show();
    EXPECT_EQ(editor->Pointer(), Pointer());
    EXPECT_EQ(editor->Series(), nullptr);
    EXPECT_EQ(Part<TUpDown>(editor, "UDPointHorizSize")->Position(), 9);
    EXPECT_FALSE(Part<TCheckBox>(editor, "CBColorEach")->Visible());
    edtest::TypeInto(Part<TEdit>(editor, "SEPointHorizSize"), "4");
    EXPECT_EQ(Pointer()->HorizSize(), 4);
    editor->Free();

    // With the chart in the Tag nothing loads. This second editor is left in the fixture for
    // TearDown.
    editor = TCustomForm::Create<TSeriesPointerEditor>(nullptr);
    editor->SetTag(TagOf(chart));
    editor->Show();
    EXPECT_EQ(editor->Pointer(), nullptr);
}

// Starting from both colours on default, a lime pick is made in each editor and then cancelled.
// The brush dialog's cancel button is Button3 and the pen dialog's is BCancel, told apart by class
// name. Nothing may change, and the default box stays ticked.
TEST_F(PointerEditorTest, ACancelledPatternOrBorderEditorLeavesThePointerAsItWas) {
    Pointer()->Brush()->SetColor(clDefault);
    Pointer()->Pen()->SetColor(clDefault);
    Open(series);
    const std::string before = Describe(*Pointer(), series);
    TModalHook old = SetModalHook([](TCustomForm* f) {
        edtest::PickColor(clLime);
        edtest::ClickControl(Part<TButtonColor>(f, "BColor"));
        edtest::PickColor(clNone);
        const bool brush = f->ClassNameIs("TBrushDialog");
        edtest::ClickControl(Part<TButton>(f, brush ? "Button3" : "BCancel"));
    });
    edtest::ClickControl(Part<TButton>(editor, "BPointFillColor"));
    edtest::ClickControl(Part<TButtonPen>(editor, "BPoinPenCol"));
    SetModalHook(old);
    EXPECT_EQ(Describe(*Pointer(), series), before);
    EXPECT_TRUE(Part<TCheckBox>(editor, "CBDefBrushColor")->Checked());
}

// Choosing a navy border and pressing OK in the pen editor unticks the default box but leaves the
// fill on clDefault.
TEST_F(PointerEditorTest, ABorderChosenInThePenEditorUnticksDefault) {
    Pointer()->Brush()->SetColor(clDefault);
    Pointer()->Pen()->SetColor(clDefault);
    Open(series);
    TModalHook old = SetModalHook([](TCustomForm* f) {
        edtest::PickColor(clNavy);
        edtest::ClickControl(Part<TButtonColor>(f, "BColor"));
        edtest::PickColor(clNone);
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    edtest::ClickControl(Part<TButtonPen>(editor, "BPoinPenCol"));
    SetModalHook(old);
    EXPECT_EQ(Pointer()->Pen()->Color(), clNavy);
    EXPECT_FALSE(Part<TCheckBox>(editor, "CBDefBrushColor")->Checked());
    EXPECT_EQ(Pointer()->Brush()->Color(), clDefault) << "the fill keeps the series colour";
}

TEST_F(PointerEditorTest, EachControlGoesToThePointerOrSeriesAndOpeningWritesNothing) {
    // The starting state is a line series skipping nulls, with a visible teal diamond pointer of
    // size 7 and transparency 30. Opening must leave Describe unchanged and show those values.
    auto* line = new TLineSeries(chart);
    line->SetParentChart(chart);
    line->SetTreatNulls(tnSkip);
    line->Pointer()->SetVisible(true);
    line->Pointer()->Brush()->SetColor(clTeal);
    line->Pointer()->Pen()->SetColor(clDefault);
    line->Pointer()->SetStyle(psDiamond);
    line->Pointer()->SetHorizSize(7);
    line->Pointer()->SetTransparency(30);
    const std::string before = Describe(*line->Pointer(), line);
    // Opening twice, the second time over controls the first left set, changes nothing.
    Open(line);
    EXPECT_EQ(Describe(*line->Pointer(), line), before);
    EXPECT_EQ(Part<TComboBox>(editor, "CBStyle")->ItemIndex(), psDiamond);
    EXPECT_EQ(Part<TEdit>(editor, "SEPointHorizSize")->GetText(), "7");
    EXPECT_EQ(Part<TTrackBar>(editor, "TBTransp")->Position(), 30);
    edtest::ClickControl(Part<TCheckBox>(editor, "CBIgnoreNulls"));
    EXPECT_EQ(line->TreatNulls(), tnIgnore);
    // The series is set back behind the editor. Reloading through Hide and Show must untick the
    // box and still write nothing.
    line->SetTreatNulls(tnSkip);
    editor->Hide();
    editor->Show();
    EXPECT_EQ(Describe(*line->Pointer(), line), before);
    EXPECT_FALSE(Part<TCheckBox>(editor, "CBIgnoreNulls")->Checked());

    // Traced: horizontal becomes 12; vertical is typed as 10 then stepped down to 9; inflate
    // starts on and turns off; PageUp moves the track bar, and transparency follows its position
    // away from 30.
    edtest::TypeInto(Part<TEdit>(editor, "SEPointHorizSize"), "12");
    edtest::TypeInto(Part<TEdit>(editor, "SEPointVertSize"), "10");
    edtest::ClickUpDown(Part<TUpDown>(editor, "UDPointVertSize"), false);
    edtest::ClickControl(Part<TCheckBox>(editor, "CBInflate"));
    edtest::PressKey(Part<TTrackBar>(editor, "TBTransp"), Qt::Key_PageUp);
    edtest::ClickControl(Part<TCheckBox>(editor, "CBColorEach"));
    edtest::ClickControl(Part<TCheckBox>(editor, "CBIgnoreNulls"));
    EXPECT_EQ(line->Pointer()->HorizSize(), 12);
    EXPECT_EQ(line->Pointer()->VertSize(), 9);
    EXPECT_FALSE(line->Pointer()->InflateMargins());
    EXPECT_EQ(line->Pointer()->Transparency(), Part<TTrackBar>(editor, "TBTransp")->Position());
    EXPECT_NE(line->Pointer()->Transparency(), 30);
    EXPECT_TRUE(line->ColorEachPoint());
    EXPECT_EQ(line->TreatNulls(), tnIgnore);
    // From tnSkip a tick gives tnIgnore, and the next untick gives tnDontPaint, not the tnSkip the
    // series started with.
    edtest::ClickControl(Part<TCheckBox>(editor, "CBIgnoreNulls"));
    EXPECT_EQ(line->TreatNulls(), tnDontPaint);
}

// When the pointer disallows size changes, the size labels, edits and up-downs are hidden. Each
// pass frees the editor so that the next Open loads afresh.
TEST_F(PointerEditorTest, SizesAreHiddenWhenThePointerKeepsItsSize) {
    for (bool allow : {true, false}) {
        Pointer()->SetAllowChangeSize(allow);
        Open(series);
        for (const char* name : {"LHorizSize", "LVertSize", "SEPointHorizSize", "UDPointHorizSize",
                                 "SEPointVertSize", "UDPointVertSize"})
            EXPECT_EQ(Part<TControl>(editor, name)->Visible(), allow) << name;
        editor->Free();
        editor = nullptr;
    }
}

// For each full-gradient setting, the gradient editor shows BEnd only when the gradient is full.
// Toggling visibility and then pressing Cancel must leave the pointer unchanged.
TEST_F(PointerEditorTest, TheGradientEditorShowsTheEndColourOnlyForAFullGradient) {
    Open(series);
    for (bool full : {false, true}) {
        Pointer()->SetFullGradient(full);
        const std::string before = Describe(*Pointer(), series);
        bool opened = false;
        TModalHook old = SetModalHook([&](TCustomForm* f) {
            opened = true;
            EXPECT_EQ(Part<TControl>(f, "BEnd")->Visible(), full);
            EXPECT_TRUE(Part<TCheckBox>(f, "CBVisible")->Visible());
            edtest::ClickControl(Part<TCheckBox>(f, "CBVisible"));
            edtest::ClickControl(Part<TButton>(f, "BCancel"));
        });
        edtest::ClickControl(Part<TButton>(editor, "BGradient"));
        SetModalHook(old);
        EXPECT_TRUE(opened);
        EXPECT_EQ(Describe(*Pointer(), series), before) << "cancelled";
    }
    // The shadow editor opened by Button2 names its OK button BOK. Toggling its visibility and
    // pressing OK flips the shadow's Visible.
    TModalHook old = SetModalHook([](TCustomForm* f) {
        edtest::ClickControl(Part<TCheckBox>(f, "CBVisible"));
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
    const bool shadow = Pointer()->Shadow()->Visible();
    edtest::ClickControl(Part<TButton>(editor, "Button2"));
    SetModalHook(old);
    EXPECT_NE(Pointer()->Shadow()->Visible(), shadow);
}

// The closed style box shows the chosen style's sample: its pixels in the given colour.
int SampleInk(TSeriesPointerEditor* editor, TColor color) {
    auto* styles = Part<TComboBox>(editor, "CBStyle");
    // Pending paints finish before the grab. Only the leftmost 20 columns are scanned, and masking
    // with 0xFFFFFF compares RGB while ignoring alpha. For the series colour RGB(200, 30, 40), it
    // counts pixels exactly equal to qRgb(200, 30, 40).
    QApplication::processEvents();
    const QImage shot = styles->Handle()->grab().toImage();
    const QRgb want = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < 20 && x < shot.width(); ++x)
            count += (shot.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF);
    return count;
}

TEST_F(PointerEditorTest, StyleSamplesUseTheSeriesColourAndLineStylesDrawWithoutAPen) {
    // With fill and border on clDefault and the border hidden, every style's sample must contain
    // the series colour, and psNothing none of it. Each closed box is stacked into a 13-band strip
    // that is saved as an image.
    Pointer()->Brush()->SetColor(clDefault);
    Pointer()->Pen()->SetColor(clDefault);
    Pointer()->Pen()->SetVisible(false);
    Open(series);
    auto* styles = Part<TComboBox>(editor, "CBStyle");
    // One band per style, each the height of the combo box, on a white background.
    QImage strip(styles->Width(), styles->Height() * 13, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int style = 0; style < 13; ++style) {
        edtest::ChooseItem(styles, style);
        if (style != psNothing)
            EXPECT_GT(SampleInk(editor, series->SeriesColor()), 0) << "style " << style;
        else
            EXPECT_EQ(SampleInk(editor, series->SeriesColor()), 0);
        painter.drawImage(0, style * styles->Height(), styles->Handle()->grab().toImage());
    }
    painter.end();
    // Q4_BINARY_DIR is a path prefix fixed at build time, and the strip goes into its
    // chart-editors folder.
    SaveSnapshot(strip, std::string(Q4_BINARY_DIR "/chart-editors/pointer-styles.png"));
    edtest::ChooseItem(styles, psRectangle);
    edtest::Shoot(editor, "pointer-editor");
    // A fill of its own colours the sample.
    Pointer()->Brush()->SetColor(RGB(20, 160, 60));
    // The brush is changed on the pointer directly, so the box is invalidated for the next grab to
    // repaint with the new fill.
    styles->Invalidate();
    EXPECT_GT(SampleInk(editor, RGB(20, 160, 60)), 0);
}

TEST(CalloutPointerEditor, RunsAsTheCloseableDialogWithoutSeriesSwitches) {
    TCallout callout(nullptr);
    callout.SetStyle(psCircle);
    bool ran = false;
    // The hook checks the caption, the hidden series switches, the visible bottom panel, and a 3D
    // box that is disabled and unticked with no chart. It then picks psStar and clicks Button1.
    TModalHook old = SetModalHook([&](TCustomForm* f) {
        ran = true;
        EXPECT_EQ(f->Caption(), "Pointer");
        EXPECT_FALSE(Part<TControl>(f, "CBInflate")->Visible());
        EXPECT_FALSE(Part<TControl>(f, "CBColorEach")->Visible());
        EXPECT_FALSE(Part<TControl>(f, "CBIgnoreNulls")->Visible());
        EXPECT_TRUE(Part<TPanel>(f, "PanelBottom")->Visible());
        EXPECT_EQ(Part<TComboBox>(f, "CBStyle")->ItemIndex(), psCircle);
        EXPECT_FALSE(Part<TCheckBox>(f, "CB3dPoint")->Enabled()) << "no chart";
        EXPECT_FALSE(Part<TCheckBox>(f, "CB3dPoint")->Checked()) << "a callout starts flat";
        edtest::ChooseItem(Part<TComboBox>(f, "CBStyle"), psStar);
        edtest::Shoot(f, "pointer-callout");
        edtest::ClickControl(Part<TButton>(f, "Button1"));
    });
    // Returns true after Button1, and the style chosen in the dialog is on the callout.
    EXPECT_TRUE(RunCalloutPointerEditor(nullptr, &callout));
    SetModalHook(old);
    EXPECT_TRUE(ran);
    EXPECT_EQ(callout.Style(), psStar);
}

} // namespace
