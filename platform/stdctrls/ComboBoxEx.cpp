/*
 * Keeps an image combo box's entries (caption, image, indent) and its Items strings in step, and
 * shows each entry's image and indent in the widget. A change to the entries reaches
 * EntriesChanged through the collection's Observer and rewrites the strings. A change to the
 * strings reaches FillWidget, which edits the entries to match. The syncing_ flag stops each
 * direction from setting off the other. FillWidget then sets the widget's icons and installs a
 * delegate that paints each row shifted right by its indent.
 */
#include "platform/stdctrls/ComboBoxEx.h"

#include "platform/graphics/ImageList.h"
#include "platform/stdctrls/OwnerDraw_p.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The list's item painter: each item (image and text) is drawn moved right by its entry's indent,
// by the painter the list had (the style's own look is kept).
class TIndentDelegate : public QAbstractItemDelegate {
public:
    // inner is the delegate the list had; indent maps a row to the pixels it is moved in.
    TIndentDelegate(QObject* parent, QAbstractItemDelegate* inner, std::function<int(int)> indent)
        : QAbstractItemDelegate(parent), inner_(inner), indent_(std::move(indent)) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // inner_ is a QPointer, so once the wrapped delegate is gone the row is simply not
        // painted.
        if (inner_ == nullptr)
            return;
        QStyleOptionViewItem moved(option);
        // The left edge is clamped to the right edge, so a large indent leaves an empty rectangle
        // rather than an inverted one.
        moved.rect.setLeft(
            std::min(option.rect.left() + indent_(index.row()), option.rect.right()));
        inner_->paint(painter, moved, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (inner_ == nullptr)
            return {};
        const QSize size = inner_->sizeHint(option, index);
        // The row is made wider by its indent so the moved text still fits; for example, an indent
        // of 20 pixels turns a hint of 80 by 16 into 100 by 16.
        return {size.width() + indent_(index.row()), size.height()};
    }

private:
    QPointer<QAbstractItemDelegate> inner_;
    std::function<int(int)> indent_;
};

} // namespace

// ---- TComboBoxEx --------------------------------------------------------------------------------

TComboBoxEx::TComboBoxEx(TComponent* owner)
    : TCustomComboBox(owner), itemsEx_(std::make_unique<TComboExItems>(this)) {
    // An image combo starts as a pick-only list, matching the Style default redeclared in
    // DeclareProperties.
    style_ = csDropDownList;
    // From here on, every finished change to the entries rewrites the strings and refills the
    // widget.
    itemsEx_->Observer = [this] { EntriesChanged(); };
}

TComboBoxEx::~TComboBoxEx() {
    // Clears the callback so that entries torn down with the collection no longer call back into
    // this box.
    itemsEx_->Observer = nullptr;
}

void TComboBoxEx::DeclareProperties(TPropertyList& p) {
    p.Redeclare("Style").Default(csDropDownList);
    p.Add("ItemsEx", &TComboBoxEx::ItemsEx, &TComboBoxEx::SetItemsEx);
}

void TComboBoxEx::SetImages(TCustomImageList* v) {
    images_ = v;
    // Asks to be told when the list is freed; Notification then refills without it.
    if (v != nullptr)
        v->FreeNotification(this);
    FillWidget();
}

void TComboBoxEx::Notification(TComponent* component, TOperation operation) {
    TCustomComboBox::Notification(component, operation);
    // Refills only while the box is not itself being destroyed.
    if (LetGoOfRemovedList(images_, component, operation) && !InDestruction())
        FillWidget();
}

int TComboBoxEx::ItemImageIndex(int i) const {
    // Both lists are checked, so an index that is valid in only one of them still throws.
    if (i < 0 || i >= items_->Count() || i >= itemsEx_->Count())
        throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    return itemsEx_->Items(i)->ImageIndex();
}

void TComboBoxEx::SetItemImageIndex(int i, int image) {
    // Called only for its bounds check; the returned value is not used.
    ItemImageIndex(i); // checks the index
    itemsEx_->Items(i)->SetImageIndex(image);
}

int TComboBoxEx::AddItem(const std::string& text, int imageIndex) {
    // Caption and image are set inside one update of the collection, together with the Add.
    itemsEx_->BeginUpdate();
    TComboExItem* entry = itemsEx_->Add();
    entry->SetCaption(text);
    entry->SetImageIndex(imageIndex);
    itemsEx_->EndUpdate();
    return entry->Index();
}

// The entries changed: the strings follow their captions (left alone when the captions are the
// same, so that a description's ItemIndex, read before the entries, holds), and the widget their
// images.
void TComboBoxEx::EntriesChanged() {
    // Set while FillWidget edits the entries from the strings; those edits must not rewrite the
    // strings in turn.
    if (syncing_)
        return;
    // The strings are compared with the captions; for example, strings [a, b] and entries
    // captioned [a, b] leave Items untouched.
    bool same = items_->Count() == itemsEx_->Count();
    for (int i = 0; same && i < itemsEx_->Count(); ++i)
        same = items_->Get(i) == itemsEx_->Items(i)->Caption();
    if (!same) {
        syncing_ = true;
        try {
            items_->BeginUpdate();
            items_->Clear();
            for (int i = 0; i < itemsEx_->Count(); ++i)
                items_->Add(itemsEx_->Items(i)->Caption());
            items_->EndUpdate();
        } catch (...) {
            syncing_ = false;
            throw;
        }
        syncing_ = false;
    }
    FillWidget();
}

