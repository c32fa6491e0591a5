// Tool-bar geometry: rows, wrapping, the chevron, columns, automatic size and style, text
// options, and the control list in form descriptions.
#include "ToolbarTestSupport.h"

#include "controls/buttons/FrButton.h"
#include "controls/toolbar/FrSpacer.h"
#include "controls/toolbar/FrToolbarPopupButton.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Themes.h"
#include "platform/rtl/Streams.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ToolBar.h"
#include "tests/controls/support/PaintedRegion.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QWidget>

namespace {

using namespace toolbartest;

class FrToolbarTest : public ToolbarFixture {};

TEST_F(FrToolbarTest, OneRowOfButtons) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* b[3] = {AddButton(bar), AddButton(bar), AddButton(bar)};
    EXPECT_EQ(bar->Height(), 29); // 25 + 2 x 2
    EXPECT_EQ(bar->Width(), form->ClientWidth());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b[i]->BoundsRect(), Bounds(4 + 25 * i, 2, 25, 25)) << i;
    // The default frame: a groove on the top side only.
    const QImage image = Picture(form, bar);
    EXPECT_EQ(At(image, 50, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(image, 50, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(image, 0, 20), ColorToRGB(clBtnFace));
}

// A control that mirrors its layout is placed from the bar's right edge; the bar lays its
// controls out again when its own mode changes, also when it takes the change from its parent.
TEST_F(FrToolbarTest, RightToLeftControlsArePlacedFromTheRightEdge) {
    TFrToolbar* bar = MakeToolbar();
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 200, 32);
    bar->SetShowButtonCaptions(true); // digits, narrower than the buttons, for the picture
    TFrToolButton* b[3] = {AddButton(bar), AddButton(bar), AddButton(bar)};
    for (int i = 0; i < 3; ++i)
        b[i]->SetCaption(std::to_string(i + 1));
    auto lefts = [&] { return std::vector<int>{b[0]->Left(), b[1]->Left(), b[2]->Left()}; };
    EXPECT_EQ(lefts(), (std::vector<int>{4, 29, 54}));
    bar->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(lefts(), (std::vector<int>{200 - 25 - 4, 200 - 25 - 29, 200 - 25 - 54}));
    EXPECT_EQ(b[0]->Top(), 2);
    // A control reading right to left without mirroring keeps its place from the left.
    b[1]->SetBiDiMode(bdRightToLeftReadingOnly);
    bar->PositionControls();
    EXPECT_EQ(lefts(), (std::vector<int>{171, 29, 121}));
    b[1]->SetParentBiDiMode(true);

    bar->SetParentBiDiMode(true); // the form's: left to right
    EXPECT_EQ(lefts(), (std::vector<int>{4, 29, 54}));
    form->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(lefts(), (std::vector<int>{171, 146, 121}));
    // Rows wrap as before, each from the right edge.
    bar->SetWidth(70);
    EXPECT_EQ(b[1]->BoundsRect(), Bounds(70 - 25 - 29, 2, 25, 25));
    EXPECT_EQ(b[2]->BoundsRect(), Bounds(70 - 25 - 4, 27, 25, 25));
    controlstest::SnapshotOf(Picture(form, bar));
}

