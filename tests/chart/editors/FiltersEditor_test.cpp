// The image filters editor: enumeration names as words, the menu of filter classes sorted by
// caption, the option and region pages each filter shows, adding, deleting, moving and
// switching filters, options written to the filter with a fresh preview, the preview switch, and
// the picture editor's button opening it.

#include "chart/draw/PlotFont.h"
#include "chart/editors/BackImageEditor.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/FilterOptions.h"
#include "chart/editors/FiltersEditor.h"
#include "chart/editors/FontEditor.h"
#include "chart/imaging/Filters.h"
#include "chart/imaging/PlotFilter.h"
#include "chart/panel/Draw3D.h"
#include "platform/classes/Properties.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Timer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/CheckListBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/Splitter.h"
#include "platform/stdctrls/UpDown.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cstdlib>

namespace {

using edtest::Part;

// A picture of four coloured quarters, so that every filter changes something.
TBitmap* MakeSource() {
    static TBitmap source(64, 48, pf24bit);
    TCanvas* c = source.Canvas();
    const TColor colors[4] = {RGB(200, 40, 40), RGB(40, 200, 40), RGB(40, 40, 200),
                              RGB(220, 220, 60)};
    for (int q = 0; q < 4; ++q) {
        c->Brush()->SetColor(colors[q]);
        c->FillRect(Rect((q % 2) * 32, (q / 2) * 24, (q % 2) * 32 + 32, (q / 2) * 24 + 24));
    }
    return &source;
}

std::vector<TColor> PixelsOf(const TBitmap* bitmap) {
    std::vector<TColor> out;
    for (int y = 0; y < bitmap->Height(); y += 3)
        for (int x = 0; x < bitmap->Width(); x += 3)
            out.push_back(const_cast<TBitmap*>(bitmap)->Canvas()->Pixel(x, y));
    return out;
}

// A filter whose setter refuses levels above 50, as a property setter may.
class TPickyFilter : public TPlotFilter {
    Q4_CLASS(TPickyFilter, TPlotFilter)
public:
    explicit TPickyFilter(TCollection* collection) : TPlotFilter(collection) {}
    static void DeclareProperties(TPropertyList& p) {
        p.Add("Level", &TPickyFilter::GetLevel, &TPickyFilter::SetLevel);
    }
    int GetLevel() const { return level_; }
    void SetLevel(int v) {
        if (v > 50)
            throw EConvertError("Level " + std::to_string(v) + " is above 50");
        level_ = v;
    }
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override {
        TPlotFilter::CreateEditor(creator, std::move(changed));
        creator.PlaceIntegerEdit("Level", "", {.Min = 0, .Max = 100});
    }

private:
    int level_ = 10;
};

// The same with a second field for the level, captioned with its own hot key.
class TTwoFieldFilter : public TPickyFilter {
    Q4_CLASS(TTwoFieldFilter, TPickyFilter)
public:
    explicit TTwoFieldFilter(TCollection* collection) : TPickyFilter(collection) {}
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override {
        TPickyFilter::CreateEditor(creator, std::move(changed));
        creator.PlaceIntegerEdit("Level", "&Again", {.Min = 0, .Max = 100});
    }
};

// A filter with no options that always works on the whole picture.
class TWholeFilter : public TPlotFilter {
    Q4_CLASS(TWholeFilter, TPlotFilter)
public:
    explicit TWholeFilter(TCollection* collection) : TPlotFilter(collection) {
        allowRegion_ = false;
    }
};

// A filter that fails, as one may when its work cannot be done.
class TFailingFilter : public TPlotFilter {
    Q4_CLASS(TFailingFilter, TPlotFilter)
public:
    explicit TFailingFilter(TCollection* collection) : TPlotFilter(collection) {}
    void Apply(TBitmap&, const TRect&) override { throw EConvertError("no room for the picture"); }
};

// A picture whose left half is see-through (magenta is its transparent colour).
TBitmap* MakeSeeThroughSource() {
    static TBitmap source(48, 24, pf24bit);
    TCanvas* c = source.Canvas();
    c->Brush()->SetColor(RGB(255, 0, 255));
    c->FillRect(Rect(0, 0, 24, 24));
    c->Brush()->SetColor(RGB(30, 160, 90));
    c->FillRect(Rect(24, 0, 48, 24));
    source.SetTransparentMode(tmFixed);
    source.SetTransparentColor(RGB(255, 0, 255));
    source.SetTransparent(true);
    return &source;
}

struct FiltersEditorTest : ::testing::Test {
    FiltersEditorTest() {
        editor = TCustomForm::Create<TFiltersEditor>(nullptr);
        editor->SourceGraphic = MakeSource();
        editor->EditedFilters = &filters;
    }
    ~FiltersEditorTest() override {
        SetPopupMenuHook(nullptr);
        editor->Free();
        if (host != nullptr)
            host->Free();
    }
    // A tab sheet on a shown window of w x h, freed with the test.
    TTabSheet* HostSheet(int w, int h) { return edtest::ShownTabSheet(host, w, h); }
    // Clicks a picture editor's "Filters..." button and adds the filter of caption in the filters
    // editor it opens.
    void AddThroughButton(TButton* button, const std::string& caption) {
        TModalHook old = SetModalHook([&](TCustomForm* f) {
            AddByMenu(f, caption);
            edtest::ClickControl(Part<TButton>(f, "BOK"));
        });
        edtest::ClickControl(button);
        SetModalHook(old);
    }
    // Chooses the menu entry of caption through the "+" button.
    void AddByMenu(TCustomForm* f, const std::string& caption) {
        SetPopupMenuHook([this, caption](TPopupMenu* menu, int x, int y) -> TMenuItem* {
            popupAt = {x, y};
            for (int i = 0; i < menu->Items()->Count(); ++i)
                if (menu->Items()->Items(i)->Caption() == caption)
                    return menu->Items()->Items(i);
            return nullptr;
        });
        Part<TSpeedButton>(f, "BAdd")->Click();
    }
    // Lets the timer run the first selection again, as it does at the first turn of the event
    // loop after the editor shows, before the test holds on to the option controls it builds.
    static void Settle(TCustomForm* f) {
        auto* timer = Part<TTimer>(f, "Timer1");
        for (int i = 0; i < 200 && timer->Enabled(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    // The first option control of class T the builder placed on the "Options" page, or null.
    template <class T> static T* FirstOption(TCustomForm* f) {
        auto* options = Part<TTabSheet>(f, "Properties");
        for (int i = 0; i < options->ControlCount(); ++i)
            if (auto* control = dynamic_cast<T*>(options->Controls(i)))
                return control;
        return nullptr;
    }
    TFilterItems filters;
    TFiltersEditor* editor;
    TPoint popupAt{-1, -1};
    TForm* host = nullptr;
};

} // namespace

// A builder that writes down what it is asked to place.
class TRecordingBuilder : public IFilterOptionsBuilder {
public:
    TCheckBox* PlaceCheckBox(const std::string& prop, const std::string& caption,
                             TNotifyEvent) override {
        placed.push_back("check " + prop + " '" + caption + "'");
        return nullptr;
    }
    TButtonColor* PlaceColorButton(const std::string& prop, const std::string& caption) override {
        placed.push_back("colour " + prop + " '" + caption + "'");
        return nullptr;
    }
    TComboBox* PlaceCombo(const std::string& prop) override {
        placed.push_back("list " + prop);
        return nullptr;
    }
    TEdit* PlaceIntegerEdit(const std::string& prop, const std::string& caption,
                            TRange range) override {
        placed.push_back("integer " + prop + " '" + caption + "' " + std::to_string(range.Min) +
                         ".." + std::to_string(range.Max));
        return nullptr;
    }
    TScrollBar* PlaceScrollBar(const std::string& prop, TRange range) override {
        placed.push_back("bar " + prop + " " + std::to_string(range.Min) + ".." +
                         std::to_string(range.Max));
        return nullptr;
    }
    std::vector<std::string> placed;
};

// Every filter of the library offers its own controls, in its order.
TEST(FilterOptions, EveryFilterOffersItsOwnControls) {
    using TList = std::vector<std::string>;
    const TList amount = {"bar Amount -100..100", "check Percent 'Percent'"};
    const TList positiveAmount = {"bar Amount 0..100", "check Percent 'Percent'"};
    const TList resize = {"integer Width 'Width' 0..10000", "integer Height 'Height' 0..10000"};
    TList crop = resize;
    crop.insert(crop.end(), {"integer Left 'Left' 0..10000", "integer Top 'Top' 0..10000",
                             "check Smooth 'Smooth'"});
    const std::pair<TClass, TList> cases[] = {
        {TBlurFilter::StaticClass(), {"bar Steps 1..20", "bar Amount 0..50"}},
        {TResizeFilter::StaticClass(), resize},
        {TCropFilter::StaticClass(), crop},
        {TInvertFilter::StaticClass(), {}},
        {TGrayScaleFilter::StaticClass(), {"list Method"}},
        {TFlipFilter::StaticClass(), {}},
        {TReverseFilter::StaticClass(), {}},
        {TMosaicFilter::StaticClass(), positiveAmount},
        {TBrightnessFilter::StaticClass(), amount},
        {TContrastFilter::StaticClass(), amount},
        {TColorFilter::StaticClass(),
         {"bar Red -255..255", "bar Green -255..255", "bar Blue -255..255"}},
        {THueLumSatFilter::StaticClass(),
         {"bar Hue -255..255", "bar Luminance -255..255", "bar Saturation -255..255"}},
        {TSharpenFilter::StaticClass(), {}},
        {TEmbossFilter::StaticClass(), {}},
        {TSoftenFilter::StaticClass(), {}},
        {TGammaCorrectionFilter::StaticClass(), positiveAmount},
        {TRotateFilter::StaticClass(),
         {"bar Angle 0..360", "colour BackColor 'Back'", "check AutoSize 'Autosize'"}},
        {TMirrorFilter::StaticClass(), {"list Direction"}},
        {TTileFilter::StaticClass(),
         {"integer NumCols 'Columns' 1..1000", "integer NumRows 'Rows' 1..1000"}},
        {TBevelFilter::StaticClass(), {"bar Bright 1..255", "bar Size 1..1000"}},
        {TZoomFilter::StaticClass(), {"bar Percent 0..100", "check Smooth 'Smooth'"}},
    };
    for (const auto& [filterClass, expected] : cases) {
        TFilterItems items;
        TRecordingBuilder builder;
        int told = 0;
        TPlotFilter* filter = items.Add(filterClass);
        BuildFilterOptions(filter, builder, [&told](TObject*) { ++told; });
        EXPECT_EQ(builder.placed, expected) << filterClass->ClassName();
        // Each filter keeps the editor's change notification, as the base does.
        ASSERT_TRUE(static_cast<bool>(filter->EditorChanged())) << filterClass->ClassName();
        filter->EditorChanged()(filter);
        EXPECT_EQ(told, 1) << filterClass->ClassName();
    }
}

TEST(FilterOptions, EnumerationNamesBecomeWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"gdTopBottom", "Top Bottom"},
        {"mdDown", "Down"},
        {"fdLeftX", "LeftX"},
        {"gmEye2", "Eye2"},
        {"abc", "abc"},
        {"gmSimple", "Simple"},
        {"xxABC", "A BC"},
    };
    for (const auto& [name, words] : cases)
        EXPECT_EQ(EnumNameToWords(name), words) << name;
}

TEST_F(FiltersEditorTest, AnEmptyListHidesThePagesAndTheMenuIsSorted) {
    EXPECT_EQ(Part<TDraw3D>(editor, "Image")->BackImage()->Mode(), pbmCustom)
        << "the preview places its picture itself from the start";
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Settle(f);
        EXPECT_FALSE(Part<TPageControl>(f, "PageProps")->Visible());
        EXPECT_EQ(editor->PreviewBitmap(), nullptr) << "no preview before a filter is listed";
        EXPECT_FALSE(Part<TSpeedButton>(f, "BDelete")->Enabled());
        TMenuItem* items = editor->MenuFilters()->Items();
        ASSERT_EQ(items->Count(), static_cast<int>(FilterClasses().size()));
        for (int i = 1; i < items->Count(); ++i)
            EXPECT_LT(items->Items(i - 1)->Caption(), items->Items(i)->Caption());
        EXPECT_EQ(items->Items(0)->Caption(), "Antialias");
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

TEST_F(FiltersEditorTest, EachFilterShowsItsOwnPages) {
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Settle(f);
        auto* props = Part<TPageControl>(f, "PageProps");
        auto* options = Part<TTabSheet>(f, "Properties");
        auto* region = Part<TTabSheet>(f, "TabRegion");
        AddByMenu(f, "Invert"); // no options
        auto* add = Part<TSpeedButton>(f, "BAdd");
        const TPoint corner = add->ClientToScreen({add->Width(), add->Height()});
        EXPECT_EQ(popupAt.X, corner.X);
        EXPECT_EQ(popupAt.Y, corner.Y);
        EXPECT_TRUE(props->Visible());
        EXPECT_FALSE(options->TabVisible());
        EXPECT_TRUE(region->TabVisible());
        EXPECT_EQ(props->ActivePage(), region);
        AddByMenu(f, "Mirror"); // no region
        EXPECT_TRUE(options->TabVisible());
        EXPECT_FALSE(region->TabVisible());
        EXPECT_EQ(props->ActivePage(), options);
        EXPECT_EQ(editor->Builder().ControlCount(), 1);
        // The resize options and its own: four numbers (a label, an edit and its up-down each)
        // and a check box.
        AddByMenu(f, "Crop");
        EXPECT_EQ(editor->Builder().ControlCount(), 3 * 4 + 1);
        edtest::Shoot(f, "filters-editor-crop");
        ASSERT_EQ(filters.Count(), 3);
        EXPECT_NE(dynamic_cast<TCropFilter*>(filters.Items(2)), nullptr);
        EXPECT_EQ(Part<TCheckListBox>(f, "Filters")->ItemIndex(), 2);
        // Neither options nor a region: no pages at all, until another filter is chosen.
        editor->AddFilter(TWholeFilter::StaticClass());
        EXPECT_EQ(Part<TCheckListBox>(f, "Filters")->ItemIndex(), 3);
        EXPECT_FALSE(props->Visible());
        edtest::ClickListItem(Part<TCheckListBox>(f, "Filters"), 0);
        EXPECT_TRUE(props->Visible());
        EXPECT_EQ(props->ActivePage(), region);
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

// The first selection is run again by the timer's first tick, which stops the timer; the move
// buttons show the arrow glyphs; a splitter sizes the list against the pages; the preview is a
// drawing panel whose background picture shows the result.
TEST_F(FiltersEditorTest, TheTimerTheGlyphsTheSplitterAndThePreviewPanel) {
    filters.Add<TCropFilter>();
    edtest::RunModal(editor, [&](TCustomForm* f) {
        auto* timer = Part<TTimer>(f, "Timer1");
        EXPECT_EQ(timer->Interval(), 1u);
        ASSERT_TRUE(timer->Enabled());
        auto* options = Part<TTabSheet>(f, "Properties");
        ASSERT_GT(options->ControlCount(), 0);
        options->Controls(0)->SetTag(99); // a mark the controls built again do not carry
        Settle(f);
        EXPECT_FALSE(timer->Enabled());
        ASSERT_GT(options->ControlCount(), 0);
        EXPECT_EQ(options->Controls(0)->Tag(), 0) << "the selection was built again";

        for (const char* name : {"BMoveUp", "BMoveDown"}) {
            auto* button = Part<TSpeedButton>(f, name);
            EXPECT_EQ(button->Glyph()->Width(), 24) << name;
            EXPECT_EQ(button->Glyph()->Height(), 14) << name;
            EXPECT_EQ(button->NumGlyphs(), 2) << name;
            EXPECT_TRUE(button->Caption().empty()) << name;
        }
        auto* splitter = Part<TSplitter>(f, "Splitter1");
        EXPECT_EQ(splitter->Align(), alTop);
        EXPECT_EQ(splitter->ResizedControl(), Part<TCheckListBox>(f, "Filters"));

        auto* image = Part<TDraw3D>(f, "Image");
        EXPECT_EQ(image->BevelOuter(), bvNone);
        EXPECT_EQ(image->PopupMenu(), editor->PreviewMenu());
        EXPECT_EQ(image->BackImage()->Mode(), pbmCustom);
        ASSERT_NE(editor->PreviewBitmap(), nullptr);
        EXPECT_EQ(editor->PreviewBitmap()->Width(), image->Width()) << "scaled to the panel";
        edtest::Shoot(f, "filters-editor-first-selection");
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

// Each number field's label focuses its edit, with a hot key also where the caption had none;
// an up-down with the field's range sits beside the edit.
TEST_F(FiltersEditorTest, ANumberFieldsLabelFocusesItsEdit) {
    filters.Add(TTwoFieldFilter::StaticClass());
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Settle(f);
        auto* options = Part<TTabSheet>(f, "Properties");
        std::vector<TLabel*> labels;
        std::vector<TEdit*> edits;
        std::vector<TUpDown*> arrows;
        for (int i = 0; i < options->ControlCount(); ++i) {
            if (auto* label = dynamic_cast<TLabel*>(options->Controls(i)))
                labels.push_back(label);
            if (auto* edit = dynamic_cast<TEdit*>(options->Controls(i)))
                edits.push_back(edit);
            if (auto* upDown = dynamic_cast<TUpDown*>(options->Controls(i)))
                arrows.push_back(upDown);
        }
        ASSERT_EQ(labels.size(), 2u);
        ASSERT_EQ(edits.size(), 2u);
        ASSERT_EQ(arrows.size(), 2u);
        EXPECT_EQ(labels[0]->Caption(), "&Level");
        EXPECT_EQ(labels[1]->Caption(), "&Again");
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(labels[i]->FocusControl(), edits[i]) << i;
            EXPECT_EQ(edits[i]->Left(), 44);
            EXPECT_EQ(edits[i]->Width(), options->ClientWidth() - 68);
            EXPECT_EQ(arrows[i]->Associate(), edits[i]) << i;
            EXPECT_EQ(arrows[i]->Left(), edits[i]->Left() + edits[i]->Width()) << i;
            EXPECT_EQ(arrows[i]->Top(), edits[i]->Top()) << i;
        }
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

TEST_F(FiltersEditorTest, DeletingMovingAndSwitchingFilters) {
    filters.Add<TInvertFilter>();
    filters.Add<TBrightnessFilter>();
    filters.Add<TFlipFilter>();
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Settle(f);
        auto* list = Part<TCheckListBox>(f, "Filters");
        EXPECT_EQ(list->ItemIndex(), 0);
        EXPECT_TRUE(Part<TSpeedButton>(f, "BDelete")->Enabled());
        EXPECT_FALSE(Part<TSpeedButton>(f, "BMoveUp")->Enabled());
        Part<TSpeedButton>(f, "BMoveDown")->Click();
        EXPECT_NE(dynamic_cast<TBrightnessFilter*>(filters.Items(0)), nullptr);
        EXPECT_NE(dynamic_cast<TInvertFilter*>(filters.Items(1)), nullptr);
        EXPECT_EQ(list->Items()->Get(1), "Invert");
        EXPECT_EQ(list->ItemIndex(), 1);
        // The box before a name switches its filter: Space on the current item.
        EXPECT_TRUE(list->Checked(1));
        edtest::PressKey(list, Qt::Key_Space, " ");
        EXPECT_FALSE(list->Checked(1));
        EXPECT_FALSE(filters.Items(1)->Enabled());
        edtest::PressKey(list, Qt::Key_Space, " ");
        EXPECT_TRUE(filters.Items(1)->Enabled());
        edtest::ClickListItem(list, 2);
        edtest::PressKey(list, Qt::Key_Space, " ");
        EXPECT_FALSE(filters.Items(2)->Enabled());
        // A move takes the box with its filter.
        Part<TSpeedButton>(f, "BMoveUp")->Click();
        EXPECT_FALSE(list->Checked(1));
        EXPECT_FALSE(filters.Items(1)->Enabled());
        EXPECT_TRUE(list->Checked(2));
        Part<TSpeedButton>(f, "BMoveDown")->Click();
        EXPECT_FALSE(filters.Items(2)->Enabled());
        // Deleting the last selects the new last; deleting everything clears the options.
        edtest::ClickListItem(list, 2);
        Part<TSpeedButton>(f, "BDelete")->Click();
        EXPECT_EQ(filters.Count(), 2);
        EXPECT_EQ(list->ItemIndex(), 1);
        Part<TSpeedButton>(f, "BDelete")->Click();
        Part<TSpeedButton>(f, "BDelete")->Click();
        EXPECT_EQ(filters.Count(), 0);
        EXPECT_EQ(editor->Builder().ControlCount(), 0);
        EXPECT_FALSE(Part<TPageControl>(f, "PageProps")->Visible());
        EXPECT_FALSE(Part<TSpeedButton>(f, "BDelete")->Enabled());
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

TEST_F(FiltersEditorTest, AnOptionWritesTheFilterAndRefreshesThePreview) {
    auto* brightness = filters.Add<TBrightnessFilter>();
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Settle(f);
        ASSERT_NE(editor->PreviewBitmap(), nullptr);
        const std::vector<TColor> before = PixelsOf(editor->PreviewBitmap());
        TScrollBar* amount = nullptr;
        TCheckBox* percent = nullptr;
        auto* options = Part<TTabSheet>(f, "Properties");
        for (int i = 0; i < options->ControlCount(); ++i) {
            if (auto* bar = dynamic_cast<TScrollBar*>(options->Controls(i)))
                amount = bar;
            if (auto* box = dynamic_cast<TCheckBox*>(options->Controls(i)))
                percent = box;
        }
        ASSERT_NE(amount, nullptr);
        ASSERT_NE(percent, nullptr);
        EXPECT_EQ(amount->Min(), -100);
        EXPECT_EQ(amount->Position(), 5);
        amount->SetPosition(60);
        EXPECT_EQ(brightness->Amount, 60);
        EXPECT_NE(PixelsOf(editor->PreviewBitmap()), before);
        edtest::ClickControl(percent);
        EXPECT_FALSE(brightness->Percent);
        EXPECT_EQ(amount->Min(), -255);
        EXPECT_EQ(amount->Max(), 255);
        edtest::Shoot(f, "filters-editor");
        // The preview switch empties the preview and takes "Scaled" with it.
        edtest::ClickControl(Part<TCheckBox>(f, "CBPreview"));
        EXPECT_EQ(editor->PreviewBitmap(), nullptr);
        EXPECT_FALSE(Part<TCheckBox>(f, "CBScaled")->Enabled());
        edtest::ClickControl(Part<TCheckBox>(f, "CBPreview"));
        EXPECT_NE(editor->PreviewBitmap(), nullptr);
        // Unscaled, the preview is the picture's own size; the preview's menu and the box
        // switch together.
        TMenuItem* scaled = editor->PreviewMenu()->Items()->Items(0);
        EXPECT_EQ(scaled->Caption(), "&Scaled");
        EXPECT_TRUE(scaled->Checked());
        edtest::ClickControl(Part<TCheckBox>(f, "CBScaled"));
        EXPECT_FALSE(scaled->Checked());
        EXPECT_EQ(editor->PreviewBitmap()->Width(), 64);
        scaled->Click();
        EXPECT_TRUE(scaled->Checked());
        EXPECT_TRUE(Part<TCheckBox>(f, "CBScaled")->Checked());
        EXPECT_GT(editor->PreviewBitmap()->Width(), 64);
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

TEST_F(FiltersEditorTest, AValueTheFilterRefusesIsShownAndTheEditorGoesOn) {
    auto* picky = static_cast<TPickyFilter*>(filters.Add(TPickyFilter::StaticClass()));
    edtest::Messages().clear();
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Settle(f);
        TEdit* level = FirstOption<TEdit>(f);
        TUpDown* arrows = FirstOption<TUpDown>(f);
        ASSERT_NE(level, nullptr);
        ASSERT_NE(arrows, nullptr);
        EXPECT_EQ(arrows->Min(), 0);
        EXPECT_EQ(arrows->Max(), 100);
        EXPECT_EQ(level->GetText(), "10") << "the property's value";
        edtest::TypeInto(level, "70");
        ASSERT_FALSE(edtest::Messages().empty());
        EXPECT_NE(edtest::Messages().back().find("Level 70 is above 50"), std::string::npos);
        EXPECT_EQ(picky->GetLevel(), 7); // the "7" typed before the refused "70"
        EXPECT_EQ(f->ModalResult(), mrNone);
        edtest::TypeInto(level, "30");
        EXPECT_EQ(picky->GetLevel(), 30);
        // An emptied edit holds no number: the property refuses it as any other text.
        edtest::Messages().clear();
        edtest::PressKey(level, Qt::Key_End);
        edtest::PressKey(level, Qt::Key_Backspace);
        edtest::PressKey(level, Qt::Key_Backspace);
        EXPECT_EQ(level->GetText(), "");
        ASSERT_EQ(edtest::Messages().size(), 1u) << "\"3\" taken, \"\" refused";
        EXPECT_EQ(picky->GetLevel(), 3);
        edtest::TypeInto(level, "30");
        edtest::ClickUpDown(arrows, true);
        EXPECT_EQ(level->GetText(), "31");
        EXPECT_EQ(picky->GetLevel(), 31);
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

// A resize's width reaches four digits by its arrow: the edit shows a plain number, which the
// property reads (a thousands separator in it would be refused).
TEST_F(FiltersEditorTest, AnIntegerOptionTakesFourDigitsFromItsArrow) {
    auto* resize = filters.Add<TResizeFilter>();
    edtest::Messages().clear();
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Settle(f);
        TEdit* width = FirstOption<TEdit>(f);
        TUpDown* arrows = FirstOption<TUpDown>(f);
        ASSERT_NE(width, nullptr);
        ASSERT_NE(arrows, nullptr);
        EXPECT_EQ(arrows->Max(), 10000);
        edtest::TypeInto(width, "999");
        edtest::ClickUpDown(arrows, true);
        EXPECT_EQ(width->GetText(), "1000");
        EXPECT_EQ(resize->Width, 1000);
        EXPECT_TRUE(edtest::Messages().empty());
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

TEST_F(FiltersEditorTest, ASeeThroughPictureLooksTheSameAtEveryRefresh) {
    editor->SourceGraphic = MakeSeeThroughSource();
    filters.Add<TInvertFilter>();
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Settle(f);
        edtest::ClickControl(Part<TCheckBox>(f, "CBScaled")); // the picture's own pixels
        ASSERT_NE(editor->PreviewBitmap(), nullptr);
        const std::vector<TColor> first = PixelsOf(editor->PreviewBitmap());
        for (int run = 0; run < 2; ++run) {
            editor->RefreshPreview();
            EXPECT_EQ(PixelsOf(editor->PreviewBitmap()), first) << "refresh " << run;
        }
        auto* shown = const_cast<TBitmap*>(editor->PreviewBitmap());
        EXPECT_EQ(shown->Canvas()->Pixel(36, 12), RGB(225, 95, 165)); // the solid half inverted
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

// The preview enlarges smoothly with the Lanczos kernel: flat areas stay exactly their colour (no
// lattice of dots), and beside an edge between two colours the kernel's lobes ring a little beyond
// both, which the triangle kernel never does.
TEST_F(FiltersEditorTest, APictureEnlargedInThePreviewStaysFlatWhereItIsFlat) {
    const TColor red = RGB(200, 40, 40), blue = RGB(40, 40, 200);
    TBitmap halves(40, 30, pf24bit);
    halves.Canvas()->Brush()->SetColor(red);
    halves.Canvas()->FillRect(Rect(0, 0, 20, 30));
    halves.Canvas()->Brush()->SetColor(blue);
    halves.Canvas()->FillRect(Rect(20, 0, 40, 30));
    editor->SourceGraphic = &halves;
    filters.Add<TInvertFilter>()->SetEnabled(false); // listed, so the preview is made at once
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Settle(f);
        edtest::Shoot(f, "filters-editor-enlarged");
        auto* shown = const_cast<TBitmap*>(editor->PreviewBitmap());
        ASSERT_NE(shown, nullptr);
        const int w = shown->Width(), h = shown->Height();
        ASSERT_GT(w, 2 * halves.Width());
        ASSERT_GT(h, 2 * halves.Height());
        // The edge lies half-way across; a source pixel is w / 40 preview pixels wide.
        const int margin = 2 * w / 40;
        int offFlat = 0, ringing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TColor c = shown->Canvas()->Pixel(x, y);
                if (x < w / 2 - margin)
                    offFlat += c != red;
                else if (x > w / 2 + margin)
                    offFlat += c != blue;
                else
                    ringing += GetRValue(c) > 200 || GetRValue(c) < 40;
            }
        EXPECT_EQ(offFlat, 0) << "flat areas keep their colour";
        EXPECT_GT(ringing, 0) << "the Lanczos kernel rings beside the edge";
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

// A filter that fails leaves the preview empty, not showing a bitmap made anew under it (the
// mirror doubles the result's height, so the next run makes a new one).
TEST_F(FiltersEditorTest, AFilterThatFailsLeavesThePreviewEmpty) {
    filters.Add<TMirrorFilter>();
    filters.Add<TFailingFilter>()->SetEnabled(false);
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Settle(f);
        edtest::ClickControl(Part<TCheckBox>(f, "CBScaled"));
        ASSERT_NE(editor->PreviewBitmap(), nullptr);
        EXPECT_EQ(editor->PreviewBitmap()->Height(), 2 * 48);
        filters.Items(1)->SetEnabled(true);
        EXPECT_THROW(editor->RefreshPreview(), EConvertError);
        EXPECT_EQ(editor->PreviewBitmap(), nullptr);
        filters.Items(1)->SetEnabled(false);
        editor->RefreshPreview();
        ASSERT_NE(editor->PreviewBitmap(), nullptr);
        EXPECT_EQ(editor->PreviewBitmap()->Height(), 2 * 48);
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

TEST_F(FiltersEditorTest, TheRegionPageSetsTheFiltersRegion) {
    auto* invert = filters.Add<TInvertFilter>();
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Settle(f);
        EXPECT_FALSE(invert->HasRegion()); // showing it makes none
        edtest::TypeInto(Part<TEdit>(f, "EWidth"), "10");
        ASSERT_TRUE(invert->HasRegion());
        EXPECT_EQ(invert->Region()->Width, 10);
        edtest::ClickUpDown(Part<TUpDown>(f, "UDHeight"), true);
        edtest::ClickUpDown(Part<TUpDown>(f, "UDHeight"), true);
        EXPECT_EQ(Part<TEdit>(f, "EHeight")->GetText(), "2");
        EXPECT_EQ(invert->Region()->Height, 2);
        EXPECT_EQ(invert->Region()->Width, 10);
        edtest::ClickControl(Part<TButton>(f, "BOK"));
    });
}

TEST_F(FiltersEditorTest, ThePictureEditorsButtonOpensIt) {
    TPlotPicture picture;
    picture.SetGraphic(MakeSource());
    TBackImageEditor* pictureEditor = EmbedBackImageEditor(HostSheet(280, 230));
    pictureEditor->LoadBackImage(&picture);
    ASSERT_TRUE(Part<TButton>(pictureEditor, "Button1")->Enabled());
    AddThroughButton(Part<TButton>(pictureEditor, "Button1"), "Gray scale");
    ASSERT_EQ(picture.Filters()->Count(), 1);
    EXPECT_NE(dynamic_cast<TGrayScaleFilter*>(picture.Filters()->Items(0)), nullptr);
}

// A chart font's picture has filters too: the font editor's picture page runs the filters
// editor on it.
TEST_F(FiltersEditorTest, TheFontEditorsPicturePageFiltersTheFontsPicture) {
    TPlotFont font;
    font.Picture()->SetGraphic(MakeSource());
    TPlotFontEditor* fontEditor = EmbedFontEditor(HostSheet(320, 300));
    fontEditor->LoadFont(&font);
    edtest::ClickTab(Part<TPageControl>(fontEditor, "PageControl1"), 4);
    ASSERT_NE(fontEditor->PictureEditor(), nullptr);
    auto* filtersButton = Part<TButton>(fontEditor->PictureEditor(), "Button1");
    ASSERT_TRUE(filtersButton->Enabled());
    AddThroughButton(filtersButton, "Invert");
    ASSERT_EQ(font.Picture()->Filters()->Count(), 1);
    EXPECT_NE(dynamic_cast<TInvertFilter*>(font.Picture()->Filters()->Items(0)), nullptr);
}
