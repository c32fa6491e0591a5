// Pictures from outside: a BMP file's bytes, the picture data a description carries (a class
// name, then the graphic's own framing: a length and a BMP file, an icon file, a PNG), and the
// images an image list's description carries (a PNG of its images side by side; the first two
// bytes give the list's size). Each either loads or raises an error; what loads writes back and
// loads again.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/classes/Streaming.h"
#include "platform/classes/Writer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsErrors.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Streams.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

class TFuzzImage : public TComponent {
    Q4_CLASS(TFuzzImage, TComponent)
    explicit TFuzzImage(TComponent* owner) : TComponent(owner) {}
    static void DeclareProperties(TPropertyList& p) {
        p.Add("Picture", &TFuzzImage::GetPicture, &TFuzzImage::SetPicture);
    }
    TPicture* GetPicture() { return picture.get(); }
    void SetPicture(TPicture* v) { picture->Assign(*v); }
    std::unique_ptr<TPicture> picture = std::make_unique<TPicture>();
};

// A description of one image whose picture data are the bytes given.
std::string Description(const std::string& data) {
    TStringStream stream;
    {
        TWriter writer(stream);
        writer.WriteSignature();
        writer.WritePrefix(0, 0);
        writer.WriteStr("TFuzzImage");
        writer.WriteStr("Image");
        writer.WriteStr("Picture.Data");
        writer.WriteBinary(data);
        writer.WriteListEnd();
        writer.WriteListEnd();
    }
    return stream.DataString();
}

// A description of an image list of width x height whose stored images are the bytes given.
std::string ImageListDescription(int width, int height, const std::string& data) {
    TStringStream stream;
    {
        TWriter writer(stream);
        writer.WriteSignature();
        writer.WritePrefix(0, 0);
        writer.WriteStr("TImageList");
        writer.WriteStr("Images");
        writer.WriteStr("Width");
        writer.WriteInteger(width);
        writer.WriteStr("Height");
        writer.WriteInteger(height);
        writer.WriteStr("Bitmap");
        writer.WriteBinary(data);
        writer.WriteListEnd();
        writer.WriteListEnd();
    }
    return stream.DataString();
}

void ReadImageList(const uint8_t* data, size_t size) {
    if (size < 2)
        return;
    const std::string images(reinterpret_cast<const char*>(data) + 2, size - 2);
    TImageList list;
    try {
        ReadComponentDescription(ImageListDescription(data[0] % 64 + 1, data[1] % 64 + 1, images),
                                 &list);
    } catch (const EStreamError&) {
        return;
    }
    std::string text = ComponentToText(&list);
    TImageList again;
    ReadComponentDescription(text, &again);
}

void LoadBitmap(const uint8_t* data, size_t size) {
    TBitmap bitmap;
    try {
        bitmap.LoadFromBytes(std::vector<uint8_t>(data, data + size));
    } catch (const Exception&) {
        return;
    }
    std::vector<uint8_t> saved = bitmap.SaveToBytes();
    TBitmap again;
    again.LoadFromBytes(saved); // what was written must load
}

void ReadPicture(const uint8_t* data, size_t size) {
    TFuzzImage image(nullptr);
    try {
        ReadComponentDescription(
            Description(std::string(reinterpret_cast<const char*>(data), size)), &image);
    } catch (const EStreamError&) {
        return;
    }
    std::string text = ComponentToText(&image);
    TFuzzImage again(nullptr);
    ReadComponentDescription(text, &again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterClasses<TFuzzImage, TImageList>(), true);
    (void)registered;
    LoadBitmap(data, size);
    ReadPicture(data, size);
    ReadImageList(data, size);
    return 0;
}
