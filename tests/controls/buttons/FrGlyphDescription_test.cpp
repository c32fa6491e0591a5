// A form description holding framed check boxes and radio buttons: read, written back with only
// what differs from the defaults, and rendered.

#include "controls/buttons/FrCheckBox.h"
#include "controls/buttons/FrRadioButton.h"
#include "controls/buttons/GlyphButtonRegistration.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "tests/controls/support/WindowPixels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using controlstest::Grab;
using controlstest::PixelOf;

// The connect dialog's and phones page's hot-tracking boxes, a read-only grayed one, a classic
// one, and a pair of radio buttons, one of them checked.
const char* const kDescription = R"(object Form: TForm
  Left = 0
  Top = 0
  Width = 320
  Height = 150
  Color = clBtnFace
  object cbGuard: TFrCheckBox
    Left = 8
    Top = 8
    Width = 200
    Height = 17
    Caption = 'Включить охрану'
    Color = 15791348
    ParentColor = False
    FrameColor = 7617536
    HotTrack = True
    State = cbChecked
  end
  object cbMixed: TFrCheckBox
    Left = 8
    Top = 32
    Width = 200
    Height = 17
    Caption = 'Частично (только чтение)'
    AllowGrayed = True
    ReadOnly = True
    HotTrack = True
    State = cbGrayed
  end
  object cbClassic: TFrCheckBox
    Left = 8
    Top = 56
    Width = 200
    Height = 17
    Caption = 'Classic box, caption on the left'
    Alignment = taLeftJustify
  end
  object rbCom: TFrRadioButton
    Left = 8
    Top = 84
    Width = 140
    Height = 17
    Caption = 'COM-порт'
    HotTrack = True
    Checked = True
  end
  object rbModem: TFrRadioButton
    Left = 8
    Top = 108
    Width = 140
    Height = 17
    Caption = 'GSM-модем'
    HotTrack = True
  end
end
)";

