/*
 * Gives image filters a shared base, an owned ordered list and a picture that applies them. A
 * filter's ApplyTo turns its optional region into an inclusive rectangle cut to the bitmap, then
 * calls the virtual Apply; the base Apply only builds the row table that derived filters read
 * through lines_ and pixelBytes_. TFilterItems creates filters by class, runs the enabled ones in
 * order, copies a list by recreating each filter's class, and reads and writes its own collection
 * form. TPlotPicture keeps a filter list made on demand and a work bitmap that Filtered refills
 * from the graphic on each call.
 */
#include "chart/draw/PlotPicture.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Writer.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>

// ---- region -------------------------------------------------------------------------------------

void TFilterRegion::DeclareProperties(TPropertyList& p) {
    // A Width or Height of 0 means the region runs to the bitmap's right or bottom edge, as
    // ApplyTo reads it.
    p.Add("Height", &TFilterRegion::Height).Default(0);
    p.Add("Left", &TFilterRegion::Left).Default(0);
    p.Add("Top", &TFilterRegion::Top).Default(0);
    p.Add("Width", &TFilterRegion::Width).Default(0);
}

void TFilterRegion::Assign(TPersistent* source) {
    if (auto* r = dynamic_cast<TFilterRegion*>(source)) {
        Left = r->Left;
        Top = r->Top;
        Width = r->Width;
        Height = r->Height;
        return;
    }
    TPersistent::Assign(source);
}

// ---- filter base --------------------------------------------------------------------------------

TPlotFilter::TPlotFilter(TCollection* collection) : TCollectionItem(collection) {}

TPlotFilter::~TPlotFilter() = default;

void TPlotFilter::DeclareProperties(TPropertyList& p) {
    p.Add("Enabled", &TPlotFilter::Enabled, &TPlotFilter::SetEnabled).Default(true);
    // The region is written only once it has been created.
    p.Add("Region", &TPlotFilter::Region, &TPlotFilter::SetRegion).Stored(&TPlotFilter::HasRegion);
}

TFilterRegion* TPlotFilter::Region() {
    if (!region_)
        region_ = std::make_unique<TFilterRegion>();
    return region_.get();
}

void TPlotFilter::SetRegion(TFilterRegion* region) {
    if (region == nullptr)
        region_.reset();
    else
        Region()->Assign(region);
}

void TPlotFilter::Assign(TPersistent* source) {
    if (auto* f = dynamic_cast<TPlotFilter*>(source)) {
        // Enabled is copied here, which is why the property loop below skips it; class-kind
        // properties such as Region are skipped there too, being handled by SetRegion, which frees
        // this filter's region when the source has none.
        enabled_ = f->enabled_;
        SetRegion(f->region_.get());
        // A filter of the same kind takes that kind's settings too (a blur's amount and steps):
        // a filter list or a picture copied (a chart, a font, an editor's result) otherwise got
        // every filter back with its class's defaults.
        if (f->ClassType() == ClassType())
            for (const TPropInfo* info : GetPropList(ClassType()))
                if (info->Kind() != tkClass && info->IsWritable() && info->Name() != "Enabled")
                    info->Set(this, info->Get(f));
        return;
    }
    TCollectionItem::Assign(source);
}

void TPlotFilter::BuildLines(TBitmap& bitmap) {
    // The shortcut compares only the row count, so a derived filter that turns reuse on keeps the
    // table it built for the previous bitmap of that height.
    if (reuseLines_ && static_cast<int>(lines_.size()) == bitmap.Height())
        return;
    // Every bitmap except a 32-bit one with its own alpha becomes 24-bit; rows are fetched only
    // after that, so the pointers match the final layout.
    if (bitmap.PixelFormat() != pf32bit || bitmap.AlphaFormat() == afIgnored)
        bitmap.SetPixelFormat(pf24bit);
    pixelBytes_ = bitmap.PixelFormat() == pf24bit ? 3 : 4;
    lines_.resize(static_cast<std::size_t>(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y)
        lines_[static_cast<std::size_t>(y)] = bitmap.ScanLine(y);
}

void TPlotFilter::Apply(TBitmap& bitmap, const TRect&) {
    BuildLines(bitmap);
}

void TPlotFilter::CreateEditor(IFilterOptionsBuilder&, TNotifyEvent changed) {
    editorChanged_ = std::move(changed);
}

void TPlotFilter::ApplyTo(TBitmap& bitmap) {
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    TRect r{0, 0, w - 1, h - 1};
    // Example: a 100 by 50 bitmap with Left 10, Top 5, Width 0, Height 20 gives Right max(10, 99)
    // = 99 and Bottom min(49, 25) = 25; Width and Height are added to Left and Top, so the
    // inclusive rectangle spans Width + 1 pixels.
    if (region_ && allowRegion_) {
        r.Left = region_->Left;
        r.Top = region_->Top;
        r.Right = region_->Width != 0 ? std::min(w - 1, region_->Width + r.Left)
                                      : std::max(r.Left, w - 1);
        r.Bottom = region_->Height != 0 ? std::min(h - 1, region_->Height + r.Top)
                                        : std::max(r.Top, h - 1);
        // Cut to the bitmap: a region beyond it (or before it) reaches no pixel.
        r.Left = std::max(r.Left, 0);
        r.Top = std::max(r.Top, 0);
        r.Right = std::min(r.Right, w - 1);
        r.Bottom = std::min(r.Bottom, h - 1);
    }
    // An empty bitmap or an empty cut returns before Apply, so no filter builds a table of zero
    // rows.
    if (w <= 0 || h <= 0 || r.Left > r.Right || r.Top > r.Bottom)
        return;
    Apply(bitmap, r);
    bitmap.Canvas()->Refresh();
}

void TPlotFilter::ApplyTo(TClass filterClass, TBitmap& bitmap) {
    // The filter is owned by this local list and freed on return; with no region it covers the
    // whole bitmap.
    TFilterItems items;
    items.Add(filterClass)->ApplyTo(bitmap);
}

// ---- the list -----------------------------------------------------------------------------------

TFilterItems::TFilterItems(TPersistent* owner) : TCollection(TPlotFilter::StaticClass(), owner) {}

TPlotFilter* TFilterItems::Add(TClass filterClass) {
    // A null class, or one that is not a filter, raises EClassNotFound, so a stored class name
    // that resolves to something else stops reading instead of adding a wrong item.
    if (filterClass == nullptr || !filterClass->InheritsFrom(TPlotFilter::StaticClass()))
        throw EClassNotFound("Not a filter class");
    return static_cast<TPlotFilter*>(filterClass->CreateItem(this));
}

void TFilterItems::ApplyTo(TBitmap& bitmap) {
    // Each enabled filter works on the result of the ones before it.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Enabled())
            Items(i)->ApplyTo(bitmap);
}

void TFilterItems::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TFilterItems*>(source);
    if (other == nullptr) {
        TCollection::Assign(source);
        return;
    }
    BeginUpdate();
    // The guard ends the update even when Add or a filter's Assign throws.
    struct End {
        TFilterItems* items;
        ~End() { items->EndUpdate(); }
    } end{this};
    Clear();
    // Each item is remade with the source item's class before its settings are copied, so both
    // lists match in count, order and kind.
    for (int i = 0; i < other->Count(); ++i)
        Add(other->Items(i)->ClassType())->Assign(other->Items(i));
}