// With the theme service on, a vsWinXP bar shows the theme's rebar background over its whole
// client area: no divider groove, no tiled Background. Other looks keep the panel's painting.
TEST_F(FrToolbarTest, ThemedBarDrawsTheRebarBackground) {
    TFrToolbar* bar = MakeToolbar();
    TBitmap tile(4, 4, pfDevice);
    tile.Canvas()->Brush()->SetColor(clRed);
    tile.Canvas()->FillRect(Rect(0, 0, 4, 4));
    bar->SetBackground(&tile);
    const bool was = SetThemeServicesEnabled(true);
    const QImage themed = Picture(form, bar);
    bar->SetVisualStyle(vsClassic);
    const QImage classic = Picture(form, bar);
    SetThemeServicesEnabled(was);
    controlstest::SnapshotOf(themed, "-themed");

    TColor top = clNone, bottom = clNone;
    SetThemeServicesEnabled(true);
    ASSERT_TRUE(GetThemeColor(tcRebar, RP_BACKGROUND, 0, TMT_GRADIENTCOLOR1, top));
    ASSERT_TRUE(GetThemeColor(tcRebar, RP_BACKGROUND, 0, TMT_GRADIENTCOLOR2, bottom));
    SetThemeServicesEnabled(was);
    const int last = bar->Height() - 1;
    for (int x : {0, 50, bar->Width() - 1}) {
        SCOPED_TRACE(x);
        EXPECT_NE(At(themed, x, 0), ColorToRGB(clBtnShadow)); // no groove
        EXPECT_NE(At(themed, x, 5), ColorToRGB(clRed));       // no tiles
        // From the light colour at the top towards the darker one at the bottom.
        EXPECT_EQ(At(themed, x, 0), At(themed, 0, 0));
        EXPECT_EQ(At(themed, x, last), At(themed, 0, last));
    }
    const auto brightness = [](TColor c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    EXPECT_GT(brightness(At(themed, 50, 0)), brightness(At(themed, 50, last)));
    EXPECT_LE(brightness(At(themed, 50, 0)), brightness(ColorToRGB(top)));
    EXPECT_GE(brightness(At(themed, 50, last)), brightness(ColorToRGB(bottom)));
    EXPECT_EQ(At(classic, 50, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(classic, 50, 5), ColorToRGB(clRed));
}

TEST_F(FrToolbarTest, ControlsWrapIntoRowsAndTheBarGrows) {
    TFrToolbar* bar = MakeToolbar();
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 100, 32);
    TFrToolButton* b[4] = {AddButton(bar), AddButton(bar), AddButton(bar), AddButton(bar)};
    EXPECT_EQ(b[2]->BoundsRect(), Bounds(54, 2, 25, 25));
    EXPECT_EQ(b[3]->BoundsRect(), Bounds(4, 27, 25, 25));
    EXPECT_EQ(bar->Height(), 54);
    // An invisible control takes no room.
    b[1]->SetVisible(false);
    EXPECT_EQ(b[2]->Left(), 29);
    EXPECT_EQ(b[3]->BoundsRect(), Bounds(54, 2, 25, 25));
    EXPECT_EQ(bar->Height(), 29);
}

TEST_F(FrToolbarTest, FirstControlNeverWraps) {
    TFrToolbar* bar = MakeToolbar();
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 60, 32);
    auto* wide = new TFrButton(form);
    wide->SetBounds(0, 0, 120, 25);
    wide->SetParent(bar);
    TFrToolButton* next = AddButton(bar);
    EXPECT_EQ(wide->BoundsRect(), Bounds(4, 2, 120, 25));
    EXPECT_EQ(next->BoundsRect(), Bounds(4, 27, 25, 25));
    // Controls of other heights are centred on the row.
    auto* spacer = new TFrSpacer(form);
    spacer->SetHeight(11);
    spacer->SetParent(bar);
    EXPECT_EQ(spacer->Top(), 27 + 12 - 5);
}

TEST_F(FrToolbarTest, WithoutWrappingTheChevronShowsOnceControlsAreCutOff) {
    TFrToolbar* bar = MakeToolbar();
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 100, 32);
    bar->SetWrapControls(false);
    for (int i = 0; i < 3; ++i)
        AddButton(bar);
    EXPECT_FALSE(bar->ChevronShown());
    TFrToolButton* fourth = AddButton(bar);
    bar->PositionControls(); // the chevron looks at where the last control ended up
    EXPECT_EQ(fourth->Left(), 79);
    ASSERT_TRUE(bar->ChevronShown());
    ASSERT_NE(bar->Chevron(), nullptr);
    EXPECT_EQ(bar->Chevron()->BoundsRect(), Bounds(86, 0, 14, bar->Height()));
    EXPECT_TRUE(bar->Chevron()->Visible());
    EXPECT_EQ(bar->Height(), 29);
    bar->SetWidth(200);
    bar->PositionControls();
    EXPECT_FALSE(bar->ChevronShown());
    EXPECT_FALSE(bar->Chevron()->Visible());
}

