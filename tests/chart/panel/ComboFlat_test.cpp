// The flat combo box: flat until the mouse is over it or it has the focus, its list's width
// stored only when it differs from the box's, and its current item.

#include "tests/chart/panel/PanelTestSupport.h"

#include "chart/draw/DrawLibrary.h"
#include "chart/panel/ComboFlat.h"
#include "platform/classes/Streaming.h"
#include "tests/chart/support/ChartTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>

#include <cstdlib>
#include <string>

using namespace paneltest;
using charttest::PixelAt;

namespace {

// Each test gets a 120 × 21 TComboFlat on the form with two items. The second item carries the
// form as its object.
class ComboFlatFixture : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        combo = new TComboFlat(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 120, 21);
        combo->Items()->Add("Первый");
        combo->Items()->AddObject("Второй", form);
        // Handle() is called here and its result dropped, so the widget exists before any test
        // sends events to it or grabs it.
        combo->Handle();
    }
    void Enter() {
        // The enter event is sent straight to the box's widget, so the test does not depend on
        // where the real mouse pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(combo->Handle(), &enter);
    }
    void Leave() {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(combo->Handle(), &leave);
    }
    TComboFlat* combo = nullptr;
};

} // namespace

TEST_F(ComboFlatFixture, StartsAsAListTwentyOnePixelsHigh) {
    EXPECT_EQ(combo->Height(), 21);
    EXPECT_EQ(combo->ItemHeight(), 13);
    EXPECT_EQ(combo->Style(), csDropDownList);
    // With no item chosen, the index is -1, the text is empty and the object is null.
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->CurrentText(), "");
    EXPECT_EQ(combo->CurrentObject(), nullptr);
    // Choosing index 1 gives the second item's text and the object that was added with it.
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->CurrentText(), "Второй");
    EXPECT_EQ(combo->CurrentObject(), form);
}

TEST_F(ComboFlatFixture, OnAJapaneseDesktopWritesInTheChartFont) {
    // The default chart font must be Arial and the normal box font something else. Otherwise the
    // later equality would not show that the locale made the difference.
    ASSERT_EQ(DefaultChartFontName(), "Arial");
    EXPECT_NE(combo->Font()->Name(), DefaultChartFontName());
    const char* was = std::getenv("LC_ALL");
    // LC_ALL is saved and then restored, or unset if it was empty. It stays Japanese only while
    // the second box is built.
    const std::string saved = was != nullptr ? was : "";
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    auto* japanese = new TComboFlat(form);
    if (saved.empty())
        unsetenv("LC_ALL");
    else
        setenv("LC_ALL", saved.c_str(), 1);
    EXPECT_EQ(japanese->Font()->Name(), DefaultChartFontName());
    EXPECT_EQ(japanese->Font()->Size(), DefaultChartFontSize());
}

TEST_F(ComboFlatFixture, LooksFlatUntilTheMouseIsOverIt) {
    combo->SetItemIndex(0);
    const QImage flat = Grab(combo);
    charttest::SavePicture(flat, "combo-flat");
    // System colours go through ColorToRGB so they can be compared with grabbed pixels.
    const TColor face = ColorToRGB(clBtnFace), window = ColorToRGB(clWindow);
    // The two outer rings in the face colour, the button area framed in the window colour.
    for (int ring = 0; ring < 2; ++ring) {
        EXPECT_EQ(PixelAt(flat, ring, 10), face);
        EXPECT_EQ(PixelAt(flat, 60, ring), face);
        // On the right side the second ring is already the window colour, which frames the button
        // area.
        EXPECT_EQ(PixelAt(flat, 119 - ring, 10), ring == 0 ? face : window);
        EXPECT_EQ(PixelAt(flat, 60, 20 - ring), face);
    }
    // The column two pixels to the left of the button, measured from the box's 120-pixel width.
    const int button = 120 - TComboFlat::ButtonWidth() - 2;
    EXPECT_EQ(PixelAt(flat, button, 10), window);
    EXPECT_EQ(PixelAt(flat, button + 5, 1), window);

    Enter();
    EXPECT_TRUE(combo->MouseInside());
    const QImage hovered = Grab(combo);
    charttest::SavePicture(hovered, "combo-hovered");
    EXPECT_NE(hovered, flat);
    EXPECT_NE(PixelAt(hovered, button, 10), window);
    Leave();
    EXPECT_FALSE(combo->MouseInside());
    // After the leave event the box draws exactly as flat as before the hover.
    EXPECT_EQ(Grab(combo), flat);

    // With the focus it keeps the platform's look as well.
    combo->SetFocus();
    QApplication::processEvents();
    // The focus may not be granted, for example without a window system, so the check runs only
    // when the box did get it.
    if (combo->Focused()) {
        EXPECT_NE(Grab(combo), flat);
    }
}

TEST_F(ComboFlatFixture, ListWidthIsStoredOnlyWhenWiderThanTheBox) {
    combo->SetName("Combo");
    auto* view = static_cast<QComboBox*>(combo->Handle())->view();
    EXPECT_EQ(ComponentToText(combo).find("DropDownWidth"), std::string::npos);
    // A list as wide as the box counts as no width of its own and is not written.
    combo->SetDropDownWidth(120); // the box's own width
    EXPECT_EQ(ComponentToText(combo).find("DropDownWidth"), std::string::npos);
    combo->SetDropDownWidth(200);
    // A wider list also sets the list view's minimum width.
    EXPECT_EQ(view->minimumWidth(), 200);
    EXPECT_NE(ComponentToText(combo).find("DropDownWidth = 200"), std::string::npos);

    auto* read = new TComboFlat(form);
    read->SetParent(form);
    read->SetBounds(0, 0, 90, 21);
    // The stored width is read even though it is wider than the 90-pixel box it is read into.
    ReadComponentDescription("object Other: TComboFlat\n  Width = 90\n  DropDownWidth = 150\nend\n",
                             read);
    EXPECT_EQ(read->DropDownWidth(), 150);
}

// Its own defaults are not written; a box made a drop-down of the platform's sizes writes them
// and reads back as it was.
TEST_F(ComboFlatFixture, StoresStyleAndHeightsOnlyWhenTheyDifferFromItsOwn) {
    combo->SetName("Combo");
    const std::string plain = ComponentToText(combo);
    // The two leading spaces match the start of a property line, so "Height =" does not match
    // inside "ItemHeight =".
    for (const char* name : {"Style", "ItemHeight", "Height"})
        EXPECT_EQ(plain.find(std::string("  ") + name + " ="), std::string::npos) << plain;
    combo->SetStyle(csDropDown);
    combo->SetItemHeight(16);
    combo->SetHeight(25);
    const std::string text = ComponentToText(combo);
    EXPECT_NE(text.find("Style = csDropDown"), std::string::npos) << text;
    // "Style = csDropDown" would also match "csDropDownList", so this line rules out the list
    // style.
    EXPECT_EQ(text.find("csDropDownList"), std::string::npos) << text;
    EXPECT_NE(text.find("ItemHeight = 16"), std::string::npos) << text;
    // The written box is freed, and its pointer cleared, before the text is read into a new box.
    combo->Free();
    combo = nullptr;

    auto* read = new TComboFlat(form);
    read->SetParent(form);
    ReadComponentDescription(text, read);
    EXPECT_EQ(read->Style(), csDropDown);
    EXPECT_EQ(read->ItemHeight(), 16);
}
