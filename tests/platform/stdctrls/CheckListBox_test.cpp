// Check list boxes: the user's click on an item's box or Space on the current item ticks it and
// fires OnClickCheck; code fires nothing; each item's state moves with the item.
#include "platform/stdctrls/CheckListBox.h"

#include "platform/classes/Properties.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <string>
#include <vector>

namespace {

// Each test starts with four unticked items and a counter that OnClickCheck raises; Handle() and
// processEvents come before any test reads the widget.
class CheckListBoxTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        list = Make<TCheckListBox>();
        list->SetBounds(10, 10, 150, 200);
        for (const char* s : {"one", "two", "three", "four"})
            list->Items()->Add(s);
        list->Handle();
        list->OnClickCheck = [this](TObject*) { ++checks; };
        QApplication::processEvents();
    }
    // States reads the control's own record, while Shown reads the widget's check marks; comparing
    // the two shows whether they stay in step.
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (int i = 0; i < list->Count(); ++i)
            states.push_back(list->Checked(i));
        return states;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> states;
        QListWidget* w = WidgetOf(list);
        for (int i = 0; i < w->count(); ++i)
            states.push_back(w->item(i)->checkState() == Qt::Checked);
        return states;
    }
    void Mouse(QEvent::Type type, QPoint at) const {
        QListWidget* w = WidgetOf(list);
        // The press carries the left button in its button state, while the release carries none.
        QMouseEvent e(type, QPointF(at), w->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w->viewport(), &e);
    }
    // A click on item index's box, or on its text.
    void Click(int index, bool onBox) const {
        QListWidget* w = WidgetOf(list);
        QStyleOptionViewItem option;
        option.initFrom(w->viewport());
        option.rect = w->visualItemRect(w->item(index));
        option.features =
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = w->item(index)->text();
        // The box is found with the same style the widget draws with, so the click lands on the
        // indicator; a click on the text goes 10 pixels in from the row's right edge, at the box's
        // height.
        const QRect box =
            w->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, w);
        const QPoint at = onBox ? box.center() : QPoint(option.rect.right() - 10, box.center().y());
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at);
    }

    TCheckListBox* list = nullptr;
    int checks = 0;
};

TEST_F(CheckListBoxTest, TheUserTicksByBoxOrSpaceAndCodeFiresNothing) {
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false, false}));
    // Setting from code shows in the widget but does not fire OnClickCheck.
    list->SetChecked(1, true);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(checks, 0) << "code fires nothing";

    Click(2, true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(list->ItemIndex(), 2) << "the click selects the item too";
    // Clicking item 3's text selects it without ticking it, so Space below toggles item 3.
    Click(3, false);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, true, false})) << "the text ticks nothing";
    EXPECT_EQ(checks, 1);

    QListWidget* w = WidgetOf(list);
    w->setFocus();
    // Each Space toggles the current item and fires once, so the count goes from 1 to 3.
    SendKey(w, Qt::Key_Space, " ");
    EXPECT_EQ(States(), (std::vector<bool>{false, true, true, true}));
    SendKey(w, Qt::Key_Space, " ");
    EXPECT_EQ(States(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(Shown(), States());
}

TEST_F(CheckListBoxTest, AnItemsStateMovesWithTheItem) {
    list->SetChecked(0, true);
    list->SetChecked(2, true);
    // Before the exchange the states are one ticked, two not, three ticked, four not; each state
    // moves with its item.
    list->Items()->Exchange(0, 1); // two one three four
    EXPECT_EQ(States(), (std::vector<bool>{false, true, true, false}));
    list->Items()->Delete(0); // one three four
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
    // An inserted item starts unticked and shifts the ones after it.
    list->Items()->Insert(1, "new"); // one new three four
    EXPECT_EQ(States(), (std::vector<bool>{true, false, true, false}));
    list->Items()->Put(3, "FOUR");
    list->SetChecked(3, true);
    list->Items()->Put(3, "four again");
    EXPECT_TRUE(list->Checked(3)) << "a new text in place keeps the state";
    // Sorting carries each state along: "four again" ticked, "new" not, "one" ticked, "three"
    // ticked.
    list->SetSorted(true); // four again, new, one, three
    EXPECT_EQ(list->Items()->Get(0), "four again");
    EXPECT_EQ(States(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(Shown(), States());
    list->Items()->Clear();
    list->Items()->Add("one");
    EXPECT_EQ(States(), (std::vector<bool>{false})) << "a new item starts unticked";
    EXPECT_EQ(checks, 0);
    // Asking for an index past the end gives false.
    EXPECT_FALSE(list->Checked(5));
}

} // namespace
