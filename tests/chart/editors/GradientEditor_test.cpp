// The gradient editor: presets from the sorted list, the middle colour switch, enabling by
// visibility and direction, the balance label, the gallery of direction samples, the preview,
// and Cancel putting back every field (angle and sub-gradient included) exactly as the edit
// began.

#include "chart/draw/Gradient.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/EditorRegistration.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/GradientEditor.h"
#include "chart/editors/PreviewGradient.h"
#include "chart/editors/gallerypanel/GalleryPanel.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/TrackBar.h"
#include "platform/stdctrls/UpDown.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <Qt>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using edtest::Part;

struct TGradientFields {
    int angle, balance;
    TGradientDirection direction;
    TColor start, mid, end;
    bool hasMiddle;
    int radialX, radialY;
    bool visible;
    bool hasSub;
    int subTransparency;
    bool subVisible;
    bool operator==(const TGradientFields&) const = default;
};

TGradientFields FieldsOf(TPlotGradient& g) {
    TSubGradient* sub = g.SubGradientIfAny();
    return {g.Angle(),
            g.Balance(),
            g.Direction(),
            g.StartColor(),
            g.MidColor(),
            g.EndColor(),
            g.HasMiddle(),
            g.RadialX(),
            g.RadialY(),
            g.Visible(),
            sub != nullptr,
            sub ? sub->Transparency() : -1,
            sub ? sub->Visible() : false};
}

int ItemOf(TListBox* list, const char* name) {
    return list->Items()->IndexOf(name);
}

struct GradientEditorTest : ::testing::Test {
    GradientEditorTest() {
        gradient.SetVisible(true);
        gradient.SetStartColor(clRed);
        gradient.SetEndColor(clBlue);
        gradient.SetMidColor(clGreen);
        gradient.SetMidColor(clNone); // a stored middle colour that takes no part
        editor = TCustomForm::Create<TPlotGradientEditor>(nullptr);
        editor->Gradient = &gradient;
    }
    ~GradientEditorTest() override { editor->Free(); }
    TPlotGradient gradient;
    TPlotGradientEditor* editor;
};

} // namespace