// A bar that wraps shows no chevron: switching wrapping on takes away the one it showed, and the
// control it stood for goes to the next row.
TEST_F(FrToolbarTest, SwitchingWrappingOnHidesTheChevron) {
    TFrToolbar* bar = MakeToolbar();
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 100, 32);
    bar->SetWrapControls(false);
    TFrToolButton* fourth = nullptr;
    for (int i = 0; i < 4; ++i)
        fourth = AddButton(bar);
    bar->PositionControls();
    ASSERT_TRUE(bar->ChevronShown());
    bar->SetWrapControls(true);
    EXPECT_FALSE(bar->ChevronShown());
    ASSERT_NE(bar->Chevron(), nullptr);
    EXPECT_FALSE(bar->Chevron()->Visible());
    EXPECT_EQ(fourth->Left(), 4);
    EXPECT_EQ(fourth->Top(), 27); // row 2: 25 + 2
}

// While the bar is being designed its invisible controls are laid out as well, and the chevron,
// though shown by the layout, does not appear.
TEST_F(FrToolbarTest, DesignedBarLaysOutEveryControlAndHidesItsChevron) {
    for (const bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "designing" : "at run time");
        TFrToolbar* bar = MakeToolbar();
        bar->SetDesigning(designing);
        bar->SetAlign(alNone);
        bar->SetBounds(0, 0, 100, 32);
        bar->SetWrapControls(false);
        TFrToolButton* b[4] = {AddButton(bar), AddButton(bar), AddButton(bar), AddButton(bar)};
        for (TFrToolButton* button : b)
            button->SetWidth(40);
        b[1]->SetVisible(false);
        bar->PositionControls();
        EXPECT_EQ(b[2]->Left(), designing ? 84 : 44);
        EXPECT_EQ(b[3]->Left(), designing ? 124 : 84);
        ASSERT_TRUE(bar->ChevronShown());
        ASSERT_NE(bar->Chevron(), nullptr);
        EXPECT_TRUE(bar->Chevron()->Visible());
        EXPECT_EQ(bar->Chevron()->Handle()->isVisibleTo(bar->Handle()), !designing);
        const QImage image = Picture(form, bar);
        // The chevron's frame on the bar only at run time.
        EXPECT_EQ(At(image, 86, 10) == ColorToRGB(bar->Chevron()->FrameColor()), !designing);
        bar->Free();
    }
}

// A horizontal bar that shows its chevron repaints, on a resize, a strip as wide as the chevron
// inside its right edge (the chevron moves with the edge); without the chevron one pixel.
TEST_F(FrToolbarTest, ResizeRepaintsTheChevronsWidthAtTheRightEdge) {
    form->Handle()->show(); // only a window on the screen is painted
    TFrToolbar* bar = MakeToolbar();
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 100, 32);
    bar->SetWrapControls(false);
    for (int i = 0; i < 4; ++i)
        AddButton(bar);
    bar->PositionControls();
    ASSERT_TRUE(bar->ChevronShown());
    ASSERT_FALSE(bar->FullRepaint());
    QApplication::processEvents();
    const int h = bar->Height();
    {
        controlstest::PaintedRegion painted(bar->Handle());
        bar->SetWidth(95);
        QApplication::processEvents();
        ASSERT_TRUE(bar->ChevronShown());
        // The chevron's window covers most of the strip and paints itself.
        const TRect chevron = bar->Chevron()->BoundsRect();
        EXPECT_EQ(painted.Painted,
                  QRegion(80, 0, 15, h) -
                      QRegion(chevron.Left, chevron.Top, chevron.Width(), chevron.Height()));
    }
    bar->SetWrapControls(true);
    bar->SetWidth(130); // one row: the buttons stay where they are from here on
    QApplication::processEvents();
    ASSERT_FALSE(bar->ChevronShown());
    controlstest::PaintedRegion painted(bar->Handle());
    bar->SetWidth(140);
    QApplication::processEvents();
    EXPECT_EQ(painted.Painted, QRegion(129, 0, 11, bar->Height()));
}

