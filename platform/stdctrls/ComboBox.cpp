/*
 * A combo box that owns its item list in items_, keeps its text as the control's text and its
 * selection in itemIndex_, and mirrors all three into a QComboBox. Every change to the items,
 * index, text or style ends in FillWidget, which rewrites the widget under a signal blocker and
 * the filling_ flag. The user's choice from the list arrives through activated and UserSelected,
 * typing through the line edit's textEdited, and dropping down through TComboWidget; each runs the
 * control's events inside SafeCall. TComboWidget also paints owner-drawn boxes, the focus of
 * list-only boxes and the control's own drawing over the widget.
 */
#include "platform/stdctrls/ComboBox.h"

#include "platform/forms/WidgetBridge.h"
#include "platform/graphics/GraphicsQt_p.h"
#include "platform/stdctrls/OwnerDraw_p.h"
#include "platform/stdctrls/StringsProperty.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>
#include <functional>

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TCustomListControl(owner), items_(std::make_unique<TStringList>()) {
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption}); // its text is stored as Text
    // Every change to the list goes through ItemsChanged, which re-checks the selection and
    // refills the widget.
    items_->OnChange = [this](TObject*) { ItemsChanged(); };
}

TCustomComboBox::~TCustomComboBox() {
    // The handler captures this, so it is cut before items_ itself is destroyed.
    items_->OnChange = nullptr;
}

