// The views that show images of an image list let go of it when it is freed, whether the form
// owns the list or the program keeps it apart, and stop showing its images.

#include "platform/stdctrls/ComboBoxEx.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/TreeView.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"

#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>

namespace {

using ImageListHoldersTest = FormFixture;

TEST_F(ImageListHoldersTest, ViewsLetGoOfAFreedList) {
    // Runs once with the form as the list's owner and once with no owner; SCOPED_TRACE names the
    // round in any failure.
    for (bool ownedByForm : {true, false}) {
        SCOPED_TRACE(ownedByForm ? "owned by the form" : "kept apart");
        auto* images = new TImageList(16, 16, ownedByForm ? form : nullptr);
        TBitmap strip(32, 16);
        // A 32-pixel-wide strip added to a 16-by-16 list is meant to give images at indices 0 and
        // 1, so the tree node's index 1 has an image as well.
        images->Add(strip, nullptr);

        auto* tree = MakeWithWidget<TTreeView>();
        TTreeNode* node = tree->Items()->Add(nullptr, "a");
        node->SetImageIndex(1);
        tree->SetImages(images);
        // One list serves as both the normal and the state images, so freeing it must clear two
        // references in the same tree.
        tree->SetStateImages(images);
        auto* view = MakeWithWidget<TListView>();
        view->SetViewStyle(vsReport);
        view->Columns()->Add()->SetCaption("N");
        view->Items()->Add()->SetImageIndex(0);
        view->SetSmallImages(images);
        auto* combo = MakeWithWidget<TComboBoxEx>();
        combo->AddItem("SMS", 0);
        combo->SetImages(images);
        // The tool bar is made without a widget, so only its Images reference is checked after the
        // list is freed.
        auto* bar = Make<TToolBar>();
        bar->SetImages(images);
        // ASSERT ends the round if any icon is missing before Free, since otherwise the null
        // checks after Free would prove nothing.
        ASSERT_FALSE(WidgetOf(tree)->topLevelItem(0)->icon(0).isNull());
        ASSERT_FALSE(WidgetOf(view)->topLevelItem(0)->icon(0).isNull());
        ASSERT_FALSE(WidgetOf(combo)->itemIcon(0).isNull());

        images->Free();
        EXPECT_EQ(tree->Images(), nullptr);
        EXPECT_EQ(tree->StateImages(), nullptr);
        EXPECT_EQ(view->SmallImages(), nullptr);
        EXPECT_EQ(combo->Images(), nullptr);
        EXPECT_EQ(bar->Images(), nullptr);
        EXPECT_TRUE(WidgetOf(tree)->topLevelItem(0)->icon(0).isNull());
        EXPECT_TRUE(WidgetOf(view)->topLevelItem(0)->icon(0).isNull());
        EXPECT_TRUE(WidgetOf(combo)->itemIcon(0).isNull());
        // Each round frees its views, so the second round starts with new ones.
        for (TControl* c : {static_cast<TControl*>(tree), static_cast<TControl*>(view),
                            static_cast<TControl*>(combo), static_cast<TControl*>(bar)})
            c->Free();
    }
}

} // namespace
