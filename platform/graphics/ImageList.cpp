/*
 * Keeps equally sized ARGB32 images, the cells, in a vector behind a private struct, and tells
 * registered change links whenever the cells or the size change. Add, AddMasked and ReadImages
 * first turn a mask, a key colour or stored PNG data into alpha, then cut the picture into cells
 * through AddImages. Draw and GetBitmap paint single cells. A list and its links point at each
 * other: every link in links_ has sender_ equal to that list, and each side clears the other's
 * pointer when it unregisters or is destroyed.
 */
#include "platform/graphics/ImageList.h"

#include "platform/classes/Filer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsErrors.h"
#include "platform/graphics/GraphicsQt_p.h"
#include "platform/rtl/Streams.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <string>

struct TCustomImageList::Images {
    std::vector<QImage> cells;
};

TChangeLink::~TChangeLink() {
    if (sender_)
        sender_->UnRegisterChanges(this);
}

// Unregisters from the old list before registering with the new one. With list null it only
// detaches, and it still returns true.
bool TChangeLink::Attach(TCustomImageList* list, TComponent* holder) {
    TCustomImageList* old = sender_;
    if (list == old)
        return false;
    if (old != nullptr) {
        old->UnRegisterChanges(this);
        if (holder != nullptr)
            holder->RemoveFreeNotification(old);
    }
    if (list != nullptr) {
        list->RegisterChanges(this);
        if (holder != nullptr)
            list->FreeNotification(holder);
    }
    return true;
}

// Matches by address, so a notice about any other component, or any operation but opRemove, leaves
// list unchanged.
bool LetGoOfRemovedList(TCustomImageList*& list, const TComponent* component,
                        TOperation operation) {
    if (operation != opRemove || list == nullptr || component != list)
        return false;
    list = nullptr;
    return true;
}

TCustomImageList::TCustomImageList(TComponent* owner) : TCustomImageList(16, 16, owner) {}

// Sizes below 1 become 1, so AddImages and ReadImages, which divide by width_, never divide by
// zero.
TCustomImageList::TCustomImageList(int width, int height, TComponent* owner)
    : TComponent(owner), width_(std::max(width, 1)), height_(std::max(height, 1)),
      images_(std::make_unique<Images>()) {}

void TCustomImageList::DeclareProperties(TPropertyList& p) {
    using L = TCustomImageList;
    p.Add("Width", &L::Width, &L::SetWidth).Default(16);
    p.Add("Height", &L::Height, &L::SetHeight).Default(16);
}

void TCustomImageList::DefineProperties(TFiler* filer) {
    TComponent::DefineProperties(filer);
    // Count() > 0 is the last argument. With no cells, WriteImages would build a 0-wide strip, a
    // null QImage that save() refuses.
    filer->DefineBinaryProperty(
        "Bitmap", [this](TStream& stream) { ReadImages(stream); },
        [this](TStream& stream) { WriteImages(stream); }, Count() > 0);
}

namespace {

// The widest picture of images side by side that a description holds, as for raster images.
constexpr int MaxStripWidth = 65500;

} // namespace

void TCustomImageList::WriteImages(TStream& stream) const {
    // Multiplying in 64 bits keeps a huge count from overflowing int. With 16-pixel cells, 4093
    // images make 65488 pixels and are written, while 4094 make 65504 and throw.
    if (static_cast<int64_t>(width_) * Count() > MaxStripWidth)
        throw EInvalidGraphicOperation("The image list's " + std::to_string(Count()) +
                                       " images are too wide to be stored (at most " +
                                       std::to_string(MaxStripWidth) + " pixels side by side)");
    QImage strip(width_ * Count(), height_, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    // Source mode copies each cell's alpha as it is, instead of blending it over the transparent
    // fill.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i < Count(); ++i)
        p.drawImage(i * width_, 0, Cell(i));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!strip.save(&buffer, "PNG"))
        throw EInvalidGraphicOperation("Cannot write the image list's images");
    stream.WriteBuffer(bytes.constData(), bytes.size());
}

