#pragma once
// A list of equally sized images with masks, drawn by index: tool-bar and button glyphs.
// Controls that show the images register a change link and repaint when the list changes.
//
// An image list is a component: a form owns it and names it, and a description holds it with
// its size and its images, so that the controls of the form can name it in their Images. A
// control that holds a list asks for its free notification and lets go of it when it is freed.

#include "platform/classes/Component.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"

#include <functional>
#include <memory>
#include <vector>

class QImage;
class TBitmap;
class TCustomImageList;
class TStream;

class TChangeLink {
public:
    TChangeLink() = default;
    TChangeLink(const TChangeLink&) = delete;
    TChangeLink& operator=(const TChangeLink&) = delete;
    ~TChangeLink();

    std::function<void(TCustomImageList* sender)> OnChange;
    TCustomImageList* Sender() const { return sender_; }

    // Registers the link with list in place of the list it had (null: with none). With a holder,
    // the holder hears (Notification, opRemove) when list is freed, and no longer about the old
    // list. Returns false, and does nothing, when list already is the link's.
    bool Attach(TCustomImageList* list, TComponent* holder);

private:
    friend class TCustomImageList;
    TCustomImageList* sender_ = nullptr;
};

class TCustomImageList : public TComponent {
    Q4_CLASS(TCustomImageList, TComponent)
public:
    // Images of 16 x 16 pixels.
    explicit TCustomImageList(TComponent* owner = nullptr);
    TCustomImageList(int width, int height, TComponent* owner = nullptr);
    ~TCustomImageList() override;

    // Width and Height (16 each) are published; a description also holds the images
    // themselves ("Bitmap", see DefineProperties).
    static void DeclareProperties(TPropertyList& p);
    void DefineProperties(TFiler* filer) override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Changing the size clears the list; a size below 1 is taken as 1.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    int Count() const;

    // Adds image (split into as many images as its width holds); a non-null mask's black pixels
    // are the ones shown. Returns the index of the first image added.
    int Add(const TBitmap& image, const TBitmap* mask);
    // Adds image with every pixel of maskColor transparent.
    int AddMasked(const TBitmap& image, TColor maskColor);
    void Replace(int index, const TBitmap& image, const TBitmap* mask);
    void Delete(int index);
    void Clear();

    // Draws image index at (x, y); a disabled image is drawn embossed in the button shadow and
    // highlight colours. An index out of range draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;
    // Copies image index onto a bitmap of the list's size (transparent pixels take the bitmap's
    // brush colour, white by default).
    bool GetBitmap(int index, TBitmap* bitmap) const;

    void RegisterChanges(TChangeLink* link);
    void UnRegisterChanges(TChangeLink* link);
    std::function<void(TCustomImageList* sender)> OnChange;

protected:
    void Change();

private:
    friend struct TGraphicsQt; // the platform's Qt side (GraphicsQt_p.h)
    const QImage& Image(int index) const;
    int AddImages(const QImage& picture);

    struct Images; // the cells, alpha 0 where masked out
    const QImage& Cell(int index) const;
    // The images side by side in one PNG file, and back; reading refuses a picture that is not
    // Height high and a whole number of images wide.
    void WriteImages(TStream& stream) const;
    void ReadImages(TStream& stream);

    int width_;
    int height_;
    std::unique_ptr<Images> images_;
    std::vector<TChangeLink*> links_;
};

// For a control that keeps a plain pointer to a list and asked for its free notification: true,
// with the pointer cleared, when the notice is that list's removal.
bool LetGoOfRemovedList(TCustomImageList*& list, const TComponent* component, TOperation operation);

class TImageList : public TCustomImageList {
    Q4_CLASS(TImageList, TCustomImageList)
public:
    using TCustomImageList::TCustomImageList;
};
