#pragma once
// Pictures that carry image filters: the filter base with its optional region, the owned filter
// list and its stored form, and the picture that hands out its filtered copy. Filters work on
// 24-bit rows (blue, green, red) through a table of row starts, or on 32-bit rows whose fourth
// byte they leave alone when the bitmap has opacity of its own; the filters themselves are the
// image filters' (chart/imaging).

#include "platform/classes/Collection.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IFilterOptionsBuilder;
class TBitmap;
class TReader;
class TWriter;

class TFilterRegion : public TPersistent {
    Q4_CLASS(TFilterRegion, TPersistent)
public:
    TFilterRegion() = default;
    static void DeclareProperties(TPropertyList& p);
    void Assign(TPersistent* source) override;
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

class TPlotFilter : public TCollectionItem {
    Q4_CLASS(TPlotFilter, TCollectionItem)
public:
    explicit TPlotFilter(TCollection* collection);
    ~TPlotFilter() override;
    static void DeclareProperties(TPropertyList& p);
    void Assign(TPersistent* source) override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // Created on first read; null frees it (the filter then works on the whole bitmap).
    TFilterRegion* Region();
    void SetRegion(TFilterRegion* region);
    bool HasRegion() const { return region_ != nullptr; }
    // Whether the filter works on a region at all (some always take the whole bitmap).
    bool AllowsRegion() const { return allowRegion_; }

    // Applies the filter within its region, cut to the bitmap (an empty cut does nothing).
    void ApplyTo(TBitmap& bitmap);
    // A filter of the class made for the call only.
    static void ApplyTo(TClass filterClass, TBitmap& bitmap);
    // The filter's work on an inclusive pixel rectangle inside the bitmap.
    virtual void Apply(TBitmap& bitmap, const TRect& r);
    // Adds the filter's option controls through creator; the base keeps changed, the
    // notification the editor gives for every change, and adds nothing.
    virtual void CreateEditor(IFilterOptionsBuilder& creator, TNotifyEvent changed);
    const TNotifyEvent& EditorChanged() const { return editorChanged_; }
    virtual std::string Description() const { return ClassName(); }
    std::string DisplayName() const override { return Description(); }

protected:
    // Builds the row table unless reuse is on. The bitmap becomes 24-bit, unless it is 32-bit with
    // opacity of its own (a see-through chart's back buffer, a picture with an alpha channel),
    // which it keeps.
    void BuildLines(TBitmap& bitmap);
    std::vector<std::uint8_t*> lines_;
    // Bytes of one pixel in the rows: 3, or 4 for a bitmap that keeps its opacity.
    int pixelBytes_ = 3;
    bool reuseLines_ = false;
    bool allowRegion_ = true;

private:
    bool enabled_ = true;
    std::unique_ptr<TFilterRegion> region_;
    TNotifyEvent editorChanged_;
};

class TFilterItems : public TCollection {
    Q4_CLASS(TFilterItems, TCollection)
public:
    explicit TFilterItems(TPersistent* owner = nullptr);
    TPlotFilter* Items(int i) const { return Item<TPlotFilter>(i); }
    TPlotFilter* Add(TClass filterClass);
    template <class F> F* Add() { return static_cast<F*>(Add(F::StaticClass())); }
    // Each enabled filter in order.
    void ApplyTo(TBitmap& bitmap);
    void Assign(TPersistent* source) override;
    // The stored form: the collection code, per filter a list of "ItemClass" and the class name
    // then its properties, and a list end.
    void WriteItems(TWriter& writer);
    void ReadItems(TReader& reader);
};

class TPlotPicture : public TPicture {
    Q4_CLASS(TPlotPicture, TPicture)
public:
    TPlotPicture();
    ~TPlotPicture() override;
    // Filters, published for property paths and editors; descriptions hold them as
    // "FilterItems".
    static void DeclareProperties(TPropertyList& p);
    TFilterItems* Filters();
    void SetFilters(TFilterItems* filters);
    bool HasFilters() const { return filters_ && filters_->Count() > 0; }
    // The graphic itself without filters; else a filtered copy owned by the picture.
    TGraphic* Filtered();
    // Asks whoever shows the picture to draw it again (after its filters changed): raises the
    // picture's change notification.
    void Repaint();
    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;

private:
    std::unique_ptr<TFilterItems> filters_;
    std::unique_ptr<TBitmap> work_;
};