// Reads one description into a live form, checks the loaded values, writes the form back to text,
// reads that text into a second form, and then renders the first form and samples pixels against
// colours given in the description.
TEST(GlyphButtonDescription, ReadsWritesBackOnlyWhatDiffersAndRenders) {
    RegisterGlyphButtons();
    auto* form = new TForm(nullptr);
    ReadComponentDescription(kDescription, form);
    auto* guard = static_cast<TFrCheckBox*>(form->FindComponent("cbGuard"));
    auto* mixed = static_cast<TFrCheckBox*>(form->FindComponent("cbMixed"));
    auto* classic = static_cast<TFrCheckBox*>(form->FindComponent("cbClassic"));
    auto* com = static_cast<TFrRadioButton*>(form->FindComponent("rbCom"));
    auto* modem = static_cast<TFrRadioButton*>(form->FindComponent("rbModem"));
    // ASSERT rather than EXPECT, so that a control missing from the description stops the test
    // before any of the five pointers is dereferenced.
    ASSERT_TRUE(guard && mixed && classic && com && modem);
    EXPECT_EQ(guard->Caption(), "Включить охрану");
    EXPECT_EQ(guard->State(), cbChecked);
    // The description gives FrameColor as the decimal 7617536, which is 0x743C00.
    EXPECT_EQ(guard->FrameColor(), static_cast<TColor>(0x743C00));
    EXPECT_EQ(mixed->State(), cbGrayed);
    EXPECT_TRUE(mixed->ReadOnly());
    EXPECT_EQ(classic->Alignment(), taLeftJustify);
    EXPECT_TRUE(com->GetChecked());
    EXPECT_TRUE(com->TabStop()) << "the checked radio button takes the tab stop";
    EXPECT_FALSE(modem->TabStop());
    // rbModem names no AlignmentVertical, so this is the value it gets without one.
    EXPECT_EQ(modem->AlignmentVertical(), avTop);

    // Properties the description never set keep their defaults, so none of the names below may
    // appear in the written text; the ones it did set must appear.
    const std::string text = ComponentToText(form);
    for (const char* absent :
         {"FillColor", "FocusColor", "DisabledColor", "ReadOnlyColor", "TransparentColor",
          "WinMaskColor", "HotTrackStyle", "TabOnEnter", "AlignmentVertical", "UseCustomGlyphs",
          "FrameControllerNotifications", "ThemeAware", "TextStyle"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;
    for (const char* present : {"State = cbChecked", "State = cbGrayed", "AllowGrayed = True",
                                "ReadOnly = True", "Alignment = taLeftJustify", "Checked = True"})
        EXPECT_NE(text.find(present), std::string::npos) << present << " missing from\n" << text;
    // Round trip: the text written from the first form, read into a fresh form and written again,
    // has to come out identical.
    auto* again = new TForm(nullptr);
    ReadComponentDescription(text, again);
    EXPECT_EQ(ComponentToText(again), text);
    again->Free();

    // The form is shown before it is grabbed, so the picture holds the painted controls.
    form->Show();
    const QImage shot = Grab(form);
    // The hot-tracking box: its frame in the page colour, a tick inside; the classic box has its
    // glyph at the right end.
    EXPECT_EQ(PixelOf(shot, guard->Left(), guard->Top() + 2), static_cast<TColor>(0x743C00));
    EXPECT_EQ(PixelOf(shot, guard->Left() + 3, guard->Top() + 2 + 6), ColorToRGB(clHighlight));
    // 0xF0F4F4 is 15791348, the Color given with ParentColor = False, so right of the glyph the
    // control paints its own colour and not the form's.
    EXPECT_EQ(PixelOf(shot, guard->Left() + 20, guard->Top() + 1), static_cast<TColor>(0xF0F4F4));
    // Column 6, row 6 falls inside the grayed block, which is drawn in the highlight colour.
    EXPECT_EQ(PixelOf(shot, mixed->Left() + 6, mixed->Top() + 2 + 6), ColorToRGB(clHighlight));
    // Just inside the frame, the read-only box shows the info-background colour.
    EXPECT_EQ(PixelOf(shot, mixed->Left() + 1, mixed->Top() + 2 + 1), ColorToRGB(clInfoBk));
    // With taLeftJustify the caption is on the left and the glyph on the right, so the 13-pixel
    // glyph starts at Width - 13; its top row is in the shadow colour.
    EXPECT_EQ(PixelOf(shot, classic->Left() + classic->Width() - 13, classic->Top() + 2),
              ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelOf(shot, com->Left() + 6, com->Top() + 2 + 6), ColorToRGB(clHighlight));
    // The unchecked radio button has no dot, so its centre is in the window colour.
    EXPECT_EQ(PixelOf(shot, modem->Left() + 6, modem->Top() + 2 + 6), ColorToRGB(clWindow));
    controlstest::SnapshotOf(shot);
    form->Free();
}

// Alignment puts the caption left or right of the glyph: a description naming taCenter (in the
// text or the binary form) is refused, the two sides are read.
TEST(GlyphButtonDescription, AlignmentIsLeftOrRightOnly) {
    RegisterGlyphButtons();
    // taCenter is the one value that has to be refused; the other two are read as given.
    for (const char* value : {"taLeftJustify", "taRightJustify", "taCenter"}) {
        const std::string text = std::string("object Form: TForm\n"
                                             "  object cb: TFrCheckBox\n"
                                             "    Alignment = ") +
                                 value + "\n  end\nend\n";
        for (bool binary : {false, true}) {
            SCOPED_TRACE(std::string(value) + (binary ? ", binary" : ", text"));
            auto* form = new TForm(nullptr);
            // The same description is tried both as text and converted to the binary form, so both
            // readers are checked.
            const std::string bytes = binary ? ObjectTextToBinary(text) : text;
            if (std::string(value) == "taCenter") {
                EXPECT_THROW(ReadComponentDescription(bytes, form), EReadError);
            } else {
                ReadComponentDescription(bytes, form);
                // GetEnumProp gives the enum's name, which is compared with the text that was
                // written.
                EXPECT_EQ(GetEnumProp(form->FindComponent("cb"), "Alignment"), value);
            }
            form->Free();
        }
    }
}

} // namespace
