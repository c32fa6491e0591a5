/*
 * Checks the list view against the QTreeWidget that shows it: each test makes a TListView through
 * the form fixture, drives it through the control's own methods, and reads the result back from
 * the widget WidgetOf returns, or writes to that widget to stand for the user. Columns, items,
 * sub-items, check boxes and selection are matched both ways. Sorting goes through OnCompare,
 * column widths given before the window exists must survive, and Invalidate and Repaint must reach
 * the rows' viewport.
 */
#include "platform/stdctrls/ListView.h"

#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

using ListViewTest = FormFixture;

// The history list: report style, columns with widths, items with sub-items, check boxes.
TEST_F(ListViewTest, ListViewColumnsItemsAndChecks) {
    auto* lv = Make<TListView>();
    lv->SetViewStyle(vsReport);
    lv->SetRowSelect(true);
    for (auto [caption, width] :
         std::vector<std::pair<std::string, int>>{{"RID", 50}, {"Тип", 70}, {"Дата", 100}}) {
        TListColumn* c = lv->Columns()->Add();
        c->SetCaption(caption);
        c->SetWidth(width);
    }
    // The widget is read only after the columns are added, so its header must already show each
    // caption and width.
    QTreeWidget* w = WidgetOf(lv);
    EXPECT_FALSE(w->isHeaderHidden());
    ASSERT_EQ(w->columnCount(), 3);
    EXPECT_EQ(w->headerItem()->text(1).toStdString(), "Тип");
    EXPECT_EQ(w->columnWidth(2), 100);

    TListItem* it = lv->Items()->Add();
    it->SetCaption("0001");
    it->SubItems()->Add("Пакет");
    it->SubItems()->Add("01.02.26");
    ASSERT_EQ(w->topLevelItemCount(), 1);
    // Sub-items fill the columns after the caption's column 0, so the second sub-item, "01.02.26",
    // is text(2).
    EXPECT_EQ(w->topLevelItem(0)->text(2).toStdString(), "01.02.26");

    // Inserting and deleting a column keeps the header in step.
    lv->Columns()->Insert(0)->SetCaption("№");
    EXPECT_EQ(w->columnCount(), 4);
    EXPECT_EQ(w->headerItem()->text(0).toStdString(), "№");
    // Deleting the column just inserted at 0 must bring the header back to the three original
    // columns.
    lv->Columns()->Delete(0);
    EXPECT_EQ(w->columnCount(), 3);

    lv->SetCheckboxes(true);
    // Setting the check state on the widget stands for the user's click; Checked must follow it,
    // and SetChecked must reach the widget the other way.
    w->topLevelItem(0)->setCheckState(0, Qt::Checked); // the user ticks the box
    EXPECT_TRUE(it->Checked());
    it->SetChecked(false);
    EXPECT_EQ(w->topLevelItem(0)->checkState(0), Qt::Unchecked);

    std::vector<std::string> selected;
    lv->OnSelectItem = [&](TObject*, TListItem* item, bool sel) {
        selected.push_back(item->Caption() + (sel ? "+" : "-"));
    };
    // Selecting on the widget must reach both Selected and OnSelectItem; "0001+" is the caption
    // with "+" for selected.
    w->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(lv->Selected(), it);
    EXPECT_EQ(selected, std::vector<std::string>{"0001+"});

    // Every add between BeginUpdate and EndUpdate must reach the widget: 1 item already there plus
    // 32 gives 33 rows.
    lv->Items()->BeginUpdate();
    for (int i = 0; i < 32; ++i)
        lv->Items()->Add()->SetCaption(std::to_string(i));
    lv->Items()->EndUpdate();
    EXPECT_EQ(w->topLevelItemCount(), 33);
    lv->Clear();
    EXPECT_EQ(w->topLevelItemCount(), 0);
}

// Widths given before the list has its window are those its header shows, a single column's too.
TEST_F(ListViewTest, ColumnsGivenBeforeTheWindowKeepTheirWidths) {
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        auto* lv = Make<TListView>();
        lv->SetViewStyle(vsReport);
        for (int i = 0; i < count; ++i)
            lv->Columns()->Add()->SetWidth(300 + i);
        QTreeWidget* w = WidgetOf(lv);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(w->columnWidth(i), 300 + i) << i;
        // The header's own section for column 0 must be the 300 pixels given before the window
        // existed, not only the tree's column width.
        const TRect section = lv->HeaderSectionRect(0);
        EXPECT_EQ(section.Right - section.Left, 300);
    }
}

TEST_F(ListViewTest, ListViewSortsThroughOnCompare) {
    auto* lv = Make<TListView>();
    lv->SetViewStyle(vsReport);
    lv->Columns()->Add()->SetCaption("N");
    for (const char* c : {"10", "9", "100"})
        lv->Items()->Add()->SetCaption(c);
    lv->OnCompare = [](TObject*, TListItem* a, TListItem* b, int, int& result) {
        // Numeric order puts "9" before "10" before "100"; after OnCompare is cleared, AlphaSort
        // falls back to caption text, where "10" sorts first.
        result = std::stoi(a->Caption()) - std::stoi(b->Caption());
    };
    lv->AlphaSort();
    QTreeWidget* w = WidgetOf(lv);
    EXPECT_EQ(w->topLevelItem(0)->text(0).toStdString(), "9");
    EXPECT_EQ(w->topLevelItem(2)->text(0).toStdString(), "100");
    lv->OnCompare = nullptr;
    lv->AlphaSort();
    EXPECT_EQ(lv->Items()->Item(0)->Caption(), "10");
}

// The rows stand in the view's viewport: Invalidate reaches them on the next round of the event
// loop, Repaint paints them at once.
TEST_F(ListViewTest, InvalidateAndRepaintReachTheRows) {
    auto* lv = Make<TListView>();
    lv->SetViewStyle(vsReport);
    lv->Columns()->Add()->SetCaption("N");
    lv->Items()->Add()->SetCaption("1");
    form->Handle()->show(); // only a window on the screen is painted
    QApplication::processEvents();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } rows;
    WidgetOf(lv)->viewport()->installEventFilter(&rows);
    // Repaint paints at once, so one paint event arrives; Invalidate only queues one, so the count
    // stays at 1 until processEvents runs.
    lv->Repaint();
    EXPECT_EQ(rows.paints, 1);
    lv->Invalidate();
    EXPECT_EQ(rows.paints, 1);
    QApplication::processEvents();
    EXPECT_EQ(rows.paints, 2);
    // The filter is removed before the local counter goes out of scope, so the viewport keeps no
    // pointer to it.
    WidgetOf(lv)->viewport()->removeEventFilter(&rows);
}

} // namespace
