// Values set on framed controls come back when their form is written and read again, in the
// text form and in the binary form of descriptions: the values each control's constructor does
// not start with, set to what its base class takes as the default, or to an empty text.
#include "controls/buttons/ButtonsRegistration.h"
#include "controls/buttons/FrBitBtn.h"
#include "controls/buttons/FrCheckBox.h"
#include "controls/buttons/FrDialogButtons.h"
#include "controls/buttons/GlyphButtonRegistration.h"
#include "controls/common/FrFrameController.h"
#include "controls/containers/ContainerControls.h"
#include "controls/containers/FrGroupBox.h"
#include "controls/containers/FrStatusPane.h"
#include "controls/grid/FrStringGrid.h"
#include "controls/grid/GridControls.h"
#include "controls/labels/FrLabel.h"
#include "controls/labels/FrURLLabel.h"
#include "controls/labels/LabelsRegistration.h"
#include "controls/listview/FrListView.h"
#include "controls/listview/ListViewControls.h"
#include "controls/memo/FrMemo.h"
#include "controls/memo/MemoControls.h"
#include "controls/popup/FrPopupPanel.h"
#include "controls/popup/PopupRegistration.h"
#include "controls/progress/FrProgressBar.h"
#include "controls/progress/ProgressRegistration.h"
#include "controls/splitter/FrSplitter.h"
#include "controls/splitter/SplitterRegistration.h"
#include "controls/toolbar/FrToolbar.h"
#include "controls/toolbar/FrToolbarPopupButton.h"
#include "controls/toolbar/ToolbarRegistration.h"
#include "controls/tree/FrTreeView.h"
#include "controls/tree/TreeControls.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Streams.h"
#include "platform/stdctrls/Registration.h"
#include "tests/controls/support/ControlsTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new controlstest::ApplicationEnvironment("controls-published-fonts", [] {
        RegisterStdControls();
        RegisterContainerControls();
        RegisterFramedButtons();
        RegisterGlyphButtons();
        RegisterFramedLabels();
        RegisterMemoControls();
        RegisterTreeControls();
        RegisterGridControls();
        RegisterListViewControls();
        RegisterPopupControls();
        RegisterToolbarControls();
        RegisterProgressControls();
        RegisterSplitterControls();
        RegisterClasses<TFrFrameController>();
    }));

struct Owned {
    void operator()(TForm* form) const { form->Free(); }
};
using FormPtr = std::unique_ptr<TForm, Owned>;

// A form whose colour differs from every control's own, so that a colour taken from the parent
// shows.
FormPtr NewForm() {
    FormPtr form(new TForm(nullptr));
    form->SetName("RoundTrip");
    form->SetColor(clInfoBk);
    return form;
}

template <class T> TControl* Place(TForm* form) {
    auto* control = new T(form);
    control->SetName("Probe");
    control->SetParent(form);
    return control;
}

// A tool button on a tool bar of the gradient look, which the button follows.
TControl* PlaceOnGradientBar(TForm* form) {
    auto* bar = new TFrToolbar(form);
    bar->SetName("Bar");
    bar->SetParent(form);
    bar->SetVisualStyle(vsGradient);
    auto* button = new TFrToolButton(form);
    button->SetName("Probe");
    button->SetParent(bar);
    return button;
}

// A tool button (or its popup copy) in group 1, where a button can be down.
template <class T> TControl* PlaceInGroup(TForm* form) {
    TControl* button = Place<T>(form);
    SetOrdProp(button, "GroupIndex", 1);
    return button;
}

// The form read back from its text description, or from its binary one.
FormPtr Reload(TForm* form, bool binary) {
    std::string bytes;
    if (binary) {
        TMemoryStream stream;
        WriteComponentToStream(stream, form);
        bytes.assign(reinterpret_cast<const char*>(stream.Memory()),
                     static_cast<size_t>(stream.Size()));
    } else {
        bytes = ComponentToText(form);
    }
    FormPtr back(new TForm(nullptr));
    ReadComponentDescription(bytes, back.get());
    return back;
}

struct Case {
    const char* name;
    TControl* (*place)(TForm*);
    const char* path;
    const char* value;
    // A second value the reload must also give back (what the first one brings with it).
    const char* alsoPath = nullptr;
    const char* alsoValue = nullptr;
};