TEST_F(FrToolbarTest, VerticalBarStacksColumns) {
    TFrToolbar* bar = MakeToolbar();
    bar->SetAlign(alLeft);
    bar->SetOrientation(orVertical);
    EXPECT_EQ(bar->BorderSides(), TSides{sdLeft});
    form->SetClientHeight(80);
    for (int i = 0; i < 4; ++i)
        AddButton(bar);
    EXPECT_EQ(bar->Width(), 54); // 25 x 2 + 2 + 2
    EXPECT_EQ(bar->ToolbarControls().Items(3).Control->BoundsRect(), Bounds(29, 29, 25, 25));
}

TEST_F(FrToolbarTest, TextOptionsSetButtonSizesAndLayout) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* b = AddButton(bar);
    b->SetCaption("Назад");
    bar->SetTextOptions(ttoShowTextLabels);
    EXPECT_EQ(bar->ButtonLayout(), blGlyphTop);
    EXPECT_TRUE(bar->ShowButtonCaptions());
    EXPECT_EQ(bar->RowHeight(), 40);
    EXPECT_EQ(b->Layout(), blGlyphTop);
    EXPECT_TRUE(b->ShowCaption());
    EXPECT_EQ(b->Height(), 40);
    EXPECT_GE(b->Width(), 60);
    EXPECT_EQ(bar->TextOptions(), ttoShowTextLabels);
    bar->SetButtonWidth(30);
    EXPECT_EQ(bar->TextOptions(), ttoCustom);
}

TEST_F(FrToolbarTest, NoAutomaticSizeOnAPlatformToolBar) {
    auto* host = Make<TToolBar>();
    auto* bar = new TFrToolbar(form);
    bar->SetParent(host);
    EXPECT_FALSE(bar->AutoResize());
    bar->SetAutoResize(true);
    EXPECT_FALSE(bar->AutoResize());
}

TEST_F(FrToolbarTest, DescriptionListsControlsByNameAndDropsStrangers) {
    const char* text = R"(object ToolForm: TForm
  Width = 300
  Height = 200
  object tbHistory: TFrToolbar
    Left = 0
    Top = 0
    Width = 300
    Height = 29
    BorderInner = fsNone
    BorderOuter = fsGroove
    BorderSides = [sdTop]
    BorderWidth = 0
    ToolbarControls = (
      btnForward
      btnBack
      btnOutside)
    object btnBack: TFrToolButton
      Left = 0
      Top = 0
    end
    object btnForward: TFrToolButton
      Left = 0
      Top = 0
    end
    object spGap: TFrSpacer
      Left = 0
      Top = 0
    end
  end
  object btnOutside: TFrButton
    Left = 0
    Top = 100
  end
end
)";
    auto* f = new TForm(nullptr);
    ReadComponentDescription(text, f);
    auto* bar = static_cast<TFrToolbar*>(f->FindComponent("tbHistory"));
    ASSERT_NE(bar, nullptr);
    const TFrToolbarControlList& list = bar->ToolbarControls();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0).Name, "btnForward");
    EXPECT_EQ(list.Items(1).Name, "btnBack");
    EXPECT_EQ(list.Items(2).Name, "spGap"); // appended once a stranger was dropped
    EXPECT_EQ(list.Items(0).Control->Left(), 4);
    EXPECT_EQ(list.Items(1).Control->Left(), 29);
    EXPECT_EQ(list.Items(2).Control->Left(), 54);
    const std::string written = ComponentToText(f);
    EXPECT_NE(written.find("ToolbarControls"), std::string::npos) << written;
    auto* again = new TForm(nullptr);
    ReadComponentDescription(written, again);
    EXPECT_EQ(ComponentToText(again), written);
    const TFrToolbarControlList& reread =
        static_cast<TFrToolbar*>(again->FindComponent("tbHistory"))->ToolbarControls();
    ASSERT_EQ(reread.Count(), 3);
    EXPECT_EQ(reread.Items(0).Name, "btnForward");
    EXPECT_EQ(reread.Items(2).Name, "spGap");
    again->Free();
    f->Free();
}

