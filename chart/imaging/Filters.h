/*
 * Declares the filter classes, each derived from TPlotFilter directly or through TAmountFilter or
 * TConvolveFilter. Q4_FILTER writes the collection constructor and a Description read from the
 * message table. Mosaic, gamma and mirror write these by hand, because they pass a different
 * default amount or change base state. Filters with options publish them through a static
 * DeclareProperties and show them through CreateEditor; both go by the same property names, and
 * the property defaults match the field initializers.
 */
#pragma once
// The image filters: per-pixel (invert, grey, brightness, contrast, colour, hue-luminance-
// saturation, gamma), kernels (sharpen, emboss, soften), and geometric (resize, crop, flip,
// reverse, mosaic, zoom, tile, bevel, mirror, rotate). Each works on the inclusive rectangle it
// is given, unless it works on the whole bitmap.

#include "chart/draw/FilterOptionsBuilder.h"
#include "chart/imaging/FilterMessages.h"
#include "chart/imaging/PlotFilter.h"
#include "platform/graphics/Color.h"

#include <functional>
#include <string>
#include <vector>

// A filter class whose name is the message at Title (TFilterMessage).
#define Q4_FILTER(Name, Base, Title)                                                               \
    Q4_CLASS(Name, Base)                                                                           \
public:                                                                                            \
    explicit Name(TCollection* collection) : Base(collection) {}                                   \
    std::string Description() const override {                                                     \
        return ChartMsg(Title);                                                                    \
    }

// Has no options, so it declares neither DeclareProperties nor CreateEditor.
class TInvertFilter : public TPlotFilter {
    Q4_FILTER(TInvertFilter, TPlotFilter, msgFilterInvert)
    void Apply(TBitmap& bitmap, const TRect& r) override;
};

// Chooses the branch in TGrayScaleFilter::Apply: gmSimple averages, gmEye rounds a weighted sum,
// and gmEye2 takes the rest, using the 11/16/5 weights.
enum TGrayMethod : std::uint8_t { gmSimple, gmEye, gmEye2 };
// The strings name the enumerators in the same order.
Q4_ENUM_NAMES(TGrayMethod, "gmSimple", "gmEye", "gmEye2");

class TGrayScaleFilter : public TPlotFilter {
    Q4_FILTER(TGrayScaleFilter, TPlotFilter, msgFilterGrayScale)
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    void Apply(TBitmap& bitmap, const TRect& r) override;
    TGrayMethod Method = gmSimple;
};

// Written with Q4_CLASS and no Description, since subclasses supply their own title and default
// amount. Amount means a pixel offset or percent for brightness, a spread factor for contrast, and
// a percent for gamma.
class TAmountFilter : public TPlotFilter {
    Q4_CLASS(TAmountFilter, TPlotFilter)
public:
    // The default of 5 matches Default(5) in DeclareProperties.
    explicit TAmountFilter(TCollection* collection, int amount = 5)
        : TPlotFilter(collection), Amount(amount) {}
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    int Amount;
    // Chooses the units of Amount, and toggling it re-ranges the amount scroll bar.
    bool Percent = true;
};

class TBrightnessFilter : public TAmountFilter {
    Q4_FILTER(TBrightnessFilter, TAmountFilter, msgFilterBrightness)
    void Apply(TBitmap& bitmap, const TRect& r) override;
};

class TContrastFilter : public TAmountFilter {
    Q4_FILTER(TContrastFilter, TAmountFilter, msgFilterContrast)
    void Apply(TBitmap& bitmap, const TRect& r) override;
};

class TMosaicFilter : public TAmountFilter {
    Q4_CLASS(TMosaicFilter, TAmountFilter)
public:
    // The 8 passed here must stay in step with Default(8) in DeclareProperties.
    explicit TMosaicFilter(TCollection* collection) : TAmountFilter(collection, 8) {}
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    std::string Description() const override { return ChartMsg(msgFilterMosaic); }
    void Apply(TBitmap& bitmap, const TRect& r) override;
};

class TGammaCorrectionFilter : public TAmountFilter {
    Q4_CLASS(TGammaCorrectionFilter, TAmountFilter)
public:
    // The 70 passed here must stay in step with Default(70) in DeclareProperties.
    explicit TGammaCorrectionFilter(TCollection* collection) : TAmountFilter(collection, 70) {}
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    std::string Description() const override { return ChartMsg(msgFilterGammaCorrection); }
    void Apply(TBitmap& bitmap, const TRect& r) override;
};

class TColorFilter : public TPlotFilter {
    Q4_FILTER(TColorFilter, TPlotFilter, msgFilterColor)
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    void Apply(TBitmap& bitmap, const TRect& r) override;
    // Offsets added to the matching channel and clamped to 0..255; the editor allows -255..255.
    int Blue = 0, Green = 0, Red = 0;
};