const Case kCases[] = {
    // A tool button's caption is stored although its style does not set captions from names.
    {"tool button caption", &Place<TFrToolButton>, "Caption", "Назад"},
    {"popup tool button caption", &Place<TFrPopupToolButton>, "Caption", "Стереть"},
    // Down is written before GroupIndex, and a button is down only in a group.
    {"down tool button of a group", &PlaceInGroup<TFrToolButton>, "Down", "True", "GroupIndex",
     "1"},
    {"down popup tool button of a group", &PlaceInGroup<TFrPopupToolButton>, "Down", "True",
     "GroupIndex", "1"},
    // Sizes a new control does not start with, its base class's ones among them.
    {"progress bar width", &Place<TFrProgressBar>, "Width", "75"},
    {"progress bar height", &Place<TFrProgressBar>, "Height", "30"},
    {"group box height", &Place<TFrGroupBox>, "Height", "64"},
    // A framed view that takes its parent's colour keeps doing so after loading.
    {"memo parent colour", &Place<TFrMemo>, "ParentColor", "True", "Color", "clInfoBk"},
    {"tree parent colour", &Place<TFrTreeView>, "ParentColor", "True", "Color", "clInfoBk"},
    {"list parent colour", &Place<TFrListView>, "ParentColor", "True", "Color", "clInfoBk"},
    {"grid parent colour", &Place<TFrStringGrid>, "ParentColor", "True", "Color", "clInfoBk"},
    // Values the constructors do not start with: the bases' stored defaults.
    {"tree selection pen", &Place<TFrTreeView>, "SelectionPen.Color", "clBlack"},
    {"address label cursor", &Place<TFrURLLabel>, "Cursor", "0"},
    {"address label font colour", &Place<TFrURLLabel>, "Font.Color", "clWindowText"},
    {"address label font style", &Place<TFrURLLabel>, "Font.Style", "[]"},
    {"address label parent font", &Place<TFrURLLabel>, "ParentFont", "True", "Font.Style", "[]"},
    {"popup panel visible", &Place<TFrPopupPanel>, "Visible", "True"},
    {"popup panel border width", &Place<TFrPopupPanel>, "BorderWidth", "0"},
    {"popup panel outer border", &Place<TFrPopupPanel>, "BorderOuter", "fsRaised"},
    {"popup panel flat adjustment", &Place<TFrPopupPanel>, "FlatColorAdjustment", "30"},
    // Texts stored once set, an empty one included.
    {"dialog bar OK caption", &Place<TFrDialogButtons>, "CaptionOk", ""},
    {"dialog bar Cancel caption", &Place<TFrDialogButtons>, "CaptionCancel", ""},
    {"dialog bar Help caption", &Place<TFrDialogButtons>, "CaptionHelp", ""},
    {"tool bar customisation title", &Place<TFrToolbar>, "CustomizeCaptions.Title", "",
     "CustomizeCaptions.Close", "Close"},
    {"tool bar customisation text options", &Place<TFrToolbar>,
     "CustomizeCaptions.SelectiveTextOnRight", ""},
    // A tool button that follows its bar's look still follows it: its look is not stored, so
    // reading it does not make the button keep a look of its own.
    {"tool button following the bar's look", &PlaceOnGradientBar, "UseToolbarVisualStyle", "True",
     "VisualStyle", "vsGradient"},
    // The status pane's own fill, the colour a declared default would have dropped, on a parent
    // of another colour.
    {"status pane fill", &Place<TFrStatusPane>, "FillColor", "clBtnFace", "ParentFillColor",
     "False"},
};

TEST(FramedRoundTripTest, SetValuesComeBackThroughBothDescriptionForms) {
    for (const Case& c : kCases) {
        for (bool binary : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (binary ? ", binary" : ", text"));
            FormPtr form = NewForm();
            TControl* probe = c.place(form.get());
            SetPropValue(probe, c.path, c.value);
            ASSERT_EQ(GetPropValue(probe, c.path), c.value) << "the setter keeps the value";
            FormPtr back = Reload(form.get(), binary);
            TComponent* reloaded = back->FindComponent("Probe");
            ASSERT_NE(reloaded, nullptr);
            EXPECT_EQ(GetPropValue(reloaded, c.path), c.value) << ComponentToText(form.get());
            if (c.alsoPath != nullptr) {
                EXPECT_EQ(GetPropValue(reloaded, c.alsoPath), c.alsoValue);
            }
        }
    }
}