// The list is written with the controls' names as they are when the form is written: a button
// named only after it joined the bar, and one renamed since, keep their places; a button without
// a name is left out of the list and still laid out after the others. Both description forms.
TEST_F(FrToolbarTest, ListedControlsKeepTheirPlacesUnderNamesGivenLate) {
    auto* f = new TForm(nullptr);
    f->SetName("ToolForm");
    f->SetBounds(0, 0, 400, 200);
    auto* bar = new TFrToolbar(f);
    bar->SetName("tbMain");
    bar->SetParent(f);
    auto add = [&](const char* name) {
        auto* b = new TFrToolButton(f);
        if (name != nullptr)
            b->SetName(name);
        b->SetParent(bar);
        return b;
    };
    add("btnFirst")->SetName("btnRenamed");
    add(nullptr);
    add(nullptr)->SetName("btnLate");
    add("btnLast");
    std::string text;
    ASSERT_NO_THROW(text = ComponentToText(f));
    EXPECT_NE(
        text.find("ToolbarControls = (\r\n      btnRenamed\r\n      btnLate\r\n      btnLast)"),
        std::string::npos)
        << text;
    TMemoryStream stream;
    WriteComponentToStream(stream, f);
    const std::string binary(reinterpret_cast<const char*>(stream.Memory()),
                             static_cast<size_t>(stream.Size()));
    for (const std::string& bytes : {text, binary}) {
        SCOPED_TRACE(&bytes == &text ? "text" : "binary");
        auto* read = new TForm(nullptr);
        ReadComponentDescription(bytes, read);
        auto* readBar = static_cast<TFrToolbar*>(read->FindComponent("tbMain"));
        ASSERT_NE(readBar, nullptr);
        const TFrToolbarControlList& list = readBar->ToolbarControls();
        ASSERT_EQ(list.Count(), 4);
        EXPECT_EQ(list.EntryName(0), "btnRenamed");
        EXPECT_EQ(list.EntryName(1), "btnLate");
        EXPECT_EQ(list.EntryName(2), "btnLast");
        EXPECT_EQ(list.EntryName(3), "");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(list.Items(i).Control->Left(), 4 + 25 * i) << i;
        read->Free();
    }
    f->Free();
}

// The bar lays its controls out again when one of them changes size: set by code, or measured
// by an auto-sized label once it is read (stored 120 pixels wide, its caption needs fewer), so
// that what follows it closes up to it, as it does when the bar is read again.
TEST_F(FrToolbarTest, AControlThatChangesSizeMovesThoseAfterIt) {
    TFrToolbar* bar = MakeToolbar();
    TFrToolButton* first = AddButton(bar);
    TFrToolButton* second = AddButton(bar);
    ASSERT_EQ(second->Left(), 29);
    first->SetWidth(60);
    EXPECT_EQ(second->Left(), 64);
    first->SetWidth(10);
    EXPECT_EQ(second->Left(), 14);

    RegisterClasses<TLabel>();
    const char* text = R"(object LabelForm: TForm
  Width = 400
  Height = 200
  object tbBottom: TFrToolbar
    Left = 0
    Top = 0
    Width = 400
    Height = 29
    BorderInner = fsNone
    BorderOuter = fsGroove
    BorderSides = [sdBottom]
    BorderWidth = 0
    object lbPage: TLabel
      Left = 4
      Top = 6
      Width = 120
      Height = 13
      Caption = 'Page'
    end
    object spGap: TFrSpacer
      Left = 0
      Top = 0
      Width = 24
    end
  end
end
)";
    auto* f = new TForm(nullptr);
    ReadComponentDescription(text, f);
    auto* label = static_cast<TControl*>(f->FindComponent("lbPage"));
    auto* gap = static_cast<TControl*>(f->FindComponent("spGap"));
    ASSERT_TRUE(label != nullptr && gap != nullptr);
    EXPECT_LT(label->Width(), 120) << "the label measures its caption once read";
    EXPECT_EQ(gap->Left(), label->Left() + label->Width());
    auto* again = new TForm(nullptr);
    ReadComponentDescription(ComponentToText(f), again);
    EXPECT_EQ(static_cast<TControl*>(again->FindComponent("spGap"))->Left(), gap->Left());
    again->Free();
    f->Free();
}