void TCustomImageList::ReadImages(TStream& stream) {
    // Takes every byte from the stream's position to its end as the PNG data.
    const auto size = static_cast<std::size_t>(stream.Size() - stream.Position());
    std::string bytes(size, '\0');
    stream.ReadBuffer(bytes.data(), static_cast<int64_t>(size));
    QImage strip;
    if (!strip.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()), "PNG"))
        throw EInvalidGraphic("The image list's images are not a valid PNG image");
    // Each image is a cell of the picture, so the images take no more room than the picture.
    if (strip.height() != height_ || strip.width() == 0 || strip.width() > MaxStripWidth ||
        strip.width() % width_ != 0)
        throw EInvalidGraphic("The image list's images (" + std::to_string(strip.width()) + " x " +
                              std::to_string(strip.height()) + " pixels) do not fit its size of " +
                              std::to_string(width_) + " x " + std::to_string(height_) +
                              ", at most " + std::to_string(MaxStripWidth) +
                              " pixels side by side");
    // The cells are cleared only after the checks pass, so a refused picture leaves the old cells
    // in place. AddImages then appends the new cells and calls Change once. For 16 x 16 cells, a
    // 48 x 16 picture gives 3 cells and a 50-wide one throws.
    images_->cells.clear();
    AddImages(strip.convertToFormat(QImage::Format_ARGB32));
}

int TCustomImageList::Count() const {
    return static_cast<int>(images_->cells.size());
}

TCustomImageList::~TCustomImageList() {
    // Clearing sender_ stops a link's later destructor or Attach from calling back into this freed
    // list.
    for (TChangeLink* link : links_)
        link->sender_ = nullptr;
}

void TCustomImageList::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    images_->cells.clear();
    Change();
}

// Cuts picture from left to right into width / width_ cells, at least one. At width 16, a 40-wide
// picture gives 2 cells and drops its last 8 columns, and a 10-wide one gives 1 cell padded with
// transparent pixels. Rows past height_ are cut off and missing rows stay transparent.
int TCustomImageList::AddImages(const QImage& picture) {
    int first = Count();
    int n = std::max(1, picture.width() / width_);
    for (int i = 0; i < n; ++i) {
        QImage cell(width_, height_, QImage::Format_ARGB32);
        cell.fill(Qt::transparent);
        QPainter p(&cell);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, picture, i * width_, 0, width_, height_);
        p.end();
        images_->cells.push_back(std::move(cell));
    }
    Change();
    return first;
}

namespace {

// The picture with alpha: opaque where the mask is black (or everywhere without a mask).
QImage WithMask(const TBitmap& image, const TBitmap* mask) {
    // Without a mask, or with an empty one, the picture keeps its own alpha. With a mask, a pixel
    // whose mask qGray is below 128 becomes fully opaque. Any other pixel, including one outside
    // the mask's size, becomes 0, fully transparent: black shows, white hides.
    QImage picture = TGraphicsQt::Image(image).convertToFormat(QImage::Format_ARGB32);
    if (mask && !mask->Empty()) {
        QImage m = TGraphicsQt::Image(*mask).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                bool shown = x < m.width() && y < m.height() && qGray(m.pixel(x, y)) < 128;
                row[x] = shown ? (row[x] | 0xFF000000) : 0;
            }
        }
    }
    return picture;
}

} // namespace

int TCustomImageList::Add(const TBitmap& image, const TBitmap* mask) {
    // An empty bitmap adds nothing, returns -1 and sends no change.
    if (image.Empty())
        return -1;
    return AddImages(WithMask(image, mask));
}

int TCustomImageList::AddMasked(const TBitmap& image, TColor maskColor) {
    if (image.Empty())
        return -1;
    QImage picture = TGraphicsQt::Image(image).convertToFormat(QImage::Format_ARGB32);
    TColor rgb = ColorToRGB(maskColor);
    // qRgb sets alpha to 255. Masking it off lets the key match pixels of any alpha, which the
    // loop compares the same way. Matching pixels become 0, transparent black.
    QRgb key = qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)) & 0xFFFFFF;
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((row[x] & 0xFFFFFF) == key)
                row[x] = 0;
        }
    }
    return AddImages(picture);
}