// A check box with a strip of custom glyphs (two 13 x 13 cells).
TControl* PlaceWithGlyphStrip(TForm* form) {
    auto* box = static_cast<TFrCheckBox*>(Place<TFrCheckBox>(form));
    TBitmap strip(26, 13);
    box->SetCustomGlyphs(&strip);
    return box;
}

// Values set one after another, where setting (or reading) one changes another that the
// description then has to carry too: what the control holds comes back, whatever order the
// description reads them in (and, where given, it is what the case expects).
struct Step {
    const char* path;
    const char* value;
};
struct PairCase {
    const char* name;
    TControl* (*place)(TForm*);
    std::vector<Step> set;
    std::vector<Step> expect;
};

TEST(FramedRoundTripTest, ValuesSetOneAfterAnotherComeBack) {
    const PairCase kPairs[] = {
        // HotTrack sets Transparent; an opaque hot-tracking button stays opaque.
        {"opaque hot-tracking button",
         &Place<TFrButton>,
         {{"HotTrack", "True"}, {"Transparent", "False"}},
         {{"HotTrack", "True"}, {"Transparent", "False"}}},
        {"transparent button",
         &Place<TFrButton>,
         {{"Transparent", "True"}},
         {{"HotTrack", "False"}, {"Transparent", "True"}}},
        // A kind gives two glyph cells; another count set after it stays.
        {"kind button with one glyph cell",
         &Place<TFrBitBtn>,
         {{"Kind", "bkOK"}, {"NumGlyphs", "1"}},
         {{"Kind", "bkOK"}, {"NumGlyphs", "1"}}},
        {"kind button with three glyph cells",
         &Place<TFrBitBtn>,
         {{"Kind", "bkRetry"}, {"NumGlyphs", "3"}},
         {{"Kind", "bkRetry"}, {"NumGlyphs", "3"}}},
        {"custom button with two glyph cells",
         &Place<TFrBitBtn>,
         {{"NumGlyphs", "2"}},
         {{"Kind", "bkCustom"}, {"NumGlyphs", "2"}}},
        // A strip switches its glyphs on; switched off again they stay off.
        {"check box with its strip switched off",
         &PlaceWithGlyphStrip,
         {{"UseCustomGlyphs", "False"}},
         {{"UseCustomGlyphs", "False"}}},
        {"check box using its strip", &PlaceWithGlyphStrip, {}, {{"UseCustomGlyphs", "True"}}},
        // Condensing switches AutoSize off; switched on again it stays on.
        {"condensed label sizing itself",
         &Place<TFrLabel>,
         {{"CondenseCaption", "ccAtEnd"}, {"AutoSize", "True"}},
         {{"CondenseCaption", "ccAtEnd"}, {"AutoSize", "True"}}},
        {"condensed label",
         &Place<TFrLabel>,
         {{"CondenseCaption", "ccAtEnd"}},
         {{"CondenseCaption", "ccAtEnd"}, {"AutoSize", "False"}}},
        // The address label's colours paint its font; a font colour set after them stays.
        {"address label font colour",
         &Place<TFrURLLabel>,
         {{"UnvisitedColor", "clRed"}, {"Font.Color", "clLime"}},
         {{"UnvisitedColor", "clRed"}, {"Font.Color", "clLime"}}},
        {"visited address label",
         &Place<TFrURLLabel>,
         {{"VisitedColor", "clMaroon"}, {"Visited", "True"}},
         {{"Visited", "True"}, {"Font.Color", "clMaroon"}}},
        // A memo's own colour, not the state colour it shows while read-only or disabled.
        {"read-only memo",
         &Place<TFrMemo>,
         {{"Color", "clLime"}, {"ReadOnly", "True"}},
         {{"Color", "clLime"}, {"ReadOnly", "True"}, {"FocusColor", "clLime"}}},
        {"disabled memo",
         &Place<TFrMemo>,
         {{"Color", "clLime"}, {"FocusColor", "clAqua"}, {"Enabled", "False"}},
         {{"Color", "clLime"}, {"FocusColor", "clAqua"}, {"Enabled", "False"}}},
        // The LED style switches the percentage text off; switched on again, it stays on.
        {"progress bar LED with percentage",
         &Place<TFrProgressBar>,
         {{"BarStyle", "bsLED"}, {"ShowPercent", "True"}},
         {}},
        // A text option's preset row height, changed afterwards.
        {"tool bar row height after text options",
         &Place<TFrToolbar>,
         {{"TextOptions", "ttoShowTextLabels"}, {"RowHeight", "50"}},
         {}},
        {"vertical tool bar turned after text options",
         &Place<TFrToolbar>,
         {{"Orientation", "orVertical"},
          {"TextOptions", "ttoSelectiveTextOnRight"},
          {"Orientation", "orHorizontal"}},
         {}},
        // Borders set in code, then the alignment's style switched on again.
        {"tool bar auto style switched on again",
         &Place<TFrToolbar>,
         {{"BorderOuter", "fsRaised"}, {"BorderSides", "[sdLeft]"}, {"AutoStyle", "True"}},
         {}},
        // The bar narrower than the style or the hot spot first made it.
        {"splitter narrowed after its hot spot",
         &Place<TFrSplitter>,
         {{"HotSpotVisible", "True"}, {"SplitterWidth", "5"}},
         {}},
        {"splitter narrowed after its style",
         &Place<TFrSplitter>,
         {{"SplitterStyle", "ssGroove"}, {"SplitterWidth", "4"}},
         {}},
    };
    for (const PairCase& c : kPairs) {
        for (bool binary : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (binary ? ", binary" : ", text"));
            FormPtr form = NewForm();
            TControl* probe = c.place(form.get());
            for (const Step& step : c.set)
                SetPropValue(probe, step.path, step.value);
            for (const Step& e : c.expect)
                ASSERT_EQ(GetPropValue(probe, e.path), e.value) << "before: " << e.path;
            FormPtr back = Reload(form.get(), binary);
            TComponent* reloaded = back->FindComponent("Probe");
            ASSERT_NE(reloaded, nullptr);
            for (const Step& step : c.set)
                EXPECT_EQ(GetPropValue(reloaded, step.path), GetPropValue(probe, step.path))
                    << step.path << "\n"
                    << ComponentToText(form.get());
            for (const Step& e : c.expect)
                EXPECT_EQ(GetPropValue(reloaded, e.path), e.value) << e.path << "\n"
                                                                   << ComponentToText(form.get());
            EXPECT_EQ(ComponentToText(back.get()), ComponentToText(form.get()));
        }
    }
}