void TFilterItems::WriteItems(TWriter& writer) {
    writer.WriteValue(vaCollection);
    // The items' names are their own, not under the path of the picture (a font's, a title's).
    const TWriter::TItemsScope items(writer);
    for (int i = 0; i < Count(); ++i) {
        writer.WriteListBegin();
        // The class name comes first so the reader can create the right filter class before its
        // properties arrive.
        writer.WritePropName("ItemClass");
        writer.WriteString(Items(i)->ClassName());
        writer.WriteProperties(Items(i));
        writer.WriteListEnd();
    }
    writer.WriteListEnd();
}

void TFilterItems::ReadItems(TReader& reader) {
    BeginUpdate();
    struct End {
        TFilterItems* items;
        ~End() { items->EndUpdate(); }
    } end{this};
    if (!reader.EndOfList())
        Clear();
    reader.CheckValue(vaCollection);
    while (!reader.EndOfList()) {
        const TValueType next = reader.NextValue();
        // An integer before an item is read and dropped, so items written with a leading number
        // are accepted too.
        if (next == vaInt8 || next == vaInt16 || next == vaInt32)
            reader.ReadInteger();
        reader.ReadListBegin();
        // Anything other than ItemClass as the first property raises EFilerError.
        if (reader.ReadStr() != "ItemClass")
            throw EFilerError("Filter list item without its class");
        TPlotFilter* filter = Add(FindClass(reader.ReadString()));
        while (!reader.EndOfList())
            reader.ReadProperty(filter);
        reader.ReadListEnd();
    }
    reader.ReadListEnd();
}

// ---- the picture --------------------------------------------------------------------------------

TPlotPicture::TPlotPicture() = default;

TPlotPicture::~TPlotPicture() = default;

void TPlotPicture::DeclareProperties(TPropertyList& p) {
    // Not stored as a property, because DefineProperties writes the list itself under
    // "FilterItems".
    p.Add("Filters", &TPlotPicture::Filters, &TPlotPicture::SetFilters).Stored(false);
}

TFilterItems* TPlotPicture::Filters() {
    if (!filters_)
        filters_ = std::make_unique<TFilterItems>(this);
    return filters_.get();
}

void TPlotPicture::SetFilters(TFilterItems* filters) {
    if (filters == nullptr)
        filters_.reset();
    else
        Filters()->Assign(filters);
}

TGraphic* TPlotPicture::Filtered() {
    // Without filters or a graphic the caller gets the graphic itself, or null.
    if (!HasFilters() || Graphic() == nullptr)
        return Graphic();
    if (!work_)
        work_ = std::make_unique<TBitmap>();
    // The work bitmap is refilled from the graphic on every call, so the filters never pile up on
    // an earlier result; the returned bitmap is owned by the picture.
    work_->Assign(*Graphic());
    filters_->ApplyTo(*work_);
    return work_.get();
}

void TPlotPicture::Repaint() {
    if (OnChange)
        OnChange(this);
}

void TPlotPicture::Assign(TPersistent* source) {
    if (auto* p = dynamic_cast<TPlotPicture*>(source))
        SetFilters(p->filters_.get());
    TPicture::Assign(source);
}

void TPlotPicture::DefineProperties(TFiler* filer) {
    TPicture::DefineProperties(filer);
    // The writer dereferences filters_ only when HasFilters is true, the flag that tells the filer
    // there is data; reading creates the list through Filters.
    filer->DefineProperty(
        "FilterItems", [this](TReader* r) { Filters()->ReadItems(*r); },
        [this](TWriter* w) { filters_->WriteItems(*w); }, HasFilters());
}
