/*
 * Checks that the TFrButton and TFrBitBtn controls, and the dialog button bar, survive reading and
 * writing form descriptions. The first test reads a fixed description and checks the values read,
 * including ones a button's kind supplies. It then writes the form back, checks which names appear
 * and which stay out, and compares text, binary and second-read forms. Finally it adds a custom
 * glyph and checks how that is written and read, then shows the form and samples its pixels. The
 * second test checks emptied captions through text and binary reads, with the kind placed before
 * or after the caption.
 */
#include "controls/buttons/FrBitBtn.h"
#include "controls/buttons/FrButton.h"
#include "controls/buttons/FrDialogButtons.h"

#include "ButtonsTestSupport.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using namespace buttontest;

// btnSave uses FrameFlat, which is read as HotTrack (checked below). btnRetry names no caption,
// while btnCancel names its own. btnGroup gives GroupIndex and Down. btnWide sets a negative
// Margin. The captions are non-ASCII text.
const char* const kDescription = R"(object fmButtons: TForm
  Left = 0
  Top = 0
  Width = 360
  Height = 120
  Caption = 'Buttons'
  object btnSave: TFrButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Сохранить'
    Color = 15791348
    FrameColor = 7617536
    FrameFlat = True
    TabOrder = 0
  end
  object btnRetry: TFrBitBtn
    Left = 92
    Top = 8
    Width = 90
    Height = 25
    TabOrder = 1
    Kind = bkRetry
  end
  object btnCancel: TFrBitBtn
    Left = 190
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Отмена'
    TabOrder = 2
    Kind = bkCancel
  end
  object btnGroup: TFrButton
    Left = 8
    Top = 44
    Width = 75
    Height = 25
    Caption = 'Режим'
    GroupIndex = 2
    Down = True
    TabOrder = 3
    TextStyle = tsRecessed
  end
  object btnWide: TFrBitBtn
    Left = 92
    Top = 44
    Width = 90
    Height = 40
    Caption = 'Справка'
    TabOrder = 4
    Kind = bkHelp
    Layout = blGlyphTop
    Margin = -1
  end
end
)";

TEST(FrButtonsDescription, ReadsWritesBackOnlyWhatDiffersAndRenders) {
    auto* form = new TForm(nullptr);
    ReadComponentDescription(kDescription, form);
    auto* save = static_cast<TFrButton*>(form->FindComponent("btnSave"));
    auto* retry = static_cast<TFrBitBtn*>(form->FindComponent("btnRetry"));
    auto* cancel = static_cast<TFrBitBtn*>(form->FindComponent("btnCancel"));
    auto* group = static_cast<TFrButton*>(form->FindComponent("btnGroup"));
    auto* wide = static_cast<TFrBitBtn*>(form->FindComponent("btnWide"));
    // static_cast does no type check, so this only confirms that each name was found.
    ASSERT_TRUE(save && retry && cancel && group && wide);

    // The older name of the hot-tracking look.
    EXPECT_TRUE(save->HotTrack());
    EXPECT_TRUE(save->Transparent());
    // The decimal FrameColor 7617536 in the description is the 0x743C00 compared here.
    EXPECT_EQ(save->FrameColor(), static_cast<TColor>(0x743C00));
    // A kind gives the caption only where the description names none.
    EXPECT_EQ(retry->Caption(), "&Retry");
    EXPECT_EQ(retry->ModalResult(), mrRetry);
    EXPECT_EQ(cancel->Caption(), "Отмена");
    EXPECT_TRUE(cancel->Cancel());
    EXPECT_EQ(cancel->Kind(), bkCancel);
    // The kind supplies the Cancel flag and two glyphs, though the description names neither.
    EXPECT_EQ(cancel->NumGlyphs(), 2);
    // Down is read after the group it needs.
    EXPECT_TRUE(group->Down());
    EXPECT_EQ(group->TextStyle(), tsRecessed);
    EXPECT_EQ(wide->Margin(), -1);

    const std::string written = ComponentToText(form);
    // Values that come from the kind (its caption, glyphs and Cancel flag) or from defaults must
    // not be written. FrameFlat must not come back under its old name.
    for (const char* absent : {"FrameFlat", "Glyph.", "NumGlyphs", "'&Retry'", "Cancel = True",
                               "ParentColor", "HotTrackColor", "Spacing", "ShowFocusRect",
                               "ThemeAware", "AlignmentVertical", "Alignment ="})
        EXPECT_EQ(written.find(absent), std::string::npos) << absent << "\n" << written;
    for (const char* present :
         {"HotTrack = True", "Kind = bkRetry", "Kind = bkCancel", "Down = True", "ModalResult = 4",
          "Margin = -1", "Layout = blGlyphTop", "TextStyle = tsRecessed"})
        EXPECT_NE(written.find(present), std::string::npos) << present << "\n" << written;
    // Converting to binary and back must reproduce the written text exactly.
    EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(written)), written);

    // Read again, it writes the same text.
    auto* again = new TForm(nullptr);
    ReadComponentDescription(written, again);
    EXPECT_EQ(ComponentToText(again), written);
    again->Free();

    // A custom glyph goes with the description.
    TBitmap glyph(32, 16, pf24bit);
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(Rect(0, 0, 32, 15));
    retry->SetGlyph(&glyph);
    const std::string custom = ComponentToText(form);
    EXPECT_NE(custom.find("Glyph.Data"), std::string::npos);
    EXPECT_NE(custom.find("NumGlyphs = 2"), std::string::npos);
    // Setting a glyph turns the kind into bkCustom (checked below), so the kind is no longer
    // written; the glyph data is written instead.
    EXPECT_EQ(custom.find("Kind = bkRetry"), std::string::npos);
    auto* third = new TForm(nullptr);
    ReadComponentDescription(custom, third);
    auto* retry3 = static_cast<TFrBitBtn*>(third->FindComponent("btnRetry"));
    EXPECT_EQ(retry3->Glyph()->Width(), 32);
    EXPECT_EQ(retry3->Glyph()->Canvas()->Pixel(3, 3), clRed);
    EXPECT_EQ(retry3->Kind(), bkCustom);
    third->Free();
    // Restores the kind before rendering, so the form shown is the one read from kDescription.
    retry->SetKind(bkRetry);

    // And it renders: the hot-track frame colour, the checker of the down group button.
    form->Show();
    auto img = Grab(form);
    // (10,9) lies just inside btnSave at (8,8) and must show the frame colour. (18,48) lies inside
    // the down group button at (8,44) and must show silver from the checker.
    EXPECT_EQ(At(*img, 8 + 2, 8 + 1), static_cast<TColor>(0x743C00));
    EXPECT_EQ(At(*img, 8 + 10, 44 + 4), ColorToRGB(clSilver));
    Snapshot(*img);
    form->Free();
}