void TCustomComboBox::DeclareProperties(TPropertyList& p) {
    // Constructed with the focus by Tab and a window colour of its own.
    p.Redeclare("ParentColor").Default(false);
    p.Redeclare("TabStop").Default(true);
    p.Add("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount)
        .Default(8);
    p.Add("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength).Default(0);
    p.Add("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).Default(false);
    p.Add("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(csDropDown);
    p.Add("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight).Default(16);
    p.Add("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems);
    p.AddFn<TCustomComboBox>(
         "ItemIndex", [](TCustomComboBox* c) { return c->ItemIndex(); },
         [](TCustomComboBox* c, int v) { c->SetItemIndex(v); })
        .Default(-1);
    p.AddFn<TCustomComboBox>(
        "Text", [](TCustomComboBox* c) { return c->GetText(); },
        [](TCustomComboBox* c, std::string v) { c->SetText(v); });
    p.Add("OnChange", &TCustomComboBox::OnChange);
    p.Add("OnSelect", &TCustomComboBox::OnSelect);
    p.Add("OnDropDown", &TCustomComboBox::OnDropDown);
    p.Add("OnCloseUp", &TCustomComboBox::OnCloseUp);
}

void TCustomComboBox::SetItems(TStrings* v) {
    AssignStrings(*items_, v);
}

void TCustomComboBox::ItemsChanged() {
    // The selection keeps its text when items move (a sorted list) and ends when it goes.
    const std::string text = TWinControl::GetText();
    // Example: index 2 with text "b", after sorting puts "b" at 0. Get(2) no longer equals "b", so
    // the search finds 0. An index still on the same text stays, and an empty text selects
    // nothing.
    if (itemIndex_ >= items_->Count() || (itemIndex_ >= 0 && items_->Get(itemIndex_) != text)) {
        itemIndex_ = -1;
        for (int i = 0; i < items_->Count(); ++i)
            if (items_->Get(i) == text && !text.empty()) {
                itemIndex_ = i;
                break;
            }
    }
    FillWidget();
}

void TCustomComboBox::SetItemIndex(int v) {
    // Any index outside -1..Count-1 becomes -1, which also empties the text.
    if (v < -1 || v >= items_->Count())
        v = -1;
    itemIndex_ = v;
    // Uses the base setter, so the given index stands even when an earlier item has the same text;
    // DoSetText here would pick the first equal one.
    TWinControl::DoSetText(v >= 0 ? items_->Get(v) : std::string());
    FillWidget();
}

std::string TCustomComboBox::GetText() const {
    return TWinControl::GetText();
}

void TCustomComboBox::DoSetText(const std::string& value) {
    // The text selects the item that equals it; a list-only combo takes only an item's text.
    int found = -1;
    // When texts repeat, the first equal item wins.
    for (int i = 0; i < items_->Count(); ++i)
        if (items_->Get(i) == value) {
            found = i;
            break;
        }
    // A list-only box ignores text that matches no item, but empty text still clears the
    // selection.
    if (style_ == csDropDownList && found < 0 && !value.empty())
        return;
    itemIndex_ = found;
    TWinControl::DoSetText(value);
    FillWidget();
}

void TCustomComboBox::SetStyle(TComboBoxStyle v) {
    style_ = v;
    UpdateWidgetState();
}

void TCustomComboBox::SetItemHeight(int v) {
    // Clamped to at least 1.
    itemHeight_ = std::max(v, 1);
    UpdateWidgetState();
}

bool TCustomComboBox::OwnerDrawn() const {
    // Without an OnDrawItem handler, an owner-draw style paints as the platform does.
    return (style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable) && OnDrawItem != nullptr;
}

void TCustomComboBox::SetSorted(bool v) {
    items_->SetSorted(v);
}

void TCustomComboBox::SetDropDownWidth(int width) {
    // Zero leaves the drop-down list with no minimum width.
    dropDownWidth_ = std::max(width, 0);
    UpdateWidgetState();
}

void TCustomComboBox::SetDropDownCount(int v) {
    dropDownCount_ = std::max(v, 1);
    UpdateWidgetState();
}

void TCustomComboBox::SetMaxLength(int v) {
    maxLength_ = std::max(v, 0);
    UpdateWidgetState();
}

void TCustomComboBox::Clear() {
    items_->Clear();
    // SetItemIndex(-1) also clears the text.
    SetItemIndex(-1);
}

void TCustomComboBox::Change() {
    if (OnChange)
        OnChange(this);
}

// The order of events: the index and text are set first, then OnClick, OnSelect and OnChange.
void TCustomComboBox::UserSelected(int index) {
    SetItemIndex(index);
    Click();
    if (OnSelect)
        OnSelect(this);
    Change();
}

// The box's own drawing over its widget: on a transparent image of the widget's size, laid over
// what the platform painted.
struct TComboBoxPainting {
    static bool PaintsOver(const TCustomComboBox& combo) { return combo.PaintsOver(); }
    static void PaintOver(TCustomComboBox& combo, QWidget* widget) {
        QImage pixels(widget->size(), QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        TCanvas canvas;
        TGraphicsQt::SetImage(canvas, &pixels);
        SafeCall(&combo,
                 [&] { combo.PaintOver(canvas, Rect(0, 0, pixels.width(), pixels.height())); });
        // Flushed before the image is detached, so all of the canvas's drawing is in pixels when
        // they are laid on the widget.
        canvas.Flush();
        TGraphicsQt::SetImage(canvas, nullptr);
        QPainter painter(widget);
        painter.drawImage(0, 0, pixels);
    }
};

namespace {

void DrawComboItem(TCustomComboBox* combo, QPainter* painter, const QRect& rect, int index,
                   TOwnerDrawState state) {
    SafeCall(combo, [&] {
        PaintOwnerDrawnItem(painter, rect, combo, *combo->Canvas(), combo->OnDrawItem, index,
                            state);
    });
}

// The combo widget tells its control when the list drops down and closes up; an owner-drawn
// combo draws its field through the control.
class TComboWidget : public TWidgetBridge<QComboBox> {
public:
    TComboWidget(TWinControl* control, std::function<void(bool)> dropped)
        : TWidgetBridge<QComboBox>(control), dropped_(std::move(dropped)) {}
    void paintEvent(QPaintEvent* event) override {
        auto* combo = static_cast<TCustomComboBox*>(LinkedControl());
        // Order matters: the box first, then the focus mark, and the control's own drawing last,
        // on top of both.
        PaintBox(combo, event);
        PaintFocus(combo);
        if (combo != nullptr && TComboBoxPainting::PaintsOver(*combo))
            TComboBoxPainting::PaintOver(*combo, this);
    }
    // A list-only box with the focus shows its chosen item on the highlight colour in a dotted
    // frame, however the focus came: the style marks a box only after a key moved the focus,
    // so a dialog that opened on one showed no focus at all. An owner-drawn box is drawn
    // selected and focused by its owner instead.
    void PaintFocus(TCustomComboBox* combo) {
        // Skipped for editable boxes, which show their own line edit, and while the list is open.
        if (combo == nullptr || combo->OwnerDrawn() || isEditable() || !hasFocus() ||
            !isEnabled() || view()->isVisible())
            return;
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect field =
            style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
                .adjusted(1, 1, -1, -1);
        // A field under 2 pixels after the 1-pixel inset has no room for the frame.
        if (field.width() < 2 || field.height() < 2)
            return;
        QStylePainter painter(this);
        painter.fillRect(field, palette().color(QPalette::Highlight));
        const QColor text = palette().color(QPalette::HighlightedText);
        option.palette.setColor(QPalette::ButtonText, text);
        option.palette.setColor(QPalette::Text, text);
        painter.setPen(text);
        // Clear of the frame's dots.
        painter.translate(2, 0);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        painter.translate(-2, 0);
        // Dots go on every second pixel with the corners left out: a field from x 10 to 20 gets
        // dots at 11, 13 and so on up to 19.
        for (int x = field.left() + 1; x < field.right(); x += 2) {
            painter.drawPoint(x, field.top());
            painter.drawPoint(x, field.bottom());
        }
        for (int y = field.top() + 1; y < field.bottom(); y += 2) {
            painter.drawPoint(field.left(), y);
            painter.drawPoint(field.right(), y);
        }
    }
    void PaintBox(TCustomComboBox* combo, QPaintEvent* event) {
        // Anything but an owner-drawn list-only box paints as the platform does.
        if (combo == nullptr || !combo->OwnerDrawn() || isEditable()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The text and icon are cleared so the style draws an empty field for the owner's item.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        TOwnerDrawState state{odComboBoxEdit};
        // The field counts as selected and focused while the box has the focus.
        if (hasFocus())
            state.Include(odSelected).Include(odFocused);
        if (!isEnabled())
            state.Include(odDisabled);
        // With no item chosen, the field stays empty.
        if (currentIndex() >= 0)
            DrawComboItem(combo, &painter, field, currentIndex(), state);
    }
    void showPopup() override {
        // OnDropDown runs before the list opens and OnCloseUp after it has closed, and only while
        // the widget is linked to a control.
        if (LinkedControl())
            dropped_(true);
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (LinkedControl())
            dropped_(false);
    }

private:
    std::function<void(bool)> dropped_;
};

} // namespace

void TCustomComboBox::DroppedDown(bool down) {
    SafeCall(this, [&] {
        if (down && OnDropDown)
            OnDropDown(this);
        if (!down && OnCloseUp)
            OnCloseUp(this);
    });
}

QWidget* TCustomComboBox::CreateWidget() {
    auto* w = new TComboWidget(this, [this](bool down) { DroppedDown(down); });
    // Entered text is never added as an item; the items come only from items_.
    w->setInsertPolicy(QComboBox::NoInsert);
    // activated comes only from the user's choice, so SetItemIndex called from code fires no
    // OnSelect.
    QObject::connect(w, QOverload<int>::of(&QComboBox::activated), guard_.get(),
                     [this](int index) { SafeCall(this, [&] { UserSelected(index); }); });
    return w;
}

void TCustomComboBox::FillWidget() {
    // filling_ keeps a nested call from rewriting the widget in the middle of a fill.
    if (!HandleAllocated() || filling_)
        return;
    filling_ = true;
    auto* w = static_cast<QComboBox*>(Handle());
    QSignalBlocker block(w);
    QStringList list;
    for (int i = 0; i < items_->Count(); ++i)
        list << QStr(items_->Get(i));
    // The list is rebuilt only when some text differs, so an unchanged list keeps its items.
    bool same = w->count() == list.size();
    for (int i = 0; same && i < list.size(); ++i)
        same = w->itemText(i) == list[i];
    if (!same) {
        w->clear();
        w->addItems(list);
    }
    // An index of -1 shows no current item.
    w->setCurrentIndex(itemIndex_);
    if (w->isEditable()) {
        const QString text = QStr(TWinControl::GetText());
        FitLineLimit(w->lineEdit(), LineLimitFor(maxLength_), text.size());
        // Set only when different, so the cursor stays where the user typed.
        if (w->lineEdit()->text() != text)
            w->lineEdit()->setText(text);
    }
    filling_ = false;
}

void TCustomComboBox::UpdateWidgetState() {
    TWinControl::UpdateWidgetState();
    if (!HandleAllocated())
        return;
    auto* w = static_cast<QComboBox*>(Handle());
    // Only csDropDown and csSimple take typed text; the list-only and owner-drawn styles do not.
    const bool editable = style_ == csDropDown || style_ == csSimple;
    // Acts only on a change of editability: becoming editable gives the box a new line edit, which
    // needs its own textEdited connection.
    if (w->isEditable() != editable) {
        QSignalBlocker block(w);
        w->setEditable(editable);
        if (editable) {
            w->lineEdit()->setFrame(false);
            QObject::connect(w->lineEdit(), &QLineEdit::textEdited, guard_.get(),
                             [this, w](const QString& text) {
                                 FitLineLimit(w->lineEdit(), LineLimitFor(maxLength_), text.size());
                                 SafeCall(this, [&] {
                                     // The typed text selects the last item equal to it, or none.
                                     int found = -1;
                                     for (int i = 0; i < items_->Count(); ++i)
                                         if (QStr(items_->Get(i)) == text)
                                             found = i;
                                     itemIndex_ = found;
                                     // Uses the base setter, so typing neither meets the list-only
                                     // rule nor refills the widget.
                                     TWinControl::DoSetText(StdStr(text));
                                     Change();
                                 });
                             });
        }
    }
    w->setMaxVisibleItems(dropDownCount_);
    w->view()->setMinimumWidth(dropDownWidth_);
    UpdateOwnerDraw();
    FillWidget();
}

void TCustomComboBox::UpdateOwnerDraw() {
    auto* w = static_cast<QComboBox*>(Handle());
    const bool owner = style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable;
    // Whether the owner-draw delegate is in place is read from the widget, so repeated calls
    // install it once.
    const bool installed = dynamic_cast<TOwnerDrawDelegate*>(w->itemDelegate()) != nullptr;
    if (owner && !installed)
        w->setItemDelegate(new TOwnerDrawDelegate(
            w,
            [this](QPainter* painter, const QRect& rect, int index, TOwnerDrawState state) {
                if (!OnDrawItem)
                    return false;
                DrawComboItem(this, painter, rect, index, state);
                return true;
            },
            [this] { return itemHeight_; }));
    if (!owner && installed)
        w->setItemDelegate(new QStyledItemDelegate(w));
    w->update();
}

void TCustomComboBox::KeyPress(char16_t& key) {
    TWinControl::KeyPress(key);
    const auto* w = static_cast<const QComboBox*>(Handle());
    // A typed character that TypedKeyFits rejects for MaxLength is dropped by setting key to 0.
    if (w->isEditable() && !TypedKeyFits(*w->lineEdit(), maxLength_, key))
        key = 0;
}

void TCustomComboBox::WndProc(TMessage& message) {
    // Messages that KeepArrowKeys takes are not passed to the base handler.
    if (!KeepArrowKeys(message))
        TWinControl::WndProc(message);
}
