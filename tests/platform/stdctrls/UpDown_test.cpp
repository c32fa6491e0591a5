#include "platform/stdctrls/UpDown.h"

#include "platform/classes/Properties.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

namespace {

// The no-break space the process-wide settings put between thousands.
const std::string kSep = "\xC2\xA0";

class UpDownTest : public FormFixture {
protected:
    // An edit at (10, 20), 60 x 22, with an up-down associated with it and a count of the
    // edit's changes.
    TUpDown* Pair(int min, int max, int position) {
        edit = Make<TEdit>();
        edit->SetBounds(10, 20, 60, 22);
        edit->OnChange = [this](TObject*) { ++changes; };
        auto* ud = Make<TUpDown>();
        ud->SetMin(min);
        ud->SetMax(max);
        ud->SetPosition(position);
        ud->SetAssociate(edit);
        changes = 0;
        return ud;
    }
    // The mouse on the upper (or left) and the lower (or right) arrow.
    static void ClickFirstArrow(TUpDown* ud) { ClickAt(ud, ud->Width() / 4, ud->Height() / 4); }
    static void ClickSecondArrow(TUpDown* ud) {
        ClickAt(ud, ud->Width() * 3 / 4, ud->Height() * 3 / 4);
    }

    TEdit* edit = nullptr;
    int changes = 0;
};

// Clicking an arrow moves the position by Increment, kept within the range or, with Wrap, past
// one end to the other; a Max below Min runs the arrows the other way. The edit shows the new
// position, which fires its OnChange.
TEST_F(UpDownTest, ArrowsStepByIncrementWithinTheRangeOrWrap) {
    struct Case {
        int min, max, position, increment;
        bool wrap;
        bool up;
        int expected;
    };
    const Case cases[] = {
        {0, 100, 5, 1, false, true, 6},     {0, 100, 5, 1, false, false, 4},
        {0, 100, 5, 5, false, true, 10},    {0, 100, 98, 5, false, true, 100},
        {0, 100, 100, 1, false, true, 100}, {0, 100, 2, 5, false, false, 0},
        {0, 100, 100, 1, true, true, 0},    {0, 100, 98, 5, true, true, 0},
        {0, 100, 0, 1, true, false, 100},   {-32000, 32000, -32000, 5, false, false, -32000},
        {10, 0, 5, 1, false, true, 4},      {10, 0, 5, 1, false, false, 6},
        {-10, 10, 0, 20, false, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " from " +
                     std::to_string(c.position) + (c.up ? " up" : " down") + " by " +
                     std::to_string(c.increment) + (c.wrap ? " wrapping" : ""));
        TUpDown* ud = Pair(c.min, c.max, c.position);
        ud->SetIncrement(c.increment);
        ud->SetWrap(c.wrap);
        c.up ? ClickFirstArrow(ud) : ClickSecondArrow(ud);
        EXPECT_EQ(ud->Position(), c.expected);
        EXPECT_EQ(edit->GetText(), ud->PositionText(c.expected));
        EXPECT_EQ(changes, c.expected != c.position ? 1 : 0);
        ud->Free();
        edit->Free();
    }
}

// Reading Position after the user typed gives the edit's number, kept within the range; a text
// that is no number leaves the last valid position.
TEST_F(UpDownTest, PositionReadsWhatWasTypedIntoTheEdit) {
    struct Case {
        std::string typed;
        int expected;
    };
    const Case cases[] = {
        {"42", 42},     {"1500", 1500}, {"1" + kSep + "200", 1200},
        {"5000", 2000}, {"-7", 0},      {" 17 ", 17},
        {"abc", 17},    {"", 17},       {"12x", 17},
    };
    TUpDown* ud = Pair(0, 2000, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        WidgetOf(edit)->selectAll();
        if (c.typed.empty())
            SendKey(WidgetOf(edit), Qt::Key_Backspace);
        else if (c.typed.find_first_of(" \xC2") == std::string::npos)
            TypeText(WidgetOf(edit), c.typed);
        else
            edit->SetText(c.typed); // characters the typing helper has no key for
        EXPECT_EQ(edit->GetText(), c.typed);
        EXPECT_EQ(ud->Position(), c.expected);
    }
    // The next click steps from what was read.
    WidgetOf(edit)->selectAll();
    TypeText(WidgetOf(edit), "1999");
    ClickFirstArrow(ud);
    EXPECT_EQ(edit->GetText(), "2" + kSep + "000");
    EXPECT_EQ(ud->Position(), 2000);
}

// The text separates thousands from 1000 on unless Thousands is off; setting Position by code
// keeps it within the range and shows it.
TEST_F(UpDownTest, ThousandsSeparateTheShownTextFromOneThousandOn) {
    TUpDown* ud = Pair(-32000, 32000, 0);
    EXPECT_TRUE(ud->Thousands());
    struct Case {
        int position;
        bool thousands;
        std::string text;
    };
    const Case cases[] = {
        {999, true, "999"},
        {1000, true, "1" + kSep + "000"},
        {-1234, true, "-1" + kSep + "234"},
        {32000, true, "32" + kSep + "000"},
        {40000, true, "32" + kSep + "000"},
        {1000, false, "1000"},
        {-32001, false, "-32000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ud->SetThousands(c.thousands);
        ud->SetPosition(c.position);
        EXPECT_EQ(edit->GetText(), c.text);
        EXPECT_EQ(ud->Position(), std::clamp(c.position, -32000, 32000));
    }
    EXPECT_EQ(ud->PositionText(1234567), "1234567") << "Thousands is off";
}

// The up-down sits at the edit's right side, as high as the edit, on the edit's parent, and the
// edit shows its position at once.
TEST_F(UpDownTest, AssociateTakesTheUpDownToTheEditsRightSide) {
    edit = Make<TEdit>();
    edit->SetBounds(30, 40, 58, 23);
    auto* ud = new TUpDown(form);
    EXPECT_EQ(ud->Parent(), nullptr);
    ud->SetPosition(7);
    ud->SetAssociate(edit);
    EXPECT_EQ(ud->Parent(), form);
    EXPECT_EQ(ud->Left(), 88);
    EXPECT_EQ(ud->Top(), 40);
    EXPECT_EQ(ud->Height(), 23);
    EXPECT_EQ(ud->Width(), 16);
    EXPECT_EQ(edit->Width(), 58) << "the edit keeps its size";
    EXPECT_EQ(edit->GetText(), "7");
    ud->SetAssociate(ud);
    EXPECT_EQ(ud->Associate(), nullptr) << "an up-down is no edit of its own";
    ud->SetAssociate(edit);
    edit->Free();
    EXPECT_EQ(ud->Associate(), nullptr) << "a freed edit is forgotten";
    EXPECT_EQ(ud->Position(), 7);
    ClickFirstArrow(ud);
    EXPECT_EQ(ud->Position(), 8);
}

// OnChanging may refuse a step; OnClick tells which arrow after the position moved. A disabled
// up-down takes no clicks; a horizontal one has the lower arrow on the left.
TEST_F(UpDownTest, ChangingMayRefuseAndClickTellsTheArrow) {
    TUpDown* ud = Pair(0, 10, 5);
    bool allow = false;
    std::vector<std::string> seen;
    ud->OnChanging = [&](TObject* sender, bool& allowChange) {
        EXPECT_EQ(sender, ud);
        seen.push_back("changing at " + std::to_string(ud->Position()));
        allowChange = allow;
    };
    ud->OnClick = [&](TObject*, TUDBtnType button) {
        seen.push_back(std::string(button == btNext ? "next" : "prev") + " at " +
                       std::to_string(ud->Position()));
    };
    ClickFirstArrow(ud);
    EXPECT_EQ(ud->Position(), 5);
    EXPECT_EQ(changes, 0);
    allow = true;
    ClickFirstArrow(ud);
    ClickSecondArrow(ud);
    ClickSecondArrow(ud);
    EXPECT_EQ(seen, (std::vector<std::string>{"changing at 5", "changing at 5", "next at 6",
                                              "changing at 6", "prev at 5", "changing at 5",
                                              "prev at 4"}));
    EXPECT_EQ(changes, 3);
    ud->SetPosition(9);
    EXPECT_EQ(seen.size(), 7u) << "setting Position by code clicks nothing";

    ud->SetEnabled(false);
    ClickFirstArrow(ud);
    EXPECT_EQ(ud->Position(), 9);
    ud->SetEnabled(true);

    ud->SetOrientation(udHorizontal);
    ud->SetBounds(ud->Left(), ud->Top(), 30, 16);
    ClickAt(ud, 4, 8);
    EXPECT_EQ(ud->Position(), 8);
    ClickAt(ud, 26, 8);
    ClickAt(ud, 26, 8);
    EXPECT_EQ(ud->Position(), 10);
    EXPECT_EQ(seen.back(), "next at 10");
}

// With ArrowKeys the Up and Down keys in the edit step the up-down; without, the edit keeps
// them. A disabled up-down takes no keys.
TEST_F(UpDownTest, ArrowKeysInTheEditStepThePosition) {
    TUpDown* ud = Pair(0, 100, 50);
    ud->SetIncrement(10);
    EXPECT_TRUE(ud->ArrowKeys());
    SendKey(WidgetOf(edit), Qt::Key_Up);
    EXPECT_EQ(edit->GetText(), "60");
    SendKey(WidgetOf(edit), Qt::Key_Down);
    SendKey(WidgetOf(edit), Qt::Key_Down);
    EXPECT_EQ(ud->Position(), 40);
    EXPECT_EQ(changes, 3);
    ud->SetArrowKeys(false);
    SendKey(WidgetOf(edit), Qt::Key_Up);
    EXPECT_EQ(ud->Position(), 40);
    ud->SetArrowKeys(true);
    ud->SetEnabled(false);
    SendKey(WidgetOf(edit), Qt::Key_Up);
    EXPECT_EQ(ud->Position(), 40);
}

// A description places the pair, keeps the position within the range read after it, shows it
// in the edit, and writes back what differs from the defaults.
TEST_F(UpDownTest, ReadsFromADescriptionAndWritesBack) {
    auto* f = new TForm(nullptr);
    ReadComponentDescription(R"(object F: TForm
  Left = 0
  Top = 0
  Width = 200
  Height = 120
  object E1: TEdit
    Left = 8
    Top = 8
    Width = 58
    Height = 22
    Text = '0'
    OnChange = nil
  end
  object UD1: TUpDown
    Left = 66
    Top = 8
    Width = 16
    Height = 22
    Associate = E1
    Position = 250
    Min = -32000
    Max = 32000
    Increment = 5
    Thousands = False
    Enabled = False
  end
  object UD2: TUpDown
    Left = 8
    Top = 50
    Width = 30
    Height = 16
    Orientation = udHorizontal
    Position = 500
    Wrap = True
    ArrowKeys = False
  end
end)",
                             f);
    auto* e1 = static_cast<TEdit*>(f->FindComponent("E1"));
    auto* ud1 = static_cast<TUpDown*>(f->FindComponent("UD1"));
    auto* ud2 = static_cast<TUpDown*>(f->FindComponent("UD2"));
    ASSERT_TRUE(e1 && ud1 && ud2);
    EXPECT_EQ(ud1->Associate(), e1);
    EXPECT_EQ(e1->GetText(), "250");
    EXPECT_EQ(ud1->Position(), 250);
    EXPECT_EQ(ud1->Increment(), 5);
    EXPECT_FALSE(ud1->Thousands());
    EXPECT_FALSE(ud1->Enabled());
    EXPECT_EQ(ud1->Left(), 66);
    EXPECT_EQ(ud2->Position(), 100) << "the default range, 0 to 100";
    EXPECT_EQ(ud2->Orientation(), udHorizontal);
    EXPECT_TRUE(ud2->Wrap());
    EXPECT_FALSE(ud2->ArrowKeys());

    const std::string text = ComponentToText(f);
    EXPECT_NE(text.find("Associate = E1"), std::string::npos) << text;
    EXPECT_NE(text.find("Thousands = False"), std::string::npos) << text;
    EXPECT_NE(text.find("Orientation = udHorizontal"), std::string::npos) << text;
    EXPECT_EQ(text.find("Max = 100"), std::string::npos) << "defaults are not written";
    f->Free();
}

// The picture: an edit with the arrows beside it, one held down, and a disabled pair.
TEST_F(UpDownTest, PaintsTwoArrowsBesideTheEdit) {
    TUpDown* ud = Pair(0, 100, 42);
    auto* edit2 = Make<TEdit>();
    edit2->SetBounds(10, 60, 60, 22);
    auto* ud2 = Make<TUpDown>();
    ud2->SetAssociate(edit2);
    edit2->SetEnabled(false);
    ud2->SetEnabled(false);
    auto* across = Make<TUpDown>();
    across->SetOrientation(udHorizontal);
    across->SetBounds(10, 100, 32, 16);
    PressAt(ud, 8, 16);
    const QImage shot = form->Handle()->grab().toImage();
    const std::string path = SaveSnapshot(shot, "updown.png");
    ReleaseAt(ud, 8, 16);
    EXPECT_FALSE(path.empty());
    // The arrows are drawn in the button text colour on the face, the disabled ones in grey.
    auto dark = [&](int x0, int y0, int x1, int y1, QRgb ink) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (shot.pixel(x, y) == ink)
                    return true;
        return false;
    };
    const TColor ink = ColorToRGB(clBtnText);
    const QRgb text = qRgb(ink & 0xFF, (ink >> 8) & 0xFF, (ink >> 16) & 0xFF);
    EXPECT_TRUE(dark(ud->Left(), ud->Top(), ud->Left() + 16, ud->Top() + 11, text));
    EXPECT_TRUE(dark(ud->Left(), ud->Top() + 11, ud->Left() + 16, ud->Top() + 22, text));
    EXPECT_FALSE(dark(ud2->Left(), ud2->Top(), ud2->Left() + 16, ud2->Top() + 22, text));
}

} // namespace
