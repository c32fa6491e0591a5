/*
 * Holds a bitmap's pixels in a QImage whose storage format follows the pixel and alpha formats,
 * and reads and writes them as BMP bytes. TBitmap keeps width_ and height_ beside the image, so
 * sides asked for survive while there are no pixels; every replacement of the pixels goes through
 * ReplaceImage. A canvas, made on first use, draws straight onto the same image and may hold
 * pending drawing, so reads of pixels, resizes, conversions and saves flush it first. Loading
 * checks a BMP header against its length before Qt decodes it, and saving writes the BMP by hand
 * at the format's depth. TRasterImage loads any format Qt reads and saves through Qt under its
 * format name.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/GraphicsErrors.h"

#include "platform/graphics/GraphicsQt_p.h"
#include "platform/rtl/Streams.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstring>

namespace {

// Alpha matters only at 32 bits. A pf32bit bitmap with neither afDefined nor afPremultiplied falls
// to the default and is stored as Format_RGB32.
QImage::Format StorageOf(TPixelFormat format, TAlphaFormat alpha) {
    if (format == pf32bit && alpha == afDefined)
        return QImage::Format_ARGB32;
    if (format == pf32bit && alpha == afPremultiplied)
        return QImage::Format_ARGB32_Premultiplied;
    switch (format) {
    case pf24bit:
        return QImage::Format_BGR888;
    case pf15bit:
        return QImage::Format_RGB555;
    case pf16bit:
        return QImage::Format_RGB16;
    default:
        // One-, four- and eight-bit bitmaps are drawn on as 32-bit rows; their depth counts when
        // they are saved.
        return QImage::Format_RGB32;
    }
}

// Appends the low sixteen bits little-endian, low byte first: for example, 0x1234 gives 0x34 then
// 0x12.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Writes the low half first, so the four bytes come out little-endian, as BMP header fields are
// stored.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The sixteen colours a four-bit bitmap of more colours is brought to: the classic palette.
const QList<QRgb>& SixteenColors() {
    static const QList<QRgb> colors{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
        qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return colors;
}

// The pixels as palette indices for the depths that keep a palette (1, 4 and 8 bits).
QImage IndexedFor(const QImage& image, int bits) {
    // At one bit the palette is black and white only, and each pixel is mapped to one of them
    // without dithering.
    if (bits == 1)
        return image.convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255)},
                                     Qt::ThresholdDither);
    // Without a given colour table, Qt builds the palette from the image's colours; eight-bit
    // files keep what it builds.
    QImage exact = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    // A four-bit bitmap of at most sixteen colours keeps them; more are brought to the classic
    // sixteen.
    if (bits == 4 && exact.colorCount() > 16)
        return image.convertToFormat(QImage::Format_Indexed8, SixteenColors(), Qt::ThresholdDither);
    return exact;
}

// BITMAPFILEHEADER and BITMAPINFOHEADER; sixteen-bit rows of the 5-6-5 kind carry their three
// colour masks after the header (bit fields), the 5-5-5 kind is the plain sixteen-bit layout.
void PutBmpHeaders(std::vector<std::uint8_t>& out, int w, int h, int fileBits, bool bitFields,
                   std::uint32_t offset, std::uint32_t imageSize) {
    // File header: signature, whole file size, a reserved zero, then the offset of the pixel rows.
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);
    Put32(out, offset);
    // Info header: its own size of 40, the width, a positive height (rows stored bottom-up), one
    // plane and the bits per pixel.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(fileBits));
    Put32(out, bitFields ? 3 : 0); // bit fields or uncompressed
    Put32(out, imageSize);
    Put32(out, 3780); // 96 dots per inch
    Put32(out, 3780);
    // Colours used is the full palette of 2, 16 or 256 entries at eight bits or less, and zero
    // above; the important-colours count after it is zero.
    Put32(out, fileBits <= 8 ? (1u << fileBits) : 0);
    Put32(out, 0);
    if (bitFields) {
        // Red, green and blue masks of a 5-6-5 word: red in the top five bits, green in the middle
        // six, blue in the low five.
        Put32(out, 0xF800);
        Put32(out, 0x07E0);
        Put32(out, 0x001F);
    }
}

// One row of palette indices packed at 1, 4 or 8 bits per pixel, high bits first.
void PutIndexRow(std::vector<std::uint8_t>& out, const std::uint8_t* row, int w, int bits) {
    if (bits == 8) {
        // Eight-bit indices are already one byte each and are copied as they stand.
        out.insert(out.end(), row, row + w);
        return;
    }
    // At four bits two pixels share a byte: x=0 shifts by 4 into the high nibble and x=1 by 0. A
    // byte is pushed after the last pixel of each group or of the row, so a row of 3 pixels gives
    // two bytes, the second with a zero low nibble.
    const int perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    std::uint8_t acc = 0;
    for (int x = 0; x < w; ++x) {
        int shift = (perByte - 1 - x % perByte) * bits;
        acc = static_cast<std::uint8_t>(acc | ((row[x] & mask) << shift));
        if (x % perByte == perByte - 1 || x == w - 1) {
            out.push_back(acc);
            acc = 0;
        }
    }
}

// One row of true colours: 5-5-5 (bits 15) or 5-6-5 (bits 16) words, or blue, green, red bytes
// (and a fourth byte at 32 bits).
void PutColorRow(std::vector<std::uint8_t>& out, const QRgb* row, int w, int bits) {
    for (int x = 0; x < w; ++x) {
        // Each channel keeps only its top bits. At 5-6-5, red 255 becomes 31 in bits 11 to 15 and
        // green 255 becomes 63 in bits 5 to 10.
        unsigned r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
        if (bits == 15) {
            Put16(out, ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        } else if (bits == 16) {
            Put16(out, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        } else {
            // Bytes go blue, green, red, as BMP stores them; at 32 bits the fourth byte is always
            // written zero.
            out.push_back(static_cast<std::uint8_t>(b));
            out.push_back(static_cast<std::uint8_t>(g));
            out.push_back(static_cast<std::uint8_t>(r));
            if (bits == 32)
                out.push_back(0);
        }
    }
}

// A bottom-up BMP with 1, 4, 8, 15 (as 16-bit 5-5-5 words), 16 (5-6-5), 24 or 32 bits per pixel.
std::vector<std::uint8_t> WriteBmp(const QImage& source, int bits) {
    // Every depth is written from 32-bit pixel rows, whatever the storage format of the source.
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    // Fifteen bits are written as a sixteen-bit file without masks, which is the plain 5-5-5
    // layout; only 16 carries bit fields.
    const int fileBits = bits == 15 ? 16 : bits;
    const bool bitFields = bits == 16;
    // Rows are padded to whole four-byte words. For example, 3 pixels at 24 bits are 72 bits,
    // (72+31)/32 = 3 words, giving 12 bytes.
    std::uint32_t stride = ((static_cast<std::uint32_t>(w) * fileBits + 31) / 32) * 4;
    std::uint32_t paletteSize = fileBits <= 8 ? (1u << fileBits) * 4 : 0;
    // Pixels start after 14 bytes of file header, 40 of info header, 12 of masks with bit fields,
    // and 4 per palette entry: at 8 bits that is 14+40+1024 = 1078.
    std::uint32_t offset = 14 + 40 + (bitFields ? 12 : 0) + paletteSize;
    std::uint32_t imageSize = stride * static_cast<std::uint32_t>(h);
    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    PutBmpHeaders(out, w, h, fileBits, bitFields, offset, imageSize);
    QImage indexed;
    if (bits <= 8) {
        indexed = IndexedFor(image, bits);
        QList<QRgb> palette = indexed.colorTable();
        // The palette always has 2^bits entries of blue, green, red and a zero byte; entries
        // beyond the colours Qt produced are written as black.
        for (std::uint32_t i = 0; i < (1u << bits); ++i) {
            QRgb c =
                i < static_cast<std::uint32_t>(palette.size()) ? palette[static_cast<int>(i)] : 0;
            out.push_back(static_cast<std::uint8_t>(qBlue(c)));
            out.push_back(static_cast<std::uint8_t>(qGreen(c)));
            out.push_back(static_cast<std::uint8_t>(qRed(c)));
            out.push_back(0);
        }
    }
    // Rows go from the last image row to the first, matching the positive height in the header.
    for (int y = h - 1; y >= 0; --y) {
        std::size_t start = out.size();
        if (bits <= 8)
            PutIndexRow(out, indexed.constScanLine(y), w, bits);
        else
            PutColorRow(out, reinterpret_cast<const QRgb*>(image.constScanLine(y)), w, bits);
        // Pads each row with zero bytes up to the stride.
        out.resize(start + stride, 0);
    }
    return out;
}

// The pixel format a BMP file was written with, from its header.
TPixelFormat FormatOfBmp(const std::vector<std::uint8_t>& data) {
    // Data too short to hold the bits-per-pixel field at offsets 28 and 29, or lacking the BM
    // signature, reports pfDevice.
    if (data.size() < 30 || data[0] != 'B' || data[1] != 'M')
        return pfDevice;
    unsigned bits = data[28] | (data[29] << 8);
    switch (bits) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    // Offset 30 is the compression's low byte, where 3 means bit fields, and offsets 58 and 59 are
    // the green mask's low bytes, E0 07 for 5-6-5. Anything else, including sixteen bits without
    // masks, is taken as 5-5-5.
    case 16:
        // Plain sixteen-bit rows are 5-5-5; bit fields with a six-bit green are 5-6-5.
        return data.size() >= 62 && data[30] == 3 && data[58] == 0xE0 && data[59] == 0x07 ? pf16bit
                                                                                          : pf15bit;
    case 24:
        return pf24bit;
    case 32:
        return pf32bit;
    default:
        return pfDevice;
    }
}

// Reads four bytes little-endian; the top byte is widened before the shift by 24 so that it is not
// shifted as an int. The only caller here reads offsets below 34 after checking for 54 bytes.
std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Checks a BMP file's header against its length before the pixels are decoded: a sane size and
// depth, and, for uncompressed rows, every row present. A short file is refused rather than
// read with made-up rows.
bool PlausibleBmp(const std::vector<std::uint8_t>& d) {
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M')
        return false;
    // The pixel offset must lie within the data, and the info header must be at least the 40-byte
    // kind.
    std::uint32_t offset = Le32(d, 10);
    std::uint32_t headerSize = Le32(d, 14);
    if (headerSize < 40 || offset > d.size())
        return false;
    auto width = static_cast<std::int32_t>(Le32(d, 18));
    auto height = static_cast<std::int32_t>(Le32(d, 22));
    unsigned bits = d[28] | (d[29] << 8);
    std::uint32_t compression = Le32(d, 30);
    // A negative height marks a top-down file. Each side is held to 32768 pixels, and a zero
    // height or a width of zero or less is refused.
    if (width <= 0 || height == 0 || width > 32768 || height > 32768 || height < -32768)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // Only uncompressed and bit-field rows have a fixed stride to check; other compressions pass
    // straight to Qt's decoder.
    if (compression == 0 || compression == 3) {
        // Computed in 64 bits so that stride times rows cannot overflow: width 32768 at 32 bits
        // gives 131072 bytes a row, times 32768 rows.
        std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
        std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
        if (offset + stride * rows > d.size())
            return false;
    }
    return true;
}

} // namespace

// Images are kept at 3780 dots per metre, the same resolution the BMP header is written with.
TBitmap::TBitmap() : image_(std::make_unique<QImage>()) {
    image_->setDotsPerMeterX(3780);
    image_->setDotsPerMeterY(3780);
}

// Builds the empty image first, then sizes it with the format already set, so the storage matches
// that format.
TBitmap::TBitmap(int width, int height, TPixelFormat format) : TBitmap() {
    pixelFormat_ = format;
    SetSize(width, height);
}

TBitmap::~TBitmap() {
    // Flushes drawing still held by the canvas onto the image.
    if (canvas_)
        canvas_->Flush();
}

std::unique_ptr<TGraphic> TBitmap::CreateNew() const {
    return std::make_unique<TBitmap>();
}

void TBitmap::Assign(const TGraphic& source) {
    if (&source == this)
        return;
    // From another bitmap, pending drawing on its canvas is flushed first so that the copy
    // includes it; then the formats, transparency and pixels are taken.
    if (const auto* bmp = dynamic_cast<const TBitmap*>(&source)) {
        if (bmp->canvas_)
            bmp->canvas_->Flush();
        pixelFormat_ = bmp->pixelFormat_;
        alphaFormat_ = bmp->alphaFormat_;
        transparentColor_ = bmp->transparentColor_;
        transparentMode_ = bmp->transparentMode_;
        TGraphic::SetTransparent(bmp->Transparent());
        ReplaceImage(bmp->image_->copy()); // never shares pixels with the source
        // This bitmap's canvas keeps pointing at image_, whose contents were assigned in place, so
        // only its monochrome flag needs renewing.
        if (canvas_)
            canvas_->SetMonochrome(Monochrome());
        Changed();
        return;
    }
    // Any other picture is drawn onto a white bitmap of its size.
    SetSize(source.Width(), source.Height());
    // White fills whatever the source leaves undrawn, such as its transparent parts.
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->FillRect(Rect(0, 0, Width(), Height()));
    source.Draw(Canvas(), Rect(0, 0, Width(), Height()));
    Changed();
}

bool TBitmap::Empty() const {
    // A bitmap with a zero side has a null image, so it counts as empty even while Width or Height
    // is nonzero.
    return image_->isNull() || image_->width() == 0;
}
int TBitmap::Width() const {
    return width_;
}
int TBitmap::Height() const {
    return height_;
}
void TBitmap::SetWidth(int width) {
    SetSize(width, Height());
}
void TBitmap::SetHeight(int height) {
    SetSize(Width(), height);
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Unchanged sides return early only while pixels exist; with a null image, a zero side still
    // resets and signals a change.
    if (width == Width() && height == Height() && !image_->isNull())
        return;
    if (width == 0 || height == 0) {
        // No pixels, but the sides asked for stay: a bitmap sized one side at a time gets its
        // pixels with the second side.
        ReplaceImage(QImage());
        width_ = width;
        height_ = height;
        Changed();
        return;
    }
    // The new image starts white, and the old pixels are copied onto its top-left corner, so
    // growing pads with white and shrinking crops right and bottom. Source mode copies them as
    // they are, alpha included, instead of blending them over the white.
    QImage next(width, height, StorageOf(pixelFormat_, alphaFormat_));
    next.fill(Qt::white);
    if (!image_->isNull()) {
        if (canvas_)
            canvas_->Flush();
        QPainter p(&next);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, *image_);
    }
    ReplaceImage(std::move(next));
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == pixelFormat_)
        return;
    pixelFormat_ = format;
    // The existing pixels are converted to the new storage, and the canvas learns whether it now
    // draws in two colours.
    ConvertStorage();
    if (canvas_)
        canvas_->SetMonochrome(Monochrome());
    Changed();
}

void TBitmap::SetAlphaFormat(TAlphaFormat format) {
    if (format == alphaFormat_)
        return;
    alphaFormat_ = format;
    ConvertStorage();
    Changed();
}

void TBitmap::ConvertStorage() {
    if (image_->isNull())
        return;
    if (canvas_)
        canvas_->Flush();
    // For one, four and eight bits the storage is RGB32, which keeps every colour; only pf1bit is
    // reduced here, and the others are reduced when saved.
    QImage next = image_->convertToFormat(StorageOf(pixelFormat_, alphaFormat_));
    if (pixelFormat_ == pf1bit) {
        // Two colours only: dark pixels black, light ones white.
        next = next.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)
                   .convertToFormat(QImage::Format_RGB32);
    }
    ReplaceImage(std::move(next));
}

void TBitmap::SetMonochrome(bool mono) {
    // Turning monochrome off sets pfDevice, not the format held before.
    if (mono != Monochrome())
        SetPixelFormat(mono ? pf1bit : pfDevice);
}

std::uint8_t* TBitmap::ScanLine(int y) {
    // The range is the stored image's rows, so a bitmap without pixels throws for every y. The row
    // is in storage layout, four bytes a pixel for 1-, 4-, 8- and 32-bit bitmaps.
    if (y < 0 || y >= image_->height())
        throw EInvalidGraphicOperation("Scan line index out of range");
    if (canvas_)
        canvas_->Flush();
    return image_->scanLine(y);
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
    if (y < 0 || y >= image_->height())
        throw EInvalidGraphicOperation("Scan line index out of range");
    if (canvas_)
        canvas_->Flush();
    return image_->constScanLine(y);
}

int TBitmap::BytesPerScanLine() const {
    // This is the stride of the stored rows; for the indexed depths it is that of 32-bit storage,
    // not the row size in a saved file.
    return static_cast<int>(image_->bytesPerLine());
}

TCanvas* TBitmap::Canvas() {
    // The canvas draws straight onto image_, and every change it reports marks the bitmap
    // modified.
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>();
        TGraphicsQt::SetImage(*canvas_, image_.get());
        canvas_->SetMonochrome(Monochrome());
        canvas_->OnChange = [this](TObject*) { SetModified(true); };
    }
    return canvas_.get();
}

void SelectBitmap(TCanvas& canvas, TBitmap* bitmap) {
    // Flushes the bitmap's own canvas so that both canvases see the same pixels; a null bitmap
    // detaches the canvas and turns monochrome off.
    if (bitmap && bitmap->canvas_)
        bitmap->canvas_->Flush();
    TGraphicsQt::SetImage(canvas, bitmap ? bitmap->image_.get() : nullptr);
    canvas.SetMonochrome(bitmap && bitmap->Monochrome());
}

TColor TBitmap::TransparentColor() const {
    // A fixed colour that was set wins. Otherwise the bottom-left pixel gives the colour, or
    // clDefault when there are no pixels; tmFixed with clDefault falls through to the pixel.
    if (transparentMode_ == tmFixed && transparentColor_ != clDefault)
        return transparentColor_;
    if (Empty())
        return clDefault;
    if (canvas_)
        canvas_->Flush();
    QRgb c = image_->pixel(0, Height() - 1);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

void TBitmap::SetTransparentColor(TColor color) {
    transparentColor_ = color;
    // clDefault switches back to the automatic colour, and any other colour fixes it.
    transparentMode_ = color == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
    if (mode == transparentMode_)
        return;
    transparentMode_ = mode;
    // Switching to fixed when no colour was set freezes the current bottom-left colour, since
    // TransparentColor still sees clDefault and reads the pixel.
    if (mode == tmAuto)
        transparentColor_ = clDefault;
    else
        transparentColor_ = TransparentColor();
    Changed();
}

void TBitmap::Draw(TCanvas* canvas, const TRect& r) const {
    if (!canvas || Empty())
        return;
    // The blits need this bitmap's canvas as their source, which Canvas() may create, hence the
    // const_cast.
    auto* self = const_cast<TBitmap*>(this);
    // A transparent bitmap is blitted with its transparent colour left out; otherwise it is
    // stretched over r and copied.
    if (Transparent()) {
        canvas->TransparentBlt(r.Left, r.Top, r.Width(), r.Height(), self->Canvas(), 0, 0, Width(),
                               Height(), TransparentColor());
    } else {
        canvas->StretchBlt(r.Left, r.Top, r.Width(), r.Height(), self->Canvas(), 0, 0, Width(),
                           Height(), cmSrcCopy);
    }
}

void TBitmap::LoadFromBytes(const std::vector<std::uint8_t>& data) {
    QImage image;
    // Either a failed header check or a failed decode throws the same EInvalidGraphic.
    if (!PlausibleBmp(data) ||
        !image.loadFromData(data.data(), static_cast<int>(data.size()), "BMP"))
        throw EInvalidGraphic("Bitmap image is not valid");
    // The depth recorded in the file becomes the pixel format, so SaveToBytes writes the bitmap
    // back at that depth.
    TPixelFormat format = FormatOfBmp(data);
    pixelFormat_ = format;
    // The alpha format in force before the load is kept and decides the storage at 32 bits.
    QImage stored = image.convertToFormat(StorageOf(format, alphaFormat_));
    stored.setDotsPerMeterX(3780);
    stored.setDotsPerMeterY(3780);
    ReplaceImage(std::move(stored));
    if (canvas_)
        canvas_->SetMonochrome(Monochrome());
    Changed();
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
    if (canvas_)
        canvas_->Flush();
    int bits;
    // Maps each format to the bits WriteBmp takes; pf32bit, pfDevice and any format not listed are
    // saved at 32 bits.
    switch (pixelFormat_) {
    case pf1bit:
        bits = 1;
        break;
    case pf4bit:
        bits = 4;
        break;
    case pf8bit:
        bits = 8;
        break;
    case pf15bit:
        bits = 15;
        break;
    case pf16bit:
        bits = 16;
        break;
    case pf24bit:
        bits = 24;
        break;
    default:
        bits = 32;
        break;
    }
    // A bitmap without pixels still saves as a 0x0 file: headers and any palette, with no rows.
    if (Empty())
        return WriteBmp(QImage(0, 0, QImage::Format_RGB32), bits);
    return WriteBmp(*image_, bits);
}

void TBitmap::FreeImage() {
    ReplaceImage(QImage());
    Changed();
}

const QImage& TBitmap::Image() const {
    if (canvas_)
        canvas_->Flush();
    return *image_;
}

void TBitmap::SetImage(const QImage& image) {
    // The pixel format follows the image's own format; any format not listed, including those with
    // alpha, becomes pf32bit.
    switch (image.format()) {
    case QImage::Format_BGR888:
    case QImage::Format_RGB888:
        pixelFormat_ = pf24bit;
        break;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        pixelFormat_ = pf1bit;
        break;
    case QImage::Format_Indexed8:
        pixelFormat_ = pf8bit;
        break;
    case QImage::Format_RGB555:
        pixelFormat_ = pf15bit;
        break;
    case QImage::Format_RGB16:
        pixelFormat_ = pf16bit;
        break;
    default:
        pixelFormat_ = pf32bit;
        break;
    }
    QImage stored = image.convertToFormat(StorageOf(pixelFormat_, alphaFormat_));
    // When no conversion was needed, stored still shares the caller's pixels, and the copy gives
    // this bitmap its own.
    if (stored.constBits() == image.constBits())
        stored = stored.copy();
    ReplaceImage(std::move(stored));
    if (canvas_)
        canvas_->SetMonochrome(Monochrome());
    Changed();
}

void TBitmap::ReplaceImage(QImage image) {
    // Pending canvas drawing lands on the old image first. The image is then assigned in place, so
    // pointers to image_ held by canvases stay valid, and the resolution and kept sides follow the
    // new image.
    if (canvas_)
        canvas_->Flush();
    *image_ = std::move(image);
    image_->setDotsPerMeterX(3780);
    image_->setDotsPerMeterY(3780);
    width_ = image_->width();
    height_ = image_->height();
}

void TBitmap::Changed() {
    TGraphic::Changed();
}

void TBitmap::ReadData(TStream& stream) {
    std::uint32_t size = stream.ReadValue<std::uint32_t>();
    // The count is checked against the bytes left in the stream before anything is allocated, so a
    // damaged count throws instead of reading past the end.
    if (size > stream.Size() - stream.Position())
        throw EInvalidGraphic("Bitmap image is not valid");
    std::vector<std::uint8_t> data(size);
    if (size)
        stream.ReadBuffer(data.data(), size);
    LoadFromBytes(data);
}

void TBitmap::WriteData(TStream& stream) const {
    // Written as a 32-bit byte count followed by the BMP bytes, the layout ReadData reads back.
    std::vector<std::uint8_t> data = SaveToBytes();
    std::uint32_t size = static_cast<std::uint32_t>(data.size());
    stream.WriteValue(size);
    stream.WriteBuffer(data.data(), size);
}

// ---- TRasterImage -------------------------------------------------------------------------------

void TRasterImage::ReadData(TStream& stream) {
    // Both use TGraphic's stream handling rather than TBitmap's size-prefixed BMP data.
    TGraphic::ReadData(stream);
}

void TRasterImage::WriteData(TStream& stream) const {
    TGraphic::WriteData(stream);
}

std::unique_ptr<TGraphic> TRasterImage::CreateNew() const {
    // The new image keeps the same format name, so it saves the same way.
    return std::make_unique<TRasterImage>(format_);
}

void TRasterImage::LoadFromBytes(const std::vector<std::uint8_t>& data) {
    QImage image;
    // Qt picks the decoder from the bytes themselves, not from format_, so any format Qt reads
    // will load.
    if (!image.loadFromData(data.data(), static_cast<int>(data.size())))
        throw EInvalidGraphic("The " + format_ + " image is not valid");
    // JPEG, one of the formats an image is written back in, holds at most 65500 pixels a side;
    // no larger image is taken, so whatever loads can be saved again.
    constexpr int MaxSide = 65500;
    if (image.width() > MaxSide || image.height() > MaxSide)
        throw EInvalidGraphic("The " + format_ + " image is too large (" +
                              std::to_string(image.width()) + " x " +
                              std::to_string(image.height()) + " pixels, at most 65500 a side)");
    // The pixels are taken as 32-bit, so SetImage makes the pixel format pf32bit.
    SetImage(image.convertToFormat(QImage::Format_RGB32));
}

std::vector<std::uint8_t> TRasterImage::SaveToBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt's writer for jpg is named JPEG; any other name is passed as it stands, and a format Qt
    // cannot write throws.
    std::string qtFormat = format_ == "jpg" ? "JPEG" : format_;
    if (!Image().save(&buffer, qtFormat.c_str()))
        throw EInvalidGraphicOperation("Cannot write the " + format_ + " image");
    return {bytes.begin(), bytes.end()};
}