void TCustomImageList::Replace(int index, const TBitmap& image, const TBitmap* mask) {
    if (index < 0 || index >= Count())
        throw EInvalidOperation("Invalid image list index");
    // Only the image's top-left cell-sized part is used, and the other cells keep their indices.
    QImage picture = WithMask(image, mask);
    QImage cell(width_, height_, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QPainter p(&cell);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture, 0, 0, width_, height_);
    p.end();
    images_->cells[static_cast<std::size_t>(index)] = std::move(cell);
    Change();
}

void TCustomImageList::Delete(int index) {
    if (index < 0 || index >= Count())
        throw EInvalidOperation("Invalid image list index");
    images_->cells.erase(images_->cells.begin() + index);
    Change();
}

void TCustomImageList::Clear() {
    if (images_->cells.empty())
        return;
    images_->cells.clear();
    Change();
}

const QImage& TCustomImageList::Image(int index) const {
    if (index < 0 || index >= Count())
        throw EInvalidOperation("Invalid image list index");
    // Cell does no range check of its own, so every caller tests the index first, as this one
    // does.
    return Cell(index);
}

const QImage& TCustomImageList::Cell(int index) const {
    return images_->cells[static_cast<std::size_t>(index)];
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    if (!canvas || index < 0 || index >= Count())
        return;
    const QImage& image = Cell(index);
    if (enabled) {
        TGraphicsQt::DrawImage(*canvas, x, y, image, true);
        return;
    }
    // Embossed: the shape's dark pixels in the highlight colour one pixel down and right, then in
    // the shadow colour in place.
    auto silhouette = [&](TColor color) {
        // Each pixel with any alpha and a qGray below 192 takes color. Lighter or fully
        // transparent pixels become transparent.
        TColor rgb = ColorToRGB(color);
        QRgb c = qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
        QImage s(image.size(), QImage::Format_ARGB32);
        for (int yy = 0; yy < image.height(); ++yy) {
            const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(yy));
            auto* dst = reinterpret_cast<QRgb*>(s.scanLine(yy));
            for (int xx = 0; xx < image.width(); ++xx)
                dst[xx] = qAlpha(src[xx]) != 0 && qGray(src[xx]) < 192 ? c : 0;
        }
        return s;
    };
    // The highlight is drawn first, one pixel down and right, and the shadow goes over it. The
    // highlight then shows only along the shape's lower and right edges.
    TGraphicsQt::DrawImage(*canvas, x + 1, y + 1, silhouette(clBtnHighlight), true);
    TGraphicsQt::DrawImage(*canvas, x, y, silhouette(clBtnShadow), true);
}

bool TCustomImageList::GetBitmap(int index, TBitmap* bitmap) const {
    if (!bitmap || index < 0 || index >= Count())
        return false;
    bitmap->SetSize(width_, height_);
    TCanvas* c = bitmap->Canvas();
    // The fill uses the bitmap canvas's brush, which stays visible under the cell's transparent
    // pixels.
    c->FillRect(Rect(0, 0, width_, height_));
    TGraphicsQt::DrawImage(*c, 0, 0, Cell(index), true);
    return true;
}

void TCustomImageList::RegisterChanges(TChangeLink* link) {
    // A link already registered here is ignored. A link held by another list is first taken from
    // that list, so each link has at most one list.
    if (!link || std::find(links_.begin(), links_.end(), link) != links_.end())
        return;
    if (link->sender_)
        link->sender_->UnRegisterChanges(link);
    link->sender_ = this;
    links_.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
    auto it = std::find(links_.begin(), links_.end(), link);
    if (it == links_.end())
        return;
    (*it)->sender_ = nullptr;
    links_.erase(it);
}

void TCustomImageList::Change() {
    // A handler may unregister its link: walk a copy.
    std::vector<TChangeLink*> links = links_;
    for (TChangeLink* link : links) {
        // Testing sender_ again skips a link that an earlier handler in this pass unregistered.
        // The list's own OnChange runs after all the links.
        if (link->sender_ == this && link->OnChange)
            link->OnChange(this);
    }
    if (OnChange)
        OnChange(this);
}