void TComboBoxEx::FillWidget() {
    // itemsEx_ is made only after the base part is constructed; until then only the plain strings
    // are filled.
    if (!itemsEx_) { // still being built
        TCustomComboBox::FillWidget();
        return;
    }
    if (!syncing_) {
        // The strings changed: an entry whose string went goes with it, a new string gets a new
        // entry, and an entry whose string was changed in place takes the new text, so images
        // stay with their items.
        syncing_ = true;
        itemsEx_->BeginUpdate();
        auto caption = [this](int i) -> const std::string& {
            return itemsEx_->Items(i)->Caption();
        };
        for (int i = 0; i < items_->Count(); ++i) {
            const std::string text = items_->Get(i);
            if (i < itemsEx_->Count() && caption(i) == text)
                continue;
            // The next entry already holds this string, and there are more entries than strings,
            // so this entry's string was deleted. For example, entries [a, b, c] against strings
            // [a, c] drops b at i = 1.
            if (i + 1 < itemsEx_->Count() && caption(i + 1) == text &&
                itemsEx_->Count() > items_->Count()) {
                itemsEx_->Delete(i);
                continue;
            }
            // A string inserted in the middle gets a new entry there. For example, entries [a, c]
            // against strings [a, b, c] inserts b at 1. When the counts are equal, the entry is
            // renamed in place and its image is kept.
            if (i >= itemsEx_->Count() || itemsEx_->Count() < items_->Count())
                static_cast<TComboExItem*>(itemsEx_->Insert(i))->SetCaption(text);
            else
                itemsEx_->Items(i)->SetCaption(text);
        }
        // Entries left over after the last string are dropped from the end.
        while (itemsEx_->Count() > items_->Count())
            itemsEx_->Delete(itemsEx_->Count() - 1);
        itemsEx_->EndUpdate();
        syncing_ = false;
    }
    TCustomComboBox::FillWidget();
    if (!HandleAllocated())
        return;
    auto* w = static_cast<QComboBox*>(Handle());
    // Blocks the widget's signals while icons are set, so they do not reach the box's handlers.
    QSignalBlocker block(w);
    // Bounded by both counts, in case the widget and the entries differ in length.
    for (int i = 0; i < w->count() && i < itemsEx_->Count(); ++i) {
        w->setItemIcon(i, IconOf(images_, itemsEx_->Items(i)->ImageIndex()));
    }
    if (images_)
        w->setIconSize(QSize(images_->Width(), images_->Height()));
    InstallIndentPainter();
}

int TComboBoxEx::IndentPixels(int i) const {
    // An entry with Indent 2 is drawn 20 pixels in; a row without an entry gets 0.
    return i >= 0 && i < itemsEx_->Count() ? itemsEx_->Items(i)->Indent() * IndentStep : 0;
}

// The list draws each item moved in by its indent (an owner-drawn list draws its items itself).
void TComboBoxEx::InstallIndentPainter() {
    auto* w = static_cast<QComboBox*>(Handle());
    QAbstractItemDelegate* current = w->itemDelegate();
    // The painter is wrapped only once, and an owner-drawn list keeps its own delegate.
    if (dynamic_cast<TIndentDelegate*>(current) == nullptr &&
        dynamic_cast<TOwnerDrawDelegate*>(current) == nullptr)
        w->setItemDelegate(
            new TIndentDelegate(w, current, [this](int row) { return IndentPixels(row); }));
    // Repaints the open list so a changed indent shows at once.
    w->view()->viewport()->update();
}

// ---- TComboExItem -------------------------------------------------------------------------------

void TComboExItem::DeclareProperties(TPropertyList& p) {
    p.Add("Caption", &TComboExItem::Caption, &TComboExItem::SetCaption);
    p.Add("ImageIndex", &TComboExItem::ImageIndex, &TComboExItem::SetImageIndex).Default(-1);
    p.Add("Indent", &TComboExItem::Indent, &TComboExItem::SetIndent).Default(0);
}

void TComboExItem::SetCaption(const std::string& v) {
    // An unchanged value notifies nobody, so setting the same caption does not rebuild the items.
    if (v == caption_)
        return;
    caption_ = v;
    Changed(false);
}

void TComboExItem::SetImageIndex(int v) {
    if (v == imageIndex_)
        return;
    imageIndex_ = v;
    Changed(false);
}

void TComboExItem::SetIndent(int v) {
    // For example, -3 is stored as 0.
    v = std::max(v, 0);
    if (v == indent_)
        return;
    indent_ = v;
    Changed(false);
}

void TComboExItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TComboExItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    // The three fields are copied directly, so the collection hears of a single change rather than
    // three.
    caption_ = other->caption_;
    imageIndex_ = other->imageIndex_;
    indent_ = other->indent_;
    Changed(false);
}

void TComboExItems::Update(TCollectionItem*) {
    // While an item's base constructor runs, its dynamic type is not yet TComboExItem; the notice
    // is dropped, and the finished item's own Changed call reports it.
    for (int i = 0; i < Count(); ++i)
        if (!dynamic_cast<TComboExItem*>(TCollection::Items(i)))
            return; // one is still being built
    if (Observer)
        Observer();
}