// Captions emptied on a kind button and on the dialog bar come back empty, in the text and the
// binary form, whichever order the description gives the kind and the caption in; an empty
// caption of a custom button writes nothing.
TEST(FrButtonsDescription, EmptiedCaptionsComeBackEmpty) {
    auto* form = new TForm(nullptr);
    form->SetName("fmEmpty");
    auto* retry = new TFrBitBtn(form);
    retry->SetName("btnRetry");
    retry->SetParent(form);
    retry->SetKind(bkRetry);
    // An emptied caption on a kind button must be written as '' so that the read does not bring
    // back the kind's "&Retry".
    retry->SetCaption("");
    auto* plain = new TFrBitBtn(form);
    plain->SetName("btnPlain");
    plain->SetParent(form);
    plain->SetCaption("");
    auto* bar = new TFrDialogButtons(form);
    bar->SetName("Bar1");
    bar->SetParent(form);
    // Empties all three bar captions, which the text must write as CaptionOk, CaptionCancel and
    // CaptionHelp.
    for (int i = 1; i <= 3; ++i)
        bar->SetButtonCaption(i, "");

    const std::string text = ComponentToText(form);
    for (const char* present :
         {"Caption = ''", "CaptionOk = ''", "CaptionCancel = ''", "CaptionHelp = ''"})
        EXPECT_NE(text.find(present), std::string::npos) << present << "\n" << text;
    const size_t plainAt = text.find("btnPlain");
    // The next "Caption" after btnPlain must be the bar's first one, so btnPlain writes no caption
    // at all.
    EXPECT_EQ(text.find("Caption", plainAt), text.find("Caption", text.find("Bar1"))) << text;
    for (bool binary : {false, true}) {
        auto* read = new TForm(nullptr);
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, read);
        auto* readRetry = static_cast<TFrBitBtn*>(read->FindComponent("btnRetry"));
        auto* readBar = static_cast<TFrDialogButtons*>(read->FindComponent("Bar1"));
        ASSERT_TRUE(readRetry && readBar);
        EXPECT_EQ(readRetry->Caption(), "") << binary;
        EXPECT_EQ(readRetry->Kind(), bkRetry);
        EXPECT_EQ(static_cast<TFrBitBtn*>(read->FindComponent("btnPlain"))->Caption(), "");
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(readBar->ButtonCaption(i), "") << i << (binary ? " binary" : " text");
        read->Free();
    }
    // A kind named before an empty caption (the program's pages write them so) also keeps it,
    // and a kind with no caption gives its own.
    auto* page = new TForm(nullptr);
    // btnA names its kind before the empty caption and must keep it empty. btnB names only a kind
    // and must get "Cancel" from it.
    ReadComponentDescription(
        "object fmPage: TForm\n"
        "  object btnA: TFrBitBtn\n    Kind = bkRetry\n    Caption = ''\n  end\n"
        "  object btnB: TFrBitBtn\n    Kind = bkCancel\n  end\nend\n",
        page);
    EXPECT_EQ(static_cast<TFrBitBtn*>(page->FindComponent("btnA"))->Caption(), "");
    EXPECT_EQ(static_cast<TFrBitBtn*>(page->FindComponent("btnB"))->Caption(), "Cancel");
    page->Free();
    form->Free();
}

} // namespace