// A named tool bar of its own on `form`, which owns it.
TFrToolbar* NamedBar(TForm* form, const char* name) {
    auto* bar = new TFrToolbar(form);
    bar->SetName(name);
    bar->SetParent(form);
    return bar;
}

// Once a customisation text is changed the nine are written, an emptied one included, and come
// back in the text and the binary form; unchanged, none is written.
TEST_F(FrToolbarTest, EmptiedCustomisationTextsComeBack) {
    auto* f = new TForm(nullptr);
    f->SetName("ToolForm");
    TFrToolbar* bar = NamedBar(f, "tbMain");
    EXPECT_EQ(ComponentToText(f).find("CustomizeCaptions"), std::string::npos);
    ASSERT_NE(GetPropValue(bar, "CustomizeCaptions.Title"), "");
    SetPropValue(bar, "CustomizeCaptions.Title", "");
    SetPropValue(bar, "CustomizeCaptions.Close", "Закрыть");
    const std::string text = ComponentToText(f);
    EXPECT_NE(text.find("CustomizeCaptions.Title = ''"), std::string::npos) << text;
    for (bool binary : {false, true}) {
        auto* read = new TForm(nullptr);
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read);
        TComponent* readBar = read->FindComponent("tbMain");
        ASSERT_NE(readBar, nullptr);
        EXPECT_EQ(GetPropValue(readBar, "CustomizeCaptions.Title"), "") << binary;
        EXPECT_EQ(GetPropValue(readBar, "CustomizeCaptions.Close"), "Закрыть") << binary;
        EXPECT_EQ(GetPropValue(readBar, "CustomizeCaptions.Hint"),
                  GetPropValue(bar, "CustomizeCaptions.Hint"));
        read->Free();
    }
    f->Free();
}

// A bar that follows its alignment writes the borders the alignment gave it (they are always
// stored) and not AutoStyle (stored by its default); read back, those borders do not turn
// AutoStyle off. A border set in code does, and that comes back too.
TEST_F(FrToolbarTest, AutoStyleComesBackWithTheBordersItGave) {
    auto* f = new TForm(nullptr);
    f->SetName("ToolForm");
    TFrToolbar* bar = NamedBar(f, "tbBottom");
    bar->SetAlign(alBottom);
    ASSERT_EQ(bar->BorderSides(), TSides{sdBottom});
    TFrToolbar* custom = NamedBar(f, "tbCustom");
    custom->SetBorderSides(TSides{sdLeft, sdRight});
    ASSERT_FALSE(custom->AutoStyle());
    const std::string text = ComponentToText(f);
    auto* read = new TForm(nullptr);
    ReadComponentDescription(text, read);
    auto* bottom = static_cast<TFrToolbar*>(read->FindComponent("tbBottom"));
    auto* customRead = static_cast<TFrToolbar*>(read->FindComponent("tbCustom"));
    ASSERT_TRUE(bottom != nullptr && customRead != nullptr);
    EXPECT_TRUE(bottom->AutoStyle());
    EXPECT_EQ(bottom->BorderSides(), TSides{sdBottom});
    EXPECT_FALSE(customRead->AutoStyle());
    EXPECT_EQ(customRead->BorderSides(), (TSides{sdLeft, sdRight}));
    EXPECT_EQ(ComponentToText(read), text);
    read->Free();
    f->Free();
}