// A memo read back shows its own colour again once the state that hid it is over.
TEST(FramedRoundTripTest, ReloadedMemoShowsItsOwnColourOutOfItsState) {
    FormPtr form = NewForm();
    auto* memo = static_cast<TFrMemo*>(Place<TFrMemo>(form.get()));
    memo->SetColor(clLime);
    memo->SetReadOnly(true);
    memo->SetEnabled(false);
    EXPECT_EQ(memo->Color(), clBtnFace);
    FormPtr back = Reload(form.get(), false);
    auto* again = dynamic_cast<TFrMemo*>(back->FindComponent("Probe"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Color(), clBtnFace);
    again->SetEnabled(true);
    EXPECT_EQ(again->Color(), clInfoBk);
    again->SetReadOnly(false);
    EXPECT_EQ(again->Color(), clLime);
}

// A property the frame controller supplies is not written, ParentColor among them.
TEST(FramedRoundTripTest, ControllerSuppliedParentColourIsNotWritten) {
    FormPtr form = NewForm();
    auto* controller = new TFrFrameController(form.get());
    controller->SetName("Controller");
    controller->SetParentColor(true);
    auto* memo = static_cast<TFrMemo*>(Place<TFrMemo>(form.get()));
    memo->SetFrameControllerNotifications(TFrFrameControllerNotifications{fcpParentColor});
    memo->SetFrameController(controller);
    EXPECT_TRUE(memo->ParentColor());
    const std::string text = ComponentToText(form.get());
    const std::string probe = text.substr(text.find("object Probe"));
    EXPECT_EQ(probe.find("ParentColor ="), std::string::npos) << probe;
    memo->SetFrameControllerNotifications(TFrFrameControllerNotifications{fcpFrameColor});
    EXPECT_NE(ComponentToText(form.get()).find("ParentColor = True"), std::string::npos);
}

// A new control or controller writes no line for the values its list gives as its start: the
// progress bar's size (200 x 24), the group box's height (105), the status pane's size (100 x 20),
// the dialog bar's height (36), the splitter's size (200 x 100), the frame controller's colour
// (clWindow, and any colour while it follows its parent's).
TEST(FramedRoundTripTest, StartingValuesAreNotWritten) {
    FormPtr form = NewForm();
    Place<TFrProgressBar>(form.get())->SetName("Bar");
    Place<TFrGroupBox>(form.get())->SetName("Box");
    Place<TFrStatusPane>(form.get())->SetName("Pane");
    Place<TFrDialogButtons>(form.get())->SetName("Buttons");
    Place<TFrSplitter>(form.get())->SetName("Split");
    auto* plain = new TFrFrameController(form.get());
    plain->SetName("Plain");
    auto* following = new TFrFrameController(form.get());
    following->SetName("Following");
    following->SetColor(clRed);
    following->SetParentColor(true);
    auto* own = new TFrFrameController(form.get());
    own->SetName("Own");
    own->SetColor(clRed);
    const std::string text = ComponentToText(form.get());
    auto block = [&text](const std::string& name) {
        const size_t from = text.find("object " + name + ":");
        EXPECT_NE(from, std::string::npos) << text;
        return text.substr(from, text.find("\n  end", from) - from);
    };
    EXPECT_EQ(block("Bar").find("\n    Width ="), std::string::npos) << block("Bar");
    EXPECT_EQ(block("Bar").find("\n    Height ="), std::string::npos) << block("Bar");
    EXPECT_EQ(block("Box").find("\n    Height ="), std::string::npos) << block("Box");
    for (const char* name : {"Pane", "Split"})
        EXPECT_EQ(block(name).find("\n    Width ="), std::string::npos) << block(name);
    for (const char* name : {"Pane", "Buttons", "Split"})
        EXPECT_EQ(block(name).find("\n    Height ="), std::string::npos) << block(name);
    EXPECT_EQ(block("Plain").find("Color"), std::string::npos) << block("Plain");
    EXPECT_EQ(block("Following").find("  Color"), std::string::npos) << block("Following");
    EXPECT_NE(block("Own").find("Color = clRed"), std::string::npos) << block("Own");

    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        FormPtr back = Reload(form.get(), binary);
        auto* bar = dynamic_cast<TControl*>(back->FindComponent("Bar"));
        auto* box = dynamic_cast<TControl*>(back->FindComponent("Box"));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(bar->Width(), 200);
        EXPECT_EQ(bar->Height(), 24);
        EXPECT_EQ(box->Height(), 105);
        const std::tuple<const char*, int, int> kSizes[] = {
            {"Pane", 100, 20}, {"Buttons", -1, 36}, {"Split", 200, 100}};
        for (const auto& [name, width, height] : kSizes) {
            auto* c = dynamic_cast<TControl*>(back->FindComponent(name));
            ASSERT_NE(c, nullptr) << name;
            if (width >= 0) {
                EXPECT_EQ(c->Width(), width) << name;
            }
            EXPECT_EQ(c->Height(), height) << name;
        }
        auto* backOwn = dynamic_cast<TFrFrameController*>(back->FindComponent("Own"));
        auto* backFollowing = dynamic_cast<TFrFrameController*>(back->FindComponent("Following"));
        ASSERT_NE(backOwn, nullptr);
        ASSERT_NE(backFollowing, nullptr);
        EXPECT_EQ(backOwn->Color(), clRed);
        EXPECT_TRUE(backFollowing->ParentColor());
    }
}

