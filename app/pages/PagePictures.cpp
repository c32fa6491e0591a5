/*
 * Loads PNG resources into raster images whose fuchsia ground counts as transparent. A picture
 * comes out either as a graphic of its own or masked into an image list.
 */
#include "app/pages/PagePictures.h"

#include "platform/classes/Resources.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"

#include <cstdint>
#include <vector>

namespace {

// The ground of every picture, shown as transparent.
constexpr TColor KeyColor = clFuchsia;

std::unique_ptr<TRasterImage> LoadPng(const std::string& name) {
    const std::string bytes = LoadResourceBytes(name, "PNG");
    auto picture = std::make_unique<TRasterImage>("png");
    // The resource bytes are copied into a byte vector for the image loader.
    picture->LoadFromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return picture;
}

} // namespace

std::unique_ptr<TGraphic> LoadPagePicture(const std::string& name) {
    std::unique_ptr<TRasterImage> picture = LoadPng(name);
    picture->SetTransparentColor(KeyColor);
    picture->SetTransparent(true);
    return picture;
}

std::unique_ptr<TCustomImageList> MakePageImageList(int size,
                                                    std::initializer_list<const char*> names) {
    auto list = std::make_unique<TCustomImageList>(size, size);
    // Each loaded picture is added with the key colour as its mask and is destroyed at the end of
    // the statement.
    for (const char* name : names)
        list->AddMasked(*LoadPng(name), KeyColor);
    return list;
}
