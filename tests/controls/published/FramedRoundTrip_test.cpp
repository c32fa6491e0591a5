// Values set on framed controls come back when their form is written and read again, in the
// text form and in the binary form of descriptions: the values each control's constructor does
// not start with, set to what its base class takes as the default, or to an empty text.
#include "controls/buttons/ButtonsRegistration.h"
#include "controls/buttons/FrBitBtn.h"
#include "controls/buttons/FrDialogButtons.h"
#include "controls/containers/ContainerControls.h"
#include "controls/containers/FrStatusPane.h"
#include "controls/grid/FrStringGrid.h"
#include "controls/grid/GridControls.h"
#include "controls/labels/FrURLLabel.h"
#include "controls/labels/LabelsRegistration.h"
#include "controls/listview/FrListView.h"
#include "controls/listview/ListViewControls.h"
#include "controls/memo/FrMemo.h"
#include "controls/memo/MemoControls.h"
#include "controls/popup/FrPopupPanel.h"
#include "controls/popup/PopupRegistration.h"
#include "controls/toolbar/FrToolbar.h"
#include "controls/toolbar/FrToolbarPopupButton.h"
#include "controls/toolbar/ToolbarRegistration.h"
#include "controls/tree/FrTreeView.h"
#include "controls/tree/TreeControls.h"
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
#include <utility>
#include <vector>

namespace {

[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new controlstest::ApplicationEnvironment("controls-published-fonts", [] {
        RegisterStdControls();
        RegisterContainerControls();
        RegisterFramedButtons();
        RegisterFramedLabels();
        RegisterMemoControls();
        RegisterTreeControls();
        RegisterGridControls();
        RegisterListViewControls();
        RegisterPopupControls();
        RegisterToolbarControls();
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
