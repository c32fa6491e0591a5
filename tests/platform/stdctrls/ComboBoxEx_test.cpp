#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ComboBoxEx.h"

#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"

#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <string>

namespace {

using ComboBoxExTest = FormFixture;

TEST_F(ComboBoxExTest, ComboBoxExItemsCarryImages) {
    TImageList images(16, 16);
    TBitmap strip(32, 16);
    images.Add(strip, nullptr);
    auto* c = Make<TComboBoxEx>();
    c->SetImages(&images);
    c->AddItem("Номер не используется", 0);
    c->AddItem("SMS", 1);
    c->AddItem("Голосовой звонок", -1);
    EXPECT_EQ(c->ItemImageIndex(1), 1);
    EXPECT_EQ(c->ItemImageIndex(2), -1);
    EXPECT_THROW(c->ItemImageIndex(3), EListError);
    QComboBox* w = WidgetOf(c);
    EXPECT_EQ(w->count(), 3);
    EXPECT_FALSE(w->itemIcon(0).isNull());
    EXPECT_TRUE(w->itemIcon(2).isNull());
    EXPECT_TRUE(c->InheritsFrom(TCustomComboBox::StaticClass()));
    EXPECT_FALSE(c->InheritsFrom(TComboBox::StaticClass()));
    c->SetItemIndex(1);
    EXPECT_EQ(c->GetText(), "SMS");
}

// Entries read from a description become the items, keep their images and indents, and come
// back the same through the text and binary forms; Items and ItemsEx stay one list.
TEST_F(ComboBoxExTest, ComboBoxExEntriesInDescriptions) {
    const char* const text = R"(object F: TForm
  object cbMode: TComboBoxEx
    ItemsEx = <
      item
        Caption = 'Номер не используется'
        ImageIndex = 0
      end
      item
        Caption = 'SMS'
        ImageIndex = 1
        Indent = 2
      end
      item
        Caption = 'Голосовой звонок'
      end>
    ItemIndex = 1
  end
end
)";
    auto* f = new TForm(nullptr);
    ReadComponentDescription(text, f);
    auto* c = static_cast<TComboBoxEx*>(f->FindComponent("cbMode"));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Items()->Count(), 3);
    EXPECT_EQ(c->Items()->Get(2), "Голосовой звонок");
    EXPECT_EQ(c->ItemImageIndex(1), 1);
    EXPECT_EQ(c->ItemImageIndex(2), -1);
    EXPECT_EQ(c->ItemsEx()->Items(1)->Indent(), 2);
    EXPECT_EQ(c->GetText(), "SMS");

    const std::string written = ComponentToText(f);
    EXPECT_NE(written.find("Indent = 2"), std::string::npos) << written;
    EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(written)), written);
    auto* again = new TForm(nullptr);
    ReadComponentDescription(written, again);
    EXPECT_EQ(ComponentToText(again), written);
    auto* c2 = static_cast<TComboBoxEx*>(again->FindComponent("cbMode"));
    EXPECT_EQ(c2->ItemImageIndex(0), 0);
    EXPECT_EQ(c2->GetText(), "SMS");
    again->Free();

    // Changing the strings changes the entries at the same places, and the other way round.
    c->Items()->Delete(0);
    ASSERT_EQ(c->ItemsEx()->Count(), 2);
    EXPECT_EQ(c->ItemsEx()->Items(0)->Caption(), "SMS");
    EXPECT_EQ(c->ItemImageIndex(0), 1);
    c->Items()->Add("Данные");
    ASSERT_EQ(c->ItemsEx()->Count(), 3);
    EXPECT_EQ(c->ItemImageIndex(2), -1);
    c->ItemsEx()->Items(2)->SetCaption("CSD");
    EXPECT_EQ(c->Items()->Get(2), "CSD");
    EXPECT_EQ(WidgetOf(c)->itemText(2).toStdString(), "CSD");
    c->ItemsEx()->Items(0)->SetIndent(-3);
    EXPECT_EQ(c->ItemsEx()->Items(0)->Indent(), 0);
    f->Free();
}

// The leftmost column of the item's drawing (by the list's item painter, in a 200 x 24 row) that
// holds a pixel of the colour; -1 when none does.
int FirstColumnOf(QComboBox* w, int row, QRgb colour) {
    QImage image(200, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.initFrom(w->view());
    option.rect = QRect(0, 0, 200, 24);
    option.decorationSize = w->iconSize();
    option.state &= ~QStyle::State_Selected;
    {
        QPainter painter(&image);
        w->itemDelegate()->paint(&painter, option, w->model()->index(row, 0));
    }
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == colour)
                return x;
    return -1;
}

// The list draws each item's image moved in by its indent, ten pixels a step; an indent set
// later moves it at once.
TEST_F(ComboBoxExTest, ItemsAreDrawnMovedInByTheirIndent) {
    TImageList images(16, 16);
    TBitmap red(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(TRect{0, 0, 16, 16});
    images.Add(red, nullptr);
    auto* c = Make<TComboBoxEx>();
    c->SetImages(&images);
    c->AddItem("A", 0);
    c->AddItem("B", 0);
    c->ItemsEx()->Items(1)->SetIndent(2);
    QComboBox* w = WidgetOf(c);
    const QRgb ink = qRgb(255, 0, 0);
    const int plain = FirstColumnOf(w, 0, ink);
    ASSERT_GE(plain, 0);
    EXPECT_EQ(FirstColumnOf(w, 1, ink), plain + 2 * TComboBoxEx::IndentStep);
    c->ItemsEx()->Items(0)->SetIndent(1);
    EXPECT_EQ(FirstColumnOf(w, 0, ink), plain + TComboBoxEx::IndentStep);
    // The item's room in the list grows by its indent too.
    QStyleOptionViewItem option;
    option.initFrom(w->view());
    const int indented = w->itemDelegate()->sizeHint(option, w->model()->index(1, 0)).width();
    c->ItemsEx()->Items(1)->SetIndent(0);
    EXPECT_EQ(w->itemDelegate()->sizeHint(option, w->model()->index(1, 0)).width(),
              indented - 2 * TComboBoxEx::IndentStep);
}

} // namespace
