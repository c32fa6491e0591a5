#pragma once
// Chart brushes: the platform brush plus the colour shown between hatch lines and a picture fill.
// A new chart brush has the colour clDefault: the element's own colour.

#include "chart/draw/ChartTypes.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"

#include <memory>

class TChartBrush : public TBrush {
    Q4_CLASS(TChartBrush, TBrush)
public:
    explicit TChartBrush(TNotifyEvent onChange = {});
    ~TChartBrush() override;
    static void DeclareProperties(TPropertyList& p);

    using TBrush::Assign;
    void Assign(TPersistent* source) override;

    // Between hatch lines; clNone leaves them transparent.
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor color);
    // Created on first read; setting null frees it.
    TPicture* Image();
    void SetImage(TPicture* picture);
    // Whether a picture with a graphic is set (without creating one).
    bool HasImage() const { return image_ && image_->Graphic() != nullptr; }
    // Set the colour or style an owner gives its brush, and the value it is stored against, so
    // that any other value comes back from a description.
    void SetDefaultColor(TColor color) { SetColor(defaultColor_ = color); }
    void SetDefaultStyle(TBrushStyle style) { SetStyle(defaultStyle_ = style); }

private:
    bool ImageStored() const { return HasImage(); }
    bool ColorStored() const { return Color() != defaultColor_; }
    bool StyleStored() const { return Style() != defaultStyle_; }

    TColor defaultColor_ = clDefault;
    TBrushStyle defaultStyle_ = bsSolid;

    TColor backColor_ = clNone;
    std::unique_ptr<TPicture> image_;
};
