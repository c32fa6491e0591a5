// Text read right to left: DrawText's DT_RTLREADING and the TextFlags of TextOut and TextRect.
// A left-to-right word read right to left keeps its letters in order, but a trailing neutral
// character (the "!") moves to its left: "Ab!" read right to left shows as "!Ab".

#include "GraphicsTestSupport.h"

#include "platform/graphics/CanvasRecorder.h"
#include "platform/graphics/GraphicsQt_p.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace gfxtest;

namespace {

// What the drawing puts on a white 80 x 24 bitmap in a 16-pixel font.
QImage Drawn(const std::function<void(TCanvas*)>& draw) {
    auto bmp = WhiteBitmap(80, 24);
    TCanvas* c = bmp->Canvas();
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(-16);
    c->Font()->SetColor(clBlack);
    c->Brush()->SetStyle(bsClear);
    draw(c);
    c->Flush();
    return TGraphicsQt::Image(*bmp).copy();
}

QImage DrawnText(const char* text, unsigned flags) {
    return Drawn([&](TCanvas* c) {
        TRect r = Rect(4, 2, 76, 22);
        c->DrawText(text, r, flags);
    });
}

struct Calls : TCanvasRecorder {
    std::vector<TCanvasCall> seen;
    void Record(TCanvas&, const TCanvasCall& call) override { seen.push_back(call); }
};

} // namespace

// In every alignment the box's text read right to left is the mirrored text read left to right,
// and differs from the same text read left to right; the '&' mark underlines the letter where
// it stands after the reordering.
TEST(RightToLeftText, DrawTextReadsTheLineRightToLeft) {
    for (unsigned align : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
        SCOPED_TRACE(align);
        const QImage rtl = DrawnText("Ab!", align | DT_RTLREADING);
        EXPECT_EQ(rtl, DrawnText("!Ab", align));
        EXPECT_NE(rtl, DrawnText("Ab!", align));
        const QImage marked = DrawnText("&Ab!", align | DT_SINGLELINE | DT_RTLREADING);
        EXPECT_EQ(marked, DrawnText("!&Ab", align | DT_SINGLELINE)) << Dump(marked);
    }
}

// The canvas's TextFlags reach TextOut and TextRect as ExtTextOut's right-to-left option.
TEST(RightToLeftText, TextFlagsReadTextOutAndTextRectRightToLeft) {
    const auto textOut = [](const char* text, unsigned flags, unsigned align) {
        return Drawn([&](TCanvas* c) {
            c->SetTextFlags(flags);
            c->SetTextAlign(align);
            c->TextOut(align == TA_RIGHT ? 70 : 6, 3, text);
        });
    };
    for (unsigned align : {TA_LEFT, TA_RIGHT}) {
        SCOPED_TRACE(align);
        EXPECT_EQ(textOut("Ab!", ETO_RTLREADING, align), textOut("!Ab", 0, align));
        EXPECT_NE(textOut("Ab!", ETO_RTLREADING, align), textOut("Ab!", 0, align));
    }
    const auto textRect = [](const char* text, unsigned flags) {
        return Drawn([&](TCanvas* c) {
            c->SetTextFlags(flags);
            c->Brush()->SetColor(clYellow); // opaque: the box is filled first
            c->TextRect(Rect(2, 2, 60, 20), 5, 3, text);
        });
    };
    EXPECT_EQ(textRect("Ab!", ETO_RTLREADING), textRect("!Ab", 0));
    EXPECT_EQ(Drawn([](TCanvas* c) { c->ExtTextOut(6, 3, ETO_RTLREADING, nullptr, "Ab!"); }),
              Drawn([](TCanvas* c) { c->TextOut(6, 3, "!Ab"); }));
}

// A recorder (a picture writer, a test's log) hears of the reading order with the text.
TEST(RightToLeftText, RecorderHearsTheReadingOrder) {
    auto bmp = WhiteBitmap(80, 40);
    TCanvas* c = bmp->Canvas();
    Calls calls;
    c->SetRecorder(&calls);
    TRect r = Rect(0, 0, 80, 20);
    c->DrawText("Ab!", r, DT_RTLREADING);
    c->DrawText("Ab!", r, DT_NOCLIP);
    c->SetTextFlags(ETO_RTLREADING);
    c->TextOut(0, 20, "Ab!");
    c->SetRecorder(nullptr);
    ASSERT_EQ(calls.seen.size(), 3u);
    EXPECT_EQ(calls.seen[0].options, ETO_RTLREADING | ETO_CLIPPED);
    EXPECT_EQ(calls.seen[1].options, 0u);
    EXPECT_EQ(calls.seen[2].options, ETO_RTLREADING);
}