// The bar's setters keep their rules for a caller that holds it as a panel or a control: a new
// look is told to the buttons that follow the bar, a border set to a new value ends AutoStyle,
// and a new alignment gives the alignment's borders and the bar's 32-pixel size.
TEST_F(FrToolbarTest, SettersKeepTheirRulesForEveryCaller) {
    const struct {
        const char* name;
        std::function<void(TFrCustomPanel*)> set;
        std::function<bool(TFrToolbar*, TFrToolButton*)> holds;
    } cases[] = {
        {"VisualStyle", [](TFrCustomPanel* p) { p->SetVisualStyle(vsGradient); },
         [](TFrToolbar*, TFrToolButton* b) { return b->VisualStyle() == vsGradient; }},
        {"GradientColorStyle", [](TFrCustomPanel* p) { p->SetGradientColorStyle(gcsMSOffice); },
         [](TFrToolbar*, TFrToolButton* b) { return b->GradientColorStyle() == gcsMSOffice; }},
        {"BorderInner", [](TFrCustomPanel* p) { p->SetBorderInner(fsLowered); },
         [](TFrToolbar* t, TFrToolButton*) {
             return !t->AutoStyle() && t->BorderInner() == fsLowered;
         }},
        {"BorderOuter", [](TFrCustomPanel* p) { p->SetBorderOuter(fsRaised); },
         [](TFrToolbar* t, TFrToolButton*) {
             return !t->AutoStyle() && t->BorderOuter() == fsRaised;
         }},
        {"BorderSides", [](TFrCustomPanel* p) { p->SetBorderSides(TSides{sdLeft}); },
         [](TFrToolbar* t, TFrToolButton*) {
             return !t->AutoStyle() && t->BorderSides() == TSides{sdLeft};
         }},
        {"Align bottom", [](TFrCustomPanel* p) { static_cast<TControl*>(p)->SetAlign(alBottom); },
         [](TFrToolbar* t, TFrToolButton*) {
             return t->AutoStyle() && t->BorderSides() == TSides{sdBottom};
         }},
    };
    for (const auto& c : cases) {
        TFrToolbar* bar = MakeToolbar();
        TFrToolButton* b = AddButton(bar);
        ASSERT_FALSE(c.holds(bar, b)) << c.name;
        c.set(bar);
        EXPECT_TRUE(c.holds(bar, b)) << c.name;
        bar->Free();
    }
    // Aligned to the left with nothing to lay out, the bar takes its 32-pixel width.
    TFrToolbar* empty = MakeToolbar();
    ASSERT_NE(empty->Width(), 32);
    static_cast<TControl*>(empty)->SetAlign(alLeft);
    EXPECT_EQ(empty->BorderSides(), TSides{sdLeft});
    EXPECT_EQ(empty->Width(), 32);
}

// A description gives a bar's size before its alignment (as the program's own do), and
// AutoResize after it: a bar that does not size itself keeps the size it was given, in the text
// and the binary form.
TEST_F(FrToolbarTest, ABarThatDoesNotSizeItselfKeepsItsStoredSize) {
    const std::string text = R"(object ToolForm: TForm
  Width = 400
  Height = 300
  object tbBottom: TFrToolbar
    Left = 0
    Top = 250
    Width = 400
    Height = 50
    Align = alBottom
    AutoResize = False
    BorderInner = fsNone
    BorderOuter = fsGroove
    BorderSides = [sdBottom]
    BorderWidth = 0
  end
  object tbLeft: TFrToolbar
    Left = 0
    Top = 50
    Width = 60
    Height = 200
    Align = alLeft
    AutoResize = False
    BorderInner = fsNone
    BorderOuter = fsGroove
    BorderSides = [sdLeft]
    BorderWidth = 0
  end
end
)";
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        auto* read = new TForm(nullptr);
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read);
        auto* bottom = static_cast<TFrToolbar*>(read->FindComponent("tbBottom"));
        auto* left = static_cast<TFrToolbar*>(read->FindComponent("tbLeft"));
        ASSERT_TRUE(bottom != nullptr && left != nullptr);
        EXPECT_FALSE(bottom->AutoResize());
        EXPECT_EQ(bottom->Height(), 50);
        EXPECT_EQ(left->Width(), 60);
        // The alignment's auto style stands.
        EXPECT_EQ(left->BorderSides(), TSides{sdLeft});
        read->Free();
    }
}

} // namespace
