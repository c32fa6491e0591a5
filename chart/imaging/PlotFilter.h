#pragma once
// The 3 x 3 convolution filter and the blur; the filter base, the filter list and the picture
// with filters are the drawing layer's (chart/draw/PlotPicture.h).

#include "chart/draw/FilterOptionsBuilder.h"
#include "chart/draw/PlotPicture.h"
#include "chart/imaging/FilterMessages.h"

#include <array>

class TConvolveFilter : public TPlotFilter {
    Q4_CLASS(TConvolveFilter, TPlotFilter)
public:
    explicit TConvolveFilter(TCollection* collection);
    void Apply(TBitmap& bitmap, const TRect& r) override;
    std::array<float, 9> Weights{1, 1, 1, 1, 1, 1, 1, 1, 1};

protected:
    // One pass of the kernel; answers whether any pixel changed.
    bool ConvolveOnce(TBitmap& bitmap, const TRect& r);
};

class TBlurFilter : public TConvolveFilter {
    Q4_CLASS(TBlurFilter, TConvolveFilter)
public:
    explicit TBlurFilter(TCollection* collection) : TConvolveFilter(collection) {}
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    void Apply(TBitmap& bitmap, const TRect& r) override;
    std::string Description() const override { return ChartMsg(msgFilterBlur); }
    int Amount = 1;
    int Steps = 1;
};
