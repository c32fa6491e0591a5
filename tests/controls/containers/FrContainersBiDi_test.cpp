// The containers in right-to-left reading: the group box's caption gap from the right edge, and
// the status pane's alignment mirrored with its text read right to left ("Ab!" read right to
// left shows as "!Ab").

#include "ContainersTestSupport.h"

#include "controls/containers/FrGroupBox.h"
#include "controls/containers/FrPanel.h"
#include "controls/containers/FrStatusPane.h"
#include "controls/paint/FrColors.h"

#include <gtest/gtest.h>

namespace {

using namespace containerstest;

class ContainersBiDi : public ContainerFixture {
protected:
    static TSize TextSizeOf(TControl* c, const std::string& text) {
        TCanvas canvas;
        canvas.Font()->Assign(c->Font());
        return canvas.TextExtent(text);
    }
};

TEST_F(ContainersBiDi, GroupBoxCaptionStandsAtTheRightEdge) {
    auto* box = Make<TFrGroupBox>();
    box->SetBounds(10, 10, 160, 90);
    box->SetCaption("Группа");
    const TSize size = TextSizeOf(box, "Группа");
    const int cx = size.cx, cy = size.cy;
    struct Case {
        TFrGroupBoxStyle style;
        TBiDiMode mode;
        TRect k;
    } cases[] = {
        {gsFlat, bdLeftToRight, Rect(8, 0, 8 + cx, cy)},
        {gsFlat, bdRightToLeft, Rect(160 - cx - 8, 0, 160 - 8, cy)},
        {gsStandard, bdRightToLeft, Rect(160 - cx - 8, 0, 160 - 8, cy)},
        {gsTopLine, bdLeftToRight, Rect(0, 0, cx + 4, cy)},
        {gsTopLine, bdRightToLeft, Rect(160 - cx - 4, 0, 160 - 4, cy)},
        {gsUnderline, bdRightToLeft, Rect(0, 0, 160, cy + 2)},
        {gsFlat, bdRightToLeftReadingOnly, Rect(8, 0, 8 + cx, cy)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.style << " " << c.mode);
        box->SetGroupStyle(c.style);
        box->SetBiDiMode(c.mode);
        EXPECT_EQ(box->CaptionRect(), c.k);
    }

    // The flat frame's top line is cut under the caption, now near the right edge, and the
    // caption's letters stand in the gap.
    box->SetGroupStyle(gsFlat);
    box->SetBiDiMode(bdRightToLeft);
    const QImage image = Grab(box);
    Snapshot(image);
    const int y0 = cy / 2 - 1;
    const TColor flat = ColorToRGB(LightenColor(clBtnShadow, 30));
    const TRect k = box->CaptionRect();
    EXPECT_EQ(CountColor(image, Rect(2, y0, k.Left, y0 + 1), flat), k.Left - 2);
    EXPECT_EQ(CountColor(image, Rect(k.Left, y0, k.Right, y0 + 1), flat), 0);
    EXPECT_EQ(CountColor(image, Rect(k.Right, y0, 158, y0 + 1), flat), 158 - k.Right);
    EXPECT_GT(CountColor(image, k, clWindowText), 10);
    EXPECT_EQ(CountColor(image, Rect(0, 0, k.Left, cy), clWindowText), 0);
}

// A transparent pane on a host panel: the right-to-left pane's picture is that of a
// left-to-right pane showing "!Ab" with the mirrored alignment.
TEST_F(ContainersBiDi, StatusPaneAlignmentIsMirrored) {
    auto* host = Make<TFrPanel>();
    host->SetBounds(0, 0, 300, 100);
    host->SetBorderOuter(fsNone);
    auto pane = [&](int top, const char* caption, TAlignment alignment) {
        auto* p = new TFrStatusPane(form);
        p->SetParent(host);
        p->SetBounds(10, top, 120, 20);
        p->SetCaption(caption);
        p->SetAlignment(alignment);
        return p;
    };
    auto picture = [&](TControl* p) {
        return Grab(host).copy(p->Left(), p->Top(), p->Width(), p->Height());
    };
    struct Case {
        TBiDiMode mode;
        TAlignment alignment, twin;
    } cases[] = {
        {bdRightToLeft, taLeftJustify, taRightJustify},
        {bdRightToLeft, taRightJustify, taLeftJustify},
        {bdRightToLeft, taCenter, taCenter},
        {bdRightToLeftReadingOnly, taLeftJustify, taLeftJustify},
    };
    TFrStatusPane* rtl = pane(10, "Ab!", taLeftJustify);
    TFrStatusPane* twin = pane(40, "!Ab", taLeftJustify);
    TFrStatusPane* plain = pane(70, "Ab!", taLeftJustify);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.alignment);
        rtl->SetBiDiMode(c.mode);
        rtl->SetAlignment(c.alignment);
        plain->SetAlignment(c.alignment);
        twin->SetAlignment(c.twin);
        EXPECT_EQ(picture(rtl), picture(twin));
        EXPECT_NE(picture(rtl), picture(plain));
    }
    rtl->SetBiDiMode(bdRightToLeft);
    rtl->SetAlignment(taLeftJustify);
    Snapshot(Grab(host));
}

} // namespace