// The frame-style properties are of the sub-range fsNone..fsFlatBold: fsFlatRounded is no value of
// theirs, by name, by number or in a description (text or binary), and the value stays.
TEST(FramedRoundTripTest, FrameStylePropertiesStopAtFlatBold) {
    const std::pair<TComponent* (*)(TForm*), const char*> kProperties[] = {
        {[](TForm* f) -> TComponent* { return Place<TFrStatusPane>(f); }, "FrameStyle"},
        {[](TForm* f) -> TComponent* { return Place<TFrMemo>(f); }, "FrameStyle"},
        {[](TForm* f) -> TComponent* { return Place<TFrMemo>(f); }, "FrameHotStyle"},
        {[](TForm* f) -> TComponent* { return Place<TFrTreeView>(f); }, "FrameStyle"},
        {[](TForm* f) -> TComponent* { return Place<TFrListView>(f); }, "FrameHotStyle"},
        {[](TForm* f) -> TComponent* { return Place<TFrStringGrid>(f); }, "FrameStyle"},
        {[](TForm* f) -> TComponent* {
             auto* c = new TFrFrameController(f);
             c->SetName("Probe");
             return c;
         },
         "FrameStyle"},
        {[](TForm* f) -> TComponent* {
             auto* c = new TFrFrameController(f);
             c->SetName("Probe");
             return c;
         },
         "FrameHotStyle"},
    };
    for (const auto& [place, property] : kProperties) {
        FormPtr form = NewForm();
        TComponent* probe = place(form.get());
        SCOPED_TRACE(std::string(probe->ClassName()) + "." + property);
        const TTypeInfo* type = GetPropInfo(probe, property)->PropType();
        EXPECT_EQ(type->Name, "TFrameStyle");
        EXPECT_EQ(GetEnumValue(type, "fsFlatRounded"), -1);
        SetEnumProp(probe, property, "fsFlatBold");
        EXPECT_EQ(GetEnumProp(probe, property), "fsFlatBold");
        EXPECT_THROW(SetEnumProp(probe, property, "fsFlatRounded"), EPropertyConvertError);
        EXPECT_THROW(SetOrdProp(probe, property, fsFlatRounded), EPropertyConvertError);
        EXPECT_EQ(GetEnumProp(probe, property), "fsFlatBold");

        SetEnumProp(probe, property, "fsGroove"); // the default of neither property
        std::string text = ComponentToText(form.get());
        const std::string written = std::string(property) + " = fsGroove";
        const size_t at = text.find(written);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, written.size(), std::string(property) + " = fsFlatRounded");
        for (bool binary : {false, true}) {
            FormPtr back(new TForm(nullptr));
            EXPECT_THROW(
                ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, back.get()),
                EReadError)
                << (binary ? "binary" : "text");
        }
    }
}