TEST_F(GradientEditorTest, PresetsComeFromTheirNumberNotTheirPlace) {
    edtest::RunModal(editor, [&](TCustomForm* f) {
        auto* gallery = Part<TListBox>(f, "Gallery");
        EXPECT_EQ(gallery->Items()->Get(0), "Ace"); // sorted by name
        auto* pages = Part<TPageControl>(f, "PageControl1");
        pages->SetActivePage(Part<TTabSheet>(f, "TabDefault"));
        edtest::ClickListItem(gallery, ItemOf(gallery, "Hot"));
        EXPECT_EQ(gradient.MidColor(), clNone);
        EXPECT_TRUE(Part<TCheckBox>(f, "CBMid")->Checked());
        EXPECT_EQ(gradient.Direction(), gdTopBottom);
        EXPECT_EQ(gradient.StartColor(), TColor(0x0000FF));
        edtest::Shoot(f, "gradient-editor-presets");
        edtest::ClickListItem(gallery, ItemOf(gallery, "Space"));
        EXPECT_EQ(gradient.Direction(), gdFromTopLeft);
        EXPECT_EQ(gradient.MidColor(), TColor(0x800040));
        EXPECT_FALSE(Part<TCheckBox>(f, "CBMid")->Enabled());
        EXPECT_FALSE(Part<TButtonColor>(f, "BMid")->Enabled());
        edtest::ClickListItem(gallery, ItemOf(gallery, "Farm"));
        EXPECT_EQ(gradient.Balance(), 4);
        EXPECT_EQ(Part<TLabel>(f, "LabelBalance")->Caption(), "4 %");
        EXPECT_EQ(gradient.Direction(), gdBottomTop);
        // A direction from "From Center" on is no preset's: the list loses its choice.
        edtest::ChooseItem(Part<TComboBox>(f, "CBDirection"), gdLeftRight);
        EXPECT_EQ(gallery->ItemIndex(), ItemOf(gallery, "Farm"));
        edtest::ChooseItem(Part<TComboBox>(f, "CBDirection"), gdFromCenter);
        EXPECT_EQ(gallery->ItemIndex(), -1);
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    EXPECT_EQ(gradient.EndColor(), TColor(0x0062C4));
}

TEST_F(GradientEditorTest, TheMiddleSwitchBringsBackTheStoredColourOrWhite) {
    edtest::RunModal(editor, [&](TCustomForm* f) {
        auto* noMiddle = Part<TCheckBox>(f, "CBMid");
        EXPECT_TRUE(noMiddle->Checked());
        edtest::ClickControl(noMiddle);
        EXPECT_EQ(gradient.MidColor(), clGreen);
        edtest::ClickControl(noMiddle);
        EXPECT_EQ(gradient.MidColor(), clNone);
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    TPlotGradient never;
    never.SetVisible(true);
    TPlotGradientEditor* other = TCustomForm::Create<TPlotGradientEditor>(nullptr);
    other->Gradient = &never;
    edtest::RunModal(other, [&](TCustomForm* f) {
        edtest::ClickControl(Part<TCheckBox>(f, "CBMid"));
        EXPECT_EQ(never.MidColor(), clWhite);
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    other->Free();
}

TEST_F(GradientEditorTest, AnInvisibleGradientDisablesItsColoursUnlessTheEndIsHidden) {
    for (bool hideEnd : {false, true}) {
        TPlotGradient g; // invisible
        TPlotGradientEditor* e = TCustomForm::Create<TPlotGradientEditor>(nullptr);
        e->Gradient = &g;
        e->HideEndColor = hideEnd;
        edtest::RunModal(e, [&](TCustomForm* f) {
            for (const char* name : {"CBDirection", "BStart", "BSwap", "Gallery"})
                EXPECT_EQ(Part<TControl>(f, name)->Enabled(), hideEnd) << name << hideEnd;
            EXPECT_EQ(Part<TControl>(f, "BEnd")->Visible(), !hideEnd);
            edtest::ClickControl(Part<TCheckBox>(f, "CBVisible"));
            EXPECT_TRUE(g.Visible());
            EXPECT_TRUE(Part<TControl>(f, "BStart")->Enabled());
            // Radial offsets only for the radial direction, chosen by keys.
            EXPECT_FALSE(Part<TControl>(f, "TrackBar1")->Enabled());
            edtest::ChooseItem(Part<TComboBox>(f, "CBDirection"), gdRadial);
            EXPECT_EQ(g.Direction(), gdRadial);
            EXPECT_TRUE(Part<TControl>(f, "TrackBar1")->Enabled());
            for (const char* name : {"TrackBar1", "TrackBar2"}) {
                auto* bar = Part<TTrackBar>(f, name);
                EXPECT_EQ(bar->TickStyle(), tsNone) << name;
                EXPECT_EQ(bar->Frequency(), 50) << name;
                EXPECT_EQ(bar->Min(), -300) << name;
                EXPECT_EQ(bar->Max(), 300) << name;
            }
            edtest::PressKey(Part<TComboBox>(f, "CBDirection"), Qt::Key_Escape);
        });
        e->Free();
    }
}

TEST_F(GradientEditorTest, CancelPutsBackEveryFieldAngleAndSubGradientIncluded) {
    struct Case {
        const char* name;
        std::function<void(TCustomForm*)> edit;
    } cases[] = {
        {"angle only", [](TCustomForm* f) { edtest::TypeInto(Part<TEdit>(f, "EAngle"), "45"); }},
        {"angle by its arrows",
         [](TCustomForm* f) { edtest::ClickUpDown(Part<TUpDown>(f, "UDAngle"), true); }},
        {"sub-gradient transparency",
         [](TCustomForm* f) { Part<TScrollBar>(f, "SBTransp")->SetPosition(80); }},
        {"sub-gradient visible",
         [](TCustomForm* f) { edtest::ClickControl(Part<TCheckBox>(f, "CBSubVisible")); }},
        {"a preset",
         [](TCustomForm* f) {
             auto* gallery = Part<TListBox>(f, "Gallery");
             edtest::ClickListItem(gallery, ItemOf(gallery, "Rainbow"));
         }},
        {"everything",
         [](TCustomForm* f) {
             edtest::ClickControl(Part<TCheckBox>(f, "CBMid"));
             edtest::ChooseItem(Part<TComboBox>(f, "CBDirection"), gdRadial);
             Part<TTrackBar>(f, "TrackBar1")->SetPosition(100);
             Part<TTrackBar>(f, "TrackBar2")->SetPosition(-50);
             Part<TScrollBar>(f, "SBBalance")->SetPosition(70);
             edtest::PickColor(clYellow);
             edtest::ClickControl(Part<TButtonColor>(f, "BStart"));
             edtest::PickColor(clNone);
             edtest::ClickControl(Part<TButton>(f, "BSwap"));
         }},
    };
    for (const Case& c : cases) {
        TPlotGradient g;
        g.SetVisible(true);
        g.SetAngle(10);
        g.SetMidColor(clGray);
        const TGradientFields before = FieldsOf(g); // no sub-gradient yet
        TPlotGradientEditor* e = TCustomForm::Create<TPlotGradientEditor>(nullptr);
        e->Gradient = &g;
        std::optional<TGradientFields> during;
        edtest::RunModal(e, [&](TCustomForm* f) {
            c.edit(f);
            during = FieldsOf(g);
            edtest::ClickControl(Part<TButton>(f, "BCancel"));
        });
        EXPECT_FALSE(*during == before) << c.name << ": the edit changed nothing";
        EXPECT_TRUE(FieldsOf(g) == before) << c.name;
        e->Free();
    }
}

// Cancel tells the gradient's owner, with the editor as the sender, that the gradient was put
// back; a Cancel with nothing changed tells nothing.
TEST_F(GradientEditorTest, CancelTellsTheOwnerTheEditorPutTheGradientBack) {
    for (const bool edit : {true, false}) {
        std::vector<TObject*> senders;
        gradient.OnChange = [&](TObject* sender) { senders.push_back(sender); };
        edtest::RunModal(editor, [&](TCustomForm* f) {
            if (edit)
                edtest::ClickControl(Part<TButton>(f, "BSwap"));
            senders.clear();
            edtest::ClickControl(Part<TButton>(f, "BCancel"));
        });
        gradient.OnChange = nullptr;
        if (edit) {
            ASSERT_FALSE(senders.empty());
            EXPECT_EQ(senders.back(), editor);
        } else {
            EXPECT_TRUE(senders.empty());
        }
    }
}

// Looking at every page adds no sub-gradient to what the gradient stores; editing it makes one.
TEST_F(GradientEditorTest, ASubGradientIsMadeOnlyWhenEdited) {
    ASSERT_EQ(gradient.SubGradientIfAny(), nullptr);
    edtest::RunModal(editor, [&](TCustomForm* f) {
        auto* pages = Part<TPageControl>(f, "PageControl1");
        for (int i = 0; i < pages->PageCount(); ++i)
            edtest::ClickTab(pages, i);
        EXPECT_EQ(pages->ActivePage()->Name(), "TabSub");
        EXPECT_FALSE(Part<TCheckBox>(f, "CBSubVisible")->Checked());
        EXPECT_EQ(Part<TScrollBar>(f, "SBTransp")->Position(), 50); // as one is made
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    EXPECT_EQ(gradient.SubGradientIfAny(), nullptr);

    TModalHook old = SetModalHook([&](TCustomForm* f) {
        if (f == editor) {
            Part<TPageControl>(f, "PageControl1")->SetActivePage(Part<TTabSheet>(f, "TabSub"));
            edtest::ClickControl(Part<TButtonGradient>(f, "BSubEdit"));
            EXPECT_TRUE(Part<TCheckBox>(f, "CBSubVisible")->Checked());
            edtest::ClickControl(Part<TButton>(f, "BOk"));
        } else { // the sub-gradient's own editor
            edtest::ClickControl(Part<TCheckBox>(f, "CBVisible"));
            edtest::ClickControl(Part<TButton>(f, "BOk"));
        }
    });
    EXPECT_EQ(editor->ShowModal(), mrOk);
    SetModalHook(old);
    ASSERT_NE(gradient.SubGradientIfAny(), nullptr);
    EXPECT_TRUE(gradient.SubGradientIfAny()->Visible());
}

// Shown for no gradient, its colour buttons keep their own colour and nothing breaks.
TEST(GradientEditor, WithoutAGradientItsButtonsChangeNothing) {
    TPlotGradientEditor* e = TCustomForm::Create<TPlotGradientEditor>(nullptr);
    edtest::Messages().clear();
    const TModalResult result = edtest::RunModal(e, [&](TCustomForm* f) {
        edtest::PickColor(clYellow);
        for (const char* name : {"BStart", "BMid", "BEnd"})
            edtest::ClickControl(Part<TButtonColor>(f, name));
        edtest::PickColor(clNone);
        edtest::ClickControl(Part<TButton>(f, "BSwap"));
        edtest::ClickControl(Part<TCheckBox>(f, "CBMid"));
        edtest::ClickControl(Part<TButton>(f, "BCancel"));
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(edtest::Messages().empty());
    e->Free();
}

TEST_F(GradientEditorTest, ClosingTheWindowRestoresLikeCancel) {
    const TGradientFields before = FieldsOf(gradient);
    edtest::RunModal(editor, [&](TCustomForm* f) {
        edtest::TypeInto(Part<TEdit>(f, "EAngle"), "91");
        edtest::ClickUpDown(Part<TUpDown>(f, "UDAngle"), false);
        EXPECT_EQ(gradient.Angle(), 90);
        f->Close();
    });
    EXPECT_TRUE(FieldsOf(gradient) == before);
}

// The Directions page is a gallery of ten sample charts, two rows of five, each named by its hint
// and showing the edited colours on its back wall in its own direction. A click, the arrow keys
// (from the focused sample) and a double click choose the direction; the combo box moves the
// gallery's selection.
TEST_F(GradientEditorTest, TheDirectionsGalleryChoosesByClickKeysAndDoubleClick) {
    edtest::RunModal(editor, [&](TCustomForm* f) {
        auto* pages = Part<TPageControl>(f, "PageControl1");
        pages->SetActivePage(Part<TTabSheet>(f, "TabDirections"));
        auto* gallery = Part<TChartGalleryPanel>(f, "Directions");
        auto* combo = Part<TComboBox>(f, "CBDirection");
        ASSERT_EQ(gallery->Charts().Count(), 10);
        EXPECT_EQ(gallery->NumRows(), 2);
        EXPECT_EQ(gallery->NumCols(), 5);
        EXPECT_FALSE(gallery->DisplaySub());
        auto sample = [&](int d) { return gallery->Charts().Items(d); };
        for (int d = 0; d < 10; ++d) {
            SCOPED_TRACE(d);
            EXPECT_EQ(sample(d)->Hint(), combo->Items()->Get(d));
            EXPECT_TRUE(sample(d)->ShowHint());
            EXPECT_FALSE(sample(d)->View3D());
            const TPlotGradient* shown = sample(d)->BackWall()->Gradient();
            EXPECT_TRUE(shown->Visible());
            EXPECT_EQ(shown->Direction(), d);
            EXPECT_EQ(shown->StartColor(), clRed);
            EXPECT_EQ(shown->EndColor(), clBlue);
        }
        EXPECT_EQ(sample(0)->Hint(), "Top Bottom");
        EXPECT_EQ(sample(9)->Hint(), "Diagonal Down");
        EXPECT_EQ(gallery->SelectedChart(), sample(gdTopBottom));
        EXPECT_FALSE(editor->Modified()) << "showing the gradient's own sample changes nothing";

        TGalleryChart* up = sample(gdDiagonalUp);
        edtest::ClickAt(up, up->Width() / 2, up->Height() / 2);
        EXPECT_EQ(gallery->SelectedChart(), up);
        EXPECT_EQ(gradient.Direction(), gdDiagonalUp);
        EXPECT_EQ(combo->ItemIndex(), gdDiagonalUp);
        EXPECT_TRUE(editor->Modified());

        // Diagonal Up is the fourth of the second row.
        const struct {
            int key;
            TGradientDirection direction;
        } steps[] = {{Qt::Key_Left, gdRadial},      {Qt::Key_Up, gdLeftRight},
                     {Qt::Key_Right, gdRightLeft},  {Qt::Key_Right, gdFromCenter},
                     {Qt::Key_Right, gdFromCenter}, {Qt::Key_Down, gdDiagonalDown},
                     {Qt::Key_Down, gdDiagonalDown}};
        for (const auto& step : steps) {
            edtest::PressKey(gallery->SelectedChart(), step.key);
            EXPECT_EQ(gradient.Direction(), step.direction) << "key " << step.key;
            EXPECT_EQ(gallery->SelectedChart(), sample(step.direction));
        }
        // Radial offsets follow the direction chosen in the gallery as in the combo box.
        edtest::PressKey(gallery->SelectedChart(), Qt::Key_Left);
        edtest::PressKey(gallery->SelectedChart(), Qt::Key_Left);
        EXPECT_EQ(gradient.Direction(), gdRadial);
        EXPECT_TRUE(Part<TControl>(f, "TrackBar1")->Enabled());

        TGalleryChart* fromTopLeft = sample(gdFromTopLeft);
        edtest::DoubleClickAt(fromTopLeft, 10, 10);
        EXPECT_EQ(gradient.Direction(), gdFromTopLeft);
        EXPECT_EQ(gallery->SelectedChart(), fromTopLeft);
        EXPECT_FALSE(Part<TControl>(f, "TrackBar1")->Enabled());

        edtest::ChooseItem(combo, gdBottomTop);
        EXPECT_EQ(gallery->SelectedChart(), sample(gdBottomTop));
        // The samples take the edited colours.
        edtest::ClickControl(Part<TButton>(f, "BSwap"));
        EXPECT_EQ(sample(gdRadial)->BackWall()->Gradient()->StartColor(), clBlue);
        EXPECT_EQ(sample(gdRadial)->BackWall()->Gradient()->EndColor(), clRed);
        edtest::Shoot(f, "gradient-editor-directions");
        pages->SetActivePage(Part<TTabSheet>(f, "TabOptions"));
        edtest::Shoot(f, "gradient-editor-options");
        pages->SetActivePage(Part<TTabSheet>(f, "TabSub"));
        edtest::Shoot(f, "gradient-editor-subgradient");
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    EXPECT_EQ(gradient.Direction(), gdBottomTop);
}

// The preview on the preset page is a chart panel showing the edited gradient: "Hot", top to
// bottom, starts red at the bottom edge and ends yellow at the top.
TEST_F(GradientEditorTest, ThePreviewShowsTheEditedGradient) {
    edtest::RunModal(editor, [&](TCustomForm* f) {
        Part<TPageControl>(f, "PageControl1")->SetActivePage(Part<TTabSheet>(f, "TabDefault"));
        auto* gallery = Part<TListBox>(f, "Gallery");
        edtest::ClickListItem(gallery, ItemOf(gallery, "Hot"));
        TPreviewGradient* preview = nullptr;
        for (int i = 0; i < f->ComponentCount(); ++i)
            if (auto* p = dynamic_cast<TPreviewGradient*>(f->Components(i)))
                preview = p;
        ASSERT_NE(preview, nullptr);
        const QImage image = preview->Handle()->grab().toImage();
        // Near the edges the gradient has hardly left its end colours.
        auto near = [&](int y, int red, int green, int blue) {
            const QRgb p = image.pixel(image.width() / 2, y);
            return std::abs(qRed(p) - red) < 16 && std::abs(qGreen(p) - green) < 16 &&
                   std::abs(qBlue(p) - blue) < 16;
        };
        EXPECT_TRUE(near(4, 255, 255, 0));
        EXPECT_TRUE(near(image.height() / 2, 255, 128, 0));
        EXPECT_TRUE(near(image.height() - 5, 255, 0, 0));
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
}

// Without a gradient set, showing takes the one in the form's Tag; switching to another
// gradient keeps the Tag in step.
TEST_F(GradientEditorTest, AGradientInTheFormsTagIsEditedWhenNoneIsSet) {
    gradient.SetDirection(gdRadial);
    editor->Gradient = nullptr;
    editor->SetTag(TagOf(&gradient));
    edtest::RunModal(editor, [&](TCustomForm* f) {
        EXPECT_EQ(editor->Gradient, &gradient);
        EXPECT_EQ(Part<TComboBox>(f, "CBDirection")->ItemIndex(), gdRadial);
        EXPECT_TRUE(Part<TCheckBox>(f, "CBVisible")->Checked());
        edtest::ClickControl(Part<TCheckBox>(f, "CBVisible"));
        EXPECT_FALSE(gradient.Visible());
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    TPlotGradient other;
    editor->EditGradient(&other);
    EXPECT_EQ(editor->Tag(), TagOf(&other));
}

TEST_F(GradientEditorTest, AnEmbeddedEditorHasNoButtons) {
    TPlotGradientEditor* embedded = TPlotGradientEditor::CreateEmbedded(nullptr, &gradient);
    for (const char* name : {"PanelButtons", "BOk", "BCancel"})
        EXPECT_FALSE(Part<TControl>(embedded, name)->Visible()) << name;
    // Shorter by the OK button's height, not by the whole button panel's.
    EXPECT_EQ(embedded->ClientHeight(), 236 - Part<TControl>(embedded, "BOk")->Height());
    EXPECT_EQ(Part<TControl>(embedded, "BOk")->Height(), 25);
    embedded->Free();
    // Embedded in a page it fills it: its alignment wins over the place the embedding sets.
    TForm* host = nullptr;
    TTabSheet* sheet = edtest::ShownTabSheet(host, 360, 300);
    embedded = TPlotGradientEditor::CreateEmbedded(nullptr, &gradient);
    EmbedFormInTab(embedded, sheet);
    EXPECT_EQ(embedded->BoundsRect(), sheet->ClientRect());
    host->Free();
}

// A gradient button on a new form, linked to a gradient of its own.
struct GradientButtonTest : ::testing::Test {
    GradientButtonTest() {
        button = edtest::ButtonOnNewForm<TButtonGradient>(form, "Edit...");
        button->LinkGradient(&gradient);
    }
    ~GradientButtonTest() override { form->Free(); }
    TForm* form = nullptr;
    TButtonGradient* button = nullptr;
    TPlotGradient gradient;
};

// The gradient button paints the linked gradient framed black, or grey while it is hidden.
TEST_F(GradientButtonTest, TheSampleIsFramedBlackOrGreyWhenHidden) {
    gradient.SetStartColor(clRed);
    gradient.SetEndColor(clRed);
    form->Show();
    const TRect r = button->SymbolRect();
    for (bool visible : {true, false}) {
        gradient.SetVisible(visible);
        button->Repaint();
        const QRgb p = button->Handle()->grab().toImage().pixel(r.Left, (r.Top + r.Bottom) / 2);
        EXPECT_EQ(RGB(qRed(p), qGreen(p), qBlue(p)), visible ? clBlack : TColor(0x808080))
            << visible;
        if (visible)
            edtest::Shoot(form, "gradient-button");
    }
}

// The gradient button runs the editor on its gradient; after OK its own click runs while the
// editor is still there, and the editor is freed after every run, also when the click raises.
TEST_F(GradientButtonTest, OkRunsTheButtonsClickAndFreesTheEditor) {
    gradient.SetVisible(true);
    gradient.SetDirection(gdRadial);
    edtest::ExpectEditorForOneClick<TButtonGradient, TPlotGradientEditor>(
        button, [this] { return button->Editor(); }, "BOk", "BCancel",
        [](TCustomForm* f) {
            // The editor shows the button's gradient.
            EXPECT_EQ(Part<TComboBox>(f, "CBDirection")->ItemIndex(), gdRadial);
        });
}

// The editor's form written with everything it holds, the preview it makes for itself included
// (showing a gradient), reads back into a bare editor in both forms.
TEST(GradientEditor, ItsWrittenFormReadsBack) {
    RegisterChartEditorClasses();
    RegisterClass(TChartGalleryPanel::StaticClass()); // as the gallery's start does
    TPlotGradientEditor* e = TCustomForm::Create<TPlotGradientEditor>(nullptr);
    for (int i = 0; i < e->ComponentCount(); ++i)
        if (auto* p = dynamic_cast<TPreviewGradient*>(e->Components(i)))
            p->Gradient()->SetVisible(true);
    const std::string text = ComponentToText(e);
    e->Free();
    ASSERT_NE(text.find("object TPreviewGradient"), std::string::npos) << text;
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        auto* bare = new TPlotGradientEditor(nullptr);
        try {
            ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, bare);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        TPreviewGradient* preview = nullptr;
        int previews = 0;
        for (int i = 0; i < bare->ComponentCount(); ++i)
            if (auto* p = dynamic_cast<TPreviewGradient*>(bare->Components(i))) {
                preview = p;
                ++previews;
            }
        ASSERT_EQ(previews, 1);
        EXPECT_EQ(preview->Parent(), bare->FindComponent("TabDefault"));
        EXPECT_EQ(preview->Align(), alClient);
        EXPECT_TRUE(preview->Gradient()->Visible());
        bare->Free();
    }
}
