// Bidirectional reading of controls: what each mode asks of a control, the mode taken from the
// parent while ParentBiDiMode is on, and the mode kept in form descriptions.

#include "FormsTestSupport.h"

#include "platform/classes/Streaming.h"
#include "platform/graphics/Canvas.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

size_t CountOf(const std::vector<unsigned>& messages, unsigned msg) {
    return static_cast<size_t>(std::count(messages.begin(), messages.end(), msg));
}

// The lines of a description that name a bidirectional property, joined by '|'.
std::string BiDiLines(const std::string& text) {
    std::string lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("object ") != std::string::npos || line.find("BiDiMode") != std::string::npos)
            lines += line.substr(line.find_first_not_of(' ')) + "|";
        at = end + 1;
    }
    return lines;
}

class BiDiModeForm : public FormFixture {};

} // namespace

TEST(BiDiMode, EachModeAnswersTheControlsQuestions) {
    struct Case {
        TBiDiMode mode;
        bool reading, alignment, scrollBar;
        unsigned left, right, centre; // DrawTextBiDiModeFlags of DT_LEFT, DT_RIGHT, DT_CENTER
    };
    const unsigned rtl = DT_RTLREADING;
    const Case cases[] = {
        {bdLeftToRight, false, false, false, DT_LEFT, DT_RIGHT, DT_CENTER},
        {bdRightToLeft, true, true, true, DT_RIGHT | rtl, DT_LEFT | rtl, DT_CENTER | rtl},
        {bdRightToLeftNoAlign, true, false, true, DT_LEFT | rtl, DT_RIGHT | rtl, DT_CENTER | rtl},
        {bdRightToLeftReadingOnly, true, false, false, DT_LEFT | rtl, DT_RIGHT | rtl,
         DT_CENTER | rtl},
    };
    TTestShape shape(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        shape.SetBiDiMode(c.mode);
        EXPECT_EQ(shape.BiDiMode(), c.mode);
        EXPECT_EQ(shape.UseRightToLeftReading(), c.reading);
        EXPECT_EQ(shape.UseRightToLeftAlignment(), c.alignment);
        EXPECT_EQ(shape.UseRightToLeftScrollBar(), c.scrollBar);
        EXPECT_EQ(shape.DrawTextBiDiModeFlags(DT_LEFT | DT_WORDBREAK), c.left | DT_WORDBREAK);
        EXPECT_EQ(shape.DrawTextBiDiModeFlags(DT_RIGHT | DT_SINGLELINE), c.right | DT_SINGLELINE);
        EXPECT_EQ(shape.DrawTextBiDiModeFlags(DT_CENTER), c.centre);
        EXPECT_EQ(shape.DrawTextBiDiModeFlagsReadingOnly(), c.reading ? rtl : 0u);
    }
}

// A change reaches every control below that takes its parent's mode, each of which hears of it
// once (CM_BIDIMODECHANGED, so that it lays itself out and paints again); a control with a mode
// of its own keeps it.
TEST_F(BiDiModeForm, ParentBiDiModeFollowsTheParentAndTellsEachControl) {
    auto* outer = new TTestPanel(form);
    outer->SetParent(form);
    auto* inner = new TTestPanel(form);
    inner->SetParent(outer);
    auto* shape = new TTestShape(form);
    shape->SetParent(inner);
    auto* own = new TTestShape(form);
    own->SetParent(inner);
    own->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_FALSE(own->ParentBiDiMode());
    inner->Record = true;

    outer->SetBiDiMode(bdRightToLeft);
    EXPECT_FALSE(outer->ParentBiDiMode());
    EXPECT_EQ(inner->BiDiMode(), bdRightToLeft);
    EXPECT_TRUE(inner->ParentBiDiMode());
    EXPECT_EQ(shape->BiDiMode(), bdRightToLeft);
    EXPECT_EQ(own->BiDiMode(), bdRightToLeftReadingOnly);
    EXPECT_EQ(CountOf(inner->Messages, CM_BIDIMODECHANGED), 1u);
    EXPECT_EQ(form->BiDiMode(), bdLeftToRight);

    // A control put into the panel takes its mode; one that leaves it for the form takes the
    // form's.
    auto* added = new TTestShape(form);
    added->SetParent(inner);
    EXPECT_EQ(added->BiDiMode(), bdRightToLeft);
    added->SetParent(form);
    EXPECT_EQ(added->BiDiMode(), bdLeftToRight);

    // Turning ParentBiDiMode off keeps the mode had from the parent; turning it on takes the
    // parent's at once.
    shape->SetParentBiDiMode(false);
    outer->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(shape->BiDiMode(), bdRightToLeft);
    EXPECT_EQ(inner->BiDiMode(), bdLeftToRight);
    EXPECT_EQ(CountOf(inner->Messages, CM_BIDIMODECHANGED), 2u);
    own->SetParentBiDiMode(true);
    EXPECT_EQ(own->BiDiMode(), bdLeftToRight);

    // Setting the mode a control already has from its parent changes nothing.
    inner->SetBiDiMode(bdLeftToRight);
    EXPECT_TRUE(inner->ParentBiDiMode());
    EXPECT_EQ(CountOf(inner->Messages, CM_BIDIMODECHANGED), 2u);
}

// A mode is written only where a control has one of its own and it is not left to right; read
// back, the controls that take their parent's mode have it again, and the text is the same.
TEST(BiDiModeDescription, ModesOfTheirOwnAreStoredAndTakenModesAreNot) {
    auto* form = new TForm(nullptr);
    form->SetName("Dialog");
    auto* panel = new TTestPanel(form);
    panel->SetName("Panel");
    panel->SetParent(form);
    auto* taking = new TTestShape(form);
    taking->SetName("Taking");
    taking->SetParent(panel);
    // Everything left to right: nothing of it in the description.
    EXPECT_EQ(BiDiLines(ComponentToText(form)),
              "object Dialog: TForm|object Panel: TTestPanel|object Taking: TTestShape|");

    auto* ltr = new TTestShape(form);
    ltr->SetName("LeftToRight");
    ltr->SetParent(panel);
    ltr->SetParentBiDiMode(false);
    auto* reading = new TTestShape(form);
    reading->SetName("Reading");
    reading->SetParent(panel);
    reading->SetBiDiMode(bdRightToLeftReadingOnly);

    panel->SetBiDiMode(bdRightToLeft);
    const std::string text = ComponentToText(form);
    EXPECT_EQ(BiDiLines(text), "object Dialog: TForm|object Panel: TTestPanel|"
                               "BiDiMode = bdRightToLeft|ParentBiDiMode = False|"
                               "object Taking: TTestShape|"
                               "object LeftToRight: TTestShape|ParentBiDiMode = False|"
                               "object Reading: TTestShape|BiDiMode = bdRightToLeftReadingOnly|"
                               "ParentBiDiMode = False|");
    form->Free();

    auto* again = new TForm(nullptr);
    ReadComponentDescription(text, again);
    auto mode = [again](const char* name) {
        return static_cast<TControl*>(again->FindComponent(name))->BiDiMode();
    };
    EXPECT_EQ(mode("Panel"), bdRightToLeft);
    EXPECT_EQ(mode("Taking"), bdRightToLeft);
    EXPECT_TRUE(static_cast<TControl*>(again->FindComponent("Taking"))->ParentBiDiMode());
    EXPECT_EQ(mode("LeftToRight"), bdLeftToRight);
    EXPECT_EQ(mode("Reading"), bdRightToLeftReadingOnly);
    EXPECT_EQ(ComponentToText(again), text);
    again->Free();
}
