// The image list as a component: its size and its images in descriptions, what it refuses to
// read, and the change links through which controls follow it and let go of it.

#include "GraphicsTestSupport.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/GraphicsErrors.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace gfxtest;

namespace {

const std::map<TColor, char> kListInk = {
    {clWhite, '.'}, {clBlack, '#'}, {clRed, 'r'}, {clBlue, 'b'}};

// The images of a list side by side, transparent pixels white.
std::string ListArt(const TCustomImageList& list) {
    std::string art;
    for (int i = 0; i < list.Count(); ++i) {
        TBitmap cell;
        EXPECT_TRUE(list.GetBitmap(i, &cell));
        art += Ascii(cell, kListInk) + "|\n";
    }
    return art;
}

// A description of one image list of the given size whose stored images are the bytes given.
std::string ListText(int width, int height, const std::string& bytes) {
    std::string hex;
    for (unsigned char b : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", b);
        hex += pair;
    }
    return "object Glyphs: TImageList\n  Width = " + std::to_string(width) +
           "\n  Height = " + std::to_string(height) + "\n  Bitmap = {" + hex + "}\nend\n";
}

std::string PngOf(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class TListHolder : public TComponent {
    Q4_CLASS(TListHolder, TComponent)
public:
    explicit TListHolder(TComponent* owner) : TComponent(owner) {
        link.OnChange = [this](TCustomImageList*) { ++changes; };
    }
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == opRemove)
            removed.push_back(component);
    }
    TChangeLink link;
    int changes = 0;
    std::vector<TComponent*> removed;
};

} // namespace

// The size and the images (transparency included) come back through both description forms; a
// list of the size it starts with writes no size.
TEST(ImageListComponent, SizeAndImagesComeBackThroughDescriptions) {
    RegisterClasses<TImageList>();
    TBitmap strip(6, 2);
    TCanvas* c = strip.Canvas();
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(Rect(0, 0, 6, 2));
    c->SetPixel(0, 0, clRed);
    c->SetPixel(4, 1, clBlue);
    c->SetPixel(5, 1, clBlack);
    TImageList source(3, 2);
    source.SetName("Glyphs");
    ASSERT_EQ(source.AddMasked(strip, clFuchsia), 0);
    ASSERT_EQ(ListArt(source), "r..\n...\n|\n...\n.b#\n|\n");

    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        std::string bytes;
        if (binary) {
            TMemoryStream stream;
            WriteComponentToStream(stream, &source);
            bytes.assign(reinterpret_cast<const char*>(stream.Memory()),
                         static_cast<size_t>(stream.Size()));
        } else {
            bytes = ComponentToText(&source);
        }
        TImageList back;
        ReadComponentDescription(bytes, &back);
        EXPECT_EQ(back.Width(), 3);
        EXPECT_EQ(back.Height(), 2);
        EXPECT_EQ(ListArt(back), ListArt(source));
    }

    // A list that a description creates starts at the size it leaves unwritten.
    TImageList plain;
    plain.SetName("Plain");
    EXPECT_EQ(ComponentToText(&plain), "object Plain: TImageList\r\nend\r\n");
    TFreeingPtr<TComponent> made(TImageList::StaticClass()->CreateComponent(nullptr));
    auto* fresh = dynamic_cast<TImageList*>(made.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Width(), 16);
    EXPECT_EQ(fresh->Height(), 16);
}

// Stored images that are not a PNG picture of whole images of the list's size stop the reading
// with an error of the property; a list too wide to store is refused when written.
TEST(ImageListComponent, RefusesImagesThatDoNotFitItsSize) {
    RegisterClasses<TImageList>();
    const struct {
        const char* what;
        std::string text;
    } kCases[] = {
        {"not a picture", ListText(16, 16, "not a picture at all")},
        {"another height", ListText(16, 16, PngOf(32, 20))},
        {"part of an image", ListText(16, 16, PngOf(40, 16))},
        {"wider than a description holds", ListText(1, 1, PngOf(65501, 1))},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        TImageList list;
        try {
            ReadComponentDescription(c.text, &list);
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& e) {
            EXPECT_NE(e.Message().find("Bitmap"), std::string::npos) << e.Message();
        }
    }

    TImageList wide(4000, 1);
    TBitmap strip(4000 * 17, 1);
    ASSERT_EQ(wide.Add(strip, nullptr), 0);
    ASSERT_EQ(wide.Count(), 17);
    EXPECT_THROW(ComponentToText(&wide), EInvalidGraphicOperation);
}

// A link attached to a list follows its changes and lets its holder hear when it is freed;
// attached to another list it follows that one only.
TEST(ImageListComponent, AttachedLinkFollowsOneListAndItsHolderHearsItFreed) {
    TListHolder holder(nullptr);
    auto first = std::make_unique<TImageList>(2, 2);
    auto second = std::make_unique<TImageList>(2, 2);
    TBitmap cell(2, 2);

    EXPECT_TRUE(holder.link.Attach(first.get(), &holder));
    EXPECT_FALSE(holder.link.Attach(first.get(), &holder));
    first->Add(cell, nullptr);
    EXPECT_EQ(holder.changes, 1);

    EXPECT_TRUE(holder.link.Attach(second.get(), &holder));
    EXPECT_EQ(holder.link.Sender(), second.get());
    first->Add(cell, nullptr);
    second->Add(cell, nullptr);
    EXPECT_EQ(holder.changes, 2);

    first.reset();
    EXPECT_TRUE(holder.removed.empty()) << "the holder no longer asks about the first list";
    TComponent* secondComponent = second.get();
    second.reset();
    EXPECT_EQ(holder.removed, std::vector<TComponent*>{secondComponent});
    EXPECT_EQ(holder.link.Sender(), nullptr);
}