// Two 24 x 20 images side by side: a red one with a blue pixel, and a green one whose fuchsia
// corner is transparent.
std::unique_ptr<TBitmap> TwoImages() {
    auto strip = std::make_unique<TBitmap>(48, 20);
    TCanvas* c = strip->Canvas();
    c->Brush()->SetColor(clRed);
    c->FillRect(Rect(0, 0, 24, 20));
    c->SetPixel(3, 5, clBlue);
    c->Brush()->SetColor(clLime);
    c->FillRect(Rect(24, 0, 48, 20));
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(Rect(40, 0, 48, 6));
    return strip;
}

// Every pixel of image index, transparent ones white.
std::vector<TColor> Pixels(const TCustomImageList& list, int index) {
    TBitmap bitmap;
    EXPECT_TRUE(list.GetBitmap(index, &bitmap));
    std::vector<TColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            pixels.push_back(bitmap.Canvas()->Pixel(x, y));
    return pixels;
}

// A control's Images is written as the list's name and, read into a fresh form, holds that
// form's list, which comes back with its size and its images; freeing the list lets the control
// go of it.
TEST(FramedRoundTripTest, ImagesNamesTheFormsImageList) {
    const std::pair<const char*, TControl* (*)(TForm*)> kHolders[] = {
        {"bit button", &Place<TFrBitBtn>},
        {"tool button", &Place<TFrToolButton>},
        {"popup tool button", &Place<TFrPopupToolButton>},
        {"tool bar", &Place<TFrToolbar>},
    };
    for (const auto& [name, place] : kHolders) {
        for (bool binary : {false, true}) {
            SCOPED_TRACE(std::string(name) + (binary ? ", binary" : ", text"));
            FormPtr form = NewForm();
            auto* list = new TImageList(24, 20, form.get());
            list->SetName("Glyphs");
            ASSERT_EQ(list->AddMasked(*TwoImages(), clFuchsia), 0);
            TControl* probe = place(form.get());
            SetObjectProp(probe, "Images", list);
            const std::string text = ComponentToText(form.get());
            EXPECT_NE(text.find("Images = Glyphs"), std::string::npos) << text;

            FormPtr back = Reload(form.get(), binary);
            auto* backList = dynamic_cast<TImageList*>(back->FindComponent("Glyphs"));
            TComponent* backProbe = back->FindComponent("Probe");
            ASSERT_NE(backList, nullptr);
            ASSERT_NE(backProbe, nullptr);
            EXPECT_EQ(GetObjectProp(backProbe, "Images"), backList);
            EXPECT_EQ(backList->Width(), 24);
            EXPECT_EQ(backList->Height(), 20);
            ASSERT_EQ(backList->Count(), 2);
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(Pixels(*backList, i), Pixels(*list, i)) << "image " << i;

            backList->Free();
            EXPECT_EQ(GetObjectProp(backProbe, "Images"), nullptr);
        }
    }
}

} // namespace
