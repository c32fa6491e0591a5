// The option controls each image filter adds to the filters editor (CreateEditor), through the
// editor-building interface; every control is bound to a published property by its name.

#include "chart/imaging/Filters.h"
#include "platform/stdctrls/ScrollBar.h"

namespace {

using TRange = IFilterOptionsBuilder::TRange;

// The amount editor: a scroll bar from -100 to 100 with "Percent", from -255 to 255 without (from
// 0 for the filters that take positive amounts only), and the "Percent" box, which re-ranges the
// scroll bar when it is toggled.
void AmountEditor(TAmountFilter& filter, IFilterOptionsBuilder& creator, bool positiveOnly) {
    // Captures the filter by reference, so each call reads Percent as it is at that moment:
    // Percent on and both signs give {-100, 100}, Percent off gives {-255, 255}, and positiveOnly
    // raises the lower bound to 0 in either case.
    auto range = [&filter, positiveOnly] {
        const int top = filter.Percent ? 100 : 255;
        return TRange{positiveOnly ? 0 : -top, top};
    };
    // The scroll bar starts with the range for the current Percent; its pointer is kept in the
    // check box callback so that toggling Percent can re-range it later.
    TScrollBar* bar = creator.PlaceScrollBar("Amount", range());
    creator.PlaceCheckBox("Percent", ChartMsg(msgFilterPercent), [bar, range](TObject*) {
        // The returned bar may be null, and then the toggle has nothing to re-range.
        if (bar == nullptr)
            return;
        // range() is called again here rather than reusing the values computed at 183, so the new
        // bounds follow whatever Percent holds when the callback runs.
        bar->SetMin(range().Min);
        bar->SetMax(range().Max);
    });
}

} // namespace

// Each CreateEditor calls the base's editor first, so its own controls come after the ones the
// base places.
void TGrayScaleFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    creator.PlaceCombo("Method");
}

// Brightness and contrast declare no CreateEditor of their own, so they get this signed amount
// editor.
void TAmountFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    AmountEditor(*this, creator, false);
}

// Calls TPlotFilter's editor, not TAmountFilter's, so that the amount editor is placed once,
// limited to positive amounts.
void TMosaicFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    AmountEditor(*this, creator, true);
}

// Positive amounts only; Apply takes the absolute value of Amount in any case.
void TGammaCorrectionFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    AmountEditor(*this, creator, true);
}

// The -255..255 range covers every offset the clamped addition in Apply can use.
void TColorFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    for (const char* prop : {"Red", "Green", "Blue"})
        creator.PlaceScrollBar(prop, {-255, 255});
}

void THueLumSatFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    for (const char* prop : {"Hue", "Luminance", "Saturation"})
        creator.PlaceScrollBar(prop, {-255, 255});
}

// Width and Height are whole numbers from 0 to 10000.
void TResizeFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    creator.PlaceIntegerEdit("Width", ChartMsg(msgFilterWidth), {0, 10000});
    creator.PlaceIntegerEdit("Height", ChartMsg(msgFilterHeight), {0, 10000});
}

// Builds on TResizeFilter's editor, which places Width and Height, then adds the offset edits and
// the Smooth box.
void TCropFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TResizeFilter::CreateEditor(creator, std::move(changed));
    creator.PlaceIntegerEdit("Left", ChartMsg(msgFilterLeft), {0, 10000});
    creator.PlaceIntegerEdit("Top", ChartMsg(msgFilterTop), {0, 10000});
    creator.PlaceCheckBox("Smooth", ChartMsg(msgFilterSmooth));
}

void TZoomFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    // The editor limits the double Percent property to whole steps from 0 to 100.
    creator.PlaceScrollBar("Percent", {0, 100});
    creator.PlaceCheckBox("Smooth", ChartMsg(msgFilterSmooth));
}

void TTileFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    // Both counts have a floor of 1.
    creator.PlaceIntegerEdit("NumCols", ChartMsg(msgFilterColumns), {1, 1000});
    creator.PlaceIntegerEdit("NumRows", ChartMsg(msgFilterRows), {1, 1000});
}

void TBevelFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    creator.PlaceScrollBar("Bright", {1, 255});
    creator.PlaceScrollBar("Size", {1, 1000});
}

void TMirrorFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    creator.PlaceCombo("Direction");
}

void TRotateFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    creator.PlaceScrollBar("Angle", {0, 360});
    creator.PlaceColorButton("BackColor", ChartMsg(msgFilterBack));
    creator.PlaceCheckBox("AutoSize", ChartMsg(msgFilterAutosize));
}

void TBlurFilter::CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) {
    TPlotFilter::CreateEditor(creator, std::move(changed));
    creator.PlaceScrollBar("Steps", {1, 20});
    creator.PlaceScrollBar("Amount", {0, 50});
}