class THueLumSatFilter : public TPlotFilter {
    Q4_FILTER(THueLumSatFilter, TPlotFilter, msgFilterHueLumSat)
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    void Apply(TBitmap& bitmap, const TRect& r) override;
    // Added to the hue, lightness and saturation on the 0..240 scale and clamped to 0..255 before
    // the conversion back.
    int Hue = 0, Luminance = 0, Saturation = 0;
};

// The kernel filters publish no options; each Apply loads fixed weights and calls
// TConvolveFilter::Apply.
class TSharpenFilter : public TConvolveFilter {
    Q4_FILTER(TSharpenFilter, TConvolveFilter, msgFilterSharpen)
    void Apply(TBitmap& bitmap, const TRect& r) override;
};

class TEmbossFilter : public TConvolveFilter {
    Q4_FILTER(TEmbossFilter, TConvolveFilter, msgFilterEmboss)
    void Apply(TBitmap& bitmap, const TRect& r) override;
};

class TSoftenFilter : public TConvolveFilter {
    // Its title is the msgFilterAntialias message.
    Q4_FILTER(TSoftenFilter, TConvolveFilter, msgFilterAntialias)
    void Apply(TBitmap& bitmap, const TRect& r) override;
};

class TFlipFilter : public TPlotFilter {
    Q4_FILTER(TFlipFilter, TPlotFilter, msgFilterFlip)
    void Apply(TBitmap& bitmap, const TRect& r) override;
};

class TReverseFilter : public TPlotFilter {
    Q4_FILTER(TReverseFilter, TPlotFilter, msgFilterReverse)
    void Apply(TBitmap& bitmap, const TRect& r) override;
};

class TResizeFilter : public TPlotFilter {
    Q4_FILTER(TResizeFilter, TPlotFilter, msgFilterResize)
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    void Apply(TBitmap& bitmap, const TRect& r) override;
    // Both start at 0, and the editor allows 0..10000.
    int Width = 0, Height = 0;
};

// Inherits Width and Height from TResizeFilter, and its editor adds Left, Top and Smooth after
// them.
class TCropFilter : public TResizeFilter {
    Q4_FILTER(TCropFilter, TResizeFilter, msgFilterCrop)
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    void Apply(TBitmap& bitmap, const TRect& r) override;
    int Left = 0, Top = 0;
    bool Smooth = false;
};

class TZoomFilter : public TPlotFilter {
    Q4_FILTER(TZoomFilter, TPlotFilter, msgFilterZoom)
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    void Apply(TBitmap& bitmap, const TRect& r) override;
    // A double property that the editor limits to 0..100; it starts at 10.
    double Percent = 10;
    bool Smooth = false;
};

class TTileFilter : public TPlotFilter {
    Q4_FILTER(TTileFilter, TPlotFilter, msgFilterTile)
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    void Apply(TBitmap& bitmap, const TRect& r) override;
    // Start at 3, and the editor keeps them at 1 or more.
    int NumCols = 3, NumRows = 3;
};

class TBevelFilter : public TPlotFilter {
    Q4_FILTER(TBevelFilter, TPlotFilter, msgFilterBevel)
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    void Apply(TBitmap& bitmap, const TRect& r) override;
    int Bright = 64, Size = 15;
};

enum TMirrorDirection : std::uint8_t { mdDown, mdUp, mdRight, mdLeft };
Q4_ENUM_NAMES(TMirrorDirection, "mdDown", "mdUp", "mdRight", "mdLeft");

class TMirrorFilter : public TPlotFilter {
    Q4_CLASS(TMirrorFilter, TPlotFilter)
public:
    explicit TMirrorFilter(TCollection* collection) : TPlotFilter(collection) {
        // The only filter here that clears allowRegion_.
        allowRegion_ = false;
    }
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    std::string Description() const override { return ChartMsg(msgFilterMirror); }
    void Apply(TBitmap& bitmap, const TRect& r) override;
    TMirrorDirection Direction = mdDown;
};

class TRotateFilter : public TPlotFilter {
    Q4_FILTER(TRotateFilter, TPlotFilter, msgFilterRotate)
    static void DeclareProperties(TPropertyList& p);
    void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed) override;
    void Apply(TBitmap& bitmap, const TRect& r) override;
    double Angle = 0;
    // Starts with AutoSize on and a white BackColor; the editor limits Angle to 0..360.
    bool AutoSize = true;
    TColor BackColor = clWhite;
};

// The filter classes in the order the editor offers them.
const std::vector<TClass>& FilterClasses();
// Registers the filters and the filtered image control for storing by name and installs the
// drawing layer's gradient-rotation and text-shadow blur hooks; the stop removes the hooks.
// Starts nest.
void StartChartImaging();
void StopChartImaging();
