// The configurator's main window as the framed controls build it: two nested splitters, a tool
// bar that wraps its buttons, and labels, read from a description, checked and rendered to a
// picture for a look by eye.
#include "controls/labels/FrLabel.h"
#include "controls/labels/FrURLLabel.h"
#include "controls/splitter/FrSplitter.h"
#include "controls/toolbar/FrToolbar.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Snapshot_p.h"
#include "tests/controls/support/WindowPixels.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>

namespace {

// Builds one tool button's block for the description. It is indented six spaces so it nests inside
// tbHistory, and it starts at 0, 0, leaving the placement to the tool bar.
std::string ToolButton(const std::string& name, const std::string& caption, int image) {
    return "      object " + name + ": TFrToolButton\n        Left = 0\n        Top = 0\n" +
           "        Caption = '" + caption + "'\n        ImageIndex = " + std::to_string(image) +
           "\n      end\n";
}

// Builds a grooved spacer block at the same depth as the buttons.
std::string Spacer(const std::string& name) {
    return "      object " + name + ": TFrSpacer\n        Left = 0\n        Top = 0\n" +
           "        Grooved = True\n      end\n";
}

// The buttons are put between the two raw strings, so they land inside tbHistory before its
// closing "end". The bar's stored Height of 29 is one row; the test expects the wrapped height.
std::string Description() {
    std::string buttons;
    // There are sixteen captions, one per button, and the loop bound of 16 must match this array.
    const char* captions[] = {"Назад",  "Вперёд", "Стереть", "Читать", "Стоп",  "Карта",
                              "График", "Фильтр", "Найти",   "Печать", "Отчёт", "Справка",
                              "Копия",  "Время",  "Пульт",   "Сброс"};
    for (int i = 0; i < 16; ++i) {
        // i % 4 cycles through the four pictures of ToolImages: buttons 0 to 3 get images 0 to 3,
        // button 4 gets image 0 again, and so on.
        buttons += ToolButton("tbButton" + std::to_string(i), captions[i], i % 4);
        // A spacer follows every fourth button (i = 3, 7, 11, 15), which gives the four spacers
        // named spGap3 to spGap15.
        if (i % 4 == 3)
            buttons += Spacer("spGap" + std::to_string(i));
    }
    // The outer splitter is vertical at 300. Its upper pane holds the inner splitter, and its
    // lower pane holds the tool bar and log panel. The inner splitter uses a 16 percent split,
    // with Position 124 stored beside it.
    return R"(object MainWindow: TForm
  Left = 0
  Top = 0
  Width = 780
  Height = 540
  Caption = 'QUORVAN-4'
  object FrSplitter1: TFrSplitter
    Left = 0
    Top = 0
    Width = 780
    Height = 540
    Align = alClient
    Orientation = orVertical
    Position = 300
    SplitterStyle = ssGroove
    SplitterWidth = 7
    HotSpotVisible = True
    HotSpotDirection = hsdMax
    UpperLeftControls = (
      FrSplitter2)
    LowerRightControls = (
      tbHistory
      pnLog)
    object FrSplitter2: TFrSplitter
      Left = 0
      Top = 0
      Width = 780
      Height = 300
      Align = alClient
      Position = 124
      Percent = 16
      UsePercent = True
      SplitterWidth = 7
      HotSpotVisible = True
      UpperLeftControls = (
        pnTree)
      LowerRightControls = (
        pnPage)
      object pnTree: TFrPanel
        Left = 0
        Top = 0
        Width = 124
        Height = 300
        Align = alClient
        AlignmentVertical = avTop
        Caption = 'Разделы'
        Color = clWindow
        BorderOuter = fsFlat
      end
      object pnPage: TFrPanel
        Left = 0
        Top = 0
        Width = 649
        Height = 300
        Align = alClient
        BorderOuter = fsFlat
        object lbTitle: TFrLabel
          Left = 16
          Top = 12
          Caption = 'Настройки GPRS'
          Font.Height = -19
          Font.Style = [fsBold]
          ParentFont = False
          TextStyle = tsRaised
        end
        object lbSide: TFrLabel
          Left = 600
          Top = 12
          Angle = 90
          Caption = 'Версия 503.12'
          BorderOuter = fsFlat
        end
        object lbShadow: TFrLabel
          Left = 16
          Top = 60
          Caption = 'Сервер: gprs.quorvan.example, порт 7070'
          TextStyle = tsShadow
        end
        object lbSite: TFrURLLabel
          Left = 16
          Top = 90
          Caption = 'www.quorvan.example'
        end
        object lbCurve: TFrLabel
          Left = 300
          Top = 60
          Width = 200
          Height = 200
          AutoSize = False
          Rotation = roCurve
          Angle = 300
          CenterPoint = cpCenter
          Caption = 'QUORVAN-4 GPS/GPRS'
        end
      end
    end
    object tbHistory: TFrToolbar
      Left = 0
      Top = 0
      Width = 780
      Height = 29
      BorderInner = fsNone
      BorderOuter = fsGroove
      BorderSides = [sdTop]
      BorderWidth = 0
      TextOptions = ttoShowTextLabels
)" + buttons +
           R"(    end
    object pnLog: TFrPanel
      Left = 0
      Top = 0
      Width = 780
      Height = 100
      Align = alClient
      BorderOuter = fsFlat
      Color = clInfoBk
      AlignmentVertical = avTop
      Alignment = taLeftJustify
      TextMargin = 6
      TextMarginVertical = 4
      Caption = '10.12.2026 23:41:07  Подключено к COM3, 115200 бит/с'
    end
  end
end
)";
}

