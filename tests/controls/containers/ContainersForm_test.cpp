// A form description holding the containers: read, checked, written back and rendered.
#include "ContainersTestSupport.h"

#include "controls/containers/FrGroupBox.h"
#include "controls/containers/FrPanel.h"
#include "controls/containers/FrStatusPane.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Streaming.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace containerstest;

// The description mixes set and default values. gbCommon gives no GroupStyle, spBottom's Height of
// 20 equals its stored default, spRight gives no Width and has AutoSize, and pnGrid is an alClient
// child of a banner-style box.
const char* const kForm = R"(object ContainersForm: TForm
  Left = 0
  Top = 0
  Width = 520
  Height = 330
  Caption = 'Контейнеры'
  Color = clBtnFace
  object pnButtons: TFrPanel
    Left = 420
    Top = 0
    Width = 100
    Height = 290
    Align = alRight
    BorderOuter = fsNone
    VisualStyle = vsClassic
    Caption = 'Кнопки'
    AlignmentVertical = avTop
    TabOrder = 0
  end
  object gbCommon: TFrGroupBox
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    Caption = 'Общие настройки'
    TabOrder = 1
    object spState: TFrStatusPane
      Left = 10
      Top = 30
      Width = 180
      Caption = 'Связь установлена'
      Blinking = True
      BlinkColor = clRed
    end
    object gbInner: TFrGroupBox
      Left = 10
      Top = 60
      Width = 180
      Height = 50
      Caption = '&Питание'
      GroupStyle = gsStandard
      Enabled = False
      TabOrder = 0
    end
  end
  object gbGprs: TFrGroupBox
    Left = 216
    Top = 8
    Width = 196
    Height = 120
    Caption = 'GPRS'
    GroupStyle = gsBanner
    GradientColorStyle = gcsMSOffice
    TabOrder = 2
    object pnGrid: TFrPanel
      Left = 0
      Top = 0
      Width = 196
      Height = 80
      Align = alClient
      BorderOuter = fsLowered
      ShowGrid = True
      GridStyle = gsDottedLines
      Caption = 'Сетка'
      TabOrder = 0
    end
  end
  object pnGradient: TFrPanel
    Left = 8
    Top = 136
    Width = 200
    Height = 60
    BorderOuter = fsFlatRounded
    BorderWidth = 2
    BorderColor = clAqua
    VisualStyle = vsGradient
    GradientColorStyle = gcsCustom
    GradientColorStop = clSkyBlue
    Caption = 'Градиент, слово за словом переносится'
    TabOrder = 3
  end
  object gbTopLine: TFrGroupBox
    Left = 216
    Top = 136
    Width = 196
    Height = 60
    Caption = 'История'
    GroupStyle = gsTopLine
    TabOrder = 4
  end
  object gbUnderline: TFrGroupBox
    Left = 8
    Top = 204
    Width = 200
    Height = 60
    Caption = 'Журнал'
    Alignment = taCenter
    GroupStyle = gsUnderline
    TabOrder = 5
  end
  object spRight: TFrStatusPane
    Left = 216
    Top = 210
    Caption = 'Версия 503.12'
    Alignment = taRightJustify
    AutoSize = True
    Transparent = False
    FillColor = clInfoBk
    FrameStyle = fsLowered
  end
  object spBottom: TFrStatusPane
    Left = 0
    Top = 290
    Width = 520
    Height = 20
    Align = alBottom
    Caption = 'Готов'
  end
end
)";

// The property lines written for one object of a description (its own lines, not its children's).
std::vector<std::string> OwnLines(const std::string& text, const std::string& object) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    // depth is -1 until the object's own header line is found, 0 among its own lines, and higher
    // inside nested objects.
    int depth = -1;
    while (std::getline(in, line)) {
        // Drops a trailing carriage return so text written with CRLF line ends compares the same.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trimmed = line.substr(line.find_first_not_of(' '));
        if (depth < 0) {
            // rfind at position 0 is a prefix test. The trailing colon stops the object 'P' from
            // matching a header such as 'object Panel:'.
            if (trimmed.rfind("object " + object + ":", 0) == 0)
                depth = 0;
            continue;
        }
        if (trimmed.rfind("object ", 0) == 0) {
            // A nested object's header raises the depth, so its property lines are not collected.
            ++depth;
        } else if (trimmed == "end") {
            // Post-decrement: the end that closes the object itself is met at depth 0 and stops
            // the scan, while an inner end just lowers the depth.
            if (depth-- == 0)
                break;
        } else if (depth == 0) {
            lines.push_back(trimmed);
        }
    }
    // For an object not found in the text, the list is empty.
    return lines;
}

TEST(ContainersForm, DefaultsAreNotWritten) {
    auto* form = new TForm(nullptr);
    auto* panel = new TFrPanel(form);
    panel->SetName("P");
    panel->SetParent(form);
    auto* box = new TFrGroupBox(form);
    box->SetName("G");
    box->SetParent(form);
    auto* pane = new TFrStatusPane(form);
    pane->SetName("S");
    pane->SetParent(box);
    // Controls with only a name and a parent set should write nothing beyond placement and tab
    // order, which strip removes before comparing.
    const std::string text = ComponentToText(form);
    auto strip = [](std::vector<std::string> lines) {
        std::erase_if(lines, [](const std::string& l) {
            return l.rfind("Left = ", 0) == 0 || l.rfind("Top = ", 0) == 0 ||
                   l.rfind("Width = ", 0) == 0 || l.rfind("Height = ", 0) == 0 ||
                   l.rfind("TabOrder = ", 0) == 0;
        });
        return lines;
    };
    EXPECT_EQ(strip(OwnLines(text, "P")), std::vector<std::string>{}) << text;
    EXPECT_EQ(strip(OwnLines(text, "G")), std::vector<std::string>{}) << text;
    EXPECT_EQ(strip(OwnLines(text, "S")), std::vector<std::string>{}) << text;
    // The height a group box starts with (105) is its stored default: not written.
    for (const std::string& line : OwnLines(text, "G"))
        EXPECT_NE(line.rfind("Height = ", 0), 0u) << text;
    // Free on the form also frees the controls it owns.
    form->Free();
}