// Four small pictures: arrows back and forth, a cross, a page.
std::unique_ptr<TCustomImageList> ToolImages() {
    // The image list holds 16 by 16 pictures, four of them, indexed 0 to 3 as the buttons use
    // them.
    auto images = std::make_unique<TCustomImageList>(16, 16);
    const TColor colours[4] = {0x00A05000, 0x00008000, clRed, 0x00606060};
    for (int i = 0; i < 4; ++i) {
        // Each picture is filled with fuchsia first, which AddMasked below treats as the
        // see-through colour.
        TBitmap picture(16, 16, pf24bit);
        TCanvas* c = picture.Canvas();
        c->Brush()->SetColor(clFuchsia);
        c->FillRect(Rect(0, 0, 16, 16));
        c->Brush()->SetColor(colours[i]);
        for (int row = 0; row < 11; ++row) {
            // half rises and falls over the 11 rows: row 0 gives 0, row 5 gives 5, row 10 gives 0.
            // For picture 0 that makes spans from one pixel wide at x 8 up to six wide (x 3 to 9)
            // and back.
            const int half = row < 6 ? row : 10 - row;
            if (i == 0)
                c->FillRect(Rect(8 - half, 3 + row, 9, 4 + row)); // a triangle pointing left
            else if (i == 1)
                c->FillRect(Rect(7, 3 + row, 8 + half, 4 + row)); // pointing right
            else if (i == 2)
                c->FillRect(Rect(3 + row, 3 + row, 5 + row, 4 + row)); // a stroke of a cross
            else
                c->FillRect(Rect(4, 2 + row, 12, 3 + row)); // a page
        }
        // This is the cross's second stroke. Row 0 covers x 12 to 14 and row 10 covers x 2 to 4,
        // so it crosses the first stroke, which runs from x 3 to 5 down to x 13 to 15.
        if (i == 2)
            for (int row = 0; row < 11; ++row)
                c->FillRect(Rect(12 - row, 3 + row, 14 - row, 4 + row));
        images->AddMasked(picture, clFuchsia);
    }
    return images;
}

TEST(FramedMainWindow, NestedSplittersWrappingToolBarAndLabels) {
    // The form has no owner and is freed explicitly at the end. The image list outlives it because
    // images is destroyed only when the test returns.
    auto* form = new TForm(nullptr);
    ReadComponentDescription(Description(), form);
    // The static_casts rely on the names in Description; the ASSERT stops the test if any lookup
    // came back null.
    auto* outer = static_cast<TFrSplitter*>(form->FindComponent("FrSplitter1"));
    auto* inner = static_cast<TFrSplitter*>(form->FindComponent("FrSplitter2"));
    auto* bar = static_cast<TFrToolbar*>(form->FindComponent("tbHistory"));
    auto* side = static_cast<TFrLabel*>(form->FindComponent("lbSide"));
    ASSERT_TRUE(outer && inner && bar && side);
    auto images = ToolImages();
    // The images are given after reading, because the description names no image list.
    bar->SetImages(images.get());
    // The bar is listed under LowerRightControls, so it is reparented into the outer splitter's
    // lower-right pane.
    EXPECT_EQ(bar->Parent(), outer->LowerRightPane());
    EXPECT_EQ(inner->Position(), 124); // as stored: 16 % of 777
    // Sixteen 60-pixel buttons and four spacers do not fit in one row.
    const TControl* last = bar->ToolbarControls().Items(bar->ToolbarControls().Count() - 1).Control;
    // A Top beyond the first row's margin means the last control went onto a second row.
    EXPECT_GT(last->Top(), 2);
    // This is two 40-pixel rows plus 4, the height the wrapped bar is expected to take.
    EXPECT_EQ(bar->Height(), 40 * 2 + 4);
    // lbSide has Angle 90 and auto-sizes turned, so it ends up taller than it is wide.
    EXPECT_GT(side->Height(), side->Width()); // the turned label stands up

    form->Show();
    // Events are processed so the shown form has painted before it is grabbed.
    QCoreApplication::processEvents();
    const QImage image = controlstest::Grab(form);
    EXPECT_FALSE(SaveSnapshot(image, Q4_BINARY_DIR "/framed-main-window.png").empty());
    // The hot spot of the lower bar, in its frame colour, where the layout put it.
    const TRect hs = outer->HotSpotRect();
    EXPECT_EQ(controlstest::PixelOf(image, hs.Left, hs.Top + 3), ColorToRGB(clBtnShadow));
    form->Free();
}

} // namespace