TEST(ContainersForm, ReadsWritesBackOnlyWhatIsSetAndRenders) {
    auto* form = new TForm(nullptr);
    ReadComponentDescription(kForm, form);

    auto* buttons = static_cast<TFrPanel*>(form->FindComponent("pnButtons"));
    auto* common = static_cast<TFrGroupBox*>(form->FindComponent("gbCommon"));
    auto* inner = static_cast<TFrGroupBox*>(form->FindComponent("gbInner"));
    auto* gprs = static_cast<TFrGroupBox*>(form->FindComponent("gbGprs"));
    auto* grid = static_cast<TFrPanel*>(form->FindComponent("pnGrid"));
    auto* state = static_cast<TFrStatusPane*>(form->FindComponent("spState"));
    auto* right = static_cast<TFrStatusPane*>(form->FindComponent("spRight"));
    // Stops before any null result of FindComponent is dereferenced below.
    ASSERT_TRUE(buttons && common && inner && gprs && grid && state && right);
    EXPECT_EQ(buttons->BorderOuter(), fsNone);
    EXPECT_EQ(buttons->VisualStyle(), vsClassic);
    EXPECT_EQ(buttons->Align(), alRight);
    // gbCommon gives no GroupStyle in the text, so it keeps the default gsFlat.
    EXPECT_EQ(common->GroupStyle(), gsFlat);
    EXPECT_EQ(common->Caption(), "Общие настройки");
    EXPECT_EQ(state->Parent(), common);
    EXPECT_TRUE(state->Blinking());
    EXPECT_EQ(state->BlinkColor(), clRed);
    EXPECT_FALSE(inner->Enabled());
    EXPECT_EQ(gprs->GradientColorStyle(), gcsMSOffice);
    EXPECT_EQ(grid->Parent(), gprs);
    // The banner's caption strip is the text height of 'Yy' plus 8 on a default canvas. The
    // alClient grid, read with Top 0, is placed there.
    EXPECT_EQ(grid->Top(), TCanvas().TextHeight("Yy") + 8); // below the banner
    // Read as not transparent, its fill colour kept; auto-sized once read.
    EXPECT_FALSE(right->Transparent());
    EXPECT_EQ(right->FillColor(), clInfoBk);
    EXPECT_FALSE(right->ParentFillColor());
    // AutoSize fits the pane to its short caption, well under 100 pixels.
    EXPECT_LT(right->Width(), 100);

    // Written back: only what differs from the defaults, and the same text once more.
    const std::string text = ComponentToText(form);
    const std::vector<std::string> gbCommonLines = OwnLines(text, "gbCommon");
    EXPECT_EQ(gbCommonLines, (std::vector<std::string>{
                                 "Left = 8", "Top = 8", "Width = 200", "Height = 120",
                                 "Caption = " + std::string("'Общие настройки'"), "TabOrder = 1"}))
        << text;
    // spBottom was read with Top 290 but is written with Top 310, the place its alBottom alignment
    // gives it.
    const std::vector<std::string> paneLines = OwnLines(text, "spBottom");
    // Align, its place, Width and Caption: its Height is the stored default, 20.
    EXPECT_EQ(paneLines,
              (std::vector<std::string>{"Align = alBottom", "Left = 0", "Top = 310", "Width = 520",
                                        "Caption = " + std::string("'Готов'")}))
        << text;
    // Reading the written text and writing it again must give the same text, so a round trip
    // neither loses nor adds a line.
    auto* again = new TForm(nullptr);
    ReadComponentDescription(text, again);
    EXPECT_EQ(ComponentToText(again), text);
    again->Free();

    // Shown before grabbing so the form and its children are painted; the image is saved for
    // inspection and its path returned.
    form->Show();
    QImage image = Grab(form);
    const std::string path = Snapshot(image);
    EXPECT_FALSE(path.empty());
    // The grid panel sits inside the banner group box below its caption strip.
    const TPoint gridOrigin = grid->ClientToScreen({0, 0});
    const TPoint formOrigin = form->ClientToScreen({0, 0});
    // The grid's screen offset below the form's client origin equals the box's top plus the grid's
    // top, so the grid is placed inside gbGprs as read.
    EXPECT_EQ(gridOrigin.Y - formOrigin.Y, gprs->Top() + grid->Top());
    // The disabled inner box draws its caption in grey.
    const TRect innerArea =
        Rect(common->Left() + inner->Left(), common->Top() + inner->Top(),
             common->Left() + inner->Left() + inner->Width(), common->Top() + inner->Top() + 20);
    // Grey text is present and no normal window text is, so the whole caption is drawn disabled.
    EXPECT_GT(CountColor(image, innerArea, clGrayText), 10);
    EXPECT_EQ(CountColor(image, innerArea, clWindowText), 0);
    form->Free();
}

} // namespace
